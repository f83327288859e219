// SPDX-License-Identifier: Apache-2.0
#include "services/posix_file_probe.h"

#include <filesystem>
#include <system_error>

#include "platform/path_text.h"

namespace platform::services {

// Answers questions about files through std::filesystem, turning its error codes into plain
// results: false from IsFile, the path as given from Identity. Empty paths and those with a NUL,
// which would end the name early in a system call, never reach the disk.
bool PosixFileProbe::IsFile(const std::string& path) {
  if (path.empty() || path.find('\0') != std::string::npos) return false;
  std::error_code error;
  return std::filesystem::is_regular_file(PathFromUtf8(path), error);
}

// weakly_canonical resolves the part of the path that exists and tidies the rest, so a missing
// file still gets an identity.
std::string PosixFileProbe::Identity(const std::string& path) {
  if (path.empty() || path.find('\0') != std::string::npos) return path;
  std::error_code error;
  const std::filesystem::path identity =
      std::filesystem::weakly_canonical(PathFromUtf8(path), error);
  return error ? path : Utf8FromPath(identity);
}

// lexically_relative compares text only, so both sides are resolved first. Without links,
// /a/x/b.sql seen from /a/y/c.sql is ../x/b.sql.
std::string PosixFileProbe::RelativePath(const std::string& file, const std::string& from) {
  const std::string folder = Utf8FromPath(PathFromUtf8(from).parent_path());
  return GenericUtf8FromPath(
      PathFromUtf8(Identity(file)).lexically_relative(PathFromUtf8(Identity(folder))));
}

}  // namespace platform::services
