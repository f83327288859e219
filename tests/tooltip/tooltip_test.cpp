// SPDX-License-Identifier: Apache-2.0
// The tooltip window: where it is placed and how large it is, when the
// timer tick shows or hides it, and that it never takes the focus.
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "addin/library.h"
#include "host/error.h"
#include "module/window_binding.h"
#include "platform/screen.h"
#include "services/posix_platform.h"
#include "support/session_fixture.h"
#include "tooltip/frm_tooltip.h"

namespace {

using testing_support::SessionFixture;

// What a binding saw of the tooltip: each showing with its text, place and
// activation, and each hiding.
class TooltipLog : public module::WindowBinding {
 public:
  // A hiding is stored with an empty caption and a default geometry, so those two fields mean
  // something only when `shown` is true.
  struct Event {
    bool shown = false;
    bool activate = false;
    std::string caption;
    module::FormGeometry geometry;
  };

  // Caption and geometry are copied at the moment of showing, so an event keeps what was on screen
  // then even after a later text changes the form. A form of another type fails the check and is
  // not recorded; the assertion leaves only this function, so the test itself runs on.
  void FormShown(const module::Form& form, bool activate) override {
    const auto* tooltip = dynamic_cast<const tooltip::frmToolTip*>(&form);
    ASSERT_NE(tooltip, nullptr);
    events.push_back({true, activate, tooltip->Label1().caption, form.Geometry()});
  }
  void FormHidden(const module::Form& form) override {
    ASSERT_NE(dynamic_cast<const tooltip::frmToolTip*>(&form), nullptr);
    events.push_back({false, false, {}, {}});
  }
  // Hides the form at once, so a modal run has no user input to wait for.
  void RunModal(module::Form& form) override { form.Hide(); }

  std::vector<Event> events;
};

// A screen whose every answer the test chooses, and which records what it
// was asked to measure.
class ChosenScreen : public platform::Screen {
 public:
  // The number 1234 is what AFailureIsReportedAndLeavesTheWindowHidden looks for in the report, to
  // tell this failure from an overflow.
  platform::PixelPoint PointerPosition() override {
    if (pointer_fails) throw host::Error(1234, "Screen", "the pointer cannot be read");
    return pointer;
  }
  std::int32_t TwipsPerPixelX() override { return twips_x; }
  std::int32_t TwipsPerPixelY() override { return twips_y; }
  // The answer is `text_size` whatever the arguments are, so a test sets the label's size directly
  // and checks separately which face, size and text were asked for.
  platform::TwipSize MeasureText(const std::string& face, double points,
                                 const std::string& text) override {
    measured_face = face;
    measured_points = points;
    measured_text = text;
    return text_size;
  }

  platform::PixelPoint pointer;
  bool pointer_fails = false;
  std::int32_t twips_x = 15;
  std::int32_t twips_y = 15;
  platform::TwipSize text_size;
  std::string measured_face;
  double measured_points = 0.0;
  std::string measured_text;
};

// A tooltip form in a library of its own, on a screen the test controls.
struct TooltipOnChosenScreen {
  // The form is already constructed when this body runs, so it is handed the binding explicitly,
  // and only after the library has been given the log.
  TooltipOnChosenScreen() {
    library.SetWindowBinding(&log);
    form.SetBinding(library.Windows());
  }

  void Show(const std::string& text) { tooltip::ShowHideTooltipString(library, form, text, 18, 0); }

