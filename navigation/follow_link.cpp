#include "navigation/follow_link.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

#include "host/error.h"
#include "module/failure.h"
#include "module/library.h"
#include "module/session_controls.h"

namespace navigation {

namespace {

constexpr std::string_view kFollowLinkLabel = "MHyperlinks:FollowLink()";
// The length of "file://", dropped from every drawing and symbol link
// whatever its first characters are.
constexpr std::size_t kSchemeLength = 7;

std::string LowerCased(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// Whether `text` holds `marker` at a position after its first character:
// only the first occurrence counts, so a target that begins with the
// marker is no link of that kind.
bool HoldsAfterStart(std::string_view text, std::string_view marker) {
  std::size_t position = text.find(marker);
  return position != std::string_view::npos && position > 0;
}

// `text` without its first `count` characters (UTF-8 code points, so a
// sequence is never cut); "" when it has no more.
std::string WithoutFirstCharacters(const std::string& text, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t dropped = 0; dropped < count && at < text.size(); ++dropped) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return text.substr(at);
}

void EndCommand(module::ModuleState& state) {
  host::Required(state.CommandForm).kvCommand1().SetDone(true);
}

std::shared_ptr<host::Document> OpenDocument(module::ModuleState& state, const std::string& path) {
  auto documents = host::Required(state.HostApplication).Documents();
  return host::Required(documents).Open(path, std::nullopt);
}

void FollowDrawingLink(module::Library& library, std::string target) {
  module::ModuleState& state = library.State();
  auto sets = host::Required(state.CurrentObject).AttributeSets();
  auto entries = host::Required(sets).Item(kSheetEntrySetName);
  for (const auto& entry : host::Required(entries).Attributes()) {
    if (host::Required(entry).Name() == target) {
      target = host::ToText(entry->Value());
      break;
    }
  }

  std::string rest = WithoutFirstCharacters(target, kSchemeLength);
  std::size_t bang = rest.find('!');
  if (bang == std::string::npos) return;
  std::string path = rest.substr(0, bang);
  std::string sheet_name = rest.substr(bang + 1);

  std::shared_ptr<host::Document> document =
      IsCurrentFile(library, path) ? state.HostDocument : OpenDocument(state, path);
  for (const auto& sheet : host::Required(document).Sheets()) {
    if (host::Required(sheet).Name() == sheet_name) {
      sheet->Activate();
      break;
    }
  }
  EndCommand(state);
}

void FollowSymbolLink(module::Library& library, const std::string& target) {
  module::ModuleState& state = library.State();
  std::string path = WithoutFirstCharacters(target, kSchemeLength);
  if (!IsCurrentFile(library, path)) OpenDocument(state, path);
  EndCommand(state);
}

void FollowWebLink(module::Library& library, const std::string& target) {
  // The link is one argument of its own; one that looks like an option
  // could still change what the program does, so it is not passed at all.
  if (!target.empty() && target.front() == '-') return;
  // A program that is not registered or does not start is FollowLink's
  // failure: the user would otherwise see nothing happen.
  library.Platform().FileAssociations().OpenWithRegisteredProgram(".htm", target);
}

}  // namespace

void FollowLink(module::Library& library, std::string target) {
  module::ReportFailures(library, kFollowLinkLabel, [&] {
    if (HoldsAfterStart(LowerCased(target), ".tsq")) {
      FollowDrawingLink(library, std::move(target));
    } else if (HoldsAfterStart(target, ".sym")) {
      FollowSymbolLink(library, target);
    } else {
      FollowWebLink(library, target);
    }
  });
}

bool IsCurrentFile(module::Library& library, const std::string& path) {
  bool current = false;
  module::ReportFailures(library, "MHyperlinks:IsCurrentFile()", [&] {
    current = host::Required(library.State().HostDocument).FullName() == path;
  });
  return current;
}

}  // namespace navigation
