// SPDX-License-Identifier: Apache-2.0
#include "apps/replay/message_box_lines.h"

#include <cstdio>

#include "apps/replay/text_format.h"

namespace replay {

// Writes message boxes and file dialogs, together with the answers they got, as transcript lines.
// Small functions map the platform's values to fixed words, and the two Print functions join those
// words with the quoted texts. IsButtonOf prints nothing: it tells whether a box with the given
// buttons could produce an answer at all.
std::string ButtonsName(platform::MessageButtons buttons) {
  switch (buttons) {
    case platform::MessageButtons::Ok:
      return "ok";
    case platform::MessageButtons::OkCancel:
      return "ok/cancel";
    case platform::MessageButtons::YesNo:
      return "yes/no";
    case platform::MessageButtons::YesNoCancel:
      return "yes/no/cancel";
  }
  // Reached only for a value not listed above, so the transcript line still gets a word in this
  // place.
  return "?";
}

std::string AnswerName(platform::MessageAnswer answer) {
  switch (answer) {
    case platform::MessageAnswer::Ok:
      return "ok";
    case platform::MessageAnswer::Cancel:
      return "cancel";
    case platform::MessageAnswer::Yes:
      return "yes";
    case platform::MessageAnswer::No:
      return "no";
  }
  return "?";
}

bool IsButtonOf(platform::MessageAnswer answer, platform::MessageButtons buttons) {
  using platform::MessageAnswer;
  switch (buttons) {
    case platform::MessageButtons::Ok:
      return answer == MessageAnswer::Ok;
    case platform::MessageButtons::OkCancel:
      return answer == MessageAnswer::Ok || answer == MessageAnswer::Cancel;
    case platform::MessageButtons::YesNo:
      return answer == MessageAnswer::Yes || answer == MessageAnswer::No;
    case platform::MessageButtons::YesNoCancel:
      // Of the answers AnswerName lists, only Ok is missing from this box, so Cancel, Yes and No
      // pass.
      return answer != MessageAnswer::Ok;
  }
  // A button set not listed above accepts no answer.
  return false;
}

namespace {

// Each word brings its own leading space, so None adds nothing and leaves no double space. After
// the title, a warning box with an Ok button reads "warning ok" and one without an icon just "ok".
std::string IconName(platform::MessageIcon icon) {
  switch (icon) {
    case platform::MessageIcon::None:
      return "";
    case platform::MessageIcon::Information:
      return " information";
    case platform::MessageIcon::Question:
      return " question";
    case platform::MessageIcon::Warning:
      return " warning";
    case platform::MessageIcon::Critical:
      return " critical";
  }
  return "";
}

}  // namespace

std::string Remarked(std::string line, const std::string& remark) {
  // With the remark "default", a line ending in "ok" becomes "ok (default)", while an empty remark
  // leaves it unchanged.
  if (!remark.empty()) line += " (" + remark + ")";
  return line;
}

void PrintMessageBox(Transcript& transcript, const std::string& text, const std::string& title,
                     platform::MessageButtons buttons, platform::MessageIcon icon,
                     platform::MessageAnswer answer, const std::string& remark) {
  transcript.Line("message box " + Quoted(title) + IconName(icon) + " " + ButtonsName(buttons));
  transcript.Line("  " + Quoted(text));
  transcript.Line(Remarked("  -> " + AnswerName(answer), remark));
}

void PrintFileDialog(Transcript& transcript, const platform::OpenFileRequest& shown,
                     const std::optional<std::string>& file, const std::string& remark) {
  char flags[16];
  // The prefix, eight digits for a 32-bit value and the terminator take 11 of the 16 characters.
  // The cast gives the format the unsigned value it requires: 4100 prints as 0x1004.
  std::snprintf(flags, sizeof flags, "0x%X", static_cast<unsigned>(shown.flags));
  transcript.Line("file dialog " + Quoted(shown.title) + " flags " + flags);
  transcript.Line("  filter " + Quoted(shown.filter));
  // Printed only when the request names a file, so a dialog takes three lines without one and four
  // with one.
  if (!shown.initial_file.empty()) transcript.Line("  file " + Quoted(shown.initial_file));
  // A missing value means the dialog was cancelled, whereas an empty file name would still be
  // printed as quoted text.
  transcript.Line(Remarked(file ? "  -> " + Quoted(*file) : "  -> cancelled", remark));
}

}  // namespace replay
