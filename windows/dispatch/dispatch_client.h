// SPDX-License-Identifier: Apache-2.0
#pragma once
// Calls on one automation object: members reached by their dispatch id or
// by name (looked up once through GetIDsOfNames and kept), arguments in
// the order the member lists them, failures thrown as host::Error.
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "windows/dispatch/bindings.h"
#include "windows/dispatch/values.h"

namespace windows::dispatch {

class DispatchClient {
 public:
  explicit DispatchClient(ComRef<IDispatch> object) : object_(std::move(object)) {}

  IDispatch* get() const { return object_.get(); }

  // Reads a property or calls a method (DISPATCH_METHOD | DISPATCH_PROPERTYGET)
  // with `arguments` in the member's order, and returns the result (empty
  // when it has none). By-reference arguments (ByRef) are written by the
  // callee in place.
  OwnedVariant Invoke(const Member& member, std::initializer_list<VARIANT> arguments = {});
  // Sets a property (DISPATCH_PROPERTYPUT). An object is set by reference
  // (DISPATCH_PROPERTYPUTREF), or by value when the object refuses that.
  void Put(const Member& member, const VARIANT& value);

  // The dispatch id of `member` on this object: its id, or the id the
  // object gives its name (asked once).
  DISPID IdOf(const Member& member);

 private:
  HRESULT RawInvoke(DISPID id, WORD flags, DISPPARAMS& parameters, VARIANT* result,
                    EXCEPINFO& exception);

  ComRef<IDispatch> object_;
  std::vector<std::pair<std::string_view, DISPID>> named_ids_;
};

}  // namespace windows::dispatch
