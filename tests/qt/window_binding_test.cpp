// SPDX-License-Identifier: Apache-2.0
// The Qt window binding: twips to pixels, the extension point for further
// windows, and modal showing in a nested event loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "module/form.h"
#include "platform/scripted/scripted_screen.h"
#include "qt_test_support.h"
#include "ui/qt/qt_window_binding.h"

namespace {

using desktop::FormView;
using desktop::PixelRect;
using desktop::QtWindowBinding;

// Checks the conversion on its own first, then drives forms through a real binding with widgets.
// The fixture registers a view for one form type and leaves the other without, so both the drawn
// and the undrawn path run. For a form with a view, ShowModal returns only once the form is hidden
// or unloaded. Tests that act during the showing therefore queue a zero timer beforehand, and the
// nested loop runs it.
TEST(PixelRect, DividesTwipsByTheTwipsPerPixelOfEachDirection) {
  struct Case {
    module::FormGeometry twips;
    std::int32_t per_x;
    std::int32_t per_y;
    QRect pixels;
  };
  // Position and size on one axis share a divisor: with 12 and 10, 1500 / 12 = 125 and 6720 / 12 =
  // 560, while 300 / 10 = 30 and 1740 / 10 = 174. The unequal pair would expose swapped axes.
  const Case cases[] = {
      {{1500, 300, 6720, 1740}, 15, 15, QRect(100, 20, 448, 116)},
      {{1500, 300, 6720, 1740}, 12, 10, QRect(125, 30, 560, 174)},
      {{-30, -15, 29, 14}, 15, 15, QRect(-2, -1, 1, 0)},  // towards zero, as integer division
      {{7, 8, 9, 10}, 0, 0, QRect(7, 8, 9, 10)},          // no resolution: as they are
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PixelRect(c.twips, c.per_x, c.per_y), c.pixels);
  }
}

class PlainForm : public module::Form {
 public:
  PlainForm() : Form("Plain", module::FormGeometry{1500, 1500, 3000, 1500}) {}
};
class OtherForm : public module::Form {
 public:
  OtherForm() : Form("Other", module::FormGeometry{}) {}
};

// A view that shows a plain window at the form's geometry.
class PlainView : public FormView {
 public:
  // The counter is borrowed, so it must outlive the view.
  explicit PlainView(int* shows) : shows_(shows) { window_.setObjectName("plainWindow"); }
  void Show(module::Form& form, bool /*activate*/) override {
    ++*shows_;
    window_.setWindowTitle(QString::fromStdString(form.Caption()));
    // The fixed 15 keeps the expected pixels independent of the scripted screen: 1500 / 15 = 100
    // and 3000 / 15 = 200.
    window_.setGeometry(PixelRect(form.Geometry(), 15, 15));
    window_.show();
  }
  void Hide() override { window_.hide(); }
  QWidget* Window() override { return &window_; }

 private:
  int* shows_;
  QWidget window_;
};

class Binding : public ::testing::Test {
 protected:
  Binding() {
    binding.RegisterView<PlainForm>(
        [this](module::Form&) { return std::make_unique<PlainView>(&shows); });
    form.SetBinding(&binding);
    other.SetBinding(&binding);
  }

  platform::scripted::ScriptedScreen screen;
  // Members are destroyed in reverse order, so the forms go before the binding they were given,
  // and the binding before its screen.
  QtWindowBinding binding{screen};
  PlainForm form;
  OtherForm other;
  int shows = 0;
};

TEST_F(Binding, ARegisteredViewDrawsItsFormsAndKeepsOneWindowPerForm) {
  form.Show();
  FormView* view = binding.ViewOf(form);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->Window()->isVisible());
  EXPECT_EQ(view->Window()->geometry(), QRect(100, 100, 200, 100));
  form.Hide();
  EXPECT_FALSE(view->Window()->isVisible());
  form.Show();
  // The same pointer with a count of two shows that the second Show reused the view instead of
  // building a new one.
  EXPECT_EQ(binding.ViewOf(form), view);
  EXPECT_EQ(shows, 2);
  // A form of a type without a view is not drawn.
  other.Show();
  EXPECT_EQ(binding.ViewOf(other), nullptr);
}

TEST_F(Binding, AModalFormRunsUntilItIsHiddenAndBlocksOtherWindows) {
  QWidget main_window;
  main_window.show();
  bool modal_meanwhile = false;
  std::size_t depth_meanwhile = 0;
  // Must be queued before ShowModal, which blocks this function. Hiding comes last because it ends
  // the loop, after which the modal state could no longer be observed.
  QTimer::singleShot(0, [&] {
    QWidget* window = binding.ViewOf(form)->Window();
    modal_meanwhile = window->isModal() && QApplication::activeModalWidget() == window;
    depth_meanwhile = binding.ModalDepth();
    form.Hide();
  });
  form.ShowModal();
  EXPECT_TRUE(modal_meanwhile);
  EXPECT_EQ(depth_meanwhile, 1u);
  EXPECT_EQ(binding.ModalDepth(), 0u);
  EXPECT_FALSE(form.Visible());
  EXPECT_FALSE(binding.ViewOf(form)->Window()->isVisible());
  EXPECT_FALSE(binding.ViewOf(form)->Window()->isModal());
}

TEST_F(Binding, UnloadingAModalFormEndsItsLoop) {
  QTimer::singleShot(0, [&] { form.Unload(module::UnloadMode::FormCode); });
  form.ShowModal();
  EXPECT_FALSE(form.Loaded());
  EXPECT_EQ(binding.ModalDepth(), 0u);
}

TEST_F(Binding, AModalFormThatNobodyCanAnswerIsHiddenAtOnce) {
  // No timer is queued here: if a loop were entered for this undrawn form, nothing would end it
  // and the test would hang.
  other.ShowModal();
  EXPECT_FALSE(other.Visible());
  EXPECT_EQ(binding.ModalDepth(), 0u);
}

TEST_F(Binding, AModalFormInsideAnotherReturnsToTheOuterLoop) {
  PlainForm inner;
  inner.SetBinding(&binding);
  std::vector<std::string> log;
  QTimer::singleShot(0, [&] {
    // Queued from within the outer loop, so it fires once inner.ShowModal runs a loop of its own,
    // at depth 2. Hiding inner lets that call return, and only then is the outer form hidden.
    QTimer::singleShot(0, [&] {
      log.push_back("inner depth " + std::to_string(binding.ModalDepth()));
      inner.Hide();
    });
    inner.ShowModal();
    log.push_back("inner returned, outer visible " + std::to_string(form.Visible()));
    form.Hide();
  });
  form.ShowModal();
  EXPECT_EQ(log, (std::vector<std::string>{"inner depth 2", "inner returned, outer visible 1"}));
}

}  // namespace
