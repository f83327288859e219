// SPDX-License-Identifier: Apache-2.0
#include <string>

#include "apps/replay/script.h"
#include "targets.h"

namespace fuzz {

namespace {

// Puts one step on a line; both sides of the round trip are compared in this form, so Step itself
// needs no equality.
std::string Canonical(const replay::Script& script) {
  std::string text;
  for (const replay::Step& step : script.steps) text += replay::FormatStep(step) + "\n";
  return text;
}

}  // namespace

void SessionScript(std::string_view input) {
  replay::Script script;
  try {
    script = replay::ParseScriptText(std::string(input), "fuzz.tsqs");
  } catch (const replay::ScriptError& error) {
    Check(error.File() == "fuzz.tsqs", "the error does not name the script");
    Check(error.Line() >= 1, "the error names line " + std::to_string(error.Line()));
    Check(std::string(error.what()).rfind("fuzz.tsqs:", 0) == 0,
          std::string("the message does not start with the place: ") + error.what());
    // A refused input has no steps to write back, so an error that names its place ends the run as
    // a pass.
    return;
  }
  // The canonical form of every step reads back as the same step.
  const std::string canonical = Canonical(script);
  replay::Script again;
  try {
    again = replay::ParseScriptText(canonical, "canonical.tsqs");
  } catch (const replay::ScriptError& error) {
    Check(false, std::string("the canonical form does not read back: ") + error.what() +
                     "\n--- canonical form:\n" + canonical);
  }
  // Equal text alone would not do: a step whose form held a line break could read back as two
  // steps that print the same text, and the count catches that.
  Check(again.steps.size() == script.steps.size(), "the canonical form has other steps");
  Check(Canonical(again) == canonical,
        "the canonical form reads back as other steps:\n" + canonical + "---\n" + Canonical(again));
}

}  // namespace fuzz
