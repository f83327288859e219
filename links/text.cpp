/*
 * Lower-cases, counts and cuts UTF-8 text, treating each byte that is not a continuation byte as
 * the start of a character.
 */
#include "links/text.h"

namespace links {

std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = AsciiLower(c);
  return lower;
}

std::size_t CountCharacters(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) {
    if (!IsUtf8Continuation(c)) ++count;
  }
  return count;
}

std::string CutUtf8(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return std::string(text);
  // The size check above keeps text[end] in range; cutting a two-byte character at limit 1 steps
  // back to 0 and gives "".
  std::size_t end = limit;
  while (end > 0 && IsUtf8Continuation(text[end])) --end;
  return std::string(text.substr(0, end));
}

std::string WithoutFirstCharacters(std::string_view text, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t dropped = 0; dropped < count && at < text.size(); ++dropped) {
    ++at;
    while (at < text.size() && IsUtf8Continuation(text[at])) ++at;
  }
  return std::string(text.substr(at));
}

}  // namespace links
