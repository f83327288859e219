// SPDX-License-Identifier: Apache-2.0
#pragma once
// Rename sheet…: a new name for a sheet of the active drawing, with the
// links of the drawing's folder (and its sub-folders) that open the sheet
// following it. Preview ("cmdPreview") lists every link that changes
// (drawing, sheet, object, link, part, before and after) and writes
// nothing; Apply ("cmdApply"), enabled only for the name the preview was
// made for, renames the sheet and saves every changed drawing, those open
// in the viewer as they are open.
#include <QDialog>
#include <cstddef>
#include <functional>
#include <string>

#include "host/application.h"
#include "platform/file_probe.h"
#include "report/link_report.h"
#include "report/sheet_rename.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace desktop {

// What the dialog needs of the viewer.
struct RenameSheetHooks {
  // Runs an action on the host the way the viewer runs the user's actions.
  std::function<void(const std::function<void()>&)> drive;
  // The host's own rename of a document's sheet.
  report::SheetRenamer rename;
  report::ObjectNamer namer;
  // Whether the drawing at a path is open in the viewer with unsaved changes.
  std::function<bool(const std::string& path)> unsaved;
};

class RenameSheetDialog : public QDialog {
  Q_OBJECT

 public:
  // `drawing` is the renamed drawing's full name, `sheet` the sheet's name.
  // `application` and `files` must outlive the dialog.
  RenameSheetDialog(host::Application& application, platform::FileProbe& files, std::string drawing,
                    std::string sheet, RenameSheetHooks hooks, QWidget* parent = nullptr);

  // What the last preview found.
  const report::SheetRenamePlan& Plan() const { return plan_; }
  // Whether Apply renamed the sheet and saved every changed drawing.
  bool Applied() const { return applied_; }
  // How many drawings Apply saved.
  std::size_t Saved() const { return saved_; }

 private:
  void Preview();
  void Apply();
  QString StartText() const;

  host::Application& application_;
  platform::FileProbe& files_;
  RenameSheetHooks hooks_;
  report::SheetRenameJob job_;
  std::string folder_;
  report::SheetRenamePlan plan_;
  bool applied_ = false;
  std::size_t saved_ = 0;
  QLineEdit* name_ = nullptr;
  QTableWidget* changes_ = nullptr;
  QLabel* outcome_ = nullptr;
  QPushButton* apply_ = nullptr;
};

}  // namespace desktop
