// SPDX-License-Identifier: Apache-2.0
#include "apps/replay/object_names.h"

namespace replay {

// Looks up an object's id through the host, turning an empty id into "?".
std::string ObjectIdOf(substitute::Host& host, const std::shared_ptr<host::GraphicObject>& object) {
  std::string id = host.ObjectId(object);
  return id.empty() ? "?" : id;
}

}  // namespace replay
