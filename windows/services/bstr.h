// SPDX-License-Identifier: Apache-2.0
#pragma once
// Automation's text (BSTR: UTF-16 with its length in front) to and from
// UTF-8, the core's text, and an owner that frees it.

#include <string>
#include <string_view>
#include <utility>

#include "windows/services/ole_header.h"

namespace platform::win32 {

// `text` as UTF-8; a null BSTR is the empty text, as automation treats it.
// The BSTR's length counts, so embedded nulls are kept.
std::string FromBstr(BSTR text);

// A new BSTR holding `text` (never null, also when empty); the caller
// frees it. Throws std::bad_alloc when the system has no memory for it.
BSTR NewBstr(std::string_view text);

// Owns one BSTR and frees it with SysFreeString.
class Bstr {
 public:
  Bstr() = default;
  explicit Bstr(std::string_view text) : text_(NewBstr(text)) {}
  // Takes over a BSTR a call handed out.
  static Bstr Adopt(BSTR text) {
    Bstr owned;
    owned.text_ = text;
    return owned;
  }
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  Bstr(Bstr&& other) noexcept : text_(std::exchange(other.text_, nullptr)) {}
  Bstr& operator=(Bstr&& other) noexcept {
    std::swap(text_, other.text_);
    return *this;
  }
  ~Bstr() { ::SysFreeString(text_); }

  BSTR get() const { return text_; }
  // The slot for a call that hands out a BSTR; frees the old one.
  BSTR* Put() {
    *this = Bstr();
    return &text_;
  }
  // Hands the BSTR to the caller, who then frees it.
  BSTR Detach() { return std::exchange(text_, nullptr); }
  std::string Utf8() const { return FromBstr(text_); }

 private:
  BSTR text_ = nullptr;
};

}  // namespace platform::win32
