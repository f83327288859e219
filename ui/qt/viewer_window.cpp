// SPDX-License-Identifier: Apache-2.0
#include "ui/qt/viewer_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QSettings>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <exception>
#include <iostream>

#include "host/error.h"
#include "report/link_check.h"
#include "report/link_graph.h"
#include "services/display_path.h"
#include "services/graphviz.h"
#include "ui/qt/dialog_parts.h"
#include "ui/qt/folder_links.h"
#include "ui/qt/link_map_window.h"
#include "ui/qt/links_panel.h"
#include "ui/qt/popup_menu.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/rename_sheet_dialog.h"

namespace desktop {

namespace {

// Pixels left free on each side of a drawing fitted to its window.
constexpr int kFitMargin = 16;
// How long the status line tells of a save.
constexpr int kSavedMessageMs = 5000;

// The local drawings and symbol files among dropped URLs.
QStringList DroppedFiles(const QMimeData* data) {
  QStringList files;
  if (data == nullptr || !data->hasUrls()) return files;
  for (const QUrl& url : data->urls()) {
    // Any local file counts here, whatever its suffix. If the host refuses one with an exception,
    // the Drive() inside OpenDrawing() shows why.
    if (url.isLocalFile()) files << url.toLocalFile();
  }
  return files;
}

QString FileName(const std::string& path) { return QFileInfo(FromUtf8(path)).fileName(); }

}  // namespace

// ---- ViewerWindow ------------------------------------------------------------------

ViewerWindow::ViewerWindow(wiring::CommandWiring& wiring, DesktopPlatform& platform,
                           ViewerOptions options)
    : host_(wiring.Host()),
      wiring_(wiring),
      platform_(platform),
      options_(std::move(options)),
      cursors_(wiring.Platform().Resources()) {
  setObjectName("viewerWindow");
  setWindowTitle(tr("Drawing Viewer"));
  setAcceptDrops(true);
  // The middle of the window has two faces: Sync() shows the hint while there are no tabs and the
  // tabs as soon as there is one.
  central_ = new QStackedWidget(this);
  empty_hint_ = new QLabel(
      tr("Open a drawing with File > Open… (Ctrl+O),\nor drop a drawing (.tsq) or a symbol file "
         "(.sym) on this window."),
      central_);
  empty_hint_->setObjectName("emptyHint");
  empty_hint_->setAlignment(Qt::AlignCenter);
  empty_hint_->setEnabled(false);  // drawn in the greyed text colour
  documents_ = new QTabWidget(central_);
  documents_->setObjectName("documentTabs");
  documents_->setTabsClosable(true);
  documents_->setDocumentMode(true);
  documents_->setMovable(false);
  central_->addWidget(empty_hint_);
  central_->addWidget(documents_);
  setCentralWidget(central_);
  status_line_ = new StatusText(this);
  status_line_->setObjectName("statusText");
  statusBar()->addWidget(status_line_, 1);
  // The panel comes before the menus, because BuildMenus() puts the panel's toggle action into the
  // View menu.
  BuildLinksPanel();
  BuildMenus();
  // A comfortable size that still fits the screen.
  resize(WithinScreen(QSize(960, 720)));

  connect(documents_, &QTabWidget::currentChanged, this, [this](int) {
    // Sync() selects tabs itself while syncing_ is set. Without this test such a change would
    // drive the host again from inside the catch-up.
    if (syncing_) return;
    DocumentPage* page = CurrentPage();
    if (page == nullptr || page->Document() == host_.ActiveDocument()) return;
    // Choosing a tab activates its document, as the host's window list does.
    const std::string full_name = page->FullName();
    Drive([this, full_name] { host_.OpenDocument(full_name); });
  });
  connect(documents_, &QTabWidget::tabCloseRequested, this, [this](int index) {
    if (auto* page = qobject_cast<DocumentPage*>(documents_->widget(index))) CloseDocument(page);
  });

  // From here on the host, the timers, the screen and the dialogs hold callbacks into this window.
  // Shutdown() takes each of them back, so a callback added here needs its counterpart there.
  host_.AddObserver(this);
  host_.SetMenuChooser([this](const substitute::Menu& menu) { return ChooseFromMenu(menu); });
  // Timer ticks run through Drive() like the user's actions, so a tick that throws gives a message
  // box and what it changed is shown.
  platform_.Timers().SetDispatch([this](const std::function<void()>& tick) { Drive(tick); });
  platform_.Screen().SetPointerSource([this] { return LastPointer(); });
  platform_.Dialogs().SetParent(this);
  platform_.Dialogs().SetStartFolder([this] { return ActiveFolder(); });
  // The tooltip goes when another window takes the front, of this program
  // or another.
  connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
    // A null focus window means that no window of this program has the focus. That case is left to
    // the application state handled below.
    other_window_in_front_ = focus != nullptr && focus != windowHandle();
    UpdateToolTipAllowed();
  });
  connect(qApp, &QGuiApplication::applicationStateChanged, this,
          [this](Qt::ApplicationState state) {
            application_active_ = state == Qt::ApplicationActive;
            UpdateToolTipAllowed();
          });
  RebuildRecentMenu();
  // Documents that were open before the observer was added raise no event any more, so their tabs
  // are made by this first pass.
  Sync();
}

ViewerWindow::~ViewerWindow() { Shutdown(); }

// A second call returns at once, so the destructor may follow an explicit call. Once attached_ is
// false, Drive(), Sync() and a catch-up still waiting in the event queue do nothing.
void ViewerWindow::Shutdown() {
  if (!attached_) return;
  attached_ = false;
  platform_.Timers().SetDispatch({});
  platform_.Screen().SetPointerSource({});
  platform_.Dialogs().SetParent(nullptr);
  platform_.Dialogs().SetStartFolder({});
  host_.SetMenuChooser({});
  // The observer goes before the command is cancelled, so that the events of its ending no longer
  // reach the tabs and actions of a window that is closing.
  host_.RemoveObserver(this);
  // The program quits: the running command ends first, then lets go.
  host_.CancelCommand();
  wiring_.ReleaseCommand();
  // Called directly, since Drive() no longer runs anything at this point.
  host_.RunPending();
}

