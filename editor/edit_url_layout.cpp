// SPDX-License-Identifier: Apache-2.0
// The link editor's layout: its controls' positions, sizes and texts as
// a fresh load places them, and the panels each mode opens with.
#include <string>

#include "editor/edit_url_shared.h"
#include "editor/frm_edit_url.h"
#include "host/error.h"
#include "module/failure.h"
#include "module/library.h"
#include "resources/fonts.h"
#include "resources/resource_strings.h"
#include "store/link_set.h"

namespace editor {

using namespace edit_url;

namespace {

// Besides placing the control, this makes it visible and enabled, so a control that should start
// hidden must be hidden after its Place call, not before.
void Place(Control& control, std::int32_t left, std::int32_t top, std::int32_t width,
           std::int32_t height) {
  control.geometry = FormGeometry{left, top, width, height};
  control.visible = true;
  control.enabled = true;
}

}  // namespace

// The containers and the registration of controls are set up once here. What a showing can change
// is left to PlaceControls, which runs again later without touching this wiring.
frmEditURL::frmEditURL(Library& library)
    : DialogForm("", FormGeometry{0, 0, kWidth, kLoadedHeight}), library_(library) {
  for (std::size_t i = 0; i < cmdCancel.size(); ++i) {
    // Click hands this index to cmdCancel_Click, so it has to match the button's place in the
    // array.
    cmdCancel[i].index = static_cast<std::int16_t>(i);
  }
  lblCaption.container = &picLinks;
  lvwLinks.container = &picLinks;
  cmdEditRemove.container = &picLinks;
  // The cancel buttons do not follow the order of the panels: 2 belongs to the link list, 0 to the
  // edit panel and 1 to the sheet picker. TabOrder relies on the same pairing.
  cmdCancel[2].container = &picLinks;
  // The frame sits inside picEdit and holds the fields, so their positions count from the frame.
  // With the frame at 90, 120, txtHyperlink at 180, 555 lies at 270, 675 in picEdit. cmdOK and
  // cmdCancel[0] are placed on the panel itself.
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

// Puts the form back to its state before Form_Load. It runs from the constructor, on unload, and
// from Form_Activate when the kept layout does not fit the new showing. Anything a showing alters
// and the next must not inherit belongs here. Texts are left blank until Form_Load fills them.
void frmEditURL::PlaceControls() {
  SetCaption("");
  SetGeometry(FormGeometry{0, 0, kWidth, kLoadedHeight});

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
  // Form_Load appends its two columns, so without this a second load would end up with four.
  lvwLinks.columns.clear();
  lvwLinks.ClearRows();
  Place(cmdEditRemove, 3420, 1680, 1125, 315);
  cmdEditRemove.caption.clear();
  Place(cmdCancel[2], 4650, 1680, 1125, 315);

  // The panels start stacked without overlapping: picLinks ends at 2445, picEdit runs from 2670 to
  // 5625 and picSheets begins at 6240. ShowAtOrigin later moves the one in use to the top.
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
  // LayOutForMode never touches this panel, so hiding it here is what keeps it out of every
  // opening mode.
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

  DropFocus();
  // With no layout recorded, an activation that does not follow a load builds the form afresh.
  layout_.reset();
}

// Expects PlaceControls to have run since the last load. Each text is guarded separately, while
// the list setup and the mode's layout share one guard, so a failure there skips the remaining
// steps of that block.
void frmEditURL::Form_Load() {
  ModuleState& state = library_.State();
  // Tells the next Form_Activate that the controls are fresh, so it does not place and load them a
  // second time.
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
    // The two widths fill the list: 5655 gives 1885 for the name and 3770 for the target.
    lvwLinks.columns.push_back({text(kTextNameColumn), static_cast<std::int32_t>(width / 3)});
    lvwLinks.columns.push_back({text(kTextTargetColumn), static_cast<std::int32_t>(width / 1.5)});
    LayOutForMode();
  });
}

// Chooses the opening panel and window height from DialogMode, and fills the list in the two
// choosing modes. Any other mode leaves panels and height alone.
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
        // The key keeps the full stored name while the row shows it without the default marker.
        // Edits and removals go by the key, so they reach the right link even when two rows look
        // alike.
        row.key = attribute.Name();
        row.text = store::StripDEFAULT(library_, row.key);
        // Form_Activate and lvwLinks_Click read the target with at(0), so each row needs this
        // entry.
        row.sub_items.push_back(host::ToText(attribute.Value()));
        lvwLinks.rows.push_back(std::move(row));
      }
    }
  }
  // Has to follow the panel switch, since that decides which controls can still be reached.
  DropUnreachableFocus();
  // Recorded last, so a failure above leaves it empty and a later showing starts afresh.
  // Form_Activate compares both values to decide whether the dialog may keep its state.
  layout_ = Layout{mode, state.CurrentObject};
}

}  // namespace editor
