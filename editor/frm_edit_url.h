// SPDX-License-Identifier: Apache-2.0
#pragma once
// The link editor: one dialog with three panels that adds links to the
// current object, picks one to edit or several to remove, and picks the
// sheet a drawing link opens.
//
// Which panel shows, the window's height and its captions follow the
// session's DialogMode, set by the command that opens the dialog:
//   0 add:              picEdit with cmdAdd, 3080 twips high
//   1 choose to edit:   picLinks, single selection, 2550 twips
//   2 edit:             picEdit without cmdAdd, 3080 twips
//   3 choose to remove: picLinks, multiple selection, 3080 twips
// From modes 0 and 2 a link into a drawing shows picSheets (1640 twips).
//
// The controls are plain models (module/control.h). A window binding draws
// them and feeds the user's input back through the input members of
// module::DialogForm, which run the same handlers the real controls raise;
// the focus order of each panel, the default button and what a key does are
// the form's, the same in every binding.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/graphic_object.h"
#include "module/control.h"
#include "module/dialog_form.h"
#include "module/form.h"

namespace module {
class Library;
}  // namespace module

namespace editor {

// Key codes the dialog knows.
inline constexpr std::int16_t kKeyTab = module::kKeyTab;
inline constexpr std::int16_t kKeyReturn = module::kKeyReturn;
inline constexpr std::int16_t kKeyEscape = module::kKeyEscape;

class frmEditURL : public module::DialogForm {
 public:
  // Layout values, in twips.
  static constexpr std::int32_t kWidth = 5865;
  static constexpr std::int32_t kLoadedHeight = 8145;
  static constexpr std::int32_t kEditHeight = 3080;
  static constexpr std::int32_t kChooseToEditHeight = 2550;
  static constexpr std::int32_t kChooseToRemoveHeight = 3080;
  static constexpr std::int32_t kSheetsHeight = 1640;

  explicit frmEditURL(module::Library& library);

  std::string_view Name() const override { return "frmEditURL"; }
  // The window's frame, as a binding draws it: a fixed dialog border
  // without minimise and maximise boxes, not listed in the task bar,
  // opened centred on the screen. The form sees every key before its
  // controls (Form_KeyDown).
  module::WindowStyle Style() const override { return {}; }

  // ---- controls, by their names ----------------------------------------
  module::Panel picLinks{"picLinks"};
  module::Label lblCaption{"lblCaption"};
  module::ListView lvwLinks{"lvwLinks"};
  module::Button cmdEditRemove{"cmdEditRemove"};

  module::Panel picEdit{"picEdit"};
  module::Frame frmHyperlinkData{"frmHyperlinkData"};
  module::Label lblEditCaption{"lblEditCaption"};
  module::TextBox txtHyperlink{"txtHyperlink"};
  module::Button cmdBrowse{"cmdBrowse"};
  module::Button cmdAdd{"cmdAdd"};
  module::Label lblName{"lblName"};
  module::TextBox txtName{"txtName"};
  module::CheckBox chkMakeDefault{"chkMakeDefault"};
  module::Button cmdOK{"cmdOK"};

  module::Panel picSheets{"picSheets"};
  module::Label lblTSQSheet{"lblTSQSheet"};
  module::ComboBox cboSheets{"cboSheets"};
  module::Button cmdSheetOK{"cmdSheetOK"};

  // One control array with one handler: index 0 on picEdit, 1 on
  // picSheets, 2 on picLinks.
  std::array<module::Button, 3> cmdCancel{module::Button{"cmdCancel"}, module::Button{"cmdCancel"},
                                          module::Button{"cmdCancel"}};

  module::FileDialog dlgLinkSource{"dlgLinkSource"};

  // The controls of a panel that take the focus, in tab order.
  std::vector<module::Control*> TabOrder(const module::Panel& panel);
  // The panel the user sees: the first of picLinks, picEdit, picSheets that
  // is visible; none when none is.
  const module::Panel* VisiblePanel() const;

  // ---- the user's input (module::DialogForm) --------------------------
  using module::DialogForm::ClickRows;
  // The user clicks rows of lvwLinks, the dialog's one list.
  void ClickRows(const std::vector<std::size_t>& rows) { ClickRows(lvwLinks, rows); }

  // ---- event handlers --------------------------------------------------
  void Form_KeyDown(std::int16_t& KeyCode, std::int16_t Shift) override;
  void txtHyperlink_GotFocus();
  void txtName_GotFocus();
  void cmdAdd_Click();
  void cmdOK_Click();
  void cmdCancel_Click(std::int16_t Index);
  void cmdBrowse_Click();
  void cmdEditRemove_Click();
  void lvwLinks_Click();
  void cmdSheetOK_Click();

  // Checks, completes, names and stores the typed link; a link into a
  // drawing goes to the sheet picker first.
  void ApplyLink();

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Unload() override;
  // The visible panel's tab order.
  std::vector<module::Control*> TabStops() override;
  void Click(module::Button& button) override;
  void GotFocus(module::Control& control) override;
  void ListClicked(module::ListView& list) override;

 private:
  // The link field with its scheme completed, and the name field or, when
  // empty, the name derived from the link; false when there is no name.
  bool ReadLinkFields(std::string& link, std::string& name);
  // `name` made free on the current object; a name that numbering leaves
  // empty (such as "(2)") gives way to the name the link derives, made free
  // in turn. Empty when that is empty too: nothing is to be stored.
  std::string FreeName(const std::string& name, const std::string& link);
  // The link the user chose to edit or remove, as the store finds it: the
  // stored name of the chosen row, or CurrentLinkName when the dialog
  // opened on an object's only link.
  const std::string& ChosenLink() const;
  // Asks whether both links into a drawing shall open `sheet`, where
  // another link of the object opens `shared_sheet`; true for Yes.
  bool AgreeToShareSheet(const std::string& shared_sheet, const std::string& sheet);
  // From the sheet panel back to the edit panel of the current mode, the
  // link field focused with the part after its scheme selected.
  void ReturnToEditPanel();
  // Puts every control to its layout value (what a fresh load starts from).
  void PlaceControls();
  // The part of the load step that follows the mode: panels, height and
  // the list's rows.
  void LayOutForMode();
  // The drawing branch of ApplyLink: lists the drawing's sheets and shows
  // the sheet panel, or stores a link into a drawing with a single sheet.
  void PickSheetFor(const std::string& link);
  void ShowEditPanel();
  void ShowSheetPanel();
  // Selects the text after the first "://" of txtHyperlink, or from
  // `without_scheme` when it has none, to the end.
  void SelectAfterScheme(std::size_t without_scheme);
  void Close();

  module::Library& library_;
  // The mode and object the panels and list rows were laid out for; none
  // once the dialog left its opening panel (Edit button, sheet panel).
  struct Layout {
    std::int16_t mode = 0;
    std::shared_ptr<host::GraphicObject> object;
  };
  std::optional<Layout> layout_;
  // The stored name of the list row the user chose last; empty while the
  // dialog did not list the links.
  std::string chosen_link_;
  bool loading_ = false;
};

// The dialog's one instance, created on first use with the library's
// window binding.
frmEditURL& EditURL(module::Library& library);

}  // namespace editor
