// SPDX-License-Identifier: Apache-2.0
#include "windows/test_host/served_enum.h"

#include <new>
#include <utility>

namespace windows::test_host {

// Walks a fixed list of variants for automation clients: next_ is the position that Next and Skip
// move forward and Reset returns to the start. A clone takes its own copy of the items and the
// current position, so the two then advance independently.
ServedEnum::ServedEnum(std::vector<platform::win32::OwnedVariant> items, std::size_t next)
    : items_(std::move(items)), next_(next) {}

HRESULT STDMETHODCALLTYPE ServedEnum::Next(ULONG count, VARIANT* items, ULONG* fetched) {
  if (items == nullptr && count > 0) return E_POINTER;
  ULONG given = 0;
  while (given < count && next_ < items_.size()) {
    ::VariantInit(&items[given]);
    if (FAILED(::VariantCopy(&items[given], items_[next_].get()))) {
      // The copies already made belong to the caller, so a failed call clears them and reports 0
      // fetched.
      for (ULONG i = 0; i < given; ++i) ::VariantClear(&items[i]);
      if (fetched != nullptr) *fetched = 0;
      return E_OUTOFMEMORY;
    }
    ++given;
    ++next_;
  }
  if (fetched != nullptr) *fetched = given;
  return given == count ? S_OK : S_FALSE;
}

HRESULT STDMETHODCALLTYPE ServedEnum::Skip(ULONG count) {
  // Clamping keeps next_ within the list: with 5 items and next_ at 3, Skip(4) stops at 5 and
  // gives S_FALSE.
  const std::size_t left = items_.size() - next_;
  next_ += count < left ? count : left;
  return count <= left ? S_OK : S_FALSE;
}

HRESULT STDMETHODCALLTYPE ServedEnum::Reset() {
  next_ = 0;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE ServedEnum::Clone(IEnumVARIANT** copy) {
  if (copy == nullptr) return E_POINTER;
  try {
    *copy = new ServedEnum(items_, next_);
  } catch (const std::bad_alloc&) {
    *copy = nullptr;
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

IEnumVARIANT* NewServedEnum(std::vector<platform::win32::OwnedVariant> items) {
  return new ServedEnum(std::move(items));
}

}  // namespace windows::test_host
