// SPDX-License-Identifier: Apache-2.0
#pragma once
// The class factory of CHyperlinks, the server's one creatable class.
#include "windows/services/ole_header.h"
#include "windows/services/ref_counted.h"

namespace windows::server {

class ClassFactory final : public platform::win32::RefCounted<IClassFactory> {
 public:
  // Answers IUnknown and IClassFactory.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;

  // A new CHyperlinks answering `iid`; no aggregation.
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
  // Keeps the DLL loaded (DllCanUnloadNow says no) while locked.
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;
};

}  // namespace windows::server
