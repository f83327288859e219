#include "editor/frm_edit_url.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string_view>

#include "editor/is_background.h"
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

using module::Button;
using module::CheckBox;
using module::CheckState;
using module::ComboBox;
using module::Control;
using module::FormGeometry;
using module::IgnoreFailures;
using module::kMenuColor;
using module::kWindowTextColor;
using module::Library;
using module::ListView;
using module::ModeAdd;
using module::ModeChooseToEdit;
using module::ModeChooseToRemove;
using module::ModeEdit;
using module::ModuleState;
using module::Panel;
using module::ReportFailures;
using module::TextBox;
using module::UnloadMode;

namespace {

// Texts of the language resource library.
constexpr std::int32_t kTextOK = 46008;
constexpr std::int32_t kTextSheetLabel = 46031;
constexpr std::int32_t kTextEditButton = 46032;
constexpr std::int32_t kTextCancel = 46033;
constexpr std::int32_t kTextChooseCaption = 46034;
constexpr std::int32_t kTextLinkLabel = 46035;
constexpr std::int32_t kTextMakeDefault = 46036;
constexpr std::int32_t kTextAdd = 46037;
constexpr std::int32_t kTextSheetPrompt = 46039;
constexpr std::int32_t kTextAddCaption = 46051;
constexpr std::int32_t kTextNameLabel = 46052;
constexpr std::int32_t kTextNameColumn = 46053;
constexpr std::int32_t kTextTargetColumn = 46054;
constexpr std::int32_t kTextQuestionEnd = 46055;
constexpr std::int32_t kTextSeveralQuestion = 46056;
constexpr std::int32_t kTextEditCaption = 46057;
constexpr std::int32_t kTextRemoveCaption = 46058;
constexpr std::int32_t kTextFrame = 46059;
constexpr std::int32_t kTextFileFilter = 46060;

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

[[noreturn]] void FailInvalidCall() {
  throw host::Error(host::kErrInvalidCall, host::kCommandSource,
                    "Invalid procedure call or argument");
}

[[noreturn]] void FailNoSelectedRow() {
  throw host::Error(host::kErrObjectNotSet, host::kCommandSource,
                    "Object variable or With block variable not set");
}

void Place(Control& control, std::int32_t left, std::int32_t top, std::int32_t width,
           std::int32_t height) {
  control.geometry = FormGeometry{left, top, width, height};
  control.visible = true;
  control.enabled = true;
}

void ShowAtOrigin(Panel& panel) {
  panel.geometry.left = 0;
  panel.geometry.top = 0;
  panel.visible = true;
  panel.enabled = true;
}

void HideAndDisable(Panel& panel) {
  panel.visible = false;
  panel.enabled = false;
}

}  // namespace

frmEditURL::frmEditURL(Library& library)
    : Form("", FormGeometry{0, 0, kWidth, kDesignHeight}), library_(library) {
  for (std::size_t i = 0; i < cmdCancel.size(); ++i) {
    cmdCancel[i].index = static_cast<std::int16_t>(i);
  }
  lblCaption.container = &picLinks;
  lvwLinks.container = &picLinks;
  cmdEditRemove.container = &picLinks;
  cmdCancel[2].container = &picLinks;
  frmHyperlinkData.container = &picEdit;
  lblEditCaption.container = &frmHyperlinkData;
  txtHyperlink.container = &frmHyperlinkData;
  cmdBrowse.container = &frmHyperlinkData;
  cmdAdd.container = &frmHyperlinkData;
  lblName.container = &frmHyperlinkData;
  txtName.container = &frmHyperlinkData;
  chkMakeDefault.container = &frmHyperlinkData;
  cmdOK.container = &picEdit;
  cmdCancel[0].container = &picEdit;
  lblTSQSheet.container = &picSheets;
  cboSheets.container = &picSheets;
  cmdSheetOK.container = &picSheets;
  cmdCancel[1].container = &picSheets;

  for (Control* control : std::initializer_list<Control*>{
           &picLinks,     &lblCaption,       &lvwLinks,       &cmdEditRemove,  &cmdCancel[2],
           &picEdit,      &frmHyperlinkData, &lblEditCaption, &txtHyperlink,   &cmdBrowse,
           &cmdAdd,       &lblName,          &txtName,        &chkMakeDefault, &cmdOK,
           &cmdCancel[0], &picSheets,        &lblTSQSheet,    &cboSheets,      &cmdSheetOK,
           &cmdCancel[1], &dlgLinkSource}) {
    AddControl(*control);
  }
  PlaceControls();
}

