// SPDX-License-Identifier: Apache-2.0
#pragma once
// The script's steps that drive the link editor while it is shown: typing,
// pressing, checking, keys and selecting, each on a control the user can
// reach.
#include "apps/replay/script.h"
#include "apps/replay/step_failure.h"
#include "editor/frm_edit_url.h"

namespace tsqhost {

// Carry out a dialog step on `dialog`. Each throws StepFailure for a
// control that is not shown or is disabled; besides, `press` for a button
// the dialog lacks, `select` for a combo entry or list row it does not have
// or for several rows of a single-selection list.
void DriveDialog(editor::frmEditURL& dialog, const replay::TypeStep& step);
void DriveDialog(editor::frmEditURL& dialog, const replay::PressStep& step);
void DriveDialog(editor::frmEditURL& dialog, const replay::CheckStep& step);
void DriveDialog(editor::frmEditURL& dialog, const replay::KeyStep& step);
void DriveDialog(editor::frmEditURL& dialog, const replay::SelectRowsStep& step);
void DriveDialog(editor::frmEditURL& dialog, const replay::SelectSheetStep& step);

}  // namespace tsqhost
