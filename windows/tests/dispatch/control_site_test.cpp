// SPDX-License-Identifier: Apache-2.0
// The control container: a control made by its ProgID is sited on the
// command's window (client site, in-place site, ambient properties),
// activated in place, and closed and released again without a reference
// left over on either side.
#include "windows/dispatch/control_site.h"

#include <gtest/gtest.h>

#include <string>

#include "host/error.h"
#include "windows/services/ref_counted.h"
#include "windows/services/wide_text.h"

namespace {

using platform::win32::ComRef;
using platform::win32::RefCounted;

constexpr wchar_t kProgId[] = L"TsqDispatchTest.Control";
constexpr CLSID kClsid = {
    0x7d0c2b61, 0x4e9a, 0x4f35, {0xb1, 0x7e, 0x52, 0x0a, 0x93, 0x6c, 0x1d, 0x44}};

// What the control saw, kept beyond its life.
struct ControlLog {
  // The siting, activating and closing calls each append a name and a semicolon, so one string
  // comparison checks both which of them came and in what order.
  std::string calls;
  // Controls constructed less controls destroyed: back at 0, no reference keeps one alive.
  int living = 0;
  // Stays null unless the window the site reports is the very one passed to DoVerb.
  HWND window = nullptr;
  bool user_mode = false;
  LONG locale = 0;
  // The site's references left when the control let go of it.
  ULONG site_references_after_release = 0;
};

// A control that records how it is sited: IOleObject and IDispatch.
class TestControl : public RefCounted<IOleObject, IDispatch> {
 public:
  explicit TestControl(ControlLog& log) : log_(log) { ++log_.living; }
  ~TestControl() override { --log_.living; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    // Both interface bases carry an IUnknown part. COM tells objects apart by their IUnknown
    // pointer, so it must come from the same base each time.
    if (iid == IID_IUnknown || iid == IID_IOleObject) {
      *out = static_cast<IOleObject*>(this);
    } else if (iid == IID_IDispatch) {
      *out = static_cast<IDispatch*>(this);
    } else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }

