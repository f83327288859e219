// SPDX-License-Identifier: Apache-2.0
#pragma once
// Names graphic objects in the transcript by their ids in the drawing.
#include <memory>
#include <string>

#include "host/graphic_object.h"
#include "substitute/host.h"

namespace replay {

// The id of `object` on the active sheet of the active document, or "?"
// when it has none there.
std::string ObjectIdOf(substitute::Host& host, const std::shared_ptr<host::GraphicObject>& object);

}  // namespace replay
