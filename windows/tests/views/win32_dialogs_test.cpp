// SPDX-License-Identifier: Apache-2.0
// Message boxes with the buttons and icon asked for, answered through their
// real buttons; the open-file dialog's filter in the system's form.
#include "windows/services/win32_dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window_test_support.h"
#include "windows/views/driver.h"

namespace {

namespace driver = windows::views::driver;
using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

// Opens real message boxes and compares their title, text, buttons and icon, and the answer
// returned, with what was asked for; a second test checks how a filter string is converted. The
// MessageBox call blocks until a button is pressed, so the press has to come from inside the box's
// own message loop: a StandardDialogAnswer set up beforehand finds the box, records its state and
// presses the button.
TEST(Win32Dialogs, AMessageBoxOffersTheButtonsAskedForAndGivesTheOnePressed) {
  struct Case {
    MessageButtons buttons;
    MessageIcon icon;
    // Compared in order with the buttons read from the box. The lists here run by ascending
    // identifier, so IDCANCEL (2) stands before IDYES (6) and IDNO (7), whatever the order on the
    // screen.
    std::vector<int> ids;
    int pressed;
    MessageAnswer answer;
  };
  for (const Case& c :
       {Case{MessageButtons::YesNo, MessageIcon::Question, {IDYES, IDNO}, IDNO, MessageAnswer::No},
        Case{MessageButtons::Ok, MessageIcon::None, {IDOK}, IDOK, MessageAnswer::Ok},
        Case{MessageButtons::OkCancel,
             MessageIcon::Warning,
             {IDOK, IDCANCEL},
             IDCANCEL,
             MessageAnswer::Cancel},
        Case{MessageButtons::YesNoCancel,
             MessageIcon::Critical,
             {IDCANCEL, IDYES, IDNO},
             IDYES,
             MessageAnswer::Yes}}) {
    SCOPED_TRACE(c.pressed);
    com_windows_testing::DrawingWindow drawing;
    platform::win32::Win32Dialogs dialogs;
    driver::MessageBoxState shown;
    com_windows_testing::StandardDialogAnswer answer([&](HWND box) {
      // The box is read before it is answered, since pressing a button closes it.
      shown = driver::ReadMessageBox(box);
      driver::Answer(box, c.pressed);
    });
    const MessageAnswer got = dialogs.MessageBox("Remove the link \xE2\x80\x9Cgarage\xE2\x80\x9D?",
                                                 "Remove Links", c.buttons, c.icon);
    // Without an answer the recorded state would be empty and the comparisons below would mean
    // nothing.
    ASSERT_TRUE(answer.Answered());
    EXPECT_EQ(got, c.answer);
    EXPECT_EQ(shown.title, "Remove Links");
    EXPECT_EQ(shown.text, "Remove the link \xE2\x80\x9Cgarage\xE2\x80\x9D?");
    EXPECT_EQ(shown.buttons, c.ids);
    // Only the presence of an icon is compared, not which one it is.
    EXPECT_EQ(shown.has_icon, c.icon != MessageIcon::None);
  }
}

TEST(Win32Dialogs, TheFilterBecomesNulSeparatedPairs) {
  using namespace std::string_literals;
  // The s suffix keeps the literal's full length; as a plain pointer it would end at the first
  // NUL. Each bar becomes one NUL, and two more close the list.
  EXPECT_EQ(platform::win32::FilterOf("All Files (*.*)|*.*|Drawings (*.tsq)|*.tsq"),
            L"All Files (*.*)\0*.*\0Drawings (*.tsq)\0*.tsq\0\0"s);
  EXPECT_EQ(platform::win32::FilterOf(""), L"\0\0"s);
}

}  // namespace
