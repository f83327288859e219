// SPDX-License-Identifier: Apache-2.0
#include "png_support.h"

#include <array>
#include <fstream>

namespace com_windows_testing {

namespace {

// Turns an image's RGB rows into a complete PNG file in memory and writes it to disk. PngBytes
// collects the rows with their filter bytes, wraps them in a zlib stream of stored blocks closed
// by an Adler-32 sum, and passes header, data and end marker to PutChunk, which frames each with
// its length and CRC-32. The two checksums cover different bytes: Adler-32 the rows before
// wrapping, CRC-32 a chunk's type and data but not its length.
std::uint32_t Crc32(const std::string& bytes) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> entries{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      entries[n] = c;
    }
    return entries;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (char byte : bytes) {
    crc = table[(crc ^ static_cast<std::uint8_t>(byte)) & 0xFFu] ^ (crc >> 8);
  }
  return crc ^ 0xFFFFFFFFu;
}

std::uint32_t Adler32(const std::string& bytes) {
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (char byte : bytes) {
    // The cast keeps a byte above 0x7F from counting as negative where char is signed. Reducing at
    // each step keeps both sums below 65521, so each fits its 16 bits of the result.
    a = (a + static_cast<std::uint8_t>(byte)) % 65521u;
    b = (b + a) % 65521u;
  }
  return (b << 16) | a;
}

void PutBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    out.push_back(static_cast<char>((value >> shift) & 0xFFu));
  }
}

void PutChunk(std::string& out, const char* type, const std::string& data) {
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  // Exactly four characters of the type are read, and they are joined to the data because the CRC
  // runs over both.
  std::string typed = std::string(type, 4) + data;
  out += typed;
  PutBigEndian(out, Crc32(typed));
}

}  // namespace

std::string PngBytes(const RgbImage& image) {
  // Each row: filter type 0 (none), then its pixels.
  std::string raw;
  const auto row_bytes = static_cast<std::size_t>(image.width) * 3;
  for (int y = 0; y < image.height; ++y) {
    raw.push_back('\0');
    // Rows are packed without padding, so pixels must hold width * height * 3 bytes.
    raw.append(reinterpret_cast<const char*>(image.pixels.data()) + y * row_bytes, row_bytes);
  }
  // A zlib stream of stored blocks of at most 65535 bytes each.
  std::string deflated = {'\x78', '\x01'};
  std::size_t at = 0;
  // The body runs at least once, so an image without rows still gets the final block that a
  // deflate stream must end with.
  do {
    const std::size_t length = std::min<std::size_t>(raw.size() - at, 65535);
    // With 70000 raw bytes the first block takes 65535 and is not last; the second takes the
    // remaining 4465, reaches the end and is marked last.
    const bool last = at + length == raw.size();
    deflated.push_back(last ? '\x01' : '\x00');
    const auto len = static_cast<std::uint16_t>(length);
    // A stored block carries its length twice, the second time with the bits inverted, both low
    // byte first, unlike the big-endian numbers of the PNG chunks.
    const auto nlen = static_cast<std::uint16_t>(~len);
    deflated.push_back(static_cast<char>(len & 0xFFu));
    deflated.push_back(static_cast<char>(len >> 8));
    deflated.push_back(static_cast<char>(nlen & 0xFFu));
    deflated.push_back(static_cast<char>(nlen >> 8));
    deflated.append(raw, at, length);
    at += length;
  } while (at < raw.size());
  PutBigEndian(deflated, Adler32(raw));

  std::string header;
  PutBigEndian(header, static_cast<std::uint32_t>(image.width));
  PutBigEndian(header, static_cast<std::uint32_t>(image.height));
  header += {'\x08', '\x02', '\x00', '\x00', '\x00'};  // 8 bits, RGB, no interlace

  std::string png = "\x89PNG\r\n\x1a\n";
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", deflated);
  PutChunk(png, "IEND", "");
  return png;
}

bool WritePng(const RgbImage& image, const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  const std::string bytes = PngBytes(image);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A path that cannot be opened leaves the stream failed, so the write does nothing and this
  // gives false.
  return static_cast<bool>(out);
}

}  // namespace com_windows_testing
