#pragma once
// Inside the substitute host: the state that Host fronts, the state of one
// open document, and the classes of the host objects, controls and
// components. Host objects hold weak references to this state, so a host
// object that outlives its document or the host fails with host::Error
// instead of touching freed memory.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/application.h"
#include "host/components.h"
#include "host/error.h"
#include "platform/resource_library.h"
#include "platform/timer.h"
#include "substitute/call_monitor.h"
#include "substitute/host.h"
#include "substitute/model.h"
#include "substitute/observer.h"

namespace substitute::detail {

inline constexpr char kSource[] = "Substitute host";
// "Object variable not set": there is no active document or window, or a
// control has no command yet.
inline constexpr std::int32_t kErrObjectNotSet = 91;
// "This key is already associated with an element of this collection".
inline constexpr std::int32_t kErrDuplicateName = 457;
// The automation error of a call on an object whose server side is gone
// (RPC_E_DISCONNECTED): a closed document's objects, a removed attribute or
// set, any object after the host shut down.
inline constexpr std::int32_t kErrDisconnected = static_cast<std::int32_t>(0x80010108u);

[[noreturn]] void Fail(std::int32_t number, std::string description);
std::string Quoted(std::string_view text);

// Handlers connected to an event source. ForEach calls the handlers that
// were connected when it began and are still connected when their turn
// comes, so a handler may disconnect itself or another one meanwhile.
template <class Handler>
class HandlerList {
 public:
  std::uint64_t Add(Handler* handler) {
    entries_.emplace_back(next_id_, handler);
    return next_id_++;
  }
  void Remove(std::uint64_t id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->first == id) {
        entries_.erase(it);
        return;
      }
    }
  }
  bool empty() const { return entries_.empty(); }
  template <class F>
  void ForEach(const F& call) const {
    std::vector<std::uint64_t> ids;
    ids.reserve(entries_.size());
    for (const auto& entry : entries_) ids.push_back(entry.first);
    for (std::uint64_t id : ids) {
      for (const auto& entry : entries_) {
        if (entry.first == id) {
          Handler* handler = entry.second;
          call(*handler);
          break;
        }
      }
    }
  }

 private:
  std::vector<std::pair<std::uint64_t, Handler*>> entries_;
  std::uint64_t next_id_ = 1;
};

// A connection that runs `release` when it is released.
host::ConnectionPtr MakeConnection(std::function<void()> release);

class Core;
struct DocState;
class ApplicationImpl;
class ApplicationEventsImpl;
class DocumentsImpl;
class DocumentImpl;
class WindowImpl;
class SheetImpl;
class GraphicObjectImpl;
class AttributeSetImpl;
class AttributeImpl;
class BackgroundSourceImpl;
class CommandControlImpl;
class MouseControlImpl;
class ComponentsImpl;
class TimerServiceImpl;
class TimerImpl;

// Base of the objects that belong to the host as a whole.
class HostPart {
 public:
  explicit HostPart(std::weak_ptr<Core> core);

 protected:
  // Counts the call of `member` and applies the fault rules; throws when
  // the host is gone.
  std::shared_ptr<Core> Enter(std::string_view member) const;
  // As Enter, for a member that does not use the host's state: no
  // reference to it is taken, which every call of a sheet walk would pay.
  void Count(std::string_view member) const;
  std::weak_ptr<Core> core_;

 private:
  [[noreturn]] static void HostGone();
  Core* alive_core_;  // what core_ refers to; used only while core_ has not expired
};

// The full name of a document as its host objects keep it for their
// messages: one copy for all of them, since a drawing has a host object
// for each of its sets and attributes.
using DocName = std::shared_ptr<const std::string>;

// Base of the objects that belong to one open document.
class DocumentPart : public HostPart {
 public:
  DocumentPart(std::weak_ptr<Core> core, std::weak_ptr<DocState> doc, DocName doc_name)
      : HostPart(std::move(core)), doc_(std::move(doc)), doc_name_(std::move(doc_name)) {}

