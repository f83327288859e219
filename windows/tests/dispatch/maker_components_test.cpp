// SPDX-License-Identifier: Apache-2.0
// The maker's components and the controls' by-reference members over
// IDispatch: the highlighter gets a collection of the command's own and
// may hand back another application; the error report and the cursor and
// menu calls pass their arguments by reference as the components expect.
#include "windows/dispatch/maker_components.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "adapter_test.h"
#include "host/error.h"
#include "table_object.h"
#include "windows/dispatch/bindings.h"
#include "windows/dispatch/controls.h"
#include "windows/dispatch/dispatch_client.h"
#include "windows/dispatch/enumeration.h"
#include "windows/dispatch/host_objects.h"
#include "windows/services/bstr.h"

namespace {

namespace cd = windows::dispatch;
using dispatch_test::Invocation;
using dispatch_test::ObjectValue;
using dispatch_test::TableObject;
using platform::win32::ComRef;
using platform::win32::FromBstr;
using platform::win32::OwnedVariant;

// Calls the wrappers for the highlighter, error reporter, mouse, popup menu and command controls
// and checks what reaches the other side of IDispatch. Each test creates a TableObject, installs a
// handler for one member with On, wraps the object and calls the wrapper's method. The handler
// runs inside that call and stores argument types and values in locals, which the test asserts
// afterwards. It has to copy them, because an Invocation points at the caller's own VARIANTs,
// which need not outlive the call.
class MakerComponents : public dispatch_test::AdapterTest {};

// Gives the types in call order: TableObject::Invoke has already undone the reversed order of
// DISPPARAMS, so index 0 is the first argument.
std::vector<VARTYPE> TypesOf(const Invocation& call) {
  std::vector<VARTYPE> types;
  for (const VARIANT* argument : call.arguments) types.push_back(argument->vt);
  return types;
}

// COM guarantees one IUnknown pointer per object, so two results compare equal exactly when they
// mean the same object. The reference is released at once, so the result is for comparing only and
// something else must keep the object alive. The object must not be null.
IUnknown* IdentityOf(IUnknown* object) {
  IUnknown* identity = nullptr;
  object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity));
  identity->Release();
  return identity;
}

TEST_F(MakerComponents, TheHighlighterGetsACollectionOfTheObjectsWithCountItemAndEnumeration) {
  auto first = TableObject::New();
  auto second = TableObject::New();
  std::vector<std::shared_ptr<host::GraphicObject>> objects{Wrap<cd::GraphicObjectObject>(first),
                                                            Wrap<cd::GraphicObjectObject>(second)};
  // Counted after wrapping, so the references held by the wrappers belong to the baseline and the
  // last check sees only what Highlight left behind.
  const ULONG first_references = first->References();

  auto highlighter = TableObject::New();
  std::vector<VARTYPE> types;
  std::int32_t count = 0;
  std::vector<IUnknown*> items;
  std::vector<IUnknown*> enumerated;
  HRESULT outside = S_OK;
  bool flag = false;
  highlighter->On(cd::highlighter::kHighlight, [&](Invocation& call) {
    types = TypesOf(call);
    flag = *call.arguments.at(4)->pboolVal == VARIANT_TRUE;
    // Asked as a host would: names, then ids.
    cd::DispatchClient collection(ComRef<IDispatch>(*call.arguments.at(0)->ppdispVal));
    const cd::Member count_member{"Count", 0, cd::Binding::kName};
    const cd::Member item_member{"Item", 0, cd::Binding::kName};
    count = cd::Int32Of(*collection.Invoke(count_member).get(), "Count");
    // Item counts from 1: with two objects i takes 1 and 2, and 3 is the first index outside.
    for (std::int32_t i = 1; i <= count; ++i) {
      OwnedVariant item = collection.Invoke(item_member, {*OwnedVariant::Int32(i).get()});
      items.push_back(IdentityOf(item.get()->pdispVal));
    }
    // The client reports a failed call as host::Error. The number is turned back into an HRESULT
    // for the check after the call; if no error came, outside would stay S_OK and fail it.
    try {
      collection.Invoke(item_member, {*OwnedVariant::Int32(count + 1).get()});
    } catch (const host::Error& error) {
      outside = error.Number() == host::kErrSubscriptOutOfRange ? DISP_E_BADINDEX : E_FAIL;
    }
    // The enumerator is a second way into the same collection and must give the same objects in
    // the same order as Item.
    for (const auto& item : cd::EnumerateObjects(collection, "collection")) {
      enumerated.push_back(IdentityOf(item.get()));
    }
    return S_OK;
  });
  Wrap<cd::HighlighterObject>(highlighter)->Highlight(objects, 0, 0, 0, true);

  EXPECT_EQ(types, (std::vector<VARTYPE>{VT_BYREF | VT_DISPATCH, VT_BYREF | VT_R8, VT_BYREF | VT_R8,
                                         VT_BYREF | VT_R8, VT_BYREF | VT_BOOL}));
  EXPECT_TRUE(flag);
  EXPECT_EQ(count, 2);
  // TableObject has several COM interfaces as bases, each with its own IUnknown, so the cast to
  // IDispatch picks one path for the conversion.
  const std::vector<IUnknown*> expected{IdentityOf(static_cast<IDispatch*>(first.get())),
                                        IdentityOf(static_cast<IDispatch*>(second.get()))};
  EXPECT_EQ(items, expected);
  EXPECT_EQ(enumerated, expected);
  EXPECT_EQ(outside, DISP_E_BADINDEX);
  // The collection is gone with its references.
  EXPECT_EQ(first->References(), first_references);
}

