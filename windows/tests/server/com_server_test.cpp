// SPDX-License-Identifier: Apache-2.0
// The command's COM server as a host meets it: registration and its exact
// removal, creation by ProgID, both interface ids, calls by dispatch id and
// by name, the type library's attributes, and the truth of DllCanUnloadNow.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "loaded_server.h"
#include "server_fixture.h"
#include "server_keys.h"
#include "windows/dispatch/bindings.h"
#include "windows/server/identity.h"
#include "windows/services/bstr.h"
#include "windows/services/module_folder.h"
#include "windows/services/ole_header.h"
#include "windows/services/ref_counted.h"
#include "windows/services/wide_text.h"
#include "windows/tests/dispatch/table_object.h"

namespace {

using platform::win32::Narrow;
using tests::com::ComServer;
using tests::com::GuidText;
using tests::com::kDll;
using tests::com::LoadedServer;
using tests::com::ServerKeys;

std::string RegistryText(const wchar_t* path, const wchar_t* name = nullptr) {
  wchar_t data[1024] = {};
  DWORD size = sizeof data;
  if (::RegGetValueW(HKEY_CLASSES_ROOT, path, name, RRF_RT_REG_SZ, nullptr, data, &size) !=
      ERROR_SUCCESS) {
    return "(missing)";
  }
  return Narrow(data);
}

TEST(ComRegistration, RegisteringAndUnregisteringLeavesTheRegistryAsItWas) {
  LoadedServer server;
  ASSERT_TRUE(server.Loaded());
  const std::set<std::wstring> before = ServerKeys();
  ASSERT_EQ(server.Call("KELRegisterServer"), S_OK);
  ASSERT_EQ(server.Call("KELRegisterServer"), S_OK) << "registering twice is registering once";
  const std::wstring class_key = L"CLSID\\" + GuidText(__uuidof(CHyperlinks));
  EXPECT_EQ(RegistryText((class_key + L"\\InprocServer32").c_str()),
            Narrow(platform::win32::PathOfModule(::GetModuleHandleW(kDll.c_str()))));
  EXPECT_EQ(RegistryText((class_key + L"\\InprocServer32").c_str(), L"ThreadingModel"),
            "Apartment");
  EXPECT_EQ(RegistryText((class_key + L"\\ProgID").c_str()), "tsqHyperlinks412.CHyperlinks");
  EXPECT_EQ(RegistryText(L"tsqHyperlinks412.CHyperlinks\\CLSID"),
            Narrow(GuidText(__uuidof(CHyperlinks))));
  EXPECT_EQ(RegistryText((class_key + L"\\TypeLib").c_str()),
            Narrow(GuidText(LIBID_tsqHyperlinks412)));
  for (REFIID iid : {__uuidof(_CHyperlinks), __uuidof(_CHyperlinks_v0)}) {
    const std::wstring interface_key = L"Interface\\" + GuidText(iid);
    EXPECT_EQ(RegistryText((interface_key + L"\\TypeLib").c_str()),
              Narrow(GuidText(LIBID_tsqHyperlinks412)));
  }
  EXPECT_NE(RegistryText((L"TypeLib\\" + GuidText(LIBID_tsqHyperlinks412) + L"\\1.1").c_str()),
            "(missing)");

  ASSERT_EQ(server.Call("KELUnregisterServer"), S_OK);
  EXPECT_EQ(ServerKeys(), before);
  EXPECT_EQ(server.Call("KELUnregisterServer"), S_OK) << "nothing left to remove is no failure";
  EXPECT_EQ(ServerKeys(), before);
}

TEST_F(ComServer, TheProgIdCreatesOneObjectUnderBothInterfaceIds) {
  IDispatch* object = Create();
  ASSERT_NE(object, nullptr);
  IUnknown* identity = nullptr;
  ASSERT_EQ(object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)), S_OK);
  for (REFIID iid : {__uuidof(_CHyperlinks), __uuidof(_CHyperlinks_v0)}) {
    IUnknown* answer = nullptr;
    ASSERT_EQ(object->QueryInterface(iid, reinterpret_cast<void**>(&answer)), S_OK);
    IUnknown* same = nullptr;
    ASSERT_EQ(answer->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&same)), S_OK);
    EXPECT_EQ(same, identity);
    same->Release();
    answer->Release();
  }
  IUnknown* other = nullptr;
  EXPECT_EQ(object->QueryInterface(IID_IClassFactory, reinterpret_cast<void**>(&other)),
            E_NOINTERFACE);
  EXPECT_EQ(other, nullptr);
  identity->Release();
  object->Release();
}

