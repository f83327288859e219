// SPDX-License-Identifier: Apache-2.0
#pragma once
// A small automation client for the tests: calls a served object by
// dispatch id or by name, as the command's adapter does, and keeps what
// the call gave back.
#include <functional>
#include <string>
#include <vector>

#include "windows/services/bstr.h"
#include "windows/services/com_ref.h"
#include "windows/services/ole_header.h"
#include "windows/services/owned_variant.h"

namespace windows::test_host::testing {

using platform::win32::ComRef;
using platform::win32::OwnedVariant;

struct Answer {
  HRESULT status = E_FAIL;
  OwnedVariant value;
  EXCEPINFO exception{};
  ~Answer();
  Answer() = default;
  Answer(Answer&& other) noexcept;
  // The error number a failing call carried in its exception record.
  int Number() const { return exception.scode & 0xFFFF; }
  std::string Description() const { return platform::win32::FromBstr(exception.bstrDescription); }
  std::string Text() const;
  IDispatch* Object() const {
    return value.type() == VT_DISPATCH ? value.get()->pdispVal : nullptr;
  }
};

// Records the events raised to it: their ids and the last one's arguments,
// in the order the event lists them. Reference counted, not owned.
class RecordingSink : public IDispatch {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    *object = nullptr;
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IDispatch)) return E_NOINTERFACE;
    *object = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  ULONG STDMETHODCALLTYPE Release() override { return --references; }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*,
                                   EXCEPINFO*, UINT*) override;

  ULONG references = 0;
  std::vector<DISPID> events;
  std::vector<OwnedVariant> arguments;
  // Sets each by-reference Boolean argument to True (a Cancel).
  bool set_flags = false;
};

// The id GetIDsOfNames gives for `name`, or DISPID_UNKNOWN with the status.
DISPID IdOf(IDispatch* object, const std::string& name, HRESULT* status = nullptr);

// Invokes member `id` with `arguments` in the order the member lists them.
Answer Call(IDispatch* object, DISPID id, WORD flags, std::vector<VARIANT> arguments = {});
Answer Get(IDispatch* object, DISPID id, std::vector<VARIANT> arguments = {});
Answer Put(IDispatch* object, DISPID id, VARIANT value);
Answer Method(IDispatch* object, DISPID id, std::vector<VARIANT> arguments = {});

// The object a get gave, with a reference of the caller's own.
ComRef<IDispatch> GetObject(IDispatch* object, DISPID id, std::vector<VARIANT> arguments = {});
// What _NewEnum of `collection` enumerates.
std::vector<OwnedVariant> Enumerate(IDispatch* collection);
// The IUnknown of `object`, for identity.
ComRef<IUnknown> IdentityOf(IUnknown* object);

}  // namespace windows::test_host::testing
