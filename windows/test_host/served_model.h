// SPDX-License-Identifier: Apache-2.0
#pragma once
// The drawing program's objects served as automation objects, each over the
// substitute host's object of the same kind, with the members and dispatch
// ids of the binding table. Every call goes through the substitute's object,
// so its call monitor counts and fails the served calls.
#include <memory>
#include <vector>

#include "host/application.h"
#include "host/attribute.h"
#include "host/attribute_set.h"
#include "host/document.h"
#include "host/graphic_object.h"
#include "host/layer_table.h"
#include "host/sheet.h"
#include "host/window.h"
#include "windows/test_host/connection_points.h"
#include "windows/test_host/served_object.h"

namespace windows::test_host {

// The outgoing interface of the application's event source.
extern const IID kApplicationEventsId;

// The members of an object that has none of its own.
inline constexpr std::span<const windows::dispatch::Member> kNoMembers{};

// A served object over a model object of type `Kind`, answering the
// members `kMembers` of the binding table (and _NewEnum when `kEnumerable`).
template <class Kind, const auto& kMembers, bool kEnumerable = false>
class ServedOver : public ServedObject {
 public:
  ServedOver(ObjectTable& table, std::shared_ptr<Kind> model)
      : ServedObject(table, model, kMembers, kEnumerable), model_(std::move(model)) {}

 protected:
  std::shared_ptr<Kind> model_;
};

// A served object that raises its model's events through one connection
// point, whose sinks `connect` ties to the model.
template <class Kind, const auto& kMembers>
class ServedEventSource : public ServedOver<Kind, kMembers> {
 public:
  ServedEventSource(ObjectTable& table, std::shared_ptr<Kind> model, const IID& events,
                    ConnectionPoints::Connector connect)
      : ServedOver<Kind, kMembers>(table, std::move(model)),
        points_(*static_cast<IDispatch*>(this), events, std::move(connect)) {}

  // How many sinks are advised.
  std::size_t Sinks() const { return points_.Sinks(); }

 protected:
  void* OtherInterface(REFIID iid) override {
    if (IsEqualIID(iid, IID_IConnectionPointContainer)) {
      return static_cast<IConnectionPointContainer*>(&points_);
    }
    return nullptr;
  }

 private:
  ConnectionPoints points_;
};

// Objects handed out as a list (a document's sheets, a sheet's graphic
// objects): enumerable, with no identity of their own.
class ServedList : public ServedObject {
 public:
  ServedList(ObjectTable& table, std::vector<platform::win32::OwnedVariant> items);

 protected:
  void Call(std::int32_t id, const InvokeArgs& args, VARIANT* result) override;
  std::vector<platform::win32::OwnedVariant> Items() override { return items_; }

 private:
  std::vector<platform::win32::OwnedVariant> items_;
};

class ServedApplication final
    : public ServedOver<host::Application, windows::dispatch::application::kMembers> {
 public:
  using ServedOver::ServedOver;

 protected:
  void Call(std::int32_t id, const InvokeArgs& args, VARIANT* result) override;
};

// The application's event source: BeforeDocumentClose and BeforeWindowClose
// go to every advised sink, their by-reference flags read back.
class ServedApplicationEvents final
    : public ServedEventSource<host::ApplicationEvents, kNoMembers> {
 public:
  ServedApplicationEvents(ObjectTable& table, std::shared_ptr<host::ApplicationEvents> model);

 protected:
  void Call(std::int32_t id, const InvokeArgs& args, VARIANT* result) override;
};

class ServedDocuments final
    : public ServedOver<host::Documents, windows::dispatch::documents::kMembers, true> {
 public:
  using ServedOver::ServedOver;

 protected:
  void Call(std::int32_t id, const InvokeArgs& args, VARIANT* result) override;
  std::vector<platform::win32::OwnedVariant> Items() override;
};

class ServedDocument final
    : public ServedOver<host::Document, windows::dispatch::document::kMembers> {
 public:
  using ServedOver::ServedOver;

 protected:
  void Call(std::int32_t id, const InvokeArgs& args, VARIANT* result) override;
};

class ServedWindow final : public ServedOver<host::Window, windows::dispatch::window::kMembers> {
 public:
  using ServedOver::ServedOver;

 protected:
  void Call(std::int32_t id, const InvokeArgs& args, VARIANT* result) override;
};

class ServedSheet final : public ServedOver<host::Sheet, windows::dispatch::sheet::kMembers> {
 public:
  using ServedOver::ServedOver;

 protected:
  void Call(std::int32_t id, const InvokeArgs& args, VARIANT* result) override;
};

class ServedLayerTable final
    : public ServedOver<host::LayerTable, windows::dispatch::layer_table::kMembers> {
 public:
  using ServedOver::ServedOver;

 protected:
  void Call(std::int32_t id, const InvokeArgs& args, VARIANT* result) override;
};

class ServedBackgroundSource final
    : public ServedOver<host::BackgroundSource, windows::dispatch::background_source::kMembers> {
 public:
  using ServedOver::ServedOver;

 protected:
  void Call(std::int32_t id, const InvokeArgs& args, VARIANT* result) override;
};

class ServedBackgroundSheets final
    : public ServedOver<host::BackgroundSheets, windows::dispatch::background_sheets::kMembers> {
 public:
  using ServedOver::ServedOver;

 protected:
  void Call(std::int32_t id, const InvokeArgs& args, VARIANT* result) override;
};

class ServedBackgroundKey final
    : public ServedOver<host::BackgroundKey, windows::dispatch::background_key::kMembers> {
 public:
  using ServedOver::ServedOver;

 protected:
  void Call(std::int32_t id, const InvokeArgs& args, VARIANT* result) override;
};

class ServedGraphicObject final
    : public ServedOver<host::GraphicObject, windows::dispatch::graphic_object::kMembers> {
 public:
  using ServedOver::ServedOver;

 protected:
  void Call(std::int32_t id, const InvokeArgs& args, VARIANT* result) override;
};

class ServedAttributeSets final
    : public ServedOver<host::AttributeSets, windows::dispatch::attribute_sets::kMembers> {
 public:
  using ServedOver::ServedOver;

 protected:
  void Call(std::int32_t id, const InvokeArgs& args, VARIANT* result) override;
};

class ServedAttributeSet final
    : public ServedOver<host::AttributeSet, windows::dispatch::attribute_set::kMembers, true> {
 public:
  using ServedOver::ServedOver;

 protected:
  void Call(std::int32_t id, const InvokeArgs& args, VARIANT* result) override;
  std::vector<platform::win32::OwnedVariant> Items() override;
};

class ServedAttribute final
    : public ServedOver<host::Attribute, windows::dispatch::attribute::kMembers> {
 public:
  using ServedOver::ServedOver;

 protected:
  void Call(std::int32_t id, const InvokeArgs& args, VARIANT* result) override;
};

// A member that a served object does not offer in the way it was called (a
// get of a put-only property): automation's "member not found".
[[noreturn]] void NotOffered();

}  // namespace windows::test_host
