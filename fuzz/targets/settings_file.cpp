// SPDX-License-Identifier: Apache-2.0
#include <string>

#include "services/settings_registry.h"
#include "targets.h"

namespace fuzz {

void SettingsFile(std::string_view input) {
  const std::string text(input);
  const platform::services::Settings settings = platform::services::ParseSettings(text, "fuzz.ini");
  for (const std::string& problem : settings.Problems()) {
    Check(problem.rfind("fuzz.ini:", 0) == 0, "a problem that does not name the file: " + problem);
  }
  // A key added at the end is read whatever came before it; names and
  // paths are found without regard to ASCII case.
  const platform::services::Settings probed = platform::services::ParseSettings(
      text +
          "\n[HKEY_CURRENT_USER\\Software\\Fuzz\\Probe]\n\"Quoted Name\"=\"a \\\"b\\\" \\\\c\"\n"
          "plain = value with blanks \n@=default\n",
      "fuzz.ini");
  using platform::RegistryRoot;
  Check(probed.HasKey(RegistryRoot::CurrentUser, "software\\FUZZ\\probe"), "the key added is lost");
  auto quoted = probed.Find(RegistryRoot::CurrentUser, "Software\\Fuzz\\Probe", "quoted name");
  Check(quoted == std::optional<std::string>("a \"b\" \\c"),
        "the quoted value added reads as " + quoted.value_or("nothing"));
  auto plain = probed.Find(RegistryRoot::CurrentUser, "Software\\Fuzz\\Probe", "PLAIN");
  Check(plain == std::optional<std::string>("value with blanks"),
        "the plain value added reads as " + plain.value_or("nothing"));
  auto fallback = probed.Find(RegistryRoot::CurrentUser, "Software\\Fuzz\\Probe", "");
  Check(fallback == std::optional<std::string>("default"),
        "the default value added reads as " + fallback.value_or("nothing"));
  // What the input said of the help file stays as it was.
  const char* help = "Software\\Vantrel\\Applications\\Penwick.Application\\Help\\HelpFile";
  Check(settings.Find(RegistryRoot::LocalMachine, help, "") ==
            probed.Find(RegistryRoot::LocalMachine, help, ""),
        "a key added at the end changed another key");
}

}  // namespace fuzz
