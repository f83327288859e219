// SPDX-License-Identifier: Apache-2.0
// The stand-in menu control's popup menus as real Win32 menus: built from
// the items asked for, shown at the screen point, answered with the keys a
// user presses from inside the menu's own loop, and read back from the real
// menu; the thread's timers go on ticking while a menu is up.
#include "windows/test_host/popup_menu.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "apps/replay/options.h"
#include "apps/replay/script.h"
#include "replay_fixture.h"
#include "screenshot_support.h"
#include "window_test_support.h"
#include "windows/test_host/win_session.h"

namespace windows::test_host {
namespace {

namespace fs = std::filesystem;

substitute::Menu ObjectMenu() {
  substitute::Menu menu;
  menu.items = {{0, 30, "ground floor"},
                {0, 31, "\xE8\xBB\x8A\xE5\xBA\xAB & shed"},  // Japanese, and an ampersand
                {MF_SEPARATOR, 90, ""},
                {0, 10, "Add Link\xE2\x80\xA6"},
                {MF_GRAYED, 11, "Edit Link\xE2\x80\xA6"},
                {MF_SEPARATOR, 91, ""},
                {0, 20, "Exit Hyperlinks"}};
  return menu;
}

// The items as a menu reads them back: a separator has no text.
void ExpectSameItems(const substitute::Menu& read, const substitute::Menu& asked) {
  ASSERT_EQ(read.items.size(), asked.items.size());
  for (std::size_t i = 0; i < asked.items.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(read.items[i].flags, asked.items[i].flags);
    EXPECT_EQ(read.items[i].id, asked.items[i].id);
    EXPECT_EQ(read.items[i].text, asked.items[i].text);
  }
}

TEST(PopupMenuWindow, ShowsTheItemsAtThePointAndReturnsWhatTheKeysChose) {
  struct Case {
    const char* what;
    std::int32_t answer;
    std::int32_t chosen;
  };
  const Case cases[] = {
      {"the first item", 30, 30},
      {"an item past a separator and a grayed item", 20, 20},
      {"dismissed", 0, 0},
      {"a grayed item is not taken", 11, 0},
      {"an id the menu lacks", 77, 0},
  };
  PopupMenuWindow menus;
  const substitute::Menu asked = ObjectMenu();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RECT place{};
    int asked_times = 0;
    const PopupMenuWindow::Outcome outcome =
        menus.Show(asked, {120, 90}, [&](const substitute::Menu& shown, HWND window) {
          ++asked_times;
          ::GetWindowRect(window, &place);
          ExpectSameItems(shown, asked);
          return std::optional<std::int32_t>(c.answer);
        });
    EXPECT_EQ(outcome.chosen, c.chosen);
    EXPECT_EQ(asked_times, 1);
    ASSERT_TRUE(outcome.shown.has_value());
    ExpectSameItems(*outcome.shown, asked);
    EXPECT_EQ(place.left, 120);
    EXPECT_EQ(place.top, 90);
    EXPECT_GT(place.bottom - place.top, 0);
  }
}

int ticks = 0;
void CALLBACK CountTick(HWND, UINT, UINT_PTR, DWORD) { ++ticks; }

TEST(PopupMenuWindow, TheThreadsTimersTickWhileTheMenuIsUp) {
  PopupMenuWindow menus;
  ticks = 0;
  const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, &CountTick);
  const ULONGLONG deadline = ::GetTickCount64() + 10000;
  int ticks_when_up = -1;
  const PopupMenuWindow::Outcome outcome = menus.Show(
      ObjectMenu(), {40, 40}, [&](const substitute::Menu&, HWND) -> std::optional<std::int32_t> {
        if (ticks_when_up < 0) ticks_when_up = ticks;
        if (ticks < ticks_when_up + 3 && ::GetTickCount64() < deadline) {
          return std::nullopt;  // still up: ask again later
        }
        return 31;
      });
  ::KillTimer(nullptr, timer);
  EXPECT_GE(ticks, ticks_when_up + 3) << "the timer did not tick while the menu was up";
  EXPECT_EQ(outcome.chosen, 31);
}

TEST(PopupMenuWindow, AMenuThatIsNeverAnsweredEndsAtItsDeadline) {
  PopupMenuWindow menus;
  const PopupMenuWindow::Outcome outcome = menus.Show(
      ObjectMenu(), {40, 40},
      [](const substitute::Menu&, HWND) -> std::optional<std::int32_t> { return std::nullopt; },
      300);
  EXPECT_EQ(outcome.chosen, 0);
  EXPECT_TRUE(outcome.shown.has_value());
}

// One language per test, so per process: the system makes its menu font
// once in a process, and a Japanese desktop's is another face.
class MenuScreenshots : public WindowsReplayTest,
                        public ::testing::WithParamInterface<const char*> {};

// The command's two menus, an object's and empty space's, in a language, as
// the display shows them: written as PNG files for a person to look at, each
// at the point the command asked for.
TEST_P(MenuScreenshots, BothMenus) {
  if (!fs::exists(Library())) GTEST_SKIP() << "the command's DLL is not built: " << Library();
  const replay::Script script = replay::ParseScriptText(
      // After a dismissed menu the next click only brings the prompt back.
      "choose dismiss\nclick right house\nclick right 10 10\nchoose dismiss\nclick right 10 10\n",
      "menus.tsqs");
  struct Shot {
    const char* menu;
    LONG left;
    LONG top;
  };
  const Shot shots[] = {{"object", 50, 80}, {"space", 10, 10}};
  const std::string language = GetParam();
  const com_windows_testing::DesktopFonts desktop_fonts(language);
  WinSessionConfig config;
  config.drawings = {"examples/site-plan.tsq"};
  config.library = Library().wstring();
  config.host.language = language;
  std::size_t shown = 0;
  config.menu_shown = [&](HWND window) {
    ASSERT_LT(shown, std::size(shots));
    const Shot& shot = shots[shown++];
    RECT place{};
    ::GetWindowRect(window, &place);
    EXPECT_EQ(place.left, shot.left) << shot.menu;
    EXPECT_EQ(place.top, shot.top) << shot.menu;
    const com_windows_testing::RgbImage image = com_windows_testing::Capture(window);
    EXPECT_TRUE(com_windows_testing::HasContent(image)) << shot.menu;
    EXPECT_FALSE(com_windows_testing::SaveScreenshot(
                     image, "menu-" + std::string(shot.menu) + "-" + language)
                     .empty());
  };
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunWinSession(config, script, out, err), replay::kExitOk) << out.str() << err.str();
  EXPECT_EQ(shown, std::size(shots)) << out.str();
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuScreenshots, ::testing::Values("en", "de", "ja"),
                         [](const auto& language) { return std::string(language.param); });

}  // namespace
}  // namespace windows::test_host