 protected:
  // As HostPart::Enter, then throws when the document is closed.
  std::shared_ptr<DocState> EnterDocument(std::string_view member) const;
  // As EnterDocument, for a member that takes no reference to the
  // document's state (its parts stay put while the call runs).
  void CheckDocument(std::string_view member) const;
  [[noreturn]] void DocumentClosed() const;
  std::weak_ptr<DocState> doc_;
  DocName doc_name_;
};

// One open document: its drawing, its window and the host objects that
// stand for its parts (made on first use and kept, so the same part is the
// same object each time).
struct DocState : std::enable_shared_from_this<DocState> {
  std::weak_ptr<Core> core;
  std::string full_name;           // absolute, normalised
  DocName name;                    // full_name, for the host objects
  std::filesystem::path identity;  // canonical: what Open compares
  model::Drawing drawing;
  bool closing = false;
  // Whether the drawing changed since it was opened or last saved.
  bool modified = false;
  double zoom = 1.0;
  std::shared_ptr<DocumentImpl> document;
  std::shared_ptr<WindowImpl> window;  // none while opened without a window
  std::shared_ptr<BackgroundSourceImpl> background;

  // The host objects of sets and attributes are kept by the host objects
  // of their object and set (AttributeSetsImpl::Wrap, AttributeSetImpl::Wrap).
  std::shared_ptr<SheetImpl> Sheet(model::SheetModel& sheet);
  std::shared_ptr<GraphicObjectImpl> Object(model::ObjectModel& object);
  // The sheet on which `object` lies, or none.
  model::SheetModel* SheetOf(const model::ObjectModel& object) const;
  model::SheetModel& ActiveSheet();
  // Records a change of the drawing; observers hear of the first change
  // after opening or saving.
  void MarkModified();

 private:
  std::unordered_map<const model::SheetModel*, std::shared_ptr<SheetImpl>> sheets_;
  std::unordered_map<const model::ObjectModel*, std::shared_ptr<GraphicObjectImpl>> objects_;
};

class Core : public std::enable_shared_from_this<Core> {
 public:
  explicit Core(HostOptions host_options);
  ~Core();
  // Makes the application objects; needs shared_from_this, so not in the
  // constructor.
  void Init();

  HostOptions options;
  CallMonitor monitor;

  // ---- observers
  std::vector<HostObserver*> observers;
  template <class F>
  void Notify(const F& call) {
    const auto snapshot = observers;
    for (HostObserver* observer : snapshot) {
      for (HostObserver* current : observers) {
        if (current == observer) {
          call(*observer);
          break;
        }
      }
    }
  }

  // ---- event loop
  std::deque<std::function<void()>> pending;
  void Post(std::function<void()> work);
  void RunPending();
  // Runs a handler of the command as the event loop does: whatever
  // escapes it is caught and reported to the observers as HandlerFailed.
  void Deliver(std::string_view event, const std::function<void()>& handler);

  // ---- documents
  std::vector<std::shared_ptr<DocState>> documents;  // in opening order
  std::vector<DocState*> activation;                 // with windows, active last
  DocState* Active() const;
  std::shared_ptr<DocState> StateOf(const host::Document* document) const;
  std::shared_ptr<DocState> StateOfWindow(const host::Window* window) const;
  std::shared_ptr<DocState> Open(const std::string& path, bool show);
  // Opens `drawing` as the document `path` (absolute after normalising),
  // shown; throws when a document of that name is open or the drawing has
  // no valid active sheet.
  std::shared_ptr<DocState> Adopt(model::Drawing drawing, const std::string& path);
  // Makes the state of a newly opened document and announces it.
  std::shared_ptr<DocState> Add(model::Drawing drawing, const std::filesystem::path& absolute,
                                const std::filesystem::path& identity, bool show);
  void Show(DocState& state);
  // Raises BeforeDocumentClose, then closes (saving first when a handler
  // or `save` asks for it) unless a handler cancelled.
  bool Close(std::shared_ptr<DocState> state, bool save);
  // Raises BeforeWindowClose, then closes the document without saving.
  bool CloseWindow(std::shared_ptr<DocState> state);
  void Save(DocState& state);
  // Writes the drawing to another file; the document keeps its own.
  void SaveCopy(const DocState& state, const std::string& path);

