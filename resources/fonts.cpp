#include "resources/fonts.h"

#include "addin/form.h"

namespace resources {

void SetInternationalizeFont(addin::Library& /*library*/, addin::Form& form) {
  form.Font().size = 8.0;
}

}  // namespace resources
