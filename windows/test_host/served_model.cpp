// SPDX-License-Identifier: Apache-2.0
#include "windows/test_host/served_model.h"

#include <string>
#include <utility>

#include "windows/dispatch/values.h"
#include "windows/test_host/invoke_args.h"

namespace windows::test_host {

// {6B1F7C0E-3D52-4F1A-9C7E-2A8D41B5E910}
const IID kApplicationEventsId = {
    0x6b1f7c0e, 0x3d52, 0x4f1a, {0x9c, 0x7e, 0x2a, 0x8d, 0x41, 0xb5, 0xe9, 0x10}};

namespace b = windows::dispatch;
using platform::win32::OwnedVariant;

// Because this throws, the Call methods below use it as a guard with no return after it: the code
// under such a guard runs only for a call that is accepted.
void NotOffered() { throw InvokeRefused{DISP_E_MEMBERNOTFOUND}; }

namespace {

// An object a Serve call handed out, as a list item holding its own
// reference.
OwnedVariant Item(IDispatch* served) {
  // The variant takes a reference of its own, so the one Serve handed out is given back here;
  // without the release each listed object would leak. A null object has nothing to release.
  OwnedVariant item = OwnedVariant::Object(served);
  if (served) served->Release();
  return item;
}

// Served names the wrapper class to make for each model. The list keeps the models' order, and
// each item holds one reference until its variant is cleared.
template <class Served, class Model>
std::vector<OwnedVariant> ServedItems(ObjectTable& table,
                                      const std::vector<std::shared_ptr<Model>>& models) {
  std::vector<OwnedVariant> items;
  items.reserve(models.size());
  for (const auto& model : models) items.push_back(Item(table.Serve<Served>(model)));
  return items;
}

// The application's events, passed on to one sink.
class ApplicationEventsToSink : public host::ApplicationEventHandler {
 public:
  ApplicationEventsToSink(ObjectTable& table, IDispatch* sink) : table_(table), sink_(sink) {}

  void BeforeDocumentClose(const std::shared_ptr<host::Document>& document, bool& to_be_saved,
                           bool& cancel) override {
    // Automation's VT_BOOL is a 16-bit value with -1 for true, so a sink cannot be given a pointer
    // to a C++ bool. These locals stand in for the two flags during the call and must live until
    // RaiseEvent is back.
    VARIANT_BOOL saved = to_be_saved ? VARIANT_TRUE : VARIANT_FALSE;
    VARIANT_BOOL cancelled = cancel ? VARIANT_TRUE : VARIANT_FALSE;
    OwnedVariant served = Item(table_.Serve<ServedDocument>(document));
    VARIANT arguments[3];
    // A plain struct copy that adds no reference: `served` still owns the document and has to
    // outlive the event, and this argument must not be cleared as well.
    arguments[0] = *served.get();
    arguments[1].vt = VT_BYREF | VT_BOOL;
    arguments[1].pboolVal = &saved;
    arguments[2].vt = VT_BYREF | VT_BOOL;
    arguments[2].pboolVal = &cancelled;
    RaiseEvent(sink_.get(), b::application_events::kBeforeDocumentClose, arguments, 3);
    // The sink may have written through the pointers. Comparing with VARIANT_FALSE takes any
    // nonzero value as true, so a sink that writes 1 instead of -1 still counts. A flag the sink
    // leaves alone comes back with the value it went in with.
    to_be_saved = saved != VARIANT_FALSE;
    cancel = cancelled != VARIANT_FALSE;
  }

  void BeforeWindowClose(const std::shared_ptr<host::Window>& window, bool& cancel) override {
    VARIANT_BOOL cancelled = cancel ? VARIANT_TRUE : VARIANT_FALSE;
    // As for a document, this variant keeps the window alive while the sink looks at it; the array
    // only borrows the pointer.
    OwnedVariant served = Item(table_.Serve<ServedWindow>(window));
    VARIANT arguments[2];
    arguments[0] = *served.get();
    arguments[1].vt = VT_BYREF | VT_BOOL;
    arguments[1].pboolVal = &cancelled;
    RaiseEvent(sink_.get(), b::application_events::kBeforeWindowClose, arguments, 2);
    cancel = cancelled != VARIANT_FALSE;
  }

