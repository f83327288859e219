// SPDX-License-Identifier: Apache-2.0
#include "services/desktop_entry.h"

#include <cstddef>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/path_text.h"

namespace platform::services {

namespace {

// Turns a desktop entry into a DesktopEntry in two passes. ParseDesktopEntry first checks the form
// of each line and collects the raw values of the [Desktop Entry] group with their line numbers.
// It then looks up the keys it keeps, undoing escapes and reading flags, so a fault found that
// late can still name its line. ReadDesktopEntry loads the file up to this limit and passes the
// whole text on.
constexpr std::size_t kLargestEntry = 1 << 20;
constexpr std::string_view kEntryGroup = "Desktop Entry";

// Throws when called, naming the line it was made for. The call is [[noreturn]], so code after a
// failed check needs no return of its own; Boolean ends in such a call.
class Fault {
 public:
  explicit Fault(std::size_t line) : line_(line) {}
  [[noreturn]] void operator()(const std::string& what) const {
    throw std::runtime_error("line " + std::to_string(line_) + ": " + what);
  }

 private:
  std::size_t line_;
};

bool IsKeyCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

// The result is a view into the caller's text and is valid only as long as that text is.
std::string_view TrimmedLeft(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return text;
}

std::string_view TrimmedRight(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// A text value with its escapes undone: \s \n \t \r \\ and nothing else.
std::string Unescaped(std::string_view value, const Fault& fault) {
  std::string text;
  for (std::size_t at = 0; at < value.size(); ++at) {
    if (value[at] != '\\') {
      text += value[at];
      continue;
    }
    // This has to come before the ++at below, which would step past the end of the value.
    if (at + 1 == value.size()) fault("the value ends in a lone backslash");
    // The step consumes the escaped character. Two backslashes followed by n therefore give one
    // backslash and the letter n, not a line break.
    switch (value[++at]) {
      case 's':
        text += ' ';
        break;
      case 'n':
        text += '\n';
        break;
      case 't':
        text += '\t';
        break;
      case 'r':
        text += '\r';
        break;
      case '\\':
        text += '\\';
        break;
      default:
        fault(std::string("\"\\") + value[at] +
              "\" is no escape of a text value (only \\s \\n \\t \\r \\\\ are)");
    }
  }
  return text;
}

// The match is exact: "True" and "1" are refused, and so is "true " because blanks at the end of a
// value are kept.
bool Boolean(std::string_view value, std::string_view key, const Fault& fault) {
  if (value == "true") return true;
  if (value == "false") return false;
  fault(std::string(key) + " is \"" + std::string(value) + "\", neither true nor false");
}

// The locale suffixes to try for a translated key, best first.
std::vector<std::string> LocaleSuffixes(std::string_view locale) {
  std::string_view modifier;
  // The modifier stands last in the name and is cut off first, then the codeset.
  // "de_AT.UTF-8@euro" gives the modifier "@euro", the locale "de_AT" and the language "de".
  if (auto at = locale.find('@'); at != std::string_view::npos) {
    modifier = locale.substr(at);
    locale = locale.substr(0, at);
  }
  if (auto at = locale.find('.'); at != std::string_view::npos) locale = locale.substr(0, at);
  std::string_view language = locale.substr(0, locale.find('_'));
  // These locales ask for no translation, so the plain Name stays in use.
  if (language.empty() || language == "C" || language == "POSIX") return {};
  std::vector<std::string> suffixes;
  // Without a "_" the language is the whole locale and the sizes are equal. "de@euro" then gives
  // just "de@euro" and "de".
  const bool territory = locale.size() > language.size();
  if (territory && !modifier.empty())
    suffixes.push_back(std::string(locale) + std::string(modifier));
  if (territory) suffixes.emplace_back(locale);
  if (!modifier.empty()) suffixes.push_back(std::string(language) + std::string(modifier));
  suffixes.emplace_back(language);
  return suffixes;
}

}  // namespace

DesktopEntry ParseDesktopEntry(const std::string& text, const std::string& message_locale) {
  // The keys of [Desktop Entry], "Key" or "Key[locale]", as written.
  std::map<std::string, std::pair<std::string, std::size_t>> keys;  // value, line
  std::set<std::string> groups;
  std::string group;
  std::size_t number = 0;
  std::size_t start = 0;
  // A last line without a line break is still read, and a text that ends in one gives no extra
  // empty line, because start then equals the size.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    start = end + 1;
    ++number;
    const Fault fault(number);
    // Lines ending in CR LF read the same as lines ending in LF.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string_view content = TrimmedLeft(line);
    if (content.empty() || content.front() == '#') continue;
    if (content.front() == '[') {
      const std::string_view header = TrimmedRight(content);
      // The size test refuses "[]", which would name an empty group. back() is valid because the
      // header holds at least its "[".
      if (header.back() != ']' || header.size() < 3 ||
          header.substr(1, header.size() - 2).find_first_of("[]") != std::string_view::npos) {
        fault("\"" + std::string(header) + "\" is no group header");
      }
      group = std::string(header.substr(1, header.size() - 2));
      // Tested before the insert below, while an empty set still means that this is the first
      // header.
      if (groups.empty() && group != kEntryGroup) {
        fault("the first group is [" + group + "], not [Desktop Entry]");
      }
      if (!groups.insert(group).second) fault("the group [" + group + "] is given twice");
      continue;
    }
    const std::size_t equals = content.find('=');
    if (equals == std::string_view::npos) fault("the line is neither a key, a group nor a comment");
    if (groups.empty()) fault("a key before the [Desktop Entry] group");
    const std::string_view key = TrimmedRight(content.substr(0, equals));
    std::string_view name = key;
    // A locale is split off and checked by looser rules than the name. In "Name[]" the bracket is
    // at 4 and the size is 6, so 4 + 2 >= 6 refuses the empty locale. "Name [de]" fails further
    // down, since its name part ends in a blank.
    if (auto open = key.find('['); open != std::string_view::npos) {
      if (key.back() != ']' || open + 2 >= key.size() ||
          key.substr(open + 1, key.size() - open - 2).find_first_of("[] ") !=
              std::string_view::npos) {
        fault("\"" + std::string(key) + "\" is no key name");
      }
      name = key.substr(0, open);
    }
    if (name.empty()) fault("a value without a key name");
    for (char c : name) {
      if (!IsKeyCharacter(c)) fault("\"" + std::string(key) + "\" is no key name");
    }
    // Lines of other groups have been checked for form by now and are not kept, so their keys
    // cannot clash with those of this group.
    if (group != kEntryGroup) continue;
    const std::string_view value = TrimmedLeft(content.substr(equals + 1));
    // The locale is part of the map's key, so Name and Name[de] stand side by side.
    if (!keys.emplace(std::string(key), std::make_pair(std::string(value), number)).second) {
      fault("the key " + std::string(key) + " is given twice");
    }
  }
  if (groups.empty()) {
    throw std::runtime_error("it has no [Desktop Entry] group");
  }

