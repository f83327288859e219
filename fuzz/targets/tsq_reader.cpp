// SPDX-License-Identifier: Apache-2.0
#include "host/error.h"
#include "substitute/tsq_file.h"
#include "targets.h"

namespace fuzz {

void TsqReader(std::string_view input) {
  substitute::model::Drawing drawing;
  try {
    drawing = substitute::ParseTsq(input, "fuzz.tsq");
  } catch (const host::Error& error) {
    // Refused: with the format's error and a message that names the file.
    Check(error.Number() == substitute::kErrInvalidFileFormat,
          "refused with error " + std::to_string(error.Number()));
    Check(error.Description().rfind("fuzz.tsq: ", 0) == 0,
          "the message does not name the file: " + error.Description());
    return;
  }
  Check(!drawing.sheets.empty(), "a drawing without sheets was accepted");
  Check(drawing.active_sheet < drawing.sheets.size(), "the active sheet does not exist");
  // What was read can be saved, and the saved file reads back the same.
  std::string saved;
  try {
    saved = substitute::FormatTsq(drawing, "fuzz.tsq");
  } catch (const host::Error& error) {
    Check(false, "a drawing that loaded cannot be saved: " + error.Description());
  }
  substitute::model::Drawing again;
  try {
    again = substitute::ParseTsq(saved, "fuzz.tsq");
  } catch (const host::Error& error) {
    Check(false, "a saved drawing does not load: " + error.Description());
  }
  Check(substitute::FormatTsq(again, "fuzz.tsq") == saved, "saving again gives another file");
}

}  // namespace fuzz
