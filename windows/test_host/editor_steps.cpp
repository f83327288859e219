// SPDX-License-Identifier: Apache-2.0
#include "windows/test_host/editor_steps.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "apps/replay/editor_choices.h"
#include "apps/replay/text_format.h"
#include "windows/views/driver.h"

namespace windows::test_host {

namespace driver = windows::views::driver;

namespace {

// Works the link editor's dialog through the window driver and reads it back as transcript lines.
// DriveEditor chooses a Drive overload by the step's type; apart from key steps, which go to the
// editor window itself, each overload first finds its control through Reachable, so a hidden or
// disabled one ends the step with StepFailure. ReadEditor goes the other way and describes only
// the panels now shown, reading a missing control as empty instead of failing. No state is kept
// between calls: controls are looked up by name each time.
constexpr const char* kEditorForm = "frmEditURL";
// The Cancel buttons, one per panel, answer to one name: the shown one.
constexpr int kCancelButtons = 3;

// The control `name` of `editor`, when the user can see and reach it.
HWND Reachable(HWND editor, const std::string& name) {
  HWND control = driver::FindControl(editor, name);
  if (control == nullptr || !driver::Shown(control))
    throw replay::StepFailure(name + " is not shown");
  if (!driver::Reachable(control)) throw replay::StepFailure(name + " is disabled");
  return control;
}

// Maps a script's button name to its window. A known button that is hidden or disabled fails in
// Reachable with that reason, while a name outside the list fails as no button.
HWND ButtonNamed(HWND editor, const std::string& name) {
  if (name == "cmdCancel") {
    // Tries cmdCancel_0 to cmdCancel_2 and takes the first one shown. Reachable then still checks
    // that it is enabled, and a failure names the indexed control.
    for (int i = 0; i < kCancelButtons; ++i) {
      HWND cancel = driver::FindControl(editor, name + "_" + std::to_string(i));
      if (cancel != nullptr && driver::Shown(cancel)) {
        return Reachable(editor, name + "_" + std::to_string(i));
      }
    }
    throw replay::StepFailure("cmdCancel is not shown");
  }
  for (const char* button : {"cmdAdd", "cmdOK", "cmdBrowse", "cmdEditRemove", "cmdSheetOK"}) {
    if (name == button) return Reachable(editor, name);
  }
  throw replay::StepFailure("no button " + replay::Quoted(name));
}

// The model's name for a control window's name: a control array's member
// "cmdCancel_1" is cmdCancel(1).
std::string ModelName(std::string name) {
  const std::size_t bar = name.rfind('_');
  // Only a non-empty run of digits after the last underscore counts as an index, so "cmdOK", "a_"
  // and "a_b" come back unchanged.
  if (bar != std::string::npos && bar + 1 < name.size() &&
      std::all_of(name.begin() + static_cast<std::ptrdiff_t>(bar) + 1, name.end(),
                  [](char c) { return c >= '0' && c <= '9'; })) {
    name = name.substr(0, bar) + "(" + name.substr(bar + 1) + ")";
  }
  return name;
}

module::CheckState StateOf(driver::Check check) {
  return check == driver::Check::On       ? module::CheckState::Checked
         : check == driver::Check::Grayed ? module::CheckState::Grayed
                                          : module::CheckState::Unchecked;
}

// A panel that does not exist counts as not shown.
bool PanelShown(HWND editor, const char* panel) {
  HWND window = driver::FindControl(editor, panel);
  return window != nullptr && driver::Shown(window);
}

std::string TextOf(HWND editor, const char* control) {
  HWND window = driver::FindControl(editor, control);
  return window != nullptr ? driver::Text(window) : std::string();
}

// A missing control still gets its line, filled from a default TextField.
void AddTextField(replay::DialogLines& lines, HWND editor, const char* name) {
  HWND window = driver::FindControl(editor, name);
  const driver::TextField field =
      window != nullptr ? driver::ReadTextField(window) : driver::TextField{};
  replay::AddControlLine(
      lines, name, replay::TextFieldLine(name, field.text, field.sel_start, field.sel_length));
}

void Drive(HWND editor, const replay::TypeStep& step) {
  // Only the two other typed fields are taken by name; whatever else the step names goes to
  // txtHyperlink.
  const std::string& field =
      step.field == "cboSheets" || step.field == "txtName" ? step.field : "txtHyperlink";
  driver::Type(Reachable(editor, field), step.text);
}

void Drive(HWND editor, const replay::PressStep& step) {
  driver::Click(ButtonNamed(editor, step.button));
}

void Drive(HWND editor, const replay::CheckStep& step) {
  driver::SetChecked(Reachable(editor, "chkMakeDefault"), step.checked);
}

void Drive(HWND editor, const replay::KeyStep& step) { driver::PressKey(editor, step.code); }

// The combo's entries are read at the time of the step, so the choice is made among what the
// dialog offers now.
void Drive(HWND editor, const replay::SelectSheetStep& step) {
  HWND combo = Reachable(editor, "cboSheets");
  driver::PickEntry(combo, replay::EntryToPick(step, driver::ReadCombo(combo).entries));
}

void Drive(HWND editor, const replay::SelectRowsStep& step) {
  HWND list = Reachable(editor, "lvwLinks");
  // The row count and selection mode come from the live list, since RowsToSelect needs both to
  // decide which rows the step means.
  const driver::ListState state = driver::ReadList(list);
  driver::SelectRows(list, replay::RowsToSelect(step, state.rows.size(), state.multiple_selection));
}

}  // namespace

// A form that exists but is hidden gives null, just like one that was not found.
HWND ShownEditor() {
  HWND editor = driver::FindForm(kEditorForm);
  return editor != nullptr && driver::Shown(editor) ? editor : nullptr;
}

replay::DialogLines ReadEditor(HWND editor) {
  replay::DialogLines lines;
  std::string panels;
  // Shown panels are joined in this fixed order, so links and edit together read "links+edit";
  // with no panel shown the heading says "none".
  for (const auto& [panel, name] : {std::pair{"picLinks", "links"}, std::pair{"picEdit", "edit"},
                                    std::pair{"picSheets", "sheets"}}) {
    if (PanelShown(editor, panel)) panels += (panels.empty() ? "" : "+") + std::string(name);
  }
  if (panels.empty()) panels = "none";
  // The heading takes a size, not a position: a window from (100, 50) to (500, 350) is reported as
  // 400 by 300.
  RECT area{};
  ::GetWindowRect(editor, &area);
  lines.emplace_back("dialog",
                     replay::DialogHeading(driver::Text(editor), panels, area.right - area.left,
                                           area.bottom - area.top));
  if (PanelShown(editor, "picLinks")) {
    replay::AddControlLine(lines, "lblCaption",
                           "lblCaption " + replay::Quoted(TextOf(editor, "lblCaption")));
    HWND list = driver::FindControl(editor, "lvwLinks");
    const driver::ListState state = list != nullptr ? driver::ReadList(list) : driver::ListState{};
    replay::AddControlLine(lines, "lvwLinks",
                           replay::ListLine(state.multiple_selection, !state.rows.empty()));
    // Rows count from 0 in the list but from 1 in the transcript, in both the key and the line.
    for (std::size_t i = 0; i < state.rows.size(); ++i) {
      replay::AddControlLine(
          lines, replay::ListRowKey(i + 1),
          replay::ListRowLine(i + 1, state.rows[i].texts, state.rows[i].selected));
    }
    replay::AddControlLine(lines, "cmdEditRemove",
                           "cmdEditRemove " + replay::Quoted(TextOf(editor, "cmdEditRemove")));
  }
  if (PanelShown(editor, "picEdit")) {
    AddTextField(lines, editor, "txtHyperlink");
    AddTextField(lines, editor, "txtName");
    HWND box = driver::FindControl(editor, "chkMakeDefault");
    replay::AddControlLine(lines, "chkMakeDefault",
                           replay::CheckBoxLine(StateOf(box != nullptr ? driver::ReadCheck(box)
                                                                       : driver::Check::Off)));
    // Unlike the other controls here, cmdAdd can be hidden while its panel is shown, and the
    // transcript then says "cmdAdd hidden" instead of leaving the line out.
    HWND add = driver::FindControl(editor, "cmdAdd");
    replay::AddControlLine(lines, "cmdAdd",
                           add != nullptr && driver::Shown(add)
                               ? "cmdAdd " + replay::Quoted(driver::Text(add))
                               : "cmdAdd hidden");
  }
  if (PanelShown(editor, "picSheets")) {
    HWND combo = driver::FindControl(editor, "cboSheets");
    const driver::ComboState state =
        combo != nullptr ? driver::ReadCombo(combo) : driver::ComboState{};
    replay::AddControlLine(lines, "cboSheets", replay::ComboLine(state.text, state.entries));
  }
  // The focus line is written whichever panels are shown. The window name is turned back into the
  // model's form, so focus on "cmdCancel_1" reads "cmdCancel(1)".
  const std::string focused = driver::FocusedControl();
  replay::AddControlLine(lines, "focus",
                         "focus " + (focused.empty() ? "none" : ModelName(focused)));
  return lines;
}

void DriveEditor(HWND editor, const replay::Step& step) {
  std::visit(
      [editor](const auto& action) {
        // A step type without a Drive overload compiles to nothing. An overload for a new step
        // must be declared above this point; otherwise the test is false and the step is silently
        // ignored.
        if constexpr (requires { Drive(editor, action); }) Drive(editor, action);
      },
      step.action);
}

}  // namespace windows::test_host
