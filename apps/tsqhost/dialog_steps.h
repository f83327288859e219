#pragma once
// The script's steps that drive the link editor while it is shown: typing,
// pressing, checking, keys and selecting, each on a control the user can
// reach.
#include <stdexcept>

#include "apps/tsqhost/script.h"
#include "editor/frm_edit_url.h"

namespace tsqhost {

// A step that cannot be carried out; the message is shown with the step's
// file and line.
class StepFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Carries out a dialog step (type, press, check, key, select) on `dialog`;
// other steps do nothing. Throws StepFailure for a control that is not
// shown or is disabled, a button the dialog lacks, a combo entry or list
// row it does not have, or several rows of a single-selection list.
void DriveDialog(editor::frmEditURL& dialog, const Step& step);

}  // namespace tsqhost
