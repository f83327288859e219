// SPDX-License-Identifier: Apache-2.0
#pragma once
// The open-file dialog as this host can tell it from the dialog's window.
// Its title, the names of its file types and the proposed file are read
// from its controls. The patterns behind the file types stay inside the
// dialog, so each shows as "?". Of the option flags only one shows in the
// window: whether "open as read-only" is offered (OFN_HIDEREADONLY hides
// it); the others change what the dialog accepts or how it browses, which
// no control reports back, and show as not set.
#include <cstdint>
#include <string>

#include "platform/dialogs.h"
#include "windows/views/driver.h"

namespace windows::test_host {

// The option flags a file dialog's window shows (OFN_HIDEREADONLY).
inline constexpr std::int32_t kFileDialogFlagsShown = 0x4;

// The request that shows what `state` shows: its filter names each file
// type with "?" for its patterns, its flags are those of
// kFileDialogFlagsShown that the window shows.
platform::OpenFileRequest ShownRequest(const windows::views::driver::FileDialogState& state);

// A filter ("Name|patterns|Name|patterns") with every patterns part as
// "?", as a dialog window shows it; a filter already so is left as it is.
std::string FilterAsShown(const std::string& filter);

}  // namespace windows::test_host
