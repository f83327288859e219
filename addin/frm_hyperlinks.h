// SPDX-License-Identifier: Apache-2.0
#pragma once
// The hidden form that carries the host's command, mouse and popup-menu
// controls and the hover timer, and answers their events: the command
// session runs from its command control's Initialize to its Terminate.
#include <memory>
#include <string>
#include <utility>

#include "host/application.h"
#include "host/command_control.h"
#include "host/mouse_control.h"
#include "host/popup_menu_control.h"
#include "module/session_controls.h"
#include "platform/timer.h"

namespace module {
class Library;
}  // namespace module

namespace addin {

class frmHyperlinks : public module::SessionControls,
                      private host::CommandControlEvents,
                      private host::MouseControlEvents,
                      private host::ApplicationEventHandler {
 public:
  explicit frmHyperlinks(module::Library& library);
  ~frmHyperlinks() override;

  // The controls; the first use loads the form.
  host::CommandControl& kvCommand1() override;
  host::MouseControl& kvMouse1() override;
  host::PopupMenuControl& tsqPopupMenu() override;
  platform::Timer& Timer1() override;

  // Session start and end, reactivation.
  void kvCommand1_Initialize();
  void kvCommand1_Terminate();
  void kvcommand1_Activate();

  // Pointer events of the mouse control.
  void kvMouse1_MouseMove(const host::MouseEventArgs& args);
  void kvMouse1_MouseClick(const host::MouseEventArgs& args);

  // The hover timer's tick: refreshes the tooltip.
  void Timer1_Timer();

  // Asks the host to end the command.
  void ExitHyperlink() override;

  // Never shown: the window only carries the host's controls. It has a
  // title bar with the window menu, whose Close ends the command
  // (Form_QueryUnload), and is not listed in the task bar.
  module::WindowStyle Style() const override;

  void m_ApplicationEvents_BeforeWindowClose(const std::shared_ptr<host::Window>& window,
                                             bool& cancel);

  // Fills the session texts from the loaded resource library.
  void LoadResourceStrings() override;

  const std::string& ResourceLibraryPath() const override { return m_ResourceLibraryPath; }
  void SetResourceLibraryPath(std::string path) override {
    m_ResourceLibraryPath = std::move(path);
  }
  bool PopupShown() const override { return m_PopupShown; }
  void SetPopupShown(bool shown) override { m_PopupShown = shown; }
  bool ListensToApplicationEvents() const { return m_ApplicationEvents != nullptr; }

 protected:
  void Form_Load() override;
  void Form_QueryUnload(bool& cancel, module::UnloadMode mode) override;
  void Form_Unload() override;

 private:
  // host::CommandControlEvents
  void Initialize() override { kvCommand1_Initialize(); }
  void Activate() override { kvcommand1_Activate(); }
  void Terminate() override { kvCommand1_Terminate(); }
  // host::MouseControlEvents
  void MouseMove(const host::MouseEventArgs& args) override { kvMouse1_MouseMove(args); }
  void MouseClick(const host::MouseEventArgs& args) override { kvMouse1_MouseClick(args); }
  // host::ApplicationEventHandler
  void BeforeWindowClose(const std::shared_ptr<host::Window>& window, bool& cancel) override {
    m_ApplicationEvents_BeforeWindowClose(window, cancel);
  }

  void CreateControls();

  module::Library& library_;

  std::shared_ptr<host::CommandControl> kvCommand1_;
  std::shared_ptr<host::MouseControl> kvMouse1_;
  std::shared_ptr<host::PopupMenuControl> tsqPopupMenu_;
  std::unique_ptr<platform::Timer> Timer1_;
  host::ConnectionPtr command_events_;
  host::ConnectionPtr mouse_events_;

  host::ConnectionPtr m_ApplicationEvents;
  std::string m_ResourceLibraryPath;
  bool m_PopupShown = false;
  double m_LastX = 0.0;
  double m_LastY = 0.0;
};

}  // namespace addin
