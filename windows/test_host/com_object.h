// SPDX-License-Identifier: Apache-2.0
#pragma once
// A small COM object that offers one interface besides IUnknown: the
// module's one reference count (it starts with the creator's reference and
// deletes itself with the last), and the interface lookup.
#include "windows/services/ole_header.h"
#include "windows/services/ref_counted.h"

namespace windows::test_host {

template <class Interface, const IID& kInterfaceId>
class ComObject : public platform::win32::RefCounted<Interface> {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, kInterfaceId)) return E_NOINTERFACE;
    *object = static_cast<Interface*>(this);
    this->AddRef();
    return S_OK;
  }
};

}  // namespace windows::test_host
