#pragma once
// A small COM object that offers one interface besides IUnknown: the
// module's one reference count (it starts with the creator's reference and
// deletes itself with the last), and the interface lookup.
#include "platform/win32/ole_header.h"
#include "platform/win32/ref_counted.h"

namespace tsqhost::win {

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

}  // namespace tsqhost::win
