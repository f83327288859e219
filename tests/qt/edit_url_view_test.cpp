// SPDX-License-Identifier: Apache-2.0
// The link editor as a Qt dialog, driven as a person drives it: the object
// menu opens it, the person types, tabs, clicks rows and buttons, and what
// the dialog stores ends up in the drawing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <iostream>
#include <memory>

#include "editor/frm_edit_url.h"
#include "platform/scripted/scripted_processes.h"
#include "qt_test_support.h"
#include "substitute/tsq_file.h"
#include "support/drawing_folder.h"
#include "support/edit_url_table.h"
#include "ui/qt/desktop.h"
#include "ui/qt/dialog_view.h"

namespace {

using namespace substitute;
using qt_testing::AddLink;
using qt_testing::Click;
using qt_testing::DialogDriver;
using qt_testing::FileDialogDriver;
using qt_testing::MenuDriver;
using qt_testing::Text;
using qt_testing::WaitUntil;

QString QText(std::int32_t id) { return QString::fromStdString(Text(id)); }

// Finds a widget at any depth below the dialog by object name and type. A missing name or another
// type throws, so callers can use the reference without checking it.
template <class Widget>
Widget& Child(QDialog& dialog, const char* name) {
  auto* widget = dialog.findChild<Widget*>(name);
  if (widget == nullptr) throw std::runtime_error(std::string("no widget ") + name);
  return *widget;
}

// Types `text` into the widget that has the keyboard focus.
void TypeIntoFocus(const QString& text) {
  QWidget* focus = QApplication::focusWidget();
  // A failed ASSERT leaves only this function; the calling test goes on with its next step.
  ASSERT_NE(focus, nullptr);
  QTest::keyClicks(focus, text);
}

void ClickRow(QTableWidget& list, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  // The cell's rectangle is in viewport coordinates, and an item view takes its mouse events
  // through the viewport, so the click goes there and not to the list itself.
  const QRect cell = list.visualRect(list.model()->index(row, 0));
  QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers, cell.center());
}

// The link editor's Qt dialog as the table of what the editor does asks
// it: keys sent as Qt delivers the user's, the focus and the default
// button read from the widgets.
class QtDialogProbe : public testing_support::DialogProbe {
 public:
  // Collects the widget names of all the form's controls, so that FocusedControl can tell a
  // control's widget from the helper widgets Qt puts inside it.
  QtDialogProbe(QDialog& dialog, const editor::frmEditURL& form) : dialog_(dialog) {
    for (const module::Control* control : form.Controls()) {
      names_.push_back(desktop::DialogView::WidgetName(*control));
    }
  }
  bool Shown() override { return dialog_.isVisible(); }
  void PressKey(std::int16_t key, bool shift) override {
    QWidget* target = QApplication::focusWidget();
    // Without a focus widget in this dialog the key goes to the dialog itself, so that it cannot
    // reach another window.
    if (target == nullptr || target->window() != &dialog_) target = &dialog_;
    // Qt reports Shift+Tab as a key of its own, Key_Backtab. Any key other than Tab and Return is
    // sent as Escape, so a table that needs a further key has to extend this choice.
    const Qt::Key qt_key = key == module::kKeyTab      ? (shift ? Qt::Key_Backtab : Qt::Key_Tab)
                           : key == module::kKeyReturn ? Qt::Key_Return
                                                       : Qt::Key_Escape;
    QTest::keyClick(target, qt_key, shift ? Qt::ShiftModifier : Qt::NoModifier);
  }
  std::string FocusedControl() override {
    // Climbs from the focused widget to the first one that is a control of the form, because the
    // focus may sit on an inner part of a control. If none is met before the dialog or the topmost
    // parent, the answer is empty.
    for (QWidget* at = QApplication::focusWidget(); at != nullptr && at != &dialog_;
         at = at->parentWidget()) {
      if (names_.contains(at->objectName())) return at->objectName().toStdString();
    }
    return "";
  }
  std::vector<std::string> DefaultButtons() override {
    std::vector<std::string> names;
    for (QPushButton* button : dialog_.findChildren<QPushButton*>()) {
      // The panels share one dialog and hidden ones keep their buttons, so only visible default
      // buttons count. All are returned, which lets the table notice more than one.
      if (button->isVisible() && button->isDefault()) {
        names.push_back(button->objectName().toStdString());
      }
    }
    return names;
  }
  std::vector<int> ColumnWidths(const std::string& list) override {
    std::vector<int> widths;
    auto& table = Child<QTableWidget>(dialog_, list.c_str());
    for (int column = 0; column < table.columnCount(); ++column) {
      widths.push_back(table.columnWidth(column));
    }
    return widths;
  }
  void TypeInto(const std::string& field, const std::string& text) override {
    auto& edit = Child<QLineEdit>(dialog_, field.c_str());
    // The order matters: a field's focus handler may set its own selection, so everything is
    // selected after the focus has arrived. Typing then replaces the old text instead of adding to
    // it.
    edit.setFocus(Qt::OtherFocusReason);
    edit.selectAll();
    QTest::keyClicks(&edit, QString::fromStdString(text));
  }
  void Click(const std::string& button) override {
    QTest::mouseClick(&Child<QPushButton>(dialog_, button.c_str()), Qt::LeftButton);
  }