TEST_F(ComServer, MembersAnswerByDispatchIdAndByName) {
  IDispatch* object = Create();
  ASSERT_NE(object, nullptr);
  struct Case {
    const wchar_t* name;
    DISPID id;
  };
  for (const Case& c :
       {Case{L"Command_Initialize", 1}, Case{L"HelpFileName", 2}, Case{L"helpfilename", 2}}) {
    SCOPED_TRACE(Narrow(c.name));
    LPOLESTR names[] = {const_cast<LPOLESTR>(c.name)};
    DISPID id = 0;
    EXPECT_EQ(object->GetIDsOfNames(IID_NULL, names, 1, 0x409, &id), S_OK);
    EXPECT_EQ(id, c.id);
  }
  LPOLESTR unknown[] = {const_cast<LPOLESTR>(L"NoSuchMember")};
  DISPID id = 0;
  EXPECT_EQ(object->GetIDsOfNames(IID_NULL, unknown, 1, 0x409, &id), DISP_E_UNKNOWNNAME);

  // Without a host application the help file is the empty text.
  DISPPARAMS none{};
  VARIANT result;
  ::VariantInit(&result);
  ASSERT_EQ(
      object->Invoke(2, IID_NULL, 0x409, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr),
      S_OK);
  ASSERT_EQ(result.vt, VT_BSTR);
  EXPECT_EQ(::SysStringLen(result.bstrVal), 0u);
  ::VariantClear(&result);

  // Command_Initialize takes the command object by reference; without a
  // host to run it the command reports and swallows its failure.
  EXPECT_EQ(InitializeWithoutCommand(object), S_OK);
  EXPECT_EQ(object->Invoke(7, IID_NULL, 0x409, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr),
            DISP_E_MEMBERNOTFOUND);
  // HelpFileName is read-only.
  VARIANT text;
  ::VariantInit(&text);
  text.vt = VT_BSTR;
  text.bstrVal = ::SysAllocString(L"other.chm");
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS put{&text, &named, 1, 1};
  EXPECT_EQ(
      object->Invoke(2, IID_NULL, 0x409, DISPATCH_PROPERTYPUT, &put, nullptr, nullptr, nullptr),
      DISP_E_MEMBERNOTFOUND);
  ::VariantClear(&text);
  object->Release();
}

