// SPDX-License-Identifier: Apache-2.0
#include "windows/dispatch/dispatch_components.h"

#include "windows/dispatch/bindings.h"
#include "windows/dispatch/control_site.h"
#include "windows/dispatch/controls.h"
#include "windows/dispatch/host_objects.h"
#include "windows/dispatch/maker_components.h"

namespace windows::dispatch {

namespace {

// A control's adapter, which keeps the control's site.
template <class Control>
std::shared_ptr<Control> Sited(const std::shared_ptr<ObjectCache>& cache, std::string_view prog_id,
                               HWND window) {
  std::unique_ptr<ControlSite> site = ControlSite::Create(prog_id, window);
  auto control = std::make_shared<Control>(cache, site->control());
  control->site.Keep(std::move(site));
  return control;
}

}  // namespace

DispatchComponents::DispatchComponents(HWND window)
    : DispatchComponents([window] { return window; }) {}

DispatchComponents::DispatchComponents(std::function<HWND()> window)
    : window_(std::move(window)), cache_(std::make_shared<ObjectCache>()) {}

DispatchComponents::~DispatchComponents() = default;

std::shared_ptr<host::CommandControl> DispatchComponents::CreateCommandControl() {
  return Sited<CommandControlObject>(cache_, kCommandControlProgId, window_());
}

std::shared_ptr<host::MouseControl> DispatchComponents::CreateMouseControl() {
  return Sited<MouseControlObject>(cache_, kMouseControlProgId, window_());
}

std::shared_ptr<host::PopupMenuControl> DispatchComponents::CreatePopupMenuControl() {
  return Sited<PopupMenuControlObject>(cache_, kPopupMenuControlProgId, window_());
}

std::shared_ptr<host::ErrorReporter> DispatchComponents::CreateErrorReporter() {
  return cache_->Wrap<ErrorReporterObject>(CreateByProgId(kErrorReporterProgId));
}

std::shared_ptr<host::ResourceLocator> DispatchComponents::CreateResourceLocator() {
  return cache_->Wrap<ResourceLocatorObject>(CreateByProgId(kResourceLocatorProgId));
}

std::shared_ptr<host::Highlighter> DispatchComponents::CreateHighlighter() {
  return cache_->Wrap<HighlighterObject>(CreateByProgId(kHighlighterProgId));
}

std::shared_ptr<host::ApplicationAccessor> DispatchComponents::CreateApplicationAccessor() {
  return cache_->Wrap<ApplicationAccessorObject>(CreateByProgId(kApplicationAccessorProgId));
}

std::shared_ptr<host::Command> DispatchComponents::WrapCommand(IDispatch* command) {
  return cache_->Wrap<OpaqueObject>(ComRef<IDispatch>(command));
}

}  // namespace windows::dispatch
