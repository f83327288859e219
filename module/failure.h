// SPDX-License-Identifier: Apache-2.0
#pragma once
// The one way the command's procedures handle failures: the body runs
// inside ReportFailures, which turns any failure into one report through
// the maker's error reporter, under the procedure's label, with the warning
// style; nothing escapes into the host.
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace module {

class Library;

// What a report carries, as an automation error carries it.
struct FailureInfo {
  std::int32_t number = 0;
  std::string source;
  std::string description;
  std::string help_file;
  std::int32_t help_context = 0;
};

// The report fields of the failure being handled: a host::Error as it
// stands, a standard exception mapped to the runtime's number (overflow 6,
// out of memory 7, subscript out of range 9, otherwise 5).
FailureInfo CurrentFailure();

// Sends one report to the error reporter. A reporter that cannot be created
// or itself fails is ignored: there is nobody left to tell.
void ReportFailure(Library& library, std::string_view label, const FailureInfo& failure);

// Runs `body`; on failure reports it under `label` and returns false. The
// caller's own result variables keep what the body wrote before failing,
// which is each procedure's result after a failure.
template <class Body>
bool ReportFailures(Library& library, std::string_view label, Body&& body) {
  try {
    std::forward<Body>(body)();
    return true;
  } catch (...) {
    ReportFailure(library, label, CurrentFailure());
    return false;
  }
}

// Runs `body` and drops any failure without a report: for the stretches
// whose failures do not matter to the user (releasing a session's objects).
template <class Body>
void IgnoreFailures(Body&& body) noexcept {
  try {
    std::forward<Body>(body)();
  } catch (...) {
  }
}

}  // namespace module
