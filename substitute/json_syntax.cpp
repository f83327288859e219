// SPDX-License-Identifier: Apache-2.0
#include "substitute/json_syntax.h"

#include <charconv>
#include <cstdint>
#include <vector>

#include "substitute/utf8.h"

namespace substitute {

namespace {

// Checks a JSON text in one forward pass and turns a byte offset into a line and column. The
// scanner keeps one position, a state naming what may come next, and a stack of open brackets, so
// nesting grows that stack rather than the call stack. The main loop handles punctuation itself
// and hands strings, numbers and words to helpers that start at the current byte and move past
// what they accept. A helper that fails leaves the position on the reported byte and stores the
// error, which the loop returns.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// How a byte is named in a message: printable ASCII as itself, anything
// else by its value.
std::string Show(char c) {
  // Where char is signed, a byte such as 0xC3 is negative; unsigned, its two halves are valid
  // indexes into kHex.
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x20 && byte < 0x7f) return std::string("'") + c + "'";
  static constexpr char kHex[] = "0123456789ABCDEF";
  return std::string("byte 0x") + kHex[byte >> 4] + kHex[byte & 0xf];
}

// What may come next: a value, a member name, the colon after it, the
// comma or bracket after a value, or nothing (the document is complete).
enum class Next { kValue, kValueOrEnd, kNameOrEnd, kName, kColon, kCommaOrEnd, kNothing };

// `open` is read only for kCommaOrEnd and must not be empty then. Run keeps to this by entering
// that state only while a bracket is open.
const char* Expected(Next next, const std::vector<char>& open) {
  switch (next) {
    case Next::kValue:
      return "a value";
    case Next::kValueOrEnd:
      return "a value or ']'";
    case Next::kNameOrEnd:
      return "a member name or '}'";
    case Next::kName:
      return "a member name";
    case Next::kColon:
      return "':'";
    case Next::kCommaOrEnd:
      return open.back() == '{' ? "',' or '}'" : "',' or ']'";
    case Next::kNothing:
      break;
  }
  return "nothing more";
}

// Serves one pass: `at_` only advances, except that a number overflow moves it back to the
// number's start for the message.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  std::optional<JsonSyntaxError> Run() {
    Next next = Next::kValue;
    std::vector<char> open;  // the brackets not yet closed
    while (true) {
      while (at_ < text_.size() && IsSpace(text_[at_])) ++at_;
      // An empty or blank text ends here while a value is still expected, so it is an error just
      // past the last byte.
      if (at_ == text_.size()) {
        if (next == Next::kNothing) return std::nullopt;
        return Fail("unexpected end of input; expected " + std::string(Expected(next, open)));
      }
      const char c = text_[at_];
      bool value_done = false;
      switch (next) {
        case Next::kValueOrEnd:
          // A ']' is accepted here only straight after '['. After a comma the state is kValue, so
          // "[1,]" fails at byte 4 with "expected a value".
          if (c == ']') {
            open.pop_back();
            ++at_;
            value_done = true;
            break;
          }
          [[fallthrough]];
        case Next::kValue:
          if (c == '{' || c == '[') {
            open.push_back(c);
            next = c == '{' ? Next::kNameOrEnd : Next::kValueOrEnd;
            ++at_;
            break;
          }
          if (!Scalar()) return error_;
          value_done = true;
          break;
        case Next::kNameOrEnd:
          if (c == '}') {
            open.pop_back();
            ++at_;
            value_done = true;
            break;
          }
          [[fallthrough]];
        case Next::kName:
          // The message is built from `next`, so '}' is offered after '{' but not after a comma.
          if (c != '"') return Fail("unexpected " + Show(c) + "; expected " + Expected(next, open));
          if (!String()) return error_;
          next = Next::kColon;
          break;
        case Next::kColon:
          if (c != ':') return Fail("unexpected " + Show(c) + "; expected ':'");
          ++at_;
          next = Next::kValue;
          break;
        case Next::kCommaOrEnd: {
          const char close = open.back() == '{' ? '}' : ']';
          if (c == ',') {
            // The enclosing bracket decides what follows a comma: a member name in an object, a
            // value in an array.
            next = open.back() == '{' ? Next::kName : Next::kValue;
            ++at_;
          } else if (c == close) {
            open.pop_back();
            ++at_;
            value_done = true;
          } else {
            return Fail("unexpected " + Show(c) + "; expected " + Expected(next, open));
          }
          break;
        }
        case Next::kNothing:
          return Fail("unexpected " + Show(c) + " after the end of the document");
      }
      // Runs after any pop, so it looks at the enclosing bracket. In "[[]]" the first ']' leaves
      // one bracket open and a comma or ']' may follow; the second empties the stack and only
      // blanks may follow.
      if (value_done) next = open.empty() ? Next::kNothing : Next::kCommaOrEnd;
    }
  }

 private:
  // Reads `at_` for the offset, so a caller must move it to the faulty byte first.
  std::optional<JsonSyntaxError> Fail(std::string problem) {
    return JsonSyntaxError{at_ + 1, std::move(problem)};
  }
  // Returns false so that a helper can record an error and give up in one statement.
  bool Failed(std::string problem) {
    error_ = Fail(std::move(problem));
    return false;
  }

  bool Scalar() {
    const char c = text_[at_];
    if (c == '"') return String();
    if (c == '-' || IsDigit(c)) return Number();
    // The words start with different letters, so at most one is tried. Matching byte by byte puts
    // the fault at the first difference: "trux" fails at byte 4. In "truex" the word is accepted
    // and Run then rejects the 'x'.
    for (std::string_view word : {"true", "false", "null"}) {
      if (c != word[0]) continue;
      std::size_t same = 0;
      while (same < word.size() && at_ + same < text_.size() && text_[at_ + same] == word[same]) {
        ++same;
      }
      at_ += same;
      if (same == word.size()) return true;
      if (at_ == text_.size())
        return Failed("unexpected end of input in '" + std::string(word) + "'");
      return Failed("unexpected " + Show(text_[at_]) + " in '" + std::string(word) + "'");
    }
    return Failed("unexpected " + Show(c) + "; expected a value");
  }

  // Needs `at_` on the opening quote and leaves it after the closing one. It checks names and
  // values alike and builds no decoded text.
  bool String() {
    ++at_;  // the opening quote
    while (at_ < text_.size()) {
      const char c = text_[at_];
      const auto byte = static_cast<unsigned char>(c);
      if (c == '"') {
        ++at_;
        return true;
      }
      if (byte < 0x20) return Failed("control character " + Show(c) + " in a string");
      if (c == '\\') {
        if (!Escape()) return false;
        continue;
      }
      if (byte >= 0x80) {
        // A length of zero marks an invalid sequence, and `bad` is then the index to report.
        std::size_t bad = 0;
        const std::size_t length = Utf8SequenceLength(text_, at_, bad);
        if (length == 0) {
          at_ = bad;
          return Failed("invalid UTF-8 " + Show(text_[bad]) + " in a string");
        }
        at_ += length;
        continue;
      }
      ++at_;
    }
    return Failed("unexpected end of input in a string");
  }

  // The escape at `at_` (a backslash); a \u escape of a UTF-16 surrogate
  // must come as a high and low pair.
  bool Escape() {
    // Stepping past the backslash reports the end of the text, as other cut-off strings do.
    if (at_ + 1 >= text_.size()) {
      ++at_;
      return Failed("unexpected end of input in a string");
    }
    ++at_;
    const char kind = text_[at_];
    if (kind != 'u') {
      if (std::string_view("\"\\/bfnrt").find(kind) == std::string_view::npos) {
        return Failed("invalid escape \\" + std::string(1, kind) + " in a string");
      }
      ++at_;
      return true;
    }
    const std::optional<std::uint32_t> unit = CodeUnit();
    if (!unit) return false;
    if (*unit >= 0xdc00 && *unit <= 0xdfff) {
      return Failed("a low surrogate \\u escape without the high one before it");
    }
    if (*unit >= 0xd800 && *unit <= 0xdbff) {
      if (at_ + 1 >= text_.size() || text_[at_] != '\\' || text_[at_ + 1] != 'u') {
        return Failed("a high surrogate \\u escape without the low one after it");
      }
      // Skips the backslash, since CodeUnit expects `at_` on the 'u'.
      ++at_;
      const std::optional<std::uint32_t> low = CodeUnit();
      if (!low) return false;
      if (*low < 0xdc00 || *low > 0xdfff) {
        return Failed("a high surrogate \\u escape without the low one after it");
      }
    }
    return true;
  }

  // The four hex digits after the 'u' at `at_`.
  std::optional<std::uint32_t> CodeUnit() {
    ++at_;
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i, ++at_) {
      if (at_ >= text_.size()) {
        Failed("unexpected end of input in a \\u escape");
        return std::nullopt;
      }
      const char c = text_[at_];
      if (!IsHex(c)) {
        Failed("unexpected " + Show(c) + " in a \\u escape; expected a hex digit");
        return std::nullopt;
      }
      // Setting bit 0x20 lowers a letter, so 'F' and 'f' both give 15. The digits "00e9" give 0,
      // 0, 14, then 14 * 16 + 9 = 233.
      value = value * 16 + static_cast<std::uint32_t>(IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10);
    }
    return value;
  }

  // Checks the grammar by hand, then uses from_chars only to learn whether the value fits a
  // double.
  bool Number() {
    const std::size_t start = at_;
    auto digits = [&] {
      const std::size_t first = at_;
      while (at_ < text_.size() && IsDigit(text_[at_])) ++at_;
      return at_ - first;
    };
    auto fail = [&](const char* what) {
      if (at_ >= text_.size())
        return Failed(std::string("unexpected end of input in a number; expected ") + what);
      return Failed("unexpected " + Show(text_[at_]) + " in a number; expected " + what);
    };
    if (text_[at_] == '-') ++at_;
    // A leading zero stands alone. "012" ends as the number 0, and Run then rejects the '1' at
    // byte 2.
    if (at_ < text_.size() && text_[at_] == '0') {
      ++at_;
    } else if (digits() == 0) {
      return fail("a digit");
    }
    if (at_ < text_.size() && text_[at_] == '.') {
      ++at_;
      if (digits() == 0) return fail("a digit after '.'");
    }
    if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
      ++at_;
      if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
      if (digits() == 0) return fail("a digit in the exponent");
    }
    const std::string_view number = text_.substr(start, at_ - start);
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars reports the same error for too large and too small, so the text itself must tell
    // them apart.
    if (error == std::errc::result_out_of_range && !TooSmall(number)) {
      at_ = start;
      return Failed("number overflow parsing " + Quoted(number));
    }
    return true;
  }

  // A number as a message quotes it: a long one cut, with its length, so
  // that a line of a million digits does not come back whole.
  static std::string Quoted(std::string_view number) {
    constexpr std::size_t kShown = 32;
    if (number.size() <= kShown) return "'" + std::string(number) + "'";
    return "'" + std::string(number.substr(0, kShown)) + "...' (" + std::to_string(number.size()) +
           " characters)";
  }

  // Whether a number out of the range of a double is so because it is too
  // small (it then reads as zero) rather than too large.
  static bool TooSmall(std::string_view number) {
    // Adds the first significant digit's decimal place to the written exponent; the sign of the
    // sum gives the answer. "0.00012e-400" gives -4 - 400 = -404, too small; "123e400" gives 2 +
    // 400 = 402, too large. It expects a number that Number has already checked, since it reads
    // the byte after 'e' without a test.
    std::size_t at = number[0] == '-' ? 1 : 0;
    long long magnitude = 0;  // decimal exponent of the first significant digit
    bool seen_digit = false;
    bool after_point = false;
    long long leading = 0;
    for (; at < number.size() && number[at] != 'e' && number[at] != 'E'; ++at) {
      if (number[at] == '.') {
        after_point = true;
      } else if (!seen_digit && number[at] == '0') {
        if (after_point) ++leading;
      } else if (!seen_digit) {
        seen_digit = true;
        magnitude = after_point ? -(leading + 1) : 0;
      } else if (!after_point) {
        ++magnitude;
      }
    }
    long long exponent = 0;
    if (at < number.size()) {
      ++at;
      const bool negative = number[at] == '-';
      if (number[at] == '+' || number[at] == '-') ++at;
      // Stopping once the exponent reaches 100000 keeps it below 1000000, so a long run of digits
      // cannot overflow it.
      for (; at < number.size() && exponent < 100000; ++at)
        exponent = exponent * 10 + (number[at] - '0');
      if (negative) exponent = -exponent;
    }
    return magnitude + exponent < 0;
  }

  // A view, so the text must outlive the scanner.
  std::string_view text_;
  std::size_t at_ = 0;
  std::optional<JsonSyntaxError> error_;
};

}  // namespace

std::optional<JsonSyntaxError> FindJsonSyntaxError(std::string_view text) {
  return Scanner(text).Run();
}

std::string LineAndColumn(std::string_view text, std::size_t byte) {
  std::size_t line = 1;
  std::size_t column = 1;
  // Without the test for 0, the subtraction would wrap to a huge offset. An offset past the end
  // stops at the end.
  const std::size_t end = std::min(byte == 0 ? 0 : byte - 1, text.size());
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace substitute
