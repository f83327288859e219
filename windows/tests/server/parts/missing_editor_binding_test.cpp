// SPDX-License-Identifier: Apache-2.0
// A build without the link editor's window: opening the editor is reported
// once, clearly, under the label of the procedure that opened it, and
// leaves the editor hidden; with a binding that has the window the editor
// runs there.
#include "windows/server/missing_editor_binding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/frm_edit_url.h"
#include "support/session_fixture.h"

namespace {

using testing_support::SessionFixture;
using testing_support::SmallDrawing;

// A binding that records what it is asked to do with the link editor and
// closes it when run modally.
struct EditorEvents : module::WindowBinding {
  void FormShown(const module::Form& form, bool) override { Note(form, "shown"); }
  void FormHidden(const module::Form& form) override { Note(form, "hidden"); }
  void RunModal(module::Form& form) override {
    Note(form, "modal");
    form.Hide();
  }
  void Note(const module::Form& form, const char* what) {
    if (dynamic_cast<const editor::frmEditURL*>(&form)) events.push_back(what);
  }
  std::vector<std::string> events;
};

TEST(MissingEditorBinding, OpeningTheEditorWithoutItsWindowIsReportedOnce) {
  struct Case {
    const char* what;
    bool wrapped;     // a binding to draw the forms
    bool has_editor;  // it has the editor's window
    std::vector<std::string> events;
    bool reported;
  };
  const Case cases[] = {
      {"no binding", false, false, {}, true},
      {"a binding without the editor", true, false, {"shown", "hidden"}, true},
      {"a binding with the editor", true, true, {"shown", "modal", "hidden"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SessionFixture f;
    EditorEvents wrapped;
    windows::server::MissingEditorBinding binding(c.wrapped ? &wrapped : nullptr,
                                                  [&](module::Form&) { return c.has_editor; });
    f.library.SetWindowBinding(&binding);
    f.Open(SmallDrawing(), "plan.tsq");
    f.Start();
    // A left click on an object without links opens the editor to add one.
    f.host.MouseClick(host::kLeftButton, 3, 4, f.host.FindObject("plain"));

    EXPECT_EQ(wrapped.events, c.events);
    ASSERT_TRUE(f.State().EditURLForm);
    EXPECT_FALSE(f.State().EditURLForm->Visible());
    EXPECT_TRUE(f.log.escaped.empty());
    if (c.reported) {
      ASSERT_EQ(f.log.reports.size(), 1u);
      const substitute::Report& report = f.log.reports[0];
      EXPECT_EQ(report.label, "frmHyperlinks:AddLink()");
      EXPECT_EQ(report.number, windows::server::kErrActionNotSupported);
      EXPECT_EQ(report.source, "tsqHyperlinks412");
      EXPECT_EQ(report.description, windows::server::kEditorUnavailable);
    } else {
      EXPECT_TRUE(f.log.reports.empty());
    }
  }
}

}  // namespace
