// SPDX-License-Identifier: Apache-2.0
// The maker's components: error reporter, resource locator, highlighter,
// application accessor.
#include <gtest/gtest.h>

#include "host/error.h"
#include "substitute/host.h"
#include "support/drawing_folder.h"

namespace {

using namespace substitute;
using testing_support::DrawingFolder;

// Creates a host's helper components and checks what each leaves behind: text on standard error,
// reports and highlight marks kept by the host, or the path a locator picks. A ReportWatcher
// registered with the host records each notification, which shows that a change reached the
// observers and in what order. The host is given a plain pointer to it, so a test that adds a
// watcher also removes it before returning.
struct ReportWatcher : HostObserver {
  std::vector<Report> reports;
  std::vector<std::size_t> highlight_sizes;
  void ErrorReported(const Report& report) override { reports.push_back(report); }
  void HighlightChanged(const std::vector<std::shared_ptr<host::GraphicObject>>& objects) override {
    highlight_sizes.push_back(objects.size());
  }
};

TEST(ErrorReporter, KeepsPrintsAndPassesOnEachReport) {
  Host host;
  ReportWatcher watcher;
  host.AddObserver(&watcher);
  auto reporter = host.Components().CreateErrorReporter();
  ::testing::internal::CaptureStderr();
  reporter->ReportError("Substitute host", "There is no\nactive document", "help.chm", 12, 91,
                        "MHyperlinks:ApplicationInit()", host::kWarningStyle, 0, false);
  const std::string printed = ::testing::internal::GetCapturedStderr();
  // The line break in the description is printed as a space, so a report stays on one line; the
  // watcher's copy below still has the break.
  EXPECT_EQ(printed,
            "report [MHyperlinks:ApplicationInit()] error 91 from Substitute host: There is no "
            "active document (help help.chm #12)\n");
  ASSERT_EQ(host.Reports().size(), 1u);
  const Report& kept = host.Reports()[0];
  EXPECT_EQ(kept.label, "MHyperlinks:ApplicationInit()");
  EXPECT_EQ(kept.number, 91);
  EXPECT_EQ(kept.style, 48);
  EXPECT_EQ(kept.help_context, 12);
  ASSERT_EQ(watcher.reports.size(), 1u);
  EXPECT_EQ(watcher.reports[0].description, "There is no\nactive document");
  // The watcher is declared after the host and so is destroyed first; without this call the host
  // would be left with a pointer to a dead object.
  host.RemoveObserver(&watcher);
}

TEST(ResourceLocator, PicksTheUsersLanguageThenEnglishThenNamesTheMissingFile) {
  DrawingFolder base;
  DrawingFolder extra;
  struct Case {
    const char* what;
    std::vector<std::string> base_files;
    std::vector<std::string> extra_files;
    std::string expected;  // "base/" or "extra/" then the name
  };
  const Case cases[] = {
      {"user's language in the base path", {"tsq_de.txt", "tsq_en.txt"}, {}, "base/tsq_de.txt"},
      {"base path before the resource folder", {"tsq_de.txt"}, {"tsq_de.txt"}, "base/tsq_de.txt"},
      {"user's language in the resource folder",
       {"tsq_en.txt"},
       {"tsq_de.txt"},
       "extra/tsq_de.txt"},
      {"English when the language is missing", {"tsq_en.txt"}, {}, "base/tsq_en.txt"},
      {"nothing there: the user's language in the base path", {}, {}, "base/tsq_de.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both folders serve all the cases, so files of the previous case must go first or they would
    // be found again.
    for (const auto& name : base.FileNames()) std::filesystem::remove(base.PathOf(name));
    for (const auto& name : extra.FileNames()) std::filesystem::remove(extra.PathOf(name));
    // Empty files are enough, since the test checks only which name is chosen.
    for (const auto& name : c.base_files) base.Write(name, "");
    for (const auto& name : c.extra_files) extra.Write(name, "");
    HostOptions options;
    options.resource_folder = extra.Path().string();
    options.language = "de";
    // The language and resource folder are given at construction, so each case needs its own host.
    // Prefix "tsq_" and language "de" lead to "tsq_de.txt".
    Host host(options);
    auto locator = host.Components().CreateResourceLocator();
    locator->SetPrefix("tsq_");
    locator->SetBasePath(base.Path().string());
    // rfind with position 0 tests for a prefix. "base/tsq_en.txt" loses 5 characters and
    // "extra/tsq_de.txt" loses 6, leaving the bare name to join to the right folder.
    const std::string expected = c.expected.rfind("base/", 0) == 0
                                     ? base.PathOf(c.expected.substr(5))
                                     : extra.PathOf(c.expected.substr(6));
    EXPECT_EQ(locator->ResourceFileName(), expected);
  }
}

TEST(ResourceLocator, RefusesToNameAFileWithoutAPrefix) {
  Host host;
  auto locator = host.Components().CreateResourceLocator();
  // The base path is set so that the missing prefix is the only thing left to refuse.
  locator->SetBasePath("/opt/tsq");
  EXPECT_THROW(locator->ResourceFileName(), host::Error);
}

TEST(Highlighter, MarksAccumulateUntilCleared) {
  DrawingFolder folder;
  folder.Write("d.tsq", R"({"format": "tsq", "version": 1, "kind": "drawing", "sheets": [
    {"name": "S", "layers": [{"name": "0"}], "objects": [
      {"id": "a", "shape": "rect", "geometry": [0, 0, 1, 1], "layer": "0"},
      {"id": "b", "shape": "rect", "geometry": [2, 0, 1, 1], "layer": "0"}]}]})");
  Host host;
  host.OpenDocument(folder.PathOf("d.tsq"));
  ReportWatcher watcher;
  host.AddObserver(&watcher);
  auto highlighter = host.Components().CreateHighlighter();
  // Held in a named variable so that the check after Attach can tell whether the call replaced it.
  std::shared_ptr<host::Application> app = host.Application();
  highlighter->Attach(app);
  EXPECT_EQ(app, host.Application()) << "this host hands back the same application";
  highlighter->Highlight({host.FindObject("a")}, 0, 0, 0, true);
  // "a" is marked already, so the result is two objects, not three: a repeated mark is not listed
  // twice.
  highlighter->Highlight({host.FindObject("a"), host.FindObject("b")}, 0, 0, 0, true);
  EXPECT_EQ(host.Highlighted(), (std::vector<std::shared_ptr<host::GraphicObject>>{
                                    host.FindObject("a"), host.FindObject("b")}));
  highlighter->Clear();
  EXPECT_TRUE(host.Highlighted().empty());
  // Each notification carries the full set of marks, not just the change: 1 after the first call,
  // 2 after the second, 0 after Clear.
  EXPECT_EQ(watcher.highlight_sizes, (std::vector<std::size_t>{1, 2, 0}));
  EXPECT_EQ(host.Components().CreateApplicationAccessor()->Application(), host.Application());
  host.RemoveObserver(&watcher);
}

}  // namespace
