// SPDX-License-Identifier: Apache-2.0
#include "editor/frm_edit_url.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string_view>

#include "editor/edit_url_shared.h"
#include "editor/is_background.h"
#include "editor/sheet_names.h"
#include "highlight/highlight.h"
#include "host/error.h"
#include "host/variant.h"
#include "links/names.h"
#include "links/targets.h"
#include "module/failure.h"
#include "module/library.h"
#include "navigation/follow_link.h"
#include "platform/dialogs.h"
#include "resources/fonts.h"
#include "resources/resource_strings.h"
#include "store/link_edits.h"
#include "store/link_names.h"
#include "store/link_set.h"

namespace editor {

using namespace edit_url;

namespace {

// The open-file dialog's options: no read-only check box (0x4), the file
// must exist (0x1000), explorer style (0x80000), long file names (0x200000).
constexpr std::int32_t kBrowseFlags = 0x281004;

using links::kFileScheme;
using links::kSchemeEnd;
using links::kWebScheme;

// The 1-based position of the first `what` in `text`, 0 when it has none.
std::size_t InStr(const std::string& text, std::string_view what) {
  std::size_t found = text.find(what);
  return found == std::string::npos ? 0 : found + 1;
}

[[noreturn]] void FailNoSelectedRow() {
  throw host::Error(host::kErrObjectNotSet, host::kCommandSource,
                    "Object variable or With block variable not set");
}

}  // namespace

void frmEditURL::Form_Activate() {
  ModuleState& state = library_.State();
  // A window that becomes active starts without a focused control; the
  // step below gives the focus.
  DropFocus();
  const bool fresh = loading_;
  loading_ = false;
  // Shown again after Escape, the dialog keeps its state only where it
  // opens in the same mode, for the same object, on its opening panel;
  // otherwise the panels, list rows and fields of the earlier showing
  // belong to another task, and it starts afresh as after closing.
  if (!fresh && (!layout_ || layout_->mode != state.DialogMode ||
                 !host::SameObject(layout_->object, state.CurrentObject))) {
    PlaceControls();
    Form_Load();
    loading_ = false;
  }
  ReportFailures(library_, "frmEditURL:Form_Activate()", [&] {
    auto text = [&](std::int32_t id) {
      return resources::GetResourceString(library_, state.ResourceLibrary, id);
    };
    state.AddedLinkNames.reset();
    chosen_link_.clear();
    if (state.DialogMode == ModeAdd) {
      SetCaption(text(kTextAddCaption));
      txtHyperlink.SetText(std::string(kWebScheme));
      txtHyperlink.SetSelStart(txtHyperlink.Text().size());
      SetFocus(txtHyperlink);
    } else if (state.DialogMode == ModeEdit) {
      SetCaption(text(kTextEditCaption));
      txtName.SetText(state.CurrentLinkName);
      txtHyperlink.SetText(state.CurrentLinkTarget);
      txtHyperlink.SetSelStart(InStr(txtHyperlink.Text(), kSchemeEnd) + 2);
      txtHyperlink.SetSelLength(txtHyperlink.Text().size());
      SetFocus(txtHyperlink);
    } else {
      if (state.DialogMode == ModeChooseToEdit) {
        SetCaption(text(kTextEditCaption));
        cmdEditRemove.caption = text(kTextEditButton);
        lvwLinks.SetMultiSelect(false);
      } else if (state.DialogMode == ModeChooseToRemove) {
        SetCaption(text(kTextRemoveCaption));
        lblCaption.caption = state.Texts.RemoveListCaption;
        cmdEditRemove.caption = state.Texts.RemoveButtonCaption;
        lvwLinks.SetMultiSelect(true);
      }
      lvwLinks.SetSelectedItem(0);
      SetFocus(lvwLinks);
      const ListView::Row& row = lvwLinks.rows.at(*lvwLinks.SelectedItem());
      state.CurrentLinkName = row.text;
      state.CurrentLinkTarget = row.sub_items.at(0);
      chosen_link_ = row.key;
    }
  });
}

void frmEditURL::Form_Unload() { PlaceControls(); }

void frmEditURL::Form_KeyDown(std::int16_t& KeyCode, std::int16_t /*Shift*/) {
  ReportFailures(library_, "frmEditURL:Form_KeyDown", [&] {
    // Escape hides the dialog: nothing is stored or undone, and the next
    // showing finds it as it was.
    if (KeyCode == kKeyEscape) Hide();
  });
}

void frmEditURL::txtHyperlink_GotFocus() {
  SelectAfterScheme(0);
  SetFocus(txtHyperlink);
}

void frmEditURL::txtName_GotFocus() {
  txtName.SetSelStart(0);
  txtName.SetSelLength(txtName.Text().size());
}

void frmEditURL::SelectAfterScheme(std::size_t without_scheme) {
  std::size_t position = InStr(txtHyperlink.Text(), kSchemeEnd);
  txtHyperlink.SetSelStart(position > 0 ? position + 2 : without_scheme);
  txtHyperlink.SetSelLength(txtHyperlink.Text().size());
}

void frmEditURL::Close() { Unload(UnloadMode::FormCode); }

// ---- buttons and the list -------------------------------------------------

bool frmEditURL::ReadLinkFields(std::string& link, std::string& name) {
  link = links::CompleteScheme(txtHyperlink.Text());
  // The default marker is no part of a name: every reader would take the
  // link for a default. The name is what stands before it, as lists show it.
  name = store::StripDEFAULT(library_, txtName.Text());
  if (name.empty()) name = store::DeriveNameFromHyperlink(library_, link);
  return !name.empty();
}

std::string frmEditURL::FreeName(const std::string& name, const std::string& link) {
  const auto& object = library_.State().CurrentObject;
  std::string free = store::GetUniqueName(library_, name, object);
  if (free.empty()) {
    // Nothing but a number, as "(2)": named after the link instead, as an
    // empty name field is.
    free = store::GetUniqueName(library_, store::DeriveNameFromHyperlink(library_, link), object);
  }
  return free;
}

const std::string& frmEditURL::ChosenLink() const {
  return chosen_link_.empty() ? library_.State().CurrentLinkName : chosen_link_;
}

void frmEditURL::ApplyLink() {
  ModuleState& state = library_.State();
  ReportFailures(library_, "frmEditURL:ApplyLink()", [&] {
    std::string link;
    std::string name;
    if (!ReadLinkFields(link, name)) return;
    if (links::IsDrawingLink(link)) {
      // The sheet picker reads both fields again when its OK is pressed.
      PickSheetFor(link);
      return;
    }
    const bool make_default = chkMakeDefault.value == CheckState::Checked;
    if (state.DialogMode == ModeAdd) {
      name = FreeName(name, link);
      if (name.empty()) return;
      store::AddHyperlink(library_, state.CurrentObject, link, name, make_default, "");
      txtName.SetText(store::StripDEFAULT(library_, name));
      SetFocus(txtHyperlink);
    } else if (state.DialogMode == ModeEdit) {
      // An unchanged name stays as it is, although the edited link bears it.
      if (name != state.CurrentLinkName) {
        name = FreeName(name, link);
        if (name.empty()) return;
      }
      store::EditHyperlink(library_, state.CurrentObject, name, ChosenLink(), link, make_default,
                           "", state.CurrentLinkTarget);
      Close();
    }
  });
}

void frmEditURL::cmdAdd_Click() {
  ReportFailures(library_, "frmEditURL:cmdAdd_Click()", [&] { ApplyLink(); });
}

void frmEditURL::cmdOK_Click() {
  ReportFailures(library_, "frmEditURL:cmdOK_Click()", [&] {
    if (library_.State().DialogMode == ModeEdit) {
      ApplyLink();
    } else {
      // In add mode only the links stored with Add remain.
      Close();
    }
  });
}

void frmEditURL::cmdCancel_Click(std::int16_t /*Index*/) {
  ModuleState& state = library_.State();
  ReportFailures(library_, "frmEditURL:cmdCancel_Click()", [&] {
    if (state.DialogMode == ModeAdd && state.AddedLinkNames) {
      // The names as they stood when Cancel was pressed, oldest first.
      const std::vector<std::string> added = *state.AddedLinkNames;
      for (const std::string& name : added) {
        highlight::RemoveLinkKeepingMarks(library_, state.CurrentObject, name);
      }
    }
    Close();
  });
}

void frmEditURL::cmdBrowse_Click() {
  ModuleState& state = library_.State();
  ReportFailures(library_, "frmEditURL:cmdBrowse_Click()", [&] {
    dlgLinkSource.dialog_title = state.Texts.BrowseTitle;
    dlgLinkSource.flags = kBrowseFlags;
    dlgLinkSource.filter =
        resources::GetResourceString(library_, state.ResourceLibrary, kTextFileFilter);
    platform::OpenFileRequest request;
    request.title = dlgLinkSource.dialog_title;
    request.filter = dlgLinkSource.filter;
    request.flags = dlgLinkSource.flags;
    std::optional<std::string> chosen = library_.Platform().Dialogs().OpenFile(request);
    // A cancelled dialog leaves the link as the user had it.
    if (!chosen) return;
    dlgLinkSource.file_name = *chosen;
    txtHyperlink.SetText(std::string(kFileScheme) + *chosen);
  });
}

void frmEditURL::cmdEditRemove_Click() {
  ModuleState& state = library_.State();
  ReportFailures(library_, "frmEditURL:cmdEditRemove_Click()", [&] {
    if (state.DialogMode == ModeChooseToEdit) {
      state.DialogMode = ModeEdit;
      cmdAdd.visible = false;
      HideAndDisable(picLinks);
      ShowAtOrigin(picEdit);
      layout_.reset();
      DropUnreachableFocus();
      txtName.SetText(state.CurrentLinkName);
      txtHyperlink.SetText(state.CurrentLinkTarget);
      SelectAfterScheme(0);
      SetFocus(txtHyperlink);
      FormGeometry window = Geometry();
      window.height = kEditHeight;
      SetGeometry(window);
      return;
    }
    std::size_t selected = 0;
    for (std::size_t row = lvwLinks.rows.size(); row-- > 0;) {
      if (lvwLinks.rows[row].selected) ++selected;
    }
    if (selected == 0) return;
    auto ask = [&](const std::string& question) {
      return library_.Platform().Dialogs().MessageBox(question, state.Texts.RemoveBoxTitle,
                                                      platform::MessageButtons::YesNo,
                                                      platform::MessageIcon::Question);
    };
    auto text = [&](std::int32_t id) {
      return resources::GetResourceString(library_, state.ResourceLibrary, id);
    };
    if (selected == 1) {
      // The link named is the current one: the first row at activation, or
      // the row of the last click in the list.
      if (ask(state.Texts.RemoveQuestion + state.CurrentLinkName + text(kTextQuestionEnd)) ==
          platform::MessageAnswer::Yes) {
        highlight::RemoveLinkKeepingMarks(library_, state.CurrentObject, ChosenLink());
      }
    } else if (ask(state.Texts.RemoveQuestion + text(kTextSeveralQuestion)) ==
               platform::MessageAnswer::Yes) {
      // From the bottom up, so the rows above keep their places.
      for (std::size_t row = lvwLinks.rows.size(); row-- > 0;) {
        const ListView::Row& chosen = lvwLinks.rows[row];
        if (chosen.selected) {
          // The row's own link, also where another row shows the same name.
          highlight::RemoveLinkKeepingMarks(library_, state.CurrentObject,
                                            chosen.key.empty() ? chosen.text : chosen.key);
        }
      }
    }
    Close();
  });
}

void frmEditURL::lvwLinks_Click() {
  ModuleState& state = library_.State();
  ReportFailures(library_, "frmEditURL:lvwLinks_Click()", [&] {
    std::optional<std::size_t> selected = lvwLinks.SelectedItem();
    if (!selected) FailNoSelectedRow();
    const ListView::Row& row = lvwLinks.rows.at(*selected);
    state.CurrentLinkName = row.text;
    state.CurrentLinkTarget = row.sub_items.at(0);
    chosen_link_ = row.key;
  });
}

// ---- the sheet picker -----------------------------------------------------

void frmEditURL::PickSheetFor(const std::string& link) {
  ModuleState& state = library_.State();
  const std::string path = links::PathOfFileLink(link);
  if (navigation::IsCurrentFile(library_, path)) {
    // The session's own drawing is listed as it stands, without opening
    // anything, and always through the panel.
    cboSheets.Clear();
    for (const auto& sheet : host::Required(state.HostDocument).Sheets()) {
      if (!IsBackground(library_, sheet)) {
        cboSheets.AddItem(host::Required(sheet).Name());
      }
    }
  } else {
    std::vector<std::string> names;
    const std::int16_t count = editor::GetSheetNamesFromFile(library_, path, names);
    cboSheets.Clear();
    for (std::int16_t i = 0; i < count; ++i) cboSheets.AddItem(names.at(i));
    if (count == 1) {
      // A drawing with a single sheet needs no choice.
      cboSheets.text = names.at(0);
      cmdSheetOK_Click();
      return;
    }
  }
  ShowSheetPanel();
}

void frmEditURL::ShowSheetPanel() {
  HideAndDisable(picEdit);
  ShowAtOrigin(picSheets);
  layout_.reset();
  DropUnreachableFocus();
  FormGeometry window = Geometry();
  window.height = kSheetsHeight;
  SetGeometry(window);
}

void frmEditURL::ShowEditPanel() {
  cmdAdd.visible = true;
  HideAndDisable(picSheets);
  ShowAtOrigin(picEdit);
  DropUnreachableFocus();
}

void frmEditURL::cmdSheetOK_Click() {
  ModuleState& state = library_.State();
  ReportFailures(library_, "frmEditURL:cmdSheetOK_Click()", [&] {
    std::string link;
    std::string name;
    if (!ReadLinkFields(link, name)) return;
    // Whatever the text field holds: a listed sheet, a typed one, nothing.
    const std::string sheet = cboSheets.text;
    if (!sheet.empty()) {
      // Links of one object into one drawing open one sheet (they share
      // its entry): another sheet for this one moves the other link too,
      // which the user agrees to, or nothing is stored.
      const std::string except = state.DialogMode == ModeEdit ? ChosenLink() : std::string();
      const std::optional<std::string> shared =
          store::SheetOfSharedTarget(library_, state.CurrentObject, link, except);
      if (shared && *shared != sheet && !AgreeToShareSheet(*shared, sheet)) {
        ReturnToEditPanel();
        return;
      }
    }
    const bool make_default = chkMakeDefault.value == CheckState::Checked;
    if (state.DialogMode == ModeAdd) {
      name = FreeName(name, link);
      if (name.empty()) return;
      store::AddHyperlink(library_, state.CurrentObject, link, name, make_default, sheet);
    } else if (state.DialogMode == ModeEdit) {
      if (name != state.CurrentLinkName) {
        name = FreeName(name, link);
        if (name.empty()) return;
      }
      store::EditHyperlink(library_, state.CurrentObject, name, ChosenLink(), link, make_default,
                           sheet, state.CurrentLinkTarget);
    }
    if (state.DialogMode != ModeAdd) {
      Close();
      return;
    }
    // Back to the edit panel, ready for the next link.
    txtName.SetText(store::StripDEFAULT(library_, name));
    txtHyperlink.SetText(link);
    ReturnToEditPanel();
  });
}

bool frmEditURL::AgreeToShareSheet(const std::string& shared_sheet, const std::string& sheet) {
  ModuleState& state = library_.State();
  auto text = [&](std::int32_t id) {
    return resources::GetResourceString(library_, state.ResourceLibrary, id);
  };
  const std::string question = text(kTextSharedSheetQuestion) + shared_sheet +
                               text(kTextSharedSheetQuestionMiddle) + sheet +
                               text(kTextSharedSheetQuestionEnd);
  return library_.Platform().Dialogs().MessageBox(question, text(kTextSharedSheetTitle),
                                                  platform::MessageButtons::YesNo,
                                                  platform::MessageIcon::Question) ==
         platform::MessageAnswer::Yes;
}

void frmEditURL::ReturnToEditPanel() {
  ModuleState& state = library_.State();
  ShowEditPanel();
  cmdAdd.visible = state.DialogMode == ModeAdd;
  txtHyperlink.SetSelStart(InStr(txtHyperlink.Text(), kSchemeEnd) + 2);
  txtHyperlink.SetSelLength(txtHyperlink.Text().size());
  SetFocus(txtHyperlink);
  FormGeometry window = Geometry();
  window.height = kEditHeight;
  SetGeometry(window);
  // The add panel is where an add showing opens; an edit has left its
  // opening panel for good.
  if (state.DialogMode == ModeAdd) layout_ = Layout{ModeAdd, state.CurrentObject};
}

frmEditURL& EditURL(module::Library& library) {
  std::shared_ptr<frmEditURL>& form = library.State().EditURLForm;
  if (!form) {
    form = std::make_shared<frmEditURL>(library);
    form->SetBinding(library.Windows());
  }
  return *form;
}

}  // namespace editor
