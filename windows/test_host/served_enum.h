// SPDX-License-Identifier: Apache-2.0
#pragma once
// What a served collection's _NewEnum gives: its items, one by one.
#include <vector>

#include "windows/services/ole_header.h"
#include "windows/services/owned_variant.h"
#include "windows/test_host/com_object.h"

namespace windows::test_host {

class ServedEnum final : public ComObject<IEnumVARIANT, IID_IEnumVARIANT> {
 public:
  // Enumerates `items` from the first; starts with no reference.
  explicit ServedEnum(std::vector<platform::win32::OwnedVariant> items, std::size_t next = 0);

  // Copies up to `count` items into `items`; S_FALSE when fewer were left.
  HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT* items, ULONG* fetched) override;
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override;
  HRESULT STDMETHODCALLTYPE Reset() override;
  HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** copy) override;

 private:
  std::vector<platform::win32::OwnedVariant> items_;
  std::size_t next_;
};

// A new enumerator of `items` with one reference for the caller.
IEnumVARIANT* NewServedEnum(std::vector<platform::win32::OwnedVariant> items);

}  // namespace windows::test_host
