// SPDX-License-Identifier: Apache-2.0
#pragma once
// Works the command's Win32 windows as a user would, through the real window
// messages, and reads back what their controls hold: for tests and for the
// Windows test host, which prints its transcript from what the windows
// show. Windows and controls are found by their models' names ("frmEditURL",
// "txtHyperlink", "cmdCancel_1"); texts are UTF-8 and text offsets count
// UTF-8 bytes, as the models count them.
//
// Every call is made on the thread that runs the windows. Calls that act
// send their messages (SendMessageW), so the controls and the form's
// handlers have answered when they return; only `PressKey` posts nothing
// either: it sends the key to the focused control, whose key preview hands
// it to the form first.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "windows/services/windows_header.h"

namespace windows::views::driver {

// ---- finding ---------------------------------------------------------------

// The top-level window of this process named `form` ("frmToolTip",
// "frmEditURL", "frmHyperlinks"), shown or not; none when there is none.
HWND FindForm(std::string_view form);
// The control named `control` inside `form_window`; none when it has none.
HWND FindControl(HWND form_window, std::string_view control);
// The model name a window carries; empty for none.
std::string NameOf(HWND window);
// Whether the window and every window around it is visible.
bool Shown(HWND window);
// Whether the user can reach the control: it and every window around it is
// visible and enabled.
bool Reachable(HWND window);
// A window's place and size in its parent's client area (the screen's for a
// top-level window).
RECT PlaceInParent(HWND window);

// ---- acting ----------------------------------------------------------------

// Gives a text field or combo box the focus and types `text` over its whole
// text (EM_SETSEL over everything, EM_REPLACESEL): the caret ends after it.
void Type(HWND field, std::string_view text);
// Selects `length` bytes after the caret offset `start` (EM_SETSEL), as the
// user drags over a text.
void SelectText(HWND field, std::size_t start, std::size_t length);
// Clicks a button or check box (BM_CLICK): it takes the focus, then its
// click follows.
void Click(HWND button);
// Sets a check box to `checked` with a click when it shows otherwise; it
// takes the focus either way.
void SetChecked(HWND box, bool checked);
// Gives the list the focus and clicks its rows (0-based; Ctrl held for the
// further ones): exactly these rows end up selected (LVM_SETITEMSTATE),
// the last one focused, and one click (NM_CLICK) follows. No rows: a click
// on empty space.
void SelectRows(HWND list, const std::vector<std::size_t>& rows);
// Gives the combo box the focus and picks its entry `entry` (0-based):
// CB_SETCURSEL and the notification the user's pick sends.
void PickEntry(HWND combo, std::size_t entry);
// Presses the virtual key `key` (down and up) on the focused window, or on
// `form_window` when none of its windows has the focus; with `shift` the
// thread's keyboard state holds Shift down meanwhile.
void PressKey(HWND form_window, int key, bool shift = false);

// ---- reading ---------------------------------------------------------------

// What WM_GETTEXT gives.
std::string Text(HWND window);

struct TextField {
  std::string text;
  std::size_t sel_start = 0;   // bytes of UTF-8
  std::size_t sel_length = 0;  // bytes of UTF-8
};
// A text field's text and selection.
TextField ReadTextField(HWND edit);

enum class Check { Off, On, Grayed };
Check ReadCheck(HWND box);

struct ComboState {
  std::string text;
  std::vector<std::string> entries;
};
ComboState ReadCombo(HWND combo);

struct ListRow {
  std::vector<std::string> texts;  // the row's text, then its sub-items
  bool selected = false;
  bool focused = false;
};
struct ListState {
  bool multiple_selection = false;
  bool report_view = false;
  bool full_row_select = false;
  bool grid_lines = false;
  std::vector<std::string> headings;
  std::vector<int> column_widths;  // pixels
  std::vector<ListRow> rows;
};
ListState ReadList(HWND list);

// The model name of the control with the keyboard focus (a combo box for
// the text field inside it); empty when no control has it (the form's
// window itself may).
std::string FocusedControl();

// ---- the standard dialogs ----------------------------------------------------

// The message box or open-file dialog the thread shows now (the standard
// dialog class), none when it shows none.
HWND FindStandardDialog();

struct MessageBoxState {
  std::string title;
  std::string text;
  // The buttons it offers, by their ids (IDOK, IDCANCEL, IDYES, IDNO).
  std::vector<int> buttons;
  bool has_icon = false;
  HICON icon = nullptr;  // the icon it shows, when it shows one
};
MessageBoxState ReadMessageBox(HWND box);
// Answers a message box with the button `id` (IDYES, IDNO, IDOK, IDCANCEL).
void Answer(HWND box, int id);

// Whether `window` is an open-file dialog: the standard dialog class with a
// file name field.
bool IsFileDialog(HWND window);

struct FileDialogState {
  std::string title;
  // The names of its file types, as its type combo box lists them; the
  // patterns behind them are the dialog's own and cannot be read back.
  std::vector<std::string> file_types;
  // What its file name field holds.
  std::string file_name;
  // Whether it offers "open as read-only" (its check box is shown).
  bool offers_read_only = false;
};
FileDialogState ReadFileDialog(HWND dialog);
// Answers an open-file dialog with `path` typed into its file name field
// and Open pressed; none cancels it. A path the dialog refuses leaves it
// shown (after the message box it may show first).
void AnswerFileDialog(HWND dialog, const std::optional<std::string>& path);

}  // namespace windows::views::driver
