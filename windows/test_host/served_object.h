// SPDX-License-Identifier: Apache-2.0
#pragma once
// The substitute host's objects as automation objects: one IDispatch server
// per model object, answering the members of its object in the binding
// table by dispatch id and by name, and raising a failing call's host error
// through EXCEPINFO.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "host/object.h"
#include "windows/dispatch/bindings.h"
#include "windows/services/ole_header.h"
#include "windows/services/owned_variant.h"

namespace windows::test_host {

class InvokeArgs;
class ServedObject;

// A served object's members as a type library describes them: the
// interface whose functions the system's dispatch (DispInvoke) calls, and
// its type information. The object owns it.
class TypedFace {
 public:
  virtual ~TypedFace() = default;
  // The interface pointer the type information describes the vtable of.
  virtual void* Interface() = 0;
  virtual ITypeInfo* Type() = 0;
};

// Makes the typed face of a served object; null for an object the type
// library does not describe.
using FaceMaker = std::function<std::unique_ptr<TypedFace>(ServedObject&)>;

// The served objects by their model objects, so that each model object has
// exactly one automation object while any reference to it is held (its
// identity by IUnknown holds), and the way back from an automation object
// the command hands in to the model object behind it.
class ObjectTable {
 public:
  // With `faces`, every object answers GetIDsOfNames and Invoke through
  // its typed face and the system's dispatch; without, by the binding
  // table's members, its own way.
  explicit ObjectTable(FaceMaker faces = {});

  // The automation object of `model`, made as `Served(table, model, args...)`
  // the first time: a new reference the caller releases; null for none.
  template <class Served, class Model, class... Args>
  IDispatch* Serve(const std::shared_ptr<Model>& model, Args&&... args) {
    if (!model) return nullptr;
    if (IDispatch* served = Find(static_cast<const host::Object*>(model.get()))) return served;
    return Adopt(new Served(*this, model, std::forward<Args>(args)...));
  }

  // The model object behind `object` when it is one of the served objects
  // of this process (of any table), else null.
  static std::shared_ptr<host::Object> ModelOf(IUnknown* object);
  // The model of `object` as a `Model`; null when it is none or another kind.
  template <class Model>
  static std::shared_ptr<Model> ModelAs(IUnknown* object) {
    return std::dynamic_pointer_cast<Model>(ModelOf(object));
  }

  // How many served objects are alive (for tests of their release).
  std::size_t Alive() const { return index_->size(); }

 private:
  friend class ServedObject;
  using Index = std::map<const host::Object*, ServedObject*>;

  IDispatch* Find(const host::Object* model);
  IDispatch* Adopt(ServedObject* object);

  // Shared with the served objects, which leave it when released, so the
  // table may go before the last of them.
  std::shared_ptr<Index> index_;
  FaceMaker faces_;
};

// Base of the served objects: reference counting, the member table,
// GetIDsOfNames and Invoke.
class ServedObject : public IDispatch {
 public:
  // `members`: the object's entries of the binding table; `enumerable`:
  // whether it answers _NewEnum with Items().
  ServedObject(ObjectTable& table, std::shared_ptr<host::Object> model,
               std::span<const windows::dispatch::Member> members, bool enumerable = false);
  virtual ~ServedObject();
  ServedObject(const ServedObject&) = delete;
  ServedObject& operator=(const ServedObject&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                   DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                   UINT* argument_error) override;

  const std::shared_ptr<host::Object>& Model() const { return shared_model_; }

  // Carries out member `id` of the binding table as Invoke does without a
  // typed face: a host error comes back as DISP_E_EXCEPTION in
  // `exception`, an argument automation refuses as its own result. The
  // typed faces call their members through this.
  HRESULT Run(DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception);

 protected:
  // Carries out member `id` (one of the object's members): reads `args`,
  // calls the model, and stores the answer with Return. Throws host::Error
  // as the model does, InvokeRefused for arguments automation refuses.
  virtual void Call(std::int32_t id, const InvokeArgs& args, VARIANT* result) = 0;
  // What _NewEnum enumerates, for an enumerable object.
  virtual std::vector<platform::win32::OwnedVariant> Items() { return {}; }
  // Further interfaces of a subclass (the connection points of an event
  // source); null when it has none of that id.
  virtual void* OtherInterface(REFIID /*iid*/) { return nullptr; }

  // Stores `value` as the call's result, when the caller asked for one.
  static void Return(VARIANT* result, platform::win32::OwnedVariant value);
  // Stores a new reference (as Serve gives) as the result, or releases it.
  static void ReturnObject(VARIANT* result, IDispatch* object);

  ObjectTable& table_;

 private:
  std::shared_ptr<host::Object> shared_model_;
  std::span<const windows::dispatch::Member> members_;
  bool enumerable_;
  // The typed face, made on first use when the table serves through one.
  TypedFace* Face();

  std::shared_ptr<ObjectTable::Index> index_;
  FaceMaker faces_;
  std::unique_ptr<TypedFace> face_;
  ULONG references_ = 0;
};

// The interface id by which ObjectTable::ModelOf knows a served object.
extern const IID kServedObjectId;

}  // namespace windows::test_host
