// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "host/object.h"

namespace host {

// Results of the layer table's query; the command reads only `displayed`.
struct LayerQueryResult {
  std::int32_t number = 0;
  double value = 0.0;
  std::string text;
  bool displayed = false;
  bool flag = false;
};

// A sheet's layer table.
class LayerTable : public Object {
 public:
  // Queries one layer. The command passes what = 3 and options = 16; the
  // host fills `result`. Throws for a layer the table does not hold.
  virtual void QueryLayer(std::string_view layer, std::int32_t what, LayerQueryResult& result,
                          std::int32_t options) = 0;
};

}  // namespace host