 private:
  QDialog& dialog_;
  QStringList names_;
};

// Each test gets its own folder with two drawings, written in SetUp before any desktop exists. A
// test then calls Open and works through the menu and the dialog, and compares the links in the
// host's drawing with what was typed.
class EditUrlDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    plan_path = folder.PathOf("plan.tsq");
    second_path = folder.PathOf("second.tsq");
    model::Drawing plan;
    model::SheetModel& sheet = model::AddSheet(plan, "Plan");
    model::AddLayer(sheet, "0");
    model::ObjectModel& door =
        model::AddObject(sheet, "door", model::Shape::kRect, {10, 10, 30, 20}, "0");
    // The order of these links is the order of the list rows: the tests take row 0 as front, row 1
    // as manual and row 2 as permit.
    AddLink(door, "front", "http://www.example.com/front");
    AddLink(door, "manual", "http://www.example.com/manual");
    AddLink(door, "permit", "http://www.example.com/permit");
    // The object without links is the second one on its sheet, which the test that reads the saved
    // file relies on.
    model::AddObject(sheet, "plain", model::Shape::kRect, {80, 10, 20, 20}, "0");
    WriteTsqFile(plan, plan_path);

    model::Drawing second;
    for (const char* name : {"Lower", "Upper", "Roof"}) {
      model::SheetModel& level = model::AddSheet(second, name);
      model::AddLayer(level, "0");
    }
    // This sheet is added with the extra flag set, and the sheet picker's test expects only the
    // other three names.
    model::AddLayer(model::AddSheet(second, "Border", true), "0");
    WriteTsqFile(second, second_path);
  }

  void TearDown() override {
    // The desktop goes first, while the folder and the launcher it was given still exist. Objects
    // it left to deleteLater are then deleted at once, as no event loop may run before the next
    // test.
    desktop.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void Open(const std::string& drawing) {
    // Open may be called again within a test. The new desktop is built before the assignment
    // destroys the old one, so both exist for a moment.
    desktop = std::make_unique<desktop::Desktop>(
        qt_testing::TestOptions({drawing}, folder.PathOf("viewer.ini"), launcher));
    desktop->Start();
    // Clicks and focus need a window that is really on the screen. As these ASSERTs end only Open,
    // a test goes on after a failure here.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&desktop->Window()));
    ASSERT_TRUE(Host().CommandRunning());
  }

  substitute::Host& Host() { return desktop->Host(); }
  // Opens the object's menu and chooses `item`; the dialog it opens runs
  // `steps`. Returns once the dialog is gone.
  void OpenDialogFrom(const std::string& object, const std::string& item,
                      std::function<void(QDialog&)> steps) {
    // Both drivers must be in place before the right click, because the menu and the modal dialog
    // run inside that call and nothing after it is reached until they are gone.
    DialogDriver dialog(std::move(steps));
    MenuDriver menu(item);
    auto [x, y] = Host().CentreOf(Host().FindObject(object));
    Click(*desktop->Window().CurrentPage()->Canvas(), Qt::RightButton, x, y);
    // Without these two checks, a menu that never appeared or a dialog that never opened would
    // skip the steps, and with them every expectation they hold.
    ASSERT_TRUE(menu.Answered());
    ASSERT_TRUE(dialog.Ran());
  }
  // The form object outlives its dialog, so tests may still ask it whether it is loaded after the
  // dialog has closed. A desktop must be open.
  editor::frmEditURL& Form() { return *desktop->Library().State().EditURLForm; }
  // The object's links in the drawing, as "name=target".
  std::vector<std::string> LinksOf(const std::string& object) {
    std::vector<std::string> links;
    // Reads the drawing in memory, not the file. An unknown object and an object without the set
    // both give an empty list, so a wrong object name looks like "no links".
    const model::ObjectModel* found = Host().ModelOf(Host().FindObject(object));
    const model::AttributeSetModel* set =
        found != nullptr ? found->attribute_sets.Find("_Hyperlinks") : nullptr;
    if (set == nullptr) return links;
    for (const auto& attribute : set->attributes.Items()) {
      links.push_back(attribute->name + "=" + host::ToText(attribute->value));
    }
    return links;
  }

  testing_support::DrawingFolder folder;
  std::string plan_path;
  std::string second_path;
  platform::scripted::ScriptedProcesses launcher;
  // Declared last and so destroyed first, before the launcher and the folder it was started with.
  std::unique_ptr<desktop::Desktop> desktop;
};

