// SPDX-License-Identifier: Apache-2.0
#pragma once
// A desktop entry file (NAME.desktop) as the Desktop Entry rules write it:
// comments, groups in brackets, "Key=Value" and "Key[locale]=Value" lines.
// Only what starting the entry's program needs is kept; the whole file must
// be well formed for any of it to count.
#include <optional>
#include <string>

namespace platform::services {

struct DesktopEntry {
  std::string type;                 // "Application", "Link", "Directory"
  bool hidden = false;              // Hidden=true: as if the entry did not exist
  bool terminal = false;            // Terminal=true: runs in a terminal
  std::optional<std::string> exec;  // the Exec line, its string escapes undone
  std::string try_exec;             // TryExec: the program that must be installed
  std::string name;                 // Name, translated for the message locale
  std::string icon;                 // Icon
};

// Reads the entry `text`, with Name taken in the language of
// `message_locale` (a locale name such as "de_AT.UTF-8@euro":
// Name[de_AT@euro], Name[de_AT], Name[de@euro], Name[de], then Name).
// Throws std::runtime_error naming the line and the fault when the text is
// not a well-formed desktop entry: a line that is neither a comment, a
// group nor a key, a key before the first group, a first group other than
// [Desktop Entry], a group or key given twice, a key name of other
// characters than A-Z a-z 0-9 and "-", a backslash in a text value other
// than \s \n \t \r \\, or a true/false value that is neither.
DesktopEntry ParseDesktopEntry(const std::string& text, const std::string& message_locale);

// The entry in the file `path`; throws std::runtime_error when it cannot be
// read or is over 1 MiB, and as ParseDesktopEntry.
DesktopEntry ReadDesktopEntry(const std::string& path, const std::string& message_locale);

}  // namespace platform::services
