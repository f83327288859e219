// SPDX-License-Identifier: Apache-2.0
#include "substitute/host.h"

#include <cmath>

#include "substitute/application_objects.h"
#include "substitute/components_impl.h"
#include "substitute/control_objects.h"
#include "substitute/core.h"
#include "substitute/document_objects.h"
#include "substitute/geometry.h"
#include "substitute/graphic_objects.h"
#include "substitute/timer_service.h"

namespace substitute {

using detail::Core;
using detail::DocState;

// Passes a front end's calls on to one shared Core, which holds the documents, timers, controls,
// observers and the last shown status. Calls that take a document first turn the public pointer
// into its DocState and fail when the document is not open; those that take a graphic object reach
// its model through a dynamic_cast. Ticks, closes, and starting, reactivating or cancelling a
// command finish with RunPending, so work queued by their handlers is run before control returns
// to the front end. Many getters return references into the Core, so what they show changes with
// later calls.
struct Host::State {
  std::shared_ptr<Core> core;
};

namespace {

// Looks the document up by address. The shared pointer it returns keeps the state alive to the end
// of the caller's full expression, so a call such as Save(*OpenStateOf(...)) cannot lose it
// midway.
std::shared_ptr<DocState> OpenStateOf(Core& core, const std::shared_ptr<host::Document>& document) {
  std::shared_ptr<DocState> state = core.StateOf(document.get());
  if (!state) detail::Fail(detail::kErrDisconnected, "the document is not open");
  return state;
}

}  // namespace

// Init is a step of its own after make_shared because the host's parts refer to the core by
// std::weak_ptr, which needs a shared pointer that already owns it.
Host::Host(HostOptions options) : state_(std::make_unique<State>()) {
  state_->core = std::make_shared<Core>(std::move(options));
  state_->core->Init();
}

// Defined here, where State is complete: std::unique_ptr cannot delete the type the header only
// declares.
Host::~Host() = default;

std::shared_ptr<host::Application> Host::Application() { return state_->core->application; }

host::Components& Host::Components() { return *state_->core->components; }

platform::TimerService& Host::Timers() { return *state_->core->timers; }

void Host::Post(std::function<void()> work) { state_->core->Post(std::move(work)); }

void Host::RunPending() { state_->core->RunPending(); }

// Timers go first, so that work their handlers post is run in the same tick.
void Host::Tick() {
  state_->core->timers->Tick(*state_->core);
  state_->core->RunPending();
}

std::shared_ptr<host::Document> Host::OpenDocument(const std::string& path) {
  return state_->core->Open(path, true)->document;
}

std::shared_ptr<host::Document> Host::AdoptDocument(model::Drawing drawing,
                                                    std::string full_name) {
  return state_->core->Adopt(std::move(drawing), full_name)->document;
}

std::vector<std::shared_ptr<host::Document>> Host::OpenDocuments() {
  std::vector<std::shared_ptr<host::Document>> documents;
  for (const auto& state : state_->core->documents) documents.push_back(state->document);
  return documents;
}

void Host::SaveDocument(const std::shared_ptr<host::Document>& document) {
  state_->core->Save(*OpenStateOf(*state_->core, document));
}

void Host::SaveCopy(const std::shared_ptr<host::Document>& document, const std::string& path) {
  state_->core->SaveCopy(*OpenStateOf(*state_->core, document), path);
}

// Nothing is changed until the whole list has been checked, so a failure leaves the drawing as it
// was. The first conflict in list order decides the error: renaming A to B gives 457 for sheets A,
// B, A, but 5 for A, A, B. A taken name `to` also gives 457 when no sheet is called `from`.
void Host::RenameSheet(const std::shared_ptr<host::Document>& document, const std::string& from,
                       const std::string& to) {
  constexpr std::int32_t kErrInvalidCall = 5;
  DocState& state = *OpenStateOf(*state_->core, document);
  model::SheetModel* renamed = nullptr;
  for (const auto& sheet : state.drawing.sheets) {
    // Without the second test, renaming a sheet to its own name would find that sheet itself as
    // the duplicate.
    if (sheet->name == to && to != from) {
      detail::Fail(detail::kErrDuplicateName, "the drawing has a sheet " + detail::Quoted(to));
    }
    if (sheet->name != from) continue;
    if (renamed != nullptr) {
      detail::Fail(kErrInvalidCall, "the drawing has two sheets " + detail::Quoted(from) +
                                        ": say which by renaming one in the viewer");
    }
    renamed = sheet.get();
  }
  if (renamed == nullptr) {
    detail::Fail(kErrInvalidCall, "the drawing has no sheet " + detail::Quoted(from));
  }
  // Comes after the search, so an unknown or doubled name still fails, while a rename to the same
  // name does not mark the drawing modified.
  if (from == to) return;
  renamed->name = to;
  state.MarkModified();
}

// The result is taken before pending work runs, so it tells how this close went whatever the
// queued work does next.
bool Host::CloseDocument(const std::shared_ptr<host::Document>& document) {
  const bool closed = state_->core->Close(OpenStateOf(*state_->core, document), false);
  state_->core->RunPending();
  return closed;
}

bool Host::CloseWindow(const std::shared_ptr<host::Window>& window) {
  std::shared_ptr<DocState> state = state_->core->StateOfWindow(window.get());
  if (!state) detail::Fail(detail::kErrDisconnected, "the window is not open");
  const bool closed = state_->core->CloseWindow(state);
  state_->core->RunPending();
  return closed;
}

// Searches the active sheet in list order and stops at the first match, so with a repeated id only
// the earliest object can be found.
std::shared_ptr<host::GraphicObject> Host::FindObject(const std::string& id) {
  DocState* active = state_->core->Active();
  if (active == nullptr) return nullptr;
  for (const auto& object : active->ActiveSheet().objects) {
    if (object->id == id) return active->Object(*object);
  }
  return nullptr;
}

std::shared_ptr<host::GraphicObject> Host::HitTest(double x, double y) {
  return state_->core->HitTest(x, y);
}

std::string Host::ObjectId(const std::shared_ptr<host::GraphicObject>& object) const {
  const model::ObjectModel* model = ModelOf(object);
  return model == nullptr ? std::string() : model->id;
}

// Throws where ObjectId returns an empty string: a centre has no value that could stand for none.
// An empty pointer ends here too, since dynamic_cast of null gives null.
std::pair<double, double> Host::CentreOf(const std::shared_ptr<host::GraphicObject>& object) {
  const auto* impl = dynamic_cast<const detail::GraphicObjectImpl*>(object.get());
  const model::ObjectModel* model = impl == nullptr ? nullptr : impl->Model();
  if (model == nullptr) {
    detail::Fail(detail::kErrDisconnected, "the object is not in an open document");
  }
  return Centre(*model);
}

// Observers hear of the command before `start` runs. The command object is held here only until
// the function returns; after that it lives only if something reached from `start` kept a copy.
void Host::StartCommand(const std::function<void(std::shared_ptr<host::Command>)>& start) {
  Core& core = *state_->core;
  auto command = std::make_shared<detail::CommandObject>();
  core.Notify([](HostObserver& observer) { observer.CommandStarted(); });
  core.Deliver("StartCommand", [&] { start(command); });
  core.RunPending();
}

bool Host::CommandRunning() const {
  for (const auto& control : state_->core->LiveCommandControls()) {
    if (control->Running()) return true;
  }
  return false;
}

void Host::ReactivateCommand() {
  Core& core = *state_->core;
  for (const auto& control : core.LiveCommandControls()) {
    if (control->Running()) control->RaiseActivate(core);
  }
  core.RunPending();
}

// Every running control is asked to end before any work is run by the RunPending below.
void Host::CancelCommand() {
  Core& core = *state_->core;
  for (const auto& control : core.LiveCommandControls()) {
    if (control->Running()) control->RequestEnd(core);
  }
  core.RunPending();
}

void Host::MouseMove(double x, double y) { MouseMove(x, y, HitTest(x, y)); }

// A given object is passed on as it is, so an empty pointer means a move over nothing and no hit
// test is made. A move has no button and passes 0.
void Host::MouseMove(double x, double y, const std::shared_ptr<host::GraphicObject>& object) {
  state_->core->DeliverMouse(false, 0, x, y, object);
}

void Host::MouseClick(std::int16_t button, double x, double y) {
  MouseClick(button, x, y, HitTest(x, y));
}

void Host::MouseClick(std::int16_t button, double x, double y,
                      const std::shared_ptr<host::GraphicObject>& object) {
  state_->core->DeliverMouse(true, button, x, y, object);
}

void Host::SetWindowSize(double width, double height) {
  // Written as !(width > 0.0) so that NaN, for which every comparison is false, is refused along
  // with 0 and negative sizes. Both sides are checked before either is stored: 800 by NaN leaves
  // the old width in place too.
  if (!(width > 0.0) || !(height > 0.0) || !std::isfinite(width) || !std::isfinite(height)) return;
  state_->core->window_width = width;
  state_->core->window_height = height;
}

void Host::SetMenuChooser(MenuChooser chooser) { state_->core->chooser = std::move(chooser); }

void Host::SetResourceLoader(platform::ResourceLoader* loader) {
  state_->core->options.resource_loader = loader;
}

// The pointer is not owned, so an observer must be removed before it is destroyed if the host
// lives on. Adding one twice lists it twice; RemoveObserver erases both entries.
void Host::AddObserver(HostObserver* observer) {
  if (observer != nullptr) state_->core->observers.push_back(observer);
}

void Host::RemoveObserver(HostObserver* observer) { std::erase(state_->core->observers, observer); }

const std::string& Host::StatusText() const { return state_->core->status_text; }

std::int32_t Host::CursorId() const { return state_->core->cursor_id; }

const std::vector<std::shared_ptr<host::GraphicObject>>& Host::Highlighted() const {
  return state_->core->highlighted;
}

// Held weakly, so this also gives none once that application has ended.
std::shared_ptr<host::Application> Host::HighlighterApplication() const {
  return state_->core->highlighter_application.lock();
}

const std::string& Host::CursorFile() const { return state_->core->cursor_file; }

const std::vector<Report>& Host::Reports() const { return state_->core->reports; }

void Host::ClearReports() { state_->core->reports.clear(); }

std::shared_ptr<host::Document> Host::ActiveDocument() const {
  DocState* active = state_->core->Active();
  return active == nullptr ? nullptr : active->document;
}

std::shared_ptr<host::Window> Host::ActiveWindow() const {
  DocState* active = state_->core->Active();
  return active == nullptr ? nullptr : active->window;
}

double Host::ActiveZoomFactor() const {
  DocState* active = state_->core->Active();
  return active == nullptr ? 1.0 : active->zoom;
}

double Host::ZoomFactorOf(const std::shared_ptr<host::Document>& document) const {
  return OpenStateOf(*state_->core, document)->zoom;
}

bool Host::IsModified(const std::shared_ptr<host::Document>& document) const {
  return OpenStateOf(*state_->core, document)->modified;
}

std::uint64_t Host::ChangesOf(const std::shared_ptr<host::Document>& document) const {
  return OpenStateOf(*state_->core, document)->changes;
}

// An empty pointer and an object of another class both fail the cast and give none. The model is
// not owned by the caller, so look it up again rather than keep the pointer across calls that may
// remove the object or close its document.
const model::ObjectModel* Host::ModelOf(const std::shared_ptr<host::GraphicObject>& object) const {
  const auto* impl = dynamic_cast<const detail::GraphicObjectImpl*>(object.get());
  return impl == nullptr ? nullptr : impl->Model();
}

// The reference does not keep the document open and must not be used after it closes.
model::Drawing& Host::DrawingOf(const std::shared_ptr<host::Document>& document) {
  return OpenStateOf(*state_->core, document)->drawing;
}

CallMonitor& Host::Calls() { return state_->core->monitor; }

}  // namespace substitute
