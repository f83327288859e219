// SPDX-License-Identifier: Apache-2.0
#include "windows/services/win32_processes.h"

#include <windows.h>

#include <memory>
#include <stdexcept>

#include "windows/services/command_line.h"
#include "windows/services/system_error.h"
#include "windows/services/wide_text.h"

namespace platform::win32 {

// Widens the program and its arguments, joins them into one command line and starts a process that
// runs on independently. Each failure checked here leaves as a runtime_error built by
// cannot_start, so its text names the program.
void Win32Processes::Start(const std::string& program, const std::vector<std::string>& arguments) {
  auto cannot_start = [&](const std::string& reason) {
    return std::runtime_error("cannot start \"" + program + "\": " + reason);
  };
  if (program.empty()) throw cannot_start("no program given");
  std::vector<std::wstring> wide_arguments;
  wide_arguments.reserve(arguments.size());
  for (const std::string& argument : arguments) wide_arguments.push_back(Widen(argument));
  std::wstring line;
  try {
    line = CommandLine(Widen(program), wide_arguments);
  } catch (const std::invalid_argument& error) {
    throw cannot_start(error.what());
  }

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // With no application name given, Windows takes the program from the first token of the line.
  // The call may write into the buffer, hence the mutable data(). Closing the two handles
  // afterwards does not end the process.
  if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE,
                        CREATE_NEW_PROCESS_GROUP | CREATE_UNICODE_ENVIRONMENT, nullptr, nullptr,
                        &startup, &process)) {
    throw cannot_start(SystemErrorText(::GetLastError()));
  }
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
}

}  // namespace platform::win32
