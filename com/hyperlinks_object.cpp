/*
 * Puts the command's core class behind a dual COM interface. Early-bound callers reach
 * Command_Initialize and get_HelpFileName through the vtable; late-bound ones come through
 * GetIDsOfNames and Invoke, which use the type information to reach the same methods. Both run the
 * core inside Guarded, so that no C++ exception crosses the COM boundary.
 */
#include "com/hyperlinks_object.h"

#include <exception>

#include "com/server.h"
#include "platform/win32/wide_text.h"

namespace com {

namespace {

// Runs `body`; a failure that escapes the core (only out of memory can)
// becomes an HRESULT instead of crossing into the host.
template <class Body>
HRESULT Guarded(Body body) {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

}  // namespace

// The wiring is kept by reference and must outlive this object; DllCanUnloadNow releases it only
// once no object lives.
HyperlinksObject::HyperlinksObject(ServerWiring& wiring,
                                   platform::win32::ComRef<ITypeInfo> type_info)
    : wiring_(wiring), type_info_(std::move(type_info)), command_(wiring.CreateHyperlinks()) {}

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
  *object = nullptr;
  return E_NOINTERFACE;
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
  // The caller gets a reference of its own and must release it.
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
  // DispInvoke calls through the vtable slot the type library gives, so the interface's member
  // order must match the library's.
  return ::DispInvoke(static_cast<_CHyperlinks*>(this), type_info_.get(), id, flags, parameters,
                      result, exception, argument_error);
}

HRESULT HyperlinksObject::Command_Initialize(IDispatch** basic_cmd) {
  if (!basic_cmd) return E_POINTER;
  return Guarded([&] {
    // A null command inside a valid pointer is not refused here: WrapCommand turns it into no
    // command.
    command_->Command_Initialize(wiring_.WrapCommand(*basic_cmd));
    return S_OK;
  });
}

HRESULT HyperlinksObject::get_HelpFileName(BSTR* name) {
  if (!name) return E_POINTER;
  *name = nullptr;
  return Guarded([&] {
    const std::wstring text = platform::win32::Widen(command_->HelpFileName());
    *name = ::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    // SysAllocStringLen returns an allocated string even for empty text, so null can only mean
    // that memory ran out. The caller frees the string.
    return *name ? S_OK : E_OUTOFMEMORY;
  });
}

}  // namespace com
