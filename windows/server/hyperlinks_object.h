// SPDX-License-Identifier: Apache-2.0
#pragma once
// The COM object of the command's class: _CHyperlinks (dual, also under the
// id of its earlier version) over the core's addin::CHyperlinks. Dispatch
// goes through the type library's description of the interface; the class's
// own description answers IProvideClassInfo (a script's TypeName is the
// class's name), and its failures carry an error object (ISupportErrorInfo,
// IErrorInfo) with their source and description.
#include <memory>

#include "addin/c_hyperlinks.h"
#include "windows/server/identity.h"
#include "windows/server/server_wiring.h"
#include "windows/services/com_ref.h"
#include "windows/services/ref_counted.h"

namespace windows::server {

class HyperlinksObject final
    : public platform::win32::RefCounted<_CHyperlinks, IProvideClassInfo, ISupportErrorInfo> {
 public:
  // Creates the core's class (its class creation runs now). `class_info`
  // describes the class CHyperlinks, `type_info` its interface.
  HyperlinksObject(ServerWiring& wiring, platform::win32::ComRef<ITypeInfo> type_info,
                   platform::win32::ComRef<ITypeInfo> class_info);
  // Drops the core's class (its class destruction runs now).
  ~HyperlinksObject() override;

  // IUnknown: answers IUnknown, IDispatch, _CHyperlinks and its earlier id,
  // IProvideClassInfo and ISupportErrorInfo.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;

  // The type information of the class CHyperlinks.
  HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** info) override;
  // S_OK for both ids of _CHyperlinks: a failed call leaves an error object.
  HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID iid) override;

  // IDispatch by the type information of _CHyperlinks.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                   DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                   UINT* argument_error) override;

  // Attaches the host's command object: the command session follows.
  // Failures are reported by the command and swallowed, as the host
  // expects; only a missing argument fails (E_POINTER).
  HRESULT STDMETHODCALLTYPE Command_Initialize(IDispatch** basic_cmd) override;
  // The help file of the running host application; "" when there is none.
  HRESULT STDMETHODCALLTYPE get_HelpFileName(BSTR* name) override;

 private:
  ServerWiring& wiring_;
  platform::win32::ComRef<ITypeInfo> type_info_;
  platform::win32::ComRef<ITypeInfo> class_info_;
  std::shared_ptr<addin::CHyperlinks> command_;
};

}  // namespace windows::server