// Keeps the application object in application_, which RenameSheetAsked() and ShowLinkMap() use
// later as well. The hooks lead the panel's access to the host through this window, so that its
// actions get the error box and the catch-up of Drive().
void ViewerWindow::BuildLinksPanel() {
  application_ = host_.Application();
  LinksPanelHooks hooks;
  hooks.document = [this] { return host_.ActiveDocument(); };
  hooks.drive = [this](const std::function<void()>& action) { Drive(action); };
  hooks.show = [this](const report::LinkRow& row) { ShowLinkRow(row); };
  hooks.namer = [this](const std::shared_ptr<host::GraphicObject>& object) {
    return host_.ObjectId(object);
  };
  hooks.open = [this](const report::LinkRow& row) {
    OpenAtObject(row.drawing, row.sheet, row.object);
  };
  links_panel_ = new LinksPanel(*application_, file_probe_, std::move(hooks), this);
  addDockWidget(Qt::BottomDockWidgetArea, links_panel_);
}

// Shows the object of a row from the Links panel. A row that lacks either the sheet or the object
// is passed over without a message.
void ViewerWindow::ShowLinkRow(const report::LinkRow& row) {
  if (!row.on_sheet || !row.graphic) return;
  const std::shared_ptr<host::Sheet> sheet = row.on_sheet;
  Drive([sheet] { sheet->Activate(); });
  if (DocumentPage* page = CurrentPage()) {
    // A nested Drive() returns without Sync(), so the page is brought level here in both cases
    // before the object is chosen on it.
    page->SyncSheets();
    page->Canvas()->SetChosen(host_.ModelOf(row.graphic));
  }
}

// Opens the drawing, then activates the sheet and looks up the object within one Drive(), and last
// marks the object on the canvas. The result is false only when the drawing did not open or no tab
// is current. A sheet or object that is not found still gives true, with the drawing in front.
bool ViewerWindow::OpenAtObject(const std::string& drawing, const std::string& sheet,
                                const std::string& object) {
  if (!OpenDrawing(drawing)) return false;
  std::shared_ptr<host::GraphicObject> found;
  Drive([&] {
    const std::shared_ptr<host::Document> document = host_.ActiveDocument();
    if (!document) return;
    for (const auto& one : document->Sheets()) {
      if (host::Required(one).Name() == sheet) {
        one->Activate();
        break;
      }
    }
    if (!object.empty()) found = host_.FindObject(object);
  });
  DocumentPage* page = CurrentPage();
  if (page == nullptr) return false;
  page->SyncSheets();
  SheetCanvas* canvas = page->Canvas();
  canvas->SetChosen(host_.ModelOf(found));
  if (found) {
    // The object is brought into view when it lies outside it.
    const auto [x, y] = host_.CentreOf(found);
    // The object's centre is turned from drawing coordinates into widget pixels and decides alone:
    // an object whose centre is in view does not move the drawing, even if a part of it lies
    // outside.
    if (!canvas->rect().contains(canvas->ToWidget(x, y).toPoint())) canvas->ScrollTo({x, y});
  }
  return true;
}

void ViewerWindow::RenameSheetAsked(int index) {
  DocumentPage* page = CurrentPage();
  std::shared_ptr<host::Document> document = host_.ActiveDocument();
  // The dialog gets its file name from the page and its sheet name from the document, so both must
  // be the same drawing.
  if (page == nullptr || !document || page->Document() != document) return;
  std::string sheet;
  Drive([&] {
    const std::vector<std::shared_ptr<host::Sheet>>& sheets = document->Sheets();
    if (index >= 0 && static_cast<std::size_t>(index) < sheets.size()) {
      sheet = host::Required(sheets[static_cast<std::size_t>(index)]).Name();
    }
  });
  // The name stays empty when the index is past the last sheet or when the lookup threw. In the
  // second case Drive() has shown the message already.
  if (sheet.empty()) return;
  RenameSheetHooks hooks;
  hooks.drive = [this](const std::function<void()>& action) { Drive(action); };
  hooks.rename = [this](const std::shared_ptr<host::Document>& renamed, const std::string& from,
                        const std::string& to) { host_.RenameSheet(renamed, from, to); };
  hooks.namer = [this](const std::shared_ptr<host::GraphicObject>& object) {
    return host_.ObjectId(object);
  };
  // Answers whether a drawing is open here with unsaved changes. Both paths are made absolute
  // first, so that a relative and a full spelling of one file match. Symbolic links are not
  // resolved, and a file in no tab counts as unchanged.
  hooks.unsaved = [this](const std::string& path) {
    const QString wanted = QFileInfo(FromUtf8(path)).absoluteFilePath();
    for (int i = 0; i < documents_->count(); ++i) {
      auto* other = qobject_cast<DocumentPage*>(documents_->widget(i));
      if (other != nullptr && QFileInfo(FromUtf8(other->FullName())).absoluteFilePath() == wanted) {
        try {
          return host_.IsModified(other->Document());
        } catch (const host::Error&) {
          // A tab can outlive its document until the next Sync(). Such a drawing counts as
          // unchanged.
          return false;
        }
      }
    }
    return false;
  };
  RenameSheetDialog dialog(*application_, file_probe_, page->FullName(), sheet, std::move(hooks),
                           this);
  dialog.exec();
  if (dialog.Applied()) {
    statusBar()->showMessage(
        tr("Renamed the sheet; %n drawing(s) saved.", "", static_cast<int>(dialog.Saved())),
        kSavedMessageMs);
  }
  Sync();
}

// Null until ShowLinkMap() has made the window.
LinkMapWindow* ViewerWindow::LinkMap() const { return link_map_.data(); }

