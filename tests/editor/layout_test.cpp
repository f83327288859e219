// SPDX-License-Identifier: Apache-2.0
// The link editor's layout and modes: what the load and activation steps
// put on the screen, the focus and selection of the two text fields, and
// what a dialog hidden with Escape keeps for its next showing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor_fixture.h"

namespace {

using editor::frmEditURL;
using editor_testing::EditorFixture;
using testing_support::SmallDrawing;

// Shows the dialog through the fixture and inspects it from inside the queued actions, since those
// run while it is on the screen. The first tests compare captions, positions, panels, selection
// and tab order with fixed tables, mostly on a new fixture for each case so that no state carries
// over. The later ones show the same dialog twice on one fixture and tell three endings apart:
// hidden and shown again alike, which keeps the fields; shown in another mode or for another
// object, which resets them; and closed, which unloads the form. Two small helpers turn focus and
// selection into strings, so that a mismatch is readable.
std::string FocusName(const frmEditURL& dialog) {
  const module::Control* focus = dialog.ActiveControl();
  if (focus == nullptr) return "none";
  return focus->index >= 0 ? focus->Name() + "(" + std::to_string(focus->index) + ")"
                           : focus->Name();
}

// Gives start and length as one string: 17 characters selected from position 7 read "7+17", and a
// bare caret there reads "7+0".
std::string Selection(const module::TextBox& field) {
  return std::to_string(field.SelStart()) + "+" + std::to_string(field.SelLength());
}

TEST(EditorLayout, TheLoadStepPutsEveryTextAndTheLayoutPlaces) {
  EditorFixture f;
  f.StartOn(SmallDrawing());
  f.Show(module::ModeAdd, "plain", [](frmEditURL& d) {
    struct Text {
      // Refers to the live caption of the control, so the table is only usable inside the action
      // that built it.
      const std::string& actual;
      const char* expected;  // the English text of its id
    };
    const Text texts[] = {
        {d.chkMakeDefault.caption, "Make this the default link"},
        {d.lblTSQSheet.caption, "Choose the sheet that the link opens:"},
        {d.cmdSheetOK.caption, "OK"},
        {d.cmdCancel[0].caption, "Cancel"},
        {d.cmdCancel[1].caption, "Cancel"},
        {d.cmdCancel[2].caption, "Cancel"},
        {d.lblCaption.caption, "Select the link to edit:"},
        {d.lblEditCaption.caption, "Link to (web address or file):"},
        {d.cmdOK.caption, "OK"},
        {d.cmdAdd.caption, "Add"},
        {d.cboSheets.text, ""},
        {d.lblName.caption, "Link name (leave empty to take it from the target):"},
        {d.frmHyperlinkData.caption, "Link"},
        {d.cmdBrowse.caption, "..."},
    };
    for (const Text& text : texts) EXPECT_EQ(text.actual, text.expected);

    // Where each control lies, and in which panel.
    struct Placed {
      // The container is compared by address. A null container means that the control lies on the
      // form itself, as picSheets does.
      const module::Control& control;
      const module::Control* container;
      module::FormGeometry geometry;
    };
    // picLinks and picEdit are not listed with a place of their own here; the panel in use is
    // moved to the top left corner, which the mode test checks. picSheets keeps its layout place
    // at 6240, far below the form's height of 3080.
    const Placed placed[] = {
        {d.lblCaption, &d.picLinks, {150, 90, 5535, 255}},
        {d.lvwLinks, &d.picLinks, {120, 330, 5655, 1275}},
        {d.cmdEditRemove, &d.picLinks, {3420, 1680, 1125, 315}},
        {d.cmdCancel[2], &d.picLinks, {4650, 1680, 1125, 315}},
        {d.frmHyperlinkData, &d.picEdit, {90, 120, 5685, 1995}},
        {d.lblEditCaption, &d.frmHyperlinkData, {180, 300, 5055, 255}},
        {d.txtHyperlink, &d.frmHyperlinkData, {180, 555, 3855, 315}},
        {d.cmdBrowse, &d.frmHyperlinkData, {4020, 555, 300, 300}},
        {d.cmdAdd, &d.frmHyperlinkData, {4440, 540, 1125, 315}},
        {d.lblName, &d.frmHyperlinkData, {180, 960, 5055, 255}},
        {d.txtName, &d.frmHyperlinkData, {180, 1215, 4170, 315}},
        {d.chkMakeDefault, &d.frmHyperlinkData, {180, 1680, 5355, 195}},
        {d.cmdOK, &d.picEdit, {3420, 2205, 1125, 315}},
        {d.cmdCancel[0], &d.picEdit, {4650, 2205, 1125, 315}},
        {d.lblTSQSheet, &d.picSheets, {90, 90, 4515, 195}},
        {d.cboSheets, &d.picSheets, {90, 360, 4365, 315}},
        {d.cmdSheetOK, &d.picSheets, {4650, 360, 1125, 315}},
        {d.cmdCancel[1], &d.picSheets, {4650, 750, 1125, 315}},
        {d.picSheets, nullptr, {0, 6240, 5835, 1515}},
    };
    for (const Placed& p : placed) {
      // The index tells the three cmdCancel buttons apart in a failure message, as they share one
      // name.
      SCOPED_TRACE(p.control.Name() + " " + std::to_string(p.control.index));
      EXPECT_EQ(p.control.container, p.container);
      EXPECT_EQ(p.control.geometry.left, p.geometry.left);
      EXPECT_EQ(p.control.geometry.top, p.geometry.top);
      EXPECT_EQ(p.control.geometry.width, p.geometry.width);
      EXPECT_EQ(p.control.geometry.height, p.geometry.height);
    }
    // The sheet panel starts both hidden and disabled; it is needed only once a target offers
    // sheets to choose from.
    EXPECT_FALSE(d.picSheets.visible);
    EXPECT_FALSE(d.picSheets.enabled);
    EXPECT_TRUE(d.cmdOK.is_default);
    EXPECT_EQ(d.picLinks.back_color, module::kMenuColor);

    // The list: report view with two columns that share its width.
    const module::ListView& list = d.lvwLinks;
    EXPECT_EQ(list.view, module::ListView::View::Report);
    EXPECT_EQ(list.appearance, module::ListView::Appearance::Flat);
    EXPECT_FALSE(list.hide_selection);
    EXPECT_EQ(list.label_edit, module::ListView::LabelEdit::Manual);
    EXPECT_TRUE(list.full_row_select);
    EXPECT_TRUE(list.grid_lines);
    // Stops here if a column is missing, since the next lines index both.
    ASSERT_EQ(list.columns.size(), 2u);
    EXPECT_EQ(list.columns[0].heading, "Name");
    // The widths split the list's 5655 into one third and two thirds: 5655 / 3 = 1885, and 1885 +
    // 3770 = 5655.
    EXPECT_EQ(list.columns[0].width, 1885);
    EXPECT_EQ(list.columns[1].heading, "Target");
    EXPECT_EQ(list.columns[1].width, 3770);
    // Every control with a text takes the user-language font.
    for (const module::Control* control : d.Controls()) {
      // Font() is null for a control that has none, so those are passed over.
      if (control->Font() != nullptr) {
        EXPECT_FALSE(control->Font()->name.empty()) << control->Name();
      }
    }
  });
  EXPECT_EQ(f.log.Labels(), std::vector<std::string>{"(no reports)"});
}

// How each mode opens.
struct ModeCase {
  std::int16_t mode;
  const char* panel;  // the one visible panel
  bool add_shown;
  std::int32_t height;
  const char* caption;
  bool multi_select;
  const char* focus;
  const char* current_name;  // CurrentLinkName after the activation
};

// Add and edit share picEdit and differ in the Add button and the caption; the two choosing modes
// share picLinks and differ in height, caption and multiple selection.
TEST(EditorLayout, EachModeOpensWithItsPanelHeightCaptionAndFocus) {
  const ModeCase cases[] = {
      {module::ModeAdd, "picEdit", true, 3080, "Add Link", true, "txtHyperlink", "before"},
      {module::ModeChooseToEdit, "picLinks", false, 2550, "Edit Link", false, "lvwLinks", "site"},
      {module::ModeEdit, "picEdit", false, 3080, "Edit Link", true, "txtHyperlink", "notes"},
      {module::ModeChooseToRemove, "picLinks", false, 3080, "Remove Links", true, "lvwLinks",
       "site"},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    EditorFixture f;
    f.StartOn(SmallDrawing());
    // "before" is a marker that shows whether the activation writes the name. Add mode leaves it
    // alone, while the choosing modes replace it with "site", the name in the first row. Edit mode
    // must find a real link name here and keeps it.
    f.State().CurrentLinkName = c.mode == module::ModeEdit ? "notes" : "before";
    f.State().CurrentLinkTarget = "file:///tmp/notes.txt";
    f.Show(c.mode, "linked", [&](frmEditURL& d) {
      // A failed ASSERT inside the lambda leaves only the lambda; the showing still ends normally
      // and the test goes on to the log check.
      ASSERT_NE(d.VisiblePanel(), nullptr);
      EXPECT_EQ(d.VisiblePanel()->Name(), c.panel);
      // Adds the three flags as 0 or 1, so a second panel left visible would give 2.
      int visible_panels = d.picLinks.visible + d.picEdit.visible + d.picSheets.visible;
      EXPECT_EQ(visible_panels, 1);
      EXPECT_TRUE(d.VisiblePanel()->enabled);
      EXPECT_EQ(d.VisiblePanel()->geometry.left, 0);
      EXPECT_EQ(d.VisiblePanel()->geometry.top, 0);
      EXPECT_EQ(d.cmdAdd.Shown(), c.add_shown);
      EXPECT_EQ(d.Geometry().height, c.height);
      EXPECT_EQ(d.Geometry().width, 5865);
      EXPECT_EQ(d.Caption(), c.caption);
      // Only choosing a link to edit limits the list to one row, as a single link can be edited at
      // a time.
      EXPECT_EQ(d.lvwLinks.MultiSelect(), c.multi_select);
      EXPECT_EQ(FocusName(d), c.focus);
      EXPECT_EQ(f.State().CurrentLinkName, c.current_name);
    });
    EXPECT_EQ(f.log.Labels(), std::vector<std::string>{"(no reports)"});
  }
}

// The default link's stored name ends in a <DEFAULT> marker, which must not show in the list.
TEST(EditorLayout, TheListShowsTheLinksWithoutTheDefaultMarkerAndSelectsTheFirst) {
  EditorFixture f;
  f.StartOn(SmallDrawing());
  f.Show(module::ModeChooseToRemove, "linked", [&](frmEditURL& d) {
    const auto& rows = d.lvwLinks.rows;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text, "site");
    EXPECT_EQ(rows[0].sub_items, std::vector<std::string>{"http://www.example.com/site"});
    EXPECT_TRUE(rows[0].selected);
    EXPECT_EQ(rows[1].text, "notes");
    EXPECT_FALSE(rows[1].selected);
    EXPECT_EQ(d.lblCaption.caption, "Select the links to remove:");
    EXPECT_EQ(d.cmdEditRemove.caption, "Remove");
    // Selecting the first row also copies its target into the module state, without any click.
    EXPECT_EQ(f.State().CurrentLinkTarget, "http://www.example.com/site");
  });
  // The second showing on the same fixture changes the mode, so the label and button texts must be
  // set again and not kept from the removal.
  f.Show(module::ModeChooseToEdit, "linked", [&](frmEditURL& d) {
    EXPECT_EQ(d.lblCaption.caption, "Select the link to edit:");
    EXPECT_EQ(d.cmdEditRemove.caption, "Edit");
  });
}

