// SPDX-License-Identifier: Apache-2.0
#include "windows/tests/test_host/automation_client.h"

#include <algorithm>

#include "windows/services/wide_text.h"

namespace windows::test_host::testing {

// The callee allocates these strings and the caller of Invoke has to free them. SysFreeString
// accepts null, so a call that raised nothing needs no test.
Answer::~Answer() {
  ::SysFreeString(exception.bstrSource);
  ::SysFreeString(exception.bstrDescription);
  ::SysFreeString(exception.bstrHelpFile);
}

Answer::Answer(Answer&& other) noexcept
    : status(other.status), value(std::move(other.value)), exception(other.exception) {
  // The record was copied with its raw string pointers. Without this reset both destructors would
  // free the same strings.
  other.exception = EXCEPINFO{};
}

std::string Answer::Text() const {
  // A value of another type reads as "", the same as an empty text, so check the type or status
  // where that matters.
  return value.type() == VT_BSTR ? platform::win32::FromBstr(value.get()->bstrVal) : "";
}

HRESULT STDMETHODCALLTYPE RecordingSink::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params,
                                                VARIANT*, EXCEPINFO*, UINT*) {
  events.push_back(id);
  arguments.clear();
  // Automation passes arguments last first: with two of them, index 1 is read before index 0,
  // which restores the listed order. Counting i down to 1 keeps the unsigned index from wrapping.
  for (UINT i = params->cArgs; i > 0; --i) {
    VARIANT& argument = params->rgvarg[i - 1];
    // Written through the raiser's pointer, which is how a Cancel gets back to it.
    if (set_flags && argument.vt == (VT_BYREF | VT_BOOL)) *argument.pboolVal = VARIANT_TRUE;
    // The copy holds a reference on an object argument until the next event or a clear. A
    // by-reference argument stays a pointer to the raiser's variable, so do not read it after the
    // event.
    OwnedVariant copy;
    ::VariantCopy(copy.Put(), &argument);
    arguments.push_back(std::move(copy));
  }
  return S_OK;
}

DISPID IdOf(IDispatch* object, const std::string& name, HRESULT* status) {
  std::wstring wide = platform::win32::Widen(name);
  LPOLESTR names[] = {wide.data()};
  DISPID id = DISPID_UNKNOWN;
  HRESULT result = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  if (status != nullptr) *status = result;
  return id;
}

Answer Call(IDispatch* object, DISPID id, WORD flags, std::vector<VARIANT> arguments) {
  // The vector is this function's own, so reversing it leaves the caller's order alone. The
  // VARIANTs are plain copies: their strings and objects still belong to the caller and must
  // outlive the call.
  std::reverse(arguments.begin(), arguments.end());
  DISPID put = DISPID_PROPERTYPUT;
  DISPPARAMS params{arguments.data(), nullptr, static_cast<UINT>(arguments.size()), 0};
  // Automation requires the new value of a put to be named DISPID_PROPERTYPUT. The variable put
  // lives outside this block because params points to it during Invoke.
  if (flags & DISPATCH_PROPERTYPUT) {
    params.rgdispidNamedArgs = &put;
    params.cNamedArgs = 1;
  }
  Answer answer;
  answer.status = object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params,
                                 answer.value.Put(), &answer.exception, nullptr);
  return answer;
}

Answer Get(IDispatch* object, DISPID id, std::vector<VARIANT> arguments) {
  // Both flags are passed, so members that are methods, such as an Add returning an object, can be
  // called through here and GetObject too.
  return Call(object, id, DISPATCH_PROPERTYGET | DISPATCH_METHOD, std::move(arguments));
}

Answer Put(IDispatch* object, DISPID id, VARIANT value) {
  return Call(object, id, DISPATCH_PROPERTYPUT, {value});
}

Answer Method(IDispatch* object, DISPID id, std::vector<VARIANT> arguments) {
  return Call(object, id, DISPATCH_METHOD, std::move(arguments));
}

ComRef<IDispatch> GetObject(IDispatch* object, DISPID id, std::vector<VARIANT> arguments) {
  Answer answer = Get(object, id, std::move(arguments));
  // Object() only borrows from the answer, so the new reference has to be taken before the answer
  // is destroyed. A result that is no object gives an empty reference.
  return ComRef<IDispatch>(answer.Object());
}

std::vector<OwnedVariant> Enumerate(IDispatch* collection) {
  std::vector<OwnedVariant> items;
  Answer answer = Get(collection, DISPID_NEWENUM);
  // A failed get looks like an empty collection to the caller.
  if (answer.value.type() != VT_UNKNOWN) return items;
  ComRef<IEnumVARIANT> enumerator;
  answer.value.get()->punkVal->QueryInterface(IID_IEnumVARIANT,
                                              reinterpret_cast<void**>(enumerator.Put()));
  if (!enumerator) return items;
  OwnedVariant item;
  ULONG fetched = 0;
  while (enumerator->Next(1, item.Put(), &fetched) == S_OK && fetched == 1) {
    items.push_back(std::move(item));
  }
  return items;
}

ComRef<IUnknown> IdentityOf(IUnknown* object) {
  ComRef<IUnknown> identity;
  // COM promises one IUnknown pointer per object, whichever interface was asked first. Null gives
  // null, so two missing objects compare equal.
  if (object) object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(identity.Put()));
  return identity;
}

}  // namespace windows::test_host::testing
