// SPDX-License-Identifier: Apache-2.0
#pragma once
// The viewer's main window: a small drafting program on the substitute
// host in which the hyperlink command runs for real. One tab per open
// document, a tab bar of its sheets under the drawing, File, View and
// Command menus, a tool bar and the status line with the application's
// prompt; with no document open, a hint how to open one. Drawings dropped
// on the window open. Every user action reaches the host through Drive,
// which runs the host's pending work once no host call is under way any
// more.
#include <QLabel>
#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>

#include "addin/c_hyperlinks.h"
#include "addin/library.h"
#include "report/link_report.h"
#include "services/posix_file_probe.h"
#include "substitute/host.h"
#include "ui/qt/cursors.h"
#include "ui/qt/document_page.h"
#include "ui/qt/qt_platform.h"
#include "ui/qt/sheet_canvas.h"
#include "ui/qt/status_text.h"
#include "wiring/command_wiring.h"

class QAction;
class QMenu;

namespace desktop {

class LinkMapWindow;
class LinksPanel;

struct ViewerOptions {
  // Whether error reports and failures wait for the user (a modal box, as
  // the host's error reporter does); False opens them without waiting, for
  // tests.
  bool blocking_messages = true;
  // The settings file that keeps the recent files; empty: the user's
  // settings of the program.
  std::string settings_file;
  // How many recent files File > Recent Files keeps.
  int recent_files = 8;
};

class ViewerWindow : public QMainWindow, private substitute::HostObserver {
  Q_OBJECT

 public:
  // The wiring and the platform must outlive the window's Shutdown.
  ViewerWindow(wiring::CommandWiring& wiring, DesktopPlatform& platform,
               ViewerOptions options = {});
  ~ViewerWindow() override;

  // Ends the command and lets go of the host; the window shows nothing of
  // the host from then on. Called before the library is destroyed.
  void Shutdown();

  // Runs a user's action on the host. Failures it throws are shown in a
  // box ("problemBox"). When no other host call is under way, the host's
  // pending work runs next, a command the host ended is let go, and the
  // window catches up with the host.
  void Drive(const std::function<void()>& action);

  // File > Open of `path`; false (after showing why) when it cannot be
  // opened.
  bool OpenDrawing(const std::string& path);
  // Saves the active document in place; false (after showing why) when it
  // failed.
  bool SaveActive();
  // File > Save As to `path`: writes the active document there and goes on
  // with the drawing under its new name (the old file keeps what it had
  // when last saved); the command, when it ran, starts again on it. False
  // (after showing why) when it failed or `path` is open in another tab.
  bool SaveActiveAs(const std::string& path);
  // Starts the hyperlink command on the active document, as the tool bar
  // button, the menu item and Ctrl+K do; nothing while it runs.
  void StartCommand();
  // Ends the running command, as Escape and the menu's item do.
  void EndCommand();
  bool CommandRunning() const;

  QTabWidget* Documents() const { return documents_; }
  DocumentPage* CurrentPage() const;
  DocumentPage* PageOf(const std::string& full_name) const;
  StatusText* StatusLine() const { return status_line_; }
  // The hint shown while no document is open ("emptyHint").
  QLabel* EmptyHint() const { return empty_hint_; }
  // Tells the tooltip whether it may be seen: not while the pointer is
  // away from the drawing, a menu or dialog is up, or another window is
  // in front.
  void SetToolTipGate(std::function<void(bool)> gate);
  // The folder the file dialogs start in: the active drawing's, or the
  // working folder when none is open.
  QString ActiveFolder() const;
  // The Links panel of the active drawing ("linksPanel").
  LinksPanel* Links() const { return links_panel_; }
  // Opens a drawing at one of its objects: the drawing in its tab, the
  // object's sheet active, the object outlined and in view. False (after
  // showing why) when the drawing cannot be opened.
  bool OpenAtObject(const std::string& drawing, const std::string& sheet,
                    const std::string& object);
  // Rename sheet… on the sheet tab `index` of the active drawing: the
  // dialog with its dry run ("renameSheetDialog"), then the rename.
  void RenameSheetAsked(int index);
  // View > Show Link Map: the picture of the links of the drawings in the
  // active drawing's folder ("linkMapWindow"); none while no drawing is
  // open.
  void ShowLinkMap();
  LinkMapWindow* LinkMap() const;
  // The pointer position of the last pointer event over a drawing, or the
  // pointer's position when there was none.
  QPoint LastPointer() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // substitute::HostObserver
  void StatusTextChanged(const std::string& text) override;
  void CursorChanged(const std::string& resource_file, std::int32_t cursor_id) override;
  void ErrorReported(const substitute::Report& report) override;
  void DocumentOpened(const std::shared_ptr<host::Document>& document) override;
  void DocumentClosed(const std::string& full_name) override;
  void DocumentSaved(const std::string& full_name) override;
  void ModifiedChanged(const std::string& full_name, bool modified) override;
  void SheetActivated(const std::string& document, const std::string& sheet) override;
  void HighlightChanged(const std::vector<std::shared_ptr<host::GraphicObject>>& objects) override;
  void Refreshed() override;
  void ZoomChanged(double factor) override;
  void WindowCommandRun() override;
  void CommandStarted() override;
  void CommandEnded() override;
  void HandlerFailed(const std::string& event, const std::string& what) override;

