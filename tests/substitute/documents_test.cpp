// SPDX-License-Identifier: Apache-2.0
// Documents, windows and the application's close events.
#include <gtest/gtest.h>

#include <filesystem>

#include "host/error.h"
#include "substitute/host.h"
#include "substitute/tsq_file.h"
#include "support/drawing_folder.h"

namespace {

using namespace substitute;

// Checks how the host ties open documents to files on disk, raises close events and makes its
// objects fail once what they stand for is gone. The fixture writes two drawings before each test,
// which opens them through the application's documents or straight through the host; both ways
// lead to the same document objects. Identity is compared by shared pointer, since one file must
// give one document. Close handlers act from inside the event to test how a round of calls copes
// with it. Changes are made through host objects and read back from the model or the file.
HostOptions QuietOptions() {
  HostOptions options;
  options.print_reports = false;
  return options;
}
using testing_support::DrawingFolder;

// The plan comes first and is the active sheet, with the box as its object 0; many tests index on
// that. The frame is a background sheet with a layer but no objects.
model::Drawing TwoSheets() {
  model::Drawing drawing;
  model::SheetModel& plan = model::AddSheet(drawing, "Plan");
  model::AddLayer(plan, "0");
  model::AddObject(plan, "box", model::Shape::kRect, {0, 0, 10, 10}, "0");
  model::AddLayer(model::AddSheet(drawing, "Frame", true), "0");
  return drawing;
}

class Documents : public ::testing::Test {
 protected:
  Documents() {
    a_path = folder.PathOf("a.tsq");
    b_path = folder.PathOf("b.tsq");
    WriteTsqFile(TwoSheets(), a_path);
    WriteTsqFile(TwoSheets(), b_path);
  }
  // Declared before the host, so the host is destroyed while the folder object still exists.
  DrawingFolder folder;
  std::string a_path;
  std::string b_path;
  Host host{QuietOptions()};
};

TEST_F(Documents, OpenReturnsTheSameDocumentForAnySpellingOfItsPath) {
  auto documents = host.Application()->Documents();
  auto first = documents->Open(a_path, std::nullopt);
  const std::string roundabout = (folder.Path() / "sub" / ".." / "." / "a.tsq").string();
  // Made before the call below, so that the roundabout path leads through a folder that exists.
  std::filesystem::create_directory(folder.Path() / "sub");
  EXPECT_EQ(documents->Open(roundabout, std::nullopt), first);
  // Where the system makes symbolic links (Wine does not), a link is one
  // more spelling.
  std::error_code no_symlinks;
  // The overload with an error code reports a system without links instead of throwing.
  std::filesystem::create_symlink(a_path, folder.PathOf("link.tsq"), no_symlinks);
  if (!no_symlinks) {
    EXPECT_EQ(documents->Open(folder.PathOf("link.tsq"), false), first);
  }
  // All spellings together count as one document, and it keeps the path it was first opened by.
  EXPECT_EQ(host.OpenDocuments().size(), 1u);
  EXPECT_EQ(first->FullName(), a_path);
  EXPECT_TRUE(std::filesystem::path(first->FullName()).is_absolute());
}

// "d/.." behind a linked folder "d" is the parent of the folder the link
// names, as the kernel has it: opening reads that file and saving a copy
// writes there, never beside "d" where another drawing lies.
TEST_F(Documents, DotDotBehindALinkedFolderNamesTheFileTheKernelOpens) {
  namespace fs = std::filesystem;
  std::error_code no_symlinks;
  // "d" will link to realdir/sub, so "d/.." is realdir. Collapsing the text "d/../x.tsq" to
  // "x.tsq" would name the file beside "d" instead.
  fs::create_directories(folder.Path() / "realdir" / "sub");
  // A relative link target is resolved from the folder that holds the link, here the test's own
  // folder.
  fs::create_directory_symlink("realdir/sub", folder.Path() / "d", no_symlinks);
  if (no_symlinks) GTEST_SKIP() << "this system makes no symbolic links";
  // Has one sheet where the fixture's drawings have two, so the sheet count below tells which
  // drawing was read.
  model::Drawing one_sheet;
  model::AddLayer(model::AddSheet(one_sheet, "Real"), "0");
  WriteTsqFile(one_sheet, folder.PathOf("realdir/x.tsq"));
  // A decoy where a textual collapse of the path would lead; its contents are compared at the end
  // to show that nothing wrote there.
  const std::string unrelated = folder.Write("x.tsq", "not a drawing of this test");

  auto doc = host.Application()->Documents()->Open(folder.PathOf("d/../x.tsq"), false);
  EXPECT_EQ(doc->FullName(), folder.PathOf("realdir/x.tsq"));
  ASSERT_EQ(doc->Sheets().size(), 1u);
  // No y.tsq exists anywhere yet, so the two checks below show where the copy went.
  host.SaveCopy(doc, folder.PathOf("d/../y.tsq"));
  EXPECT_TRUE(fs::exists(folder.Path() / "realdir" / "y.tsq"));
  EXPECT_FALSE(fs::exists(folder.Path() / "y.tsq"));
  EXPECT_EQ(folder.Read("x.tsq"), "not a drawing of this test");
}

TEST_F(Documents, OpenWithoutWindowNeitherShowsNorActivates) {
  auto app = host.Application();
  // The second argument says whether to show the document: true gives it a window, false does not,
  // and leaving it out shows it as well.
  auto a = app->Documents()->Open(a_path, true);
  auto b = app->Documents()->Open(b_path, false);
  EXPECT_EQ(app->ActiveDocument(), a);
  EXPECT_EQ(b->Sheets().size(), 2u);  // readable without a window
  // Opening it again to be shown gives it a window and makes it active.
  EXPECT_EQ(app->Documents()->Open(b_path, std::nullopt), b);
  EXPECT_EQ(app->ActiveDocument(), b);
  EXPECT_NE(app->ActiveWindow(), nullptr);
}

TEST_F(Documents, ARelativePathNamesAFileBesideTheActiveDocument) {
  std::filesystem::create_directory(folder.Path() / "sub");
  WriteTsqFile(TwoSheets(), folder.PathOf("sub/c.tsq"));
  auto documents = host.Application()->Documents();
  // Without an active document: the working folder, as a command line.
  const auto here = std::filesystem::current_path();
  // The working folder belongs to the whole process, so it is put back right after the call. The
  // document's full name is absolute and does not change with it.
  std::filesystem::current_path(folder.Path() / "sub");
  auto c = documents->Open("c.tsq", false);
  std::filesystem::current_path(here);
  EXPECT_EQ(c->FullName(), (folder.Path() / "sub" / "c.tsq").string());

  // Now that a.tsq is active, relative names start from its folder and no longer from the working
  // folder.
  auto a = documents->Open(a_path, true);
  struct Case {
    const char* path;
    std::string full_name;
  } cases[] = {
      {"b.tsq", b_path},
      {"sub/c.tsq", (folder.Path() / "sub" / "c.tsq").string()},
      {"sub/../a.tsq", a_path},
  };
  for (const Case& relative : cases) {
    SCOPED_TRACE(relative.path);
    // Opened without a window so that a.tsq stays active and each case is resolved from the same
    // folder.
    EXPECT_EQ(documents->Open(relative.path, false)->FullName(), relative.full_name);
    EXPECT_EQ(host.ActiveDocument(), a);
  }
  // That c.tsq is already open from "sub" does not help: the name is resolved to a full path
  // first, and no such file lies in this folder.
  EXPECT_THROW(documents->Open("c.tsq", false), host::Error);  // not beside a.tsq
}

TEST_F(Documents, ActiveDocumentAndWindowFailWhenNoneIsOpen) {
  auto app = host.Application();
  // The unary plus turns each lambda into a plain function pointer; two lambdas have different
  // types and could not share one list.
  for (auto call : {+[](host::Application& a) { a.ActiveDocument(); },
                    +[](host::Application& a) { a.ActiveWindow(); }}) {
    try {
      call(*app);
      ADD_FAILURE() << "no error";
    } catch (const host::Error& error) {
      EXPECT_EQ(error.Number(), 91);
    }
  }
}

// Records the close events and optionally acts on them.
struct CloseWatcher : host::ApplicationEventHandler {
  std::vector<std::string> seen;
  // Both point at the test's own connection variables, so a handler can disconnect itself or
  // another handler while the event is being raised.
  host::ConnectionPtr* own_connection = nullptr;  // released during the event
  host::ConnectionPtr* other_connection = nullptr;
  bool cancel_document = false;
  bool cancel_window = false;
  void BeforeDocumentClose(const std::shared_ptr<host::Document>& document, bool&,
                           bool& cancel) override {
    // Only the file name is kept, so the expected lists do not depend on where the folder lies.
    seen.push_back("document " + std::filesystem::path(document->FullName()).filename().string());
    if (own_connection) own_connection->reset();
    if (other_connection) other_connection->reset();
    // The flag is only raised and never cleared, so a handler leaves another's refusal standing.
    if (cancel_document) cancel = true;
  }
  void BeforeWindowClose(const std::shared_ptr<host::Window>&, bool& cancel) override {
    seen.push_back("window");
    if (cancel_window) cancel = true;
  }
};

TEST_F(Documents, CloseRaisesTheEventOnEveryHandlerEvenWhenOneDisconnectsItself) {
  auto doc = host.OpenDocument(a_path);
  auto events = host.Application()->EventObject();
  CloseWatcher first, second;
  host::ConnectionPtr first_connection = events->Connect(first);
  host::ConnectionPtr second_connection = events->Connect(second);
  // Set only now because the connection exists only after Connect. The first handler then drops
  // itself during its call, and the second must still get its turn.
  first.own_connection = &first_connection;
  doc->Close(false);
  EXPECT_EQ(first.seen, std::vector<std::string>{"document a.tsq"});
  EXPECT_EQ(second.seen, std::vector<std::string>{"document a.tsq"});
  EXPECT_EQ(first_connection, nullptr);
  EXPECT_TRUE(host.OpenDocuments().empty());
}

TEST_F(Documents, AHandlerDisconnectedByAnotherDuringTheEventIsNotCalled) {
  auto doc = host.OpenDocument(a_path);
  auto events = host.Application()->EventObject();
  CloseWatcher first;
  auto second = std::make_unique<CloseWatcher>();
  host::ConnectionPtr first_connection = events->Connect(first);
  host::ConnectionPtr second_connection = events->Connect(*second);
  // The first handler was connected first and is called first, so it releases the second's
  // connection before that one's turn comes.
  first.other_connection = &second_connection;
  doc->Close(false);
  EXPECT_TRUE(second->seen.empty());
}

TEST_F(Documents, ReleasingTheConnectionDisconnects) {
  auto doc = host.OpenDocument(a_path);
  CloseWatcher watcher;
  // The returned connection is a temporary that dies at the end of this statement, so the watcher
  // is already disconnected when the document closes.
  host.Application()->EventObject()->Connect(watcher);  // released at once
  doc->Close(false);
  EXPECT_TRUE(watcher.seen.empty());
}

TEST_F(Documents, CloseWindowRaisesWindowThenDocumentEventAndEitherMayCancel) {
  auto doc = host.OpenDocument(a_path);
  CloseWatcher watcher;
  auto connection = host.Application()->EventObject()->Connect(watcher);

  // Three rounds: a refusal at the window event stops before the document event, a refusal at the
  // document event comes after both, and the last round raises both and closes. That makes the
  // five entries expected below.
  watcher.cancel_window = true;
  EXPECT_FALSE(host.CloseWindow(host.ActiveWindow()));
  watcher.cancel_window = false;
  watcher.cancel_document = true;
  EXPECT_FALSE(host.CloseWindow(host.ActiveWindow()));
  // Both refusals left the document and its window open, which is why the same window can be
  // closed again.
  EXPECT_EQ(host.OpenDocuments().size(), 1u);
  watcher.cancel_document = false;
  EXPECT_TRUE(host.CloseWindow(host.ActiveWindow()));
  EXPECT_EQ(watcher.seen, (std::vector<std::string>{"window", "window", "document a.tsq", "window",
                                                    "document a.tsq"}));
  EXPECT_TRUE(host.OpenDocuments().empty());
}

TEST_F(Documents, ClosingADocumentRaisesNoWindowEvent) {
  auto doc = host.OpenDocument(a_path);
  CloseWatcher watcher;
  auto connection = host.Application()->EventObject()->Connect(watcher);
  // Closing by document skips the window event even though the document has a window.
  EXPECT_TRUE(host.CloseDocument(doc));
  EXPECT_EQ(watcher.seen, std::vector<std::string>{"document a.tsq"});
}

TEST_F(Documents, TheActiveDocumentMovesToTheLastActiveOneStillOpen) {
  auto a = host.OpenDocument(a_path);
  auto b = host.OpenDocument(b_path);
  auto app = host.Application();
  EXPECT_EQ(app->ActiveDocument(), b);
  // Opening an open document again only reorders: the activation order goes from a, b to b, a.
  // Closing a therefore brings b back.
  host.OpenDocument(a_path);  // brings a to the front again
  EXPECT_EQ(app->ActiveDocument(), a);
  a->Close(false);
  EXPECT_EQ(app->ActiveDocument(), b);
  b->Close(false);
  EXPECT_THROW(app->ActiveDocument(), host::Error);
}

TEST_F(Documents, TheObjectsOfAClosedDocumentFailCleanly) {
  auto doc = host.OpenDocument(a_path);
  // Everything is fetched while the document is open. The shared pointers keep these objects alive
  // after the close, but not the document they work on.
  auto window = host.ActiveWindow();
  auto sheet = doc->ActiveSheet();
  auto object = sheet->GraphicObjects().at(0);
  auto sets = object->AttributeSets();
  doc->Close(false);
  const std::vector<std::function<void()>> calls = {
      [&] { doc->FullName(); },   [&] { doc->Sheets(); },
      [&] { doc->Close(false); }, [&] { window->ZoomFactor(); },
      [&] { sheet->Name(); },     [&] { sheet->GraphicObjects(); },
      [&] { object->Layer(); },   [&] { object->IsAttributeSetPresent("x"); },
      [&] { sets->Add("x"); },
  };
  for (const auto& call : calls) {
    try {
      call();
      ADD_FAILURE() << "no error";
    } catch (const host::Error& error) {
      // The text is checked too, so that an error raised for another reason, such as a missing
      // attribute set, does not pass.
      EXPECT_NE(error.Description().find("is closed"), std::string::npos) << error.Description();
    }
  }
}

TEST_F(Documents, ObjectsOutlivingTheHostFailCleanly) {
  std::shared_ptr<host::Application> app;
  std::shared_ptr<host::Sheet> sheet;
  {
    // Lives only in this block, so the two objects held outside it outlast their host.
    Host short_lived;
    app = short_lived.Application();
    sheet = short_lived.OpenDocument(a_path)->ActiveSheet();
  }
  EXPECT_THROW(app->SetStatusText("x"), host::Error);
  EXPECT_THROW(sheet->Name(), host::Error);
}

// Whatever went first, the document or the whole host, every kind of host
// object says which in its error, and none touches what went.
TEST_F(Documents, EveryKindOfHostObjectSaysWhetherItsDocumentOrTheHostWent) {
  // One object for each level from the document down to a single attribute, so that each kind is
  // tried in both cases.
  struct Held {
    std::shared_ptr<host::Document> doc;
    std::shared_ptr<host::Sheet> sheet;
    std::shared_ptr<host::GraphicObject> object;
    std::shared_ptr<host::AttributeSets> sets;
    std::shared_ptr<host::AttributeSet> set;
    std::shared_ptr<host::Attribute> attribute;
  };
  // Adds a set and an attribute to reach the two lowest levels. No save is asked for, so the
  // second case finds the file without the set; adding one that exists would be refused.
  auto hold = [](Host& in, const std::string& path) {
    Held held;
    held.doc = in.OpenDocument(path);
    held.sheet = held.doc->ActiveSheet();
    held.object = held.sheet->GraphicObjects().at(0);
    held.sets = held.object->AttributeSets();
    held.set = held.sets->Add("_Hyperlinks");
    held.attribute = held.set->Add("a", 8);
    return held;
  };
  struct Case {
    const char* what;
    bool host_goes;
    const char* says;
  };
  const Case cases[] = {
      {"the document closed", false, "is closed"},
      {"the host shut down", true, "shut down"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Held held;
    // Held by pointer so that the test can destroy the host at a chosen moment while the objects
    // live on.
    auto own = std::make_unique<Host>(QuietOptions());
    held = hold(*own, a_path);
    if (c.host_goes) {
      own.reset();
    } else {
      own->CloseDocument(held.doc);
    }
    const std::vector<std::function<void()>> calls = {
        [&] { held.doc->FullName(); },      [&] { held.sheet->GraphicObjects(); },
        [&] { held.object->Layer(); },      [&] { held.sets->Item("_Hyperlinks"); },
        [&] { held.set->Count(); },         [&] { held.attribute->Value(); },
    };
    for (const auto& call : calls) {
      try {
        call();
        ADD_FAILURE() << "no error";
      } catch (const host::Error& error) {
        // The number is the same whichever went first; only the text tells them apart. The cast is
        // needed because the literal does not fit a signed 32-bit value.
        EXPECT_EQ(error.Number(), static_cast<std::int32_t>(0x80010108u));
        EXPECT_NE(error.Description().find(c.says), std::string::npos) << error.Description();
      }
    }
  }
}

// A front end may take objects out of the model itself: their host objects
// then fail cleanly, and the other objects keep theirs.
TEST_F(Documents, AnObjectTakenOutOfTheModelFailsCleanlyAndTheOthersKeepTheirHostObjects) {
  model::Drawing drawing = TwoSheets();
  // Added after the box, so it is object 1. Erasing the box moves it to index 0, and its host
  // object must follow the object and not the position.
  model::AddObject(*drawing.sheets[0], "kept", model::Shape::kRect, {20, 20, 5, 5}, "0");
  auto doc = host.AdoptDocument(std::move(drawing), folder.PathOf("m.tsq"));
  auto box = host.FindObject("box");
  auto sets = box->AttributeSets();
  auto kept = host.FindObject("kept");
  auto& objects = host.DrawingOf(doc).sheets[0]->objects;
  // Erases straight from the model's list, with no call that tells the host about it.
  objects.erase(objects.begin());
  for (const auto& call : std::vector<std::function<void()>>{[&] { box->Layer(); },
                                                             [&] { sets->Add("x"); }}) {
    try {
      call();
      ADD_FAILURE() << "no error";
    } catch (const host::Error& error) {
      EXPECT_NE(error.Description().find("\"box\" was removed"), std::string::npos)
          << error.Description();
    }
  }
  // A removed object gives null here, where the calls on the object itself throw.
  EXPECT_EQ(host.ModelOf(box), nullptr);
  EXPECT_EQ(host.FindObject("kept"), kept);
  EXPECT_EQ(doc->ActiveSheet()->GraphicObjects(),
            std::vector<std::shared_ptr<host::GraphicObject>>{kept});
}

TEST_F(Documents, SavingWritesTheChangesAndClosingWithSaveToo) {
  auto doc = host.OpenDocument(a_path);
  auto set = doc->ActiveSheet()->GraphicObjects().at(0)->AttributeSets()->Add("_Hyperlinks");
  set->Add("x<DEFAULT>", 8)->SetValue(std::string("http://example.com"));
  host.SaveDocument(doc);
  // Read back from disk by a separate call, so the check does not rest on anything the host still
  // holds in memory.
  const model::Drawing saved = ReadTsqFile(a_path);
  const auto& sets = saved.sheets[0]->objects[0]->attribute_sets;
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0].name, "_Hyperlinks");
  EXPECT_EQ(sets[0].attributes[0].value, host::Variant(std::string("http://example.com")));

