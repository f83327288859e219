// SPDX-License-Identifier: Apache-2.0
#include "substitute/tsq_file.h"

#include <cstring>

#include "substitute/file_bytes.h"
#include "substitute/memory_pages.h"
#include "substitute/regular_file.h"
#include "substitute/tsq_reader.h"
#include "substitute/tsq_writer.h"

namespace substitute {

namespace {

// Gives back the memory of the file's bytes the reader has passed, so that
// a large drawing's text and its model are not held whole at once; a
// failed read has the bytes given back read from the file again.
class PassedBytes : public TsqReadProgress {
 public:
  // Bytes the reader may still look at behind the point it reports.
  static constexpr std::size_t kMargin = std::size_t{1} << 20;
  // The least given back at a time: fewer calls to the system.
  static constexpr std::size_t kStep = std::size_t{4} << 20;

  PassedBytes(FileBytes& bytes, const std::string& path) : bytes_(bytes), path_(path) {}

  void Passed(const char* position) override {
    if (!discarding_) return;
    char* const start = bytes_.data.get();
    const auto passed = static_cast<std::size_t>(position - start);
    if (passed < discarded_ + kMargin + kStep) return;
    const std::size_t until = passed - kMargin;
    discarding_ = DiscardPages(start + discarded_, until - discarded_);
    if (discarding_) discarded_ = until;
  }

  void NeedAll() override {
    if (discarded_ == 0) return;
    // The bytes as the file has them now: it is read again from its start.
    // A file that shrank meanwhile leaves zeros where its bytes were.
    RegularFile file(path_);
    char* const start = bytes_.data.get();
    std::size_t got = 0;
    while (got < discarded_) {
      const std::size_t read = file.Read(start + got, discarded_ - got);
      if (read == 0) break;
      got += read;
    }
    std::memset(start + got, 0, discarded_ - got);
    discarded_ = 0;
    discarding_ = false;
  }

 private:
  FileBytes& bytes_;
  const std::string& path_;
  std::size_t discarded_ = 0;  // the bytes from the start given back
  bool discarding_ = true;
};

}  // namespace

model::Drawing ReadTsqFile(const std::string& path) {
  FileBytes bytes = ReadFileBytes(path, kTsqReadPadding, kMaxTsqFileBytes);
  PassedBytes passed(bytes, path);
  return ParsePaddedTsq(bytes.Text(), path, &passed);
}

void WriteTsqFile(const model::Drawing& drawing, const std::string& path,
                  const AtomicWriteOptions& options) {
  WriteFileAtomically(
      path, [&](const ByteSink& sink) { StreamTsq(drawing, path, sink); }, options);
}

}  // namespace substitute
