// SPDX-License-Identifier: Apache-2.0
#pragma once
// The link editor on a substitute host with a command session running: a
// window binding that runs a test's actions while the dialog is shown
// modally, scripted message boxes and file dialogs, and the links an object
// carries afterwards.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/frm_edit_url.h"
#include "module/window_binding.h"
#include "platform/scripted/scripted_dialogs.h"
#include "support/session_fixture.h"

namespace editor_testing {

// Runs the next queued actions each time the link editor is shown modally;
// a dialog the actions leave shown is hidden afterwards (so the showing
// returns), and that is noted.
class ActionBinding : public module::WindowBinding {
 public:
  using Actions = std::function<void(editor::frmEditURL&)>;

  void FormShown(const module::Form& form, bool /*activate*/) override {
    if (dynamic_cast<const editor::frmEditURL*>(&form)) events.push_back("shown");
  }
  void FormHidden(const module::Form& form) override {
    if (dynamic_cast<const editor::frmEditURL*>(&form)) {
      events.push_back(form.Unloading() ? "closed" : "hidden");
    }
  }
  void RunModal(module::Form& form) override {
    auto* dialog = dynamic_cast<editor::frmEditURL*>(&form);
    if (dialog != nullptr && !queue.empty()) {
      Actions actions = std::move(queue.front());
      queue.pop_front();
      actions(*dialog);
    }
    left_open = form.Visible();
    if (left_open) form.Hide();
  }

  std::deque<Actions> queue;
  std::vector<std::string> events;
  // Whether the last modal showing was still shown when its actions ended.
  bool left_open = false;
};

// Declared before the session so that it outlives the forms that use it.
struct EditorServices {
  ActionBinding binding;
  platform::scripted::ScriptedDialogs dialogs;
};

class EditorFixture : public EditorServices, public testing_support::SessionFixture {
 public:
  EditorFixture() {
    library.SetWindowBinding(&binding);
    platform.SetDialogs(dialogs);
  }

  // Opens `drawing` as `name` and starts the command on it.
  void StartOn(const substitute::model::Drawing& drawing, const std::string& name = "plan.tsq") {
    document = Open(drawing, name);
    session_path = document->FullName();
    Start();
  }

  std::shared_ptr<host::GraphicObject> Object(const std::string& id) { return host.FindObject(id); }
  editor::frmEditURL& Dialog() { return editor::EditURL(library); }

  // Opens the editor as the menu commands do: mode (and for mode 2 the
  // link) in the module state, then a modal showing that runs `actions`.
  void Show(std::int16_t mode, const std::string& object, ActionBinding::Actions actions) {
    State().DialogMode = mode;
    State().CurrentObject = Object(object);
    binding.queue.push_back(std::move(actions));
    Dialog().ShowModal();
  }
  void ShowEdit(const std::string& object, const std::string& name, const std::string& target,
                ActionBinding::Actions actions) {
    State().CurrentLinkName = name;
    State().CurrentLinkTarget = target;
    Show(module::ModeEdit, object, std::move(actions));
  }

  std::vector<std::string> Links(const std::string& object) { return SetOf(object, "_Hyperlinks"); }
  std::vector<std::string> SheetEntries(const std::string& object) {
    return SetOf(object, "_TSQTarget");
  }
  // Whether a document for `path` is open in the host.
  bool IsOpen(const std::string& full_name) {
    for (const auto& open : host.OpenDocuments()) {
      if (open->FullName() == full_name) return true;
    }
    return false;
  }

  std::shared_ptr<host::Document> document;
  // The session document's full name.
  std::string session_path;
};

// Sheets as (name, background) for drawings of the sheet picker's tests;
// each sheet has a layer "0" and one small object.
inline substitute::model::Drawing DrawingWithSheets(
    const std::vector<std::pair<std::string, bool>>& sheets) {
  using namespace substitute::model;
  Drawing drawing;
  int n = 0;
  for (const auto& [name, background] : sheets) {
    SheetModel& sheet = AddSheet(drawing, name, background);
    AddLayer(sheet, "0");
    AddObject(sheet, "s" + std::to_string(++n), Shape::kRect, {0, 0, 5, 5}, "0");
  }
  return drawing;
}

}  // namespace editor_testing