// Reads the links of the drawings in the current drawing's folder, checks them, turns them into a
// graph text and has that laid out as SVG for the map window. If reading or checking throws, read
// stays false: Drive() has shown the reason and no map window opens.
void ViewerWindow::ShowLinkMap() {
  DocumentPage* page = CurrentPage();
  if (page == nullptr || !host_.ActiveDocument()) return;
  const std::string folder = FolderOf(page->FullName());
  FolderLinks links;
  bool read = false;
  Drive([&] {
    links = ReadFolderLinks(*application_, folder,
                            [this](const auto& object) { return host_.ObjectId(object); });
    report::CheckLinks(*application_, file_probe_, links.rows);
    read = true;
  });
  if (!read) return;
  const std::string dot = report::LinkGraph(links.rows, file_probe_, [&](const std::string& path) {
    return platform::services::DisplayPath(path, folder);
  });
  // One map window serves every call. A later map replaces the contents of the first.
  if (!link_map_) link_map_ = new LinkMapWindow(this);
  QStringList errors;
  for (const std::string& error : links.errors) errors << FromUtf8(error);
  // A failed layout is told in the map window itself instead of a message box, and a missing dot
  // program gets a text of its own that names the package to install.
  try {
    const std::string svg = platform::services::RenderSvg(dot);
    // Drawings that could not be read do not stop the map. They are listed below it, two of them
    // joined by a semicolon, and with none the text is empty.
    link_map_->ShowMap(FromUtf8(folder), QByteArray::fromStdString(svg),
                       errors.isEmpty() ? QString() : tr("Not read: %1").arg(errors.join("; ")));
  } catch (const platform::services::GraphvizError& error) {
    link_map_->ShowProblem(
        FromUtf8(folder),
        error.Why() == platform::services::GraphvizError::Kind::kMissing
            ? tr("The link map is laid out by Graphviz's dot program, which is not installed "
                 "(Debian's package graphviz).")
            : tr("The link map could not be laid out: %1").arg(FromUtf8(error.what())));
  }
  link_map_->show();
  link_map_->raise();
  link_map_->activateWindow();
}

// Builds the menus and the tool bar. The actions kept in members are the ones Sync() enables and
// disables, and RebuildRecentMenu() fills recent_menu_, so this must run before either of them.
void ViewerWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu(tr("&File"));
  file->setObjectName("menuFile");
  QAction* open = file->addAction(tr("&Open…"));
  open->setObjectName("actionOpen");
  open->setShortcut(QKeySequence::Open);
  connect(open, &QAction::triggered, this, [this] {
    const QStringList paths = QFileDialog::getOpenFileNames(
        this, tr("Open Drawing"), ActiveFolder(),
        tr("Drawings and symbols (*.tsq *.sym);;Drawings (*.tsq);;Symbol files (*.sym);;All "
           "files (*)"));
    // Each file has its own Drive(), so one that fails shows its box and the next ones still open.
    for (const QString& path : paths) OpenDrawing(path.toStdString());
  });
  recent_menu_ = file->addMenu(tr("Open &Recent"));
  recent_menu_->setObjectName("menuRecent");
  file->addSeparator();
  save_action_ = file->addAction(tr("&Save"));
  save_action_->setObjectName("actionSave");
  save_action_->setShortcut(QKeySequence::Save);
  connect(save_action_, &QAction::triggered, this, [this] { SaveActive(); });
  save_as_action_ = file->addAction(tr("Save &As…"));
  save_as_action_->setObjectName("actionSaveAs");
  save_as_action_->setShortcut(QKeySequence::SaveAs);
  connect(save_as_action_, &QAction::triggered, this, [this] { SaveAsAsked(); });
  close_action_ = file->addAction(tr("&Close"));
  close_action_->setObjectName("actionClose");
  close_action_->setShortcut(QKeySequence::Close);
  connect(close_action_, &QAction::triggered, this, [this] {
    if (DocumentPage* page = CurrentPage()) CloseDocument(page);
  });
  file->addSeparator();
  QAction* quit = file->addAction(tr("&Quit"));
  quit->setObjectName("actionQuit");
  quit->setShortcut(QKeySequence::Quit);
  // Quitting closes the window, which leads through closeEvent() and its questions about unsaved
  // drawings.
  connect(quit, &QAction::triggered, this, &QWidget::close);

  QMenu* view = menuBar()->addMenu(tr("&View"));
  view->setObjectName("menuView");
  // Runs one change on the active window and does nothing when there is none. The slots below
  // capture this helper by value, since it is a local that is gone when they run.
  auto on_window = [this](void (*change)(host::Window&)) {
    Drive([this, change] {
      if (std::shared_ptr<host::Window> window = host_.ActiveWindow()) change(*window);
    });
  };
  zoom_in_action_ = view->addAction(tr("Zoom &In"));
  zoom_in_action_->setObjectName("actionZoomIn");
  zoom_in_action_->setShortcut(QKeySequence::ZoomIn);
  connect(zoom_in_action_, &QAction::triggered, this, [on_window] {
    // Each step doubles the factor and Zoom Out halves it, so one step in and one out lead back:
    // 1.5 becomes 3.0 and then 1.5 again.
    on_window([](host::Window& window) { window.SetZoomFactor(window.ZoomFactor() * 2.0); });
  });
  zoom_out_action_ = view->addAction(tr("Zoom &Out"));
  zoom_out_action_->setObjectName("actionZoomOut");
  zoom_out_action_->setShortcut(QKeySequence::ZoomOut);
  connect(zoom_out_action_, &QAction::triggered, this, [on_window] {
    on_window([](host::Window& window) { window.SetZoomFactor(window.ZoomFactor() / 2.0); });
  });
  fit_action_ = view->addAction(tr("&Fit to Window"));
  fit_action_->setObjectName("actionFit");
  fit_action_->setShortcut(QKeySequence("Ctrl+0"));
  connect(fit_action_, &QAction::triggered, this,
          [on_window] { on_window([](host::Window& window) { window.WindowCommand(); }); });
  view->addSeparator();
  QAction* links = links_panel_->toggleViewAction();
  links->setObjectName("actionLinksPanel");
  links->setText(tr("&Links Panel"));
  view->addAction(links);
  links_here_action_ = view->addAction(tr("Links &Here"));
  links_here_action_->setObjectName("actionLinksHere");
  links_here_action_->setToolTip(
      tr("The links of the drawings in this drawing's folder that open the active sheet"));
  connect(links_here_action_, &QAction::triggered, this, [this] { links_panel_->ShowLinksHere(); });
  link_map_action_ = view->addAction(tr("Show Link &Map"));
  link_map_action_->setObjectName("actionLinkMap");
  link_map_action_->setToolTip(
      tr("A picture of the links of the drawings in this drawing's folder"));
  connect(link_map_action_, &QAction::triggered, this, [this] { ShowLinkMap(); });

  QMenu* command = menuBar()->addMenu(tr("&Command"));
  command->setObjectName("menuCommand");
  start_action_ = command->addAction(tr("&Hyperlinks"));
  start_action_->setObjectName("actionHyperlinks");
  start_action_->setShortcut(QKeySequence("Ctrl+K"));
  start_action_->setToolTip(tr("Start the hyperlink command (Ctrl+K)"));
  connect(start_action_, &QAction::triggered, this, [this] { StartCommand(); });
  end_action_ = command->addAction(tr("&End Command"));
  end_action_->setObjectName("actionEndCommand");
  // Sync() enables this action only while a command runs. At other times the disabled action
  // leaves the Escape key alone.
  end_action_->setShortcut(QKeySequence(Qt::Key_Escape));
  connect(end_action_, &QAction::triggered, this, [this] { EndCommand(); });

  // No tooltip over the window's own menus.
  for (QMenu* menu : {file, view, command}) {
    connect(menu, &QMenu::aboutToShow, this, [this] {
      // One count serves these menus, the menu of a sheet tab and the menus a command shows. A
      // tooltip is allowed only while it is 0.
      ++menus_up_;
      UpdateToolTipAllowed();
    });
    connect(menu, &QMenu::aboutToHide, this, [this] {
      // The count stops at 0. At -1 the test for 0 in UpdateToolTipAllowed() would fail and hold
      // the tooltip back with no menu open.
      menus_up_ = std::max(menus_up_ - 1, 0);
      UpdateToolTipAllowed();
    });
  }

  QToolBar* tools = addToolBar(tr("Command"));
  tools->setObjectName("commandToolBar");
  tools->setMovable(false);
  tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
  tools->addAction(start_action_);
}

