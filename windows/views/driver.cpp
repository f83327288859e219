// SPDX-License-Identifier: Apache-2.0
#include "windows/views/driver.h"

#include <algorithm>

#include "windows/services/wide_text.h"
#include "windows/views/common_controls_header.h"
#include "windows/views/control_text.h"
#include "windows/views/text_offsets.h"
#include "windows/views/window_class.h"

namespace windows::views::driver {

namespace {

using platform::win32::Narrow;
using platform::win32::Widen;

// Carries the wanted name into an enumeration callback and the match back out. Its address travels
// as the LPARAM, which works for a local variable because EnumWindows and EnumChildWindows return
// only after their last callback; `found` stays null when nothing matches.
struct Search {
  std::wstring name;
  HWND found = nullptr;
};

BOOL CALLBACK MatchForm(HWND window, LPARAM context) {
  auto& search = *reinterpret_cast<Search*>(context);
  DWORD process = 0;
  ::GetWindowThreadProcessId(window, &process);
  // EnumWindows walks other processes' windows too, so the process is compared first and the name
  // is read only from windows of this one. Returning FALSE ends the walk at the first match.
  if (process == ::GetCurrentProcessId() && ModelNameOf(window) == search.name) {
    search.found = window;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK MatchControl(HWND window, LPARAM context) {
  auto& search = *reinterpret_cast<Search*>(context);
  if (ModelNameOf(window) == search.name) {
    search.found = window;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK MatchStandardDialog(HWND window, LPARAM context) {
  wchar_t name[16] = {};
  ::GetClassNameW(window, name, 16);
  // #32770 is the class name of the system's dialogs. The buffer cuts longer class names to 15
  // characters, which can't make them equal to these six.
  if (std::wstring_view(name) == L"#32770" && ::IsWindowVisible(window)) {
    *reinterpret_cast<HWND*>(context) = window;
    return FALSE;
  }
  return TRUE;
}

bool IsCombo(HWND window) {
  wchar_t name[16] = {};
  ::GetClassNameW(window, name, 16);
  // Window class names ignore case, so the comparison does too.
  return ::CompareStringOrdinal(name, -1, L"COMBOBOX", -1, TRUE) == CSTR_EQUAL;
}

// The text field a typing goes to: a combo box's own field inside it.
HWND FieldOf(HWND field) {
  if (!IsCombo(field)) return field;
  COMBOBOXINFO info{};
  // GetComboBoxInfo fails unless cbSize is set beforehand; the combo box itself is then used.
  info.cbSize = sizeof(info);
  if (::GetComboBoxInfo(field, &info) && info.hwndItem != nullptr) return info.hwndItem;
  return field;
}

// What a control tells its parent, as the control itself would send it.
void NotifyParent(HWND control, WORD code) {
  ::SendMessageW(::GetParent(control), WM_COMMAND,
                 MAKEWPARAM(static_cast<WORD>(::GetDlgCtrlID(control)), code),
                 reinterpret_cast<LPARAM>(control));
}

}  // namespace

HWND FindForm(std::string_view form) {
  Search search{Widen(form)};
  ::EnumWindows(MatchForm, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND FindControl(HWND form_window, std::string_view control) {
  // With a null parent EnumChildWindows would walk the top-level windows instead, so a missing
  // form has to end the search here.
  if (form_window == nullptr) return nullptr;
  // The enumeration also descends into children of children, so a control inside a panel or frame
  // is found from the form's window.
  Search search{Widen(control)};
  ::EnumChildWindows(form_window, MatchControl, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::string NameOf(HWND window) { return Narrow(ModelNameOf(window)); }

bool Shown(HWND window) { return window != nullptr && ::IsWindowVisible(window) != FALSE; }

bool Reachable(HWND window) {
  if (!Shown(window)) return false;
  for (HWND at = window; at != nullptr; at = ::GetParent(at)) {
    if (!::IsWindowEnabled(at)) return false;
    // A window without WS_CHILD is the last one checked. GetParent would go on from a popup to its
    // owner, and a disabled owner would then make the popup's controls count as unreachable.
    if ((::GetWindowLongPtrW(at, GWL_STYLE) & WS_CHILD) == 0) break;
  }
  return true;
}

RECT PlaceInParent(HWND window) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  // GetWindowRect gives screen coordinates. For a child both corners are mapped as two points:
  // with the parent's client area starting at (100, 200), a top left corner at (110, 220) becomes
  // (10, 20).
  if ((::GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) != 0) {
    ::MapWindowPoints(nullptr, ::GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
  }
  return rect;
}

// The focus moves first, so focus handlers run before the text changes. EM_REPLACESEL makes the
// edit control send EN_CHANGE to its parent as typing does; an empty `text` deletes what was
// there.
void Type(HWND field, std::string_view text) {
  ::SetFocus(field);
  HWND edit = FieldOf(field);
  ::SendMessageW(edit, EM_SETSEL, 0, -1);
  const std::wstring typed = Widen(text);
  ::SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(typed.c_str()));
}

void SelectText(HWND field, std::size_t start, std::size_t length) {
  HWND edit = FieldOf(field);
  const std::string text = Narrow(WindowText(edit));
  // Edit controls count UTF-16 units, callers count bytes. In "aéb", start 1 and length 2 cover
  // the two bytes of é, so the selection runs from unit 1 to unit 2.
  const std::size_t from = Utf16Offset(text, start);
  const std::size_t to = Utf16Offset(text, start + length);
  ::SendMessageW(edit, EM_SETSEL, from, static_cast<LPARAM>(to));
}

void Click(HWND button) { ::SendMessageW(button, BM_CLICK, 0, 0); }

void SetChecked(HWND box, bool checked) {
  if ((ReadCheck(box) == Check::On) != checked) {
    Click(box);
  } else {
    ::SetFocus(box);
  }
}

void SelectRows(HWND list, const std::vector<std::size_t>& rows) {
  ::SetFocus(list);
  // The index -1 addresses every item, and a zero state under this mask clears both bits. Without
  // this step, rows selected earlier could stay selected beside the new ones.
  LVITEMW clear{};
  clear.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  ::SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&clear));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | (i + 1 == rows.size() ? LVIS_FOCUSED : 0u);
    ::SendMessageW(list, LVM_SETITEMSTATE, rows[i], reinterpret_cast<LPARAM>(&state));
  }
  // Changing item states sends no NM_CLICK, so the notification is built by hand and sent once the
  // selection is final. Rows {2, 5} give item 5 with the Ctrl flag, {4} gives item 4 without it,
  // and no rows give -1.
  NMITEMACTIVATE click{};
  click.hdr.hwndFrom = list;
  click.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(list));
  click.hdr.code = NM_CLICK;
  click.iItem = rows.empty() ? -1 : static_cast<int>(rows.back());
  if (!rows.empty()) click.uKeyFlags = rows.size() > 1 ? LVKF_CONTROL : 0;
  ::SendMessageW(::GetParent(list), WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
}

void PickEntry(HWND combo, std::size_t entry) {
  ::SetFocus(combo);
  ::SendMessageW(combo, CB_SETCURSEL, entry, 0);
  // CB_SETCURSEL sends no CBN_SELCHANGE by itself, so it is sent here, after the new entry has
  // become current.
  NotifyParent(combo, CBN_SELCHANGE);
}

// The messages go straight to the window and pass no message loop, so no TranslateMessage turns
// them into WM_CHAR. Text is entered with Type instead.
void PressKey(HWND form_window, int key, bool shift) {
  BYTE keys[256] = {};
  ::GetKeyboardState(keys);
  const BYTE shift_before = keys[VK_SHIFT];
  if (shift) {
    // The high bit marks the key as down in this thread's keyboard state, where GetKeyState looks.
    keys[VK_SHIFT] = 0x80;
    ::SetKeyboardState(keys);
  }
  HWND focus = ::GetFocus();
  HWND target = focus != nullptr && (focus == form_window || ::IsChild(form_window, focus))
                    ? focus
                    : form_window;
  const UINT scan = ::MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC);
  // The low word is a repeat count of 1 and bits 16 to 23 hold the scan code: 0x1C gives
  // 0x001C0001. The key up adds bits 30 (was down) and 31 (released), giving 0xC01C0001.
  const LPARAM down = 1 | (static_cast<LPARAM>(scan) << 16);
  ::SendMessageW(target, WM_KEYDOWN, static_cast<WPARAM>(key), down);
  // Handling the key down may destroy the target, for example when the key closes its window; no
  // key up is sent then.
  if (::IsWindow(target)) {
    ::SendMessageW(target, WM_KEYUP, static_cast<WPARAM>(key),
                   down | (LPARAM{1} << 30) | (LPARAM{1} << 31));
  }
  // The state is read afresh and only Shift is put back, so changes that handlers made to other
  // keys survive.
  if (shift) {
    ::GetKeyboardState(keys);
    keys[VK_SHIFT] = shift_before;
    ::SetKeyboardState(keys);
  }
}

std::string Text(HWND window) { return Narrow(WindowText(window)); }

TextField ReadTextField(HWND edit) {
  const std::wstring text = WindowText(edit);
  const TextSelection selection = SelectionOf(edit, text);
  return {Narrow(text), selection.start, selection.length};
}

Check ReadCheck(HWND box) {
  const LRESULT state = ::SendMessageW(box, BM_GETCHECK, 0, 0);
  return state == BST_CHECKED ? Check::On : state == BST_INDETERMINATE ? Check::Grayed : Check::Off;
}

ComboState ReadCombo(HWND combo) {
  ComboState state{Text(combo), {}};
  const int count = static_cast<int>(::SendMessageW(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    const LRESULT length = ::SendMessageW(combo, CB_GETLBTEXTLEN, i, 0);
    // CB_GETLBTEXTLEN leaves out the terminating null, hence one more unit: "Web" needs 4, and the
    // resize below cuts it back to 3. An error result (-1) counts as length 0.
    std::wstring entry(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
    ::SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(entry.data()));
    entry.resize(static_cast<std::size_t>(std::max<LRESULT>(length, 0)));
    state.entries.push_back(Narrow(entry));
  }
  return state;
}

ListState ReadList(HWND list) {
  ListState state;
  const LONG_PTR style = ::GetWindowLongPtrW(list, GWL_STYLE);
  state.multiple_selection = (style & LVS_SINGLESEL) == 0;
  // The view type is a value inside LVS_TYPEMASK, not a single flag, so the masked bits are
  // compared as a whole.
  state.report_view = (style & LVS_TYPEMASK) == LVS_REPORT;
  const auto options = static_cast<DWORD>(::SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
  state.full_row_select = (options & LVS_EX_FULLROWSELECT) != 0;
  state.grid_lines = (options & LVS_EX_GRIDLINES) != 0;
  HWND header = reinterpret_cast<HWND>(::SendMessageW(list, LVM_GETHEADER, 0, 0));
  const int columns =
      header != nullptr ? static_cast<int>(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
  for (int column = 0; column < columns; ++column) {
    wchar_t heading[256] = {};
    LVCOLUMNW item{};
    item.mask = LVCF_TEXT | LVCF_WIDTH;
    item.pszText = heading;
    item.cchTextMax = 256;
    ::SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(column),
                   reinterpret_cast<LPARAM>(&item));
    state.headings.push_back(Narrow(heading));
    state.column_widths.push_back(item.cx);
  }
  const int rows = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  for (int row = 0; row < rows; ++row) {
    ListRow read;
    // At least one column is read, so rows of a list without columns still give their main text.
    // Texts beyond 1023 characters are cut.
    for (int column = 0; column < std::max(columns, 1); ++column) {
      wchar_t text[1024] = {};
      LVITEMW item{};
      item.iSubItem = column;
      item.pszText = text;
      item.cchTextMax = 1024;
      ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&item));
      read.texts.push_back(Narrow(text));
    }
    const auto flags = static_cast<UINT>(::SendMessageW(
        list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED | LVIS_FOCUSED));
    read.selected = (flags & LVIS_SELECTED) != 0;
    read.focused = (flags & LVIS_FOCUSED) != 0;
    state.rows.push_back(std::move(read));
  }
  return state;
}

std::string FocusedControl() {
  // Up to the form's own window, which is no control.
  for (HWND at = ::GetFocus(); at != nullptr; at = ::GetParent(at)) {
    // Tested before the name, because the form's window carries a model name too and would
    // otherwise be reported as a control.
    if ((::GetWindowLongPtrW(at, GWL_STYLE) & WS_CHILD) == 0) break;
    std::wstring name = ModelNameOf(at);
    if (!name.empty()) return Narrow(name);
  }
  return {};
}

HWND FindStandardDialog() {
  // Only windows of the calling thread are searched, so the call must come from the thread that
  // shows the dialog.
  HWND found = nullptr;
  ::EnumThreadWindows(::GetCurrentThreadId(), MatchStandardDialog,
                      reinterpret_cast<LPARAM>(&found));
  return found;
}

MessageBoxState ReadMessageBox(HWND box) {
  MessageBoxState state;
  state.title = Text(box);
  // The box's text is the static control with the id 0xFFFF; its icon a
  // static control with the id 20 (0x440 in Wine's boxes).
  if (HWND text = ::GetDlgItem(box, 0xFFFF)) state.text = Text(text);
  for (int id : {20, 0x440}) {
    HWND icon = ::GetDlgItem(box, id);
    if (icon == nullptr || !::IsWindowVisible(icon)) continue;
    if (auto shown = reinterpret_cast<HICON>(::SendMessageW(icon, STM_GETICON, 0, 0))) {
      state.has_icon = true;
      state.icon = shown;
    }
  }
  // The ids are tried in this fixed order, so `buttons` follows it and not the order on the
  // screen.
  for (int id : {IDOK, IDCANCEL, IDYES, IDNO}) {
    HWND button = ::GetDlgItem(box, id);
    if (button != nullptr && ::IsWindowVisible(button)) state.buttons.push_back(id);
  }
  return state;
}

void Answer(HWND box, int id) {
  if (HWND button = ::GetDlgItem(box, id)) {
    Click(button);
  } else {
    ::SendMessageW(box, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0);
  }
}

namespace {

// The file dialog's controls by their ids in the system's dialog
// templates: the file name as the combo box cmb13 of the explorer-style
// dialog or the field edt1 of the older one, the file types' combo box
// cmb1 and the read-only check box chx1.
constexpr int kFileNameCombo = 0x47C;
constexpr int kFileNameField = 0x480;
constexpr int kFileTypes = 0x470;
constexpr int kReadOnlyBox = 0x410;

HWND FileNameOf(HWND dialog) {
  HWND name = ::GetDlgItem(dialog, kFileNameCombo);
  return name != nullptr ? name : ::GetDlgItem(dialog, kFileNameField);
}

}  // namespace

bool IsFileDialog(HWND window) {
  wchar_t name[16] = {};
  ::GetClassNameW(window, name, 16);
  // Message boxes share the dialog class; the file name field tells the two apart.
  return std::wstring_view(name) == L"#32770" && FileNameOf(window) != nullptr;
}

FileDialogState ReadFileDialog(HWND dialog) {
  FileDialogState state;
  state.title = Text(dialog);
  if (HWND types = ::GetDlgItem(dialog, kFileTypes)) state.file_types = ReadCombo(types).entries;
  if (HWND name = FileNameOf(dialog)) state.file_name = Text(name);
  HWND read_only = ::GetDlgItem(dialog, kReadOnlyBox);
  state.offers_read_only = read_only != nullptr && ::IsWindowVisible(read_only);
  return state;
}

void AnswerFileDialog(HWND dialog, const std::optional<std::string>& path) {
  // Only a missing path cancels. An empty string still goes on to IDOK, with an emptied field.
  if (!path) {
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return;
  }
  if (HWND name = FileNameOf(dialog)) ::SetWindowTextW(FieldOf(name), Widen(*path).c_str());
  ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

}  // namespace windows::views::driver
