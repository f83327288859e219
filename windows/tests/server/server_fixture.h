// SPDX-License-Identifier: Apache-2.0
#pragma once
// A fixture of the tests of the command's COM server: the DLL, loaded by
// path as a host's add-in manager loads it, registered for a test on a
// single-threaded apartment.
#include <gtest/gtest.h>

#include <string>

#include "loaded_server.h"
#include "windows/services/ole_header.h"

namespace tests::com {

// COM on this thread in a single-threaded apartment, as in the host; the
// server is registered for the test's length.
class ComServer : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    ASSERT_TRUE(server_.Loaded());
    ASSERT_EQ(server_.Call("KELRegisterServer"), S_OK);
  }
  void TearDown() override {
    ::CoFreeUnusedLibrariesEx(0, 0);
    EXPECT_EQ(server_.Call("KELUnregisterServer"), S_OK);
    ::CoUninitialize();
  }

  // A new CHyperlinks by its ProgID, as IDispatch.
  IDispatch* Create() {
    CLSID class_id{};
    EXPECT_EQ(::CLSIDFromProgID(L"tsqHyperlinks412.CHyperlinks", &class_id), S_OK);
    IDispatch* object = nullptr;
    EXPECT_EQ(::CoCreateInstance(class_id, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                 reinterpret_cast<void**>(&object)),
              S_OK);
    return object;
  }

  // Command_Initialize by dispatch id, with a null command object by
  // reference, as a host without one would call it.
  static HRESULT InitializeWithoutCommand(IDispatch* object) {
    IDispatch* command = nullptr;
    VARIANT argument;
    ::VariantInit(&argument);
    argument.vt = VT_DISPATCH | VT_BYREF;
    argument.ppdispVal = &command;
    DISPPARAMS one{&argument, nullptr, 1, 0};
    return object->Invoke(1, IID_NULL, 0x409, DISPATCH_METHOD, &one, nullptr, nullptr, nullptr);
  }

  // The server's DllCanUnloadNow, as COM calls it.
  static HRESULT CanUnloadNow() {
    auto entry = reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleW(kDll.c_str()), "DllCanUnloadNow")));
    return entry ? entry() : E_NOTIMPL;
  }

  LoadedServer server_;
};

}  // namespace tests::com