void ViewerWindow::SaveAsAsked() {
  std::shared_ptr<host::Document> document = host_.ActiveDocument();
  DocumentPage* page = CurrentPage();
  if (!document || page == nullptr) return;
  const QFileInfo current(FromUtf8(page->FullName()));
  // The current suffix decides the kind offered: "part.SYM" stays a symbol file, and anything else
  // is saved as a drawing.
  const bool symbol = current.suffix().compare("sym", Qt::CaseInsensitive) == 0;
  QFileDialog dialog(this, tr("Save Drawing As"), current.absolutePath(),
                     symbol ? tr("Symbol files (*.sym)") : tr("Drawings (*.tsq)"));
  dialog.setObjectName("saveFileDialog");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // A name typed without a suffix gets this one, so "plan" becomes "plan.tsq" for a drawing.
  dialog.setDefaultSuffix(symbol ? "sym" : "tsq");
  if (!platform_.Dialogs().NativeFileDialog()) dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.selectFile(current.fileName());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  SaveActiveAs(dialog.selectedFiles().front().toStdString());
}

// ---- driving the host -----------------------------------------------------------------

void ViewerWindow::Drive(const std::function<void()>& action) {
  // Runs an action on the host and turns an exception into a message box. The outermost call then
  // also runs the host's pending work, lets go of an ended command and syncs the window. An
  // exception is not passed on, and after Shutdown() the action is not run at all, so callers
  // learn of success from a flag that the action sets as its last step.
  if (!attached_) return;
  // Counts the calls under way. While a command's menu waits inside a host call, depth_ is 1. A
  // timer tick then raises it to 2, drops it back to 1 and returns early, leaving the rest to the
  // outer call.
  ++depth_;
  std::optional<std::string> failure;
  try {
    action();
  } catch (const std::exception& error) {
    failure = error.what();
  }
  // Lowered before the box is shown: a blocking box runs its own event loop, and what the user or
  // a timer does there should count as outermost again if this call was.
  --depth_;
  if (failure) ShowMessage("problemBox", tr("Drawing Viewer"), FromUtf8(*failure), QString());
  // Inside a modal loop another host call is still under way: its caller
  // runs the pending work once it returns, as the host's own loop does.
  if (depth_ > 0 || !attached_) return;
  // The order matters. Pending work may still end the command, the command is let go only when the
  // host no longer runs it, and Sync() then shows the final state.
  host_.RunPending();
  if (wiring_.Command() && !host_.CommandRunning()) wiring_.ReleaseCommand();
  Sync();
}

// The host activates a drawing that is open already with the same call, as the tab bar relies on.
// The result is true only if the call returned without an exception.
bool ViewerWindow::OpenDrawing(const std::string& path) {
  bool opened = false;
  Drive([&] {
    host_.OpenDocument(path);
    opened = true;
  });
  return opened;
}

bool ViewerWindow::SaveActive() {
  std::shared_ptr<host::Document> document = host_.ActiveDocument();
  if (!document) return false;
  bool saved = false;
  Drive([&] {
    host_.SaveDocument(document);
    saved = true;
  });
  return saved;
}

// Saves a copy, opens it and then closes the old document. The old one stays open until the copy
// has been both written and opened, so a failure at either step returns false with the drawing and
// its changes still there.
bool ViewerWindow::SaveActiveAs(const std::string& path) {
  std::shared_ptr<host::Document> document = host_.ActiveDocument();
  DocumentPage* page = CurrentPage();
  if (!document || page == nullptr || page->Document() != document) return false;
  const QString target = QFileInfo(FromUtf8(path)).absoluteFilePath();
  // Under its own name there is no second document to open and close, so this is a plain save.
  if (target == QFileInfo(FromUtf8(page->FullName())).absoluteFilePath()) return SaveActive();
  for (int i = 0; i < documents_->count(); ++i) {
    auto* other = qobject_cast<DocumentPage*>(documents_->widget(i));
    // Writing over a file that another tab shows would leave that tab with contents that no longer
    // match its file.
    if (other != nullptr && QFileInfo(FromUtf8(other->FullName())).absoluteFilePath() == target) {
      ShowMessage("problemBox", tr("Drawing Viewer"),
                  tr("%1 is open in another tab: close it before saving over it.")
                      .arg(QFileInfo(target).fileName()),
                  QString());
      return false;
    }
  }
  bool saved = false;
  Drive([&] {
    host_.SaveCopy(document, target.toStdString());
    saved = true;
  });
  if (!saved) return false;
  // The drawing goes on under its new name: the copy opens, the old
  // document closes without asking, as its changes are in the copy.
  const bool running = host_.CommandRunning();
  if (!OpenDrawing(target.toStdString())) return false;
  Drive([this, document] { host_.CloseDocument(document); });
  // If the command ended on the way from the old document to the copy, it is started again, so
  // that a save under a new name does not stop the user's work. A command that was not running
  // before stays off.
  if (running && !host_.CommandRunning()) StartCommand();
  statusBar()->showMessage(tr("Saved as %1").arg(QFileInfo(target).fileName()), kSavedMessageMs);
  return true;
}

