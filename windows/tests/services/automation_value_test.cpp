// SPDX-License-Identifier: Apache-2.0
// Automation's text and values: UTF-8 survives the trip through a BSTR,
// the empty and the null BSTR read as empty text, and an owning VARIANT
// holds exactly one reference to what it carries.
#include <gtest/gtest.h>

#include <string>

#include "windows/services/bstr.h"
#include "windows/services/com_ref.h"
#include "windows/services/owned_variant.h"

namespace {

using platform::win32::Bstr;
using platform::win32::FromBstr;
using platform::win32::OwnedVariant;

TEST(Bstr, TextComesBackAsItWentIn) {
  struct Case {
    const char* name;
    std::string text;
    // Counted in UTF-16 units, not in bytes or characters. The Latin text is 12 bytes but 10
    // units; the house sign is 4 bytes and 2 units, which with " house" makes 8. The embedded null
    // needs the explicit length 3, or the string would end after "a".
    UINT utf16_length;
  };
  const Case cases[] = {
      {"ASCII", "Site plan", 9},
      {"Latin", "Grundri\xC3\x9F \xC3\xBC", 10},
      {"Japanese", "\xE9\x85\x8D\xE7\xBD\xAE\xE5\x9B\xB3", 3},
      {"outside the BMP (a surrogate pair)", "\xF0\x9F\x8F\xA0 house", 8},
      {"embedded null", std::string("a\0b", 3), 3},
      {"empty", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bstr text(c.text);
    // Holds for the empty case too: it must be an allocated BSTR of length 0, not a null one.
    ASSERT_NE(text.get(), nullptr);
    EXPECT_EQ(::SysStringLen(text.get()), c.utf16_length);
    EXPECT_EQ(text.Utf8(), c.text);
  }
}

TEST(Bstr, ANullBstrIsTheEmptyText) { EXPECT_EQ(FromBstr(nullptr), ""); }

TEST(Bstr, AdoptedTextIsFreedOnceAndPutDropsTheOld) {
  Bstr text = Bstr::Adopt(::SysAllocString(L"old"));
  BSTR* slot = text.Put();
  // Put hands out an emptied slot, as an out parameter needs; what is stored there belongs to
  // `text` from then on.
  EXPECT_EQ(*slot, nullptr);
  *slot = ::SysAllocString(L"new");
  EXPECT_EQ(text.Utf8(), "new");
  // Detach passes ownership to the caller. `text` is left null and its destructor has nothing to
  // free, so the test frees the string itself.
  BSTR detached = text.Detach();
  EXPECT_EQ(text.get(), nullptr);
  ::SysFreeString(detached);
}

// An IUnknown that counts its references.
class Counted : public IUnknown {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid != IID_IUnknown) {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    *out = this;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  // Only counts and never deletes: the object lives on the test's stack, and its count is read
  // after the last owner has gone.
  ULONG STDMETHODCALLTYPE Release() override { return --references; }
  ULONG references = 1;
};

TEST(OwnedVariant, HoldsOneReferenceOfItsOwnThroughCopiesAndMoves) {
  Counted object;
  {
    // The test's own reference is 1, and the variant adds its own to make 2. A copy adds another,
    // a move only hands one over, and assigning over a holder releases what it held.
    OwnedVariant value = OwnedVariant::Unknown(&object);
    EXPECT_EQ(object.references, 2u);
    OwnedVariant copy = value;
    EXPECT_EQ(object.references, 3u);
    OwnedVariant moved = std::move(copy);
    EXPECT_EQ(object.references, 3u);
    moved = OwnedVariant::Int32(5);
    EXPECT_EQ(object.references, 2u);
    *value.Put() = *OwnedVariant::Bool(true).get();
    // Put let go of the object before the plain structure copy. That copy bypasses ownership,
    // which works here because a Boolean has nothing to release.
    EXPECT_EQ(object.references, 1u);
  }
  EXPECT_EQ(object.references, 1u);
}

TEST(OwnedVariant, ACopiedTextIsATextOfItsOwn) {
  OwnedVariant text = OwnedVariant::Text("\xC3\xA9t\xC3\xA9");
  OwnedVariant copy = text;
  ASSERT_EQ(copy.type(), VT_BSTR);
  // Two variants with the same pointer would both free it, so the addresses must differ while the
  // texts agree.
  EXPECT_NE(copy.get()->bstrVal, text.get()->bstrVal);
  EXPECT_EQ(FromBstr(copy.get()->bstrVal), "\xC3\xA9t\xC3\xA9");
}

TEST(ComRef, AdoptTakesTheCallersReferenceAndDetachGivesItBack) {
  Counted object;
  // This second reference is the one Adopt takes over without adding to the count; the copy
  // `shared` then makes 3. Detach leaves the count alone, `raw->Release()` brings it to 2, and the
  // end of `adopted` to 1.
  object.AddRef();
  {
    auto adopted = platform::win32::ComRef<IUnknown>::Adopt(&object);
    platform::win32::ComRef<IUnknown> shared(adopted);
    EXPECT_EQ(object.references, 3u);
    IUnknown* raw = shared.Detach();
    EXPECT_EQ(object.references, 3u);
    raw->Release();
  }
  EXPECT_EQ(object.references, 1u);
}

}  // namespace
