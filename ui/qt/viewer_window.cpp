/*
 * Shows the host's documents as tabs and passes the user's input to the host. Input that acts on
 * the host goes through Drive, which catches failures, runs the host's pending work and ends with
 * Sync, where tabs, titles, zoom, marks and actions are brought in line with the host. Host events
 * come back through the observer methods; those that change the set of tabs or their state only
 * schedule a Sync, so that pages are not added or removed in the middle of a host call. The depth
 * count tells nested host calls from the outermost one, and Shutdown cuts every tie to the host
 * before the window goes.
 */
#include "ui/qt/viewer_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <iostream>

#include "host/error.h"
#include "ui/qt/links_panel.h"
#include "ui/qt/popup_menu.h"

namespace desktop {

namespace {

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

const QColor kBackgroundSheetText(0x80, 0x80, 0x80);
// Pixels left free on each side of a drawing fitted to its window.
constexpr int kFitMargin = 16;

}  // namespace

// ---- DocumentPage ----------------------------------------------------------------

DocumentPage::DocumentPage(std::shared_ptr<host::Document> document, std::string full_name,
                           const substitute::model::Drawing& drawing, QWidget* parent)
    : QWidget(parent),
      document_(std::move(document)),
      full_name_(std::move(full_name)),
      drawing_(&drawing),
      canvas_(new SheetCanvas(this)),
      sheet_tabs_(new QTabBar(this)) {
  setObjectName("documentPage");
  sheet_tabs_->setObjectName("sheetTabs");
  sheet_tabs_->setShape(QTabBar::RoundedSouth);
  sheet_tabs_->setExpanding(false);
  sheet_tabs_->setDrawBase(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(canvas_, 1);
  layout->addWidget(sheet_tabs_);
  canvas_->SetDrawing(drawing_);
  SyncSheets();
}

// Called when the document closes while its tab still exists. Page and canvas drop their pointers
// to the model, so a repaint before the tab is removed draws nothing and SyncSheets returns at
// once.
void DocumentPage::Detach() {
  drawing_ = nullptr;
  canvas_->SetDrawing(nullptr);
}

void DocumentPage::SyncSheets() {
  if (drawing_ == nullptr) return;
  // Removing tabs and setting the current one would emit currentChanged, which ConnectCanvas takes
  // for the user choosing a sheet.
  const QSignalBlocker quiet(sheet_tabs_);
  const int count = static_cast<int>(drawing_->sheets.size());
  while (sheet_tabs_->count() > count) sheet_tabs_->removeTab(sheet_tabs_->count() - 1);
  for (int i = 0; i < count; ++i) {
    const substitute::model::SheetModel& sheet = *drawing_->sheets[static_cast<std::size_t>(i)];
    // Existing tabs are reused by position and only missing ones are added; going from two sheets
    // to three renames two tabs and appends one.
    if (i >= sheet_tabs_->count()) sheet_tabs_->addTab(QString());
    sheet_tabs_->setTabText(i, FromUtf8(sheet.name));
    sheet_tabs_->setTabToolTip(i, sheet.background ? "Background sheet" : QString());
    // An invalid colour gives the tab back its default text colour, needed when a reused tab
    // showed a background sheet before.
    sheet_tabs_->setTabTextColor(i, sheet.background ? kBackgroundSheetText : QColor());
  }
  sheet_tabs_->setCurrentIndex(static_cast<int>(drawing_->active_sheet));
  canvas_->update();
}

// ---- ViewerWindow ------------------------------------------------------------------

ViewerWindow::ViewerWindow(wiring::CommandWiring& wiring, DesktopPlatform& platform,
                           ViewerOptions options)
    : host_(wiring.Host()),
      wiring_(wiring),
      platform_(platform),
      options_(std::move(options)),
      cursors_(wiring.Platform().Resources()) {
  setObjectName("viewerWindow");
  setWindowTitle("Drawing Viewer");
  documents_ = new QTabWidget(this);
  documents_->setObjectName("documentTabs");
  documents_->setTabsClosable(true);
  documents_->setDocumentMode(true);
  documents_->setMovable(false);
  setCentralWidget(documents_);
  status_line_ = new QLabel(this);
  status_line_->setObjectName("statusText");
  statusBar()->addWidget(status_line_, 1);
  // The panel has to exist before the menus, since the View menu takes its toggle action from it.
  BuildLinksPanel();
  BuildMenus();
  // A comfortable size that still fits the screen.
  QSize size(960, 720);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // Limited to nine tenths of the free screen area on each side: with 1000 by 700 available the
    // window opens at 900 by 630.
    size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
  }
  resize(size);

  connect(documents_, &QTabWidget::currentChanged, this, [this](int) {
    // Sync switches tabs itself, and that must not reach the host as a user's choice.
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

  // Attaching comes after the widgets are built, because the callbacks set from here on use them.
  host_.AddObserver(this);
  host_.SetMenuChooser([this](const substitute::Menu& menu) { return ChooseFromMenu(menu); });
  platform_.Timers().SetDispatch([this](const std::function<void()>& tick) { Drive(tick); });
  platform_.Screen().SetPointerSource([this] { return LastPointer(); });
  platform_.Dialogs().SetParent(this);
  RebuildRecentMenu();
  // Picks up documents that were open in the host before this window began to observe it.
  Sync();
}

ViewerWindow::~ViewerWindow() { Shutdown(); }

void ViewerWindow::Shutdown() {
  // May be called early and again from the destructor; only the first call does the work. Clearing
  // the flag first turns Drive and Sync into no-ops for anything still arriving.
  if (!attached_) return;
  attached_ = false;
  // These callbacks hold a pointer to this window, so each is taken back before the window is
  // destroyed. The observer goes before the command is cancelled, so the events of its ending no
  // longer reach the widgets.
  platform_.Timers().SetDispatch({});
  platform_.Screen().SetPointerSource({});
  platform_.Dialogs().SetParent(nullptr);
  host_.SetMenuChooser({});
  host_.RemoveObserver(this);
  // The program quits: the running command ends first, then lets go.
  host_.CancelCommand();
  wiring_.ReleaseCommand();
  // Called directly, because Drive does nothing once the window is detached.
  host_.RunPending();
}

void ViewerWindow::BuildLinksPanel() {
  application_ = host_.Application();
  LinksPanelHooks hooks;
  hooks.document = [this] { return host_.ActiveDocument(); };
  // The panel's own host calls take the same way as the window's, with the same handling of
  // failures and pending work.
  hooks.drive = [this](const std::function<void()>& action) { Drive(action); };
  hooks.show = [this](const report::LinkRow& row) { ShowLinkRow(row); };
  hooks.namer = [this](const std::shared_ptr<host::GraphicObject>& object) {
    return host_.ObjectId(object);
  };
  links_panel_ = new LinksPanel(*application_, file_probe_, std::move(hooks), this);
  addDockWidget(Qt::BottomDockWidgetArea, links_panel_);
}

void ViewerWindow::ShowLinkRow(const report::LinkRow& row) {
  // A row without a sheet or without an object has nothing to show in the drawing.
  if (!row.on_sheet || !row.graphic) return;
  const std::shared_ptr<host::Sheet> sheet = row.on_sheet;
  Drive([sheet] { sheet->Activate(); });
  // Asked for after the activation, as Drive may have switched to another document's tab.
  // SyncSheets is called here too because a nested Drive leaves out its Sync.
  if (DocumentPage* page = CurrentPage()) {
    page->SyncSheets();
    page->Canvas()->SetChosen(host_.ModelOf(row.graphic));
  }
}

void ViewerWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  file->setObjectName("menuFile");
  QAction* open = file->addAction("&Open…");
  open->setObjectName("actionOpen");
  open->setShortcut(QKeySequence::Open);
  connect(open, &QAction::triggered, this, [this] {
    const QStringList paths =
        QFileDialog::getOpenFileNames(this, "Open Drawing", QString(),
                                      "Drawings and symbols (*.tsq *.sym);;Drawings "
                                      "(*.tsq);;Symbol files (*.sym);;All files (*)");
    // Each file gets its own Drive, so one that fails to open does not keep the others from
    // opening.
    for (const QString& path : paths) OpenDrawing(path.toStdString());
  });
  recent_menu_ = file->addMenu("Open &Recent");
  recent_menu_->setObjectName("menuRecent");
  file->addSeparator();
  save_action_ = file->addAction("&Save");
  save_action_->setObjectName("actionSave");
  save_action_->setShortcut(QKeySequence::Save);
  connect(save_action_, &QAction::triggered, this, [this] { SaveActive(); });
  close_action_ = file->addAction("&Close");
  close_action_->setObjectName("actionClose");
  close_action_->setShortcut(QKeySequence::Close);
  connect(close_action_, &QAction::triggered, this, [this] {
    if (DocumentPage* page = CurrentPage()) CloseDocument(page);
  });
  file->addSeparator();
  QAction* quit = file->addAction("&Quit");
  quit->setObjectName("actionQuit");
  quit->setShortcut(QKeySequence::Quit);
  // Quitting closes the window and so passes through closeEvent, which asks about unsaved changes.
  connect(quit, &QAction::triggered, this, &QWidget::close);

  QMenu* view = menuBar()->addMenu("&View");
  view->setObjectName("menuView");
  // Takes a plain function pointer, so the changes passed to it cannot capture anything. The
  // active window is looked up when the action fires, and without one nothing happens.
  auto on_window = [this](void (*change)(host::Window&)) {
    Drive([this, change] {
      if (std::shared_ptr<host::Window> window = host_.ActiveWindow()) change(*window);
    });
  };
  zoom_in_action_ = view->addAction("Zoom &In");
  zoom_in_action_->setObjectName("actionZoomIn");
  zoom_in_action_->setShortcut(QKeySequence::ZoomIn);
  connect(zoom_in_action_, &QAction::triggered, this, [on_window] {
    // Each step doubles the host's factor, and zooming out halves it, so 1 goes to 2 and back. The
    // canvas is not touched here: it gets the new zoom from ZoomChanged or Sync.
    on_window([](host::Window& window) { window.SetZoomFactor(window.ZoomFactor() * 2.0); });
  });
  zoom_out_action_ = view->addAction("Zoom &Out");
  zoom_out_action_->setObjectName("actionZoomOut");
  zoom_out_action_->setShortcut(QKeySequence::ZoomOut);
  connect(zoom_out_action_, &QAction::triggered, this, [on_window] {
    on_window([](host::Window& window) { window.SetZoomFactor(window.ZoomFactor() / 2.0); });
  });
  fit_action_ = view->addAction("&Fit to Window");
  fit_action_->setObjectName("actionFit");
  fit_action_->setShortcut(QKeySequence("Ctrl+0"));
  connect(fit_action_, &QAction::triggered, this,
          [on_window] { on_window([](host::Window& window) { window.WindowCommand(); }); });
  view->addSeparator();
  QAction* links = links_panel_->toggleViewAction();
  links->setObjectName("actionLinksPanel");
  links->setText("&Links Panel");
  view->addAction(links);

  QMenu* command = menuBar()->addMenu("&Command");
  command->setObjectName("menuCommand");
  start_action_ = command->addAction("&Hyperlinks");
  start_action_->setObjectName("actionHyperlinks");
  start_action_->setShortcut(QKeySequence("Ctrl+K"));
  start_action_->setToolTip("Start the hyperlink command (Ctrl+K)");
  connect(start_action_, &QAction::triggered, this, [this] { StartCommand(); });
  end_action_ = command->addAction("&End Command");
  end_action_->setObjectName("actionEndCommand");
  // Sync disables this action while no command runs, and a disabled action's shortcut does not
  // fire.
  end_action_->setShortcut(QKeySequence(Qt::Key_Escape));
  connect(end_action_, &QAction::triggered, this, [this] { EndCommand(); });

  QToolBar* tools = addToolBar("Command");
  tools->setObjectName("commandToolBar");
  tools->setMovable(false);
  tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
  tools->addAction(start_action_);
}

// ---- driving the host -----------------------------------------------------------------

void ViewerWindow::Drive(const std::function<void()>& action) {
  // After Shutdown the action is not run at all; callers that report success start from false and
  // so report failure.
  if (!attached_) return;
  ++depth_;
  std::optional<std::string> failure;
  try {
    action();
  } catch (const std::exception& error) {
    failure = error.what();
  }
  // Lowered before the message is shown: a blocking box runs an event loop, and timer ticks
  // arriving in it should count as outermost calls again.
  --depth_;
  if (failure) ShowMessage("problemBox", "Drawing Viewer", FromUtf8(*failure), QString());
  // Inside a modal loop another host call is still under way: its caller
  // runs the pending work once it returns, as the host's own loop does.
  if (depth_ > 0 || !attached_) return;
  // The order matters: pending work may end the command, the ended command is then released, and
  // Sync shows the final state.
  host_.RunPending();
  if (wiring_.Command() && !host_.CommandRunning()) wiring_.ReleaseCommand();
  Sync();
}

bool ViewerWindow::OpenDrawing(const std::string& path) {
  bool opened = false;
  Drive([&] {
    host_.OpenDocument(path);
    // Reached only when the host call did not throw. On a failure Drive has shown the message and
    // the result stays false.
    opened = true;
  });
  return opened;
}

bool ViewerWindow::SaveActive() {
  // Held here for the whole call, so the document saved is the one active at the start.
  std::shared_ptr<host::Document> document = host_.ActiveDocument();
  if (!document) return false;
  bool saved = false;
  Drive([&] {
    host_.SaveDocument(document);
    saved = true;
  });
  return saved;
}

void ViewerWindow::StartCommand() {
  // One command at a time, and only with a drawing to work on. The action is disabled in these
  // cases too, but this method can be called without it.
  if (host_.CommandRunning() || !host_.ActiveDocument()) return;
  Drive([this] { wiring_.StartCommand(); });
}

void ViewerWindow::EndCommand() {
  Drive([this] { host_.CancelCommand(); });
}

bool ViewerWindow::CommandRunning() const { return host_.CommandRunning(); }

DocumentPage* ViewerWindow::CurrentPage() const {
  return qobject_cast<DocumentPage*>(documents_->currentWidget());
}

DocumentPage* ViewerWindow::PageOf(const std::string& full_name) const {
  for (int i = 0; i < documents_->count(); ++i) {
    // A linear search by the name taken when the page was made; null when no tab carries it.
    auto* page = qobject_cast<DocumentPage*>(documents_->widget(i));
    if (page != nullptr && page->FullName() == full_name) return page;
  }
  return nullptr;
}

QPoint ViewerWindow::LastPointer() const { return last_pointer_.value_or(QCursor::pos()); }

// ---- catching up with the host --------------------------------------------------------

void ViewerWindow::ScheduleSync() {
  // Several events in one host call lead to a single Sync: the first sets the flag and starts a
  // zero timer, the rest return here.
  if (sync_scheduled_) return;
  sync_scheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    // Cleared before Sync runs, so that a change reported during it can schedule another.
    sync_scheduled_ = false;
    if (attached_) Sync();
  });
}

