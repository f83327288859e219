// SPDX-License-Identifier: Apache-2.0
#pragma once
// The command's cursors: each comes from the language resource library the
// command names (a "cursor ID FILE" line), its image an XPM file.
#include <QCursor>
#include <QPoint>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/resource_library.h"

namespace desktop {

// The hot spot an XPM image names in its values line ("W H COLOURS CHARS
// X Y"), or none when it names none or the text is not an XPM image.
std::optional<QPoint> XpmHotSpot(const std::string& xpm);

// Cursors by resource file and id, each library and image read once.
class CursorLibrary {
 public:
  // Loads resource files through `loader` (not owned).
  explicit CursorLibrary(platform::ResourceLoader& loader) : loader_(loader) {}

  // The cursor `id` of the resource file, with the image's hot spot (the
  // top-left corner when it names none); none when the file does not load,
  // lacks the id, or the image cannot be read.
  std::optional<QCursor> Cursor(const std::string& resource_file, std::int32_t id);

 private:
  platform::ResourceLoader& loader_;
  std::map<std::string, std::shared_ptr<platform::ResourceLibrary>> libraries_;
  std::map<std::pair<std::string, std::int32_t>, std::optional<QCursor>> cursors_;
};

}  // namespace desktop
