// SPDX-License-Identifier: Apache-2.0
#include "windows/dispatch/enumeration.h"

#include "windows/dispatch/call_error.h"

namespace windows::dispatch {

namespace {
constexpr Member kNewEnum{"_NewEnum", kNewEnumId, Binding::kId};
constexpr ULONG kBatch = 64;
}  // namespace

std::vector<ComRef<IDispatch>> EnumerateObjects(DispatchClient& collection,
                                                std::string_view member) {
  OwnedVariant answer = collection.Invoke(kNewEnum);
  const VARIANT& value = *answer.get();
  IUnknown* unknown = value.vt == VT_UNKNOWN    ? value.punkVal
                      : value.vt == VT_DISPATCH ? value.pdispVal
                                                : nullptr;
  if (unknown == nullptr) throw CallError(DISP_E_MEMBERNOTFOUND, nullptr, member);
  ComRef<IEnumVARIANT> enumerator;
  ThrowIfFailed(
      unknown->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(enumerator.Put())),
      nullptr, member);

  std::vector<ComRef<IDispatch>> items;
  for (;;) {
    VARIANT batch[kBatch];
    for (VARIANT& item : batch) ::VariantInit(&item);
    ULONG fetched = 0;
    const HRESULT result = enumerator->Next(kBatch, batch, &fetched);
    // Every fetched item is owned here, whatever happens next.
    std::vector<OwnedVariant> owned;
    owned.reserve(fetched);
    for (ULONG i = 0; i < fetched && i < kBatch; ++i)
      owned.push_back(OwnedVariant::Adopt(batch[i]));
    ThrowIfFailed(result, nullptr, member);
    for (const OwnedVariant& item : owned) items.push_back(ObjectOf(*item.get(), member));
    if (result == S_FALSE || fetched < kBatch) break;
  }
  return items;
}

}  // namespace windows::dispatch