// The load step copes with an object that has no links, but the activation wants a first row to
// select and reports its absence. The dialog is shown all the same.
TEST(EditorLayout, AnObjectWithoutLinksGivesAnEmptyListAndAReportedActivation) {
  for (std::int16_t mode : {module::ModeChooseToEdit, module::ModeChooseToRemove}) {
    for (const char* object : {"plain", "empty"}) {
      SCOPED_TRACE(std::string(object) + " in mode " + std::to_string(mode));
      EditorFixture f;
      f.StartOn(SmallDrawing());
      // Proves that the actions ran; otherwise the checks inside them could be skipped unnoticed.
      bool ran = false;
      f.Show(mode, object, [&](frmEditURL& d) {
        ran = true;
        EXPECT_TRUE(d.lvwLinks.rows.empty());
        EXPECT_TRUE(d.Visible());
        EXPECT_EQ(d.VisiblePanel(), &d.picLinks);
      });
      EXPECT_TRUE(ran);
      // The failed activation did not hide the dialog: the binding had to do it after the actions.
      EXPECT_TRUE(f.binding.left_open);
      EXPECT_EQ(f.log.Labels(), std::vector<std::string>{"frmEditURL:Form_Activate()"});
    }
  }
}

// The link field's selection when the dialog opens on a link in mode 2,
// and again whenever the field gains the focus.
struct SelectionCase {
  const char* target;
  std::size_t start;
  std::size_t length;
};