  doc->ActiveSheet()->GraphicObjects().at(0)->AttributeSets()->Remove("_Hyperlinks");
  // True asks for a save, so the removal above reaches the file without a call to SaveDocument.
  doc->Close(true);
  EXPECT_TRUE(ReadTsqFile(a_path).sheets[0]->objects[0]->attribute_sets.empty());
}

TEST_F(Documents, DocumentSaveWritesADrawingOpenedWithoutAWindow) {
  auto doc = host.Application()->Documents()->Open(a_path, false);
  doc->ActiveSheet()->GraphicObjects().at(0)->AttributeSets()->Add("_Hyperlinks");
  // A document without a window keeps track of changes just as a shown one does.
  EXPECT_TRUE(host.IsModified(doc));
  doc->Save();
  EXPECT_FALSE(host.IsModified(doc));
  EXPECT_EQ(ReadTsqFile(a_path).sheets[0]->objects[0]->attribute_sets.size(), 1u);
  // With a folder in the file's place the write has to fail, and Save must report that as a host
  // error.
  std::filesystem::remove(a_path);
  std::filesystem::create_directory(a_path);  // a folder where the file was: no save
  EXPECT_THROW(doc->Save(), host::Error);
}

TEST_F(Documents, ADrawingMadeInMemoryOpensAsADocumentAndIsWrittenOnlyWhenSaved) {
  const std::string path = folder.PathOf("memory.tsq");
  auto doc = host.AdoptDocument(TwoSheets(), path);
  EXPECT_EQ(host.ActiveDocument(), doc);
  EXPECT_EQ(doc->FullName(), path);
  EXPECT_EQ(doc->ActiveSheet()->Name(), "Plan");
  EXPECT_FALSE(std::filesystem::exists(path)) << "nothing is written before a save";
  // Documents.Open finds it by its name rather than reading the file.
  EXPECT_EQ(host.Application()->Documents()->Open(path, std::nullopt), doc);

  // The host objects work on the adopted model itself.
  doc->ActiveSheet()->GraphicObjects().at(0)->AttributeSets()->Add("_Hyperlinks");
  // The set shows up in the drawing before any save, so the host objects change the adopted model
  // directly and not a copy.
  EXPECT_NE(host.DrawingOf(doc).sheets[0]->objects[0]->attribute_sets.Find("_Hyperlinks"), nullptr);
  host.SaveDocument(doc);
  EXPECT_EQ(ReadTsqFile(path).sheets[0]->objects[0]->attribute_sets[0].name, "_Hyperlinks");

  // A second document of the same name, or a drawing without its active
  // sheet, is refused and opens nothing.
  EXPECT_THROW(host.AdoptDocument(TwoSheets(), path), host::Error);
  model::Drawing empty;
  // This path is not in use, so it is the missing active sheet that gets the drawing refused and
  // not its name.
  EXPECT_THROW(host.AdoptDocument(std::move(empty), folder.PathOf("empty.tsq")), host::Error);
  EXPECT_EQ(host.OpenDocuments().size(), 1u);
}

