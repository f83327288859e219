// SPDX-License-Identifier: Apache-2.0
#include "substitute/tsq_file.h"

#include "substitute/file_bytes.h"
#include "substitute/tsq_reader.h"
#include "substitute/tsq_writer.h"

namespace substitute {

model::Drawing ReadTsqFile(const std::string& path) {
  const FileBytes bytes = ReadFileBytes(path, kTsqReadPadding, kMaxTsqFileBytes);
  return ParsePaddedTsq(bytes.Text(), path);
}

void WriteTsqFile(const model::Drawing& drawing, const std::string& path,
                  const AtomicWriteOptions& options) {
  WriteFileAtomically(
      path, [&](const ByteSink& sink) { StreamTsq(drawing, path, sink); }, options);
}

}  // namespace substitute