TEST_F(ComServer, TheTypeLibraryCarriesTheServersIdentity) {
  ITypeLib* library = nullptr;
  ASSERT_EQ(::LoadTypeLibEx(kDll.c_str(), REGKIND_NONE, &library), S_OK);
  TLIBATTR* attributes = nullptr;
  ASSERT_EQ(library->GetLibAttr(&attributes), S_OK);
  EXPECT_EQ(attributes->wMajorVerNum, 1);
  EXPECT_EQ(attributes->wMinorVerNum, 1);
  EXPECT_EQ(attributes->lcid, 0x409u);
  EXPECT_TRUE(IsEqualGUID(attributes->guid, LIBID_tsqHyperlinks412));
  library->ReleaseTLibAttr(attributes);

  // Names and help strings through the library's reader; the library's
  // own help context below, from the embedded resource.
  struct Case {
    INT index;  // -1: the library itself
    std::string name;
    std::string help_string;
  };
  UINT class_index = 0;
  for (UINT i = 0; i < library->GetTypeInfoCount(); ++i) {
    TYPEKIND kind{};
    library->GetTypeInfoType(i, &kind);
    if (kind == TKIND_COCLASS) class_index = i;
  }
  const Case cases[] = {
      {-1, "tsqHyperlinks412", "Vantrel Hyperlinks Command 4.1.2"},
      {static_cast<INT>(class_index), "CHyperlinks", "Tessaro WWW  Link Utility\\nAdd Hyperlinks"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BSTR name = nullptr;
    BSTR help = nullptr;
    DWORD context = 0;
    ASSERT_EQ(library->GetDocumentation(c.index, &name, &help, &context, nullptr), S_OK);
    EXPECT_EQ(Narrow(name ? name : L""), c.name);
    EXPECT_EQ(Narrow(help ? help : L""), c.help_string);
    if (c.index >= 0) {
      EXPECT_EQ(context, 12001u);
    }
    ::SysFreeString(name);
    ::SysFreeString(help);
  }
  ITypeInfo* info = nullptr;
  ASSERT_EQ(library->GetTypeInfoOfGuid(__uuidof(_CHyperlinks), &info), S_OK);
  DWORD context = 0;
  ASSERT_EQ(info->GetDocumentation(MEMBERID_NIL, nullptr, nullptr, &context, nullptr), S_OK);
  EXPECT_EQ(context, 12001u);
  TYPEATTR* type = nullptr;
  ASSERT_EQ(info->GetTypeAttr(&type), S_OK);
  EXPECT_TRUE(type->wTypeFlags & TYPEFLAG_FDUAL);
  info->ReleaseTypeAttr(type);
  info->Release();
  library->Release();
}

// The library's own help context, read from the header of the embedded
// type library (Wine's reader answers GetDocumentation(-1) with another
// header field, so the bytes are the proof here).
TEST(ComTypeLibrary, TheEmbeddedLibraryCarriesItsHelpContext) {
  HMODULE module = ::LoadLibraryExW(kDll.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(module, nullptr);
  HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(1), L"TYPELIB");
  ASSERT_NE(found, nullptr);
  const auto* bytes =
      static_cast<const unsigned char*>(::LockResource(::LoadResource(module, found)));
  ASSERT_NE(bytes, nullptr);
  ASSERT_GE(::SizeofResource(module, found), 48u);
  auto field = [&](std::size_t offset) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
  };
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), 4), "MSFT");
  EXPECT_EQ(field(12), 0x409u) << "locale";
  EXPECT_EQ(field(24), 0x00010001u) << "version 1.1";
  EXPECT_EQ(field(44), 12001u) << "help context";
  ::FreeLibrary(module);
}

TEST_F(ComServer, TheServerMayUnloadOnlyWhenNoObjectAndNoLockIsLeft) {
  EXPECT_EQ(CanUnloadNow(), S_OK);

  IDispatch* object = Create();
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(CanUnloadNow(), S_FALSE) << "an object lives";
  object->Release();
  EXPECT_EQ(CanUnloadNow(), S_OK);

  IClassFactory* factory = nullptr;
  ASSERT_EQ(::CoGetClassObject(__uuidof(CHyperlinks), CLSCTX_INPROC_SERVER, nullptr,
                               IID_IClassFactory, reinterpret_cast<void**>(&factory)),
            S_OK);
  EXPECT_EQ(CanUnloadNow(), S_FALSE) << "a class factory lives";
  ASSERT_EQ(factory->LockServer(TRUE), S_OK);
  factory->Release();
  EXPECT_EQ(CanUnloadNow(), S_FALSE) << "the server is locked";
  ASSERT_EQ(::CoGetClassObject(__uuidof(CHyperlinks), CLSCTX_INPROC_SERVER, nullptr,
                               IID_IClassFactory, reinterpret_cast<void**>(&factory)),
            S_OK);
  ASSERT_EQ(factory->LockServer(FALSE), S_OK);
  factory->Release();
  EXPECT_EQ(CanUnloadNow(), S_OK);
}