TEST(EditorLayout, TheLinkFieldSelectsWhatFollowsTheFirstSchemeSeparator) {
  const SelectionCase cases[] = {
      {"http://www.example.com/a", 7, 17},
      {"file://C:\\Plans\\a.tsq", 7, 14},
      {"ab://x://y", 5, 5},
      // Without "://" the whole target is selected.
      {"notes.txt", 0, 9},
      {"", 0, 0},
  };
  for (const SelectionCase& c : cases) {
    SCOPED_TRACE(c.target);
    EditorFixture f;
    f.StartOn(SmallDrawing());
    f.ShowEdit("linked", "notes", c.target, [&](frmEditURL& d) {
      EXPECT_EQ(d.txtHyperlink.Text(), c.target);
      EXPECT_EQ(Selection(d.txtHyperlink),
                std::to_string(c.start) + "+" + std::to_string(c.length));
      // Away and back: the same selection again.
      d.KeyDown(editor::kKeyTab);
      // Spoils the selection while the focus is elsewhere, so the check below passes only if
      // gaining the focus selects again.
      d.txtHyperlink.SetSelStart(0);
      d.SetFocus(d.txtHyperlink);
      EXPECT_EQ(Selection(d.txtHyperlink),
                std::to_string(c.start) + "+" + std::to_string(c.length));
    });
  }
}