DocumentPage* ViewerWindow::AddPage(const std::shared_ptr<host::Document>& document) {
  std::string full_name;
  try {
    // The name is read before anything is built. If that fails, no page is made, and a later Sync
    // tries again while the document stays open.
    full_name = document->FullName();
  } catch (const std::exception& error) {
    std::cerr << "a document without a name: " << error.what() << '\n';
    return nullptr;
  }
  // The page is given the tab widget as parent and keeps a pointer to the host's drawing, which
  // Detach clears when the document closes.
  auto* page = new DocumentPage(document, full_name, host_.DrawingOf(document), documents_);
  documents_->addTab(page, QString());
  ConnectCanvas(page);
  RememberRecent(full_name);
  return page;
}

void ViewerWindow::ConnectCanvas(DocumentPage* page) {
  SheetCanvas* canvas = page->Canvas();
  connect(canvas, &SheetCanvas::pointerMoved, this, [this](QPointF at, QPoint global) {
    // Stored before the host runs, because a tick or a menu during the call may ask for the
    // pointer's position.
    last_pointer_ = global;
    Drive([this, at] { host_.MouseMove(at.x(), at.y()); });
  });
  connect(canvas, &SheetCanvas::clicked, this, [this](int button, QPointF at, QPoint global) {
    last_pointer_ = global;
    Drive([this, button, at] {
      host_.MouseClick(static_cast<std::int16_t>(button), at.x(), at.y());
    });
  });
  connect(canvas, &SheetCanvas::zoomRequested, this, [this](double factor) {
    Drive([this, factor] {
      // The request goes to the host, not straight to the canvas. An outermost Drive ends in Sync,
      // which sets the canvas zoom before the signal returns, as the canvas needs to keep the
      // point under the pointer in place.
      if (std::shared_ptr<host::Window> window = host_.ActiveWindow())
        window->SetZoomFactor(factor);
    });
  });
  connect(canvas, &SheetCanvas::resized, this, [this, page](QSize size) {
    // Only the visible page decides the host's window size; tabs in the background may be resized
    // as well.
    if (page != CurrentPage() || size.isEmpty()) return;
    // The window command fits the drawing to the canvas.
    TellWindowSize(size);
    if (page->Canvas()->AutoFit()) FitCurrentPage();
  });
  connect(page->SheetTabs(), &QTabBar::currentChanged, this, [this, page](int index) {
    // The index is -1 when a tab bar has no tab left.
    if (syncing_ || index < 0) return;
    std::shared_ptr<host::Document> document = page->Document();
    Drive([document, index] {
      // The tab's index is used as the sheet's index, so the document must list its sheets in the
      // order of the model from which SyncSheets made the tabs. The range test covers a list that
      // has become shorter since.
      std::vector<std::shared_ptr<host::Sheet>> sheets = document->Sheets();
      if (static_cast<std::size_t>(index) < sheets.size()) {
        sheets[static_cast<std::size_t>(index)]->Activate();
      }
    });
  });
  // A drawing opened while a command runs starts with the command's cursor, as the other pages
  // have it already.
  if (cursor_) canvas->setCursor(*cursor_);
}