void frmEditURL::PlaceControls() {
  SetCaption("");
  SetGeometry(FormGeometry{0, 0, kWidth, kDesignHeight});

  Place(picLinks, 0, 0, 5805, 2445);
  picLinks.back_color = kMenuColor;
  picLinks.fore_color = kWindowTextColor;
  Place(lblCaption, 150, 90, 5535, 255);
  lblCaption.caption.clear();
  Place(lvwLinks, 120, 330, 5655, 1275);
  lvwLinks.view = ListView::View::Icon;
  lvwLinks.appearance = ListView::Appearance::ThreeD;
  lvwLinks.SetMultiSelect(false);
  lvwLinks.hide_selection = true;
  lvwLinks.label_edit = ListView::LabelEdit::Automatic;
  lvwLinks.full_row_select = false;
  lvwLinks.grid_lines = false;
  lvwLinks.columns.clear();
  lvwLinks.ClearRows();
  Place(cmdEditRemove, 3420, 1680, 1125, 315);
  cmdEditRemove.caption.clear();
  Place(cmdCancel[2], 4650, 1680, 1125, 315);

  Place(picEdit, 0, 2670, 5835, 2955);
  picEdit.visible = false;
  picEdit.fore_color = kWindowTextColor;
  Place(frmHyperlinkData, 90, 120, 5685, 1995);
  frmHyperlinkData.caption.clear();
  Place(lblEditCaption, 180, 300, 5055, 255);
  lblEditCaption.caption.clear();
  Place(txtHyperlink, 180, 555, 3855, 315);
  txtHyperlink.SetText("");
  Place(cmdBrowse, 4020, 555, 300, 300);
  cmdBrowse.caption = "...";
  Place(cmdAdd, 4440, 540, 1125, 315);
  cmdAdd.caption.clear();
  Place(lblName, 180, 960, 5055, 255);
  lblName.caption.clear();
  Place(txtName, 180, 1215, 4170, 315);
  txtName.SetText("");
  Place(chkMakeDefault, 180, 1680, 5355, 195);
  chkMakeDefault.caption.clear();
  chkMakeDefault.value = CheckState::Unchecked;
  Place(cmdOK, 3420, 2205, 1125, 315);
  cmdOK.caption.clear();
  cmdOK.is_default = true;
  Place(cmdCancel[0], 4650, 2205, 1125, 315);

  Place(picSheets, 0, 6240, 5835, 1515);
  HideAndDisable(picSheets);
  Place(lblTSQSheet, 90, 90, 4515, 195);
  lblTSQSheet.caption.clear();
  Place(cboSheets, 90, 360, 4365, 315);
  cboSheets.editable = true;
  cboSheets.Clear();
  Place(cmdSheetOK, 4650, 360, 1125, 315);
  cmdSheetOK.caption.clear();
  Place(cmdCancel[1], 4650, 750, 1125, 315);

  for (Button& cancel : cmdCancel) cancel.caption.clear();

  dlgLinkSource.visible = false;
  dlgLinkSource.dialog_title.clear();
  dlgLinkSource.filter.clear();
  dlgLinkSource.flags = 0;
  dlgLinkSource.initial_dir.clear();
  dlgLinkSource.file_name.clear();

  focus_ = nullptr;
  layout_.reset();
}

std::vector<Control*> frmEditURL::TabOrder(const Panel& panel) {
  if (&panel == &picEdit) {
    return {&cmdOK, &txtHyperlink, &txtName, &chkMakeDefault, &cmdBrowse, &cmdAdd, &cmdCancel[0]};
  }
  if (&panel == &picLinks) return {&lvwLinks, &cmdEditRemove, &cmdCancel[2]};
  if (&panel == &picSheets) return {&cboSheets, &cmdSheetOK, &cmdCancel[1]};
  return {};
}

