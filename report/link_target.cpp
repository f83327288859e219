// SPDX-License-Identifier: Apache-2.0
#include "report/link_target.h"

#include <cstddef>

#include "links/targets.h"
#include "links/text.h"

namespace report {

namespace {

// The cast matters where char is signed: bytes from 0x80 up would be negative there and fail the
// comparison.
bool IsHostCharacter(char c) {
  return links::IsAsciiLetter(c) || links::IsAsciiDigit(c) || c == '-' || c == '.' || c == '_' ||
         c == '%' || static_cast<unsigned char>(c) >= 0x80;  // international names, as UTF-8
}

}  // namespace

LinkKind KindOf(std::string_view target) {
  if (links::IsDrawingLink(target)) return LinkKind::kDrawing;
  if (links::IsSymbolLink(target)) return LinkKind::kSymbol;
  if (links::AsciiLower(target).starts_with(links::kFileScheme)) return LinkKind::kOtherFile;
  return LinkKind::kWeb;
}

std::string_view KindName(LinkKind kind) {
  switch (kind) {
    case LinkKind::kDrawing:
      return "drawing";
    case LinkKind::kSymbol:
      return "symbol";
    case LinkKind::kOtherFile:
      return "file";
    case LinkKind::kWeb:
      break;
  }
  return "web";
}

// Only the first characters are looked at, so "C:plan.tsq" counts as absolute although no
// separator follows the colon.
bool IsAbsolutePath(std::string_view path) {
  if (!path.empty() && (path.front() == '/' || path.front() == '\\')) return true;
  return path.size() >= 2 && links::IsAsciiLetter(path[0]) && path[1] == ':';
}

// Keeps the drawing's name up to its last separator of either sort: "C:\set\main.tsq" with
// "parts\a.tsq" gives "C:\set\parts\a.tsq". Parts such as ".." are not folded. An empty path stays
// empty, and a drawing name without a folder leaves the path as it is.
std::string ResolvedPath(std::string_view drawing, std::string_view path) {
  if (path.empty() || IsAbsolutePath(path)) return std::string(path);
  const std::size_t separator = drawing.find_last_of("/\\");
  if (separator == std::string_view::npos) return std::string(path);
  std::string resolved(drawing.substr(0, separator + 1));
  resolved += path;
  return resolved;
}

std::string WebAddressProblem(std::string_view target) {
  if (target.empty()) return "the address is empty";
  std::size_t colon = target.find(':');
  // Without a colon this is false, which skips the loop and returns below, so `colon` is a real
  // position wherever it is used later.
  bool scheme_ok = colon != std::string_view::npos && colon > 0 && links::IsAsciiLetter(target[0]);
  for (std::size_t i = 1; scheme_ok && i < colon; ++i) {
    const char c = target[i];
    scheme_ok =
        links::IsAsciiLetter(c) || links::IsAsciiDigit(c) || c == '+' || c == '-' || c == '.';
  }
  if (!scheme_ok) return "no scheme such as \"http:\" before the address";
  if (target.find_first_of(" \t\r\n") != std::string_view::npos) {
    return "the address holds a blank or a line break";
  }
  std::string_view rest = target.substr(colon + 1);
  // Schemes without "//", such as "mailto:", name no host, so anything at all after the colon will
  // do.
  if (!rest.starts_with("//")) {
    return rest.empty() ? "nothing follows the scheme" : "";
  }
  std::string_view authority = rest.substr(2);
  // Cut at the path, query or fragment first, so that an "@" or ":" further on is not taken for
  // part of the host. From "user@host:80/x" this leaves "user@host:80", and the next step
  // "host:80".
  authority = authority.substr(0, authority.find_first_of("/?#"));
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
    authority.remove_prefix(at + 1);
  }
  std::string_view host = authority;
  // An address in brackets holds colons itself, so it must be taken off before a port is looked
  // for; `close == 1` is the empty "[]".
  if (host.starts_with('[')) {
    const std::size_t close = host.find(']');
    if (close == std::string_view::npos || close == 1) return "a malformed address in brackets";
    authority.remove_prefix(close + 1);
    host = {};
  } else {
    const std::size_t port = host.find(':');
    if (port != std::string_view::npos) {
      // From here on `authority` is only what follows the host: "host:80" leaves ":80", and a host
      // alone leaves nothing. The bracket branch ends the same way, so one port check serves both.
      authority = host.substr(port);
      host = host.substr(0, port);
    } else {
      authority = {};
    }
    if (host.empty()) return "no host name after \"//\"";
    for (const char c : host) {
      if (!IsHostCharacter(c))
        return "the host name holds the character '" + std::string(1, c) + "'";
    }
  }
  if (!authority.empty()) {
    if (authority.front() != ':') return "text after the host name where a port or path belongs";
    // A lone ":" passes, as there is no character left to check, and the number's size is not
    // limited.
    for (const char c : authority.substr(1)) {
      if (!links::IsAsciiDigit(c)) return "the port is not a number";
    }
  }
  return "";
}

}  // namespace report