void ViewerWindow::Sync() {
  if (!attached_) return;
  // Set while tabs change, so that the currentChanged handlers do not send these changes back to
  // the host.
  syncing_ = true;
  const std::vector<std::shared_ptr<host::Document>> open = host_.OpenDocuments();
  // Runs from the end because removing a tab shifts the later ones: going forwards, removing tab 1
  // would make the old tab 2 the new tab 1 and skip it.
  for (int i = documents_->count() - 1; i >= 0; --i) {
    auto* page = qobject_cast<DocumentPage*>(documents_->widget(i));
    if (page == nullptr || std::find(open.begin(), open.end(), page->Document()) == open.end()) {
      documents_->removeTab(i);
      // Removing a tab does not delete its page. Deletion waits for the event loop, since one of
      // the page's own signals may have led here.
      if (page != nullptr) page->deleteLater();
    }
  }
  for (const auto& document : open) {
    // Documents are compared by identity and not by name, so a file closed and opened again gets a
    // new page.
    bool shown = false;
    for (int i = 0; i < documents_->count() && !shown; ++i) {
      auto* page = qobject_cast<DocumentPage*>(documents_->widget(i));
      shown = page != nullptr && page->Document() == document;
    }
    if (!shown) AddPage(document);
  }
  const std::shared_ptr<host::Document> active = host_.ActiveDocument();
  for (int i = 0; i < documents_->count(); ++i) {
    auto* page = qobject_cast<DocumentPage*>(documents_->widget(i));
    if (page == nullptr) continue;
    // Pages of closed documents must be gone by now: ConfirmClose and ZoomChanged both expect
    // host::Error from these queries for a closed document, and nothing here catches it.
    const bool modified = host_.IsModified(page->Document());
    // The tab shows the file name alone, with a star while there are unsaved changes: "plan.tsq"
    // becomes "plan.tsq*". The full path is in the tooltip.
    documents_->setTabText(
        i, QFileInfo(FromUtf8(page->FullName())).fileName() + (modified ? "*" : ""));
    documents_->setTabToolTip(i, FromUtf8(page->FullName()));
    page->SyncSheets();
    page->Canvas()->SetZoom(host_.ZoomFactorOf(page->Document()));
    page->Canvas()->SetMarks(marks_);
    if (page->Document() == active) documents_->setCurrentIndex(i);
  }
  syncing_ = false;

  DocumentPage* current = CurrentPage();
  const bool running = host_.CommandRunning();
  // Starting and ending exclude each other, which also keeps their shortcuts from firing at the
  // wrong time.
  start_action_->setEnabled(!running && active != nullptr);
  end_action_->setEnabled(running);
  save_action_->setEnabled(active != nullptr);
  close_action_->setEnabled(current != nullptr);
  fit_action_->setEnabled(active != nullptr);
  zoom_in_action_->setEnabled(active != nullptr);
  zoom_out_action_->setEnabled(active != nullptr);
  setWindowTitle(current != nullptr
                     ? QFileInfo(FromUtf8(current->FullName())).fileName() + " – Drawing Viewer"
                     : QString("Drawing Viewer"));

  // A drawing shown for the first time is fitted to the window.
  if (current != nullptr && !current->Canvas()->Placed()) FitCurrentPage();

  // The Links panel follows the active drawing.
  const std::string reported = active != nullptr && current != nullptr ? current->FullName() : "";
  // The panel is refreshed only when the active drawing changes, not on every Sync. During a
  // nested call the name is left as it was, so a later outermost Sync still sees the difference.
  if (reported != links_document_ && depth_ == 0) {
    links_document_ = reported;
    links_panel_->Refresh();
  }
}

