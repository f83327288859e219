// SPDX-License-Identifier: Apache-2.0
// tsqtesthost.exe: replays a session script against drawings in the substitute
// drafting program, with the hyperlink command loaded from its COM server
// DLL as a drafting program loads it. Takes tsqhost's options, and besides:
//   --library FILE        the command's DLL (default: tsqHyperlinks412.dll
//                         beside this program, or in the folder above)
//   --installed           the command as an installer registered it: created
//                         by its ProgID, neither loaded nor registered here
//   --terminate-in-setter the command control raises Terminate inside the
//                         `done` setter, not once the handler has returned
//   --fail-call N         the n-th host call from the command's start fails
//                         (the substitute's fault injection)
//   --typed-dispatch      serve the host's objects through their type library
//                         and the system's dispatch
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "apps/replay/command_line.h"
#include "services/program_arguments.h"
#include "windows/services/module_folder.h"
#include "windows/services/ole_header.h"
#include "windows/services/wide_text.h"
#include "windows/test_host/win_session.h"

namespace {

constexpr char kLibraryName[] = "tsqHyperlinks412.dll";

// The DLL beside the program, else in the folder above (the build's bin/).
std::wstring DefaultLibrary() {
  std::filesystem::path folder = platform::win32::PathOfModule(nullptr);
  folder = folder.parent_path();
  for (const auto& candidate : {folder / kLibraryName, folder.parent_path() / kLibraryName}) {
    std::error_code error;
    if (std::filesystem::exists(candidate, error)) return candidate.wstring();
  }
  return (folder / kLibraryName).wstring();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace replay;
  namespace win = windows::test_host;
  win::WinSessionConfig config;
  const std::vector<std::string> arguments = platform::services::ProgramArguments(argc, argv);
  std::vector<std::string> rest;
  bool installed = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--library" && i + 1 < arguments.size()) {
      config.library = platform::win32::Widen(arguments[++i]);
    } else if (argument == "--fail-call" && i + 1 < arguments.size()) {
      try {
        config.fail_call = std::stoull(arguments[++i]);
      } catch (const std::exception&) {
        std::cerr << "tsqhost: --fail-call takes a call number, not " << arguments[i] << '\n';
        return replay::kExitUsage;
      }
    } else if (argument == "--installed") {
      installed = true;
    } else if (argument == "--typed-dispatch") {
      config.typed_dispatch = true;
    } else if (argument == "--terminate-in-setter") {
      config.terminate = win::TerminateTiming::kInsideSetter;
    } else {
      rest.push_back(argument);
    }
  }
  replay::Options options;
  if (auto done = replay::TakeCommandLine(rest, options, std::cout, std::cerr)) return *done;
  if (options.desktop) {
    std::cerr << "tsqhost: --desktop needs the desktop viewer, which is not part of this build\n";
    return replay::kExitUsage;
  }
  std::optional<replay::Script> script = replay::TakeScript(options, std::cin, std::cerr);
  if (!script) return replay::kExitUsage;
  if (installed && !config.library.empty()) {
    std::cerr << "tsqhost: --installed and --library exclude each other\n";
    return replay::kExitUsage;
  }
  if (!installed && config.library.empty()) config.library = DefaultLibrary();
  config.drawings = options.drawings;
  config.host.language = options.language.empty() ? "en" : options.language;
  config.host.resource_folder = options.resource_folder;

  if (FAILED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
    std::cerr << "tsqhost: COM cannot be initialized\n";
    return replay::kExitUsage;
  }
  int status = win::RunWinSession(config, *script, std::cout, std::cerr);
  ::CoUninitialize();
  return status;
}