// The gate hears the present state at once and need not wait for the next change.
void ViewerWindow::SetToolTipGate(std::function<void(bool)> gate) {
  tooltip_gate_ = std::move(gate);
  UpdateToolTipAllowed();
}

// Works out the answer from all conditions anew and tells the gate, even if it is the same as
// before. Nothing watches the members used here, so code that changes pointer_on_sheet_,
// application_active_, other_window_in_front_ or menus_up_ must call this afterwards. Open popups
// and modal dialogs are asked of Qt at that moment.
void ViewerWindow::UpdateToolTipAllowed() {
  const bool allowed = pointer_on_sheet_ && application_active_ && !other_window_in_front_ &&
                       menus_up_ == 0 && QApplication::activePopupWidget() == nullptr &&
                       QApplication::activeModalWidget() == nullptr;
  if (tooltip_gate_) tooltip_gate_(allowed);
}

// Asked anew by each file dialog, so it starts beside the drawing of the current tab, or in the
// working directory when there is no tab.
QString ViewerWindow::ActiveFolder() const {
  if (DocumentPage* page = CurrentPage())
    return QFileInfo(FromUtf8(page->FullName())).absolutePath();
  return QDir::currentPath();
}

// Does nothing while a command runs or without a drawing, so Ctrl+K cannot start a second command
// over the first.
void ViewerWindow::StartCommand() {
  if (host_.CommandRunning() || !host_.ActiveDocument()) return;
  Drive([this] { wiring_.StartCommand(); });
}

void ViewerWindow::EndCommand() {
  // The command object is not released here: Drive() does that afterwards, once the host says the
  // command no longer runs.
  Drive([this] { host_.CancelCommand(); });
}

bool ViewerWindow::CommandRunning() const { return host_.CommandRunning(); }

// Null while there are no tabs, as qobject_cast passes a null widget through.
DocumentPage* ViewerWindow::CurrentPage() const {
  return qobject_cast<DocumentPage*>(documents_->currentWidget());
}

DocumentPage* ViewerWindow::PageOf(const std::string& full_name) const {
  for (int i = 0; i < documents_->count(); ++i) {
    auto* page = qobject_cast<DocumentPage*>(documents_->widget(i));
    // Compared letter for letter, unlike the paths in SaveActiveAs(), so the name must be spelled
    // as the document gave it when its page was made.
    if (page != nullptr && page->FullName() == full_name) return page;
  }
  return nullptr;
}

// The screen position that a canvas last reported, or the system's pointer before the first
// report.
QPoint ViewerWindow::LastPointer() const { return last_pointer_.value_or(QCursor::pos()); }

// ---- catching up with the host --------------------------------------------------------

void ViewerWindow::ScheduleSync() {
  // Host events arrive while the host is still at work, so the catch-up waits for the event loop.
  // Several events in a row share one pass. The flag falls before Sync(), so that an event raised
  // during the pass can ask for another, and attached_ is tested late because Shutdown() may have
  // come in between.
  if (sync_scheduled_) return;
  sync_scheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    sync_scheduled_ = false;
    if (attached_) Sync();
  });
}

// Returns null when the document cannot tell its name. It then has no tab, and the next Sync()
// tries again.
DocumentPage* ViewerWindow::AddPage(const std::shared_ptr<host::Document>& document) {
  std::string full_name;
  try {
    full_name = document->FullName();
  } catch (const std::exception& error) {
    std::cerr << "a document without a name: " << error.what() << '\n';
    return nullptr;
  }
  auto* page = new DocumentPage(document, full_name, host_.DrawingOf(document), documents_);
  // The label stays empty here, because Sync() writes the text and tooltip of all tabs right after
  // adding pages.
  documents_->addTab(page, QString());
  ConnectCanvas(page);
  // Every new tab passes here, so the recent list also takes in drawings that were dropped, linked
  // to or saved under a new name.
  RememberRecent(full_name);
  return page;
}

void ViewerWindow::ConnectCanvas(DocumentPage* page) {
  SheetCanvas* canvas = page->Canvas();
  connect(canvas, &SheetCanvas::pointerMoved, this, [this](QPointF at, QPoint global) {
    // Stored before the host is driven, because the host can ask for the pointer through
    // LastPointer() while it handles the move.
    last_pointer_ = global;
    // The tooltip state changes on entering the sheet, not with each move across it.
    if (!pointer_on_sheet_) {
      pointer_on_sheet_ = true;
      UpdateToolTipAllowed();
    }
    Drive([this, at] { host_.MouseMove(at.x(), at.y()); });
  });
  connect(canvas, &SheetCanvas::pointerLeft, this, [this] {
    pointer_on_sheet_ = false;
    UpdateToolTipAllowed();
  });
  connect(canvas, &SheetCanvas::clicked, this, [this](int button, QPointF at, QPoint global) {
    last_pointer_ = global;
    Drive([this, button, at] {
      host_.MouseClick(static_cast<std::int16_t>(button), at.x(), at.y());
    });
  });
  // The canvas sends the new zoom factor itself, not a multiplier as the View menu uses.
  connect(canvas, &SheetCanvas::zoomRequested, this, [this](double factor) {
    Drive([this, factor] {
      if (std::shared_ptr<host::Window> window = host_.ActiveWindow())
        window->SetZoomFactor(factor);
    });
  });
  connect(canvas, &SheetCanvas::resized, this, [this, page](QSize size) {
    // The host is told of one window size, and the current page alone speaks for it. Pages behind
    // it may be resized too and are passed over.
    if (page != CurrentPage() || size.isEmpty()) return;
    // The window command fits the drawing to the canvas.
    TellWindowSize(size);
    // After the user has zoomed, ZoomChanged() has turned this off, and the drawing keeps its
    // scale when the window grows or shrinks.
    if (page->Canvas()->AutoFit()) FitCurrentPage();
  });
  connect(page->SheetTabs(), &QTabBar::currentChanged, this, [this, page](int index) {
    // Skips the changes that Sync() makes itself, and -1, which QTabBar reports when no tab is
    // left.
    if (syncing_ || index < 0) return;
    std::shared_ptr<host::Document> document = page->Document();
    Drive([document, index] {
      // A copy of the list, so that it stays whole while Activate() runs host code.
      std::vector<std::shared_ptr<host::Sheet>> sheets = document->Sheets();
      if (static_cast<std::size_t>(index) < sheets.size()) {
        sheets[static_cast<std::size_t>(index)]->Activate();
      }
    });
  });
  // Rename sheet… on a sheet tab's menu.
  QTabBar* tabs = page->SheetTabs();
  tabs->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(tabs, &QWidget::customContextMenuRequested, this, [this, page, tabs](QPoint at) {
    const int index = tabs->tabAt(at);
    // tabAt() gives -1 beside the tabs. The page must be the current one, since RenameSheetAsked()
    // applies the index to that page's document.
    if (index < 0 || page != CurrentPage()) return;
    QMenu menu(this);
    menu.setObjectName("sheetTabMenu");
    QAction* rename = menu.addAction(tr("&Rename Sheet…"));
    rename->setObjectName("actionRenameSheet");
    // This menu is not connected to the counting in BuildMenus(), so it is counted by hand for as
    // long as exec() blocks.
    ++menus_up_;
    UpdateToolTipAllowed();
    QAction* chosen = menu.exec(tabs->mapToGlobal(at));
    menus_up_ = std::max(menus_up_ - 1, 0);
    UpdateToolTipAllowed();
    // A menu dismissed without a choice returns null, which does not equal the action.
    if (chosen == rename) RenameSheetAsked(index);
  });
  // A page added while a command runs takes over the cursor set earlier. ApplyCursor() reached
  // only the pages that existed then.
  if (cursor_) canvas->setCursor(*cursor_);
}

