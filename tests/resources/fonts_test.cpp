// SPDX-License-Identifier: Apache-2.0
// The fonts of the command's windows follow the user's locale.
#include "resources/fonts.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "module/form.h"
#include "resources/library_on_host.h"
#include "services/posix_locale.h"

namespace {

using testing_support::LibraryOnHost;

// A window with a label, a timer (no font), a button and a common dialog
// (no font), in that order.
class TestForm : public module::Form {
 public:
  TestForm() : module::Form("Test", module::FormGeometry{0, 0, 3000, 2000}) {
    // Size and charset are given values of their own here, so a test can tell whether the call
    // replaced them or never reached the button.
    button.Font()->size = 10.0;
    button.Font()->charset = 2;
    AddControl(label);
    // Placed between two controls with fonts: the button changes only if the loop carries on past
    // a control that has none.
    AddControl(timer);
    AddControl(button);
    AddControl(dialog);
  }
  module::Label label{"lblCaption"};
  module::Control timer{"Timer1", false};
  module::Control button{"cmdOK", true};
  module::Control dialog{"dlgLinkSource", false};
};

// A locale given by its environment variables.
platform::services::PosixLocale LocaleOf(const char* lang, const char* font = nullptr) {
  // The lambda copies the pointers, not the characters, so the strings passed in must outlive the
  // locale; the callers pass literals. A null result stands for an unset variable.
  return platform::services::PosixLocale([=](const char* name) -> const char* {
    if (std::string(name) == "LANG") return lang;
    if (std::string(name) == "TSQ_INTERFACE_FONT") return font;
    return nullptr;
  });
}

TEST(SetInternationalizeFont, ControlsWithAFontGetTheFaceCharsetAndSizeOfTheLocale) {
  struct Case {
    const char* lang;
    std::int32_t charset;
    double label_size;   // designed 8
    double button_size;  // designed 10
  };
  // In the Chinese, Japanese and Korean rows with a charset of their own, both sizes become 9,
  // raising the label's 8 and lowering the button's 10. Other locales get charset 1 and keep the
  // designed sizes, and so does zh_MO. The two Korean rows differ only in encoding, so that part
  // of the name matters too.
  const Case cases[] = {
      {"ja_JP.UTF-8", 128, 9, 9}, {"zh_TW.UTF-8", 136, 9, 9},
      {"zh_CN.UTF-8", 134, 9, 9}, {"ko_KR.UTF-8", 129, 9, 9},
      {"ko_KR.JOHAB", 130, 9, 9}, {"zh_HK.UTF-8", 136, 9, 9},
      {"zh_SG.UTF-8", 136, 9, 9}, {"en_US.UTF-8", 1, 8, 10},
      {"de_DE.UTF-8", 1, 8, 10},  {"C", 1, 8, 10},
      {"zh_MO.UTF-8", 1, 8, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    LibraryOnHost h;
    auto locale = LocaleOf(c.lang, "Noto Sans");
    h.platform.SetLocale(locale);
    TestForm form;
    // Starts away from 8, so the check below proves that the call sets the form's own size, which
    // stays 8 even where the controls get 9.
    form.Font().size = 12.0;
    resources::SetInternationalizeFont(h.library, form);

    EXPECT_EQ(form.Font().name, "Noto Sans");
    EXPECT_EQ(form.Font().size, 8.0);
    EXPECT_EQ(form.label.Font()->name, "Noto Sans");
    EXPECT_EQ(form.label.Font()->charset, c.charset);
    EXPECT_EQ(form.label.Font()->size, c.label_size);
    EXPECT_EQ(form.button.Font()->name, "Noto Sans");
    EXPECT_EQ(form.button.Font()->charset, c.charset);
    EXPECT_EQ(form.button.Font()->size, c.button_size);
    // The controls without a font are skipped, not a reason to stop.
    EXPECT_EQ(form.timer.Font(), nullptr);
    EXPECT_EQ(form.dialog.Font(), nullptr);
    // Errors inside the call are reported rather than thrown, so an empty list is what shows that
    // none occurred.
    EXPECT_TRUE(h.host.Reports().empty());
  }
}

// A locale whose locale id cannot be read.
class FailingLocale : public platform::Locale {
 public:
  std::string DefaultInterfaceFontFace() override { return "Sans"; }
  // Throws after the face name has been handed out, which stops the work between the form and its
  // controls.
  std::int32_t UserLocaleId() override { throw std::runtime_error("no locale"); }
  std::string UserLanguage() override { return "en"; }
};

TEST(SetInternationalizeFont, AFailureIsReportedAndLeavesTheControlsNotYetVisited) {
  LibraryOnHost h;
  FailingLocale locale;
  h.platform.SetLocale(locale);
  TestForm form;
  resources::SetInternationalizeFont(h.library, form);

  // ASSERT, because the next line reads the first report and there must be one.
  ASSERT_EQ(h.Labels(), std::vector<std::string>{"MI18NUtilities:SetInternationalizeFont()"});
  EXPECT_EQ(h.host.Reports().front().description, "no locale");
  EXPECT_EQ(form.Font().name, "Sans");
  EXPECT_EQ(form.Font().size, 8.0);
  // Still empty: the locale id is needed before even the first control is changed.
  EXPECT_EQ(form.label.Font()->name, "");
  EXPECT_EQ(form.button.Font()->size, 10.0);
  EXPECT_EQ(form.button.Font()->charset, 2);
}

}  // namespace
