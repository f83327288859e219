// SPDX-License-Identifier: Apache-2.0
#pragma once
// Walking an automation collection: its _NewEnum gives an IEnumVARIANT,
// read to the end.
#include <string_view>
#include <vector>

#include "windows/dispatch/dispatch_client.h"

namespace windows::dispatch {

// The items of `collection` in the order its enumerator gives them.
// Throws host::Error when the collection has no enumerator (438) or an
// item is no object (424).
std::vector<ComRef<IDispatch>> EnumerateObjects(DispatchClient& collection,
                                                std::string_view member);

}  // namespace windows::dispatch
