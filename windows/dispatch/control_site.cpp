// SPDX-License-Identifier: Apache-2.0
#include "windows/dispatch/control_site.h"

#include <string>

#include "host/error.h"
#include "windows/dispatch/call_error.h"
#include "windows/services/ref_counted.h"
#include "windows/services/wide_text.h"

namespace windows::dispatch {

namespace {

// Creates automation objects from a ProgID and, for those that offer IOleObject, hosts them on a
// window. ControlSite::Create makes the object, hands it a SiteObject as its client site and asks
// it to activate in place; the control calls back into that SiteObject for its window, its area
// and its ambient properties. The activation callbacks keep a flag there, which the destructor
// reads to decide whether to deactivate before it closes the control. CreateByProgId shares the
// creation steps and leaves out the siting.
constexpr std::int32_t kErrCannotCreateObject = 429;

// The number stays 429 whatever `result` is; CallError serves here just for its text.
// E_OUTOFMEMORY, for example, ends the message with "(Out of memory)" but does not change the
// number to 7.
[[noreturn]] void CannotCreate(std::string_view prog_id, HRESULT result) {
  throw host::Error(kErrCannotCreateObject, host::kCommandSource,
                    "ActiveX component can't create object: " + std::string(prog_id) + " (" +
                        CallError(result, nullptr, prog_id).Description() + ")");
}

// COM must be initialized on the calling thread; otherwise CoCreateInstance fails and the caller
// sees error 429.
platform::win32::ComRef<IUnknown> CreateObject(std::string_view prog_id) {
  CLSID clsid{};
  const std::wstring name = platform::win32::Widen(prog_id);
  HRESULT result = ::CLSIDFromProgID(name.c_str(), &clsid);
  if (FAILED(result)) CannotCreate(prog_id, result);
  platform::win32::ComRef<IUnknown> object;
  // Asking for IUnknown first keeps two failures apart: a class that cannot be created gives 429
  // here, one without IDispatch gives 430 in DispatchOf.
  result = ::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                              IID_IUnknown, reinterpret_cast<void**>(object.Put()));
  if (FAILED(result)) CannotCreate(prog_id, result);
  return object;
}

// Passes no exception information, so E_NOINTERFACE takes its number from CallError's table. The
// returned reference is separate from the caller's hold on `object`.
platform::win32::ComRef<IDispatch> DispatchOf(IUnknown* object, std::string_view prog_id) {
  platform::win32::ComRef<IDispatch> dispatch;
  ThrowIfFailed(object->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(dispatch.Put())),
                nullptr, prog_id);
  return dispatch;
}

}  // namespace

