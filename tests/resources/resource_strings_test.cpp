// SPDX-License-Identifier: Apache-2.0
// Reading texts of the language resource library: the cut at 499 bytes,
// missing ids and libraries, and the session texts.
#include "resources/resource_strings.h"

#include <gtest/gtest.h>

#include <string>

#include "addin/frm_hyperlinks.h"
#include "resources/library_on_host.h"
#include "services/resource_file.h"

namespace {

using platform::services::ParseResourceFile;
using testing_support::LibraryOnHost;

// Whether `text` is whole UTF-8: every sequence complete.
bool IsWholeUtf8(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size()) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    // The lead byte tells the length of the sequence. Bytes from 0x80 to 0xBF can only continue a
    // character, so one found here gets length 0 and fails the text.
    std::size_t length = lead < 0x80    ? 1
                         : lead >= 0xF0 ? 4
                         : lead >= 0xE0 ? 3
                         : lead >= 0xC0 ? 2
                                        : 0;
    // Tested before the loop below reads ahead, which keeps text[i + k] inside the text. A 3-byte
    // lead as the last byte fails here, which is what a cut inside a character would leave.
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      // Continuation bytes have the form 10xxxxxx, so the top two bits are compared.
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

// Repeats a whole string because the std::string fill constructor takes a single char, and the
// Japanese character needs three bytes.
std::string Repeat(const std::string& piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

TEST(GetResourceString, ALongTextIsCutAt499BytesNeverInsideACharacter) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t expected_bytes;
  };
  const Case cases[] = {
      {"ASCII, one byte too long", std::string(500, 'a'), 499},
      {"ASCII, exactly 499", std::string(499, 'b'), 499},
      // 170 characters of 3 bytes: 510 bytes; 166 whole ones fit in 499.
      {"Japanese", Repeat("リ", 170), 498},
      // A 4-byte character straddling the cut: 496 ASCII bytes, then it.
      {"4-byte character at the cut", std::string(496, 'c') + "\xF0\x9F\x94\x97" + "d", 496},
      // A 2-byte character ending exactly at the limit stays.
      {"2-byte character ending at 499", std::string(497, 'e') + "ü" + "f", 499},
  };
  // The cut steps back to the last whole character: 166 characters of 3 bytes make 498, and a
  // 167th would reach 501. Likewise 496 + 4 is 500, so the 4-byte character goes entirely, while
  // 497 + 2 is exactly 499 and stays.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LibraryOnHost h;
    auto source = ParseResourceFile("46010 " + c.text + "\n", ".");
    std::string text = resources::GetResourceString(h.library, source, 46010);
    EXPECT_EQ(text.size(), c.expected_bytes);
    // The result must be a plain prefix of the input; no sign such as an ellipsis marks the cut.
    EXPECT_EQ(text, c.text.substr(0, c.expected_bytes));
    EXPECT_TRUE(IsWholeUtf8(text));
    EXPECT_TRUE(h.host.Reports().empty());
  }
}

TEST(GetResourceString, AMissingIdOrLibraryGivesTheEmptyTextWithoutAReport) {
  LibraryOnHost h;
  auto source = ParseResourceFile("46008 OK\n", ".");
  EXPECT_EQ(resources::GetResourceString(h.library, source, 46008), "OK");
  EXPECT_EQ(resources::GetResourceString(h.library, source, 46033), "");
  // A null source stands for a language library that was not found.
  EXPECT_EQ(resources::GetResourceString(h.library, nullptr, 46008), "");
  EXPECT_TRUE(h.host.Reports().empty());
}

TEST(LoadResourceStrings, FillsTheTwelveSessionTextsFromTheirIds) {
  LibraryOnHost h;
  auto& state = h.library.State();
  // Each text repeats its own id, so two fields filled from swapped ids would show up below.
  state.ResourceLibrary = ParseResourceFile(
      "46009 t46009\n46010 t46010\n46011 t46011\n46012 t46012\n46013 t46013\n46014 t46014\n"
      "46018 t46018\n46019 t46019\n46020 t46020\n46021 t46021\n46026 t46026\n46030 t46030\n"
      // Ids that are no session texts change nothing.
      "46015 x\n46022 x\n46025 x\n46027 x\n",
      ".");
  addin::frmHyperlinks form(h.library);
  form.LoadResourceStrings();

  // The form writes into the library's state, not into itself, so the texts are read from there.
  const module::SessionTexts& texts = state.Texts;
  EXPECT_EQ(texts.PromptSuffix, "t46009");
  EXPECT_EQ(texts.PromptIdle, "t46010");
  EXPECT_EQ(texts.PromptLinksShown, "t46011");
  EXPECT_EQ(texts.PromptNoLink, "t46012");
  EXPECT_EQ(texts.PromptOnLink, "t46013");
  EXPECT_EQ(texts.PromptUpdating, "t46014");
  EXPECT_EQ(texts.RemoveButtonCaption, "t46018");
  EXPECT_EQ(texts.RemoveBoxTitle, "t46019");
  EXPECT_EQ(texts.RemoveListCaption, "t46020");
  EXPECT_EQ(texts.RemoveQuestion, "t46021");
  EXPECT_EQ(texts.BrowseTitle, "t46026");
  EXPECT_EQ(texts.Text46030, "t46030");
  EXPECT_TRUE(h.host.Reports().empty());
}

TEST(LoadResourceStrings, WithoutALibraryEveryTextBecomesEmpty) {
  LibraryOnHost h;
  auto& state = h.library.State();
  // Old texts are planted first, since fields that start empty could not show whether loading
  // overwrites them.
  state.Texts.PromptIdle = "from an earlier session";
  state.Texts.Text46030 = "from an earlier session";
  addin::frmHyperlinks form(h.library);
  form.LoadResourceStrings();
  EXPECT_EQ(state.Texts.PromptIdle, "");
  EXPECT_EQ(state.Texts.Text46030, "");
  EXPECT_TRUE(h.host.Reports().empty());
}

}  // namespace
