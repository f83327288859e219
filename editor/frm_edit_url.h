#pragma once
// The link editor: one dialog with three panels that adds links to the
// current object, picks one to edit or several to remove, and picks the
// sheet a drawing link opens.
#include "addin/form.h"

namespace addin {

class Library;

class frmEditURL : public Form {
 public:
  explicit frmEditURL(Library& library);

 private:
  Library& library_;
};

}  // namespace addin

namespace editor {

// The dialog's one instance, created on first use with the library's
// window binding.
addin::frmEditURL& EditURL(addin::Library& library);

}  // namespace editor