// The container's side of one control: client site, in-place site and
// ambient properties, on the command's window.
class SiteObject : public platform::win32::RefCounted<IOleClientSite, IOleInPlaceSite, IDispatch> {
 public:
  // The window is borrowed: it is not destroyed here and may be null, in which case the control is
  // offered an empty area.
  explicit SiteObject(HWND window) : window_(window) {}

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    // IUnknown is reachable through three bases. COM compares objects by this pointer, so each
    // request for it has to give the same one, here that of IOleClientSite.
    if (iid == IID_IUnknown || iid == IID_IOleClientSite) {
      *out = static_cast<IOleClientSite*>(this);
    } else if (iid == IID_IOleInPlaceSite || iid == IID_IOleWindow) {
      *out = static_cast<IOleInPlaceSite*>(this);
    } else if (iid == IID_IDispatch) {
      *out = static_cast<IDispatch*>(this);
    } else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    // The caller receives a counted reference and must release it.
    AddRef();
    return S_OK;
  }
  // IOleClientSite
  HRESULT STDMETHODCALLTYPE SaveObject() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker** moniker) override {
    // Out pointers are cleared even on failure, so the control does not pick up a stale value.
    if (moniker) *moniker = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** container) override {
    if (container) *container = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }

  // IOleWindow, IOleInPlaceSite
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
    if (window == nullptr) return E_POINTER;
    *window = window_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override {
    // The destructor of ControlSite relies on this flag; OnInPlaceDeactivate resets it, so a
    // control that has already deactivated itself is not asked to again.
    in_place_ = true;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnUIActivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** frame,
                                             IOleInPlaceUIWindow** document, RECT* position,
                                             RECT* clip, OLEINPLACEFRAMEINFO* info) override {
    if (frame) *frame = nullptr;
    if (document) *document = nullptr;
    RECT area{0, 0, 0, 0};
    if (window_) ::GetClientRect(window_, &area);
    // Position and clip are both the whole client area, so the control fills the window. A client
    // area of 300 by 200 gives {0, 0, 300, 200} for each.
    if (position) *position = area;
    if (clip) *clip = area;
    if (info) {
      info->fMDIApp = FALSE;
      info->hwndFrame = window_;
      info->haccel = nullptr;
      info->cAccelEntries = 0;
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Scroll(SIZE) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override {
    in_place_ = false;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DiscardUndoState() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnPosRectChange(LPCRECT) override { return S_OK; }

  // IDispatch: the ambient properties.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    // Zero matches GetTypeInfo, which has nothing to hand out.
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  // Ambient properties have fixed DISPIDs and are asked through Invoke directly, so no name is
  // resolved.
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return DISP_E_UNKNOWNNAME;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*,
                                   VARIANT* result, EXCEPINFO*, UINT*) override {
    // Tests the one bit rather than the whole value, so a call that combines DISPATCH_METHOD with
    // DISPATCH_PROPERTYGET is answered too.
    if ((flags & DISPATCH_PROPERTYGET) == 0) return DISP_E_MEMBERNOTFOUND;
    VARIANT answer;
    ::VariantInit(&answer);
    switch (id) {
      case DISPID_AMBIENT_USERMODE:
        answer.vt = VT_BOOL;
        answer.boolVal = VARIANT_TRUE;
        break;
      case DISPID_AMBIENT_UIDEAD:
      case DISPID_AMBIENT_SHOWGRABHANDLES:
      case DISPID_AMBIENT_SHOWHATCHING:
      case DISPID_AMBIENT_DISPLAYASDEFAULT:
      case DISPID_AMBIENT_MESSAGEREFLECT:
      case DISPID_AMBIENT_SUPPORTSMNEMONICS:
        answer.vt = VT_BOOL;
        answer.boolVal = VARIANT_FALSE;
        break;
      case DISPID_AMBIENT_LOCALEID:
        answer.vt = VT_I4;
        answer.lVal = static_cast<LONG>(::GetUserDefaultLCID());
        break;
      default:
        return DISP_E_MEMBERNOTFOUND;
    }
    // The answers are plain VT_BOOL or VT_I4 values that own nothing, so a bitwise copy is enough
    // and `answer` needs no clearing. An answer that held a string or an object would need its
    // ownership handled.
    if (result) *result = answer;
    return S_OK;
  }

  bool in_place() const { return in_place_; }

 private:
  HWND window_;
  bool in_place_ = false;
};

// `object` gives up its reference on return; the IDispatch reference keeps the object alive.
platform::win32::ComRef<IDispatch> CreateByProgId(std::string_view prog_id) {
  platform::win32::ComRef<IUnknown> object = CreateObject(prog_id);
  return DispatchOf(object.get(), prog_id);
}

std::unique_ptr<ControlSite> ControlSite::Create(std::string_view prog_id, HWND window) {
  platform::win32::ComRef<IUnknown> object = CreateObject(prog_id);
  // The constructor is private, so std::make_unique cannot reach it. From here on a throw runs the
  // destructor on a partly filled site, which is why that checks ole_object_.
  std::unique_ptr<ControlSite> site(new ControlSite());
  site->control_ = DispatchOf(object.get(), prog_id);
  site->site_ = platform::win32::ComRef<SiteObject>::Adopt(new SiteObject(window));
  // An object without IOleObject is an automation object only: nothing to site.
  if (FAILED(object->QueryInterface(IID_IOleObject,
                                    reinterpret_cast<void**>(site->ole_object_.Put())))) {
    return site;
  }
  IOleObject& ole = *site->ole_object_.get();
  IOleClientSite* client = site->site_.get();
  // Starts at 0 so that, if GetMiscStatus fails without setting it, the control gets its site
  // after InitNew.
  DWORD status = 0;
  ole.GetMiscStatus(DVASPECT_CONTENT, &status);
  const bool site_first = (status & OLEMISC_SETCLIENTSITEFIRST) != 0;
  // Controls with this flag want their site before their state is initialized, as they may read
  // ambient properties while doing so. The others get it after InitNew; each control gets it once,
  // and before the activation below.
  if (site_first) ThrowIfFailed(ole.SetClientSite(client), nullptr, prog_id);
  platform::win32::ComRef<IPersistStreamInit> persist;
  if (SUCCEEDED(object->QueryInterface(IID_IPersistStreamInit,
                                       reinterpret_cast<void**>(persist.Put())))) {
    persist->InitNew();
  }
  if (!site_first) ThrowIfFailed(ole.SetClientSite(client), nullptr, prog_id);
  RECT area{0, 0, 0, 0};
  if (window) ::GetClientRect(window, &area);
  // A control invisible at run time may refuse in-place activation.
  ole.DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, client, 0, window, &area);
  return site;
}

ControlSite::~ControlSite() {
  if (ole_object_) {
    // Create sets site_ before ole_object_, so site_ is not null here.
    if (site_->in_place()) {
      platform::win32::ComRef<IOleInPlaceObject> in_place;
      if (SUCCEEDED(ole_object_->QueryInterface(IID_IOleInPlaceObject,
                                                reinterpret_cast<void**>(in_place.Put())))) {
        in_place->InPlaceDeactivate();
      }
    }
    // Closing comes after deactivation and before the site is taken back, so the control can still
    // reach its site while it shuts down.
    ole_object_->Close(OLECLOSE_NOSAVE);
    // Makes the control drop its reference to the site. The members are then released in reverse
    // order of declaration, site_ last.
    ole_object_->SetClientSite(nullptr);
  }
}

}  // namespace windows::dispatch