TEST(EditorLayout, InAddModeTheLinkFieldOpensWithTheCaretAfterTheWebScheme) {
  EditorFixture f;
  f.StartOn(SmallDrawing());
  f.Show(module::ModeAdd, "plain", [&](frmEditURL& d) {
    EXPECT_EQ(d.txtHyperlink.Text(), "http://");
    EXPECT_EQ(Selection(d.txtHyperlink), "7+0");
    EXPECT_EQ(d.txtName.Text(), "");
    EXPECT_EQ(d.chkMakeDefault.value, module::CheckState::Unchecked);
  });
}

TEST(EditorLayout, TheNameFieldGainingTheFocusSelectsTheWholeName) {
  for (const char* name : {"ground floor", ""}) {
    SCOPED_TRACE(name);
    EditorFixture f;
    f.StartOn(SmallDrawing());
    f.ShowEdit("linked", name, "http://www.example.com/site", [&](frmEditURL& d) {
      // Moves the caret off the start first, so that a start of 0 can only come from the focus
      // change. "ground floor" then gives "0+12", and the empty name "0+0".
      d.txtName.SetSelStart(1);
      d.KeyDown(editor::kKeyTab);  // from txtHyperlink to txtName
      EXPECT_EQ(FocusName(d), "txtName");
      EXPECT_EQ(Selection(d.txtName), "0+" + std::to_string(std::string(name).size()));
    });
  }
}

