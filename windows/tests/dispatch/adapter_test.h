// SPDX-License-Identifier: Apache-2.0
#pragma once
// The fixture of the adapter's tests: one cache of adapters per test, and
// the adapter of a test object.
#include <gtest/gtest.h>

#include <memory>

#include "table_object.h"
#include "windows/dispatch/dispatch_adapter.h"

namespace dispatch_test {

class AdapterTest : public ::testing::Test {
 protected:
  std::shared_ptr<windows::dispatch::ObjectCache> cache =
      std::make_shared<windows::dispatch::ObjectCache>();

  template <class Adapter>
  std::shared_ptr<Adapter> Wrap(const ComRef<TableObject>& object) {
    return cache->Wrap<Adapter>(ComRef<IDispatch>(object.get()));
  }
};

}  // namespace dispatch_test
