#pragma once
// The host's controls and the maker's components as this build creates
// them. The COM adapter of the host's objects is not part of this build
// yet: each creation fails with error 429, naming the ProgID, so the
// command reports (where it can) instead of acting on nothing.
#include "host/components.h"

namespace com {

class UnavailableComponents : public host::Components {
 public:
  // Each throws host::Error 429 ("ActiveX component can't create object").
  std::shared_ptr<host::CommandControl> CreateCommandControl() override;
  std::shared_ptr<host::MouseControl> CreateMouseControl() override;
  std::shared_ptr<host::PopupMenuControl> CreatePopupMenuControl() override;
  std::shared_ptr<host::ErrorReporter> CreateErrorReporter() override;
  std::shared_ptr<host::ResourceLocator> CreateResourceLocator() override;
  std::shared_ptr<host::Highlighter> CreateHighlighter() override;
  std::shared_ptr<host::ApplicationAccessor> CreateApplicationAccessor() override;
};

}  // namespace com