  // IOleObject
  HRESULT STDMETHODCALLTYPE SetClientSite(IOleClientSite* site) override {
    if (site == nullptr) {
      log_.calls += "SetClientSite(none);";
      // Detach gives up the pointer without releasing it, so Release can be called by hand and its
      // result, the references that remain, kept in the log. A second null call finds no site and
      // leaves that count alone.
      if (site_) log_.site_references_after_release = site_.Detach()->Release();
      return S_OK;
    }
    log_.calls += "SetClientSite;";
    site_ = ComRef<IOleClientSite>(site);
    // The ambient properties are read while the control is being sited, so the container must be
    // ready to answer them before SetClientSite returns, ahead of any activation.
    ReadAmbients();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetClientSite(IOleClientSite** site) override {
    *site = site_.get();
    // The caller gets a reference of its own to release; with no site set it gets null and still
    // S_OK.
    if (*site) (*site)->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Close(DWORD option) override {
    log_.calls += option == OLECLOSE_NOSAVE ? "Close(no save);" : "Close;";
    // Closing ends the in-place activation.
    if (in_place_) {
      in_place_->OnInPlaceDeactivate();
      // Dropped along with the activation: a reference kept here would hold on to the container's
      // site after the control was closed. It also makes a second Close skip the deactivation.
      in_place_ = ComRef<IOleInPlaceSite>();
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND window,
                                   LPCRECT) override {
    // This is a success code, so a container that tests only for failure would not notice a wrong
    // verb; the log would, as it lacks "DoVerb(in place);".
    if (verb != OLEIVERB_INPLACEACTIVATE) return OLEOBJ_S_INVALIDVERB;
    ComRef<IOleInPlaceSite> in_place;
    if (FAILED(
            site->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(in_place.Put())))) {
      return E_FAIL;
    }
    HWND site_window = nullptr;
    in_place->GetWindow(&site_window);
    log_.window = site_window == window ? window : nullptr;
    // A site refuses with S_FALSE, which is a success code too, hence the comparison with S_OK
    // instead of FAILED.
    if (in_place->CanInPlaceActivate() != S_OK) return E_FAIL;
    in_place->OnInPlaceActivate();
    in_place_ = in_place;
    // Logged last, so the entry stands for an activation that went through every step above.
    log_.calls += "DoVerb(in place);";
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE EnumVerbs(IEnumOLEVERB**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Update() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE IsUpToDate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetUserClassID(CLSID* clsid) override {
    *clsid = kClsid;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetUserType(DWORD, LPOLESTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Advise(IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Unadvise(DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMiscStatus(DWORD, DWORD* status) override {
    *status = OLEMISC_INVISIBLEATRUNTIME;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

  // IDispatch: no members of its own.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return DISP_E_UNKNOWNNAME;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    return DISP_E_MEMBERNOTFOUND;
  }

 private:
  // Asks the site for two ambient properties by their standard dispatch ids. Whatever the site
  // does not answer leaves the log at its defaults, false and 0.
  void ReadAmbients() {
    ComRef<IDispatch> ambients;
    if (FAILED(site_->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(ambients.Put())))) {
      return;
    }
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    VARIANT value;
    ::VariantInit(&value);
    if (SUCCEEDED(ambients->Invoke(DISPID_AMBIENT_USERMODE, IID_NULL, 0, DISPATCH_PROPERTYGET,
                                   &none, &value, nullptr, nullptr))) {
      // VARIANT_TRUE is -1, so a site that answered 1, or a number in place of a VT_BOOL, would be
      // recorded as false.
      log_.user_mode = value.vt == VT_BOOL && value.boolVal == VARIANT_TRUE;
    }
    ::VariantClear(&value);
    if (SUCCEEDED(ambients->Invoke(DISPID_AMBIENT_LOCALEID, IID_NULL, 0, DISPATCH_PROPERTYGET,
                                   &none, &value, nullptr, nullptr)) &&
        value.vt == VT_I4) {
      log_.locale = value.lVal;
    }
  }

  ControlLog& log_;
  ComRef<IOleClientSite> site_;
  ComRef<IOleInPlaceSite> in_place_;
};

// Makes a new control for each request. They all write to the one log, which must outlive the
// factory and every control it made.
class ControlFactory : public RefCounted<IClassFactory> {
 public:
  explicit ControlFactory(ControlLog& log) : log_(log) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
      *out = static_cast<IClassFactory*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    // The local reference ends with this function, so the one QueryInterface adds is the caller's.
    // If the interface is refused, the control is destroyed here and the living count falls back.
    auto control = ComRef<TestControl>::Adopt(new TestControl(log_));
    return control->QueryInterface(iid, out);
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

 private:
  ControlLog& log_;
};

// The test control registered under its ProgID for this process.
class ControlContainer : public ::testing::Test {
 protected:
  // A failed assertion in here skips the test's body but not TearDown, which therefore checks what
  // was really made.
  void SetUp() override {
    // Wine's class names do not see the user's own classes: the machine's.
    const std::wstring key = std::wstring(kProgId) + L"\\CLSID";
    wchar_t clsid[64];
    ::StringFromGUID2(kClsid, clsid, 64);
    // The registry takes the size in bytes with the terminator: a class id in text form has 38
    // characters, so (38 + 1) * 2 = 78 bytes.
    ASSERT_EQ(::RegSetKeyValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, REG_SZ, clsid,
                                static_cast<DWORD>((wcslen(clsid) + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
    auto factory = ComRef<ControlFactory>::Adopt(new ControlFactory(log));
    // COM keeps its own reference to the factory until the class is revoked, so the local one may
    // go. With the class registered in the process, creating it needs no DLL.
    ASSERT_EQ(::CoRegisterClassObject(kClsid, factory.get(), CLSCTX_INPROC_SERVER,
                                      REGCLS_MULTIPLEUSE, &cookie),
              S_OK);
    // A child of HWND_MESSAGE is a message-only window: it never appears on screen, yet is a real
    // handle to site a control on.
    window = ::CreateWindowExW(0, L"STATIC", L"hidden form", WS_POPUP, 0, 0, 180, 74, HWND_MESSAGE,
                               nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override {
    if (window) ::DestroyWindow(window);
    // Revoking makes COM let go of the factory, which refers to the fixture's log and so must not
    // be used after the fixture is gone.
    if (cookie) ::CoRevokeClassObject(cookie);
    ::RegDeleteTreeW(HKEY_CLASSES_ROOT, kProgId);
  }

  ControlLog log;
  DWORD cookie = 0;
  HWND window = nullptr;
};

TEST_F(ControlContainer, AControlIsSitedActivatedInPlaceAndReleasedWithoutALeak) {
  {
    // The inner block ends the site's life, so the checks after it see the finished teardown.
    auto site = windows::dispatch::ControlSite::Create(platform::win32::Narrow(kProgId), window);
    ASSERT_NE(site->control().get(), nullptr);
    EXPECT_EQ(log.living, 1);
    // One Create call does both steps, siting before activating, since the control takes its
    // in-place site from the client site.
    EXPECT_EQ(log.calls, "SetClientSite;DoVerb(in place);");
    EXPECT_EQ(log.window, window);
    EXPECT_TRUE(log.user_mode);
    EXPECT_EQ(log.locale, static_cast<LONG>(::GetUserDefaultLCID()));
  }
  // The control is closed, without saving, while it still has its site, and only then told that
  // the site is gone.
  EXPECT_EQ(log.calls, "SetClientSite;DoVerb(in place);Close(no save);SetClientSite(none);");
  // Only the container's own reference to its site was left, and the
  // control is gone.
  EXPECT_EQ(log.site_references_after_release, 1u);
  EXPECT_EQ(log.living, 0);
}

TEST_F(ControlContainer, AnUnregisteredProgIdIs429NamingIt) {
  // Both ways of creating must fail alike. The plus sign turns each lambda into a plain function
  // pointer, giving the list a single element type.
  for (auto create :
       {+[] { windows::dispatch::ControlSite::Create("TsqDispatchTest.Missing", nullptr); },
        +[] { windows::dispatch::CreateByProgId("TsqDispatchTest.Missing"); }}) {
    try {
      create();
      // Reached only when the call did not throw. An exception of another type is not caught below
      // and fails the test as well.
      ADD_FAILURE() << "no error";
    } catch (const host::Error& error) {
      EXPECT_EQ(error.Number(), 429);
      // The description must name the ProgID, as the number alone does not say which component was
      // missing.
      EXPECT_NE(error.Description().find("TsqDispatchTest.Missing"), std::string::npos);
    }
  }
}

TEST_F(ControlContainer, AComponentIsCreatedByItsProgIdWithoutASite) {
  {
    auto component = windows::dispatch::CreateByProgId(platform::win32::Narrow(kProgId));
    ASSERT_NE(component.get(), nullptr);
    EXPECT_EQ(log.living, 1);
  }
  // The empty log shows that the component was neither sited, activated nor closed: releasing the
  // last reference is all that ends it.
  EXPECT_EQ(log.calls, "");
  EXPECT_EQ(log.living, 0);
}

}  // namespace
