// SPDX-License-Identifier: Apache-2.0
#pragma once
// The cells of a table's rows kept aside until every row has been seen (a
// table's columns are as wide as their widest cells): in a temporary file,
// so that a table of a large set costs disk rather than memory; in memory
// when no temporary file can be made.
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tsqlinks {

class CellSpool {
 public:
  CellSpool();
  ~CellSpool();
  CellSpool(const CellSpool&) = delete;
  CellSpool& operator=(const CellSpool&) = delete;

  void Append(const std::vector<std::string>& cells);
  // A row as Bytes gives it, made elsewhere.
  void AppendBytes(std::string_view bytes);
  // The bytes the spool keeps for a row of `cells`.
  static std::string Bytes(const std::vector<std::string>& cells);
  // Hands every row to `row`, in the order appended. Throws
  // std::runtime_error when the temporary file cannot be read back.
  void Replay(const std::function<void(const std::vector<std::string>& cells)>& row);

 private:
  std::FILE* file_ = nullptr;
  std::string memory_;   // the rows, when there is no file
  bool failed_ = false;  // a write to the file failed
};

}  // namespace tsqlinks