  // ---- application
  HandlerList<host::ApplicationEventHandler> app_handlers;
  bool suspended = false;
  std::string status_text;
  std::string cursor_file;
  std::int32_t cursor_id = 0;
  std::vector<std::shared_ptr<host::GraphicObject>> highlighted;
  std::vector<Report> reports;
  MenuChooser chooser;
  std::int64_t mouse_stamp = 0;
  // The size of the windows' drawing area in screen units (Host::SetWindowSize).
  double window_width = 1000.0;
  double window_height = 750.0;

  std::shared_ptr<ApplicationImpl> application;
  std::shared_ptr<DocumentsImpl> documents_object;
  std::shared_ptr<ApplicationEventsImpl> events;
  std::unique_ptr<ComponentsImpl> components;
  std::unique_ptr<TimerServiceImpl> timers;
  std::vector<std::weak_ptr<CommandControlImpl>> command_controls;
  std::vector<std::weak_ptr<MouseControlImpl>> mouse_controls;

  std::vector<std::shared_ptr<CommandControlImpl>> LiveCommandControls();
  std::vector<std::shared_ptr<MouseControlImpl>> LiveMouseControls();
  void DeliverMouse(bool click, std::int16_t button, double x, double y,
                    std::shared_ptr<host::GraphicObject> object);
  std::shared_ptr<host::GraphicObject> HitTest(double x, double y);
};

// Every host call passes here, so these two stay inline.
inline void HostPart::Count(std::string_view member) const {
  // Nothing on this thread ends the host while the member runs, so a host
  // that is alive now stays alive for the call.
  if (core_.expired()) HostGone();
  alive_core_->monitor.Enter(member);
}

inline void DocumentPart::CheckDocument(std::string_view member) const {
  Count(member);
  if (doc_.expired()) DocumentClosed();
}

// ---- application objects (application.cpp) ---------------------------------

class ApplicationImpl : public host::Application, HostPart {
 public:
  explicit ApplicationImpl(std::weak_ptr<Core> core) : HostPart(std::move(core)) {}
  bool SuspendedFlag() override;
  void SetSuspendedFlag(bool flag) override;
  std::int32_t ContextHandle() override;
  void SetStatusText(const std::string& text) override;
  std::shared_ptr<host::Document> ActiveDocument() override;
  std::shared_ptr<host::Window> ActiveWindow() override;
  std::shared_ptr<host::Documents> Documents() override;
  std::shared_ptr<host::ApplicationEvents> EventObject() override;
  void Refresh() override;
  std::string RegistryName() override;
};

// The value ContextHandle answers.
inline constexpr std::int32_t kContextHandle = 4096;

class ApplicationEventsImpl : public host::ApplicationEvents, HostPart {
 public:
  explicit ApplicationEventsImpl(std::weak_ptr<Core> core) : HostPart(std::move(core)) {}
  host::ConnectionPtr Connect(host::ApplicationEventHandler& handler) override;
};

// ---- documents and windows (document.cpp) ---------------------------------

class DocumentsImpl : public host::Documents, HostPart {
 public:
  explicit DocumentsImpl(std::weak_ptr<Core> core) : HostPart(std::move(core)) {}
  std::shared_ptr<host::Document> Open(const std::string& path, std::optional<bool> show) override;
  std::vector<std::shared_ptr<host::Document>> Items() override;
};

class DocumentImpl : public host::Document, DocumentPart {
 public:
  using DocumentPart::DocumentPart;
  std::string FullName() override;
  std::shared_ptr<host::Sheet> ActiveSheet() override;
  std::vector<std::shared_ptr<host::Sheet>> Sheets() override;
  void Close(bool save) override;
};

// The size of a window's drawing area in screen units; at zoom 1 one
// drawing unit is one screen unit.
inline constexpr double kWindowWidth = 1000.0;
inline constexpr double kWindowHeight = 750.0;

class WindowImpl : public host::Window, DocumentPart {
 public:
  using DocumentPart::DocumentPart;
  double ZoomFactor() override;
  void SetZoomFactor(double factor) override;
  void WindowCommand() override;
};

