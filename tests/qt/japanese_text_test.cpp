// SPDX-License-Identifier: Apache-2.0
// The viewer in Japanese: every character of the command's texts is drawn
// as a glyph of its own, not as the box a font draws for a character it
// lacks. Needs a font with Japanese glyphs (the package recommends one;
// ./build.sh installs it).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <iostream>
#include <memory>
#include <set>
#include <vector>

#include "platform/scripted/scripted_processes.h"
#include "qt_test_support.h"
#include "support/drawing_folder.h"
#include "ui/qt/desktop.h"

namespace {

using qt_testing::Click;
using qt_testing::MenuDriver;

// A text as a widget shows it, with the font it shows it in.
struct ShownText {
  QString where;
  QString text;
  QFont font;
};

// `text` drawn black on white in `font`, on an image just large enough.
QImage Drawn(const QFont& font, const QString& text) {
  const QFontMetrics metrics(font);
  QImage image(std::max(1, metrics.horizontalAdvance(text)) + 4, metrics.height() + 4,
               QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(2, 2 + metrics.ascent(), text);
  return image;
}

// A character no font has (the last private-use one of plane 16): drawn,
// it is the missing-glyph box.
const QString kMissing = QString::fromUcs4(U"\U0010FFFD", 1);

// The characters of `shown` outside ASCII that are drawn exactly as the
// missing-glyph box of their font is.
std::vector<QString> BoxesIn(const ShownText& shown) {
  const QImage box = Drawn(shown.font, kMissing);
  std::vector<QString> boxes;
  std::set<uint> seen;
  for (uint code : shown.text.toUcs4()) {
    if (code < 0x80 || !seen.insert(code).second) continue;
    const QString character = QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
    if (Drawn(shown.font, character) == box) boxes.push_back(character);
  }
  return boxes;
}

bool HasJapanese(const QString& text) {
  for (uint code : text.toUcs4()) {
    if (code >= 0x3040 && code <= 0x9FFF) return true;  // kana and the common ideographs
  }
  return false;
}

TEST(JapaneseTexts, EveryCharacterOfTheStatusLineMenuAndDialogIsDrawn) {
  testing_support::DrawingFolder folder;
  platform::scripted::ScriptedProcesses launcher;
  desktop::DesktopOptions options = qt_testing::TestOptions(
      {std::string(TSQ_SOURCE_DIR) + "/examples/site-plan.tsq"}, folder.PathOf("viewer.ini"),
      launcher);
  options.host.language = "ja";
  auto viewer = std::make_unique<desktop::Desktop>(std::move(options));
  viewer->Start();
  desktop::ViewerWindow& window = viewer->Window();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QApplication::setActiveWindow(&window);
  desktop::SheetCanvas& canvas = *window.CurrentPage()->Canvas();
  substitute::Host& host = viewer->Host();
  const auto [house_x, house_y] = host.CentreOf(host.FindObject("house"));

  std::vector<ShownText> texts;
  auto* status = window.findChild<QLabel*>("statusText");
  ASSERT_NE(status, nullptr);
  texts.push_back({"status line", status->text(), status->font()});

  // The house's menu, then from it the link editor on the house's links
  // ("remove links").
  std::vector<std::string> screenshots;
  qt_testing::DialogDriver dialog([&](QDialog& shown) {
    for (auto* label : shown.findChildren<QLabel*>()) {
      if (label->isVisible()) texts.push_back({label->objectName(), label->text(), label->font()});
    }
    for (auto* button : shown.findChildren<QAbstractButton*>()) {
      if (button->isVisible()) {
        texts.push_back({button->objectName(), button->text(), button->font()});
      }
    }
    for (auto* group : shown.findChildren<QGroupBox*>()) {
      if (group->isVisible()) texts.push_back({group->objectName(), group->title(), group->font()});
    }
    screenshots.push_back(
        qt_testing::SaveScreenshot(qt_testing::ScreenImage(), "japanese-link-editor"));
    QTest::keyClick(&shown, Qt::Key_Escape);
  });
  MenuDriver menu("menuItem12", [&](QMenu& shown) {
    for (QAction* action : shown.actions()) {
      if (!action->isSeparator()) texts.push_back({"menu", action->text(), shown.font()});
    }
    screenshots.push_back(
        qt_testing::SaveScreenshot(qt_testing::ScreenImage(), "japanese-object-menu"));
  });
  Click(canvas, Qt::RightButton, house_x, house_y);
  ASSERT_TRUE(menu.Answered());
  ASSERT_TRUE(dialog.Ran());

  int japanese = 0;
  for (const ShownText& shown : texts) {
    SCOPED_TRACE(shown.where.toStdString() + ": " + shown.text.toStdString() + " in " +
                 shown.font.family().toStdString());
    if (HasJapanese(shown.text)) ++japanese;
    QStringList boxes;
    for (const QString& box : BoxesIn(shown)) boxes << box;
    EXPECT_TRUE(boxes.isEmpty()) << "drawn as the missing-glyph box: "
                                 << boxes.join(' ').toStdString();
  }
  // The texts are the Japanese ones, from the status line, the menu and
  // the dialog alike.
  EXPECT_GE(japanese, 5);
  viewer.reset();
  for (const std::string& path : screenshots) std::cout << "screenshot: " << path << "\n";
}

}  // namespace
