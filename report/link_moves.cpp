// SPDX-License-Identifier: Apache-2.0
#include "report/link_moves.h"

#include <cstddef>

#include "links/targets.h"
#include "report/link_target.h"

namespace report {

namespace {

// A file link's text cut where the link rules cut it: the scheme (the
// first characters, whatever they are), the path, and a drawing link's
// sheet after its first "!" (with the "!").
struct LinkParts {
  LinkKind kind = LinkKind::kWeb;
  std::string head, path, tail;
};

std::optional<LinkParts> PartsOf(std::string_view text) {
  LinkParts parts;
  parts.kind = KindOf(text);
  if (parts.kind == LinkKind::kWeb) return std::nullopt;
  std::string rest = links::PathOfFileLink(text);
  if (rest.empty()) return std::nullopt;
  parts.head = std::string(text.substr(0, text.size() - rest.size()));
  if (parts.kind == LinkKind::kDrawing) {
    const std::size_t bang = rest.find('!');
    if (bang != std::string::npos) {
      parts.tail = rest.substr(bang);
      rest.resize(bang);
    }
  }
  parts.path = std::move(rest);
  return parts;
}

// `file` as the link of the drawing `holder` writes it: relative when the
// link was (worked out between the identities of the file and the
// drawing's folder), else absolute.
std::string PathFor(const std::string& file, const std::string& holder, bool relative,
                    platform::FileProbe& files) {
  if (!relative) return file;
  const std::string path = files.RelativePath(file, holder);
  return path.empty() ? file : path;
}

}  // namespace

std::optional<NewLinkText> TextAfterMove(std::string_view text, const std::string& holder,
                                         const std::string& holder_after, const DrawingMove& move,
                                         platform::FileProbe& files) {
  const std::optional<LinkParts> parts = PartsOf(text);
  if (!parts) return std::nullopt;
  const bool relative = !IsAbsolutePath(parts->path);
  const std::string opens = files.Identity(ResolvedPath(holder, parts->path));
  const bool holder_moves = holder_after != holder;
  std::string path;
  if (opens == move.from) {
    path = PathFor(move.to, holder_after, relative, files);
  } else if (holder_moves && relative) {
    path = PathFor(opens, holder_after, true, files);
  } else {
    return std::nullopt;
  }
  NewLinkText after{parts->head + path + parts->tail, ""};
  if (after.text == text) return std::nullopt;
  if (parts->kind == LinkKind::kDrawing && path.find('!') != std::string::npos) {
    after.refused =
        "its new path " + path + " holds \"!\", where following would cut the drawing's name";
  } else if (parts->kind == LinkKind::kDrawing && KindOf(after.text) != LinkKind::kDrawing) {
    after.refused = "its new path " + path + " names no drawing (.tsq)";
  }
  return after;
}

std::optional<NewLinkText> TextAfterSheetRename(std::string_view text, const std::string& holder,
                                                const SheetRename& rename,
                                                platform::FileProbe& files) {
  const std::optional<LinkParts> parts = PartsOf(text);
  if (!parts || parts->kind != LinkKind::kDrawing || parts->tail != "!" + rename.from) {
    return std::nullopt;
  }
  if (files.Identity(ResolvedPath(holder, parts->path)) != rename.drawing) return std::nullopt;
  return NewLinkText{parts->head + parts->path + "!" + rename.to, ""};
}

}  // namespace report
