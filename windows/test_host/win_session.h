// SPDX-License-Identifier: Apache-2.0
#pragma once
// Replays a session script with the command loaded from its DLL: the
// substitute host's drawings served as automation objects, the host's
// controls and the maker's components registered for this process, the
// command created by ProgID and started with the host's command object.
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "apps/replay/script.h"
#include "substitute/host.h"
#include "windows/services/windows_header.h"
#include "windows/test_host/stand_ins.h"

namespace windows::test_host {

struct WinSessionConfig {
  // Drawings opened before the command starts, in order.
  std::vector<std::string> drawings;
  substitute::HostOptions host;
  // Paths inside this folder are shown relative to it; empty means the
  // working folder.
  std::string base_folder;
  // The command's DLL; empty: the command as installed, created by its
  // ProgID from the file the registry names, neither loaded nor registered
  // by the session.
  std::wstring library;
  TerminateTiming terminate = TerminateTiming::kQueued;
  // Serve every object through the test host's type library and the
  // system's dispatch (typed_faces.h) instead of the binding table.
  bool typed_dispatch = false;
  // Fails the n-th host call from the command's first start (1-based), a
  // served call through the substitute's call monitor; after the session
  // `err` says which member that was, or that no such call was made.
  std::optional<std::uint64_t> fail_call;
  // Called with each popup menu's window while it is up, before it is
  // answered (for screenshots).
  std::function<void(HWND menu_window)> menu_shown;
};

// Runs the session and returns an exit code (apps/replay/options.h); a DLL
// that cannot be loaded or registered, or a control that cannot be
// registered, is reported on `err` with kExitUsage. Call on a thread with a
// single-threaded apartment.
int RunWinSession(const WinSessionConfig& config, const replay::Script& script, std::ostream& out,
                  std::ostream& err);

}  // namespace windows::test_host
