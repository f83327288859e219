// SPDX-License-Identifier: Apache-2.0
#include "apps/tsqhost/window_transcript.h"

#include <string>

#include "apps/replay/dialog_lines.h"
#include "apps/replay/message_box_lines.h"
#include "apps/replay/text_format.h"
#include "editor/frm_edit_url.h"
#include "tooltip/frm_tooltip.h"

namespace tsqhost {

namespace {

// Twips in whole pixels; a screen that claims no twips per pixel leaves
// them as they are rather than dividing by zero.
std::int32_t ToPixels(std::int32_t twips, std::int32_t twips_per_pixel) {
  // Division drops the fraction: 1000 twips at 15 per pixel give 66, and -100 give -6, so a window
  // placed left of or above the origin rounds towards zero.
  return twips_per_pixel > 0 ? twips / twips_per_pixel : twips;
}

}  // namespace

WindowTranscript::WindowTranscript(replay::Transcript& transcript, platform::Screen& screen)
    : transcript_(transcript), screen_(screen) {}

// The kind of window is found by dynamic_cast, and a form that matches neither cast is passed
// over. For the link editor the lines are kept in dialog_ before they are printed, because
// DialogChanged later compares the form against them.
void WindowTranscript::FormShown(const module::Form& form, bool activate) {
  if (detached_) return;
  if (const auto* tooltip = dynamic_cast<const tooltip::frmToolTip*>(&form)) {
    TooltipShown(*tooltip, activate);
  } else if (const auto* dialog = dynamic_cast<const editor::frmEditURL*>(&form)) {
    dialog_ = DialogState(*dialog);
    // No earlier lines are passed here, unlike in DialogChanged, because a fresh showing has no
    // state to differ from.
    replay::PrintDialog(transcript_, dialog_, nullptr);
  }
}

void WindowTranscript::FormHidden(const module::Form& form) {
  if (detached_) return;
  if (dynamic_cast<const tooltip::frmToolTip*>(&form) != nullptr) {
    transcript_.TooltipHidden();
  } else if (dynamic_cast<const editor::frmEditURL*>(&form) != nullptr) {
    // The lines belong to one showing only; the next FormShown builds them anew.
    dialog_.clear();
    // Unloading() is what separates a form that is going away from one that is merely hidden and
    // may be shown again.
    transcript_.Line(form.Unloading() ? "dialog closed" : "dialog hidden");
  }
}

void WindowTranscript::RunModal(module::Form& form) {
  if (modal_runner_) {
    modal_runner_(form);
  } else {
    form.Hide();
  }
}

void WindowTranscript::DialogChanged(const editor::frmEditURL& form) {
  // A step may itself hide or unload the editor. FormHidden has then already printed its line and
  // cleared dialog_, so comparing here would print controls of a dialog that is gone.
  if (detached_ || !form.Visible()) return;
  replay::DialogLines now = DialogState(form);
  // Most of the form may be untouched by a step; equal lines mean that nothing visible in the
  // transcript changed, and nothing is printed.
  if (now == dialog_) return;
  // The old lines must still be in dialog_ while the difference is printed, so they are replaced
  // only afterwards.
  replay::PrintDialog(transcript_, now, &dialog_);
  dialog_ = std::move(now);
}

namespace {

std::string TextField(const module::TextBox& field) {
  return replay::TextFieldLine(field.Name(), field.Text(), field.SelStart(), field.SelLength());
}

// Panels are told apart by address, so `panel` must point at a member of this same `form`; a panel
// of another form gives "none".
std::string PanelName(const editor::frmEditURL& form, const module::Panel* panel) {
  if (panel == &form.picLinks) return "links";
  if (panel == &form.picEdit) return "edit";
  if (panel == &form.picSheets) return "sheets";
  return "none";
}

}  // namespace

replay::DialogLines WindowTranscript::DialogState(const editor::frmEditURL& form) {
  replay::DialogLines lines;
  // Every panel that is visible, so that a half-done layout shows as such.
  std::string panels;
  // The order of this list fixes the order of the names: with the first two panels visible the
  // heading says "links+edit".
  for (const module::Panel* panel : {&form.picLinks, &form.picEdit, &form.picSheets}) {
    if (panel->visible) panels += (panels.empty() ? "" : "+") + PanelName(form, panel);
  }
  if (panels.empty()) panels = "none";
  const module::FormGeometry& geometry = form.Geometry();
  lines.emplace_back("dialog",
                     replay::DialogHeading(form.Caption(), panels, PixelsX(geometry.width),
                                           PixelsY(geometry.height)));
  if (form.picLinks.visible) {
    const module::ListView& list = form.lvwLinks;
    replay::AddControlLine(lines, "lblCaption",
                           "lblCaption " + replay::Quoted(form.lblCaption.caption));
    replay::AddControlLine(lines, "lvwLinks",
                           replay::ListLine(list.MultiSelect(), !list.rows.empty()));
    // Rows are numbered from 1 in both key and line, while the vector counts from 0. The key rests
    // on position, so removing a row shifts the keys of those after it.
    for (std::size_t i = 0; i < list.rows.size(); ++i) {
      const module::ListView::Row& row = list.rows[i];
      // The row's own text is the first column, and its sub-items follow as the further columns.
      std::vector<std::string> texts{row.text};
      texts.insert(texts.end(), row.sub_items.begin(), row.sub_items.end());
      replay::AddControlLine(lines, replay::ListRowKey(i + 1),
                             replay::ListRowLine(i + 1, texts, row.selected));
    }
    replay::AddControlLine(lines, "cmdEditRemove",
                           "cmdEditRemove " + replay::Quoted(form.cmdEditRemove.caption));
  }
  if (form.picEdit.visible) {
    replay::AddControlLine(lines, "txtHyperlink", TextField(form.txtHyperlink));
    replay::AddControlLine(lines, "txtName", TextField(form.txtName));
    replay::AddControlLine(lines, "chkMakeDefault",
                           replay::CheckBoxLine(form.chkMakeDefault.value));
    // A hidden button still gets a line under the same key, so hiding or showing it appears as a
    // change of that line.
    replay::AddControlLine(
        lines, "cmdAdd",
        form.cmdAdd.visible ? "cmdAdd " + replay::Quoted(form.cmdAdd.caption) : "cmdAdd hidden");
  }
  if (form.picSheets.visible) {
    replay::AddControlLine(lines, "cboSheets",
                           replay::ComboLine(form.cboSheets.text, form.cboSheets.entries));
  }
  const module::Control* focus = form.ActiveControl();
  std::string focused = "none";
  if (focus != nullptr) {
    focused = focus->Name();
    // A negative index marks a control that has no number; one with index 2 is written as its name
    // followed by "(2)".
    if (focus->index >= 0) focused += "(" + std::to_string(focus->index) + ")";
  }
  // This line is added whichever panels are visible, so a move of the focus alone still makes the
  // lines differ.
  replay::AddControlLine(lines, "focus", "focus " + focused);
  return lines;
}

void WindowTranscript::MessageBoxShown(const std::string& text, const std::string& title,
                                       platform::MessageButtons buttons, platform::MessageIcon icon,
                                       platform::MessageAnswer answer, const std::string& remark) {
  if (detached_) return;
  replay::PrintMessageBox(transcript_, text, title, buttons, icon, answer, remark);
}

void WindowTranscript::FileDialogShown(const platform::OpenFileRequest& request,
                                       const std::optional<std::string>& file,
                                       const std::string& remark) {
  if (detached_) return;
  replay::PrintFileDialog(transcript_, request, file, remark);
}

// Detachment is not tested here, because FormShown, the caller, has already done so.
void WindowTranscript::TooltipShown(const tooltip::frmToolTip& form, bool activate) {
  const module::FormGeometry& geometry = form.Geometry();
  transcript_.TooltipShown(form.Label1().caption, PixelsX(geometry.left), PixelsY(geometry.top),
                           PixelsX(geometry.width), PixelsY(geometry.height), activate);
}

std::int32_t WindowTranscript::PixelsX(std::int32_t twips) {
  return ToPixels(twips, screen_.TwipsPerPixelX());
}

std::int32_t WindowTranscript::PixelsY(std::int32_t twips) {
  return ToPixels(twips, screen_.TwipsPerPixelY());
}

}  // namespace tsqhost
