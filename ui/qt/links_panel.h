// SPDX-License-Identifier: Apache-2.0
#pragma once
// The Links panel of the viewer: every link of the open drawing (the link
// report), broken ones marked after a check, a filter for the broken ones;
// choosing a row shows its sheet and outlines its object. Relink… moves
// link targets from one prefix to another, showing the dry run's changes
// before anything is written. Its second view, Links here, lists the links
// of the drawing's folder into the active sheet.
#include <QDialog>
#include <QDockWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/application.h"
#include "host/document.h"
#include "platform/file_probe.h"
#include "report/link_report.h"
#include "report/relink.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace desktop {

class LinksHereView;

// What the panel needs of the viewer.
struct LinksPanelHooks {
  // The drawing reported on: the active document, or none.
  std::function<std::shared_ptr<host::Document>()> document;
  // Runs an action on the host the way the viewer runs the user's actions.
  std::function<void(const std::function<void()>&)> drive;
  // Shows the row's sheet and outlines its object.
  std::function<void(const report::LinkRow&)> show;
  // The name of a graphic object (its id).
  report::ObjectNamer namer;
  // Opens a Links here row's drawing, shows its sheet and outlines its object.
  std::function<void(const report::LinkRow&)> open;
};

class LinksPanel : public QDockWidget {
  Q_OBJECT

 public:
  // `application` and `files` must outlive the panel.
  LinksPanel(host::Application& application, platform::FileProbe& files, LinksPanelHooks hooks,
             QWidget* parent = nullptr);

  // Reads the links of the drawing anew, without checking them (a drawing
  // newly shown).
  void Refresh();
  // Reads them anew after a change of the drawing: checked again when they
  // were checked.
  void Update();
  // Reads and checks them; broken rows are marked.
  void Check();
  // Opens the relink dialog for the drawing ("relinkDialog"), its prefix
  // taken from the chosen row's target.
  void OpenRelink();

  // Shows the Links here view ("linksHere"), found anew for the active sheet.
  void ShowLinksHere();
  LinksHereView* LinksHere() const { return links_here_; }

  const std::vector<report::LinkRow>& Rows() const { return rows_; }
  // The row of the report a table row shows.
  const report::LinkRow* RowAt(int table_row) const;

 private:
  void Fill();
  void Choose(int table_row);

  host::Application& application_;
  platform::FileProbe& files_;
  LinksPanelHooks hooks_;
  std::vector<report::LinkRow> rows_;
  std::vector<std::size_t> shown_;  // report row of each table row
  bool checked_ = false;
  std::string chosen_target_;  // the target of the row chosen last
  QTabWidget* views_ = nullptr;
  LinksHereView* links_here_ = nullptr;
  QTableWidget* table_ = nullptr;
  QCheckBox* broken_only_ = nullptr;
  QLabel* summary_ = nullptr;
};

// The prefix a relink of `target` proposes: its folder (the text before its
// last "/" or "\\", after a "file://"), or "" when it names no folder.
std::string FolderPrefixOf(const std::string& target);

// Relink for one drawing: the prefix to replace and its replacement, a dry
// run listing every change ("cmdPreview") by object, link name, part and
// the texts before and after, and Apply ("cmdApply"), enabled only for the
// changes the preview showed, which writes and saves. The box for drive
// letters in either case shows only for a prefix that starts with one.
class RelinkDialog : public QDialog {
  Q_OBJECT

 public:
  // `from` and `to` fill the fields at first.
  RelinkDialog(std::shared_ptr<host::Document> document, LinksPanelHooks hooks,
               const QString& from = {}, const QString& to = {}, QWidget* parent = nullptr);
  // What the last preview or apply found.
  const report::RelinkResult& Result() const { return result_; }

 private:
  void Preview();
  void Apply();
  report::RelinkRule Rule() const;

  std::shared_ptr<host::Document> document_;
  LinksPanelHooks hooks_;
  report::RelinkResult result_;
  QLineEdit* from_ = nullptr;
  QLineEdit* to_ = nullptr;
  QCheckBox* drive_case_ = nullptr;
  QTableWidget* changes_ = nullptr;
  QLabel* outcome_ = nullptr;
  QPushButton* apply_ = nullptr;
};

}  // namespace desktop
