/*
 * Refuses every creation request in one way: each override hands its own ProgID to CannotCreate,
 * which throws a host::Error with the ProgID in its text. Callers therefore leave by the exception
 * and never receive a null pointer to test. Nothing is stored between calls, so their order does
 * not matter.
 */
#include "com/components.h"

#include <string>
#include <string_view>

#include "com/dispatch/bindings.h"
#include "host/error.h"

namespace com {

namespace {

constexpr std::int32_t kErrCannotCreateObject = 429;

// The overrides below promise a shared_ptr but have no return statement, which is sound only while
// this function throws on every path; returning from it would be undefined behaviour.
[[noreturn]] void CannotCreate(std::string_view prog_id) {
  throw host::Error(kErrCannotCreateObject, host::kCommandSource,
                    "ActiveX component can't create object: " + std::string(prog_id) +
                        " (this build has no COM adapter of the host's objects)");
}

}  // namespace

std::shared_ptr<host::CommandControl> UnavailableComponents::CreateCommandControl() {
  CannotCreate(dispatch::kCommandControlProgId);
}
std::shared_ptr<host::MouseControl> UnavailableComponents::CreateMouseControl() {
  CannotCreate(dispatch::kMouseControlProgId);
}
std::shared_ptr<host::PopupMenuControl> UnavailableComponents::CreatePopupMenuControl() {
  CannotCreate(dispatch::kPopupMenuControlProgId);
}
std::shared_ptr<host::ErrorReporter> UnavailableComponents::CreateErrorReporter() {
  CannotCreate(dispatch::kErrorReporterProgId);
}
std::shared_ptr<host::ResourceLocator> UnavailableComponents::CreateResourceLocator() {
  CannotCreate(dispatch::kResourceLocatorProgId);
}
std::shared_ptr<host::Highlighter> UnavailableComponents::CreateHighlighter() {
  CannotCreate(dispatch::kHighlighterProgId);
}
std::shared_ptr<host::ApplicationAccessor> UnavailableComponents::CreateApplicationAccessor() {
  CannotCreate(dispatch::kApplicationAccessorProgId);
}

}  // namespace com
