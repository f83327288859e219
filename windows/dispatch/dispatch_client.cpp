// SPDX-License-Identifier: Apache-2.0
#include "windows/dispatch/dispatch_client.h"

#include <algorithm>
#include <string>

#include "host/error.h"
#include "windows/dispatch/call_error.h"
#include "windows/services/wide_text.h"

namespace windows::dispatch {

DISPID DispatchClient::IdOf(const Member& member) {
  if (!object_) {
    throw host::Error(host::kErrObjectNotSet, host::kCommandSource,
                      "Object variable or With block variable not set");
  }
  if (member.binding == Binding::kId) return member.id;
  for (const auto& [name, id] : named_ids_) {
    if (name == member.name) return id;
  }
  std::wstring name = platform::win32::Widen(member.name);
  LPOLESTR names[] = {name.data()};
  DISPID id = DISPID_UNKNOWN;
  ThrowIfFailed(object_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), nullptr,
                member.name);
  named_ids_.emplace_back(member.name, id);
  return id;
}

HRESULT DispatchClient::RawInvoke(DISPID id, WORD flags, DISPPARAMS& parameters, VARIANT* result,
                                  EXCEPINFO& exception) {
  UINT bad_argument = 0;
  return object_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &parameters, result, &exception,
                         &bad_argument);
}

OwnedVariant DispatchClient::Invoke(const Member& member,
                                    std::initializer_list<VARIANT> arguments) {
  const DISPID id = IdOf(member);
  // Automation passes arguments last first.
  std::vector<VARIANT> reversed(arguments.begin(), arguments.end());
  std::reverse(reversed.begin(), reversed.end());
  DISPPARAMS parameters{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
  OwnedVariant result;
  EXCEPINFO exception{};
  const HRESULT outcome =
      RawInvoke(id, DISPATCH_METHOD | DISPATCH_PROPERTYGET, parameters, result.Put(), exception);
  ThrowIfFailed(outcome, &exception, member.name);
  return result;
}

void DispatchClient::Put(const Member& member, const VARIANT& value) {
  const DISPID id = IdOf(member);
  VARIANT argument = value;
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS parameters{&argument, &named, 1, 1};
  EXCEPINFO exception{};
  const bool object = value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN;
  HRESULT outcome = RawInvoke(id, object ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT,
                              parameters, nullptr, exception);
  if (object && outcome == DISP_E_MEMBERNOTFOUND) {
    exception = EXCEPINFO{};
    outcome = RawInvoke(id, DISPATCH_PROPERTYPUT, parameters, nullptr, exception);
  }
  ThrowIfFailed(outcome, &exception, member.name);
}

}  // namespace windows::dispatch
