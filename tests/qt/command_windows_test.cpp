// SPDX-License-Identifier: Apache-2.0
// The tooltip and the session's hidden form as Qt windows, held against the
// tables of what they do that the Win32 windows are held against too
// (com_windows: CommandWindows).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QToolTip>

#include "support/hidden_form_table.h"
#include "support/tooltip_table.h"
#include "viewer_fixture.h"

namespace {

using namespace viewer_testing;

testing_support::Rgb RgbOf(const QColor& colour) { return colour.rgb() & 0xFFFFFFu; }

testing_support::PixelBox BoxOf(const QRect& rect) {
  return {rect.left(), rect.top(), rect.width(), rect.height()};
}

// A top-level window's frame as its flags and attributes ask the window
// system for it.
testing_support::WindowFrame FrameOf(const QWidget& window) {
  const Qt::WindowFlags flags = window.windowFlags();
  const Qt::WindowType type = window.windowType();
  testing_support::WindowFrame frame;
  frame.title_bar = !flags.testFlag(Qt::FramelessWindowHint);
  const auto* line = qobject_cast<const QFrame*>(&window);
  frame.thin_border =
      line != nullptr && line->frameShape() == QFrame::Box && line->lineWidth() == 1;
  // Tool windows and tooltips stay out of the task bar.
  frame.in_taskbar = type != Qt::Tool && type != Qt::ToolTip;
  frame.topmost = type == Qt::ToolTip || flags.testFlag(Qt::WindowStaysOnTopHint);
  frame.takes_focus = !flags.testFlag(Qt::WindowDoesNotAcceptFocus) &&
                      !window.testAttribute(Qt::WA_ShowWithoutActivating);
  return frame;
}

class QtToolTipProbe : public testing_support::ToolTipProbe {
 public:
  QtToolTipProbe(desktop::QtWindowBinding& binding, const tooltip::frmToolTip& form,
                 QWidget& drawing)
      : binding_(binding), form_(form), drawing_(drawing) {}
  bool Shown() override { return Window().isVisible(); }
  testing_support::WindowFrame Frame() override { return FrameOf(Window()); }
  bool DrawingActive() override { return QApplication::activeWindow() == &drawing_; }
  testing_support::PixelBox Place() override { return BoxOf(Window().geometry()); }
  testing_support::PixelBox LabelPlace() override { return BoxOf(Label().geometry()); }
  std::vector<std::string> LabelLines() override {
    std::vector<std::string> lines;
    for (const QString& line : Label().text().split('\n')) lines.push_back(line.toStdString());
    return lines;
  }
  std::string LabelFace() override { return Label().font().family().toStdString(); }
  testing_support::Rgb BackgroundColour() override {
    // Inside the line around the window, right of the label.
    const QImage image = Window().grab().toImage();
    return RgbOf(image.pixelColor(image.width() - 2, image.height() - 2));
  }
  testing_support::Rgb TextColour() override {
    return RgbOf(Label().palette().color(Label().foregroundRole()));
  }
  testing_support::Rgb DesktopToolTipBackground() override {
    return RgbOf(QToolTip::palette().color(QPalette::ToolTipBase));
  }
  testing_support::Rgb DesktopToolTipText() override {
    return RgbOf(QToolTip::palette().color(QPalette::ToolTipText));
  }

 private:
  QWidget& Window() {
    desktop::FormView* view = binding_.ViewOf(form_);
    if (view == nullptr || view->Window() == nullptr) throw std::runtime_error("no tooltip view");
    return *view->Window();
  }
  QLabel& Label() {
    auto* label = Window().findChild<QLabel*>("Label1");
    if (label == nullptr) throw std::runtime_error("no Label1");
    return *label;
  }

  desktop::QtWindowBinding& binding_;
  const tooltip::frmToolTip& form_;
  QWidget& drawing_;
};

class QtHiddenFormProbe : public testing_support::HiddenFormProbe {
 public:
  QtHiddenFormProbe(desktop::QtWindowBinding& binding, const module::Form& form, QWidget& drawing)
      : binding_(binding), form_(form), drawing_(drawing) {}
  bool Shown() override { return Window() != nullptr && Window()->isVisible(); }
  testing_support::WindowFrame Frame() override { return FrameOf(*Window()); }
  bool DrawingActive() override { return QApplication::activeWindow() == &drawing_; }
  bool Exists() override { return Window() != nullptr; }
  std::string Caption() override { return Window()->windowTitle().toStdString(); }
  void CloseFromWindowMenu() override {
    QCloseEvent close;
    QApplication::sendEvent(Window(), &close);
  }

 private:
  QWidget* Window() {
    desktop::FormView* view = binding_.ViewOf(form_);
    return view != nullptr ? view->Window() : nullptr;
  }

  desktop::QtWindowBinding& binding_;
  const module::Form& form_;
  QWidget& drawing_;
};

using CommandWindows = Viewer;

// The table of what the tooltip does holds for the Qt window as it holds
// for the Win32 window (CommandWindows.TheToolTipKeepsTheFormsFrameFocusPlaceAndColours).
TEST_F(CommandWindows, TheToolTipKeepsTheFormsFrameFocusPlaceAndColours) {
  testing_support::RunToolTipTable([&](const testing_support::ToolTipSteps& steps) {
    Open({plan_path});
    QApplication::setActiveWindow(&Window());
    // The pointer on the sheet lets the tooltip be seen; the hover timer
    // that the move started is stopped, so only the table shows it.
    MoveTo("plain");
    desktop->Library().State().CommandForm->Timer1().SetEnabled(false);
    tooltip::frmToolTip& form = *desktop->Library().State().ToolTipForm;
    form.EnsureLoaded();
    desktop->Windows().EnsureView(form);
    QtToolTipProbe probe(desktop->Windows(), form, Window());
    steps(desktop->Library(), form, probe);
  });
}

// The table of what the hidden form does holds for the Qt window as it
// holds for the Win32 window (CommandWindows.TheHiddenFormIsNeverShownAndItsCloseEndsTheCommand).
TEST_F(CommandWindows, TheHiddenFormIsNeverShownAndItsCloseEndsTheCommand) {
  testing_support::RunHiddenFormTable([&](const testing_support::HiddenFormSteps& steps) {
    Open({plan_path});
    QApplication::setActiveWindow(&Window());
    addin::frmHyperlinks& form =
        dynamic_cast<addin::frmHyperlinks&>(*desktop->Library().State().CommandForm);
    ASSERT_NE(desktop->Windows().EnsureView(form), nullptr);
    QtHiddenFormProbe probe(desktop->Windows(), form, Window());
    steps(form, probe, [&] {
      Host().RunPending();
      return Host().CommandRunning();
    });
  });
}

}  // namespace
