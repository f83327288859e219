// SPDX-License-Identifier: Apache-2.0
// Every test of the adapter runs in a single-threaded COM apartment, as the
// command does on the host's user-interface thread.
#include <gtest/gtest.h>

#include "windows/services/ole_header.h"

namespace {

class ComApartment : public ::testing::Environment {
 public:
  void SetUp() override { ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr))); }
  void TearDown() override { ::OleUninitialize(); }
};

const auto* const kApartment = ::testing::AddGlobalTestEnvironment(new ComApartment);

}  // namespace
