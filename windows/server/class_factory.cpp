// SPDX-License-Identifier: Apache-2.0
#include "windows/server/class_factory.h"

#include <exception>

#include "windows/server/hyperlinks_object.h"
#include "windows/server/server.h"

namespace windows::server {

// Hands COM clients new hyperlinks objects: a client queries the factory, then CreateInstance
// loads both type descriptions, builds the object and returns the interface asked for.
HRESULT ClassFactory::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IClassFactory) {
    *object = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

HRESULT ClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  try {
    // Both descriptions must be there before the object is built, since
    // HyperlinksObject::GetTypeInfo calls through its own without a null check.
    platform::win32::ComRef<ITypeInfo> type_info = TypeInfoOf(__uuidof(_CHyperlinks));
    platform::win32::ComRef<ITypeInfo> class_info = TypeInfoOf(__uuidof(CHyperlinks));
    if (!type_info || !class_info) return TYPE_E_CANTLOADLIBRARY;
    auto* created = new HyperlinksObject(Wiring(), std::move(type_info), std::move(class_info));
    const HRESULT result = created->QueryInterface(iid, object);
    // Drops the creating reference: after a successful query the caller's is the only one left,
    // and after a refused `iid` the object is destroyed here.
    created->Release();
    return result;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

HRESULT ClassFactory::LockServer(BOOL lock) {
  Lock(lock != FALSE);
  return S_OK;
}

}  // namespace windows::server
