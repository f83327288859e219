// SPDX-License-Identifier: Apache-2.0
#pragma once
// The command's windows in a headless session: a window binding that prints
// a transcript line when a window is shown or hidden.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "apps/replay/dialog_lines.h"
#include "apps/replay/message_box_lines.h"
#include "apps/replay/transcript.h"
#include "module/form.h"
#include "module/window_binding.h"
#include "platform/dialogs.h"
#include "platform/screen.h"

namespace editor {
class frmEditURL;
}  // namespace editor
namespace tooltip {
class frmToolTip;
}  // namespace tooltip

namespace tsqhost {

// Dispatches on the kind of window, so each kind has lines of its own:
//   tooltip "TEXT" at X Y size WxH   the tooltip was shown; X, Y, W, H in
//                                    pixels; " (activated)" follows when it
//                                    took the focus
//   tooltip hidden                   it was hidden
//   dialog "CAPTION" panel P size WxH  the link editor as it stands, then its
//     ...                            controls, indented (docs/session-scripts.md)
//   dialog hidden | dialog closed    hidden (Escape), or unloaded
//   message box ... / file dialog ... a standard dialog, its texts and answer
// Windows of other kinds (the hidden command form) print nothing.
class WindowTranscript : public module::WindowBinding {
 public:
  // Runs the script's steps while a form is shown modally, until it is
  // hidden or unloaded.
  using ModalRunner = std::function<void(module::Form& form)>;

  // Writes to `transcript`; converts twips with `screen`'s twips per pixel.
  WindowTranscript(replay::Transcript& transcript, platform::Screen& screen);

  // Prints nothing from now on: the host is quitting, and its shutdown is
  // not part of the transcript.
  void Detach() { detached_ = true; }
  void SetModalRunner(ModalRunner runner) { modal_runner_ = std::move(runner); }

  void FormShown(const module::Form& form, bool activate) override;
  void FormHidden(const module::Form& form) override;
  // Hands the modal showing to the runner; without one nobody can answer
  // the form, and it is hidden again at once.
  void RunModal(module::Form& form) override;

  // After a step while the link editor is shown: prints what changed.
  void DialogChanged(const editor::frmEditURL& form);
  // A message box with the answer it got; `remark` (may be empty) follows
  // the answer in parentheses.
  void MessageBoxShown(const std::string& text, const std::string& title,
                       platform::MessageButtons buttons, platform::MessageIcon icon,
                       platform::MessageAnswer answer, const std::string& remark);
  // The open-file dialog with the file it gave (none: cancelled).
  void FileDialogShown(const platform::OpenFileRequest& request,
                       const std::optional<std::string>& file, const std::string& remark);

  // The lines that show the link editor: its heading line first, then one
  // line per control of the visible panel, each as (key, line).
  replay::DialogLines DialogState(const editor::frmEditURL& form);

 private:
  void TooltipShown(const tooltip::frmToolTip& form, bool activate);
  // A horizontal or vertical distance in twips, in whole pixels.
  std::int32_t PixelsX(std::int32_t twips);
  std::int32_t PixelsY(std::int32_t twips);

  replay::Transcript& transcript_;
  platform::Screen& screen_;
  bool detached_ = false;
  ModalRunner modal_runner_;
  // The link editor as the transcript last showed it.
  replay::DialogLines dialog_;
};

}  // namespace tsqhost