 private:
  // Held by reference: the table must outlive every sink connection, since each event serves its
  // document or window through it.
  ObjectTable& table_;
  platform::win32::ComRef<IDispatch> sink_;
};

// The handler and the model's connection, released together.
class SinkConnection : public host::Connection {
 public:
  SinkConnection(ObjectTable& table, IDispatch* sink, host::ApplicationEvents& events)
      : handler_(table, sink), connection_(events.Connect(handler_)) {}

 private:
  // The order of these two members matters. The handler is built first, because Connect is given a
  // reference to it, and it is destroyed last, so the model's connection is gone before the
  // handler it points to.
  ApplicationEventsToSink handler_;
  host::ConnectionPtr connection_;
};

}  // namespace

// There is no single model object behind a list, hence the null, and no members of its own, hence
// the empty table. The final true makes it enumerable, which is how a client reaches the items.
ServedList::ServedList(ObjectTable& table, std::vector<OwnedVariant> items)
    : ServedObject(table, nullptr, {}, true), items_(std::move(items)) {}

void ServedList::Call(std::int32_t, const InvokeArgs&, VARIANT*) { NotOffered(); }

// Each case forwards to the model and returns; plain values go back as variants, while model
// objects are first wrapped by the table. An id with no case falls out of the switch and is
// refused at the end. The other served classes with a switch work the same way.
void ServedApplication::Call(std::int32_t id, const InvokeArgs& args, VARIANT* result) {
  namespace m = b::application;
  switch (id) {
    case m::kSuspendedFlag.id:
      // A property's get and put arrive under the same id; only the call's kind tells them apart.
      if (args.IsPut()) {
        model_->SetSuspendedFlag(args.PutBool());
      } else {
        Return(result, OwnedVariant::Bool(model_->SuspendedFlag()));
      }
      return;
    case m::kContextHandle.id:
      Return(result, OwnedVariant::Int32(model_->ContextHandle()));
      return;
    case m::kStatusText.id:
      // Put-only: a get is refused before the model is touched.
      if (!args.IsPut()) NotOffered();
      model_->SetStatusText(args.PutText());
      return;
    case m::kActiveDocument.id:
      ReturnObject(result, table_.Serve<ServedDocument>(model_->ActiveDocument()));
      return;
    case m::kActiveWindow.id:
      ReturnObject(result, table_.Serve<ServedWindow>(model_->ActiveWindow()));
      return;
    case m::kDocuments.id:
      ReturnObject(result, table_.Serve<ServedDocuments>(model_->Documents()));
      return;
    case m::kEventObject.id:
      ReturnObject(result, table_.Serve<ServedApplicationEvents>(model_->EventObject()));
      return;
    case m::kRefresh.id:
      model_->Refresh();
      return;
    case m::kRegistryName.id:
      Return(result, OwnedVariant::Text(model_->RegistryName()));
      return;
  }
  NotOffered();
}

ServedApplicationEvents::ServedApplicationEvents(ObjectTable& table,
                                                 std::shared_ptr<host::ApplicationEvents> model)
    : ServedEventSource(table, model, kApplicationEventsId,
                        [this](IDispatch* sink) -> host::ConnectionPtr {
                          // Run for a sink being advised, so each sink gets its own handler and
                          // model connection. The lambda uses this object's table and model
                          // through `this`, and it is kept by the connection points inside this
                          // same object.
                          return std::make_unique<SinkConnection>(table_, sink, *model_);
                        }) {}

// This object has no callable members; clients use it through its connection point.
void ServedApplicationEvents::Call(std::int32_t, const InvokeArgs&, VARIANT*) { NotOffered(); }

void ServedDocuments::Call(std::int32_t id, const InvokeArgs& args, VARIANT* result) {
  if (id != b::documents::kOpen.id) NotOffered();
  // Left empty when the second argument is omitted, so the model can tell "not given" from an
  // explicit false.
  std::optional<bool> show;
  if (args.Has(1)) show = args.Bool(1);
  ReturnObject(result, table_.Serve<ServedDocument>(model_->Open(args.Text(0), show)));
}

std::vector<OwnedVariant> ServedDocuments::Items() {
  return ServedItems<ServedDocument>(table_, model_->Items());
}

void ServedDocument::Call(std::int32_t id, const InvokeArgs& args, VARIANT* result) {
  namespace m = b::document;
  switch (id) {
    case m::kFullName.id:
      Return(result, OwnedVariant::Text(model_->FullName()));
      return;
    case m::kActiveSheet.id:
      ReturnObject(result, table_.Serve<ServedSheet>(model_->ActiveSheet()));
      return;
    case m::kSheets.id: {
      // The list is a snapshot: it wraps the sheets the model has at this moment, and a later get
      // builds a new list.
      auto* list = new ServedList(table_, ServedItems<ServedSheet>(table_, model_->Sheets()));
      // A list is made with new and not by the table, so the reference that Serve would have
      // handed out is added by hand before ReturnObject gets the pointer.
      list->AddRef();
      ReturnObject(result, list);
      return;
    }
    case m::kClose.id:
      // An omitted argument means false; the Has test comes first so that a missing argument is
      // not read.
      model_->Close(args.Has(0) && args.Bool(0));
      return;
    case m::kSave.id:
      model_->Save();
      return;
  }
  NotOffered();
}

void ServedWindow::Call(std::int32_t id, const InvokeArgs& args, VARIANT* result) {
  namespace m = b::window;
  switch (id) {
    case m::kZoomFactor.id:
      if (args.IsPut()) {
        model_->SetZoomFactor(args.PutDouble());
      } else {
        Return(result, OwnedVariant::Double(model_->ZoomFactor()));
      }
      return;
    case m::kWindowCommand.id:
      model_->WindowCommand();
      return;
  }
  NotOffered();
}

void ServedSheet::Call(std::int32_t id, const InvokeArgs& args, VARIANT* result) {
  namespace m = b::sheet;
  switch (id) {
    case m::kName.id:
      Return(result, OwnedVariant::Text(model_->Name()));
      return;
    case m::kGraphicObjects.id: {
      auto* list = new ServedList(
          table_, ServedItems<ServedGraphicObject>(table_, model_->GraphicObjects()));
      // The same hand-added reference as for a document's list of sheets.
      list->AddRef();
      ReturnObject(result, list);
      return;
    }
    case m::kActivate.id:
      model_->Activate();
      return;
    case m::kLayerTable.id: {
      // The table comes back through the second, by-reference argument.
      IDispatch* served = table_.Serve<ServedLayerTable>(model_->LayerTable(nullptr));
      args.SetObject(1, served);
      // SetObject leaves the reference from Serve with this code, so it is released here once the
      // argument has been set.
      if (served) served->Release();
      return;
    }
    case m::kBackgroundSource.id:
      ReturnObject(result, table_.Serve<ServedBackgroundSource>(model_->BackgroundSource()));
      return;
    case m::kBackgroundKey.id:
      ReturnObject(result, table_.Serve<ServedBackgroundKey>(model_->BackgroundKey()));
      return;
  }
  NotOffered();
}

void ServedLayerTable::Call(std::int32_t id, const InvokeArgs& args, VARIANT*) {
  if (id != b::layer_table::kQueryLayer.id) NotOffered();
  host::LayerQueryResult answer;
  // Arguments 0 and 1 are the inputs and 7 is an optional input that counts as 0 when omitted; 2
  // to 6 are filled from the answer. The model is asked before any of them is written, so a query
  // that throws leaves the caller's variables as they were.
  model_->QueryLayer(args.Text(0), args.Int32(1), answer, args.Has(7) ? args.Int32(7) : 0);
  args.SetInt32(2, answer.number);
  args.SetDouble(3, answer.value);
  args.SetText(4, answer.text);
  args.SetBool(5, answer.displayed);
  args.SetBool(6, answer.flag);
}

void ServedBackgroundSource::Call(std::int32_t id, const InvokeArgs&, VARIANT* result) {
  if (id != b::background_source::kSheets.id) NotOffered();
  ReturnObject(result, table_.Serve<ServedBackgroundSheets>(model_->Sheets()));
}

void ServedBackgroundSheets::Call(std::int32_t id, const InvokeArgs& args, VARIANT*) {
  if (id != b::background_sheets::kGetBackgroundFlag.id) NotOffered();
  bool flag = false;
  model_->GetBackgroundFlag(args.Text(0), flag);
  // The flag goes back through the second argument, not as the call's result.
  args.SetBool(1, flag);
}

void ServedBackgroundKey::Call(std::int32_t id, const InvokeArgs&, VARIANT* result) {
  if (id != b::background_key::kKey.id) NotOffered();
  Return(result, OwnedVariant::Text(model_->Key()));
}

void ServedGraphicObject::Call(std::int32_t id, const InvokeArgs& args, VARIANT* result) {
  namespace m = b::graphic_object;
  switch (id) {
    case m::kIsAttributeSetPresent.id:
      Return(result, OwnedVariant::Bool(model_->IsAttributeSetPresent(args.Text(0))));
      return;
    case m::kAttributeSets.id:
      // One member with two meanings: given a name it returns that single attribute set, and
      // without one the whole collection.
      if (args.Has(0)) {
        ReturnObject(result, table_.Serve<ServedAttributeSet>(model_->AttributeSets(args.Text(0))));
      } else {
        ReturnObject(result, table_.Serve<ServedAttributeSets>(model_->AttributeSets()));
      }
      return;
    case m::kLayer.id:
      Return(result, OwnedVariant::Text(model_->Layer()));
      return;
  }
  NotOffered();
}

void ServedAttributeSets::Call(std::int32_t id, const InvokeArgs& args, VARIANT* result) {
  namespace m = b::attribute_sets;
  switch (id) {
    case m::kItem.id:
      ReturnObject(result, table_.Serve<ServedAttributeSet>(model_->Item(args.Text(0))));
      return;
    case m::kAdd.id:
      ReturnObject(result, table_.Serve<ServedAttributeSet>(model_->Add(args.Text(0))));
      return;
    case m::kRemove.id:
      model_->Remove(args.Text(0));
      return;
  }
  NotOffered();
}

void ServedAttributeSet::Call(std::int32_t id, const InvokeArgs& args, VARIANT* result) {
  namespace m = b::attribute_set;
  switch (id) {
    case m::kItem.id: {
      // By name when given text, else by 1-based index.
      const VARTYPE type = args.Value(0).vt;
      // Only a string selects by name. Any other type is read as a number, so "Width" looks up
      // that name while 2 asks for the second attribute.
      std::shared_ptr<host::Attribute> attribute =
          type == VT_BSTR ? model_->Item(args.Text(0)) : model_->Item(args.Int32(0));
      ReturnObject(result, table_.Serve<ServedAttribute>(attribute));
      return;
    }
    case m::kCount.id:
      Return(result, OwnedVariant::Int32(model_->Count()));
      return;
    case m::kName.id:
      Return(result, OwnedVariant::Text(model_->Name()));
      return;
    case m::kAdd.id:
      ReturnObject(result, table_.Serve<ServedAttribute>(model_->Add(args.Text(0), args.Int32(1))));
      return;
    case m::kRemove.id:
      model_->Remove(args.Text(0));
      return;
  }
  NotOffered();
}

// Built from the model on each call, so an enumeration started after an Add or Remove sees the
// change.
std::vector<OwnedVariant> ServedAttributeSet::Items() {
  return ServedItems<ServedAttribute>(table_, model_->Attributes());
}

void ServedAttribute::Call(std::int32_t id, const InvokeArgs& args, VARIANT* result) {
  namespace m = b::attribute;
  switch (id) {
    case m::kValue.id:
      if (args.IsPut()) {
        // The variant is converted before SetValue runs, so a value the conversion rejects by
        // throwing leaves the attribute unchanged. The get below converts the other way.
        model_->SetValue(b::HostValueOf(args.PutValue(), "Attribute.Value"));
      } else {
        Return(result, b::VariantOf(model_->Value()));
      }
      return;
    case m::kName.id:
      Return(result, OwnedVariant::Text(model_->Name()));
      return;
    case m::kType.id:
      Return(result, OwnedVariant::Int32(model_->Type()));
      return;
  }
  NotOffered();
}

}  // namespace windows::test_host