  auto find = [&](const std::string& key) { return keys.find(key); };
  // Escapes are undone only for keys that are asked for, with the line number stored beside the
  // value.
  auto text_of = [&](const std::string& key) -> std::optional<std::string> {
    auto found = find(key);
    if (found == keys.end()) return std::nullopt;
    return Unescaped(found->second.first, Fault(found->second.second));
  };
  // A missing key counts as false; one that is present must hold a valid value.
  auto flag = [&](const std::string& key) {
    auto found = find(key);
    return found != keys.end() && Boolean(found->second.first, key, Fault(found->second.second));
  };

  DesktopEntry entry;
  entry.type = text_of("Type").value_or("");
  entry.hidden = flag("Hidden");
  entry.terminal = flag("Terminal");
  entry.exec = text_of("Exec");
  entry.try_exec = text_of("TryExec").value_or("");
  entry.icon = text_of("Icon").value_or("");
  entry.name = text_of("Name").value_or("");
  // The first suffix that has a translation wins, even when that translation is empty.
  for (const std::string& suffix : LocaleSuffixes(message_locale)) {
    if (auto translated = text_of("Name[" + suffix + "]")) {
      entry.name = *translated;
      break;
    }
  }
  return entry;
}

DesktopEntry ReadDesktopEntry(const std::string& path, const std::string& message_locale) {
  std::ifstream in(PathFromUtf8(path), std::ios::binary);
  if (!in) throw std::runtime_error("it cannot be read");
  std::string text;
  char buffer[8192];
  // The last block usually comes up short, which makes read() fail although bytes arrived;
  // gcount() keeps that tail. The next round gets nothing and ends the loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    // Checked after each block, so a huge file is given up at most one buffer past the limit.
    if (text.size() > kLargestEntry) {
      throw std::runtime_error("it is larger than 1 MiB");
    }
  }
  // The loop also ends on a device error, which must not pass for the end of the file.
  if (in.bad()) throw std::runtime_error("it cannot be read");
  return ParseDesktopEntry(text, message_locale);
}

}  // namespace platform::services
