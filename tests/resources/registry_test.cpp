// SPDX-License-Identifier: Apache-2.0
// Registry values and the help file of the host application.
#include "resources/registry.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "addin/c_hyperlinks.h"
#include "resources/library_on_host.h"
#include "support/drawing_folder.h"

namespace {

using testing_support::DrawingFolder;
using testing_support::LibraryOnHost;

// Checks the help file name a command gives and the registry reads beneath it, mostly by writing a
// registry.ini into a temporary folder and building the library over that folder. The name comes
// about in stages: the running application gives its registry name, the default value of that
// application's HelpFile key is read, and .chm is added if the value holds no point.
// NoApplicationComponents and FailingRegistry each replace one stage to reach cases a settings
// file can't produce. The tests look at the reports as well as the returned text, since a failure
// must show up under the label of the routine that caught it.
constexpr const char* kPenwickHelp =
    "[HKEY_LOCAL_MACHINE\\Software\\Vantrel\\Applications\\Penwick.Application\\Help\\HelpFile]";

TEST(HelpFileName, TheHelpEntryGetsTheHelpExtensionOnlyWithoutAnyPoint) {
  struct Case {
    const char* settings;  // registry.ini beside the library
    const char* help_file;
  };
  // A point anywhere in the value keeps the extension off, even one in a folder name:
  // folder.v2/help stays as it is. In the quoted row the doubled backslashes of the file are read
  // as single ones.
  const Case cases[] = {
      {"", ".chm"},  // no entry: the empty value gets the extension
      {"[HKLM\\Software\\Vantrel\\Applications\\Penwick.Application\\Help]\n@=x\n", ".chm"},
      {"@=manual\n", "manual.chm"},
      {"@=manual.hlp\n", "manual.hlp"},
      {"@=folder.v2/help\n", "folder.v2/help"},
      {"@=\"C:\\\\Help\\\\Penwick Help\"\n", "C:\\Help\\Penwick Help.chm"},
      {"@=\n", ".chm"},
      {"Other=manual.hlp\n", ".chm"},  // only the default value names the file
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    DrawingFolder folder;
    std::string settings = c.settings;
    // A row that starts with a bracket is a whole file; other rows are put under the HelpFile key.
    // The empty test comes first because front() must not be called on an empty string. The inner
    // parentheses make a std::string, without which a pointer would be added to a literal.
    if (settings.empty() || settings.front() != '[') settings = kPenwickHelp + ("\n" + settings);
    folder.Write("registry.ini", settings);
    LibraryOnHost h(folder.Path().string());
    auto command = h.library.CreateHyperlinks();
    EXPECT_EQ(command->HelpFileName(), c.help_file);
    // The streamed part runs only when the check fails, so front() is not reached while the list
    // of labels is empty.
    EXPECT_TRUE(h.host.Reports().empty()) << h.Labels().front();
  }
}

TEST(HelpFileName, ReadsTheKeyOfTheApplicationsRegistryName) {
  DrawingFolder folder;
  folder.Write("registry.ini",
               std::string(kPenwickHelp) +
                   "\n@=penwick.chm\n"
                   "[HKLM\\Software\\Vantrel\\Applications\\Draft.Lite\\Help\\HelpFile]\n"
                   "@=lite\n");
  substitute::HostOptions options = testing_support::QuietHost();
  options.registry_name = "Draft.Lite";
  LibraryOnHost h(folder.Path().string(), options);
  auto command = h.library.CreateHyperlinks();
  EXPECT_EQ(command->HelpFileName(), "lite.chm");
  // An empty registry name reads the default application's entry.
  EXPECT_EQ(resources::GetHelpFileNameFromRegistry(h.library, ""), "penwick.chm");
  // A key that is not in the file reads as the empty value, so the extension is all that is left.
  EXPECT_EQ(resources::GetHelpFileNameFromRegistry(h.library, "Unknown.Application"), ".chm");
}

TEST(HelpFileName, TheShippedSettingsNameTheHelpFileOfTheSubstituteHost) {
  LibraryOnHost h;  // the build's program folder, with the registry.ini it ships
  auto command = h.library.CreateHyperlinks();
  EXPECT_EQ(command->HelpFileName(), "penwick.chm");
  EXPECT_TRUE(h.host.Reports().empty()) << h.Labels().front();
}

// Components that hand out an application accessor giving no application.
class NoApplicationComponents : public host::Components {
 public:
  // Keeps a reference, so the wrapped components must outlive this object.
  explicit NoApplicationComponents(host::Components& base) : base_(base) {}
  std::shared_ptr<host::CommandControl> CreateCommandControl() override {
    return base_.CreateCommandControl();
  }
  std::shared_ptr<host::MouseControl> CreateMouseControl() override {
    return base_.CreateMouseControl();
  }
  std::shared_ptr<host::PopupMenuControl> CreatePopupMenuControl() override {
    return base_.CreatePopupMenuControl();
  }
  std::shared_ptr<host::ErrorReporter> CreateErrorReporter() override {
    return base_.CreateErrorReporter();
  }
  std::shared_ptr<host::ResourceLocator> CreateResourceLocator() override {
    return base_.CreateResourceLocator();
  }
  std::shared_ptr<host::Highlighter> CreateHighlighter() override {
    return base_.CreateHighlighter();
  }
  std::shared_ptr<host::ApplicationAccessor> CreateApplicationAccessor() override {
    ++accessors_created;
    return std::make_shared<Accessor>();
  }
  // Lets a test tell one shared accessor from one made per call.
  int accessors_created = 0;

