#pragma once
// The bases of the substitute host's objects: the errors they raise, their
// event handler lists, and the check every call of a member passes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/error.h"
#include "host/object.h"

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

}  // namespace substitute::detail