  // The order of the members matters: the platform takes the session's timers and the screen, the
  // library takes the platform, and the form takes the library. Destruction runs the other way, so
  // the form goes first, while the log and the library it refers to still exist.
  SessionFixture session;  // the host and its error reporter
  ChosenScreen screen;
  platform::services::PosixPlatform platform{session.host.Timers(), screen, TSQ_BINARY_DIR};
  addin::Library library{session.host.Components(), platform};
  TooltipLog log;
  tooltip::frmToolTip form{library};
};

TEST(TooltipWindow, SitsAtThePointerPlusOffsetAndFitsItsLabelWithoutTakingTheFocus) {
  struct Case {
    platform::PixelPoint pointer;
    std::int32_t dx, dy;
    std::int32_t twips_x, twips_y;
    platform::TwipSize text;
    module::FormGeometry expected;  // left, top, width, height
  };
  // Left and top are the pointer plus the offset, in pixels, times the twips per pixel of that
  // axis; the window is the text plus four pixels in width and two in height. First case: (100 +
  // 18) * 15 = 1770, 200 * 15 = 3000, 420 + 4 * 15 = 480, 195 + 2 * 15 = 225. Second case: (-40 +
  // 18) * 12 = -264, so a place left of the origin stays negative and is not clamped. Third case:
  // a text of no width still gives a window of 60 twips.
  const Case cases[] = {
      {{100, 200}, 18, 0, 15, 15, {420, 195}, {1770, 3000, 480, 225}},
      // Unequal twips per pixel: X and Y each use their own.
      {{-40, 7}, 18, 5, 12, 20, {1000, 300}, {-264, 240, 1048, 340}},
      {{0, 0}, 0, 0, 15, 15, {0, 195}, {0, 0, 60, 225}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pointer.x) + ", " + std::to_string(c.pointer.y));
    TooltipOnChosenScreen t;
    t.screen.pointer = c.pointer;
    t.screen.twips_x = c.twips_x;
    t.screen.twips_y = c.twips_y;
    t.screen.text_size = c.text;
    tooltip::ShowHideTooltipString(t.library, t.form, "site", c.dx, c.dy);

    // Exactly one event: showing a tooltip that was not visible before reports no hiding first.
    // The assertion also guards the call of front() below.
    ASSERT_EQ(t.log.events.size(), 1u);
    const TooltipLog::Event& shown = t.log.events.front();
    EXPECT_TRUE(shown.shown);
    EXPECT_FALSE(shown.activate);
    EXPECT_EQ(shown.caption, "site");
    EXPECT_EQ(shown.geometry.left, c.expected.left);
    EXPECT_EQ(shown.geometry.top, c.expected.top);
    EXPECT_EQ(shown.geometry.width, c.expected.width);
    EXPECT_EQ(shown.geometry.height, c.expected.height);
    // The label sits one pixel from the left edge, at the top, at its text's size.
    const module::Label& label = t.form.Label1();
    EXPECT_EQ(label.geometry.left, c.twips_x);
    EXPECT_EQ(label.geometry.top, 0);
    EXPECT_EQ(label.geometry.width, c.text.width);
    EXPECT_EQ(label.geometry.height, c.text.height);
    EXPECT_TRUE(t.form.Visible());
    // The streamed label is evaluated only when the expectation fails, and then there is a report,
    // so front() has an element to return.
    EXPECT_TRUE(t.session.log.reports.empty()) << t.session.log.Labels().front();
  }
}

TEST(TooltipWindow, TheLabelIsMeasuredInItsOwnFont) {
  TooltipOnChosenScreen t;
  // Loading comes first, so that the fonts set below are the ones in force when Show measures the
  // text.
  t.form.EnsureLoaded();
  module::FontModel& font = *t.form.Label1().Font();
  font.name = "Test Sans";
  font.size = 11.5;
  // The form's own font is given a different face and size, so measuring in it instead of the
  // label's font would show in the recorded values.
  t.form.Font().name = "Form Face";
  t.form.Font().size = 30;
  t.Show("first\r\nsecond");
  EXPECT_EQ(t.screen.measured_face, "Test Sans");
  EXPECT_EQ(t.screen.measured_points, 11.5);
  // The text reaches the screen whole, with its line break; splitting it into lines is left to
  // MeasureText.
  EXPECT_EQ(t.screen.measured_text, "first\r\nsecond");
}

TEST(TooltipWindow, LoadEmptiesTheCaptionAndKeepsTheLayoutOfTheLabel) {
  TooltipOnChosenScreen t;
  EXPECT_EQ(t.form.Label1().caption, "Label1");
  EXPECT_TRUE(t.form.Label1().auto_size);
  ASSERT_EQ(t.form.Controls().size(), 1u);
  EXPECT_EQ(t.form.Controls().front(), &t.form.Label1());
  EXPECT_EQ(t.form.BackColor(), 0x80000018u);
  EXPECT_FALSE(t.form.Style().title_bar);
  EXPECT_FALSE(t.form.Style().show_in_taskbar);

  // Changed after the form was constructed but before it is loaded: a left edge of 12 shows that
  // loading asks the screen for the size of a pixel.
  t.screen.twips_x = 12;
  t.form.EnsureLoaded();
  EXPECT_EQ(t.form.Caption(), "");
  EXPECT_EQ(t.form.Label1().geometry.left, 12);
  EXPECT_EQ(t.form.Label1().geometry.top, 0);
}

