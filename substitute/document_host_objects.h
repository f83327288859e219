// SPDX-License-Identifier: Apache-2.0
#pragma once
// The pools of the host objects of one document's items, kept by the
// document's link (DocLink) and ended with it.
#include <cstddef>

#include "substitute/graphic_objects.h"
#include "substitute/host_object_pool.h"
#include "substitute/sheet_objects.h"

namespace substitute::detail {

struct DocumentHostObjects {
  HostObjectPool<SheetImpl> sheets;
  HostObjectPool<GraphicObjectImpl> graphic_objects;
  HostObjectPool<AttributeSetImpl> sets;
  HostObjectPool<AttributeImpl> attributes;
};

}  // namespace substitute::detail
