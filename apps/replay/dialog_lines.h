// SPDX-License-Identifier: Apache-2.0
#pragma once
// The link editor in the transcript, whoever reads it (the model in
// tsqhost, the Win32 controls in the Windows test host): one line per
// control of the visible panels, in one format, and the rule for what a
// change prints.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "apps/replay/transcript.h"
#include "module/control.h"

namespace replay {

// The dialog's heading line first, then one indented line per control,
// each as (key, line); the key says which control a line shows.
using DialogLines = std::vector<std::pair<std::string, std::string>>;

// The heading: caption, the visible panels ("links", "edit+sheets",
// "none") and the size in pixels.
std::string DialogHeading(const std::string& caption, const std::string& panels, int width,
                          int height);
// A text field with its selection in bytes of UTF-8.
std::string TextFieldLine(const std::string& name, const std::string& text, std::size_t sel_start,
                          std::size_t sel_length);
// The link list's own line, and one of its rows (1-based) with its texts.
std::string ListLine(bool multiple_selection, bool has_rows);
std::string ListRowKey(std::size_t row);
std::string ListRowLine(std::size_t row, const std::vector<std::string>& texts, bool selected);
// The default-link check box in its state.
std::string CheckBoxLine(module::CheckState state);
// The sheet combo box with its text and entries.
std::string ComboLine(const std::string& text, const std::vector<std::string>& entries);

// Appends a control's line to `lines`, indented.
void AddControlLine(DialogLines& lines, const std::string& key, const std::string& line);

// Prints `now`: the whole dialog when there is no `before` or its heading
// or set of controls changed; otherwise the heading and the lines that
// changed.
void PrintDialog(Transcript& transcript, const DialogLines& now, const DialogLines* before);

}  // namespace replay
