#pragma once
// The host's controls and the maker's components of the real host, over
// IDispatch: the controls created by their ProgIDs and sited on the
// command's hidden window, the components created by theirs (bindings.h
// names them all). Every object they give is an adapter of this folder,
// one per automation object (see ObjectCache).
#include <memory>

#include "host/command_control.h"
#include "host/components.h"
#include "platform/win32/ole_header.h"

namespace com::dispatch {

class ObjectCache;

class DispatchComponents : public host::Components {
 public:
  // `window` is the command's hidden window, which carries the controls;
  // it must outlive every control created here. COM must be initialised
  // (an apartment thread) on the calling thread.
  explicit DispatchComponents(HWND window);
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
  HWND window_;
  std::shared_ptr<ObjectCache> cache_;
};

}  // namespace com::dispatch