TEST_F(Documents, SheetsKnowTheirBackgroundFlagAndActivation) {
  auto doc = host.OpenDocument(a_path);
  const auto sheets = doc->Sheets();
  ASSERT_EQ(sheets.size(), 2u);
  std::vector<bool> flags;
  for (const auto& sheet : sheets) {
    // Starts as false for each sheet, so the true for the frame can only come from the call.
    bool flag = false;
    sheet->BackgroundSource()->Sheets()->GetBackgroundFlag(sheet->BackgroundKey()->Key(), flag);
    flags.push_back(flag);
  }
  EXPECT_EQ(flags, (std::vector<bool>{false, true}));
  bool flag = false;
  // The table looks sheets up by their background key; the sheet's name is not accepted in its
  // place.
  EXPECT_THROW(sheets[0]->BackgroundSource()->Sheets()->GetBackgroundFlag("Plan", flag),
               host::Error);

  EXPECT_EQ(doc->ActiveSheet(), sheets[0]);
  sheets[1]->Activate();
  EXPECT_EQ(doc->ActiveSheet(), sheets[1]);
  // Comparing the lists compares the shared pointers, so activating a sheet must not create new
  // sheet objects.
  EXPECT_EQ(doc->Sheets(), sheets) << "the same sheet objects each time";
}

