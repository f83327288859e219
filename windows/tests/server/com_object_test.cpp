// SPDX-License-Identifier: Apache-2.0
// The command's object as a script or a host's error dialog meets it: its
// class names itself, its failures carry an error object with their
// source and description, and single-threaded apartments each create and
// use objects of their own at the same time.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "server_fixture.h"
#include "windows/server/identity.h"
#include "windows/services/bstr.h"
#include "windows/services/com_ref.h"
#include "windows/services/wide_text.h"

namespace {

using platform::win32::ComRef;
using tests::com::ComServer;

using ComObject = ComServer;

TEST_F(ComObject, ItsClassInformationNamesTheClass) {
  auto object = ComRef<IDispatch>::Adopt(Create());
  ASSERT_TRUE(object);
  ComRef<IProvideClassInfo> provider;
  ASSERT_EQ(object->QueryInterface(IID_IProvideClassInfo, reinterpret_cast<void**>(provider.Put())),
            S_OK);
  ComRef<ITypeInfo> class_info;
  ASSERT_EQ(provider->GetClassInfo(class_info.Put()), S_OK);
  BSTR name = nullptr;
  ASSERT_EQ(class_info->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr), S_OK);
  EXPECT_EQ(platform::win32::FromBstr(name), "CHyperlinks");
  ::SysFreeString(name);
  TYPEATTR* attributes = nullptr;
  ASSERT_EQ(class_info->GetTypeAttr(&attributes), S_OK);
  EXPECT_EQ(attributes->typekind, TKIND_COCLASS);
  EXPECT_TRUE(IsEqualGUID(attributes->guid, __uuidof(CHyperlinks)));
  class_info->ReleaseTypeAttr(attributes);
}

// The thread's error object as a failed call left it: its source and
// description, or "(none)".
std::string ErrorObject() {
  IErrorInfo* info = nullptr;
  if (::GetErrorInfo(0, &info) != S_OK || info == nullptr) return "(none)";
  BSTR source = nullptr;
  BSTR description = nullptr;
  info->GetSource(&source);
  info->GetDescription(&description);
  std::string text =
      platform::win32::FromBstr(source) + ": " + platform::win32::FromBstr(description);
  ::SysFreeString(source);
  ::SysFreeString(description);
  info->Release();
  return text;
}

TEST_F(ComObject, AFailedCallCarriesAnErrorObjectAndASucceededOneNone) {
  auto object = ComRef<IDispatch>::Adopt(Create());
  ASSERT_TRUE(object);
  ComRef<ISupportErrorInfo> support;
  ASSERT_EQ(object->QueryInterface(IID_ISupportErrorInfo, reinterpret_cast<void**>(support.Put())),
            S_OK);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(__uuidof(_CHyperlinks)), S_OK);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(__uuidof(_CHyperlinks_v0)), S_OK);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IClassFactory), S_FALSE);

  ComRef<_CHyperlinks> typed;
  ASSERT_EQ(object->QueryInterface(__uuidof(_CHyperlinks), reinterpret_cast<void**>(typed.Put())),
            S_OK);
  // Through the interface: the HRESULT, and the error object beside it.
  ASSERT_EQ(typed->Command_Initialize(nullptr), E_POINTER);
  const std::string described = ErrorObject();
  EXPECT_EQ(described.rfind("tsqHyperlinks412.CHyperlinks: Command_Initialize: ", 0), 0u)
      << described;
  BSTR help = nullptr;
  ASSERT_EQ(typed->Command_Initialize(nullptr), E_POINTER);
  ASSERT_EQ(typed->get_HelpFileName(&help), S_OK);
  ::SysFreeString(help);
  EXPECT_EQ(ErrorObject(), "(none)") << "a call that succeeds leaves no error object";

  // Through dispatch: the system's dispatch hands the error object on as
  // the exception of the call.
  VARIANT argument;
  argument.vt = VT_BYREF | VT_DISPATCH;
  argument.ppdispVal = nullptr;
  DISPPARAMS one{&argument, nullptr, 1, 0};
  EXCEPINFO exception{};
  const HRESULT result =
      object->Invoke(1, IID_NULL, 0x409, DISPATCH_METHOD, &one, nullptr, &exception, nullptr);
  ASSERT_EQ(result, DISP_E_EXCEPTION);
  EXPECT_EQ(exception.scode, E_POINTER);
  EXPECT_EQ(platform::win32::FromBstr(exception.bstrSource), "tsqHyperlinks412.CHyperlinks");
  EXPECT_EQ(platform::win32::FromBstr(exception.bstrDescription).rfind("Command_Initialize: ", 0),
            0u);
  ::SysFreeString(exception.bstrSource);
  ::SysFreeString(exception.bstrDescription);
  ::SysFreeString(exception.bstrHelpFile);
}

