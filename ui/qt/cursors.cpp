// SPDX-License-Identifier: Apache-2.0
#include "ui/qt/cursors.h"

#include <QPixmap>
#include <fstream>
#include <sstream>
#include <vector>

namespace desktop {

std::optional<QPoint> XpmHotSpot(const std::string& xpm) {
  if (xpm.find("XPM") == std::string::npos) return std::nullopt;
  // The values line is the first string of the array, after its "{"; the
  // comments before it hold no quotes.
  const std::size_t brace = xpm.find('{');
  if (brace == std::string::npos) return std::nullopt;
  const std::size_t open = xpm.find('"', brace);
  if (open == std::string::npos) return std::nullopt;
  const std::size_t close = xpm.find('"', open + 1);
  if (close == std::string::npos) return std::nullopt;
  std::istringstream values(xpm.substr(open + 1, close - open - 1));
  std::vector<long> numbers;
  long number = 0;
  while (values >> number) numbers.push_back(number);
  // A values line of "32 32 2 1 5 7" gives the hot spot 5,7. With four numbers there is none, and
  // an X of 32 is refused as well, since columns run from 0 to 31.
  if (numbers.size() < 6 || numbers[4] < 0 || numbers[5] < 0 || numbers[4] >= numbers[0] ||
      numbers[5] >= numbers[1]) {
    return std::nullopt;
  }
  return QPoint(static_cast<int>(numbers[4]), static_cast<int>(numbers[5]));
}

std::optional<QCursor> CursorLibrary::Cursor(const std::string& resource_file, std::int32_t id) {
  const auto key = std::make_pair(resource_file, id);
  if (auto known = cursors_.find(key); known != cursors_.end()) return known->second;

  auto [slot, inserted] = libraries_.try_emplace(resource_file);
  if (inserted) slot->second = loader_.Load(resource_file);
  std::optional<QCursor> cursor;
  if (slot->second) {
    if (std::optional<std::string> file = slot->second->CursorFile(id)) {
      std::ifstream in(*file, std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      QPixmap image;
      if (in.is_open() && image.loadFromData(QByteArray::fromStdString(text.str()), "XPM")) {
        const QPoint hot = XpmHotSpot(text.str()).value_or(QPoint(0, 0));
        cursor = QCursor(image, hot.x(), hot.y());
      }
    }
  }
  cursors_.emplace(key, cursor);
  return cursor;
}

}  // namespace desktop
