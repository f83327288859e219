// SPDX-License-Identifier: Apache-2.0
#pragma once
// The link editor's Win32 dialog worked by the script's steps and read back
// for the transcript: every step sends the real window messages to the
// real controls (windows/views/driver.h), and the dialog lines say what the
// controls hold, not what the command's model believes.
#include "apps/replay/dialog_lines.h"
#include "apps/replay/script.h"
#include "apps/replay/step_failure.h"
#include "windows/services/windows_header.h"

namespace windows::test_host {

// The link editor's window while it is shown; none otherwise.
HWND ShownEditor();

// What the dialog `editor` shows now, in the transcript's lines.
replay::DialogLines ReadEditor(HWND editor);

// Carries out a step of the link editor (type, press, check, key, select)
// on `editor`. Throws StepFailure for a control that is not shown or is
// disabled; besides, `press` for a button the dialog lacks, `select` for a
// combo entry or list row it does not have or for several rows of a
// single-selection list. Other steps do nothing here.
void DriveEditor(HWND editor, const replay::Step& step);

}  // namespace windows::test_host