TEST_F(Documents, LayerQueryAnswersDisplayedAndRefusesAnUnknownLayer) {
  model::Drawing drawing;
  model::SheetModel& sheet = model::AddSheet(drawing, "S");
  model::AddLayer(sheet, "shown");
  // The last argument makes the layer one that is not displayed.
  model::AddLayer(sheet, "hidden", false);
  WriteTsqFile(drawing, a_path);
  auto table = host.OpenDocument(a_path)->ActiveSheet()->LayerTable(nullptr);
  host::LayerQueryResult result;
  table->QueryLayer("shown", 3, result, 16);
  EXPECT_TRUE(result.displayed);
  // The result still holds true from the query before, so the call has to write false and not
  // leave the field alone.
  table->QueryLayer("hidden", 3, result, 16);
  EXPECT_FALSE(result.displayed);
  try {
    // Differs from the known layer only in its capital letter: names are matched by case, and a
    // miss is an error, not a layer that is not displayed.
    table->QueryLayer("Hidden", 3, result, 16);
    FAIL() << "no error";
  } catch (const host::Error& error) {
    EXPECT_EQ(error.Number(), host::kErrInvalidCall);
    EXPECT_NE(error.Description().find("\"Hidden\""), std::string::npos);
  }
}

TEST_F(Documents, ZoomReadsBackAndRefusesWhatIsNotAPositiveNumber) {
  host.OpenDocument(a_path);
  auto window = host.Application()->ActiveWindow();
  window->SetZoomFactor(2.5);
  EXPECT_EQ(window->ZoomFactor(), 2.5);
  // Infinity is greater than zero, and a NaN makes any ordered comparison false, so a mere test
  // for zero or less would let both through.
  for (double bad : {0.0, -1.0, std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()}) {
    try {
      window->SetZoomFactor(bad);
      ADD_FAILURE() << bad;
    } catch (const host::Error& error) {
      EXPECT_EQ(error.Number(), host::kErrOverflow);
    }
    // A refused factor leaves the last good one in place.
    EXPECT_EQ(window->ZoomFactor(), 2.5);
  }
  // Fit to window: the 10 x 10 box fills the 750 units of the window's height.
  window->WindowCommand();
  // The width would allow 1000 / 10 = 100 and the height 750 / 10 = 75; the smaller one shows the
  // whole box.
  EXPECT_DOUBLE_EQ(window->ZoomFactor(), 75.0);
}

