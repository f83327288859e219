// SPDX-License-Identifier: Apache-2.0
#pragma once
// The loaded command library as the programs around it see it: the module
// state and services (module::Library), and the class factory of the
// command's one creatable class.
#include <memory>

#include "host/components.h"
#include "module/library.h"
#include "platform/platform.h"

namespace addin {

class CHyperlinks;

class Library : public module::Library {
 public:
  using module::Library::Library;

  // Class creation: a new instance of the command's one creatable class.
  std::shared_ptr<CHyperlinks> CreateHyperlinks();
};

}  // namespace addin