const Panel* frmEditURL::VisiblePanel() const {
  for (const Panel* panel : {&picLinks, &picEdit, &picSheets}) {
    if (panel->visible) return panel;
  }
  return nullptr;
}

// ---- the user's input -----------------------------------------------------

void frmEditURL::SetFocus(Control& control) {
  bool focusable = &control == &txtHyperlink || &control == &txtName ||
                   &control == &chkMakeDefault || &control == &cboSheets || &control == &lvwLinks ||
                   dynamic_cast<Button*>(&control) != nullptr;
  if (!focusable || !control.Reachable()) FailInvalidCall();
  if (focus_ == &control) return;
  focus_ = &control;
  if (&control == &txtHyperlink) {
    txtHyperlink_GotFocus();
  } else if (&control == &txtName) {
    txtName_GotFocus();
  }
}

void frmEditURL::Press(Button& button) {
  SetFocus(button);
  if (&button == &cmdAdd) {
    cmdAdd_Click();
  } else if (&button == &cmdOK) {
    cmdOK_Click();
  } else if (&button == &cmdBrowse) {
    cmdBrowse_Click();
  } else if (&button == &cmdEditRemove) {
    cmdEditRemove_Click();
  } else if (&button == &cmdSheetOK) {
    cmdSheetOK_Click();
  } else {
    for (Button& cancel : cmdCancel) {
      if (&button == &cancel) cmdCancel_Click(cancel.index);
    }
  }
}

void frmEditURL::KeyDown(std::int16_t key_code, std::int16_t shift) {
  // The form sees every key first.
  Form_KeyDown(key_code, shift);
  if (!Loaded() || !Visible()) return;
  if (key_code == kKeyTab) {
    const Panel* panel = VisiblePanel();
    if (panel == nullptr) return;
    std::vector<Control*> order = TabOrder(*panel);
    std::erase_if(order, [](const Control* control) { return !control->Reachable(); });
    if (order.empty()) return;
    auto current = std::find(order.begin(), order.end(), focus_);
    auto next = current == order.end() || current + 1 == order.end() ? order.begin() : current + 1;
    SetFocus(**next);
  } else if (key_code == kKeyReturn) {
    if (auto* button = dynamic_cast<Button*>(focus_); button != nullptr && button->Reachable()) {
      Press(*button);
    } else if (cmdOK.is_default && cmdOK.Reachable()) {
      cmdOK_Click();
    }
  }
}

void frmEditURL::TypeInto(TextBox& field, const std::string& text) {
  SetFocus(field);
  field.SetText(text);
  field.SetSelStart(text.size());
}

void frmEditURL::TypeInto(ComboBox& combo, const std::string& text) {
  SetFocus(combo);
  combo.text = text;
}

void frmEditURL::Pick(ComboBox& combo, std::size_t entry) {
  SetFocus(combo);
  combo.text = combo.entries.at(entry);
}

void frmEditURL::SetChecked(CheckBox& box, bool checked) {
  SetFocus(box);
  box.value = checked ? CheckState::Checked : CheckState::Unchecked;
}

void frmEditURL::ClickRows(const std::vector<std::size_t>& rows) {
  SetFocus(lvwLinks);
  for (ListView::Row& row : lvwLinks.rows) row.selected = false;
  for (std::size_t row : rows) lvwLinks.SetSelectedItem(row);
  lvwLinks_Click();
}

// ---- load, activation, keys, focus ----------------------------------------