// An object that does not come from the adapter has no IDispatch to put in the collection. The
// call must end in error 13 before the component is invoked, which the count of 0 shows.
TEST_F(MakerComponents, AnObjectTheHostDidNotGiveCannotBeHighlighted) {
  // The overrides are private but still reachable, since access is checked against
  // host::GraphicObject, through which they are called.
  class Foreign : public host::GraphicObject {
    bool IsAttributeSetPresent(std::string_view) override { return false; }
    std::shared_ptr<host::AttributeSets> AttributeSets() override { return nullptr; }
    std::shared_ptr<host::AttributeSet> AttributeSets(std::string_view) override { return nullptr; }
    host::AttributeSet* AttributeSetInPlace(std::string_view) override { return nullptr; }
    const std::string& Layer() override { return layer; }
    std::string layer;
  };
  auto highlighter = TableObject::New();
  try {
    Wrap<cd::HighlighterObject>(highlighter)
        ->Highlight({std::make_shared<Foreign>()}, 0, 0, 0, true);
    // The number is checked only in the catch, so a call that returns normally must be failed
    // here.
    ADD_FAILURE() << "no error";
  } catch (const host::Error& error) {
    EXPECT_EQ(error.Number(), 13);
  }
  EXPECT_EQ(highlighter->Calls(cd::highlighter::kHighlight.id), 0);
}