// Brings tabs, labels, marks, actions and the Links panel level with the host. Tabs of closed
// documents go first, then new documents get theirs, and then the active one is selected. While
// syncing_ is set, the tab signals this raises do not drive the host.
void ViewerWindow::Sync() {
  if (!attached_) return;
  syncing_ = true;
  const std::vector<std::shared_ptr<host::Document>> open = host_.OpenDocuments();
  // Counted backwards, because removeTab() moves later tabs down: when tab 1 of 0 to 2 goes, the
  // old tab 2 becomes 1, and it has been looked at already.
  for (int i = documents_->count() - 1; i >= 0; --i) {
    auto* page = qobject_cast<DocumentPage*>(documents_->widget(i));
    if (page == nullptr || std::find(open.begin(), open.end(), page->Document()) == open.end()) {
      documents_->removeTab(i);
      // removeTab() does not delete the page. It is deleted later, because this pass may have been
      // started by a signal of that page's own canvas.
      if (page != nullptr) page->deleteLater();
    }
  }
  for (const auto& document : open) {
    bool shown = false;
    for (int i = 0; i < documents_->count() && !shown; ++i) {
      auto* page = qobject_cast<DocumentPage*>(documents_->widget(i));
      shown = page != nullptr && page->Document() == document;
    }
    if (!shown) AddPage(document);
  }
  central_->setCurrentWidget(documents_->count() > 0 ? static_cast<QWidget*>(documents_)
                                                     : empty_hint_);
  const std::shared_ptr<host::Document> active = host_.ActiveDocument();
  for (int i = 0; i < documents_->count(); ++i) {
    auto* page = qobject_cast<DocumentPage*>(documents_->widget(i));
    if (page == nullptr) continue;
    const bool modified = host_.IsModified(page->Document());
    // A changed drawing carries a star: "plan.tsq" becomes "plan.tsq*". The full path is in the
    // tooltip.
    documents_->setTabText(
        i, QFileInfo(FromUtf8(page->FullName())).fileName() + (modified ? "*" : ""));
    documents_->setTabToolTip(i, FromUtf8(page->FullName()));
    page->SyncSheets();
    page->Canvas()->SetZoom(host_.ZoomFactorOf(page->Document()));
    page->Canvas()->SetMarks(marks_);
    if (page->Document() == active) documents_->setCurrentIndex(i);
  }
  syncing_ = false;

  // Read only now, since the loop above may have selected another tab.
  DocumentPage* current = CurrentPage();
  const bool running = host_.CommandRunning();
  // Start and end exclude each other: one needs that no command runs, the other that one does.
  start_action_->setEnabled(!running && active != nullptr);
  end_action_->setEnabled(running);
  save_action_->setEnabled(active != nullptr);
  save_as_action_->setEnabled(active != nullptr && current != nullptr);
  close_action_->setEnabled(current != nullptr);
  fit_action_->setEnabled(active != nullptr);
  zoom_in_action_->setEnabled(active != nullptr);
  zoom_out_action_->setEnabled(active != nullptr);
  link_map_action_->setEnabled(active != nullptr && current != nullptr);
  links_here_action_->setEnabled(active != nullptr && current != nullptr);
  setWindowTitle(current != nullptr ? tr("%1 – Drawing Viewer").arg(FileName(current->FullName()))
                                    : tr("Drawing Viewer"));

  // A drawing shown for the first time is fitted to the window.
  if (current != nullptr && !current->Canvas()->Placed()) FitCurrentPage();

  // The Links panel follows the active drawing and every change of it.
  const std::string reported = active != nullptr && current != nullptr ? current->FullName() : "";
  // The panel waits while a host call is under way. The stored name and count then stay as they
  // are, so the pass after that call still sees the difference.
  if (depth_ == 0) {
    const std::uint64_t changes = reported.empty() ? 0 : host_.ChangesOf(active);
    // Another drawing, or none, calls for Refresh(), and a new change count of the same drawing
    // for Update(). With count 7 stored, a pass that finds 7 leaves the panel alone and one that
    // finds 8 updates it.
    if (reported != links_document_) {
      links_document_ = reported;
      links_changes_ = changes;
      links_panel_->Refresh();
    } else if (changes != links_changes_) {
      links_changes_ = changes;
      links_panel_->Update();
    }
  }
}

// A canvas of 800 by 600 pixels is told to the host as 768 by 568. One only 20 wide would come out
// at -12 and is told as 1, so the host gets no size below 1.
void ViewerWindow::TellWindowSize(QSize canvas) {
  // A margin all round, so that a fitted drawing does not touch the edges.
  host_.SetWindowSize(std::max(canvas.width() - 2 * kFitMargin, 1),
                      std::max(canvas.height() - 2 * kFitMargin, 1));
}

