// SPDX-License-Identifier: Apache-2.0
#include "substitute/core.h"

#include <algorithm>
#include <exception>

#include "platform/path_text.h"
#include "substitute/application_objects.h"
#include "substitute/components_impl.h"
#include "substitute/control_objects.h"
#include "substitute/document_host_objects.h"
#include "substitute/document_objects.h"
#include "substitute/geometry.h"
#include "substitute/graphic_objects.h"
#include "substitute/sheet_objects.h"
#include "substitute/timer_service.h"
#include "substitute/tsq_file.h"

namespace substitute::detail {

// Throws in every case, so callers such as DocumentGone need nothing after it.
void Fail(std::int32_t number, std::string description) {
  throw host::Error(number, kSource, std::move(description));
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

namespace {

class ReleasingConnection : public host::Connection {
 public:
  explicit ReleasingConnection(std::function<void()> release) : release_(std::move(release)) {}
  ~ReleasingConnection() override {
    // Calling an empty std::function would throw, and a throw out of a destructor ends the
    // program.
    if (release_) release_();
  }
  // A copy would run the release a second time.
  ReleasingConnection(const ReleasingConnection&) = delete;
  ReleasingConnection& operator=(const ReleasingConnection&) = delete;

 private:
  std::function<void()> release_;
};

// `absolute` without "." and "..", each ".." taken the way the kernel
// takes it: out of the real folder its prefix names, symbolic links
// followed. Folding "d/.." as text would name another file than the one
// the kernel opens when "d" is a link, and a save would land there.
std::filesystem::path KernelNormal(const std::filesystem::path& absolute) {
  namespace fs = std::filesystem;
  fs::path result;
  for (const fs::path& part : absolute) {
    if (part == ".") continue;
    if (part == "..") {
      std::error_code error;
      const fs::path real = fs::canonical(result, error);
      result = (error ? result : real).parent_path();
      continue;
    }
    result /= part;
  }
  return result;
}

// A document's full name (absolute, normalised) and its identity (the
// canonical path, which tells two names of one file apart from two files).
std::pair<std::filesystem::path, std::filesystem::path> DocumentNames(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path absolute = fs::absolute(platform::PathFromUtf8(path), error);
  if (error) absolute = platform::PathFromUtf8(path);
  absolute = KernelNormal(absolute);
  fs::path identity = fs::weakly_canonical(absolute, error);
  if (error) identity = absolute;
  return {absolute, identity};
}

}  // namespace

host::ConnectionPtr MakeConnection(std::function<void()> release) {
  return std::make_unique<ReleasingConnection>(std::move(release));
}

// The bare pointer spares Enter a lock on each call; it may be used only while `core_` has not
// expired. It is taken from the member, since the parameter has been moved from by then.
HostPart::HostPart(std::weak_ptr<Core> core)
    : core_(std::move(core)), alive_core_(core_.lock().get()) {}

void HostPart::HostGone() { Fail(kErrDisconnected, "the drafting program has shut down"); }

// The core is checked first: the monitor the link points to is a member of Core, so a call may be
// counted only while the core lives.
void DocumentPart::DocumentGone(MemberId member) const {
  if (link_->core.expired()) Fail(kErrDisconnected, "the drafting program has shut down");
  Count(member);
  Fail(kErrDisconnected, "the document " + link_->full_name + " is closed");
}

// DocumentGone does its own counting and then throws, so the Count here is reached only for an
// open document and no call is counted twice.
void DocumentPart::EnterEnded(MemberId member) const {
  if (link_->doc == nullptr) DocumentGone(member);
  Count(member);
}

// ---- DocLink --------------------------------------------------------------

DocLink::DocLink() : objects(std::make_unique<DocumentHostObjects>()) {}

DocLink::~DocLink() = default;

// ---- DocState -------------------------------------------------------------

DocState::DocState(std::weak_ptr<Core> host_core, CallMonitor& monitor, std::string name)
    : core(std::move(host_core)), full_name(std::move(name)), link(std::make_shared<DocLink>()) {
  link->doc = this;
  link->monitor = &monitor;
  // The link keeps its own core and name because DocumentGone needs both after this state is
  // destroyed.
  link->core = core;
  link->full_name = full_name;
}

// Host objects may hold the link longer than the state lives; the null pointer is how they learn
// that the document has ended.
DocState::~DocState() { link->doc = nullptr; }

std::shared_ptr<SheetImpl> DocState::Sheet(model::SheetModel& sheet) {
  if (sheet.host.empty()) {
    std::size_t index = 0;
    while (index < drawing.sheets.size() && drawing.sheets[index].get() != &sheet) ++index;
    sheet.host.Set(link->objects->sheets.Make(*link, sheet, index));
  }
  return std::shared_ptr<SheetImpl>(link, sheet.host.Peek<SheetImpl>());
}

std::shared_ptr<GraphicObjectImpl> DocState::Object(model::ObjectModel& object) {
  return HostObjectOf(link, object);
}

// There is no range check here: `active_sheet` must be below the number of sheets, which Adopt
// verifies before it adds a drawing.
model::SheetModel& DocState::ActiveSheet() { return *drawing.sheets[drawing.active_sheet]; }

HitIndex& DocState::ActiveHitIndex() {
  model::SheetModel& sheet = ActiveSheet();
  std::unique_ptr<HitIndex>& index = sheet.hit_index;
  if (!index || !index->Describes(sheet)) index = std::make_unique<HitIndex>(sheet);
  return *index;
}

model::ObjectModel* DocState::ObjectAt(double x, double y) {
  return ActiveHitIndex().TopmostAt(ActiveSheet(), x, y);
}

void DocState::MarkModified() {
  ++changes;
  if (modified) return;
  modified = true;
  if (auto alive = core.lock()) {
    alive->Notify([&](HostObserver& observer) { observer.ModifiedChanged(full_name, true); });
  }
}

// ---- Core -------------------------------------------------------------------

Core::Core(HostOptions host_options) : options(std::move(host_options)) {}

Core::~Core() {
  // Documents go first: their host objects may be in `highlighted`.
  highlighted.clear();
  activation.clear();
  documents.clear();
}

// The objects get only weak references: the Core owns them, and a strong one back would keep it
// alive for ever.
void Core::Init() {
  application = std::make_shared<ApplicationImpl>(weak_from_this());
  documents_object = std::make_shared<DocumentsImpl>(weak_from_this());
  events = std::make_shared<ApplicationEventsImpl>(weak_from_this());
  components = std::make_unique<ComponentsImpl>(weak_from_this());
  timers = std::make_unique<TimerServiceImpl>(weak_from_this());
}

void Core::Post(std::function<void()> work) { pending.push_back(std::move(work)); }

void Core::RunPending() {
  while (!pending.empty()) {
    // The work leaves the queue before it runs, so it may post more, which this same loop then
    // runs, and work that throws is not run again.
    std::function<void()> work = std::move(pending.front());
    pending.pop_front();
    work();
  }
}

// A host::Error is reported with its number, so number 75 gives "error 75: " and the description.
// The observers are told after the try block, so what they throw is not caught here.
void Core::Deliver(std::string_view event, const std::function<void()>& handler) {
  std::string what;
  try {
    handler();
    return;
  } catch (const host::Error& error) {
    what = "error " + std::to_string(error.Number()) + ": " + error.Description();
  } catch (const std::exception& error) {
    what = error.what();
  } catch (...) {
    what = "an exception that is not a std::exception";
  }
  Notify([&](HostObserver& observer) { observer.HandlerFailed(std::string(event), what); });
}

// Null when no open document has a window, even if some were opened without one.
DocState* Core::Active() const { return activation.empty() ? nullptr : activation.back(); }

std::shared_ptr<DocState> Core::StateOf(const host::Document* document) const {
  for (const auto& state : documents) {
    if (state->document.get() == document) return state;
  }
  return nullptr;
}

// Documents opened without a window are skipped, so a null `window` does not match one of them.
std::shared_ptr<DocState> Core::StateOfWindow(const host::Window* window) const {
  for (const auto& state : documents) {
    if (state->window && state->window.get() == window) return state;
  }
  return nullptr;
}

std::shared_ptr<DocState> Core::Open(const std::string& path, bool show) {
  if (path.empty()) Fail(host::kErrFileNotFound, "File not found: the path is empty");
  // The system would cut the name at the NUL and find another file, or
  // another open document.
  if (path.find('\0') != std::string::npos) {
    Fail(host::kErrFileNotFound, "File not found: the path holds a NUL character");
  }
  const auto [absolute, identity] = DocumentNames(path);

  for (const auto& state : documents) {
    if (state->identity == identity) {
      if (show) Show(*state);
      return state;
    }
  }

  // The file is read first: a drawing that cannot be read adds nothing.
  return Add(ReadTsqFile(platform::Utf8FromPath(absolute)), absolute, identity, show);
}

std::shared_ptr<DocState> Core::Adopt(model::Drawing drawing, const std::string& path) {
  if (path.empty()) Fail(host::kErrInvalidCall, "a document needs a name");
  if (drawing.active_sheet >= drawing.sheets.size()) {
    Fail(host::kErrInvalidCall, "the drawing " + path + " has no sheet " +
                                    std::to_string(drawing.active_sheet + 1) + " to show");
  }
  const auto [absolute, identity] = DocumentNames(path);
  for (const auto& state : documents) {
    if (state->identity == identity) {
      Fail(kErrDuplicateName,
           "the document " + platform::Utf8FromPath(absolute) + " is open already");
    }
  }
  return Add(std::move(drawing), absolute, identity, true);
}

std::shared_ptr<DocState> Core::Add(model::Drawing drawing, const std::filesystem::path& absolute,
                                    const std::filesystem::path& identity, bool show) {
  auto state =
      std::make_shared<DocState>(weak_from_this(), monitor, platform::Utf8FromPath(absolute));
  state->drawing = std::move(drawing);
  state->identity = identity;
  state->document = std::make_shared<DocumentImpl>(state->link);
  state->background = std::make_shared<BackgroundSourceImpl>(state->link);
  documents.push_back(state);
  if (show) {
    // A shown drawing is pointed at next: its index is made with the
    // open, not at the first move (a million objects take longer than a
    // frame).
    state->ActiveHitIndex();
    Show(*state);
  }
  Notify([&](HostObserver& observer) { observer.DocumentOpened(state->document); });
  return state;
}

void Core::Show(DocState& state) {
  if (!state.window) {
    state.window = std::make_shared<WindowImpl>(state.link);
  }
  // Erasing first keeps a state in the list at most once: with A, B, C in it, showing A gives B,
  // C, A.
  activation.erase(std::remove(activation.begin(), activation.end(), &state), activation.end());
  activation.push_back(&state);
}

// `state` is taken by value so that the document outlives its removal from `documents` until this
// returns.
bool Core::Close(std::shared_ptr<DocState> state, bool save) {
  if (state->closing) return false;  // a handler closing it again while it closes
  state->closing = true;
  bool to_be_saved = save;
  bool cancel = false;
  const std::shared_ptr<host::Document> document = state->document;
  // All handlers share the two flags, so each sees what earlier ones set and the last value
  // counts; a cancel does not end the round. Deliver catches what a handler throws, and the close
  // goes on.
  app_handlers.ForEach([&](host::ApplicationEventHandler& handler) {
    Deliver("BeforeDocumentClose",
            [&] { handler.BeforeDocumentClose(document, to_be_saved, cancel); });
  });
  // Reset before the cancel and the save, so that a document that stays open after either can be
  // closed later.
  state->closing = false;
  if (cancel) return false;
  if (to_be_saved) Save(*state);  // a failed save keeps the document open

  activation.erase(std::remove(activation.begin(), activation.end(), state.get()),
                   activation.end());
  documents.erase(std::remove(documents.begin(), documents.end(), state), documents.end());
  const std::string full_name = state->full_name;
  Notify([&](HostObserver& observer) { observer.DocumentClosed(full_name); });
  return true;
}

// A cancel here ends the matter before BeforeDocumentClose is raised. The false passed on is only
// a starting value: a handler of that second event can still ask for a save.
bool Core::CloseWindow(std::shared_ptr<DocState> state) {
  bool cancel = false;
  const std::shared_ptr<host::Window> window = state->window;
  app_handlers.ForEach([&](host::ApplicationEventHandler& handler) {
    Deliver("BeforeWindowClose", [&] { handler.BeforeWindowClose(window, cancel); });
  });
  if (cancel) return false;
  return Close(state, false);
}

// The file is written first: if that throws, the document stays marked as modified and no observer
// hears of a save.
void Core::Save(DocState& state) {
  WriteTsqFile(state.drawing, state.full_name);
  Notify([&](HostObserver& observer) { observer.DocumentSaved(state.full_name); });
  if (state.modified) {
    state.modified = false;
    Notify([&](HostObserver& observer) { observer.ModifiedChanged(state.full_name, false); });
  }
}

void Core::SaveCopy(const DocState& state, const std::string& path) {
  const std::string full_name = platform::Utf8FromPath(DocumentNames(path).first);
  WriteTsqFile(state.drawing, full_name);
  Notify([&](HostObserver& observer) { observer.DocumentSaved(full_name); });
}

// Drops the expired entries, then returns strong pointers in a separate list, so the controls stay
// alive and the caller's loop stays valid if a handler adds or releases one.
std::vector<std::shared_ptr<CommandControlImpl>> Core::LiveCommandControls() {
  std::vector<std::shared_ptr<CommandControlImpl>> live;
  std::erase_if(command_controls, [](const auto& weak) { return weak.expired(); });
  for (const auto& weak : command_controls) {
    if (auto control = weak.lock()) live.push_back(std::move(control));
  }
  return live;
}

std::vector<std::shared_ptr<MouseControlImpl>> Core::LiveMouseControls() {
  std::vector<std::shared_ptr<MouseControlImpl>> live;
  std::erase_if(mouse_controls, [](const auto& weak) { return weak.expired(); });
  for (const auto& weak : mouse_controls) {
    if (auto control = weak.lock()) live.push_back(std::move(control));
  }
  return live;
}

void Core::DeliverMouse(bool click, std::int16_t button, double x, double y,
                        std::shared_ptr<host::GraphicObject> object) {
  host::MouseEventArgs args;
  args.button = button;
  args.x = x;
  args.y = y;
  // Raised once per event, so all controls receive the same stamp for it.
  args.stamp = ++mouse_stamp;
  if (DocState* active = Active()) args.view = active->window;
  args.object = std::move(object);
  for (const auto& control : LiveMouseControls()) control->Deliver(*this, click, args);
  // Work the handlers posted runs only after each control has had the event.
  RunPending();
}

std::shared_ptr<host::GraphicObject> Core::HitTest(double x, double y) {
  DocState* active = Active();
  if (active == nullptr) return nullptr;
  model::ObjectModel* object = active->ObjectAt(x, y);
  if (object == nullptr) return nullptr;
  return active->Object(*object);
}

}  // namespace substitute::detail
