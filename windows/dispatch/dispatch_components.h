// SPDX-License-Identifier: Apache-2.0
#pragma once
// The host's controls and the maker's components of the real host, over
// IDispatch: the controls created by their ProgIDs and sited on the
// command's hidden window, the components created by theirs (bindings.h
// names them all). Every object they give is an adapter of this folder,
// one per automation object (see ObjectCache).
//
// What the adapter assumes of the real host, its controls and components
// (only stand-ins of our own have been seen):
// - every member the command uses answers through IDispatch (late bound:
//   GetIDsOfNames and Invoke), with the ids and names of bindings.h; gets
//   and calls are invoked as DISPATCH_METHOD | DISPATCH_PROPERTYGET;
// - an object property is set by reference (PUTREF), or by value when the
//   control refuses that; by-reference arguments are VT_BYREF of the
//   argument's own type (BSTR*, LONG*, double*, VARIANT_BOOL*, IDispatch**);
// - collections enumerate through _NewEnum (DISPID -4) as IEnumVARIANT of
//   objects; a null IsAttributeSetPresent answer means False;
// - a control or event object raises its events through a connection point
//   of its default source interface, reached through IProvideClassInfo2 or
//   IProvideClassInfo when offered, else as its first connection point;
//   events are found by name in that interface's type information, else by
//   the ids of bindings.h; event arguments may come by value or by
//   reference; the mouse events bring all eight arguments;
// - the controls work when sited without an in-place frame (they are
//   invisible at run time) and need no ambient property beyond UserMode,
//   LocaleID and the Boolean ones the site answers;
// - the four components are creatable objects (in-process or local) under
//   the ProgIDs of bindings.h, which an installation may register otherwise;
// - errors come as HRESULTs with EXCEPINFO, numbered the automation way.
#include <functional>
#include <memory>

#include "host/command_control.h"
#include "host/components.h"
#include "windows/services/ole_header.h"

namespace windows::dispatch {

class ObjectCache;

class DispatchComponents : public host::Components {
 public:
  // `window` is the command's hidden window, which carries the controls;
  // it must outlive every control created here. COM must be initialised
  // (an apartment thread) on the calling thread.
  explicit DispatchComponents(HWND window);
  // The same, with the window asked for each time a control is created (a
  // window made after these components, when the form loads).
  explicit DispatchComponents(std::function<HWND()> window);
  ~DispatchComponents() override;

  // Each throws host::Error 429 naming the ProgID when it is not
  // registered or its object cannot be created.
  std::shared_ptr<host::CommandControl> CreateCommandControl() override;
  std::shared_ptr<host::MouseControl> CreateMouseControl() override;
  std::shared_ptr<host::PopupMenuControl> CreatePopupMenuControl() override;
  std::shared_ptr<host::ErrorReporter> CreateErrorReporter() override;
  std::shared_ptr<host::ResourceLocator> CreateResourceLocator() override;
  std::shared_ptr<host::Highlighter> CreateHighlighter() override;
  std::shared_ptr<host::ApplicationAccessor> CreateApplicationAccessor() override;

  // The host's command object, as Command_Initialize receives it, for the
  // command control's Command (null gives none).
  std::shared_ptr<host::Command> WrapCommand(IDispatch* command);

 private:
  std::function<HWND()> window_;
  std::shared_ptr<ObjectCache> cache_;
};

}  // namespace windows::dispatch