  void BuildMenus();
  // Asks for the name to save the active document under, then saves it.
  void SaveAsAsked();
  // Works out whether the tooltip may be seen and tells the gate.
  void UpdateToolTipAllowed();
  // The Links panel and what it asks of the window.
  void BuildLinksPanel();
  // Shows the sheet of a Links panel row and outlines its object.
  void ShowLinkRow(const report::LinkRow& row);
  // Catches up with the host: tabs for the open documents, the active one
  // current, titles, sheets, zoom and the actions' states.
  void Sync();
  void ScheduleSync();
  DocumentPage* AddPage(const std::shared_ptr<host::Document>& document);
  void ConnectCanvas(DocumentPage* page);
  void ApplyCursor();
  // Fits the current page's drawing to its canvas through the window
  // command, when it is the active document's and no host call is under way.
  void FitCurrentPage();
  // Tells the host the size of the drawing area the window command fits to.
  void TellWindowSize(QSize canvas);
  // Shows a message in a box named `name`, waiting for the user when the
  // options say so.
  void ShowMessage(const QString& name, const QString& title, const QString& text,
                   const QString& details);
  // Asks whether to save a modified document before it closes; false when
  // the user cancelled.
  bool ConfirmClose(DocumentPage* page);
  void CloseDocument(DocumentPage* page);
  void RememberRecent(const std::string& path);
  void RebuildRecentMenu();
  std::int32_t ChooseFromMenu(const substitute::Menu& menu);

  substitute::Host& host_;
  wiring::CommandWiring& wiring_;
  DesktopPlatform& platform_;
  ViewerOptions options_;
  CursorLibrary cursors_;
  bool attached_ = true;

  QTabWidget* documents_ = nullptr;
  QStackedWidget* central_ = nullptr;
  QLabel* empty_hint_ = nullptr;
  StatusText* status_line_ = nullptr;
  QAction* start_action_ = nullptr;
  QAction* end_action_ = nullptr;
  QAction* save_action_ = nullptr;
  QAction* save_as_action_ = nullptr;
  QAction* close_action_ = nullptr;
  QAction* fit_action_ = nullptr;
  QAction* zoom_in_action_ = nullptr;
  QAction* zoom_out_action_ = nullptr;
  QAction* link_map_action_ = nullptr;
  QAction* links_here_action_ = nullptr;
  QMenu* recent_menu_ = nullptr;
  platform::services::PosixFileProbe file_probe_;
  std::shared_ptr<host::Application> application_;
  LinksPanel* links_panel_ = nullptr;
  QPointer<LinkMapWindow> link_map_;
  std::string links_document_;  // the drawing the panel last read
  std::uint64_t links_changes_ = 0;  // and how many changes it had then
  std::function<void(bool)> tooltip_gate_;
  bool pointer_on_sheet_ = false;
  bool other_window_in_front_ = false;
  bool application_active_ = true;
  int menus_up_ = 0;

  int depth_ = 0;         // host calls under way (nested in modal loops)
  bool syncing_ = false;  // Sync changes tabs: their signals are not the user's
  bool sync_scheduled_ = false;
  bool fitting_ = false;           // the viewer runs the window command itself
  std::optional<QCursor> cursor_;  // the command's cursor, none: the viewer's own
  std::unordered_set<const substitute::model::ObjectModel*> marks_;
  std::optional<QPoint> last_pointer_;
};

}  // namespace desktop