void frmEditURL::Form_Load() {
  ModuleState& state = library_.State();
  loading_ = true;
  auto text = [&](std::int32_t id) {
    return resources::GetResourceString(library_, state.ResourceLibrary, id);
  };
  // Fonts and texts: a failure skips only the assignment it happened in.
  IgnoreFailures([&] { resources::SetInternationalizeFont(library_, *this); });
  IgnoreFailures([&] { chkMakeDefault.caption = text(kTextMakeDefault); });
  IgnoreFailures([&] { lblTSQSheet.caption = text(kTextSheetLabel); });
  IgnoreFailures([&] { cmdSheetOK.caption = text(kTextOK); });
  for (Button& cancel : cmdCancel) {
    IgnoreFailures([&] { cancel.caption = text(kTextCancel); });
  }
  IgnoreFailures([&] { lblCaption.caption = text(kTextChooseCaption); });
  IgnoreFailures([&] { lblEditCaption.caption = text(kTextLinkLabel); });
  IgnoreFailures([&] { cmdOK.caption = text(kTextOK); });
  IgnoreFailures([&] { cmdAdd.caption = text(kTextAdd); });
  IgnoreFailures([&] { cboSheets.text = text(kTextSheetPrompt); });
  IgnoreFailures([&] { lblName.caption = text(kTextNameLabel); });
  IgnoreFailures([&] { frmHyperlinkData.caption = text(kTextFrame); });

  ReportFailures(library_, "frmEditURL:Form_Load()", [&] {
    lvwLinks.view = ListView::View::Report;
    lvwLinks.appearance = ListView::Appearance::Flat;
    lvwLinks.SetMultiSelect(true);
    lvwLinks.hide_selection = false;
    lvwLinks.label_edit = ListView::LabelEdit::Manual;
    lvwLinks.full_row_select = true;
    lvwLinks.grid_lines = true;
    const double width = lvwLinks.geometry.width;
    lvwLinks.columns.push_back({text(kTextNameColumn), static_cast<std::int32_t>(width / 3)});
    lvwLinks.columns.push_back({text(kTextTargetColumn), static_cast<std::int32_t>(width / 1.5)});
    LayOutForMode();
  });
}

void frmEditURL::LayOutForMode() {
  ModuleState& state = library_.State();
  const std::int16_t mode = state.DialogMode;
  FormGeometry window = Geometry();
  if (mode == ModeAdd || mode == ModeEdit) {
    cmdAdd.visible = mode == ModeAdd;
    HideAndDisable(picLinks);
    ShowAtOrigin(picEdit);
    window.height = kEditHeight;
    SetGeometry(window);
  } else if (mode == ModeChooseToEdit || mode == ModeChooseToRemove) {
    ShowAtOrigin(picLinks);
    HideAndDisable(picEdit);
    window.height = mode == ModeChooseToEdit ? kChooseToEditHeight : kChooseToRemoveHeight;
    SetGeometry(window);
    lvwLinks.ClearRows();
    auto links = store::GetHyperlinksAttrSet(library_, state.CurrentObject);
    if (links) {
      for (const auto& link : links->Attributes()) {
        host::Attribute& attribute = host::Required(link);
        ListView::Row row;
        row.text = store::StripDEFAULT(library_, attribute.Name());
        row.sub_items.push_back(host::ToText(attribute.Value()));
        lvwLinks.rows.push_back(std::move(row));
      }
    }
  }
  DropUnreachableFocus();
  layout_ = Layout{mode, state.CurrentObject};
}