void ViewerWindow::TellWindowSize(QSize canvas) {
  // A margin all round, so that a fitted drawing does not touch the edges.
  host_.SetWindowSize(std::max(canvas.width() - 2 * kFitMargin, 1),
                      std::max(canvas.height() - 2 * kFitMargin, 1));
}

void ViewerWindow::FitCurrentPage() {
  // When this returns early the canvas stays unplaced if it was so, and the next Sync tries again.
  DocumentPage* page = CurrentPage();
  // Not while a modal loop waits inside a host call: the fit follows once
  // it returned.
  if (page == nullptr || depth_ > 0 || !attached_ || page->Document() != host_.ActiveDocument() ||
      !page->Canvas()->isVisible()) {
    return;
  }
  SheetCanvas* canvas = page->Canvas();
  // The host must know the size before its window command runs, as the command fits the drawing to
  // it.
  TellWindowSize(canvas->size());
  // Marks the view as placed before the command runs. Should the command fail, Sync does not try
  // to fit the drawing again each time.
  canvas->CentreOnDrawing();
  // Drive is not used, since it ends in Sync and Sync calls this method. The raised depth keeps
  // any Drive that runs meanwhile from starting a Sync, and the fitting flag tells ZoomChanged
  // that this zoom is no choice of the user's.
  ++depth_;
  fitting_ = true;
  try {
    if (std::shared_ptr<host::Window> window = host_.ActiveWindow()) window->WindowCommand();
  } catch (const std::exception& error) {
    std::cerr << "the window command failed: " << error.what() << '\n';
  }
  fitting_ = false;
  --depth_;
}

