// SPDX-License-Identifier: Apache-2.0
#include "apps/replay/object_names.h"

#include <gtest/gtest.h>

#include <string>

#include "substitute/host.h"

namespace tsqhost {
// The tests reach the replay layer's names, which tsqhost runs, unqualified.
using namespace ::replay;
namespace {

TEST(ObjectNames, ObjectsOfTheActiveSheetAreNamedByTheirIds) {
  substitute::Host host;
  host.OpenDocument(std::string(TSQ_SOURCE_DIR) + "/examples/site-plan.tsq");
  for (const char* id : {"house", "survey-point", "site-label"}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(ObjectIdOf(host, host.FindObject(id)), id);
  }
  EXPECT_EQ(ObjectIdOf(host, host.HitTest(160, 110)), "tree");
  EXPECT_EQ(ObjectIdOf(host, nullptr), "?");
}

}  // namespace
}  // namespace tsqhost
