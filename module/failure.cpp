// SPDX-License-Identifier: Apache-2.0
#include "module/failure.h"

#include <new>
#include <stdexcept>

#include "host/components.h"
#include "host/error.h"
#include "module/library.h"

namespace module {

namespace {
// Failures raised by the command's own code rather than by the host.
constexpr const char* kLibrarySource = host::kCommandSource;
}  // namespace

FailureInfo CurrentFailure() {
  try {
    // Rethrows the exception being handled so that the clauses below can sort it by type. Call
    // this only while a catch handler is active, as ReportFailures does; with no current
    // exception, throw; ends the program through std::terminate.
    throw;
  } catch (const host::Error& error) {
    return {error.Number(), error.Source(), error.Description(), error.HelpFile(),
            error.HelpContext()};
  } catch (const std::overflow_error&) {
    return {host::kErrOverflow, kLibrarySource, "Overflow", {}, 0};
  } catch (const std::bad_alloc&) {
    return {host::kErrOutOfMemory, kLibrarySource, "Out of memory", {}, 0};
  } catch (const std::out_of_range&) {
    return {host::kErrSubscriptOutOfRange, kLibrarySource, "Subscript out of range", {}, 0};
  } catch (const std::exception& error) {
    return {host::kErrInvalidCall, kLibrarySource, error.what(), {}, 0};
  } catch (...) {
    return {host::kErrInvalidCall, kLibrarySource, "Invalid procedure call or argument", {}, 0};
  }
}

void ReportFailure(Library& library, std::string_view label, const FailureInfo& failure) {
  // Creating the reporter happens inside the guard too, so a throw there is dropped like one from
  // ReportError.
  IgnoreFailures([&] {
    auto reporter = library.Reporter();
    if (reporter) {
      reporter->ReportError(failure.source, failure.description, failure.help_file,
                            failure.help_context, failure.number, std::string(label),
                            host::kWarningStyle, 0, false);
    }
  });
}

}  // namespace module