// The zoom at which the displayed objects of `sheet` fill a window of
// `width` x `height` screen units.
double FittedZoom(const model::SheetModel& sheet, double width = kWindowWidth,
                  double height = kWindowHeight);

// ---- sheets (sheet.cpp) -----------------------------------------------------

class LayerTableImpl;
class BackgroundKeyImpl;
class BackgroundSheetsImpl;

class SheetImpl : public host::Sheet, DocumentPart {
 public:
  SheetImpl(std::weak_ptr<Core> core, std::weak_ptr<DocState> doc, DocName doc_name,
            model::SheetModel& sheet, std::size_t index);
  std::string Name() override;
  std::vector<std::shared_ptr<host::GraphicObject>> GraphicObjects() override;
  void Activate() override;
  std::shared_ptr<host::LayerTable> LayerTable(
      const std::shared_ptr<host::Object>& reserved) override;
  std::shared_ptr<host::BackgroundSource> BackgroundSource() override;
  std::shared_ptr<host::BackgroundKey> BackgroundKey() override;

 private:
  model::SheetModel& sheet_;
  std::size_t index_;
  // The host objects GraphicObjects gave last time, beside the models they
  // stand for: a walk of a million objects finds them in order instead of
  // looking each one up.
  std::vector<const model::ObjectModel*> listed_models_;
  std::vector<std::shared_ptr<host::GraphicObject>> listed_;
  std::shared_ptr<LayerTableImpl> layer_table_;
  std::shared_ptr<BackgroundKeyImpl> key_;
};

// The key of the sheet at a 0-based position, as BackgroundKey gives it.
std::string SheetKey(std::size_t index);

class LayerTableImpl : public host::LayerTable, DocumentPart {
 public:
  LayerTableImpl(std::weak_ptr<Core> core, std::weak_ptr<DocState> doc, DocName doc_name,
                 model::SheetModel& sheet)
      : DocumentPart(std::move(core), std::move(doc), std::move(doc_name)), sheet_(sheet) {}
  void QueryLayer(const std::string& layer, std::int32_t what, host::LayerQueryResult& result,
                  std::int32_t options) override;

 private:
  model::SheetModel& sheet_;
};

class BackgroundKeyImpl : public host::BackgroundKey, DocumentPart {
 public:
  BackgroundKeyImpl(std::weak_ptr<Core> core, std::weak_ptr<DocState> doc, DocName doc_name,
                    std::string key)
      : DocumentPart(std::move(core), std::move(doc), std::move(doc_name)), key_(std::move(key)) {}
  std::string Key() override;

 private:
  std::string key_;
};

class BackgroundSheetsImpl : public host::BackgroundSheets, DocumentPart {
 public:
  using DocumentPart::DocumentPart;
  void GetBackgroundFlag(const std::string& key, bool& flag) override;
};

class BackgroundSourceImpl : public host::BackgroundSource, DocumentPart {
 public:
  BackgroundSourceImpl(std::weak_ptr<Core> core, std::weak_ptr<DocState> doc, DocName doc_name);
  std::shared_ptr<host::BackgroundSheets> Sheets() override;

 private:
  std::shared_ptr<BackgroundSheetsImpl> sheets_;
};

// ---- graphic objects and attributes (attributes.cpp) ------------------------

class AttributeSetsImpl;

class GraphicObjectImpl : public host::GraphicObject, DocumentPart {
 public:
  GraphicObjectImpl(std::weak_ptr<Core> core, std::weak_ptr<DocState> doc, DocName doc_name,
                    model::ObjectModel& object);
  bool IsAttributeSetPresent(const std::string& set_name) override;
  std::shared_ptr<host::AttributeSets> AttributeSets() override;
  std::shared_ptr<host::AttributeSet> AttributeSets(const std::string& set_name) override;
  std::string Layer() override;

  // For the host's own use (no call counted): the model, or none when the
  // document is closed.
  const model::ObjectModel* Model() const;

 private:
  model::ObjectModel& object_;
  std::shared_ptr<AttributeSetsImpl> sets_;
};

