// SPDX-License-Identifier: Apache-2.0
#pragma once
// A list of host objects handed out by reference and kept between calls.
#include <cstddef>
#include <memory>
#include <vector>

namespace substitute::detail {

// Makes `listed` the host objects (of type Impl, made by `make`) of `items`
// in order, unless it is that already: each item's slot is compared with
// the kept object, so a list whose items were replaced one for one is made
// again. Returns `listed`.
template <class Impl, class Interface, class Items, class Make>
const std::vector<std::shared_ptr<Interface>>& RefreshList(
    std::vector<std::shared_ptr<Interface>>& listed, const Items& items, const Make& make) {
  bool current = listed.size() == items.size();
  for (std::size_t i = 0; current && i < items.size(); ++i) {
    current = items[i]->host.Holds(static_cast<Impl*>(listed[i].get()));
  }
  if (!current) {
    listed.clear();
    listed.reserve(items.size());
    for (const auto& item : items) listed.push_back(make(*item));
  }
  return listed;
}

}  // namespace substitute::detail