// Each order begins and ends with the same control, so a full round including the wrap is covered.
// Edit mode skips cmdAdd, which is not shown there, and each panel reaches its own Cancel button:
// index 0 on the edit panel, 2 on the list.
TEST(EditorLayout, TabFollowsTheVisiblePanelsTabOrder) {
  struct TabCase {
    std::int16_t mode;
    std::vector<std::string> order;  // from the focus the dialog opens with
  };
  const TabCase cases[] = {
      {module::ModeAdd,
       {"txtHyperlink", "txtName", "chkMakeDefault", "cmdBrowse", "cmdAdd", "cmdCancel(0)", "cmdOK",
        "txtHyperlink"}},
      {module::ModeEdit,
       {"txtHyperlink", "txtName", "chkMakeDefault", "cmdBrowse", "cmdCancel(0)", "cmdOK",
        "txtHyperlink"}},
      {module::ModeChooseToRemove, {"lvwLinks", "cmdEditRemove", "cmdCancel(2)", "lvwLinks"}},
  };
  for (const TabCase& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    EditorFixture f;
    f.StartOn(SmallDrawing());
    // Only edit mode opens on this link; the values are set in every case to keep the loop
    // uniform.
    f.State().CurrentLinkName = "notes";
    f.State().CurrentLinkTarget = "file:///tmp/notes.txt";
    f.Show(c.mode, "linked", [&](frmEditURL& d) {
      // The opening focus counts as the first stop, so the loop presses Tab one time fewer than
      // the order has entries.
      std::vector<std::string> visited{FocusName(d)};
      for (std::size_t i = 1; i < c.order.size(); ++i) {
        d.KeyDown(editor::kKeyTab);
        visited.push_back(FocusName(d));
      }
      EXPECT_EQ(visited, c.order);
    });
  }
}

TEST(EditorLayout, EscapeHidesTheDialogAndKeepsTheLinksAddedSoFar) {
  EditorFixture f;
  f.StartOn(SmallDrawing());
  f.Show(module::ModeAdd, "plain", [&](frmEditURL& d) {
    d.TypeInto(d.txtHyperlink, "http://www.example.com/one");
    d.Press(d.cmdAdd);
    d.TypeInto(d.txtHyperlink, "http://www.example.com/two");
    d.TypeInto(d.txtName, "two");
    d.Press(d.cmdAdd);
    d.KeyDown(editor::kKeyEscape);
    EXPECT_FALSE(d.Visible());
  });
  // False because Escape had already hidden the dialog before the binding looked.
  EXPECT_FALSE(f.binding.left_open);
  // "hidden" and not "closed": the form was not unloading, so it stays loaded with its state.
  EXPECT_EQ(f.binding.events, (std::vector<std::string>{"shown", "hidden"}));
  EXPECT_TRUE(f.Dialog().Loaded());
  EXPECT_EQ(f.Links("plain"),
            (std::vector<std::string>{"example.com<DEFAULT>=http://www.example.com/one",
                                      "two=http://www.example.com/two"}));
  // Other keys pass.
  f.Show(module::ModeAdd, "plain", [&](frmEditURL& d) {
    // Neither key may hide the dialog, so this time the binding finds it still shown and left_open
    // is true.
    d.KeyDown(65);
    d.KeyDown(112);
    EXPECT_TRUE(d.Visible());
  });
  EXPECT_TRUE(f.binding.left_open);
  EXPECT_EQ(f.log.Labels(), std::vector<std::string>{"(no reports)"});
}

TEST(EditorLayout, ShownAgainInTheSameModeForTheSameObjectTheDialogKeepsItsState) {
  EditorFixture f;
  f.StartOn(SmallDrawing());
  f.Show(module::ModeChooseToRemove, "linked", [&](frmEditURL& d) {
    d.ClickRows({1});
    // A marker for the load step: a fresh start would empty this field, so finding it again shows
    // that the step did not run.
    d.txtName.SetText("kept");  // a field of the hidden panel
  });
  // Hidden (here by the binding, as Escape does): only the activation runs.
  f.Show(module::ModeChooseToRemove, "linked", [&](frmEditURL& d) {
    ASSERT_EQ(d.lvwLinks.rows.size(), 2u);
    // The earlier selection stays, and the activation adds the first row.
    EXPECT_TRUE(d.lvwLinks.rows[0].selected);
    EXPECT_TRUE(d.lvwLinks.rows[1].selected);
    EXPECT_EQ(d.txtName.Text(), "kept");
    EXPECT_FALSE(f.State().AddedLinkNames.has_value());
  });
  // Plants a list of added names to show that the activation clears it even when the load step is
  // skipped. Names kept from an earlier showing would otherwise be mixed with those of the new
  // one.
  f.State().AddedLinkNames = std::vector<std::string>{"from earlier"};
  f.Show(module::ModeChooseToRemove, "linked",
         [&](frmEditURL&) { EXPECT_FALSE(f.State().AddedLinkNames.has_value()); });
}

