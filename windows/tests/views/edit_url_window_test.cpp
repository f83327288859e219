// SPDX-License-Identifier: Apache-2.0
// The link editor as a Win32 dialog: every panel shows the model's controls
// where the model places them, with its captions, fonts and list; the user's
// input through the real window messages reaches the form's handlers; the
// dialog is modal over the drawing until it is hidden or closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "editor/frm_edit_url.h"
#include "module/module_state.h"
#include "screenshot_support.h"
#include "support/edit_url_table.h"
#include "window_test_support.h"
#include "windows/views/driver.h"

namespace {

namespace driver = windows::views::driver;
using com_windows_testing::ShowModalRunning;
using com_windows_testing::StandardDialogAnswer;
using com_windows_testing::WindowSession;

std::string WindowName(const module::Control& control) {
  return control.index >= 0 ? control.Name() + "_" + std::to_string(control.index) : control.Name();
}

// The dialog as the thread shows it now.
HWND Dialog() { return driver::FindForm("frmEditURL"); }
HWND Control(const module::Control& control) {
  return driver::FindControl(Dialog(), WindowName(control));
}

// Opens the editor on `object` in `mode` and runs `actions` while it is
// shown; fails when the actions leave it shown.
void OpenEditor(WindowSession& f, std::int16_t mode, const std::string& object,
                const std::function<void(editor::frmEditURL&)>& actions) {
  f.State().DialogMode = mode;
  f.State().CurrentObject = f.host.FindObject(object);
  if (mode == module::ModeEdit) {
    f.State().CurrentLinkName = "notes";
    f.State().CurrentLinkTarget = "file:///tmp/notes.txt";
  }
  editor::frmEditURL& form = editor::EditURL(f.library);
  EXPECT_FALSE(ShowModalRunning(form, [&] { actions(form); })) << "the dialog stayed shown";
}

// Every control of the form that has a window is shown as its model says,
// at its model place, with its model caption.
void ExpectDrawnAsTheModel(WindowSession& f, const editor::frmEditURL& form) {
  const std::int32_t tx = f.win32_screen.TwipsPerPixelX();
  const std::int32_t ty = f.win32_screen.TwipsPerPixelY();
  HWND dialog = Dialog();
  ASSERT_TRUE(driver::Shown(dialog));
  EXPECT_EQ(driver::Text(dialog), form.Caption());
  RECT outer{};
  ::GetWindowRect(dialog, &outer);
  EXPECT_EQ(outer.right - outer.left, form.Geometry().width / tx);
  EXPECT_EQ(outer.bottom - outer.top, form.Geometry().height / ty);
  for (const module::Control* control : form.Controls()) {
    if (control->Font() == nullptr) continue;  // no window of its own
    SCOPED_TRACE(WindowName(*control));
    HWND window = driver::FindControl(dialog, WindowName(*control));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(driver::Shown(window), control->Shown());
    if (!control->Shown()) continue;
    const RECT place = driver::PlaceInParent(window);
    EXPECT_EQ(place.left, control->geometry.left / tx);
    EXPECT_EQ(place.top, control->geometry.top / ty);
    EXPECT_EQ(place.right - place.left, control->geometry.width / tx);
    // A combo box is as high as its field, whatever its model says.
    if (dynamic_cast<const module::ComboBox*>(control) == nullptr) {
      EXPECT_EQ(place.bottom - place.top, control->geometry.height / ty);
    }
    EXPECT_EQ(::IsWindowEnabled(window) != FALSE, control->enabled);
    if (const auto* label = dynamic_cast<const module::Label*>(control)) {
      EXPECT_EQ(driver::Text(window), label->caption);
    } else if (const auto* button = dynamic_cast<const module::Button*>(control)) {
      EXPECT_EQ(driver::Text(window), button->caption);
    } else if (const auto* frame = dynamic_cast<const module::Frame*>(control)) {
      EXPECT_EQ(driver::Text(window), frame->caption);
    } else if (const auto* box = dynamic_cast<const module::CheckBox*>(control)) {
      EXPECT_EQ(driver::Text(window), box->caption);
    } else if (const auto* text = dynamic_cast<const module::TextBox*>(control)) {
      const driver::TextField field = driver::ReadTextField(window);
      EXPECT_EQ(field.text, text->Text());
      EXPECT_EQ(field.sel_start, text->SelStart());
      EXPECT_EQ(field.sel_length, text->SelLength());
    } else if (const auto* list = dynamic_cast<const module::ListView*>(control)) {
      const driver::ListState shown = driver::ReadList(window);
      EXPECT_TRUE(shown.report_view);
      EXPECT_EQ(shown.full_row_select, list->full_row_select);
      EXPECT_EQ(shown.grid_lines, list->grid_lines);
      EXPECT_EQ(shown.multiple_selection, list->MultiSelect());
      ASSERT_EQ(shown.headings.size(), list->columns.size());
      // The last column ends at the client area's edge, no farther: the
      // list shows no horizontal scroll bar.
      RECT client{};
      ::GetClientRect(window, &client);
      int used = 0;
      for (std::size_t i = 0; i < list->columns.size(); ++i) {
        SCOPED_TRACE(list->columns[i].heading);
        EXPECT_EQ(shown.headings[i], list->columns[i].heading);
        const int wanted = list->columns[i].width / tx;
        if (i + 1 < list->columns.size()) {
          EXPECT_EQ(shown.column_widths[i], wanted);
        } else {
          EXPECT_EQ(shown.column_widths[i],
                    std::min(wanted, static_cast<int>(client.right) - used));
        }
        used += shown.column_widths[i];
      }
      EXPECT_LE(used, client.right);
      EXPECT_EQ(::GetWindowLongPtrW(window, GWL_STYLE) & WS_HSCROLL, 0)
          << "a horizontal scroll bar";
      ASSERT_EQ(shown.rows.size(), list->rows.size());
      for (std::size_t i = 0; i < list->rows.size(); ++i) {
        EXPECT_EQ(shown.rows[i].texts.front(), list->rows[i].text);
        EXPECT_EQ(shown.rows[i].selected, list->rows[i].selected);
      }
    }
  }
  const module::Control* focused = form.ActiveControl();
  EXPECT_EQ(driver::FocusedControl(), focused != nullptr ? WindowName(*focused) : "");
}

// The link editor's Win32 window as the table of what the editor does
// asks it: keys sent to the focused control as the message loop delivers
// them, the focus and the default button read from the windows.
class Win32DialogProbe : public testing_support::DialogProbe {
 public:
  explicit Win32DialogProbe(const editor::frmEditURL& form) : form_(form) {}
  bool Shown() override { return driver::Shown(Dialog()); }
  void PressKey(std::int16_t key, bool shift) override { driver::PressKey(Dialog(), key, shift); }
  std::string FocusedControl() override { return driver::FocusedControl(); }
  std::vector<std::string> DefaultButtons() override {
    std::vector<std::string> names;
    for (const module::Control* control : form_.Controls()) {
      if (dynamic_cast<const module::Button*>(control) == nullptr) continue;
      HWND button = Control(*control);
      if (button == nullptr || !driver::Shown(button)) continue;
      if ((::GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
        names.push_back(WindowName(*control));
      }
    }
    return names;
  }
  std::vector<int> ColumnWidths(const std::string& list) override {
    return driver::ReadList(driver::FindControl(Dialog(), list)).column_widths;
  }
  void TypeInto(const std::string& field, const std::string& text) override {
    driver::Type(driver::FindControl(Dialog(), field), text);
  }
  void Click(const std::string& button) override {
    driver::Click(driver::FindControl(Dialog(), button));
  }

 private:
  const editor::frmEditURL& form_;
};

// The table of what the editor does on each panel holds for the Win32
// window as it holds for the Qt dialog (EditUrlDialog.EveryPanelKeepsTheFormsKeysFocusAndColumns).
TEST(EditUrlWindow, EveryPanelKeepsTheFormsKeysFocusAndColumns) {
  testing_support::RunEditUrlTable(
      [](const testing_support::EditUrlCase& c, const testing_support::EditUrlSteps& steps) {
        WindowSession f;
        OpenEditor(f, c.mode, c.linked ? "linked" : "plain", [&](editor::frmEditURL& form) {
          Win32DialogProbe probe(form);
          steps(form, probe, f.document_path);
        });
      });
}

TEST(EditUrlWindow, EachPanelShowsTheModelInEveryLanguage) {
  struct Case {
    const char* language;
    std::int16_t mode;
    const char* object;
    bool to_sheets;  // a link into the open drawing brings the sheet panel
    const char* shot;
  };
  std::vector<Case> cases;
  for (const char* language : {"en", "de", "ja"}) {
    cases.push_back({language, module::ModeAdd, "plain", false, "add"});
    cases.push_back({language, module::ModeChooseToEdit, "linked", false, "choose-to-edit"});
    cases.push_back({language, module::ModeEdit, "linked", false, "edit"});
    cases.push_back({language, module::ModeChooseToRemove, "linked", false, "choose-to-remove"});
    cases.push_back({language, module::ModeAdd, "plain", true, "sheets"});
  }
  for (const Case& c : cases) {
    const std::string shot = std::string("editor-") + c.shot + "-" + c.language;
    SCOPED_TRACE(shot);
    WindowSession f(c.language);
    OpenEditor(f, c.mode, c.object, [&](editor::frmEditURL& form) {
      if (c.to_sheets) {
        driver::Type(Control(form.txtHyperlink), "file://" + f.document_path);
        driver::Click(Control(form.cmdAdd));
        ASSERT_TRUE(form.picSheets.visible);
      }
      EXPECT_FALSE(::IsWindowEnabled(f.drawing.get())) << "the owner is disabled";
      ExpectDrawnAsTheModel(f, form);
      const com_windows_testing::RgbImage image = com_windows_testing::Capture(Dialog());
      EXPECT_TRUE(com_windows_testing::HasContent(image));
      EXPECT_FALSE(com_windows_testing::SaveScreenshot(image, shot).empty());
      driver::PressKey(Dialog(), VK_ESCAPE);
    });
    EXPECT_FALSE(driver::Shown(Dialog())) << "Escape hides the dialog";
    EXPECT_TRUE(::IsWindowEnabled(f.drawing.get())) << "the owner is enabled again";
  }
}

// Typing, selecting, checking, Tab, the Add button and Enter, each sent to
// the real controls, reach the form; its answers show in the controls.
TEST(EditUrlWindow, InputThroughTheControlsReachesTheFormsHandlers) {
  WindowSession f;
  // A host name in Japanese: the model counts bytes of UTF-8, the control
  // units of UTF-16.
  const std::string typed = "http://\xE4\xBE\x8B\xE3\x81\x88.jp/garden";
  bool closed = false;
  OpenEditor(f, module::ModeAdd, "plain", [&](editor::frmEditURL& form) {
    HWND link = Control(form.txtHyperlink);
    driver::Type(link, typed);
    EXPECT_EQ(form.txtHyperlink.Text(), typed);
    EXPECT_EQ(form.txtHyperlink.SelStart(), typed.size());
    driver::SelectText(link, 7, 6);
    EXPECT_EQ(form.txtHyperlink.SelStart(), 7u);
    EXPECT_EQ(form.txtHyperlink.SelLength(), 6u);
    EXPECT_EQ(form.txtHyperlink.SelText(), "\xE4\xBE\x8B\xE3\x81\x88");

    driver::Type(Control(form.txtName), "Garden");
    EXPECT_EQ(form.ActiveControl(), &form.txtName);
    EXPECT_EQ(form.txtName.Text(), "Garden");
    driver::SetChecked(Control(form.chkMakeDefault), true);
    EXPECT_EQ(form.chkMakeDefault.value, module::CheckState::Checked);
    EXPECT_EQ(driver::ReadCheck(Control(form.chkMakeDefault)), driver::Check::On);
    // Tab goes along the panel's order: the check box, then Browse.
    driver::PressKey(Dialog(), VK_TAB);
    EXPECT_EQ(form.ActiveControl(), &form.cmdBrowse);
    EXPECT_EQ(driver::FocusedControl(), "cmdBrowse");
    // Shift+Tab goes back along the same order, and from the first control
    // on to the last.
    driver::PressKey(Dialog(), VK_TAB, true);
    EXPECT_EQ(driver::FocusedControl(), "chkMakeDefault");
    for (const char* expected : {"txtName", "txtHyperlink", "cmdOK", "cmdCancel_0"}) {
      driver::PressKey(Dialog(), VK_TAB, true);
      EXPECT_EQ(driver::FocusedControl(), expected);
    }
    EXPECT_EQ(form.ActiveControl(), &form.cmdCancel[0]);
    driver::PressKey(Dialog(), VK_TAB);
    EXPECT_EQ(driver::FocusedControl(), "cmdOK");

    // Add stores the link; the link field gets the focus back with the part
    // after its scheme selected.
    driver::Click(Control(form.cmdAdd));
    EXPECT_EQ(driver::FocusedControl(), "txtHyperlink");
    const driver::TextField field = driver::ReadTextField(link);
    EXPECT_EQ(field.text, typed);
    EXPECT_EQ(field.sel_start, 7u);
    EXPECT_EQ(field.sel_length, typed.size() - 7);
    EXPECT_EQ(driver::Text(Control(form.txtName)), "Garden");
    // Enter on a text field presses the default button, OK, which closes.
    driver::PressKey(Dialog(), VK_RETURN);
    closed = !form.Loaded();
  });
  EXPECT_TRUE(closed);
  EXPECT_FALSE(driver::Shown(Dialog()));
  EXPECT_EQ(f.SetOf("plain", "_Hyperlinks"), std::vector<std::string>{"Garden<DEFAULT>=" + typed});
  EXPECT_TRUE(f.log.reports.empty());
}

// The list takes the rows clicked and the rows moved to with the keys; the
// Edit button then edits the row chosen last.
TEST(EditUrlWindow, TheListTakesClicksAndKeys) {
  WindowSession f;
  OpenEditor(f, module::ModeChooseToEdit, "linked", [&](editor::frmEditURL& form) {
    HWND list = Control(form.lvwLinks);
    driver::SelectRows(list, {1});
    EXPECT_EQ(form.lvwLinks.SelectedItem(), std::optional<std::size_t>(1));
    EXPECT_EQ(f.State().CurrentLinkName, "notes");
    driver::PressKey(Dialog(), VK_UP);
    EXPECT_EQ(form.lvwLinks.SelectedItem(), std::optional<std::size_t>(0));
    EXPECT_EQ(f.State().CurrentLinkName, "site");
    const driver::ListState shown = driver::ReadList(list);
    ASSERT_EQ(shown.rows.size(), 2u);
    EXPECT_TRUE(shown.rows[0].selected && shown.rows[0].focused);
    EXPECT_FALSE(shown.rows[1].selected);

    driver::Click(Control(form.cmdEditRemove));
    EXPECT_TRUE(driver::Shown(Control(form.picEdit)));
    EXPECT_FALSE(driver::Shown(Control(form.picLinks)));
    const driver::TextField field = driver::ReadTextField(Control(form.txtHyperlink));
    EXPECT_EQ(field.text, "http://www.example.com/site");
    EXPECT_EQ(field.sel_start, 7u);
    EXPECT_EQ(driver::Text(Control(form.txtName)), "site");
    ExpectDrawnAsTheModel(f, form);
    driver::PressKey(Dialog(), VK_ESCAPE);
  });
}

// Remove asks through a real message box, with the texts, buttons and icon
// of the question; Yes removes the rows chosen.
TEST(EditUrlWindow, RemovingAsksThroughAMessageBox) {
  WindowSession f;
  f.UseWindowsDialogs();
  driver::MessageBoxState asked;
  OpenEditor(f, module::ModeChooseToRemove, "linked", [&](editor::frmEditURL& form) {
    driver::SelectRows(Control(form.lvwLinks), {0, 1});
    StandardDialogAnswer answer([&](HWND box) {
      asked = driver::ReadMessageBox(box);
      driver::Answer(box, IDYES);
    });
    driver::Click(Control(form.cmdEditRemove));
    EXPECT_TRUE(answer.Answered());
  });
  EXPECT_EQ(asked.title, f.State().Texts.RemoveBoxTitle);
  EXPECT_EQ(asked.text.rfind(f.State().Texts.RemoveQuestion, 0), 0u) << asked.text;
  EXPECT_EQ(asked.buttons, (std::vector<int>{IDYES, IDNO}));
  EXPECT_TRUE(asked.has_icon);
  EXPECT_TRUE(f.SetOf("linked", "_Hyperlinks").empty());
  EXPECT_TRUE(f.log.reports.empty());
}

// Browse shows the real open-file dialog with the session's title; the
// file chosen there becomes the link, and the host's working folder stays
// where it was, though the file lies elsewhere.
TEST(EditUrlWindow, BrowseTakesTheFileOfTheOpenFileDialog) {
  WindowSession f;
  f.UseWindowsDialogs();
  const std::filesystem::path working = std::filesystem::current_path();
  ASSERT_NE(std::filesystem::path(f.document_path).parent_path(), working);
  std::string title;
  OpenEditor(f, module::ModeAdd, "plain", [&](editor::frmEditURL& form) {
    StandardDialogAnswer answer([&](HWND dialog) {
      title = driver::Text(dialog);
      driver::AnswerFileDialog(dialog, f.document_path);
    });
    driver::Click(Control(form.cmdBrowse));
    EXPECT_TRUE(answer.Answered());
    const std::string link = driver::Text(Control(form.txtHyperlink));
    EXPECT_EQ(link.rfind("file://", 0), 0u) << link;
    EXPECT_NE(link.find("plan.tsq"), std::string::npos) << link;
    EXPECT_EQ(form.txtHyperlink.Text(), link);
    // The next dialog opens in the folder of the file chosen last.
    StandardDialogAnswer cancel([&](HWND dialog) { driver::AnswerFileDialog(dialog, {}); });
    driver::Click(Control(form.cmdBrowse));
    EXPECT_TRUE(cancel.Answered());
    EXPECT_EQ(driver::Text(Control(form.txtHyperlink)), link);
    driver::PressKey(Dialog(), VK_ESCAPE);
  });
  EXPECT_EQ(title, f.State().Texts.BrowseTitle);
  EXPECT_EQ(std::filesystem::current_path(), working);
}

// Closing the dialog from its window menu unloads it; the modal loop
// ends, and the drawing can be used again.
TEST(EditUrlWindow, ClosingFromTheWindowMenuUnloadsIt) {
  WindowSession f;
  OpenEditor(f, module::ModeAdd, "plain",
             [&](editor::frmEditURL&) { ::SendMessageW(Dialog(), WM_CLOSE, 0, 0); });
  EXPECT_FALSE(editor::EditURL(f.library).Loaded());
  EXPECT_FALSE(driver::Shown(Dialog()));
  EXPECT_TRUE(::IsWindowEnabled(f.drawing.get()));
}

// A quit met in the modal loop ends it and is left for the loop outside.
TEST(EditUrlWindow, AQuitEndsTheModalLoopAndIsPostedAgain) {
  WindowSession f;
  editor::frmEditURL& form = editor::EditURL(f.library);
  f.State().DialogMode = module::ModeAdd;
  f.State().CurrentObject = f.host.FindObject("plain");
  ShowModalRunning(form, [] { ::PostQuitMessage(3); });
  MSG quit{};
  EXPECT_TRUE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(quit.wParam, 3u);
  EXPECT_TRUE(::IsWindowEnabled(f.drawing.get()));
  form.Hide();
}

}  // namespace