 private:
  struct Accessor : host::ApplicationAccessor {
    std::shared_ptr<host::Application> Application() override { return nullptr; }
  };
  host::Components& base_;
};

TEST(HelpFileName, NoRunningApplicationGivesTheEmptyTextAndOneAccessorServesAllCalls) {
  LibraryOnHost h;
  NoApplicationComponents components(h.host.Components());
  // A second library on the same host. Its error reporter is still the host's own, so a report
  // would appear in h.host.
  addin::Library library(components, h.platform);
  auto command = library.CreateHyperlinks();
  auto second = library.CreateHyperlinks();
  // Without an application there is no key to read, and the result is empty rather than .chm.
  EXPECT_EQ(command->HelpFileName(), "");
  EXPECT_EQ(second->HelpFileName(), "");
  EXPECT_EQ(components.accessors_created, 1);
  EXPECT_TRUE(h.host.Reports().empty()) << h.Labels().front();
}

TEST(HelpFileName, AFailingHostIsReportedUnderTheClassLabel) {
  // The three members are the successive steps to the registry name, so whichever breaks, the
  // outcome must be the same.
  for (const char* member : {"Components.CreateApplicationAccessor",
                             "ApplicationAccessor.Application", "Application.RegistryName"}) {
    SCOPED_TRACE(member);
    LibraryOnHost h;
    auto command = h.library.CreateHyperlinks();
    // Set after the command is made, so that the failure falls into HelpFileName.
    h.host.Calls().FailMember(member, 429, "ActiveX component can't create object");
    EXPECT_EQ(command->HelpFileName(), "");
    ASSERT_EQ(h.Labels(), std::vector<std::string>{"CHyperlinks:HelpFileName"});
    EXPECT_EQ(h.host.Reports().front().number, 429);
    EXPECT_EQ(h.host.Reports().front().style, 48);
  }
}

// A registry whose store cannot be read.
class FailingRegistry : public platform::Registry {
 public:
  std::optional<std::string> ReadString(platform::RegistryRoot, const std::string&,
                                        const std::string&) override {
    throw std::runtime_error("cannot read the settings file /x/registry.ini");
  }
};

TEST(GetRegistryValueString, AFailingReadIsReportedThereAndGivesTheEmptyText) {
  LibraryOnHost h;
  FailingRegistry registry;
  h.platform.SetRegistry(registry);
  EXPECT_EQ(
      resources::GetRegistryValueString(h.library, platform::RegistryRoot::ClassesRoot, ".htm", ""),
      "");
  // Inside the help file's look-up the failure is reported once, where it
  // happened; the look-up goes on with the empty value.
  auto command = h.library.CreateHyperlinks();
  EXPECT_EQ(command->HelpFileName(), ".chm");
  // One report from the direct read above and one from the read inside HelpFileName, which adds
  // none of its own.
  ASSERT_EQ(h.Labels(), (std::vector<std::string>{"MRegistry::GetRegistryValueString()",
                                                  "MRegistry::GetRegistryValueString()"}));
  EXPECT_EQ(h.host.Reports().front().description, "cannot read the settings file /x/registry.ini");
}

TEST(GetRegistryValueString, AMissingKeyOrValueIsTheEmptyTextWithoutAReport) {
  DrawingFolder folder;
  folder.Write("registry.ini", "[HKCR\\.htm]\n@=htmlfile\nContent Type=text/html\n");
  LibraryOnHost h(folder.Path().string());
  using platform::RegistryRoot;
  // An empty value name asks for the default value, written as @ in the file.
  EXPECT_EQ(resources::GetRegistryValueString(h.library, RegistryRoot::ClassesRoot, ".htm", ""),
            "htmlfile");
  EXPECT_EQ(resources::GetRegistryValueString(h.library, RegistryRoot::ClassesRoot, ".htm",
                                              "Content Type"),
            "text/html");
  EXPECT_EQ(
      resources::GetRegistryValueString(h.library, RegistryRoot::ClassesRoot, ".htm", "Missing"),
      "");
  // Only .htm is in the file; a key that merely begins the same must not match.
  EXPECT_EQ(resources::GetRegistryValueString(h.library, RegistryRoot::ClassesRoot, ".html", ""),
            "");
  EXPECT_TRUE(h.host.Reports().empty());
}

}  // namespace
