// SPDX-License-Identifier: Apache-2.0
#include "ui/qt/popup_menu.h"

#include <QAction>
#include <QPointer>

#include "host/popup_menu_control.h"

namespace desktop {

// Runs a menu described by the host as a QMenu: ExecMenu has BuildMenu make the actions, each with
// its item's id as data, and reads the id back from the chosen action. Item texts pass through
// ActionText, so "R&D" goes to Qt as "R&&D" and shows as "R&D".
QString ActionText(const std::string& text) {
  QString shown = QString::fromStdString(text);
  shown.replace('&', "&&").replace('\t', ' ');
  return shown;
}

std::unique_ptr<QMenu> BuildMenu(const substitute::Menu& menu, QWidget* parent) {
  auto qmenu = std::make_unique<QMenu>(parent);
  qmenu->setObjectName("tsqPopupMenu");
  for (const substitute::MenuItem& item : menu.items) {
    QAction* action = nullptr;
    if ((item.flags & host::kMenuItemSeparator) != 0) {
      action = qmenu->addSeparator();
    } else {
      action = qmenu->addAction(ActionText(item.text));
      action->setEnabled((item.flags & host::kMenuItemGrayed) == 0);
    }
    action->setObjectName(QString("menuItem%1").arg(item.id));
    action->setData(item.id);
  }
  return qmenu;
}

std::int32_t ExecMenu(const substitute::Menu& menu, const QPoint& global, QWidget* parent) {
  std::unique_ptr<QMenu> qmenu = BuildMenu(menu, parent);
  // The parent may go while the menu waits (the document is closed from
  // elsewhere); the menu then goes with it.
  QPointer<QMenu> alive(qmenu.get());
  QAction* chosen = qmenu->exec(global);
  if (alive.isNull()) {
    (void)qmenu.release();
    // The actions went with the menu, so chosen is not touched here, and the unique_ptr has given
    // up its pointer to avoid a second delete.
    return 0;
  }
  if (chosen == nullptr || chosen->isSeparator() || !chosen->isEnabled()) return 0;
  return static_cast<std::int32_t>(chosen->data().toInt());
}

}  // namespace desktop
