// SPDX-License-Identifier: Apache-2.0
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
#include "substitute/call_monitor.h"
#include "substitute/members.h"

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

// The name or id of a model item, kept by the item's host object once the
// item went, for the messages of the calls that fail from then on. Holds
// nothing while the item is there, so that a host object carries no string.
class GoneName {
 public:
  // Takes `name` over; without memory for it, the messages go without it.
  void Keep(std::string&& name) noexcept {
    try {
      name_ = std::make_unique<std::string>(std::move(name));
    } catch (...) {
    }
  }
  std::string_view Text() const { return name_ ? std::string_view(*name_) : std::string_view(); }

 private:
  std::unique_ptr<std::string> name_;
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
  // the host is gone. The host stays alive while the member runs: nothing
  // on this thread ends it meanwhile.
  Core* Enter(MemberId member) const;
  std::weak_ptr<Core> core_;

 private:
  [[noreturn]] static void HostGone();
  Core* alive_core_;  // what core_ refers to; used only while core_ has not expired
};

struct DocumentHostObjects;  // document_host_objects.h

// What the host objects of one document share, made with the document and
// outliving it as they may: the document while it is open, where calls are
// counted, the document's name for their messages, and the pools of the
// host objects of its items. A host object of an item is handed out as a
// reference to the link, so the pools last while any is held.
struct DocLink : std::enable_shared_from_this<DocLink> {
  DocLink();
  ~DocLink();
  DocLink(const DocLink&) = delete;
  DocLink& operator=(const DocLink&) = delete;

  DocState* doc = nullptr;         // none once the document closed
  CallMonitor* monitor = nullptr;  // the host's; valid while `core` has not expired
  std::weak_ptr<Core> core;        // tells a closed document from a host that shut down
  std::string full_name;
  std::unique_ptr<DocumentHostObjects> objects;
};
using DocLinkPtr = std::shared_ptr<DocLink>;

// Base of the objects that belong to one open document. Each call makes one
// check that its part is still there: the document for the document's own
// objects, the item for the host object of a sheet, graphic object,
// attribute set or attribute (an item's host object hears when its item
// goes, see model::HostSlot). The host objects of items live in the link's
// pools and hold it without a reference; the others hold one
// (KeptDocumentPart).
class DocumentPart {
 public:
  explicit DocumentPart(DocLink& link) : link_(&link) {}

 protected:
  // Counts the call of `member` and applies the fault rules; throws when
  // the document is closed or the host is gone.
  DocState& EnterDocument(MemberId member) const {
    DocState* doc = link_->doc;
    if (doc == nullptr) [[unlikely]] {
      DocumentGone(member);
    }
    link_->monitor->EnterMember(member);
    return *doc;
  }
  // Counts the call of `member` of a part found to be alive.
  void Count(MemberId member) const { link_->monitor->EnterMember(member); }
  // For a call on a part whose document is gone: throws as the host does
  // when it has shut down (uncounted) or the document is closed (counted,
  // after the fault rules).
  [[noreturn]] void DocumentGone(MemberId member) const;
  // For a call on an item's host object whose item went: throws as
  // DocumentGone when the document went; otherwise counts the call and
  // returns, for the caller to say what was removed.
  void EnterEnded(MemberId member) const;
  DocState& Document() const { return *link_->doc; }  // requires an open document
  // A reference to the link, for handing out host objects of its pools.
  DocLinkPtr Link() const { return link_->shared_from_this(); }
  DocLink* link_;
};

// A document's part that keeps the link alive itself.
class KeptDocumentPart : public DocumentPart {
 public:
  explicit KeptDocumentPart(DocLinkPtr link) : DocumentPart(*link), kept_(std::move(link)) {}

 protected:
  const DocLinkPtr& Link() const { return kept_; }

 private:
  DocLinkPtr kept_;
};

}  // namespace substitute::detail
