// SPDX-License-Identifier: Apache-2.0
#pragma once
// Automation objects of the tests' own, made from a table: each member a
// name, a dispatch id and a handler; calls, name lookups and references
// counted; optionally an event source with one connection point.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "windows/dispatch/bindings.h"
#include "windows/services/com_ref.h"
#include "windows/services/ole_header.h"
#include "windows/services/owned_variant.h"
#include "windows/services/ref_counted.h"

namespace dispatch_test {

using platform::win32::ComRef;
using platform::win32::OwnedVariant;

// One call as a handler sees it: the arguments in the member's order
// (pointers into the caller's array, so by-reference ones can be written).
struct Invocation {
  WORD flags = 0;
  std::vector<VARIANT*> arguments;
  VARIANT* result = nullptr;
  EXCEPINFO* exception = nullptr;
};
using Handler = std::function<HRESULT(Invocation&)>;

class TableObject
    : public platform::win32::RefCounted<IDispatch, IConnectionPointContainer, IProvideClassInfo2> {
 public:
  // A new object with one reference, held by the returned ComRef.
  static ComRef<TableObject> New();
  // How many table objects are alive (to show none leaked).
  static int Living();

  // Serves `name` under `id` with `handler`.
  void On(std::string name, DISPID id, Handler handler);
  void On(const windows::dispatch::Member& member, Handler handler) {
    On(std::string(member.name), member.id, std::move(handler));
  }
  // How often GetIDsOfNames was asked for `name`, and Invoke for `id`.
  int NameLookups(std::string_view name) const;
  int Calls(DISPID id) const;

  // Makes the object an event source whose connection point offers `iid`.
  void OfferEvents(const IID& iid);
  // Describes the object by `class_info` (IProvideClassInfo2, its default
  // source IID the event interface); it then lists no connection points,
  // so a client must find its point by that IID.
  void DescribeEvents(ComRef<ITypeInfo> class_info);
  // Raises event `id` on every connected sink, `arguments` in the event's
  // order; returns the first failure a sink answered, else S_OK.
  HRESULT Fire(DISPID id, std::vector<VARIANT> arguments);
  // How many sinks are connected.
  std::size_t Sinks() const { return sinks_.size(); }

  // A second IDispatch of the same object (a tear-off): another pointer,
  // whose IUnknown is this object's.
  ComRef<IDispatch> TearOff();

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  // IDispatch
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                          DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* parameters,
                                   VARIANT* result, EXCEPINFO* exception, UINT*) override;
  // IConnectionPointContainer
  HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** points) override;
  HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;
  // IProvideClassInfo2
  HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetGUID(DWORD kind, GUID* guid) override;

 private:
  friend class TestConnectionPoint;
  TableObject();
  ~TableObject() override;

  struct Entry {
    std::string name;
    DISPID id;
    Handler handler;
  };
  std::vector<Entry> entries_;
  std::map<std::string, int> lookups_;
  std::map<DISPID, int> calls_;
  IID events_ = IID_NULL;
  ComRef<ITypeInfo> class_info_;
  std::map<DWORD, ComRef<IDispatch>> sinks_;
  DWORD next_cookie_ = 1;
};

// Handlers for the usual shapes of member.
// Answers a copy of `value`.
Handler Returns(OwnedVariant value);
// Answers `value` on get and stores what a put gives.
Handler Property(std::shared_ptr<OwnedVariant> value);
// Fails with `result` (and no exception information).
Handler FailsWith(HRESULT result);
// Records the call's arguments (copies, references followed) and answers
// empty.
Handler Records(std::shared_ptr<std::vector<OwnedVariant>> arguments);

// An object as a VARIANT (VT_DISPATCH).
OwnedVariant ObjectValue(IDispatch* object);

}  // namespace dispatch_test
