// SPDX-License-Identifier: Apache-2.0
#pragma once
// The collection of graphic objects the command hands to the highlighter:
// an automation object of the command's own with Count, Item (1-based) and
// _NewEnum, names as bindings.h gives them.
#include <vector>

#include "windows/services/com_ref.h"
#include "windows/services/ole_header.h"

namespace windows::dispatch {

// A new collection of `objects` (each held with a reference of its own),
// with one reference for the caller.
platform::win32::ComRef<IDispatch> NewObjectCollection(
    std::vector<platform::win32::ComRef<IDispatch>> objects);

}  // namespace windows::dispatch