// Fits the current drawing to its canvas. It returns without doing so if the page is hidden, is
// not the active document's or a host call is under way, and Sync() tries again as long as the
// canvas is not placed.
void ViewerWindow::FitCurrentPage() {
  DocumentPage* page = CurrentPage();
  // Not while a modal loop waits inside a host call: the fit follows once
  // it returned.
  if (page == nullptr || depth_ > 0 || !attached_ || page->Document() != host_.ActiveDocument() ||
      !page->Canvas()->isVisible()) {
    return;
  }
  SheetCanvas* canvas = page->Canvas();
  // The size comes before the window command, which fits the drawing to the size last told.
  TellWindowSize(canvas->size());
  canvas->CentreOnDrawing();
  // Raised by hand instead of through Drive(), whose closing Sync() could call this method again.
  // What happens during the fit still counts as nested in a host call.
  ++depth_;
  // Marks the coming zoom as the viewer's own, so that ZoomChanged() leaves the automatic fit on
  // for the next resize.
  fitting_ = true;
  try {
    if (std::shared_ptr<host::Window> window = host_.ActiveWindow()) window->WindowCommand();
  } catch (const std::exception& error) {
    // Goes to the error stream and not to a box, as a fit can run with every step of a window
    // being resized.
    std::cerr << "the window command failed: " << error.what() << '\n';
  }
  fitting_ = false;
  --depth_;
}

// ---- what the host shows ----------------------------------------------------------------

void ViewerWindow::StatusTextChanged(const std::string& text) {
  status_line_->SetText(FromUtf8(text));
}

void ViewerWindow::CursorChanged(const std::string& resource_file, std::int32_t cursor_id) {
  // A cursor the library lacks leaves the viewer's arrow.
  cursor_ = cursors_.Cursor(resource_file, cursor_id).value_or(QCursor(Qt::ArrowCursor));
  ApplyCursor();
}

void ViewerWindow::ApplyCursor() {
  for (int i = 0; i < documents_->count(); ++i) {
    auto* page = qobject_cast<DocumentPage*>(documents_->widget(i));
    if (page == nullptr) continue;
    if (cursor_) {
      page->Canvas()->setCursor(*cursor_);
    } else {
      // With cursor_ empty the canvas takes the cursor of its parent again.
      page->Canvas()->unsetCursor();
    }
  }
}

void ViewerWindow::ErrorReported(const substitute::Report& report) {
  ShowMessage("errorReport", FromUtf8(report.source), FromUtf8(report.description),
              tr("Error %1 in %2").arg(report.number).arg(FromUtf8(report.label)));
}

void ViewerWindow::DocumentOpened(const std::shared_ptr<host::Document>& /*document*/) {
  ScheduleSync();
}

void ViewerWindow::DocumentClosed(const std::string& full_name) {
  // The drawing is gone at once; its tab goes with the next catch-up.
  if (DocumentPage* page = PageOf(full_name)) page->Detach();
  // Marks of the closed drawing's objects go with it.
  marks_.clear();
  for (const auto& object : host_.Highlighted()) {
    if (const substitute::model::ObjectModel* model = host_.ModelOf(object)) marks_.insert(model);
  }
  ScheduleSync();
}

void ViewerWindow::DocumentSaved(const std::string& full_name) {
  statusBar()->showMessage(tr("Saved %1").arg(FileName(full_name)), kSavedMessageMs);
}

// Leads to Sync(), which sets or removes the star on the tab.
void ViewerWindow::ModifiedChanged(const std::string& /*full_name*/, bool /*modified*/) {
  ScheduleSync();
}

void ViewerWindow::SheetActivated(const std::string& /*document*/, const std::string& /*sheet*/) {
  ScheduleSync();
}

void ViewerWindow::HighlightChanged(
    const std::vector<std::shared_ptr<host::GraphicObject>>& objects) {
  // The new list replaces the old marks as a whole, so an empty list clears them. The canvases get
  // the set at once, without waiting for the next catch-up.
  marks_.clear();
  for (const auto& object : objects) {
    if (const substitute::model::ObjectModel* model = host_.ModelOf(object)) marks_.insert(model);
  }
  for (int i = 0; i < documents_->count(); ++i) {
    if (auto* page = qobject_cast<DocumentPage*>(documents_->widget(i))) {
      page->Canvas()->SetMarks(marks_);
    }
  }
}

void ViewerWindow::Refreshed() {
  if (DocumentPage* page = CurrentPage()) page->Canvas()->update();
}

// The factor passed in is not used. Zoom belongs to a document, so each page asks for that of its
// own.
void ViewerWindow::ZoomChanged(double /*factor*/) {
  for (int i = 0; i < documents_->count(); ++i) {
    auto* page = qobject_cast<DocumentPage*>(documents_->widget(i));
    if (page == nullptr) continue;
    try {
      const double zoom = host_.ZoomFactorOf(page->Document());
      // A zoom the viewer did not fit itself keeps the drawing as it is
      // when the window changes size.
      if (zoom != page->Canvas()->Zoom() && !fitting_) page->Canvas()->SetAutoFit(false);
      // Set after the comparison above, which needs the canvas's old value.
      page->Canvas()->SetZoom(zoom);
    } catch (const host::Error&) {
      // Closed meanwhile: its tab goes with the next catch-up.
    }
  }
}

void ViewerWindow::WindowCommandRun() {
  // FitCurrentPage() centres the drawing before its own call. A fit started from the View menu is
  // centred here.
  if (DocumentPage* page = CurrentPage()) page->Canvas()->CentreOnDrawing();
}

// The catch-up then turns the start action off and the end action on.
void ViewerWindow::CommandStarted() { ScheduleSync(); }

void ViewerWindow::CommandEnded() {
  // The viewer's own pointer returns with the end of the command.
  cursor_.reset();
  ApplyCursor();
  ScheduleSync();
}

void ViewerWindow::HandlerFailed(const std::string& event, const std::string& what) {
  std::cerr << "a failure escaped the command's " << event << " handler: " << what << '\n';
}