// The table of what the editor does on each panel holds for the Qt dialog
// as it holds for the Win32 window (EditUrlWindow.EveryPanelKeepsTheFormsKeysFocusAndColumns).
TEST_F(EditUrlDialog, EveryPanelKeepsTheFormsKeysFocusAndColumns) {
  testing_support::RunEditUrlTable(
      [&](const testing_support::EditUrlCase& c, const testing_support::EditUrlSteps& steps) {
        Open(plan_path);  // the drawing as written, for each showing
        module::ModuleState& state = desktop->Library().State();
        // The case is put straight into the shared module state instead of going through the
        // object menu. This has to happen before the form is fetched and shown; only the edit mode
        // also needs a current link.
        state.DialogMode = c.mode;
        state.CurrentObject = Host().FindObject(c.linked ? "door" : "plain");
        if (c.mode == module::ModeEdit) {
          state.CurrentLinkName = "manual";
          state.CurrentLinkTarget = "http://www.example.com/manual";
        }
        editor::frmEditURL& form = editor::EditURL(desktop->Library());
        // The driver is created before ShowModal, which returns only when the dialog has closed;
        // the steps run while it is up.
        DialogDriver dialog([&](QDialog& shown) {
          QtDialogProbe probe(shown, form);
          steps(form, probe, plan_path);
        });
        form.ShowModal();
        EXPECT_TRUE(dialog.Ran());
      });
}