class AttributeSetsImpl : public host::AttributeSets, DocumentPart {
 public:
  AttributeSetsImpl(std::weak_ptr<Core> core, std::weak_ptr<DocState> doc, DocName doc_name,
                    model::ObjectModel& object)
      : DocumentPart(std::move(core), std::move(doc), std::move(doc_name)), object_(object) {}
  std::shared_ptr<host::AttributeSet> Item(const std::string& name) override;
  std::shared_ptr<host::AttributeSet> Add(const std::string& name) override;
  void Remove(const std::string& name) override;

  // The host object of one of the object's sets: made on first use and kept
  // while the set is on the object, so the same set is the same object.
  std::shared_ptr<AttributeSetImpl> Wrap(model::AttributeSetModel& set);

 private:
  model::ObjectModel& object_;
  // The host objects of the object's sets made so far; objects have few.
  std::vector<std::shared_ptr<AttributeSetImpl>> sets_;
};

class AttributeSetImpl : public host::AttributeSet, DocumentPart {
 public:
  AttributeSetImpl(std::weak_ptr<Core> core, std::weak_ptr<DocState> doc, DocName doc_name,
                   model::AttributeSetModel& set)
      : DocumentPart(std::move(core), std::move(doc), std::move(doc_name)),
        set_(&set) {}
  std::shared_ptr<host::Attribute> Item(std::int32_t index) override;
  std::shared_ptr<host::Attribute> Item(const std::string& name) override;
  std::int32_t Count() override;
  std::string Name() override;
  std::shared_ptr<host::Attribute> Add(const std::string& name, std::int32_t type) override;
  void Remove(const std::string& name) override;
  std::vector<std::shared_ptr<host::Attribute>> Attributes() override;

  // The set this stands for; none once it was removed.
  const model::AttributeSetModel* Model() const { return set_; }
  // The set left its object: this and the host objects of its attributes
  // fail every call from now on.
  void Detach();

 private:
  std::pair<std::shared_ptr<DocState>, model::AttributeSetModel*> EnterSet(
      std::string_view member) const;
  // As EnterSet, without a reference to the document's state.
  model::AttributeSetModel& CheckSet(std::string_view member) const;
  // The host object of one of the set's attributes: made on first use and
  // kept while the attribute is in the set.
  std::shared_ptr<AttributeImpl> Wrap(model::AttributeModel& attribute);
  model::AttributeSetModel* set_;
  std::string name_;  // the set's name once it was removed, for messages
  std::unordered_map<const model::AttributeModel*, std::shared_ptr<AttributeImpl>> attributes_;
};

class AttributeImpl : public host::Attribute, DocumentPart {
 public:
  AttributeImpl(std::weak_ptr<Core> core, std::weak_ptr<DocState> doc, DocName doc_name,
                model::AttributeModel& attribute)
      : DocumentPart(std::move(core), std::move(doc), std::move(doc_name)),
        attribute_(&attribute) {}
  host::Variant Value() override;
  void SetValue(const host::Variant& value) override;
  std::string Name() override;
  std::int32_t Type() override;

  // The attribute left its set: every call fails from now on.
  void Detach() {
    name_ = attribute_->name;
    attribute_ = nullptr;
  }

 private:
  // As EnterDocument, then throws when the attribute was removed; hands the
  // document's state to `doc` when given.
  model::AttributeModel& EnterAttribute(std::string_view member,
                                        std::shared_ptr<DocState>* doc = nullptr) const;
  model::AttributeModel* attribute_;
  std::string name_;  // the attribute's name once it was removed, for messages
};

// ---- controls (controls.cpp) --------------------------------------------------

class CommandObject : public host::Command {};

class CommandApplicationImpl : public host::CommandApplication, HostPart {
 public:
  explicit CommandApplicationImpl(std::weak_ptr<Core> core) : HostPart(std::move(core)) {}
  std::shared_ptr<host::Application> kelApplication() override;
};