// ---- what the host shows ----------------------------------------------------------------

void ViewerWindow::StatusTextChanged(const std::string& text) {
  status_line_->setText(FromUtf8(text));
}

void ViewerWindow::CursorChanged(const std::string& resource_file, std::int32_t cursor_id) {
  // A cursor the library lacks leaves the viewer's arrow.
  cursor_ = cursors_.Cursor(resource_file, cursor_id).value_or(QCursor(Qt::ArrowCursor));
  // The cursor is kept as well as applied, so that ConnectCanvas can give it to pages made later.
  ApplyCursor();
}

void ViewerWindow::ApplyCursor() {
  for (int i = 0; i < documents_->count(); ++i) {
    auto* page = qobject_cast<DocumentPage*>(documents_->widget(i));
    if (page == nullptr) continue;
    if (cursor_) {
      page->Canvas()->setCursor(*cursor_);
    } else {
      page->Canvas()->unsetCursor();
    }
  }
}

void ViewerWindow::ErrorReported(const substitute::Report& report) {
  ShowMessage("errorReport", FromUtf8(report.source), FromUtf8(report.description),
              QString("Error %1 in %2").arg(report.number).arg(FromUtf8(report.label)));
}

void ViewerWindow::DocumentOpened(const std::shared_ptr<host::Document>& /*document*/) {
  // The tab appears with the scheduled Sync and not here, where the host is still inside its own
  // call.
  ScheduleSync();
}

