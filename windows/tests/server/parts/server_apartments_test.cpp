// SPDX-License-Identifier: Apache-2.0
// Each single-threaded apartment of the process has a library of its own:
// its module state (the command form a class creation sets, the session's
// host references) is never another apartment's, and unloading lets go of
// the calling apartment's library only.
#include <gtest/gtest.h>

#include <thread>

#include "windows/server/server.h"

namespace {

TEST(ServerApartments, EachThreadHasALibraryOfItsOwnUntilItLetsGo) {
  windows::server::ServerWiring* mine = &windows::server::Wiring();
  EXPECT_EQ(&windows::server::Wiring(), mine) << "one library per apartment";
  const void* my_state = &mine->Library().State();

  const void* other_state = nullptr;
  windows::server::ServerWiring* other = nullptr;
  bool released_with_mine_left = true;
  std::thread([&] {
    other = &windows::server::Wiring();
    other_state = &other->Library().State();
    // This apartment's library goes; the first thread's stays.
    released_with_mine_left = windows::server::ReleaseServer();
  }).join();
  EXPECT_NE(other, mine);
  EXPECT_NE(other_state, my_state);
  EXPECT_FALSE(released_with_mine_left) << "another apartment still holds its library";
  EXPECT_EQ(&windows::server::Wiring(), mine) << "the other apartment's release left this one's";
  EXPECT_TRUE(windows::server::ReleaseServer());
}

}  // namespace