class CommandControlImpl : public host::CommandControl,
                           HostPart,
                           public std::enable_shared_from_this<CommandControlImpl> {
 public:
  explicit CommandControlImpl(std::weak_ptr<Core> core);
  void SetCommand(const std::shared_ptr<host::Command>& command) override;
  std::shared_ptr<host::CommandApplication> Application() override;
  void SetDone(bool done) override;
  host::ConnectionPtr Connect(host::CommandControlEvents& events) override;

  // Queues Terminate as SetDone(true) does, without counting a call: the
  // host itself asks the command to end (Host::CancelCommand).
  void RequestEnd(Core& core);

  // Whether a command is attached and its Terminate has not been raised.
  bool Running() const { return command_ != nullptr && !terminated_; }
  void RaiseActivate(Core& core);

 private:
  void Raise(Core& core, std::string_view event, void (host::CommandControlEvents::*member)());
  std::shared_ptr<host::Command> command_;
  std::uint64_t attachment_ = 0;  // which attached command a queued event is for
  bool terminate_queued_ = false;
  bool terminated_ = false;
  std::shared_ptr<CommandApplicationImpl> application_;
  HandlerList<host::CommandControlEvents> handlers_;
};

class MouseControlImpl : public host::MouseControl,
                         HostPart,
                         public std::enable_shared_from_this<MouseControlImpl> {
 public:
  explicit MouseControlImpl(std::weak_ptr<Core> core) : HostPart(std::move(core)) {}
  void PrepareMouse(bool prepare) override;
  void SetMouseCursor(const std::string& resource_file, std::int32_t cursor_id) override;
  host::ConnectionPtr Connect(host::MouseControlEvents& events) override;

  bool Prepared() const { return prepared_; }
  void Deliver(Core& core, bool click, const host::MouseEventArgs& args);

 private:
  bool prepared_ = false;
  HandlerList<host::MouseControlEvents> handlers_;
};

class PopupMenuControlImpl : public host::PopupMenuControl, HostPart {
 public:
  explicit PopupMenuControlImpl(std::weak_ptr<Core> core) : HostPart(std::move(core)) {}
  void SetResourceFile(const std::string& file) override;
  std::int32_t NewMenu(std::int32_t kind) override;
  void AddItem(std::int32_t flags, std::int32_t item_id, std::int32_t text_id,
               const std::string& caption) override;
  std::int32_t ShowMenu(std::int32_t flags, double x, double y) override;
  std::string ItemText(std::int32_t item_id, std::int32_t reserved) override;

 private:
  std::string resource_file_;
  std::shared_ptr<platform::ResourceLibrary> library_;
  bool library_loaded_ = false;
  Menu menu_;
  std::int32_t menus_made_ = 0;
};

// ---- components (components.cpp) --------------------------------------------

class ComponentsImpl : public host::Components {
 public:
  explicit ComponentsImpl(std::weak_ptr<Core> core) : core_(std::move(core)) {}
  std::shared_ptr<host::CommandControl> CreateCommandControl() override;
  std::shared_ptr<host::MouseControl> CreateMouseControl() override;
  std::shared_ptr<host::PopupMenuControl> CreatePopupMenuControl() override;
  std::shared_ptr<host::ErrorReporter> CreateErrorReporter() override;
  std::shared_ptr<host::ResourceLocator> CreateResourceLocator() override;
  std::shared_ptr<host::Highlighter> CreateHighlighter() override;
  std::shared_ptr<host::ApplicationAccessor> CreateApplicationAccessor() override;

 private:
  std::shared_ptr<Core> Enter(std::string_view member) const;
  std::weak_ptr<Core> core_;
};

// One line for a report on the standard error stream.
std::string ReportLine(const Report& report);

// ---- timers (timers.cpp) --------------------------------------------------------

class TimerServiceImpl : public platform::TimerService {
 public:
  explicit TimerServiceImpl(std::weak_ptr<Core> core) : core_(std::move(core)) {}
  std::unique_ptr<platform::Timer> CreateTimer(std::function<void()> tick) override;
  // Fires every enabled timer with an interval above 0 once, in creation
  // order; a timer destroyed meanwhile is skipped.
  void Tick(Core& core);

  struct Entry {
    std::uint64_t id;
    TimerImpl* timer;
  };
  std::vector<Entry> entries;
  std::uint64_t next_id = 1;

 private:
  std::weak_ptr<Core> core_;
};

}  // namespace substitute::detail