TEST(TooltipWindow, ANewTextHidesTheOldOneFirstAndAnEmptyTextOnlyHides) {
  TooltipOnChosenScreen t;
  t.Show("first");
  t.screen.pointer = {50, 60};
  t.Show("second");
  t.Show("");
  // Show, hide, show, hide: the second text hides the first before it appears, and the empty text
  // adds a hiding with no showing after it.
  ASSERT_EQ(t.log.events.size(), 4u);
  EXPECT_TRUE(t.log.events[0].shown);
  EXPECT_FALSE(t.log.events[1].shown);
  EXPECT_TRUE(t.log.events[2].shown);
  EXPECT_EQ(t.log.events[2].caption, "second");
  // (50 + 18) * 15 = 1020: the pointer is read again for each text, not kept from the first
  // showing.
  EXPECT_EQ(t.log.events[2].geometry.left, (50 + 18) * 15);
  EXPECT_FALSE(t.log.events[3].shown);
  EXPECT_FALSE(t.form.Visible());
}

TEST(TooltipWindow, AFailureIsReportedAndLeavesTheWindowHidden) {
  struct Case {
    const char* what;
    bool pointer_fails;
    platform::PixelPoint pointer;
    std::int32_t number;
  };
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  // kMax / 15 is 143165576, which times 15 still fits in 32 bits; the offset of 18 pixels takes it
  // over, as 143165594 * 15 = 2147483910 is above 2147483647. In the last case the vertical offset
  // is 0, so the sum fits and it is the conversion to twips that overflows.
  const Case cases[] = {
      {"the pointer cannot be read", true, {}, 1234},
      // Beyond the range of 32-bit twips.
      {"a pointer far right", false, {kMax / 15, 0}, host::kErrOverflow},
      {"a pointer far down", false, {0, kMax}, host::kErrOverflow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TooltipOnChosenScreen t;
    // A successful showing comes first, so the test can see that the old text does not stay on
    // screen when the new one fails.
    t.Show("before");
    t.screen.pointer_fails = c.pointer_fails;
    t.screen.pointer = c.pointer;
    t.Show("after");

    // Comparing the whole list also checks that the failure is reported once and under no second
    // label.
    ASSERT_EQ(t.session.log.Labels(), std::vector<std::string>{"MToolTip ShowHideTooltipString"});
    EXPECT_EQ(t.session.log.reports.front().number, c.number);
    EXPECT_EQ(t.session.log.reports.front().style, 48);
    EXPECT_FALSE(t.form.Visible());
    // The showing of "before" and its hiding; the failed text adds no showing of its own.
    ASSERT_EQ(t.log.events.size(), 2u);
    EXPECT_FALSE(t.log.events.back().shown);
  }
}

// ---- the timer tick ---------------------------------------------------------

// The small drawing, with further objects whose default links differ.
substitute::model::Drawing TooltipDrawing() {
  using namespace substitute::model;
  Drawing drawing = testing_support::SmallDrawing();
  SheetModel& plan = *drawing.sheets.front();
  // The name holds a line break and ends in the default marker; the tooltip is expected to show
  // both lines without the marker.
  ObjectModel& multi = AddObject(plan, "multi", Shape::kRect, {0, 20, 10, 10}, "0");
  AddAttribute(AddAttributeSet(multi, "_Hyperlinks"), "ground floor\r\nnorth wing<DEFAULT>", 8,
               std::string("http://www.example.com/north"));
  // The name is nothing but the marker, so the link is the default one yet leaves no text to show.
  ObjectModel& nameless = AddObject(plan, "nameless", Shape::kRect, {20, 20, 10, 10}, "0");
  AddAttribute(AddAttributeSet(nameless, "_Hyperlinks"), "<DEFAULT>", 8,
               std::string("http://www.example.com/nameless"));
  // Two links and no marker: neither may be taken as the default, not even the first.
  ObjectModel& no_default = AddObject(plan, "no-default", Shape::kRect, {40, 20, 10, 10}, "0");
  AttributeSetModel& links = AddAttributeSet(no_default, "_Hyperlinks");
  AddAttribute(links, "one", 8, std::string("http://www.example.com/one"));
  AddAttribute(links, "two", 8, std::string("http://www.example.com/two"));
  return drawing;
}

// A running command on that drawing whose windows `log` sees.
struct TickSession {
  TickSession() {
    // The binding is set before Start, so that it is in place when the command creates its forms.
    f.library.SetWindowBinding(&log);
    f.Open(TooltipDrawing(), "plan.tsq");
    f.Start();
  }

  std::shared_ptr<host::GraphicObject> Object(const char* id) {
    return id == nullptr ? nullptr : f.host.FindObject(id);
  }
  // Moves the pointer (screen and host alike) onto `id` (none: empty space)
  // at (x, y) and lets one timer interval pass.
  void RestOn(const char* id, std::int32_t x, std::int32_t y) {
    // Both positions are needed: the tooltip is placed by the screen's pointer, while the host's
    // move tells the command which object is under it. The tick comes last, as it is what shows or
    // hides the tooltip for that object.
    f.screen.SetPointerPosition({x, y});
    f.host.MouseMove(x, y, Object(id));
    f.host.Tick();
  }
  tooltip::frmToolTip& Tooltip() { return *f.State().ToolTipForm; }

  TooltipLog log;  // outlives the forms, which tell it when they unload
  SessionFixture f;
};

TEST(TooltipTick, ShowsTheDefaultLinkNameBesideThePointerWithoutActivating) {
  TickSession t;
  t.RestOn("linked", 40, 30);
  ASSERT_EQ(t.log.events.size(), 1u);
  const TooltipLog::Event& shown = t.log.events.front();
  EXPECT_TRUE(shown.shown);
  EXPECT_FALSE(shown.activate);
  EXPECT_EQ(shown.caption, "site");
  // The scripted screen: 15 twips per pixel, 7 × 13 pixels per character.
  EXPECT_EQ(shown.geometry.left, (40 + 18) * 15);
  EXPECT_EQ(shown.geometry.top, 30 * 15);
  // "site" has 4 characters of 7 pixels, and the window adds 4 pixels: 32 * 15 = 480 twips.
  EXPECT_EQ(shown.geometry.width, (4 * 7 + 4) * 15);
  EXPECT_EQ(shown.geometry.height, (13 + 2) * 15);
  EXPECT_EQ(t.Tooltip().Label1().geometry.left, 15);
  EXPECT_TRUE(t.f.log.reports.empty()) << t.f.log.Labels().front();
}

TEST(TooltipTick, EachTickPlacesTheTooltipAnewAtThePointer) {
  TickSession t;
  t.RestOn("linked", 40, 30);
  // Only the screen's pointer moves and the host sends no mouse move, so the hiding and the new
  // showing both come from the tick.
  t.f.screen.SetPointerPosition({45, 31});
  t.f.host.Tick();
  ASSERT_EQ(t.log.events.size(), 3u);
  EXPECT_FALSE(t.log.events[1].shown);
  EXPECT_TRUE(t.log.events[2].shown);
  EXPECT_EQ(t.log.events[2].geometry.left, (45 + 18) * 15);
  EXPECT_EQ(t.log.events[2].geometry.top, 31 * 15);
}

TEST(TooltipTick, AMultiLineNameMakesLabelAndWindowTaller) {
  TickSession t;
  t.RestOn("multi", 5, 25);
  const module::Label& label = t.Tooltip().Label1();
  EXPECT_EQ(label.caption, "ground floor\r\nnorth wing");
  // Two lines of 13 pixels give 390 twips; the width follows "ground floor" with 12 characters,
  // not "north wing" with 10.
  EXPECT_EQ(label.geometry.height, 2 * 13 * 15);
  EXPECT_EQ(label.geometry.width, 12 * 7 * 15);  // the longer line
  ASSERT_FALSE(t.log.events.empty());
  EXPECT_EQ(t.log.events.back().geometry.height, (2 * 13 + 2) * 15);
  EXPECT_TRUE(t.f.log.reports.empty()) << t.f.log.Labels().front();
}

TEST(TooltipTick, HidesWhereThereIsNoDefaultLinkNameToShow) {
  struct Case {
    const char* what;
    const char* object;  // none: empty space
  };
  const Case cases[] = {
      {"empty space", nullptr},
      {"no link set", "plain"},
      {"an empty link set", "empty"},
      {"a default link with an empty name", "nameless"},
      {"links without a default", "no-default"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TickSession t;
    // Each case starts from a visible tooltip, since a hidden one would pass without the tick
    // having done anything.
    t.RestOn("linked", 5, 5);
    ASSERT_TRUE(t.Tooltip().Visible());
    // The same position: the move leaves the tooltip, the tick hides it.
    t.f.host.MouseMove(5, 5, t.Object(c.object));
    ASSERT_TRUE(t.Tooltip().Visible());
    t.f.host.Tick();
    EXPECT_FALSE(t.Tooltip().Visible());
    ASSERT_EQ(t.log.events.size(), 2u);
    EXPECT_FALSE(t.log.events.back().shown);
    // Further ticks keep it hidden.
    t.f.host.Tick();
    // Hiding a tooltip that is already hidden sends the binding no second event.
    EXPECT_EQ(t.log.events.size(), 2u);
    EXPECT_TRUE(t.f.log.reports.empty()) << t.f.log.Labels().front();
  }
}

TEST(TooltipTick, AMoveHidesTheTooltipOnlyWhenThePositionChanged) {
  struct Case {
    const char* what;
    double x, y;
    bool hidden;
  };
  // Each case is measured against a rest at (5, 5). The half step in y counts as a move, so
  // positions must be compared as fractions and not rounded to whole numbers first.
  const Case cases[] = {
      {"the same position again", 5, 5, false},
      {"only x changed", 6, 5, true},
      {"only y changed", 5, 4.5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TickSession t;
    t.RestOn("linked", 5, 5);
    ASSERT_TRUE(t.Tooltip().Visible());
    // No tick follows, so what is checked is the effect of the move alone.
    t.f.host.MouseMove(c.x, c.y, t.Object("linked"));
    EXPECT_EQ(t.Tooltip().Visible(), !c.hidden);
    EXPECT_EQ(t.log.events.size(), c.hidden ? 2u : 1u);
  }
}

TEST(TooltipTick, EachFailingHostCallIsReportedOnceAndNeverShowsAWrongName) {
  // The procedures that may report during a tick; a report under any other label fails the test.
  const std::set<std::string> labels = {
      "frmHyperlinks:Timer1_Timer()",       "MHyperlinks:GetDefaultHyperlink()",
      "MHyperlinks:GetHyperlinksAttrSet()", "MHyperlinks:StripDEFAULT()",
      "MToolTip ShowHideTooltipString",
  };
  // A trial tick without faults counts its host calls, so the loop below can fail each of them in
  // turn without a fixed number to keep up to date.
  std::uint64_t calls = 0;
  {
    TickSession t;
    t.f.host.MouseMove(5, 5, t.Object("linked"));
    // Reset after the move, so that only the calls of the tick are counted.
    t.f.host.Calls().ResetCounts();
    t.f.host.Tick();
    calls = t.f.host.Calls().TotalCalls();
    ASSERT_TRUE(t.Tooltip().Visible());
  }
  // With a count of zero the loop would not run and the test would pass without checking anything.
  ASSERT_GT(calls, 0u);
  for (std::uint64_t n = 1; n <= calls; ++n) {
    SCOPED_TRACE("failing call " + std::to_string(n) + " of " + std::to_string(calls));
    // A new session for each call, so that reports, events and state left by one failure cannot
    // affect the next.
    TickSession t;
    t.f.host.MouseMove(5, 5, t.Object("linked"));
    // Set after the move, to match the trial count. The number 31337 marks the injected failure
    // among the reports.
    t.f.host.Calls().FailNthCall(n, 31337, "injected failure");
    t.f.host.Tick();

    // Added only after the tick, when the failed member is known.
    SCOPED_TRACE("failing " + t.f.host.Calls().LastFailedMember());
    EXPECT_TRUE(t.f.log.escaped.empty()) << t.f.log.escaped.front();
    // The injected failure is reported once; a procedure that goes on with
    // the none a failed callee returned may report its own failure after it.
    std::size_t injected = 0;
    for (const substitute::Report& report : t.f.log.reports) {
      EXPECT_TRUE(labels.count(report.label)) << report.label;
      injected += report.number == 31337;
    }
    EXPECT_EQ(injected, 1u);
    // A failed tick may show nothing, but if it does show the tooltip, the text must be the full
    // name without the marker.
    for (const TooltipLog::Event& event : t.log.events) {
      if (event.shown) {
        EXPECT_EQ(event.caption, "site");
      }
    }

    // The next tick shows the tooltip again.
    t.f.host.Calls().ClearFaults();
    // No mouse move comes before this tick, so the command must still know the object under the
    // pointer after the failure.
    t.f.host.Tick();
    EXPECT_TRUE(t.Tooltip().Visible());
    EXPECT_EQ(t.Tooltip().Label1().caption, "site");
  }
}

}  // namespace
