// SPDX-License-Identifier: Apache-2.0
#pragma once
// What the timer's tick does while the command runs: the tooltip names the
// default link of the object under the pointer, or hides.
#include "module/library.h"

namespace tooltip {

// Shows the name of the current object's default link in the tooltip
// window beside the pointer; with no current object, or one without a
// default link, the tooltip hides. Failures are thrown to the caller, the
// handler of the tick, which reports them under its own label.
void ShowCurrentObjectsDefaultLink(module::Library& library);

}  // namespace tooltip
