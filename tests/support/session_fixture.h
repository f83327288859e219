// SPDX-License-Identifier: Apache-2.0
#pragma once
// A substitute host with the command's library loaded, as a test needs it:
// drawings written to a temporary folder and opened, a command started and
// ended, the reports the error reporter received.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "addin/c_hyperlinks.h"
#include "addin/frm_hyperlinks.h"
#include "addin/library.h"
#include "platform/scripted/scripted_screen.h"
#include "services/posix_platform.h"
#include "substitute/host.h"
#include "substitute/model.h"
#include "support/drawing_folder.h"
#include "wiring/command_wiring.h"

namespace testing_support {

// Records every report the host's error reporter receives.
class ReportLog : public substitute::HostObserver {
 public:
  void ErrorReported(const substitute::Report& report) override { reports.push_back(report); }
  void HandlerFailed(const std::string& event, const std::string& what) override {
    escaped.push_back(event + ": " + what);
  }
  std::vector<std::string> Labels() const;

  std::vector<substitute::Report> reports;
  // Failures that escaped a command handler into the host.
  std::vector<std::string> escaped;
};

// A small drawing: sheet "Plan" (layers "0" shown and "Hidden" not) with a
// linked object "linked", an object "plain" without links and an object
// "hidden" on the hidden layer; and a second sheet "Details".
substitute::model::Drawing SmallDrawing();

class SessionFixture {
 public:
  // `module_folder` is where the command looks for its resource files; by
  // default the build's program folder, which holds them. The host's
  // resource locator picks the files of `language`. `program_screen` (not
  // owned) stands for the scripted screen when given.
  explicit SessionFixture(std::string module_folder = TSQ_BINARY_DIR,
                          const std::string& language = "en",
                          platform::Screen* program_screen = nullptr);
  ~SessionFixture();

  // Writes `drawing` as `name` into the temporary folder and opens it.
  std::shared_ptr<host::Document> Open(const substitute::model::Drawing& drawing,
                                       const std::string& name);
  // Creates the command's class, attaches it to a new command object and
  // runs the host's queue (Initialize runs there).
  void Start();
  // Destroys the command's class.
  void Release();

  module::ModuleState& State() { return library.State(); }
  // The attributes of one of the object's sets as "name=value", in stored
  // order; empty when the object has no such set.
  std::vector<std::string> SetOf(const std::string& object, const std::string& set_name);
  // The session's hidden form: the one the last CHyperlinks created.
  addin::frmHyperlinks& Form() {
    return dynamic_cast<addin::frmHyperlinks&>(*library.State().CommandForm);
  }

  DrawingFolder folder;
  ReportLog log;
  wiring::CommandWiring wiring;
  substitute::Host& host = wiring.Host();
  platform::scripted::ScriptedScreen& screen = wiring.ScriptedScreen();
  platform::services::PosixPlatform& platform = wiring.Platform();
  addin::Library& library = wiring.Library();
};

}  // namespace testing_support