TEST_F(EditUrlDialog, AddingALinkThroughTheDialogStoresItInTheDrawing) {
  Open(plan_path);
  OpenDialogFrom("plain", "menuItem10", [&](QDialog& dialog) {
    // The add panel, laid out from the model at 15 twips per pixel.
    EXPECT_EQ(dialog.windowTitle(), QText(46051));
    // Integer division drops the fraction: 5865 / 15 = 391 and 3080 / 15 = 205, from 205.33.
    EXPECT_EQ(dialog.size(), QSize(5865 / 15, 3080 / 15));
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(Child<QWidget>(dialog, "picEdit").isVisible());
    EXPECT_FALSE(Child<QWidget>(dialog, "picLinks").isVisible());
    EXPECT_FALSE(Child<QWidget>(dialog, "picSheets").isVisible());
    auto& target = Child<QLineEdit>(dialog, "txtHyperlink");
    // In pixels this is 12, 37, 257 by 21, measured from the parent widget, so the place only
    // means something together with the parent's name checked next.
    EXPECT_EQ(target.geometry(), QRect(180 / 15, 555 / 15, 3855 / 15, 315 / 15));
    EXPECT_EQ(target.parentWidget()->objectName(), "frmHyperlinkData");
    EXPECT_EQ(Child<QGroupBox>(dialog, "frmHyperlinkData").title(), QText(46059));
    EXPECT_EQ(Child<QPushButton>(dialog, "cmdBrowse").text(), "...");
    EXPECT_TRUE(Child<QPushButton>(dialog, "cmdOK").isDefault());
    EXPECT_EQ(Child<QPushButton>(dialog, "cmdCancel_0").text(), QText(46033));
    EXPECT_TRUE(Child<QPushButton>(dialog, "cmdAdd").isVisible());
    EXPECT_EQ(target.text(), "http://");
    EXPECT_EQ(QApplication::focusWidget(), &target);

    TypeIntoFocus("www.example.com/plain");
    // The form's control follows each keystroke, before the focus leaves the field.
    EXPECT_EQ(Form().txtHyperlink.Text(), "http://www.example.com/plain");
    // Tab goes along the model's order, to the name; its GotFocus selects
    // the whole name.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    auto& name = Child<QLineEdit>(dialog, "txtName");
    ASSERT_EQ(QApplication::focusWidget(), &name);
    TypeIntoFocus("plain page");
    // Add stores the link and leaves the dialog open for another one; it is OK that closes it.
    QTest::mouseClick(&Child<QPushButton>(dialog, "cmdAdd"), Qt::LeftButton);
    // Stored, as the object's first link its default; the name field shows
    // the name without the mark and the focus is back on
    // the target, with the part after the scheme selected.
    EXPECT_EQ(name.text(), "plain page");
    EXPECT_EQ(QApplication::focusWidget(), &target);
    EXPECT_EQ(target.selectedText(), "www.example.com/plain");
    QTest::mouseClick(&Child<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
  });
  // OK unloads the form, unlike Escape, which only hides it.
  EXPECT_FALSE(Form().Loaded());
  // The default mark is part of the attribute's name in the drawing, even though the name field
  // leaves it out.
  EXPECT_EQ(LinksOf("plain"),
            (std::vector<std::string>{"plain page<DEFAULT>=http://www.example.com/plain"}));

  // Saved and read again, the link is in the file.
  desktop->Window().findChild<QAction*>("actionSave")->trigger();
  // Reading the file anew proves that the link was saved and is not just in the open drawing.
  // Index 1 is "plain", the second object SetUp added.
  const model::Drawing saved = ReadTsqFile(plan_path);
  const model::AttributeSetModel* set =
      saved.sheets[0]->objects[1]->attribute_sets.Find("_Hyperlinks");
  ASSERT_NE(set, nullptr);
  ASSERT_NE(set->attributes.Find("plain page<DEFAULT>"), nullptr);
}

TEST_F(EditUrlDialog, ReturnPressesTheDefaultButtonAndCancelUndoesTheAddedLinks) {
  Open(plan_path);
  OpenDialogFrom("plain", "menuItem10", [&](QDialog& dialog) {
    TypeIntoFocus("www.example.com/first");
    QTest::mouseClick(&Child<QPushButton>(dialog, "cmdAdd"), Qt::LeftButton);
    // The link is in the drawing as soon as Add is pressed, while the dialog is still open, so
    // Cancel has to take it out again.
    EXPECT_EQ(LinksOf("plain").size(), 1u);
    QTest::mouseClick(&Child<QPushButton>(dialog, "cmdCancel_0"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
  });
  EXPECT_TRUE(LinksOf("plain").empty());

  // The second opening starts from an object without links once more, since Cancel removed the one
  // added above.
  OpenDialogFrom("plain", "menuItem10", [&](QDialog& dialog) {
    // Return in a text field is the default button: OK closes in add mode.
    QTest::keyClick(&Child<QLineEdit>(dialog, "txtHyperlink"), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
  });
  EXPECT_FALSE(Form().Loaded());
}

TEST_F(EditUrlDialog, EscapeHidesTheDialogAndTheNextShowingFindsItAsItWas) {
  Open(plan_path);
  OpenDialogFrom("plain", "menuItem10", [&](QDialog& dialog) {
    TypeIntoFocus("www.example.com/half");
    // The key goes to the text field, which has the focus, and must still reach the dialog as its
    // cancel key.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
  });
  // Hidden, not unloaded: the modal showing returned and nothing was stored.
  EXPECT_TRUE(Form().Loaded());
  EXPECT_FALSE(Form().Visible());
  EXPECT_TRUE(LinksOf("plain").empty());
  // A depth of zero shows that the modal showing has really ended, so the viewer's main window is
  // not left blocked behind a hidden dialog.
  EXPECT_EQ(desktop->Windows().ModalDepth(), 0u);
  EXPECT_TRUE(Host().CommandRunning());
}

TEST_F(EditUrlDialog, TheRemoveListSelectsSeveralRowsAndRemovesThem) {
  Open(plan_path);
  OpenDialogFrom("door", "menuItem12", [&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QText(46058));
    EXPECT_EQ(dialog.height(), 3080 / 15);
    EXPECT_TRUE(Child<QWidget>(dialog, "picLinks").isVisible());
    EXPECT_FALSE(Child<QWidget>(dialog, "picEdit").isVisible());
    auto& list = Child<QTableWidget>(dialog, "lvwLinks");
    EXPECT_EQ(list.selectionMode(), QAbstractItemView::ExtendedSelection);
    ASSERT_EQ(list.columnCount(), 2);
    EXPECT_EQ(list.horizontalHeaderItem(0)->text(), QText(46053));
    EXPECT_EQ(list.horizontalHeaderItem(1)->text(), QText(46054));
    ASSERT_EQ(list.rowCount(), 3);
    EXPECT_EQ(list.item(1, 0)->text(), "manual");
    EXPECT_EQ(list.item(1, 1)->text(), "http://www.example.com/manual");
    // The first row starts selected, as the model says.
    EXPECT_TRUE(list.selectionModel()->isRowSelected(0, QModelIndex()));

    // A plain click replaces the selection, so row 0 is no longer selected; the Ctrl click then
    // adds row 2 to row 1 and makes it the focused row.
    ClickRow(list, 1);
    ClickRow(list, 2, Qt::ControlModifier);
    // The form's rows have to mirror the widget's selection, because the form's code sees only its
    // own control and not the Qt table.
    EXPECT_FALSE(Form().lvwLinks.rows[0].selected);
    EXPECT_TRUE(Form().lvwLinks.rows[1].selected);
    EXPECT_TRUE(Form().lvwLinks.rows[2].selected);
    EXPECT_EQ(Form().lvwLinks.FocusedItem(), 2u);

    // The answer is arranged before the click, since the question box is modal and comes up inside
    // it.
    qt_testing::AnswerNextBox("messageBox", "Yes");
    QTest::mouseClick(&Child<QPushButton>(dialog, "cmdEditRemove"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
  });
  EXPECT_EQ(LinksOf("door"), (std::vector<std::string>{"front=http://www.example.com/front"}));
}

// A row chosen with the keyboard is the one the list's button acts on, as
// a clicked one is: in the remove list (which starts on the first row) and
// in the edit list.
TEST_F(EditUrlDialog, ARowChosenWithTheKeyboardIsTheOneTheButtonActsOn) {
  struct Case {
    const char* item;  // the object menu's command
    bool remove;
    // In the edit case the changed link keeps its place between the other two, so the comparison
    // covers the order as well.
    std::vector<std::string> links_after;
  } cases[] = {
      {"menuItem12", true,
       {"front=http://www.example.com/front", "permit=http://www.example.com/permit"}},
      {"menuItem11", false,
       {"front=http://www.example.com/front", "manual=http://www.example.com/handbook",
        "permit=http://www.example.com/permit"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Open(plan_path);  // the drawing as written, for each case
    OpenDialogFrom("door", c.item, [&](QDialog& dialog) {
      auto& list = Child<QTableWidget>(dialog, "lvwLinks");
      list.setFocus();
      // One step down must land on the second row, manual, in both lists. The check on the module
      // state shows that the key changed the form's current link and not only the highlighted row.
      QTest::keyClick(&list, Qt::Key_Down);
      EXPECT_EQ(desktop->Library().State().CurrentLinkName, "manual");
      if (c.remove) qt_testing::AnswerNextBox("messageBox", "Yes");
      QTest::mouseClick(&Child<QPushButton>(dialog, "cmdEditRemove"), Qt::LeftButton);
      // Removing is finished after the confirmation. In the edit list the same button has only
      // switched to the edit panel, where the new target is still to be typed.
      if (c.remove) return;
      EXPECT_EQ(Child<QLineEdit>(dialog, "txtName").text(), "manual");
      TypeIntoFocus("www.example.com/handbook");
      QTest::mouseClick(&Child<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
    });
    EXPECT_EQ(LinksOf("door"), c.links_after);
  }
}

TEST_F(EditUrlDialog, TheEditListTakesOneRowAndItsButtonShowsTheEditPanel) {
  Open(plan_path);
  OpenDialogFrom("door", "menuItem11", [&](QDialog& dialog) {
    auto& list = Child<QTableWidget>(dialog, "lvwLinks");
    EXPECT_EQ(list.selectionMode(), QAbstractItemView::SingleSelection);
    // The edit list makes the dialog 2550 / 15 = 170 pixels high, lower than the 205 of the remove
    // list.
    EXPECT_EQ(dialog.height(), 2550 / 15);
    ClickRow(list, 0);
    // With single selection a Ctrl click moves the selection instead of adding to it, so one row
    // is left and manual is the current link.
    ClickRow(list, 1, Qt::ControlModifier);
    EXPECT_EQ(list.selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(desktop->Library().State().CurrentLinkName, "manual");

    QTest::mouseClick(&Child<QPushButton>(dialog, "cmdEditRemove"), Qt::LeftButton);
    // The same window now shows the edit panel without Add, the name and
    // the link, the part after the scheme selected.
    EXPECT_FALSE(Child<QWidget>(dialog, "picLinks").isVisible());
    EXPECT_TRUE(Child<QWidget>(dialog, "picEdit").isVisible());
    EXPECT_FALSE(Child<QPushButton>(dialog, "cmdAdd").isVisible());
    // The dialog grows from 170 to 205 pixels, as it takes the height of the panel it shows.
    EXPECT_EQ(dialog.height(), 3080 / 15);
    EXPECT_EQ(Child<QLineEdit>(dialog, "txtName").text(), "manual");
    auto& target = Child<QLineEdit>(dialog, "txtHyperlink");
    EXPECT_EQ(QApplication::focusWidget(), &target);
    EXPECT_EQ(target.selectedText(), "www.example.com/manual");
    TypeIntoFocus("www.example.com/handbook");
    QTest::mouseClick(&Child<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
  });
  EXPECT_EQ(LinksOf("door"), (std::vector<std::string>{"front=http://www.example.com/front",
                                                       "manual=http://www.example.com/handbook",
                                                       "permit=http://www.example.com/permit"}));
}

TEST_F(EditUrlDialog, ALinkIntoADrawingWithSeveralSheetsShowsTheSheetPicker) {
  Open(plan_path);
  OpenDialogFrom("plain", "menuItem10", [&](QDialog& dialog) {
    auto& target = Child<QLineEdit>(dialog, "txtHyperlink");
    target.selectAll();
    TypeIntoFocus(QString::fromStdString("file://" + second_path));
    // Add does not finish here: the target is a drawing with several sheets, so the dialog first
    // asks which one is meant.
    QTest::mouseClick(&Child<QPushButton>(dialog, "cmdAdd"), Qt::LeftButton);

    EXPECT_TRUE(Child<QWidget>(dialog, "picSheets").isVisible());
    EXPECT_FALSE(Child<QWidget>(dialog, "picEdit").isVisible());
    // 1640 / 15 is 109.33, cut to 109.
    EXPECT_EQ(dialog.height(), 1640 / 15);
    auto& sheets = Child<QComboBox>(dialog, "cboSheets");
    EXPECT_TRUE(sheets.isEditable());
    QStringList names;
    for (int i = 0; i < sheets.count(); ++i) names.push_back(sheets.itemText(i));
    // The names come in the order of the sheets in the file, without "Border", the sheet SetUp
    // added with the extra flag.
    EXPECT_EQ(names, (QStringList{"Lower", "Upper", "Roof"}));
    EXPECT_EQ(Child<QLabel>(dialog, "lblTSQSheet").text(), QText(46031));

    // The person types a sheet's name over the prompt and confirms.
    sheets.setFocus();
    // The combo box shows a prompt as its text, so it is selected first; otherwise the typed name
    // would be joined to it.
    sheets.lineEdit()->selectAll();
    QTest::keyClicks(sheets.lineEdit(), "Upper");
    EXPECT_EQ(Form().cboSheets.text, "Upper");
    QTest::mouseClick(&Child<QPushButton>(dialog, "cmdSheetOK"), Qt::LeftButton);
    // Back on the edit panel, ready for the next link.
    EXPECT_TRUE(Child<QWidget>(dialog, "picEdit").isVisible());
    EXPECT_EQ(dialog.height(), 3080 / 15);
    QTest::mouseClick(&Child<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
  });
  const model::ObjectModel* plain = Host().ModelOf(Host().FindObject("plain"));
  ASSERT_NE(plain, nullptr);
  const model::AttributeSetModel* entries = plain->attribute_sets.Find("_TSQTarget");
  ASSERT_NE(entries, nullptr);
  ASSERT_EQ(entries->attributes.size(), 1u);
  EXPECT_EQ(host::ToText(entries->attributes[0].value), "file://" + second_path + "!Upper");
}

TEST_F(EditUrlDialog, BrowseFillsTheLinkFromTheFileDialog) {
  Open(plan_path);
  // The driver works on a QFileDialog's widgets, so Qt's own dialog is asked for; the system's
  // native one would offer it nothing to drive.
  desktop->Platform().Dialogs().SetNativeFileDialog(false);
  QString title;
  QString start;
  QString filter;
  OpenDialogFrom("plain", "menuItem10", [&](QDialog& dialog) {
    // Title, folder and filter are copied out while the file dialog is open, because it is gone by
    // the time they are compared.
    FileDialogDriver files(second_path, [&](QFileDialog& shown) {
      title = shown.windowTitle();
      start = shown.directory().canonicalPath();
      filter = shown.selectedNameFilter();
    });
    QTest::mouseClick(&Child<QPushButton>(dialog, "cmdBrowse"), Qt::LeftButton);
    ASSERT_TRUE(files.Answered());
    const QString shown = Child<QLineEdit>(dialog, "txtHyperlink").text();
    ASSERT_TRUE(shown.startsWith("file://")) << shown.toStdString();
    EXPECT_EQ(QDir(shown.mid(7)).canonicalPath(),
              QDir(QString::fromStdString(second_path)).canonicalPath());
    EXPECT_EQ(Form().txtHyperlink.Text(), shown.toStdString());
    QTest::mouseClick(&Child<QPushButton>(dialog, "cmdCancel_0"), Qt::LeftButton);
  });
  EXPECT_EQ(title.toStdString(), desktop->Library().State().Texts.BrowseTitle);
  // The dialog starts in the drawing's folder, not the working folder, and
  // shows drawings and symbols first.
  EXPECT_EQ(start, QDir(QString::fromStdString(plan_path)).canonicalPath().section('/', 0, -2));
  EXPECT_EQ(filter, "Drawings and Symbols (*.tsq *.sym)");
}

}  // namespace