void frmEditURL::Form_Activate() {
  ModuleState& state = library_.State();
  // A window that becomes active starts without a focused control; the
  // step below gives the focus.
  focus_ = nullptr;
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

void frmEditURL::DropUnreachableFocus() {
  if (focus_ != nullptr && !focus_->Reachable()) focus_ = nullptr;
}

void frmEditURL::Close() { Unload(UnloadMode::FormCode); }

// ---- buttons and the list -------------------------------------------------

bool frmEditURL::ReadLinkFields(std::string& link, std::string& name) {
  link = links::CompleteScheme(txtHyperlink.Text());
  name = txtName.Text();
  if (name.empty()) name = store::DeriveNameFromHyperlink(library_, link);
  return !name.empty();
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
      name = store::GetUniqueName(library_, name, state.CurrentObject);
      store::AddHyperlink(library_, state.CurrentObject, link, name, make_default, "");
      txtName.SetText(store::StripDEFAULT(library_, name));
      SetFocus(txtHyperlink);
    } else if (state.DialogMode == ModeEdit) {
      // An unchanged name stays as it is, although the edited link bears it.
      if (name != state.CurrentLinkName) {
        name = store::GetUniqueName(library_, name, state.CurrentObject);
      }
      store::EditHyperlink(library_, state.CurrentObject, name, state.CurrentLinkName, link,
                           make_default, "", state.CurrentLinkTarget);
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
        highlight::RemoveLinkKeepingMarks(library_, state.CurrentObject, state.CurrentLinkName);
      }
    } else if (ask(state.Texts.RemoveQuestion + text(kTextSeveralQuestion)) ==
               platform::MessageAnswer::Yes) {
      // From the bottom up, so the rows above keep their places.
      for (std::size_t row = lvwLinks.rows.size(); row-- > 0;) {
        if (lvwLinks.rows[row].selected) {
          highlight::RemoveLinkKeepingMarks(library_, state.CurrentObject, lvwLinks.rows[row].text);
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
    const bool make_default = chkMakeDefault.value == CheckState::Checked;
    if (state.DialogMode == ModeAdd) {
      name = store::GetUniqueName(library_, name, state.CurrentObject);
      store::AddHyperlink(library_, state.CurrentObject, link, name, make_default, sheet);
    } else if (state.DialogMode == ModeEdit) {
      if (name != state.CurrentLinkName) {
        name = store::GetUniqueName(library_, name, state.CurrentObject);
      }
      store::EditHyperlink(library_, state.CurrentObject, name, state.CurrentLinkName, link,
                           make_default, sheet, state.CurrentLinkTarget);
    }
    if (state.DialogMode != ModeAdd) {
      Close();
      return;
    }
    // Back to the edit panel, ready for the next link.
    ShowEditPanel();
    txtName.SetText(store::StripDEFAULT(library_, name));
    txtHyperlink.SetText(link);
    txtHyperlink.SetSelStart(InStr(txtHyperlink.Text(), kSchemeEnd) + 2);
    txtHyperlink.SetSelLength(txtHyperlink.Text().size());
    SetFocus(txtHyperlink);
    FormGeometry window = Geometry();
    window.height = kEditHeight;
    SetGeometry(window);
    layout_ = Layout{ModeAdd, state.CurrentObject};
  });
}

frmEditURL& EditURL(module::Library& library) {
  std::shared_ptr<frmEditURL>& form = library.State().EditURLForm;
  if (!form) {
    form = std::make_shared<frmEditURL>(library);
    form->SetBinding(library.Windows());
  }
  return *form;
}

std::int16_t GetSheetNamesFromFile(module::Library& library, const std::string& path,
                                   std::vector<std::string>& names) {
  constexpr const char* kLabel = "MHyperlinks:GetSheetNamesFromFile()";
  module::ModuleState& state = library.State();
  std::shared_ptr<host::Document> document;
  // Whether this call opened the drawing: only then is it closed again. A
  // drawing that was open already is the user's, with its unsaved changes.
  bool opened_here = false;
  try {
    host::Documents& documents = host::Required(host::Required(state.HostApplication).Documents());
    const std::vector<std::shared_ptr<host::Document>> open_before = documents.Items();
    document = documents.Open(path, false);
    opened_here = std::none_of(open_before.begin(), open_before.end(),
                               [&](const auto& open) { return host::SameObject(open, document); });
  } catch (...) {
    // Nothing was opened: the caller cannot go on either.
    module::ReportFailure(library, kLabel, module::CurrentFailure());
    throw;
  }

  std::int16_t count = 0;
  const bool listed = module::ReportFailures(library, kLabel, [&] {
    for (const auto& sheet : host::Required(document).Sheets()) {
      if (IsBackground(library, sheet)) continue;
      if (count == std::numeric_limits<std::int16_t>::max()) {
        throw std::overflow_error("more sheets than a count holds");
      }
      names.resize(static_cast<std::size_t>(count) + 1);
      names[static_cast<std::size_t>(count)] = host::Required(sheet).Name();
      ++count;
    }
    if (opened_here) document->Close(false);
  });
  if (!listed) {
    count = 0;
    // Reported once above; a second failure while closing is not news.
    if (opened_here) module::IgnoreFailures([&] { host::Required(document).Close(false); });
  }
  return count;
}

}  // namespace editor