TEST_F(ComServer, AServerThatLetGoOfItsLibraryStartsAFreshOne) {
  // Each round makes the library with its windows and services, uses it,
  // and lets it go again through DllCanUnloadNow.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    IDispatch* object = Create();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(InitializeWithoutCommand(object), S_OK);
    DISPPARAMS none{};
    VARIANT result;
    ::VariantInit(&result);
    EXPECT_EQ(
        object->Invoke(2, IID_NULL, 0x409, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr),
        S_OK);
    ::VariantClear(&result);
    object->Release();
    EXPECT_EQ(CanUnloadNow(), S_OK);
  }
}

// The maker's error reporter as a stand-in of the test's own, registered
// for this process under the reporter's ProgID: each object it makes
// records the reports it gets.
class StandInReporter {
 public:
  StandInReporter() {
    const std::wstring key =
        platform::win32::Widen(windows::dispatch::kErrorReporterProgId) + L"\\CLSID";
    const std::wstring clsid = GuidText(kClsid);
    EXPECT_EQ(::RegSetKeyValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, REG_SZ, clsid.c_str(),
                                static_cast<DWORD>((clsid.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
    auto factory = platform::win32::ComRef<Factory>::Adopt(new Factory(labels));
    EXPECT_EQ(::CoRegisterClassObject(kClsid, factory.get(), CLSCTX_INPROC_SERVER,
                                      REGCLS_MULTIPLEUSE, &cookie_),
              S_OK);
  }
  ~StandInReporter() {
    ::CoRevokeClassObject(cookie_);
    ::RegDeleteTreeW(HKEY_CLASSES_ROOT,
                     platform::win32::Widen(windows::dispatch::kErrorReporterProgId).c_str());
  }
  StandInReporter(const StandInReporter&) = delete;
  StandInReporter& operator=(const StandInReporter&) = delete;

  // "label number" of each report, in order.
  std::shared_ptr<std::vector<std::string>> labels = std::make_shared<std::vector<std::string>>();

 private:
  static constexpr CLSID kClsid = {
      0x5d0c1a52, 0x3f0e, 0x4a8e, {0x9b, 0x61, 0x2c, 0x7e, 0x51, 0x0a, 0x43, 0x19}};

  class Factory : public platform::win32::RefCounted<IClassFactory> {
   public:
    explicit Factory(std::shared_ptr<std::vector<std::string>> labels)
        : labels_(std::move(labels)) {}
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
      if (outer) return CLASS_E_NOAGGREGATION;
      auto reporter = dispatch_test::TableObject::New();
      reporter->On(windows::dispatch::error_reporter::kReportError,
                   [labels = labels_](dispatch_test::Invocation& call) {
                     // label (6th) and number (5th), by reference.
                     labels->push_back(platform::win32::FromBstr(*call.arguments.at(5)->pbstrVal) +
                                       " " + std::to_string(*call.arguments.at(4)->plVal));
                     return S_OK;
                   });
      return reporter->QueryInterface(iid, out);
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

   private:
    std::shared_ptr<std::vector<std::string>> labels_;
  };

  DWORD cookie_ = 0;
};

TEST_F(ComServer, AFailedStartIsReportedAndUnloadingLetsGoOfTheReporter) {
  StandInReporter reporter;
  IDispatch* object = Create();
  ASSERT_NE(object, nullptr);
  // Without the host's controls registered, attaching a command fails at
  // its first step; the failure goes to the maker's reporter.
  EXPECT_EQ(InitializeWithoutCommand(object), S_OK);
  EXPECT_EQ(*reporter.labels, (std::vector<std::string>{"CHyperlinks::Command_Initialize() 429"}));
  EXPECT_EQ(dispatch_test::TableObject::Living(), 1) << "the library keeps its reporter";

  EXPECT_EQ(CanUnloadNow(), S_FALSE);
  object->Release();
  EXPECT_EQ(CanUnloadNow(), S_OK);
  EXPECT_EQ(dispatch_test::TableObject::Living(), 0) << "unloading released the reporter";
}

}  // namespace
