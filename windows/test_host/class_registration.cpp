// SPDX-License-Identifier: Apache-2.0
#include "windows/test_host/class_registration.h"

#include <new>
#include <stdexcept>
#include <utility>

#include "windows/services/system_error.h"
#include "windows/services/wide_text.h"
#include "windows/test_host/com_object.h"

namespace windows::test_host {

namespace {

// Makes classes of this process creatable by ProgID through COM. For each one the constructor
// writes the registry keys, tests whether the ProgID now resolves, writes a second set under the
// classes root if it does not, and registers a ClassFactory. Cookies and newly created keys are
// recorded as they arise, so Undo can take back a partial registration as well as a complete one.
// A request for an instance then reaches CreateInstance, which calls the class's make function.
constexpr wchar_t kClasses[] = L"Software\\Classes\\";

// A class object that makes instances of one served class.
class ClassFactory final : public ComObject<IClassFactory, IID_IClassFactory> {
 public:
  explicit ClassFactory(const ServedClass& served) : make_(served.make) {}

  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    IDispatch* made = nullptr;
    // A COM caller expects an HRESULT, so failures become status codes here. bad_alloc is caught
    // first, since it is itself a std::exception.
    try {
      made = make_();
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    } catch (const std::exception&) {
      return E_FAIL;
    }
    if (made == nullptr) return E_FAIL;
    // make_ gave one reference and QueryInterface adds the caller's. Releasing the first leaves
    // the caller as owner, or lets the object go when it lacks the interface.
    HRESULT status = made->QueryInterface(iid, object);
    made->Release();
    return status;
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

 private:
  std::function<IDispatch*()> make_;
};

[[noreturn]] void Refuse(const std::wstring& prog_id, const std::string& what, DWORD code) {
  throw std::runtime_error("cannot register " + platform::win32::Narrow(prog_id) + ": " + what +
                           ": " + platform::win32::SystemErrorText(code));
}

}  // namespace

std::wstring ClassIdText(const CLSID& clsid) {
  wchar_t text[40] = {};
  ::StringFromGUID2(clsid, text, 40);
  return text;
}

ClassRegistration::ClassRegistration(std::vector<ServedClass> classes)
    : classes_(std::move(classes)) {
  try {
    for (const ServedClass& served : classes_) {
      WriteKeys(served, HKEY_CURRENT_USER, kClasses);
      // A system whose class view leaves the per-user classes out (Wine)
      // finds them under the classes root only.
      if (!Resolves(served)) WriteKeys(served, HKEY_CLASSES_ROOT, L"");
      auto* factory = new ClassFactory(served);
      DWORD cookie = 0;
      HRESULT status =
          ::CoRegisterClassObject(served.clsid, factory, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                  REGCLS_MULTIPLEUSE, &cookie);
      // A successful registration holds its own reference to the factory. Dropping the creator's
      // reference here means that a failed registration deletes it.
      factory->Release();
      if (FAILED(status)) Refuse(served.prog_id, "its class object", static_cast<DWORD>(status));
      cookies_.push_back(cookie);
    }
  } catch (...) {
    // The destructor does not run when a constructor throws, so the cleanup is done here.
    Undo();
    throw;
  }
}

bool ClassRegistration::Resolves(const ServedClass& served) {
  CLSID found{};
  return SUCCEEDED(::CLSIDFromProgID(served.prog_id.c_str(), &found)) &&
         IsEqualCLSID(found, served.clsid);
}

void ClassRegistration::WriteKeys(const ServedClass& served, HKEY root, const wchar_t* classes) {
  const std::wstring clsid = ClassIdText(served.clsid);
  // ProgID -> CLSID, and back.
  const std::pair<std::wstring, std::pair<std::wstring, std::wstring>> keys[] = {
      {classes + served.prog_id, {L"CLSID", clsid}},
      {std::wstring(classes) + L"CLSID\\" + clsid, {L"ProgID", served.prog_id}},
  };
  for (const auto& [key, value] : keys) {
    // The parent key comes before its subkey. For a ProgID "A.B" the first pair yields A.B and
    // then A.B\CLSID, and only the subkey receives a default value.
    for (const std::wstring& path : {key, key + L"\\" + value.first}) {
      HKEY handle = nullptr;
      DWORD disposition = 0;
      LSTATUS status = ::RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                                         &handle, &disposition);
      if (status != ERROR_SUCCESS) Refuse(served.prog_id, "its registry key", status);
      // Only keys created by this call are listed, so Undo does not delete existing ones.
      if (disposition == REG_CREATED_NEW_KEY) made_keys_.push_back({root, path});
      if (path != key) {
        const std::wstring& data = value.second;
        // The byte count of a REG_SZ value includes its NUL, hence the + 1.
        status = ::RegSetValueExW(handle, nullptr, 0, REG_SZ,
                                  reinterpret_cast<const BYTE*>(data.c_str()),
                                  static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
      }
      ::RegCloseKey(handle);
      if (status != ERROR_SUCCESS) Refuse(served.prog_id, "its registry value", status);
    }
  }
}

ClassRegistration::~ClassRegistration() { Undo(); }

void ClassRegistration::Undo() {
  for (DWORD cookie : cookies_) ::CoRevokeClassObject(cookie);
  cookies_.clear();
  // Backwards, because RegDeleteKeyW refuses a key that still has subkeys.
  for (auto key = made_keys_.rbegin(); key != made_keys_.rend(); ++key) {
    ::RegDeleteKeyW(key->first, key->second.c_str());
  }
  made_keys_.clear();
}

}  // namespace windows::test_host