struct FitCase {
  const char* what;
  bool frame_shown;       // the frame's layer is displayed
  bool frame_active;      // the background sheet itself is the active one
  // The expected factor, the smaller of 1000 / width and 750 / height. For 60 x 30 these are about
  // 16.7 and 25, so the width decides; for 40 x 30 both are 25.
  double zoom;
};

TEST_F(Documents, TheWindowCommandFitsWhatTheWindowShowsOfTheActiveSheet) {
  // A 1000 x 750 window; the plan's box lies right of the frame, the frame
  // is a background sheet.
  const FitCase cases[] = {
      {"the frame lies under the plan: 0..60 x 0..30", true, false, 1000.0 / 60.0},
      {"a hidden layer of the frame shows nothing: the box alone", false, false, 75.0},
      {"the frame shown itself has no other sheet under it: 40 x 30", true, true, 25.0},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.what);
    model::Drawing drawing;
    model::SheetModel& plan = model::AddSheet(drawing, "Plan");
    model::AddLayer(plan, "0");
    // Starts at x = 50 and ends at 60, clear of the frame's 0 to 40, so the fitted area tells
    // whether the frame was counted.
    model::AddObject(plan, "box", model::Shape::kRect, {50, 0, 10, 10}, "0");
    model::SheetModel& frame = model::AddSheet(drawing, "Frame", true);
    model::AddLayer(frame, "0", c.frame_shown);
    model::AddObject(frame, "border", model::Shape::kRect, {0, 0, 40, 30}, "0");
    WriteTsqFile(drawing, a_path);
    auto doc = host.OpenDocument(a_path);
    // The frame was added second and is therefore sheet 1.
    if (c.frame_active) doc->Sheets()[1]->Activate();
    auto window = host.Application()->ActiveWindow();
    window->WindowCommand();
    EXPECT_DOUBLE_EQ(window->ZoomFactor(), c.zoom);
    // Each round rewrites the same file. Were the document left open, the next OpenDocument would
    // return it and not read the new drawing.
    ASSERT_TRUE(host.CloseDocument(doc));
  }
}

}  // namespace
