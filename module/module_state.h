// SPDX-License-Identifier: Apache-2.0
#pragma once
// The state the command's procedures share. One set per loaded library; it
// outlives a command session, so a second session in the same library
// starts from what the first left behind.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/application.h"
#include "host/components.h"
#include "module/session_controls.h"
#include "module/session_texts.h"
#include "platform/resource_library.h"

namespace editor {
class frmEditURL;
}
namespace tooltip {
class frmToolTip;
}

namespace module {

// The modes in which the link editor opens.
enum DialogModes : std::int16_t {
  ModeAdd = 0,
  ModeChooseToEdit = 1,
  ModeEdit = 2,
  ModeChooseToRemove = 3,
};

struct ModuleState {
  // The hidden form with the host's controls; set at class creation.
  std::shared_ptr<SessionControls> CommandForm;
  // The tooltip window; set when the command is attached.
  std::shared_ptr<tooltip::frmToolTip> ToolTipForm;
  // The link editor; created on its first use (editor::EditURL).
  std::shared_ptr<editor::frmEditURL> EditURLForm;

  // Bound for the length of a session (none before and after).
  std::shared_ptr<host::Application> HostApplication;
  std::shared_ptr<host::Document> HostDocument;
  std::shared_ptr<host::Sheet> HostSheet;
  std::shared_ptr<host::Window> HostWindow;
  std::shared_ptr<host::Highlighter> LinkHighlighter;

  // The loaded language resource library; none when loading failed.
  std::shared_ptr<platform::ResourceLibrary> ResourceLibrary;
  // The application's suspended flag as it was when the session started.
  bool SavedAppFlag = false;
  // Whether the running session has saved the flag: a start that failed
  // before reading it has nothing to write back at its end.
  bool AppFlagSaved = false;

  bool LinksShown = false;
  std::shared_ptr<host::GraphicObject> CurrentObject;
  std::int16_t DialogMode = ModeAdd;
  std::string CurrentLinkName;
  std::string CurrentLinkTarget;
  // Names of links added while the link editor is open; none outside it.
  std::optional<std::vector<std::string>> AddedLinkNames;

  SessionTexts Texts;
};

}  // namespace module
