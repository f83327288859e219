// SPDX-License-Identifier: Apache-2.0
#include "windows/server/hyperlinks_object.h"

#include <exception>

#include "windows/server/server.h"
#include "windows/services/wide_text.h"

namespace windows::server {

namespace {

constexpr wchar_t kSource[] = L"tsqHyperlinks412.CHyperlinks";

// Fails a call of `member` with `result`, leaving the thread's error object
// with this class as its source and `description`, which a client reads
// with GetErrorInfo and the system's dispatch hands on in EXCEPINFO.
HRESULT Failed(HRESULT result, const wchar_t* member, const std::wstring& description) {
  platform::win32::ComRef<ICreateErrorInfo> made;
  if (SUCCEEDED(::CreateErrorInfo(made.Put()))) {
    const std::wstring text = std::wstring(member) + L": " + description;
    made->SetGUID(__uuidof(_CHyperlinks));
    made->SetSource(const_cast<LPOLESTR>(kSource));
    made->SetDescription(const_cast<LPOLESTR>(text.c_str()));
    platform::win32::ComRef<IErrorInfo> info;
    if (SUCCEEDED(made->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(info.Put())))) {
      ::SetErrorInfo(0, info.get());
    }
  }
  return result;
}

// Runs `body`; a failure that escapes the core (only out of memory can)
// becomes an HRESULT with an error object instead of crossing into the
// host. A call that succeeds leaves no error object behind.
template <class Body>
HRESULT Guarded(const wchar_t* member, Body body) {
  ::SetErrorInfo(0, nullptr);
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return Failed(E_OUTOFMEMORY, member, L"out of memory");
  } catch (const std::exception& error) {
    return Failed(E_UNEXPECTED, member, platform::win32::Widen(error.what()));
  } catch (...) {
    return Failed(E_UNEXPECTED, member, L"an unexpected failure");
  }
}

// Whether the call gives more arguments than member `id` takes: Wine's
// dispatch passes the extra ones over in silence, where a client expects
// the call refused.
bool TooManyArguments(ITypeInfo* type, DISPID id, WORD flags, const DISPPARAMS* parameters) {
  if (parameters == nullptr || type == nullptr) return false;
  TYPEATTR* attributes = nullptr;
  if (FAILED(type->GetTypeAttr(&attributes))) return false;
  const WORD functions = attributes->cFuncs;
  type->ReleaseTypeAttr(attributes);
  for (UINT i = 0; i < functions; ++i) {
    FUNCDESC* function = nullptr;
    if (FAILED(type->GetFuncDesc(i, &function))) continue;
    bool too_many = false;
    const bool matches = function->memid == id && (function->invkind & flags) != 0;
    if (matches) {
      UINT takes = 0;
      for (SHORT p = 0; p < function->cParams; ++p) {
        if ((function->lprgelemdescParam[p].paramdesc.wParamFlags & PARAMFLAG_FRETVAL) == 0) {
          ++takes;
        }
      }
      too_many = parameters->cArgs > takes;
    }
    type->ReleaseFuncDesc(function);
    if (matches) return too_many;
  }
  return false;
}

}  // namespace

HyperlinksObject::HyperlinksObject(ServerWiring& wiring,
                                   platform::win32::ComRef<ITypeInfo> type_info,
                                   platform::win32::ComRef<ITypeInfo> class_info)
    : wiring_(wiring),
      type_info_(std::move(type_info)),
      class_info_(std::move(class_info)),
      command_(wiring.CreateHyperlinks()) {}

HyperlinksObject::~HyperlinksObject() = default;

HRESULT HyperlinksObject::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IDispatch || iid == __uuidof(_CHyperlinks) ||
      iid == __uuidof(_CHyperlinks_v0)) {
    // Both versions of the interface have the same members in the same
    // order, so one vtable serves them.
    *object = static_cast<_CHyperlinks*>(this);
    AddRef();
    return S_OK;
  }
  if (iid == IID_IProvideClassInfo) {
    *object = static_cast<IProvideClassInfo*>(this);
    AddRef();
    return S_OK;
  }
  if (iid == IID_ISupportErrorInfo) {
    *object = static_cast<ISupportErrorInfo*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

HRESULT HyperlinksObject::GetClassInfo(ITypeInfo** info) {
  if (!info) return E_POINTER;
  *info = class_info_.get();
  if (!*info) return TYPE_E_ELEMENTNOTFOUND;
  (*info)->AddRef();
  return S_OK;
}

HRESULT HyperlinksObject::InterfaceSupportsErrorInfo(REFIID iid) {
  return iid == __uuidof(_CHyperlinks) || iid == __uuidof(_CHyperlinks_v0) ? S_OK : S_FALSE;
}

HRESULT HyperlinksObject::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 1;
  return S_OK;
}

HRESULT HyperlinksObject::GetTypeInfo(UINT index, LCID, ITypeInfo** info) {
  if (!info) return E_POINTER;
  *info = nullptr;
  if (index != 0) return DISP_E_BADINDEX;
  type_info_->AddRef();
  *info = type_info_.get();
  return S_OK;
}

HRESULT HyperlinksObject::GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID,
                                        DISPID* ids) {
  if (iid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
  return ::DispGetIDsOfNames(type_info_.get(), names, count, ids);
}

HRESULT HyperlinksObject::Invoke(DISPID id, REFIID iid, LCID, WORD flags, DISPPARAMS* parameters,
                                 VARIANT* result, EXCEPINFO* exception, UINT* argument_error) {
  if (iid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
  if (TooManyArguments(type_info_.get(), id, flags, parameters)) return DISP_E_BADPARAMCOUNT;
  return ::DispInvoke(static_cast<_CHyperlinks*>(this), type_info_.get(), id, flags, parameters,
                      result, exception, argument_error);
}

HRESULT HyperlinksObject::Command_Initialize(IDispatch** basic_cmd) {
  constexpr wchar_t kMember[] = L"Command_Initialize";
  if (!basic_cmd)
    return Failed(E_POINTER, kMember, L"the command object was not passed by reference");
  return Guarded(kMember, [&] {
    command_->Command_Initialize(wiring_.WrapCommand(*basic_cmd));
    return S_OK;
  });
}

HRESULT HyperlinksObject::get_HelpFileName(BSTR* name) {
  constexpr wchar_t kMember[] = L"HelpFileName";
  if (!name) return Failed(E_POINTER, kMember, L"no place for the answer was given");
  *name = nullptr;
  return Guarded(kMember, [&] {
    const std::wstring text = platform::win32::Widen(command_->HelpFileName());
    *name = ::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *name ? S_OK : Failed(E_OUTOFMEMORY, kMember, L"out of memory");
  });
}

}  // namespace windows::server
