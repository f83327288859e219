// SPDX-License-Identifier: Apache-2.0
#pragma once
// What the Windows replays' tests share: the command's DLL as the build
// leaves it, and a test that runs in the source folder (where the scripts
// name their drawings) on a single-threaded COM apartment, as the test host
// runs its sessions.
#include <gtest/gtest.h>

#include <filesystem>

#include "tsqhost/session_run.h"
#include "windows/services/ole_header.h"

namespace windows::test_host {

inline std::filesystem::path Library() {
  return std::filesystem::path(TSQ_BINARY_DIR) / "tsqHyperlinks412.dll";
}

class WindowsReplayTest : public tsqhost::testing::InSourceFolder {
 protected:
  void SetUp() override {
    InSourceFolder::SetUp();
    ASSERT_TRUE(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  }
  void TearDown() override {
    ::CoUninitialize();
    InSourceFolder::TearDown();
  }
};

}  // namespace windows::test_host