// Two single-threaded apartments create their first objects at the same
// moment, so that COM loads the DLL for both at once, use them and let
// them go: neither waits for the other, each gets a library of its own,
// and each apartment's objects keep working after the other's came and
// went.
// One apartment of the test below: it waits for the start, then creates,
// uses and lets go of objects for kRounds rounds. A function of its own,
// as CreateThread wants the system's calling convention.
constexpr int kRounds = 3;
struct ApartmentOutcome {
  HRESULT created = E_FAIL;
  HRESULT used = E_FAIL;
  int rounds = 0;
};
struct ApartmentJob {
  HANDLE start;
  ApartmentOutcome* outcome;
};
DWORD WINAPI RunApartment(void* given) {
  ApartmentJob& job = *static_cast<ApartmentJob*>(given);
  if (FAILED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
  ::WaitForSingleObject(job.start, 30000);
  CLSID class_id{};
  ::CLSIDFromProgID(L"tsqHyperlinks412.CHyperlinks", &class_id);
  for (int round = 0; round < kRounds; ++round) {
    IDispatch* object = nullptr;
    job.outcome->created = ::CoCreateInstance(class_id, nullptr, CLSCTX_INPROC_SERVER,
                                              IID_IDispatch, reinterpret_cast<void**>(&object));
    if (FAILED(job.outcome->created)) break;
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    VARIANT help;
    ::VariantInit(&help);
    job.outcome->used =
        object->Invoke(2, IID_NULL, 0x409, DISPATCH_PROPERTYGET, &none, &help, nullptr, nullptr);
    ::VariantClear(&help);
    object->Release();
    if (FAILED(job.outcome->used)) break;
    ++job.outcome->rounds;
  }
  ::CoFreeUnusedLibrariesEx(0, 0);
  ::CoUninitialize();
  return 0;
}

TEST(ComApartments, TwoApartmentsCreateAndUseObjectsAtTheSameTime) {
  {
    tests::com::LoadedServer server;
    ASSERT_TRUE(server.Loaded());
    ASSERT_EQ(server.Call("KELRegisterServer"), S_OK);
  }
  ASSERT_EQ(::GetModuleHandleW(tests::com::kDll.c_str()), nullptr)
      << "the DLL must be loaded by the apartments' first objects";
  constexpr int kApartments = 2;
  HANDLE start = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ASSERT_NE(start, nullptr);
  std::vector<ApartmentOutcome> outcomes(kApartments);
  std::vector<HANDLE> threads;
  std::vector<ApartmentJob> jobs;
  jobs.reserve(kApartments);
  for (int i = 0; i < kApartments; ++i) jobs.push_back({start, &outcomes[i]});
  for (ApartmentJob& each : jobs) {
    HANDLE thread = ::CreateThread(nullptr, 0, RunApartment, &each, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    threads.push_back(thread);
  }
  ::SetEvent(start);
  // A deadline, not a measure: two apartments that wait for each other
  // never end.
  const DWORD waited =
      ::WaitForMultipleObjects(static_cast<DWORD>(threads.size()), threads.data(), TRUE, 60000);
  ASSERT_NE(waited, WAIT_TIMEOUT) << "the apartments did not end";
  for (HANDLE thread : threads) ::CloseHandle(thread);
  ::CloseHandle(start);
  for (int i = 0; i < kApartments; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(outcomes[i].created, S_OK);
    EXPECT_EQ(outcomes[i].used, S_OK);
    EXPECT_EQ(outcomes[i].rounds, kRounds);
  }
  tests::com::LoadedServer server;
  EXPECT_EQ(server.Call("KELUnregisterServer"), S_OK);
}

}  // namespace