// Changing either the mode or the object is enough to reset the dialog, even though it was only
// hidden and not closed in between.
TEST(EditorLayout, ShownAgainInAnotherModeOrForAnotherObjectTheDialogStartsAfresh) {
  EditorFixture f;
  f.StartOn(SmallDrawing());
  f.Show(module::ModeAdd, "plain", [&](frmEditURL& d) {
    d.TypeInto(d.txtName, "left over");
    d.SetChecked(d.chkMakeDefault, true);
  });
  // Mode 3 after mode 0: the list of the object, not the edit panel of the
  // earlier showing.
  f.Show(module::ModeChooseToRemove, "linked", [&](frmEditURL& d) {
    EXPECT_EQ(d.VisiblePanel(), &d.picLinks);
    EXPECT_EQ(d.Geometry().height, 3080);
    EXPECT_EQ(d.lvwLinks.rows.size(), 2u);
    EXPECT_EQ(d.txtName.Text(), "");
    EXPECT_EQ(d.chkMakeDefault.value, module::CheckState::Unchecked);
  });
  // The same mode for another object: that object's rows.
  f.Show(module::ModeChooseToRemove, "hidden", [&](frmEditURL& d) {
    ASSERT_EQ(d.lvwLinks.rows.size(), 1u);
    EXPECT_EQ(d.lvwLinks.rows[0].text, "secret");
  });
  EXPECT_EQ(f.log.Labels(), std::vector<std::string>{"(no reports)"});
}

// The second showing has the same mode and object as the first, which would keep the typed values
// had the dialog merely been hidden. Closing with OK is what makes the difference.
TEST(EditorLayout, AClosedDialogStartsFromItsLayoutValues) {
  EditorFixture f;
  f.StartOn(SmallDrawing());
  f.Show(module::ModeAdd, "plain", [&](frmEditURL& d) {
    d.TypeInto(d.txtName, "typed");
    d.SetChecked(d.chkMakeDefault, true);
    d.Press(d.cmdOK);
  });
  // Asking for the dialog does not load it, so the closed state can be read here.
  EXPECT_FALSE(f.Dialog().Loaded());
  EXPECT_EQ(f.binding.events, (std::vector<std::string>{"shown", "closed"}));
  f.Show(module::ModeAdd, "plain", [&](frmEditURL& d) {
    EXPECT_EQ(d.txtName.Text(), "");
    EXPECT_EQ(d.chkMakeDefault.value, module::CheckState::Unchecked);
    // Two columns and not four: loading the form again must not append a second pair.
    EXPECT_EQ(d.lvwLinks.columns.size(), 2u);
  });
}

// Uses the plain session fixture, which attaches no ActionBinding, so nothing outside the form
// runs or hides it. If the showing did not end by itself, ShowModal would not return.
TEST(EditorLayout, TheDialogHidesWithoutABindingSoTheShowingReturns) {
  testing_support::SessionFixture f;
  f.Open(SmallDrawing(), "plan.tsq");
  f.Start();
  f.State().DialogMode = module::ModeAdd;
  editor::EditURL(f.library).ShowModal();
  EXPECT_FALSE(editor::EditURL(f.library).Visible());
  // Repeated calls for one library give the same form object, which lets the showing and the check
  // above speak of one dialog.
  EXPECT_EQ(&editor::EditURL(f.library), &editor::EditURL(f.library));
}

}  // namespace
