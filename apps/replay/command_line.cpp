// SPDX-License-Identifier: Apache-2.0
#include "apps/replay/command_line.h"

#include <istream>
#include <ostream>

namespace replay {

// Turns the arguments into options and then into a script, or tells the user why it cannot.
// TakeCommandLine has to run first, as TakeScript reads the options it fills.
std::optional<int> TakeCommandLine(const std::vector<std::string>& arguments, Options& options,
                                   std::ostream& out, std::ostream& err) {
  try {
    options = ParseOptions(arguments);
  } catch (const UsageError& error) {
    err << "tsqhost: " << error.what() << "\nTry 'tsqhost --help'.\n";
    return kExitUsage;
  }
  // Tested before version, so when both are set only the usage text is printed.
  if (options.help) {
    out << UsageText();
    return kExitOk;
  }
  if (options.version) {
    out << VersionText();
    return kExitOk;
  }
  return std::nullopt;
}

std::optional<Script> TakeScript(const Options& options, std::istream& in, std::ostream& err) {
  try {
    if (options.script && *options.script != "-") return LoadScript(*options.script);
    return ParseScript(in, "<stdin>");
  } catch (const ScriptFileError& error) {
    err << "tsqhost: " << error.what() << '\n';
  } catch (const ScriptError& error) {
    // A script error is printed as it stands, without the program name that goes before a file
    // error.
    err << error.what() << '\n';
  }
  return std::nullopt;
}

}  // namespace replay
