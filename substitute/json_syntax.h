// SPDX-License-Identifier: Apache-2.0
#pragma once
// Locating the first syntax error of a JSON text. The drawing reader runs
// this only after a read has failed, to name the byte, line and column of
// the fault; a valid file never pays for it.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace substitute {

struct JsonSyntaxError {
  std::size_t byte = 0;  // 1-based offset of the offending byte
  std::string problem;   // what is wrong there, e.g. "unexpected ','; expected a value"
};

// The first place where `text` is not one JSON document (RFC 8259, UTF-8,
// no byte-order mark), or none when it is one. A number too large for a
// double ("1e400") counts as an error; one too small for it reads as zero.
std::optional<JsonSyntaxError> FindJsonSyntaxError(std::string_view text);

// "line L, column C" of a 1-based byte offset into `text`.
std::string LineAndColumn(std::string_view text, std::size_t byte);

}  // namespace substitute
