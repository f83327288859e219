// SPDX-License-Identifier: Apache-2.0
#pragma once
// The classes the command creates by ProgID: the host's command, mouse and
// popup-menu controls and the maker's four components, each instance a
// stand-in over a new control or component of the substitute host.
#include <vector>

#include "substitute/host.h"
#include "windows/test_host/class_registration.h"
#include "windows/test_host/stand_ins.h"

namespace windows::test_host {

// The seven classes under the ProgIDs of the binding table. `host`,
// `table` and `context` outlive the registration made of them.
std::vector<ServedClass> StandInClasses(substitute::Host& host, ObjectTable& table,
                                        const StandInContext& context);

}  // namespace windows::test_host
