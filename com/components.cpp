#include "com/components.h"

#include <string>

#include "host/error.h"

namespace com {

namespace {

constexpr std::int32_t kErrCannotCreateObject = 429;

[[noreturn]] void CannotCreate(const std::string& what) {
  throw host::Error(kErrCannotCreateObject, host::kCommandSource,
                    "ActiveX component can't create object: " + what +
                        " (this build has no COM adapter of the host's objects)");
}

}  // namespace

std::shared_ptr<host::CommandControl> UnavailableComponents::CreateCommandControl() {
  CannotCreate(kCommandControlProgId);
}
std::shared_ptr<host::MouseControl> UnavailableComponents::CreateMouseControl() {
  CannotCreate(kMouseControlProgId);
}
std::shared_ptr<host::PopupMenuControl> UnavailableComponents::CreatePopupMenuControl() {
  CannotCreate(kPopupMenuControlProgId);
}
std::shared_ptr<host::ErrorReporter> UnavailableComponents::CreateErrorReporter() {
  CannotCreate("ErrorReporter");
}
std::shared_ptr<host::ResourceLocator> UnavailableComponents::CreateResourceLocator() {
  CannotCreate("ResourceLocator");
}
std::shared_ptr<host::Highlighter> UnavailableComponents::CreateHighlighter() {
  CannotCreate("Highlighter");
}
std::shared_ptr<host::ApplicationAccessor> UnavailableComponents::CreateApplicationAccessor() {
  CannotCreate("ApplicationAccessor");
}

}  // namespace com
