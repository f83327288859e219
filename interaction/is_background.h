#pragma once
#include <memory>

#include "host/sheet.h"

namespace addin {
class Library;
}

namespace interaction {

// Whether the sheet is a background sheet; False when the host cannot tell.
bool IsBackground(addin::Library& library, const std::shared_ptr<host::Sheet>& sheet);

}  // namespace interaction
