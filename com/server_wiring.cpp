#include "com/server_wiring.h"

#include "com/components.h"

namespace com {

ServerWiring::ServerWiring(std::string module_folder)
    : platform_(std::move(module_folder)),
      components_(std::make_unique<UnavailableComponents>()),
      // No window binding of the command's forms yet: nothing is drawn.
      windows_(nullptr),
      library_(std::make_unique<addin::Library>(*components_, platform_)) {
  library_->SetWindowBinding(&windows_);
}

ServerWiring::~ServerWiring() { library_.reset(); }

}  // namespace com
