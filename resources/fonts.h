#pragma once
// The fonts of the command's windows follow the user's language.

namespace addin {
class Form;
class Library;
}  // namespace addin

namespace resources {

// Sets the form's font: the interface font at 8 points.
void SetInternationalizeFont(addin::Library& library, addin::Form& form);

}  // namespace resources