TEST_F(MakerComponents, AttachReplacesTheApplicationOnlyWhenAnotherComesBack) {
  auto application = TableObject::New();
  auto replacement = TableObject::New();
  struct Case {
    const char* name;
    // Null makes the handler leave the slot untouched.
    IDispatch* handed_back;
    IDispatch* expected;
  };
  const Case cases[] = {
      {"left as it was", nullptr, application.get()},
      {"another application", replacement.get(), replacement.get()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto highlighter = TableObject::New();
    VARTYPE type = VT_EMPTY;
    highlighter->On(cd::highlighter::kAttach, [&](Invocation& call) {
      type = call.arguments.at(0)->vt;
      if (c.handed_back) {
        IDispatch*& slot = *call.arguments[0]->ppdispVal;
        // The slot owns a reference, so the old one is released and the new pointer gets its own.
        // The test's ComRefs keep both applications alive throughout, which makes releasing before
        // storing harmless.
        slot->Release();
        slot = c.handed_back;
        slot->AddRef();
      }
      return S_OK;
    });
    std::shared_ptr<host::Application> app = Wrap<cd::ApplicationObject>(application);
    const host::Application* before = app.get();
    Wrap<cd::HighlighterObject>(highlighter)->Attach(app);
    EXPECT_EQ(type, VT_BYREF | VT_DISPATCH);
    EXPECT_EQ(cd::DispatchOf(app.get()), c.expected);
    // Comparing dispatch pointers cannot tell the kept wrapper from a new one over the same
    // application, so the wrapper's own address is compared too.
    if (c.handed_back == nullptr) {
      EXPECT_EQ(app.get(), before);
    }
  }
}

// The first two texts go by value and the other seven arguments by reference. The handler
// therefore reads bstrVal for indexes 0 and 1, but follows a pointer for the rest.
TEST_F(MakerComponents, AReportGoesWithTheArgumentsTheReporterTakesByReference) {
  auto reporter = TableObject::New();
  std::vector<VARTYPE> types;
  std::vector<std::string> texts;
  std::vector<std::int32_t> numbers;
  // Starts as true so that the false expected below can only come from the handler.
  bool flag = true;
  reporter->On(cd::error_reporter::kReportError, [&](Invocation& call) {
    types = TypesOf(call);
    texts = {FromBstr(call.arguments[0]->bstrVal), FromBstr(call.arguments[1]->bstrVal),
             FromBstr(*call.arguments[2]->pbstrVal), FromBstr(*call.arguments[5]->pbstrVal)};
    numbers = {*call.arguments[3]->plVal, *call.arguments[4]->plVal, *call.arguments[6]->plVal,
               *call.arguments[7]->plVal};
    flag = *call.arguments[8]->pboolVal != VARIANT_FALSE;
    return S_OK;
  });
  Wrap<cd::ErrorReporterObject>(reporter)->ReportError(
      "KEL2D", "Ung\xC3\xBCltig", "kel.hlp", 12001, 438, "MHyperlinks:FollowLink()", 48, 0, false);
  EXPECT_EQ(types, (std::vector<VARTYPE>{VT_BSTR, VT_BSTR, VT_BYREF | VT_BSTR, VT_BYREF | VT_I4,
                                         VT_BYREF | VT_I4, VT_BYREF | VT_BSTR, VT_BYREF | VT_I4,
                                         VT_BYREF | VT_I4, VT_BYREF | VT_BOOL}));
  EXPECT_EQ(texts, (std::vector<std::string>{"KEL2D", "Ung\xC3\xBCltig", "kel.hlp",
                                             "MHyperlinks:FollowLink()"}));
  EXPECT_EQ(numbers, (std::vector<std::int32_t>{12001, 438, 48, 0}));
  EXPECT_FALSE(flag);
  // The member is found by its name, and one call must cost one lookup.
  EXPECT_EQ(reporter->NameLookups("ReportError"), 1);
}

TEST_F(MakerComponents, TheCursorAndMenuCallsPassTheirArgumentsByReference) {
  auto mouse = TableObject::New();
  std::vector<VARTYPE> cursor_types;
  std::string file;
  std::int32_t cursor = 0;
  mouse->On(cd::mouse_control::kSetMouseCursor, [&](Invocation& call) {
    cursor_types = TypesOf(call);
    file = FromBstr(*call.arguments.at(0)->pbstrVal);
    cursor = *call.arguments.at(1)->plVal;
    return S_OK;
  });
  Wrap<cd::MouseControlObject>(mouse)->SetMouseCursor("C:\\KEL\\tsqHyperLinks_0407.dll", 102);
  EXPECT_EQ(cursor_types, (std::vector<VARTYPE>{VT_BYREF | VT_BSTR, VT_BYREF | VT_I4}));
  EXPECT_EQ(file, "C:\\KEL\\tsqHyperLinks_0407.dll");
  EXPECT_EQ(cursor, 102);

  auto menu = TableObject::New();
  std::vector<VARTYPE> item_types;
  // Answers with text only if the index arrives as 3, so the right caption also proves the value
  // behind the reference. Detach hands the string to the caller's result; otherwise the temporary
  // would free it.
  menu->On(cd::popup_menu_control::kItemText, [&](Invocation& call) {
    item_types = TypesOf(call);
    *call.result =
        OwnedVariant::Text(*call.arguments.at(0)->plVal == 3 ? "Plan \xC3\xB6" : "").Detach();
    return S_OK;
  });
  EXPECT_EQ(Wrap<cd::PopupMenuControlObject>(menu)->ItemText(3, 0), "Plan \xC3\xB6");
  EXPECT_EQ(item_types, (std::vector<VARTYPE>{VT_BYREF | VT_I4, VT_I4}));
}

// The caption is a fourth argument that is sent only when the text id is host::kMenuCaptionText.
// With 46040 the call has three arguments and "Garage" is left out.
TEST_F(MakerComponents, AMenuItemCarriesItsCaptionOnlyWhenTheCaptionIsItsText) {
  struct Case {
    const char* name;
    std::int32_t text_id;
    std::size_t arguments;
  };
  const Case cases[] = {
      {"text from the resource file", 46040, 3},
      {"the caption as the text", host::kMenuCaptionText, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto menu = TableObject::New();
    // Shared with the handler, which fills it during AddItem.
    auto recorded = std::make_shared<std::vector<OwnedVariant>>();
    menu->On(cd::popup_menu_control::kAddItem, dispatch_test::Records(recorded));
    Wrap<cd::PopupMenuControlObject>(menu)->AddItem(0, 7, c.text_id, "Garage");
    // Must stop the test on a mismatch, because the lines below index into the vector.
    ASSERT_EQ(recorded->size(), c.arguments);
    EXPECT_EQ((*recorded)[2].get()->lVal, c.text_id);
    if (c.arguments == 4) {
      EXPECT_EQ(FromBstr((*recorded)[3].get()->bstrVal), "Garage");
    }
  }
}

// The wrapper first tries DISPATCH_PROPERTYPUTREF and, when the control answers
// DISP_E_MEMBERNOTFOUND, tries again with DISPATCH_PROPERTYPUT. A control that accepts the
// reference must see one call only.
TEST_F(MakerComponents, TheCommandIsSetByReferenceOrByValueWhenTheControlTakesNoReference) {
  struct Case {
    const char* name;
    bool takes_reference;
    std::vector<WORD> flags_seen;
  };
  const Case cases[] = {
      {"set by reference", true, {DISPATCH_PROPERTYPUTREF}},
      {"set by value", false, {DISPATCH_PROPERTYPUTREF, DISPATCH_PROPERTYPUT}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto command = TableObject::New();
    auto control = TableObject::New();
    std::vector<WORD> flags;
    IDispatch* given = nullptr;
    control->On(cd::command_control::kCommand, [&](Invocation& call) {
      // Recorded before the refusal, so that the failed first attempt appears in the list as well.
      flags.push_back(call.flags);
      if (call.flags == DISPATCH_PROPERTYPUTREF && !c.takes_reference) {
        return DISP_E_MEMBERNOTFOUND;
      }
      // Kept without a reference of its own; it is only compared while command still holds the
      // object.
      given = call.arguments.at(0)->pdispVal;
      return S_OK;
    });
    auto host_command = cache->Wrap<cd::OpaqueObject>(ComRef<IDispatch>(command.get()));
    Wrap<cd::CommandControlObject>(control)->SetCommand(host_command);
    EXPECT_EQ(flags, c.flags_seen);
    EXPECT_EQ(given, static_cast<IDispatch*>(command.get()));
  }
}

}  // namespace
