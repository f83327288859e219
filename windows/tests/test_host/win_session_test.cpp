// SPDX-License-Identifier: Apache-2.0
// The Windows test host's session: what it says when the command's DLL
// cannot be had, before anything of the script runs.
#include "windows/test_host/win_session.h"

#include <gtest/gtest.h>

#include <sstream>

#include "apps/replay/options.h"
#include "windows/services/ole_header.h"

namespace windows::test_host {
namespace {

TEST(WinSession, ADllThatCannotBeLoadedIsNamedAndNothingRuns) {
  ASSERT_TRUE(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  struct Case {
    const char* name;
    std::wstring library;
    std::string said;
  };
  const Case cases[] = {
      {"missing", L"Z:\\no\\such\\tsqHyperlinks412.dll",
       "cannot load Z:\\no\\such\\tsqHyperlinks412.dll"},
      // A DLL without the registration entry point.
      {"not the command's", L"oleaut32.dll", "oleaut32.dll has no entry point KELRegisterServer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WinSessionConfig config;
    config.drawings = {TSQ_SOURCE_DIR "/examples/site-plan.tsq"};
    config.library = c.library;
    replay::Script script = replay::ParseScriptText("echo \"never\"\n", "run.tsqs");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunWinSession(config, script, out, err), replay::kExitUsage);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
  }
  ::CoUninitialize();
}

}  // namespace
}  // namespace windows::test_host
