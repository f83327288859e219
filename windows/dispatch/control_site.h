// SPDX-License-Identifier: Apache-2.0
#pragma once
// A minimal control container: creates an ActiveX control by its ProgID
// and sites it on a window (client site, in-place site, ambient
// properties), and closes and releases it again.
//
// The site answers the ambient properties a control asks at run time:
// UserMode True, UIDead, ShowGrabHandles, ShowHatching, DisplayAsDefault,
// MessageReflect and SupportsMnemonics False, LocaleID the user's locale;
// any other ambient property is not supported (DISP_E_MEMBERNOTFOUND), so
// the control takes its own default. It offers no frame and no document
// window for in-place activation; a control that needs them may refuse to
// activate, which is not a failure: the host's controls are invisible at
// run time and work through their automation members.
#include <memory>
#include <string_view>

#include "windows/services/com_ref.h"
#include "windows/services/ole_header.h"

namespace windows::dispatch {

class SiteObject;

class ControlSite {
 public:
  // The control of `prog_id`, created (CLSIDFromProgID, CoCreateInstance)
  // and sited on `window`. Throws host::Error 429 naming the ProgID when
  // it is not registered or cannot be created, 430 when it offers no
  // IDispatch.
  static std::unique_ptr<ControlSite> Create(std::string_view prog_id, HWND window);
  // Deactivates and closes the control, takes the site back and releases
  // it.
  ~ControlSite();
  ControlSite(const ControlSite&) = delete;
  ControlSite& operator=(const ControlSite&) = delete;

  // The control's automation interface.
  const platform::win32::ComRef<IDispatch>& control() const { return control_; }

 private:
  ControlSite() = default;

  platform::win32::ComRef<SiteObject> site_;
  platform::win32::ComRef<IOleObject> ole_object_;
  platform::win32::ComRef<IDispatch> control_;
};

// The object of `prog_id` (an in-process or local server), without
// siting: how the maker's components are made. Throws as Create does.
platform::win32::ComRef<IDispatch> CreateByProgId(std::string_view prog_id);

}  // namespace windows::dispatch