void ViewerWindow::DocumentClosed(const std::string& full_name) {
  // The drawing is gone at once; its tab goes with the next catch-up.
  if (DocumentPage* page = PageOf(full_name)) page->Detach();
  // Marks of the closed drawing's objects go with it.
  marks_.clear();
  // Rebuilt from what the host still highlights; objects for which it has no model are left out.
  for (const auto& object : host_.Highlighted()) {
    if (const substitute::model::ObjectModel* model = host_.ModelOf(object)) marks_.insert(model);
  }
  ScheduleSync();
}

void ViewerWindow::ModifiedChanged(const std::string& /*full_name*/, bool /*modified*/) {
  ScheduleSync();
}

void ViewerWindow::SheetActivated(const std::string& /*document*/, const std::string& /*sheet*/) {
  ScheduleSync();
}

void ViewerWindow::HighlightChanged(
    const std::vector<std::shared_ptr<host::GraphicObject>>& objects) {
  marks_.clear();
  for (const auto& object : objects) {
    if (const substitute::model::ObjectModel* model = host_.ModelOf(object)) marks_.insert(model);
  }
  // Every page gets the full set, whichever document the objects belong to, because a canvas draws
  // only marks on its active sheet.
  for (int i = 0; i < documents_->count(); ++i) {
    if (auto* page = qobject_cast<DocumentPage*>(documents_->widget(i))) {
      page->Canvas()->SetMarks(marks_);
    }
  }
}

