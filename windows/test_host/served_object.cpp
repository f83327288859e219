// SPDX-License-Identifier: Apache-2.0
#include "windows/test_host/served_object.h"

#include <new>
#include <utility>

#include "host/error.h"
#include "windows/services/bstr.h"
#include "windows/services/wide_text.h"
#include "windows/test_host/invoke_args.h"
#include "windows/test_host/served_enum.h"

namespace windows::test_host {

// {6B1F7C0E-3D52-4F1A-9C7E-2A8D41B5E901}
const IID kServedObjectId = {
    0x6b1f7c0e, 0x3d52, 0x4f1a, {0x9c, 0x7e, 0x2a, 0x8d, 0x41, 0xb5, 0xe9, 0x01}};

namespace {

// A host error as automation carries it: the error number in the low word
// of a control-facility code, and the texts of the error.
void Describe(const host::Error& error, EXCEPINFO* exception) {
  if (exception == nullptr) return;
  *exception = EXCEPINFO{};
  exception->scode =
      MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, static_cast<WORD>(error.Number()));
  exception->bstrSource = platform::win32::NewBstr(error.Source());
  exception->bstrDescription = platform::win32::NewBstr(error.Description());
  exception->bstrHelpFile = platform::win32::NewBstr(error.HelpFile());
  exception->dwHelpContext = static_cast<DWORD>(error.HelpContext());
}

}  // namespace

ObjectTable::ObjectTable(FaceMaker faces)
    : index_(std::make_shared<Index>()), faces_(std::move(faces)) {}

IDispatch* ObjectTable::Find(const host::Object* model) {
  auto found = index_->find(model);
  if (found == index_->end()) return nullptr;
  found->second->AddRef();
  return found->second;
}

IDispatch* ObjectTable::Adopt(ServedObject* object) {
  object->AddRef();
  return object;
}

std::shared_ptr<host::Object> ObjectTable::ModelOf(IUnknown* object) {
  if (object == nullptr) return nullptr;
  ServedObject* served = nullptr;
  if (FAILED(object->QueryInterface(kServedObjectId, reinterpret_cast<void**>(&served))) ||
      served == nullptr) {
    return nullptr;
  }
  std::shared_ptr<host::Object> model = served->Model();
  served->Release();
  return model;
}

ServedObject::ServedObject(ObjectTable& table, std::shared_ptr<host::Object> model,
                           std::span<const windows::dispatch::Member> members, bool enumerable)
    : table_(table),
      shared_model_(std::move(model)),
      members_(members),
      enumerable_(enumerable),
      index_(table.index_),
      faces_(table.faces_) {
  // An object with no model (a list) has no identity to keep.
  if (shared_model_) (*index_)[shared_model_.get()] = this;
}

ServedObject::~ServedObject() {
  if (!shared_model_) return;
  auto found = index_->find(shared_model_.get());
  if (found != index_->end() && found->second == this) index_->erase(found);
}

HRESULT STDMETHODCALLTYPE ServedObject::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
      IsEqualIID(iid, kServedObjectId)) {
    *object = static_cast<IDispatch*>(this);
  } else if (void* other = OtherInterface(iid)) {
    *object = other;
  } else {
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG STDMETHODCALLTYPE ServedObject::AddRef() { return ++references_; }

ULONG STDMETHODCALLTYPE ServedObject::Release() {
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

TypedFace* ServedObject::Face() {
  if (!face_ && faces_) face_ = faces_(*this);
  return face_.get();
}

HRESULT STDMETHODCALLTYPE ServedObject::GetTypeInfoCount(UINT* count) {
  if (count == nullptr) return E_POINTER;
  *count = Face() != nullptr ? 1 : 0;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE ServedObject::GetTypeInfo(UINT index, LCID, ITypeInfo** info) {
  if (info == nullptr) return E_POINTER;
  *info = nullptr;
  TypedFace* face = Face();
  if (face == nullptr || index != 0) return DISP_E_BADINDEX;
  *info = face->Type();
  (*info)->AddRef();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE ServedObject::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                                      DISPID* ids) {
  if (names == nullptr || ids == nullptr) return E_POINTER;
  if (TypedFace* face = Face()) return ::DispGetIDsOfNames(face->Type(), names, count, ids);
  // Only the member's own name is looked up; names of arguments are not.
  HRESULT status = S_OK;
  for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
  if (count == 0) return S_OK;
  const std::string name = platform::win32::Narrow(names[0]);
  if (const windows::dispatch::Member* member = windows::dispatch::FindMember(members_, name)) {
    ids[0] = member->id;
  } else if (enumerable_ && windows::dispatch::SameName(name, "_NewEnum")) {
    ids[0] = DISPID_NEWENUM;
  } else {
    status = DISP_E_UNKNOWNNAME;
  }
  if (count > 1) status = DISP_E_UNKNOWNNAME;
  return status;
}

HRESULT STDMETHODCALLTYPE ServedObject::Invoke(DISPID id, REFIID, LCID, WORD flags,
                                               DISPPARAMS* params, VARIANT* result,
                                               EXCEPINFO* exception, UINT* argument_error) {
  if (TypedFace* face = Face()) {
    // The system's dispatch checks and converts the arguments by the type
    // information and calls the face's function, which comes back to Run.
    return ::DispInvoke(face->Interface(), face->Type(), id, flags, params, result, exception,
                        argument_error);
  }
  return Run(id, flags, params, result, exception);
}

HRESULT ServedObject::Run(DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result,
                          EXCEPINFO* exception) {
  if (result != nullptr) ::VariantInit(result);
  try {
    InvokeArgs args(params, flags);
    if (enumerable_ && id == DISPID_NEWENUM) {
      IEnumVARIANT* items = NewServedEnum(Items());
      if (result != nullptr) {
        result->vt = VT_UNKNOWN;
        result->punkVal = items;
      } else {
        items->Release();
      }
      return S_OK;
    }
    if (windows::dispatch::FindMember(members_, static_cast<std::int32_t>(id)) == nullptr) {
      return DISP_E_MEMBERNOTFOUND;
    }
    // The object stays alive through its own call, whatever the call releases.
    AddRef();
    struct Held {
      ServedObject* self;
      ~Held() { self->Release(); }
    } held{this};
    Call(static_cast<std::int32_t>(id), args, result);
    return S_OK;
  } catch (const InvokeRefused& refused) {
    return refused.result;
  } catch (const host::Error& error) {
    Describe(error, exception);
    return DISP_E_EXCEPTION;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (const std::exception& error) {
    Describe(host::Error(host::kErrInvalidCall, "tsqhost", error.what()), exception);
    return DISP_E_EXCEPTION;
  }
}

void ServedObject::Return(VARIANT* result, platform::win32::OwnedVariant value) {
  if (result != nullptr) *result = value.Detach();
}

void ServedObject::ReturnObject(VARIANT* result, IDispatch* object) {
  if (result == nullptr) {
    if (object) object->Release();
    return;
  }
  result->vt = VT_DISPATCH;
  result->pdispVal = object;
}

}  // namespace windows::test_host
