// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <memory>

#include "host/sheet.h"

namespace module {
class Library;
}

namespace editor {

// Whether the sheet is a background sheet; False when the host cannot tell.
bool IsBackground(module::Library& library, const std::shared_ptr<host::Sheet>& sheet);

}  // namespace editor