void ViewerWindow::Refreshed() {
  if (DocumentPage* page = CurrentPage()) page->Canvas()->update();
}

void ViewerWindow::ZoomChanged(double /*factor*/) {
  // The event does not say which document it concerns, so each page's zoom is asked for and the
  // factor passed in is not used.
  for (int i = 0; i < documents_->count(); ++i) {
    auto* page = qobject_cast<DocumentPage*>(documents_->widget(i));
    if (page == nullptr) continue;
    try {
      const double zoom = host_.ZoomFactorOf(page->Document());
      // A zoom the viewer did not fit itself keeps the drawing as it is
      // when the window changes size.
      if (zoom != page->Canvas()->Zoom() && !fitting_) page->Canvas()->SetAutoFit(false);
      page->Canvas()->SetZoom(zoom);
    } catch (const host::Error&) {
      // Closed meanwhile: its tab goes with the next catch-up.
    }
  }
}

void ViewerWindow::WindowCommandRun() {
  // The window command sets only the zoom; placing the drawing in the middle is the viewer's part,
  // also when the command was run by other code.
  if (DocumentPage* page = CurrentPage()) page->Canvas()->CentreOnDrawing();
}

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

std::int32_t ViewerWindow::ChooseFromMenu(const substitute::Menu& menu) {
  // The pointer's position serves only when no drawing is shown. Otherwise the menu's place, given
  // in drawing units, is converted to canvas pixels and then to screen coordinates.
  QPoint global = LastPointer();
  if (DocumentPage* page = CurrentPage()) {
    SheetCanvas* canvas = page->Canvas();
    global = canvas->mapToGlobal(canvas->ToWidget(menu.x, menu.y).toPoint());
  }
  return ExecMenu(menu, global, this);
}

// ---- messages, closing, recent files ----------------------------------------------------

