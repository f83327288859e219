#pragma once
// A small automation client for the tests: calls a served object by
// dispatch id or by name, as the command's adapter does, and keeps what
// the call gave back.
#include <string>
#include <vector>

#include "platform/win32/bstr.h"
#include "platform/win32/com_ref.h"
#include "platform/win32/ole_header.h"
#include "platform/win32/owned_variant.h"

namespace tsqhost::win::testing {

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

}  // namespace tsqhost::win::testing
