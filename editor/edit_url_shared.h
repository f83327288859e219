// SPDX-License-Identifier: Apache-2.0
#pragma once
// What the parts of the link editor share (its layout values, its simulated
// input, its handlers): the models they name, the ids of its texts in the
// language resource library, and how a panel is shown and hidden.
#include <cstdint>

#include "module/control.h"
#include "module/failure.h"
#include "module/library.h"
#include "module/module_state.h"

namespace editor::edit_url {

// The models and helpers of the module layer the parts use unqualified.
using module::Button;
using module::CheckBox;
using module::CheckState;
using module::ComboBox;
using module::Control;
using module::FormGeometry;
using module::IgnoreFailures;
using module::kMenuColor;
using module::kWindowTextColor;
using module::Library;
using module::ListView;
using module::ModeAdd;
using module::ModeChooseToEdit;
using module::ModeChooseToRemove;
using module::ModeEdit;
using module::ModuleState;
using module::Panel;
using module::ReportFailures;
using module::TextBox;
using module::UnloadMode;

// Texts of the language resource library.
inline constexpr std::int32_t kTextOK = 46008;
inline constexpr std::int32_t kTextSheetLabel = 46031;
inline constexpr std::int32_t kTextEditButton = 46032;
inline constexpr std::int32_t kTextCancel = 46033;
inline constexpr std::int32_t kTextChooseCaption = 46034;
inline constexpr std::int32_t kTextLinkLabel = 46035;
inline constexpr std::int32_t kTextMakeDefault = 46036;
inline constexpr std::int32_t kTextAdd = 46037;
inline constexpr std::int32_t kTextSheetPrompt = 46039;
inline constexpr std::int32_t kTextAddCaption = 46051;
inline constexpr std::int32_t kTextNameLabel = 46052;
inline constexpr std::int32_t kTextNameColumn = 46053;
inline constexpr std::int32_t kTextTargetColumn = 46054;
inline constexpr std::int32_t kTextQuestionEnd = 46055;
inline constexpr std::int32_t kTextSeveralQuestion = 46056;
inline constexpr std::int32_t kTextEditCaption = 46057;
inline constexpr std::int32_t kTextRemoveCaption = 46058;
inline constexpr std::int32_t kTextFrame = 46059;
inline constexpr std::int32_t kTextFileFilter = 46060;
// Asked when another link of the object into the same drawing opens another
// sheet: 46062 + that sheet + 46063 + the chosen sheet + 46064, titled 46061.
inline constexpr std::int32_t kTextSharedSheetTitle = 46061;
inline constexpr std::int32_t kTextSharedSheetQuestion = 46062;
inline constexpr std::int32_t kTextSharedSheetQuestionMiddle = 46063;
inline constexpr std::int32_t kTextSharedSheetQuestionEnd = 46064;

// Shows a panel at the form's origin and lets the user reach it.
inline void ShowAtOrigin(module::Panel& panel) {
  panel.geometry.left = 0;
  panel.geometry.top = 0;
  panel.visible = true;
  panel.enabled = true;
}

// Hides a panel and keeps the user out of it.
inline void HideAndDisable(module::Panel& panel) {
  panel.visible = false;
  panel.enabled = false;
}

}  // namespace editor::edit_url
