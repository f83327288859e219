// SPDX-License-Identifier: Apache-2.0
#pragma once
// The substitute drafting program: an in-memory host that honours every
// member of the host object model, keeps drawings as .tsq files and is
// driven by a front end (tsqhost's session scripts, the desktop viewer,
// tests) the way a user drives a real drafting program.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/application.h"
#include "host/command_control.h"
#include "host/components.h"
#include "platform/resource_library.h"
#include "platform/timer.h"
#include "substitute/call_monitor.h"
#include "substitute/model.h"
#include "substitute/observer.h"

namespace substitute {

struct HostOptions {
  // Folder searched by the resource locator besides its base path; empty
  // uses only the base path.
  std::string resource_folder;
  // The user's language for the resource locator ("en", "de", "ja").
  std::string language = "en";
  // The ending of the language resource libraries' file names that the
  // resource locator looks for: text files here, DLLs for a command built
  // for Windows.
  std::string resource_extension = ".txt";
  // The application's registry name (its RegistryName).
  std::string registry_name = "Penwick.Application";
  // Loads the resource file the popup-menu control takes its item texts
  // from; not owned, must outlive the host. None: texts by id are empty.
  platform::ResourceLoader* resource_loader = nullptr;
  // Whether the error reporter also prints each report on stderr.
  bool print_reports = true;
};

// One menu as the popup-menu control shows it.
struct MenuItem {
  std::int32_t flags = 0;
  std::int32_t id = 0;
  std::string text;
};
struct Menu {
  double x = 0.0;
  double y = 0.0;
  std::vector<MenuItem> items;
};
// Chooses an item of a shown menu: returns its id, or 0 to dismiss it.
using MenuChooser = std::function<std::int32_t(const Menu&)>;

class Host {
 public:
  explicit Host(HostOptions options = {});
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // ---- what the command sees -------------------------------------------
  std::shared_ptr<host::Application> Application();
  // The maker's components and the host's controls, for the command.
  host::Components& Components();
  // The host's timers, driven by its event loop (Tick below).
  platform::TimerService& Timers();

  // ---- the event loop ------------------------------------------------------
  // Queues work to run after the current handler returns.
  void Post(std::function<void()> work);
  // Runs queued work until the queue is empty.
  void RunPending();
  // Fires every enabled timer once (in creation order), then runs pending work.
  void Tick();

  // ---- drawings ------------------------------------------------------------
  // Opens a drawing (.tsq) or symbol file (.sym) in a window of its own and
  // makes it active, or returns the one already open for that path. Throws
  // host::Error naming the file and the place for a missing or malformed file.
  std::shared_ptr<host::Document> OpenDocument(const std::string& path);
  // Opens `drawing`, made in memory, as the document `full_name` in a window
  // of its own and makes it active, as OpenDocument does for a file; no
  // file is read, and none is written until the document is saved. Throws
  // host::Error when a document of that name is open already or the
  // drawing's active sheet does not exist.
  std::shared_ptr<host::Document> AdoptDocument(model::Drawing drawing, std::string full_name);
  std::vector<std::shared_ptr<host::Document>> OpenDocuments();
  // Writes the document to its file atomically (temporary file, rename).
  void SaveDocument(const std::shared_ptr<host::Document>& document);
  // Writes a copy of the document's drawing to `path`, atomically; the
  // document itself stays as it is, with its own file and changes.
  void SaveCopy(const std::shared_ptr<host::Document>& document, const std::string& path);
  // Gives the document's sheet `from` the name `to`, as the user of the
  // drafting program renames a sheet: the drawing is then modified. Throws
  // host::Error 5 when no sheet or two sheets have the name `from`, and
  // 457 when a sheet has the name `to` already.
  void RenameSheet(const std::shared_ptr<host::Document>& document, const std::string& from,
                   const std::string& to);
  // Closes a document as a user would: raises BeforeDocumentClose, then
  // closes unless a handler cancelled. Returns whether it closed.
  bool CloseDocument(const std::shared_ptr<host::Document>& document);
  // Closes a document's window: raises BeforeWindowClose, then closes the
  // document unless cancelled. Returns whether it closed.
  bool CloseWindow(const std::shared_ptr<host::Window>& window);
  // The graphic object of the active sheet with that id, or none.
  std::shared_ptr<host::GraphicObject> FindObject(const std::string& id);
  // The topmost graphic object of the active sheet at (x, y), or none.
  std::shared_ptr<host::GraphicObject> HitTest(double x, double y);
  // The id an object has in its drawing file; empty for none or an object
  // that is not in an open document.
  std::string ObjectId(const std::shared_ptr<host::GraphicObject>& object) const;
  // The centre of an object's geometry.
  std::pair<double, double> CentreOf(const std::shared_ptr<host::GraphicObject>& object);