void ViewerWindow::ShowMessage(const QString& name, const QString& title, const QString& text,
                               const QString& details) {
  // Made on the heap because open() returns at once and the box must outlive this method; it
  // deletes itself when closed. With blocking messages, exec() waits for the answer in a nested
  // event loop.
  auto* box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, this);
  box->setObjectName(name);
  box->setInformativeText(details);
  box->setAttribute(Qt::WA_DeleteOnClose);
  if (options_.blocking_messages) {
    box->exec();
  } else {
    box->open();
  }
}

// True means that closing may go ahead: nothing to save, changes discarded, or changes saved. It
// closes nothing itself.
bool ViewerWindow::ConfirmClose(DocumentPage* page) {
  bool modified = false;
  try {
    modified = host_.IsModified(page->Document());
  } catch (const host::Error&) {
    return true;  // closed already
  }
  if (!modified) return true;
  QMessageBox box(QMessageBox::Question, "Drawing Viewer",
                  QString("Save the changes to %1 before closing?")
                      .arg(QFileInfo(FromUtf8(page->FullName())).fileName()),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
  box.setObjectName("saveQuestion");
  box.setDefaultButton(QMessageBox::Save);
  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  // A box that went away without a button counts as Cancel, so the document stays open when in
  // doubt.
  const QMessageBox::StandardButton answer =
      clicked != nullptr ? box.standardButton(clicked) : QMessageBox::Cancel;
  if (answer == QMessageBox::Cancel) return false;
  if (answer == QMessageBox::Discard) return true;
  // Stays false when saving throws, and the caller then keeps the document open instead of losing
  // the changes.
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
  // A shared pointer of its own keeps the document alive through the call, while its page may be
  // removed by the Sync that follows.
  std::shared_ptr<host::Document> document = page->Document();
  Drive([this, document] {
    // A handler of the close events may keep the document open.
    host_.CloseDocument(document);
  });
}

void ViewerWindow::closeEvent(QCloseEvent* event) {
  // Asks about each document in turn before the window closes. One Cancel or failed save stops it;
  // documents saved up to then stay saved, and none has been closed.
  for (int i = 0; i < documents_->count(); ++i) {
    auto* page = qobject_cast<DocumentPage*>(documents_->widget(i));
    if (page != nullptr && !ConfirmClose(page)) {
      event->ignore();
      return;
    }
  }
  event->accept();
}

namespace {

std::unique_ptr<QSettings> OpenSettings(const std::string& file) {
  // Without a file name the settings go to the platform's usual place for the user; a given file
  // is read and written in INI format.
  if (file.empty()) return std::make_unique<QSettings>("tsqhyperlinks", "tsqhost");
  return std::make_unique<QSettings>(FromUtf8(file), QSettings::IniFormat);
}

}  // namespace

void ViewerWindow::RememberRecent(const std::string& path) {
  std::unique_ptr<QSettings> settings = OpenSettings(options_.settings_file);
  QStringList recent = settings->value("recentFiles").toStringList();
  // Removing before prepending moves a known path to the front without a duplicate. With a limit
  // of 3, opening c in a, b, c gives c, a, b; opening d then gives d, c, a. A negative limit
  // counts as 0 and empties the list.
  recent.removeAll(FromUtf8(path));
  recent.prepend(FromUtf8(path));
  while (recent.size() > std::max(options_.recent_files, 0)) recent.removeLast();
  settings->setValue("recentFiles", recent);
  // Written out at once, since the menu is rebuilt from a settings object of its own.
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
    // A single "&" in a menu text marks a shortcut letter and is not shown, so those in the path
    // are doubled. The action's data and handler keep the path unchanged.
    shown.replace('&', "&&");
    // The path is filled in last, so a "%1" inside a file name is not taken for a placeholder.
    QAction* action = recent_menu_->addAction(QString("&%1 %2").arg(i + 1).arg(shown));
    action->setObjectName(QString("recentFile%1").arg(i + 1));
    action->setData(path);
    connect(action, &QAction::triggered, this, [this, path] { OpenDrawing(path.toStdString()); });
  }
  recent_menu_->setEnabled(!recent.isEmpty());
}

}  // namespace desktop
