// SPDX-License-Identifier: Apache-2.0
// The Qt tests' main: one QApplication for the whole program, on the
// offscreen platform unless the environment names another, and a watchdog
// for every test that fails it and closes what is left open when a modal
// window or menu outlives the test's time.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "qt_test_support.h"

namespace {

// Generous against a loaded machine and the sanitizer build; a test that
// needs longer than this is waiting for an answer that will not come.
constexpr int kSecondsPerTest = 30;

class WatchdogPerTest : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    watchdog_ = std::make_unique<qt_testing::ModalWatchdog>(kSecondsPerTest);
  }
  void OnTestEnd(const ::testing::TestInfo&) override { watchdog_.reset(); }

 private:
  std::unique_ptr<qt_testing::ModalWatchdog> watchdog_;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new WatchdogPerTest);
  return RUN_ALL_TESTS();
}