// Shows a command's menu and blocks until the user has chosen. This happens inside a host call,
// which is the case that depth_ in Drive() provides for. The menu's place is given in drawing
// coordinates and is mapped through the canvas to the screen. Without a page the last pointer
// position serves.
std::int32_t ViewerWindow::ChooseFromMenu(const substitute::Menu& menu) {
  QPoint global = LastPointer();
  if (DocumentPage* page = CurrentPage()) {
    SheetCanvas* canvas = page->Canvas();
    global = canvas->mapToGlobal(canvas->ToWidget(menu.x, menu.y).toPoint());
  }
  ++menus_up_;
  UpdateToolTipAllowed();
  const std::int32_t chosen = ExecMenu(menu, global, this);
  menus_up_ = std::max(menus_up_ - 1, 0);
  UpdateToolTipAllowed();
  return chosen;
}

// ---- messages, closing, recent files ----------------------------------------------------

void ViewerWindow::ShowMessage(const QString& name, const QString& title, const QString& text,
                               const QString& details) {
  // Made on the heap, because open() returns while the box is still up. WA_DeleteOnClose frees it
  // in both modes, so it must not be used after this method.
  auto* box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, this);
  box->setObjectName(name);
  box->setInformativeText(details);
  box->setAttribute(Qt::WA_DeleteOnClose);
  // exec() holds the caller until the box is answered, while open() lets it go on at once.
  if (options_.blocking_messages) {
    box->exec();
  } else {
    box->open();
  }
}

// True means that closing may go on: nothing was changed, the user discards the changes, or they
// have been saved. Cancel and a save that threw give false, which keeps the drawing open. The
// document itself is not closed here.
bool ViewerWindow::ConfirmClose(DocumentPage* page) {
  bool modified = false;
  try {
    modified = host_.IsModified(page->Document());
  } catch (const host::Error&) {
    return true;  // closed already
  }
  if (!modified) return true;
  QMessageBox box(QMessageBox::Question, tr("Drawing Viewer"),
                  tr("Save the changes to %1 before closing?").arg(FileName(page->FullName())),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
  box.setObjectName("saveQuestion");
  box.setDefaultButton(QMessageBox::Save);
  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  // A box that ends without any button counts as Cancel, so no changes are lost by it.
  const QMessageBox::StandardButton answer =
      clicked != nullptr ? box.standardButton(clicked) : QMessageBox::Cancel;
  if (answer == QMessageBox::Cancel) return false;
  if (answer == QMessageBox::Discard) return true;
  bool saved = false;
  std::shared_ptr<host::Document> document = page->Document();
  Drive([&] {
    host_.SaveDocument(document);
    saved = true;
  });
  return saved;
}

void ViewerWindow::CloseDocument(DocumentPage* page) {
  if (!ConfirmClose(page)) return;
  // Held by a pointer of its own, since the Sync() after the close takes the page away.
  std::shared_ptr<host::Document> document = page->Document();
  Drive([this, document] {
    // A handler of the close events may keep the document open.
    host_.CloseDocument(document);
  });
}

// Asks about the tabs one after the other, and the first refusal keeps the window open. Drawings
// saved before that stay saved. No document is closed here.
void ViewerWindow::closeEvent(QCloseEvent* event) {
  for (int i = 0; i < documents_->count(); ++i) {
    auto* page = qobject_cast<DocumentPage*>(documents_->widget(i));
    if (page != nullptr && !ConfirmClose(page)) {
      event->ignore();
      return;
    }
  }
  event->accept();
}

void ViewerWindow::dragEnterEvent(QDragEnterEvent* event) {
  // Qt sends the drop only if the drag was accepted here, so a drag without local files is turned
  // away from the start.
  if (!DroppedFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void ViewerWindow::dropEvent(QDropEvent* event) {
  const QStringList files = DroppedFiles(event->mimeData());
  if (files.isEmpty()) return;
  event->acceptProposedAction();
  // Opened once the drop is over, so that a box about a file that cannot
  // be read does not wait inside the drag and drop.
  QTimer::singleShot(0, this, [this, files] {
    for (const QString& file : files) OpenDrawing(file.toStdString());
  });
}

namespace {

std::unique_ptr<QSettings> OpenSettings(const std::string& file) {
  // Without a file name the settings are kept in the platform's usual place for the user. A name
  // selects an INI file instead.
  if (file.empty()) return std::make_unique<QSettings>("tsqhyperlinks", "tsqhost");
  return std::make_unique<QSettings>(FromUtf8(file), QSettings::IniFormat);
}

}  // namespace

// Moves the path to the front of the stored list and cuts the end. With a limit of 3 and the list
// a, b, c, opening b gives b, a, c, and opening d after that gives d, b, a. A limit of 0 or below
// leaves the list empty.
void ViewerWindow::RememberRecent(const std::string& path) {
  std::unique_ptr<QSettings> settings = OpenSettings(options_.settings_file);
  QStringList recent = settings->value("recentFiles").toStringList();
  recent.removeAll(FromUtf8(path));
  recent.prepend(FromUtf8(path));
  while (recent.size() > std::max(options_.recent_files, 0)) recent.removeLast();
  settings->setValue("recentFiles", recent);
  // Written out at once, before RebuildRecentMenu() reads the list through a settings object of
  // its own.
  settings->sync();
  RebuildRecentMenu();
}

void ViewerWindow::RebuildRecentMenu() {
  recent_menu_->clear();
  std::unique_ptr<QSettings> settings = OpenSettings(options_.settings_file);
  const QStringList recent = settings->value("recentFiles").toStringList();
  for (qsizetype i = 0; i < recent.size(); ++i) {
    const QString path = recent[i];
    QString shown = path;
    // Qt takes a single & in a menu text as the mark of an access key. "R&D.tsq" must be given as
    // "R&&D.tsq" to be shown as it is.
    shown.replace('&', "&&");
    // The number becomes the access key. The path is filled in last, so a "%1" or "%2" within it
    // is not taken for a place to fill.
    QAction* action = recent_menu_->addAction(QString("&%1 %2").arg(i + 1).arg(shown));
    action->setObjectName(QString("recentFile%1").arg(i + 1));
    action->setData(path);
    // The slot keeps the unchanged path, not the text shown with its doubled &.
    connect(action, &QAction::triggered, this, [this, path] { OpenDrawing(path.toStdString()); });
  }
  recent_menu_->setEnabled(!recent.isEmpty());
}

}  // namespace desktop
