// SPDX-License-Identifier: Apache-2.0
#include "services/resource_file.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string_view>

#include "platform/path_text.h"

namespace platform::services {

namespace {

class ResourceFile : public ResourceLibrary {
 public:
  std::optional<std::string> String(std::int32_t id) const override { return Find(texts_, id); }
  std::optional<std::string> CursorFile(std::int32_t id) const override {
    return Find(cursors_, id);
  }

  std::map<std::int32_t, std::string> texts_;
  std::map<std::int32_t, std::string> cursors_;

 private:
  static std::optional<std::string> Find(const std::map<std::int32_t, std::string>& map,
                                         std::int32_t id) {
    auto found = map.find(id);
    if (found == map.end()) {
      return std::nullopt;
    }
    return found->second;
  }
};

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  return text;
}

std::string_view TrimRight(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
    text.remove_suffix(1);
  }
  return text;
}

// Reads a decimal id at the start of `text` and drops it; nothing when the
// text does not start with one followed by a blank or the end.
std::optional<std::int32_t> TakeId(std::string_view& text) {
  std::int32_t id = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (error != std::errc() || end == text.data()) {
    return std::nullopt;
  }
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  if (!text.empty() && text.front() != ' ' && text.front() != '\t') {
    return std::nullopt;
  }
  text = TrimLeft(text);
  return id;
}

std::string Unescape(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      char next = text[++i];
      result += next == 'n' ? '\n' : next == 't' ? '\t' : next == 's' ? ' ' : next;
    } else {
      result += text[i];
    }
  }
  return result;
}

}  // namespace

std::shared_ptr<ResourceLibrary> ParseResourceFile(const std::string& text,
                                                   const std::string& folder) {
  auto file = std::make_shared<ResourceFile>();
  std::istringstream lines(text);
  std::string line;
  bool first = true;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    std::string_view rest = line;
    // Editors on Windows start UTF-8 files with a byte-order mark.
    if (first && rest.substr(0, 3) == "\xEF\xBB\xBF") {
      rest.remove_prefix(3);
    }
    first = false;
    rest = TrimLeft(rest);
    if (rest.empty() || rest.front() == '#') {
      continue;
    }
    constexpr std::string_view kCursor = "cursor";
    bool cursor = rest.substr(0, kCursor.size()) == kCursor &&
                  (rest.size() == kCursor.size() || rest[kCursor.size()] == ' ' ||
                   rest[kCursor.size()] == '\t');
    if (cursor) {
      rest = TrimLeft(rest.substr(kCursor.size()));
    }
    auto id = TakeId(rest);
    if (!id) {
      continue;
    }
    if (cursor) {
      rest = TrimRight(rest);
      if (!rest.empty()) {
        const std::filesystem::path cursor_file = PathFromUtf8(rest);
        file->cursors_[*id] = cursor_file.has_root_directory()
                                  ? std::string(rest)
                                  : Utf8FromPath(PathFromUtf8(folder) / cursor_file);
      }
    } else {
      file->texts_[*id] = Unescape(rest);
    }
  }
  return file;
}

std::shared_ptr<ResourceLibrary> ResourceFileLoader::Load(const std::string& path) {
  std::ifstream in(PathFromUtf8(path), std::ios::binary);
  if (!in) {
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string folder = Utf8FromPath(PathFromUtf8(path).parent_path());
  return ParseResourceFile(text.str(), folder.empty() ? "." : folder);
}

}  // namespace platform::services
