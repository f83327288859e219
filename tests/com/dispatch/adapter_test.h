#pragma once
// The fixture of the adapter's tests: one cache of adapters per test, and
// the adapter of a test object.
#include <gtest/gtest.h>

#include <memory>

#include "com/dispatch/dispatch_adapter.h"
#include "table_object.h"

namespace dispatch_test {

class AdapterTest : public ::testing::Test {
 protected:
  std::shared_ptr<com::dispatch::ObjectCache> cache =
      std::make_shared<com::dispatch::ObjectCache>();

  template <class Adapter>
  std::shared_ptr<Adapter> Wrap(const ComRef<TableObject>& object) {
    return cache->Wrap<Adapter>(ComRef<IDispatch>(object.get()));
  }
};

}  // namespace dispatch_test
