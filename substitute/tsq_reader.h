// SPDX-License-Identifier: Apache-2.0
#pragma once
// The drawing reader behind ReadTsqFile and ParseTsq, for callers that hold
// the file's bytes in a buffer with room after them: the JSON parser reads
// a few bytes past the end of the text, so a buffer with that room is read
// in place, without a copy.
#include <cstddef>
#include <string>
#include <string_view>

#include "host/error.h"
#include "substitute/model.h"

namespace substitute {

// The free bytes a buffer must have after the text for ParsePaddedTsq.
inline constexpr std::size_t kTsqReadPadding = 64;

// What the owner of the text hears of the reader's progress. The reader
// reads the text from its start to its end, once: the bytes before a point
// it passed are not read again while the read goes well, so their memory
// may be given back meanwhile. A read that fails needs the whole text again
// to name the fault's place, and asks for it first.
class TsqReadProgress {
 public:
  // The bytes of the text before `position` are not read again, unless
  // NeedAll is called.
  virtual void Passed(const char* position) = 0;
  // Every byte of the text is read again from now on: it must be as it was.
  virtual void NeedAll() = 0;

 protected:
  ~TsqReadProgress() = default;
};

// Parses `text` as the contents of `file_name` (used in messages); `text`
// must be followed in memory by kTsqReadPadding bytes the reader may read.
// Throws host::Error as ParseTsq does. `progress`, when given, hears how far
// the read has come.
model::Drawing ParsePaddedTsq(std::string_view text, const std::string& file_name,
                              TsqReadProgress* progress = nullptr);

// The failure of a read that ran out of memory: host error 7 naming the file.
host::Error OutOfMemoryReading(const std::string& file_name);

}  // namespace substitute