  // ---- driving the command ---------------------------------------------
  // Starts a command: makes a new command object and hands it to `start`
  // (which creates the command's class and calls Command_Initialize), then
  // runs pending work.
  void StartCommand(const std::function<void(std::shared_ptr<host::Command>)>& start);
  // Whether a command is attached and has not been terminated.
  bool CommandRunning() const;
  // Raises Activate on the running command's control.
  void ReactivateCommand();
  // Ends the running command as the host's own cancel does (the user
  // pressed Escape): sets done on every running command control, which
  // raises Terminate, then runs pending work. Not counted as a call.
  void CancelCommand();
  // Pointer move and click over the active window, delivered to every
  // connected mouse control; the object is found by HitTest unless given.
  void MouseMove(double x, double y);
  void MouseMove(double x, double y, const std::shared_ptr<host::GraphicObject>& object);
  void MouseClick(std::int16_t button, double x, double y);
  void MouseClick(std::int16_t button, double x, double y,
                  const std::shared_ptr<host::GraphicObject>& object);
  // The size of the windows' drawing area in screen units, which the window
  // command fits the drawing to: a front end that draws the windows gives
  // its own (in pixels, at zoom 1 one drawing unit per pixel). Default
  // 1000 x 750; a size that is not a finite number above 0 is ignored.
  void SetWindowSize(double width, double height);
  // Chooses the items of menus the popup-menu control shows.
  void SetMenuChooser(MenuChooser chooser);
  // The loader of the popup-menu control's resource files (see
  // HostOptions::resource_loader).
  void SetResourceLoader(platform::ResourceLoader* loader);

  // ---- what the front end watches ---------------------------------------
  void AddObserver(HostObserver* observer);
  void RemoveObserver(HostObserver* observer);
  // The last prompt, cursor and highlighted objects, for tests.
  const std::string& StatusText() const;
  std::int32_t CursorId() const;
  const std::vector<std::shared_ptr<host::GraphicObject>>& Highlighted() const;
  // The application a highlighter was last attached to; none before.
  std::shared_ptr<host::Application> HighlighterApplication() const;
  // The resource file of the last cursor set.
  const std::string& CursorFile() const;
  // Every report the error reporter received, oldest first.
  const std::vector<Report>& Reports() const;
  void ClearReports();
  // The active document and its window, or none; the zoom of the active
  // window (1 when there is none).
  std::shared_ptr<host::Document> ActiveDocument() const;
  std::shared_ptr<host::Window> ActiveWindow() const;
  double ActiveZoomFactor() const;
  // The zoom of an open document's window (1 while it has none). Throws
  // host::Error for a closed document.
  double ZoomFactorOf(const std::shared_ptr<host::Document>& document) const;
  // Whether an open document's drawing changed through the host objects
  // since it was opened or last saved (changes made directly on DrawingOf's
  // model are not seen). Throws host::Error for a closed document.
  bool IsModified(const std::shared_ptr<host::Document>& document) const;
  // How many changes an open document's drawing had through the host
  // objects since it was opened (saving does not reset it), for front ends
  // that show what a drawing holds. Throws host::Error for a closed
  // document.
  std::uint64_t ChangesOf(const std::shared_ptr<host::Document>& document) const;
  // The model behind a graphic object, for front ends that draw it; none
  // for none or an object whose document is closed.
  const model::ObjectModel* ModelOf(const std::shared_ptr<host::GraphicObject>& object) const;
  // The drawing behind an open document, for front ends that draw it and
  // benchmarks that work on it directly. Throws host::Error for a closed
  // document. Removing sets or attributes here while host objects of them
  // are alive is not supported.
  model::Drawing& DrawingOf(const std::shared_ptr<host::Document>& document);

  // ---- fault injection and call counting -------------------------------
  // Calls of the front end through Host are not counted, only calls of
  // members of the host objects, controls and components.
  CallMonitor& Calls();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace substitute
