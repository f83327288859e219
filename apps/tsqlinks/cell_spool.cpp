// SPDX-License-Identifier: Apache-2.0
#include "apps/tsqlinks/cell_spool.h"

#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace tsqlinks {

namespace {

// A row: its number of cells, then each cell's size and bytes; numbers as
// four bytes, least significant first.
void AddNumber(std::string& bytes, std::size_t number) {
  // The number 300 (hex 12c) is stored as the bytes 2c 01 00 00. The layout is fixed by the
  // shifts, not by the machine's byte order, and ReadRows undoes it the same way.
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((number >> (8 * i)) & 0xff);
}

// A row of "ab" and an empty cell takes 14 bytes: 4 for the count, 4 + 2 for the first cell, 4 for
// the second. Sizes go first, so a cell may hold any byte, line breaks and zeros included.
std::string RowBytes(const std::vector<std::string>& cells) {
  std::string bytes;
  AddNumber(bytes, cells.size());
  for (const std::string& cell : cells) {
    AddNumber(bytes, cell.size());
    bytes += cell;
  }
  return bytes;
}

// Reads the rows back from `read`, which fills a buffer of the size asked
// or fails.
void ReadRows(const std::function<bool(char*, std::size_t)>& read,
              const std::function<void(const std::vector<std::string>&)>& row) {
  auto number = [&](std::size_t& value) {
    // Unsigned bytes keep values from 0x80 up from being sign-extended when they are widened and
    // shifted.
    unsigned char bytes[4];
    if (!read(reinterpret_cast<char*>(bytes), sizeof bytes)) return false;
    value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<std::size_t>(bytes[i]) << (8 * i);
    return true;
  };
  std::vector<std::string> cells;
  // Failing to read a count is taken as the end of the rows; failing inside a row is an error and
  // throws.
  for (std::size_t count = 0; number(count);) {
    cells.resize(count);
    for (std::string& cell : cells) {
      std::size_t size = 0;
      if (!number(size)) throw std::runtime_error("the table's rows could not be read back");
      cell.resize(size);
      if (size > 0 && !read(cell.data(), size)) {
        throw std::runtime_error("the table's rows could not be read back");
      }
    }
    // The vector is reused for the next row, so the callback must copy what it wants to keep.
    row(cells);
  }
}

}  // namespace

CellSpool::CellSpool() : file_(std::tmpfile()) {}

CellSpool::~CellSpool() {
  if (file_ != nullptr) std::fclose(file_);
}

std::string CellSpool::Bytes(const std::vector<std::string>& cells) { return RowBytes(cells); }

void CellSpool::Append(const std::vector<std::string>& cells) { AppendBytes(RowBytes(cells)); }

void CellSpool::AppendBytes(std::string_view bytes) {
  if (file_ == nullptr) {
    memory_ += bytes;
  } else if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    // The failure is only remembered here; Replay reports it.
    failed_ = true;
  }
}

void CellSpool::Replay(const std::function<void(const std::vector<std::string>& cells)>& row) {
  if (file_ == nullptr) {
    std::string_view rest = memory_;
    ReadRows(
        [&](char* into, std::size_t size) {
          if (rest.size() < size) return false;
          rest.copy(into, size);
          rest.remove_prefix(size);
          return true;
        },
        row);
    return;
  }
  // The flush brings out write errors still held back by buffering, and the seek is needed before
  // a stream just written can be read.
  if (failed_ || std::fflush(file_) != 0 || std::fseek(file_, 0, SEEK_SET) != 0) {
    throw std::runtime_error("the table's rows could not be kept in a temporary file");
  }
  ReadRows([&](char* into, std::size_t size) { return std::fread(into, 1, size, file_) == size; },
           row);
}

}  // namespace tsqlinks
