// SPDX-License-Identifier: Apache-2.0
// The host's objects over IDispatch, against automation objects of the
// tests' own: how members are bound, how values and failures come back,
// arguments passed by reference, identity and enumeration.
#include "windows/dispatch/host_objects.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "adapter_test.h"
#include "host/error.h"
#include "table_object.h"
#include "windows/dispatch/bindings.h"
#include "windows/dispatch/object_collection.h"
#include "windows/services/bstr.h"

namespace {

namespace cd = windows::dispatch;
using dispatch_test::Invocation;
using dispatch_test::ObjectValue;
using dispatch_test::Returns;
using dispatch_test::TableObject;
using platform::win32::ComRef;
using platform::win32::FromBstr;
using platform::win32::OwnedVariant;

class HostObjects : public dispatch_test::AdapterTest {};

TEST_F(HostObjects, AMemberBoundByIdIsCalledByItsIdWithoutAskingItsName) {
  auto object = TableObject::New();
  object->On(cd::attribute::kType, Returns(OwnedVariant::Int32(8)));
  auto attribute = Wrap<cd::AttributeObject>(object);
  EXPECT_EQ(attribute->Type(), 8);
  EXPECT_EQ(object->Calls(cd::attribute::kType.id), 1);
  EXPECT_EQ(object->NameLookups("Type"), 0);
}

TEST_F(HostObjects, AMemberBoundByNameIsLookedUpOncePerObjectAndCalledByTheIdGiven) {
  // The host may give the name any id: here not the one of the table.
  constexpr DISPID kHostsId = 77;
  auto first = TableObject::New();
  auto second = TableObject::New();
  for (const auto& object : {first, second}) {
    object->On("Layer", kHostsId, Returns(OwnedVariant::Text("Walls")));
  }
  auto one = Wrap<cd::GraphicObjectObject>(first);
  auto other = Wrap<cd::GraphicObjectObject>(second);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(one->Layer(), "Walls");
  EXPECT_EQ(other->Layer(), "Walls");
  EXPECT_EQ(first->NameLookups("Layer"), 1);
  EXPECT_EQ(first->Calls(kHostsId), 3);
  EXPECT_EQ(second->NameLookups("Layer"), 1);
}

// --- Failures ------------------------------------------------------------

HRESULT STDAPICALLTYPE FillLater(EXCEPINFO* exception) {
  exception->wCode = 1001;
  exception->bstrDescription = ::SysAllocString(L"Filled in later");
  exception->pfnDeferredFillIn = nullptr;
  return S_OK;
}

TEST_F(HostObjects, FailuresBecomeTheErrorsTheCommandTellsApart) {
  struct Case {
    const char* name;
    HRESULT result;
    // For DISP_E_EXCEPTION: what the object reports.
    WORD code = 0;
    HRESULT scode = S_OK;
    const wchar_t* source = nullptr;
    const wchar_t* description = nullptr;
    const wchar_t* help_file = nullptr;
    DWORD help_context = 0;
    bool deferred = false;
    // Expected.
    std::int32_t number = 0;
    std::string error_source = host::kCommandSource;
    std::string error_description = {};
    std::string error_help_file = {};
    std::int32_t error_help_context = 0;
  };
  const Case cases[] = {
      {.name = "unknown member",
       .result = DISP_E_MEMBERNOTFOUND,
       .number = 438,
       .error_description = "Object doesn't support this property or method"},
      {.name = "no memory",
       .result = E_OUTOFMEMORY,
       .number = 7,
       .error_description = "Out of memory"},
      {.name = "overflow", .result = DISP_E_OVERFLOW, .number = 6, .error_description = "Overflow"},
      {.name = "bad index",
       .result = DISP_E_BADINDEX,
       .number = 9,
       .error_description = "Subscript out of range"},
      {.name = "a control's error code",
       .result = static_cast<HRESULT>(0x800A0035),
       .number = 53,
       .error_description = "Automation error in Type"},
      {.name = "exception with all its parts",
       .result = DISP_E_EXCEPTION,
       .code = 1004,
       .source = L"Zeichnung",
       .description = L"Ung\u00FCltige Ebene",
       .help_file = L"C:\\Help\\kel.hlp",
       .help_context = 4711,
       .number = 1004,
       .error_source = "Zeichnung",
       .error_description = "Ung\xC3\xBCltige Ebene",
       .error_help_file = "C:\\Help\\kel.hlp",
       .error_help_context = 4711},
      {.name = "exception numbered by a control's scode",
       .result = DISP_E_EXCEPTION,
       .scode = static_cast<HRESULT>(0x800A01A8),
       .source = L"KEL2D",
       .description = L"Object required",
       .number = 424,
       .error_source = "KEL2D",
       .error_description = "Object required"},
      {.name = "exception numbered by a known scode, its text from the runtime",
       .result = DISP_E_EXCEPTION,
       .scode = DISP_E_BADINDEX,
       .number = 9,
       .error_description = "Subscript out of range"},
      {.name = "exception filled in when asked",
       .result = DISP_E_EXCEPTION,
       .deferred = true,
       .number = 1001,
       .error_description = "Filled in later"},
      {.name = "exception without a number",
       .result = DISP_E_EXCEPTION,
       .number = 440,
       .error_description = "Automation error in Type"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto object = TableObject::New();
    object->On(cd::attribute::kType, [&c](Invocation& call) {
      if (c.result == DISP_E_EXCEPTION) {
        call.exception->wCode = c.code;
        call.exception->scode = c.scode;
        call.exception->bstrSource = c.source ? ::SysAllocString(c.source) : nullptr;
        call.exception->bstrDescription = c.description ? ::SysAllocString(c.description) : nullptr;
        call.exception->bstrHelpFile = c.help_file ? ::SysAllocString(c.help_file) : nullptr;
        call.exception->dwHelpContext = c.help_context;
        if (c.deferred) call.exception->pfnDeferredFillIn = FillLater;
      }
      return c.result;
    });
    auto attribute = Wrap<cd::AttributeObject>(object);
    try {
      attribute->Type();
      ADD_FAILURE() << "no error";
    } catch (const host::Error& error) {
      EXPECT_EQ(error.Number(), c.number);
      EXPECT_EQ(error.Source(), c.error_source);
      EXPECT_EQ(error.Description(), c.error_description);
      EXPECT_EQ(error.HelpFile(), c.error_help_file);
      EXPECT_EQ(error.HelpContext(), c.error_help_context);
    }
  }
}

TEST_F(HostObjects, ANameTheObjectDoesNotKnowIs438) {
  auto object = TableObject::New();
  auto graphic = Wrap<cd::GraphicObjectObject>(object);
  try {
    graphic->Layer();
    ADD_FAILURE() << "no error";
  } catch (const host::Error& error) {
    EXPECT_EQ(error.Number(), host::kErrNotSupported);
  }
}

TEST_F(HostObjects, AnyOtherFailureKeepsItsHresultAsTheNumber) {
  auto object = TableObject::New();
  object->On(cd::attribute::kType, dispatch_test::FailsWith(E_FAIL));
  try {
    Wrap<cd::AttributeObject>(object)->Type();
    ADD_FAILURE() << "no error";
  } catch (const host::Error& error) {
    EXPECT_EQ(error.Number(), static_cast<std::int32_t>(E_FAIL));
    EXPECT_FALSE(error.Description().empty());
  }
}

// --- Values ----------------------------------------------------------------

OwnedVariant NullText() {
  OwnedVariant value;
  value.get()->vt = VT_BSTR;
  value.get()->bstrVal = nullptr;
  return value;
}

OwnedVariant Typed(VARTYPE type) {
  OwnedVariant value;
  value.get()->vt = type;
  return value;
}

OwnedVariant Int16(std::int16_t number) { return OwnedVariant::Int16(number); }

OwnedVariant Single(float number) {
  OwnedVariant value;
  value.get()->vt = VT_R4;
  value.get()->fltVal = number;
  return value;
}

TEST_F(HostObjects, AnAttributesValueComesBackAsTheCoresValue) {
  struct Case {
    const char* name;
    OwnedVariant value;
    host::Variant expected;
  };
  auto referenced = std::make_shared<OwnedVariant>(OwnedVariant::Int32(7));
  OwnedVariant reference;
  reference.get()->vt = VT_BYREF | VT_VARIANT;
  reference.get()->pvarVal = referenced->get();
  const Case cases[] = {
      {"text with non-ASCII letters",
       OwnedVariant::Text("Grundri\xC3\x9F \xE6\x97\xA5\xE6\x9C\xAC"),
       std::string("Grundri\xC3\x9F \xE6\x97\xA5\xE6\x9C\xAC")},
      {"empty text", OwnedVariant::Text(""), std::string()},
      {"null text", NullText(), std::string()},
      {"empty", OwnedVariant(), std::monostate()},
      {"null", Typed(VT_NULL), std::monostate()},
      {"Boolean", OwnedVariant::Bool(true), true},
      {"16-bit integer", Int16(-5), std::int32_t{-5}},
      {"32-bit integer", OwnedVariant::Int32(2147483647), std::int32_t{2147483647}},
      {"single", Single(1.5f), 1.5},
      {"double", OwnedVariant::Double(-0.125), -0.125},
      {"a referenced value", std::move(reference), std::int32_t{7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto object = TableObject::New();
    object->On(cd::attribute::kValue, Returns(c.value));
    EXPECT_EQ(Wrap<cd::AttributeObject>(object)->Value(), c.expected);
  }
}

TEST_F(HostObjects, AValueSetGoesAsItsAutomationTypeAndComesBackTheSame) {
  struct Case {
    const char* name;
    host::Variant value;
    VARTYPE type;
  };
  const Case cases[] = {
      {"empty", std::monostate(), VT_EMPTY},
      {"Boolean", false, VT_BOOL},
      {"integer", std::int32_t{-42}, VT_I4},
      {"double", 2.75, VT_R8},
      {"text", std::string("http://example.com/\xC3\xA4"), VT_BSTR},
      {"empty text", std::string(), VT_BSTR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto stored = std::make_shared<OwnedVariant>();
    auto object = TableObject::New();
    object->On(cd::attribute::kValue, dispatch_test::Property(stored));
    auto attribute = Wrap<cd::AttributeObject>(object);
    attribute->SetValue(c.value);
    EXPECT_EQ(stored->type(), c.type);
    EXPECT_EQ(attribute->Value(), c.value);
  }
}

TEST_F(HostObjects, IsAttributeSetPresentCountsANullAnswerAsFalse) {
  struct Case {
    const char* name;
    OwnedVariant answer;
    bool present;
  };
  const Case cases[] = {
      {"null", Typed(VT_NULL), false},
      {"empty", OwnedVariant(), false},
      {"False", OwnedVariant::Bool(false), false},
      {"True", OwnedVariant::Bool(true), true},
      {"a non-zero number", OwnedVariant::Int32(-1), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto asked = std::make_shared<std::string>();
    auto object = TableObject::New();
    object->On(cd::graphic_object::kIsAttributeSetPresent, [&c, asked](Invocation& call) {
      *asked = FromBstr(call.arguments.at(0)->bstrVal);
      ::VariantCopy(call.result, const_cast<VARIANT*>(c.answer.get()));
      return S_OK;
    });
    EXPECT_EQ(Wrap<cd::GraphicObjectObject>(object)->IsAttributeSetPresent("_Hyperlinks"),
              c.present);
    EXPECT_EQ(*asked, "_Hyperlinks");
  }
}

// Answers each of `answers` in turn, one a call.
dispatch_test::Handler InTurn(std::shared_ptr<std::vector<OwnedVariant>> answers) {
  return [answers](Invocation& call) {
    ::VariantCopy(call.result, const_cast<VARIANT*>(answers->front().get()));
    answers->erase(answers->begin());
    return S_OK;
  };
}

TEST_F(HostObjects, ASetReadInPlaceIsHeldUntilTheNextOneAndANullAnswerIsNone) {
  auto first = TableObject::New();
  auto second = TableObject::New();
  const ULONG before = first->References();
  auto object = TableObject::New();
  auto answers = std::make_shared<std::vector<OwnedVariant>>();
  answers->push_back(ObjectValue(first.get()));
  answers->push_back(ObjectValue(second.get()));
  answers->push_back(Typed(VT_NULL));
  object->On(cd::graphic_object::kAttributeSets, InTurn(answers));
  auto graphic = Wrap<cd::GraphicObjectObject>(object);

  host::AttributeSet* in_place = graphic->AttributeSetInPlace("_Hyperlinks");
  EXPECT_EQ(in_place, Wrap<cd::AttributeSetObject>(first).get());
  EXPECT_GT(first->References(), before);
  EXPECT_NE(graphic->AttributeSetInPlace("_Hyperlinks"), nullptr);
  EXPECT_EQ(first->References(), before) << "the next answer lets the last one go";
  EXPECT_EQ(graphic->AttributeSetInPlace("_Hyperlinks"), nullptr);
  EXPECT_EQ(object->Calls(cd::graphic_object::kAttributeSets.id), 3);
}

TEST_F(HostObjects, ASetAddedInPlaceIsHeldUntilTheNextOne) {
  auto added = TableObject::New();
  const ULONG before = added->References();
  auto sets = TableObject::New();
  auto answers = std::make_shared<std::vector<OwnedVariant>>();
  answers->push_back(ObjectValue(added.get()));
  answers->push_back(Typed(VT_NULL));
  sets->On(cd::attribute_sets::kAdd, InTurn(answers));
  auto collection = Wrap<cd::AttributeSetsObject>(sets);
  EXPECT_EQ(collection->AddInPlace("_Hyperlinks"), Wrap<cd::AttributeSetObject>(added).get());
  EXPECT_GT(added->References(), before);
  EXPECT_EQ(collection->AddInPlace("_Hyperlinks"), nullptr);
  EXPECT_EQ(added->References(), before);
}

// --- Arguments by reference --------------------------------------------------

TEST_F(HostObjects, OpenPassesThePathByReferenceAndShowOnlyWhenGiven) {
  auto opened = TableObject::New();
  auto documents = TableObject::New();
  std::vector<std::vector<VARTYPE>> types;
  std::string path;
  documents->On(cd::documents::kOpen, [&](Invocation& call) {
    std::vector<VARTYPE> given;
    for (VARIANT* argument : call.arguments) given.push_back(argument->vt);
    types.push_back(given);
    path = FromBstr(*call.arguments.at(0)->pbstrVal);
    // A host may put its own text in the path; the caller frees it.
    ::SysFreeString(*call.arguments[0]->pbstrVal);
    *call.arguments[0]->pbstrVal = ::SysAllocString(L"C:\\Drawings\\Plan.tsq");
    *call.result = ObjectValue(opened.get()).Detach();
    return S_OK;
  });
  auto adapter = Wrap<cd::DocumentsObject>(documents);
  auto document = adapter->Open("Pl\xC3\xA4ne\\Haus.tsq", std::nullopt);
  EXPECT_EQ(cd::DispatchOf(document.get()), static_cast<IDispatch*>(opened.get()));
  EXPECT_EQ(path, "Pl\xC3\xA4ne\\Haus.tsq");
  adapter->Open("Haus.tsq", false);
  ASSERT_EQ(types.size(), 2u);
  EXPECT_EQ(types[0], (std::vector<VARTYPE>{VT_BYREF | VT_BSTR}));
  EXPECT_EQ(types[1], (std::vector<VARTYPE>{VT_BYREF | VT_BSTR, VT_BOOL}));
}

TEST_F(HostObjects, TheLayerTableComesBackThroughItsOutArgument) {
  auto table = TableObject::New();
  auto sheet = TableObject::New();
  sheet->On(cd::sheet::kLayerTable, [&](Invocation& call) {
    if (call.arguments.size() != 2 || call.arguments[0]->vt != VT_DISPATCH ||
        call.arguments[0]->pdispVal != nullptr ||
        call.arguments[1]->vt != (VT_BYREF | VT_DISPATCH)) {
      return DISP_E_TYPEMISMATCH;
    }
    table->AddRef();
    *call.arguments[1]->ppdispVal = table.get();
    return S_OK;
  });
  auto layers = Wrap<cd::SheetObject>(sheet)->LayerTable(nullptr);
  EXPECT_EQ(cd::DispatchOf(layers.get()), static_cast<IDispatch*>(table.get()));
}

TEST_F(HostObjects, TheLayerQueryReadsBackEveryOutput) {
  auto table = TableObject::New();
  std::vector<VARTYPE> types;
  std::string layer;
  table->On(cd::layer_table::kQueryLayer, [&](Invocation& call) {
    for (VARIANT* argument : call.arguments) types.push_back(argument->vt);
    layer = FromBstr(*call.arguments.at(0)->pbstrVal);
    *call.arguments.at(2)->plVal = 4;
    *call.arguments[3]->pdblVal = 0.5;
    ::SysFreeString(*call.arguments[4]->pbstrVal);
    *call.arguments[4]->pbstrVal = ::SysAllocString(L"Ebene \u00C4");
    *call.arguments[5]->pboolVal = VARIANT_TRUE;
    *call.arguments[6]->pboolVal = VARIANT_FALSE;
    return S_OK;
  });
  host::LayerQueryResult result;
  result.flag = true;
  Wrap<cd::LayerTableObject>(table)->QueryLayer("W\xC3\xA4nde", 3, result, 16);
  EXPECT_EQ(layer, "W\xC3\xA4nde");
  EXPECT_EQ(types, (std::vector<VARTYPE>{VT_BYREF | VT_BSTR, VT_I4, VT_BYREF | VT_I4,
                                         VT_BYREF | VT_R8, VT_BYREF | VT_BSTR, VT_BYREF | VT_BOOL,
                                         VT_BYREF | VT_BOOL, VT_I4}));
  EXPECT_EQ(result.number, 4);
  EXPECT_EQ(result.value, 0.5);
  EXPECT_EQ(result.text, "Ebene \xC3\x84");
  EXPECT_TRUE(result.displayed);
  EXPECT_FALSE(result.flag);
}

TEST_F(HostObjects, TheBackgroundFlagIsAskedWithTheKeyAndComesBackByReference) {
  auto sheets = TableObject::New();
  std::string key;
  sheets->On(cd::background_sheets::kGetBackgroundFlag, [&](Invocation& call) {
    if (call.arguments.size() != 2 || call.arguments[0]->vt != (VT_BYREF | VT_BSTR) ||
        call.arguments[1]->vt != (VT_BYREF | VT_BOOL)) {
      return DISP_E_TYPEMISMATCH;
    }
    key = FromBstr(*call.arguments[0]->pbstrVal);
    *call.arguments[1]->pboolVal = VARIANT_TRUE;
    return S_OK;
  });
  bool flag = false;
  Wrap<cd::BackgroundSheetsObject>(sheets)->GetBackgroundFlag("S2", flag);
  EXPECT_TRUE(flag);
  EXPECT_EQ(key, "S2");
}

// --- Identity and enumeration ------------------------------------------------

TEST_F(HostObjects, OneAdapterStandsForOneObjectWhicheverInterfacePointerCameBack) {
  auto document = TableObject::New();
  auto application = TableObject::New();
  application->On(cd::application::kActiveDocument, Returns(ObjectValue(document.get())));
  auto app = Wrap<cd::ApplicationObject>(application);
  auto first = app->ActiveDocument();
  auto second = app->ActiveDocument();
  auto torn_off = cache->Wrap<cd::DocumentObject>(document->TearOff());
  EXPECT_TRUE(host::SameObject(first, second));
  EXPECT_TRUE(host::SameObject(first, torn_off));

  auto other = TableObject::New();
  EXPECT_FALSE(host::SameObject(first, Wrap<cd::DocumentObject>(other)));
}

TEST_F(HostObjects, AReleasedAdapterReleasesItsObject) {
  auto object = TableObject::New();
  const ULONG before = object->References();
  {
    auto adapter = Wrap<cd::SheetObject>(object);
    EXPECT_GT(object->References(), before);
  }
  EXPECT_EQ(object->References(), before);
  // A later request makes a new adapter for the living object.
  EXPECT_NE(Wrap<cd::SheetObject>(object), nullptr);
}

TEST_F(HostObjects, AnEnumerationGivesEveryItemInOrderAcrossBatches) {
  // More than the adapter reads in one batch.
  std::vector<ComRef<TableObject>> sheets;
  std::vector<ComRef<IDispatch>> items;
  for (int i = 0; i < 130; ++i) {
    sheets.push_back(TableObject::New());
    items.emplace_back(sheets.back().get());
  }
  auto collection = cd::NewObjectCollection(items);
  auto document = TableObject::New();
  document->On(cd::document::kSheets, Returns(ObjectValue(collection.get())));
  auto adapter = Wrap<cd::DocumentObject>(document);
  const auto& listed = adapter->Sheets();
  ASSERT_EQ(listed.size(), sheets.size());
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    EXPECT_EQ(cd::DispatchOf(listed[i].get()), static_cast<IDispatch*>(sheets[i].get()));
  }
}

TEST_F(HostObjects, ACollectionWithoutAnEnumeratorIs438) {
  auto attributes = TableObject::New();
  try {
    Wrap<cd::AttributeSetObject>(attributes)->Attributes();
    ADD_FAILURE() << "no error";
  } catch (const host::Error& error) {
    EXPECT_EQ(error.Number(), host::kErrNotSupported);
  }
}

}  // namespace
