// SPDX-License-Identifier: Apache-2.0
// The adapter against the Windows test host's served drawing: both sides
// of the binding table together. Every answer the command gets through
// IDispatch is the answer the substitute host's model gives directly.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/error.h"
#include "substitute/host.h"
#include "windows/dispatch/host_objects.h"
#include "windows/test_host/served_model.h"

namespace {

namespace cd = windows::dispatch;
using platform::win32::ComRef;

// Reads and changes one drawing along two paths and expects them to agree. The model is asked
// directly, while application reaches the same model through the served objects, IDispatch and the
// wrappers in the cache. SetUp opens the document before it serves the application, so each test
// starts with an active document. The members are destroyed in reverse order, so the application
// and the cache let go before the table and the model they rest on.
class ServedDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    model.OpenDocument(TSQ_SOURCE_DIR "/examples/site-plan.tsq");
    application = cache->Wrap<cd::ApplicationObject>(ComRef<IDispatch>::Adopt(
        table.Serve<windows::test_host::ServedApplication>(model.Application())));
  }

  substitute::Host model;
  windows::test_host::ObjectTable table;
  std::shared_ptr<cd::ObjectCache> cache = std::make_shared<cd::ObjectCache>();
  std::shared_ptr<host::Application> application;
};

// Walks both object lists in step, so index i must mean the same object on either side. Sizes are
// asserted first because the loop indexes both lists by one count.
TEST_F(ServedDrawing, EveryObjectsLinksLayerAndDisplayReadTheSameThroughTheAdapter) {
  auto direct_sheet = model.Application()->ActiveDocument()->ActiveSheet();
  auto sheet = application->ActiveDocument()->ActiveSheet();
  ASSERT_EQ(sheet->Name(), direct_sheet->Name());
  const auto objects = sheet->GraphicObjects();
  const auto& direct_objects = direct_sheet->GraphicObjects();
  ASSERT_EQ(objects.size(), direct_objects.size());
  // With an empty sheet the loop would check nothing and still pass.
  ASSERT_FALSE(objects.empty());
  auto layers = sheet->LayerTable(nullptr);
  auto direct_layers = direct_sheet->LayerTable(nullptr);
  int linked = 0;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    SCOPED_TRACE(i);
    auto& object = *objects[i];
    auto& direct = *direct_objects[i];
    EXPECT_EQ(object.Layer(), direct.Layer());
    // Both tables get the same query, so a difference in displayed can only come from the path
    // through the adapter.
    host::LayerQueryResult through{}, directly{};
    layers->QueryLayer(object.Layer(), 3, through, 16);
    direct_layers->QueryLayer(direct.Layer(), 3, directly, 16);
    EXPECT_EQ(through.displayed, directly.displayed);
    const bool present = object.IsAttributeSetPresent("_Hyperlinks");
    // Has to stop on a mismatch, since the code below fetches the set from both objects on the
    // strength of one answer.
    ASSERT_EQ(present, direct.IsAttributeSetPresent("_Hyperlinks"));
    if (!present) continue;
    ++linked;
    auto links = object.AttributeSets("_Hyperlinks");
    auto direct_links = direct.AttributeSets("_Hyperlinks");
    ASSERT_EQ(links->Count(), direct_links->Count());
    const auto attributes = links->Attributes();
    const auto& direct_attributes = direct_links->Attributes();
    ASSERT_EQ(attributes.size(), direct_attributes.size());
    for (std::size_t j = 0; j < attributes.size(); ++j) {
      EXPECT_EQ(attributes[j]->Name(), direct_attributes[j]->Name());
      EXPECT_EQ(attributes[j]->Value(), direct_attributes[j]->Value());
      EXPECT_EQ(attributes[j]->Type(), direct_attributes[j]->Type());
    }
  }
  // Makes sure the attribute comparison ran at least once.
  EXPECT_GT(linked, 0);
}

// Writes through the adapter, reads from the model, then removes through the adapter. The name and
// value hold two-byte and three-byte UTF-8 characters, which must survive the way through the wide
// strings of COM and back.
TEST_F(ServedDrawing, ALinkWrittenThroughTheAdapterIsInTheModel) {
  auto object = application->ActiveDocument()->ActiveSheet()->GraphicObjects().front();
  auto sets = object->AttributeSets();
  // Add is used only when the object lacks the set, so the test does not depend on whether the
  // drawing's first object already has links.
  auto links = object->IsAttributeSetPresent("_Hyperlinks") ? sets->Item("_Hyperlinks")
                                                            : sets->Add("_Hyperlinks");
  auto attribute = links->Add("Plan \xC3\xA4<DEFAULT>", host::kTextAttributeType);
  attribute->SetValue(std::string("http://example.com/\xE6\x97\xA5"));

  auto direct = model.Application()->ActiveDocument()->ActiveSheet()->GraphicObjects().front();
  auto direct_links = direct->AttributeSets("_Hyperlinks");
  auto written = direct_links->Item("Plan \xC3\xA4<DEFAULT>");
  EXPECT_EQ(written->Value(), host::Variant(std::string("http://example.com/\xE6\x97\xA5")));
  EXPECT_EQ(written->Type(), host::kTextAttributeType);

  links->Remove("Plan \xC3\xA4<DEFAULT>");
  // direct_links was fetched before the removal, so the throw shows that the removal reached the
  // very set the model holds.
  EXPECT_THROW(direct_links->Item("Plan \xC3\xA4<DEFAULT>"), host::Error);
}

// Opening the path of the active document must lead back to the document that is already open, and
// not to a second one beside it.
TEST_F(ServedDrawing, TheSameDocumentComesBackAsTheSameObject) {
  auto document = application->ActiveDocument();
  auto opened = application->Documents()->Open(document->FullName(), std::nullopt);
  EXPECT_TRUE(host::SameObject(document, opened));
  EXPECT_EQ(document->Sheets().size(), model.Application()->ActiveDocument()->Sheets().size());
}

// Refuses each close it hears of and keeps the document it was given, so the test can compare it
// once the event is over.
class CancelsClose : public host::ApplicationEventHandler {
 public:
  void BeforeDocumentClose(const std::shared_ptr<host::Document>& closing, bool&,
                           bool& cancel) override {
    document = closing;
    cancel = true;
  }
  std::shared_ptr<host::Document> document;
};

TEST_F(ServedDrawing, ACloseCancelledThroughTheEventKeepsTheDocumentOpen) {
  auto document = application->ActiveDocument();
  // Declared before the connection, so the connection is destroyed first and cannot outlive the
  // handler it reports to.
  CancelsClose handler;
  auto connection = application->EventObject()->Connect(handler);
  document->Close(false);
  // The event brought the command's own document, and its Cancel reached
  // the host.
  EXPECT_TRUE(host::SameObject(handler.document, document));
  EXPECT_EQ(model.OpenDocuments().size(), 1u);

  // Dropping the connection ends the handler's say. While it is connected, the second Close would
  // be cancelled like the first, and the document count would stay at 1.
  connection.reset();
  document->Close(false);
  EXPECT_TRUE(model.OpenDocuments().empty());
}

}  // namespace
