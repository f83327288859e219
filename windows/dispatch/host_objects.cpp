// SPDX-License-Identifier: Apache-2.0
#include "windows/dispatch/host_objects.h"

#include "windows/dispatch/application_events.h"
#include "windows/dispatch/enumeration.h"

namespace windows::dispatch {

namespace {

OwnedVariant Text(std::string_view text) { return OwnedVariant::Text(text); }

// The adapters of the objects of a collection, in its order.
template <class Adapter, class Interface>
std::vector<std::shared_ptr<Interface>> AdaptersOf(ObjectCache& cache,
                                                   const std::vector<ComRef<IDispatch>>& objects) {
  std::vector<std::shared_ptr<Interface>> adapters;
  adapters.reserve(objects.size());
  for (const ComRef<IDispatch>& object : objects) adapters.push_back(cache.Wrap<Adapter>(object));
  return adapters;
}

}  // namespace

IDispatch* DispatchOf(const host::Object* object) {
  const auto* adapter = dynamic_cast<const DispatchAdapter*>(object);
  return adapter ? adapter->dispatch() : nullptr;
}

// --- Application -------------------------------------------------------

bool ApplicationObject::SuspendedFlag() { return GetBool(application::kSuspendedFlag); }

void ApplicationObject::SetSuspendedFlag(bool flag) {
  Put(application::kSuspendedFlag, OwnedVariant::Bool(flag));
}

std::int32_t ApplicationObject::ContextHandle() { return GetInt32(application::kContextHandle); }

void ApplicationObject::SetStatusText(const std::string& text) {
  Put(application::kStatusText, Text(text));
}

std::shared_ptr<host::Document> ApplicationObject::ActiveDocument() {
  return GetObject<DocumentObject>(application::kActiveDocument);
}

std::shared_ptr<host::Window> ApplicationObject::ActiveWindow() {
  return GetObject<WindowObject>(application::kActiveWindow);
}

std::shared_ptr<host::Documents> ApplicationObject::Documents() {
  return GetObject<DocumentsObject>(application::kDocuments);
}

std::shared_ptr<host::ApplicationEvents> ApplicationObject::EventObject() {
  return GetObject<ApplicationEventsObject>(application::kEventObject);
}

void ApplicationObject::Refresh() { Call(application::kRefresh); }

std::string ApplicationObject::RegistryName() { return GetText(application::kRegistryName); }

// --- Documents and documents -------------------------------------------

std::shared_ptr<host::Document> DocumentsObject::Open(const std::string& path,
                                                      std::optional<bool> show) {
  // The path goes by reference; whatever the host leaves in it is freed here.
  OwnedVariant path_value = Text(path);
  const VARIANT path_argument = ByRef(*path_value.get());
  if (show) {
    return GetObject<DocumentObject>(documents::kOpen,
                                     {path_argument, *OwnedVariant::Bool(*show).get()});
  }
  return GetObject<DocumentObject>(documents::kOpen, {path_argument});
}

std::vector<std::shared_ptr<host::Document>> DocumentsObject::Items() {
  return AdaptersOf<DocumentObject, host::Document>(cache(),
                                                    EnumerateObjects(client(), "Documents"));
}

const std::string& DocumentObject::FullName() { return full_name_ = GetText(document::kFullName); }

std::shared_ptr<host::Sheet> DocumentObject::ActiveSheet() {
  return GetObject<SheetObject>(document::kActiveSheet);
}

const std::vector<std::shared_ptr<host::Sheet>>& DocumentObject::Sheets() {
  DispatchClient sheets(ObjectOf(*client().Invoke(document::kSheets).get(), "Sheets"));
  return sheets_ =
             AdaptersOf<SheetObject, host::Sheet>(cache(), EnumerateObjects(sheets, "Sheets"));
}

void DocumentObject::Close(bool save) { Call(document::kClose, {*OwnedVariant::Bool(save).get()}); }

void DocumentObject::Save() { Call(document::kSave); }

// --- Sheets --------------------------------------------------------------

const std::string& SheetObject::Name() { return name_ = GetText(sheet::kName); }

const std::vector<std::shared_ptr<host::GraphicObject>>& SheetObject::GraphicObjects() {
  DispatchClient objects(
      ObjectOf(*client().Invoke(sheet::kGraphicObjects).get(), "GraphicObjects"));
  return graphic_objects_ = AdaptersOf<GraphicObjectObject, host::GraphicObject>(
             cache(), EnumerateObjects(objects, "GraphicObjects"));
}

void SheetObject::Activate() { Call(sheet::kActivate); }

std::shared_ptr<host::LayerTable> SheetObject::LayerTable(
    const std::shared_ptr<host::Object>& reserved) {
  const OwnedVariant first = OwnedVariant::Object(DispatchOf(reserved.get()));
  OwnedVariant table = OwnedVariant::Object(nullptr);
  OwnedVariant answer = client().Invoke(sheet::kLayerTable, {*first.get(), ByRef(*table.get())});
  // The table comes back in the out argument; a host that returns it
  // instead is read the same.
  const OwnedVariant& given = table.get()->pdispVal != nullptr ? table : answer;
  return cache().WrapValue<LayerTableObject>(*given.get(), "LayerTable");
}

std::shared_ptr<host::BackgroundSource> SheetObject::BackgroundSource() {
  return GetObject<BackgroundSourceObject>(sheet::kBackgroundSource);
}

std::shared_ptr<host::BackgroundKey> SheetObject::BackgroundKey() {
  return GetObject<BackgroundKeyObject>(sheet::kBackgroundKey);
}

std::shared_ptr<host::BackgroundSheets> BackgroundSourceObject::Sheets() {
  return GetObject<BackgroundSheetsObject>(background_source::kSheets);
}

void BackgroundSheetsObject::GetBackgroundFlag(std::string_view key, bool& flag) {
  // Both go by reference: a host whose dispatch checks the argument kinds
  // sees no key at all when it comes by value.
  OwnedVariant key_value = Text(key);
  OwnedVariant answer = OwnedVariant::Bool(flag);
  Call(background_sheets::kGetBackgroundFlag, {ByRef(*key_value.get()), ByRef(*answer.get())});
  flag = BoolOf(*answer.get(), background_sheets::kGetBackgroundFlag.name);
}

const std::string& BackgroundKeyObject::Key() { return key_ = GetText(background_key::kKey); }

void LayerTableObject::QueryLayer(std::string_view layer, std::int32_t what,
                                  host::LayerQueryResult& result, std::int32_t options) {
  // The layer's name and the five outputs go by reference; whatever the
  // host leaves in them is freed here.
  OwnedVariant name = Text(layer);
  OwnedVariant number = OwnedVariant::Int32(result.number);
  OwnedVariant value = OwnedVariant::Double(result.value);
  OwnedVariant text = Text(result.text);
  OwnedVariant displayed = OwnedVariant::Bool(result.displayed);
  OwnedVariant flag = OwnedVariant::Bool(result.flag);
  Call(layer_table::kQueryLayer,
       {ByRef(*name.get()), *OwnedVariant::Int32(what).get(), ByRef(*number.get()),
        ByRef(*value.get()), ByRef(*text.get()), ByRef(*displayed.get()), ByRef(*flag.get()),
        *OwnedVariant::Int32(options).get()});
  const std::string_view member = layer_table::kQueryLayer.name;
  result.number = Int32Of(*number.get(), member);
  result.value = DoubleOf(*value.get(), member);
  result.text = TextOf(*text.get(), member);
  result.displayed = BoolOf(*displayed.get(), member);
  result.flag = BoolOf(*flag.get(), member);
}

// --- Windows -------------------------------------------------------------

double WindowObject::ZoomFactor() { return GetDouble(window::kZoomFactor); }

void WindowObject::SetZoomFactor(double factor) {
  Put(window::kZoomFactor, OwnedVariant::Double(factor));
}

void WindowObject::WindowCommand() { Call(window::kWindowCommand); }

// --- Graphic objects and their attributes ---------------------------------

bool GraphicObjectObject::IsAttributeSetPresent(std::string_view set_name) {
  OwnedVariant answer =
      client().Invoke(graphic_object::kIsAttributeSetPresent, {*Text(set_name).get()});
  if (IsEmptyOrNull(*answer.get())) return false;
  return BoolOf(*answer.get(), graphic_object::kIsAttributeSetPresent.name);
}

std::shared_ptr<host::AttributeSets> GraphicObjectObject::AttributeSets() {
  return GetObject<AttributeSetsObject>(graphic_object::kAttributeSets);
}

std::shared_ptr<host::AttributeSet> GraphicObjectObject::AttributeSets(std::string_view set_name) {
  return GetObject<AttributeSetObject>(graphic_object::kAttributeSets, {*Text(set_name).get()});
}

host::AttributeSet* GraphicObjectObject::AttributeSetInPlace(std::string_view set_name) {
  in_place_ = AttributeSets(set_name);
  return in_place_.get();
}

const std::string& GraphicObjectObject::Layer() { return layer_ = GetText(graphic_object::kLayer); }

std::shared_ptr<host::AttributeSet> AttributeSetsObject::Item(std::string_view name) {
  return GetObject<AttributeSetObject>(attribute_sets::kItem, {*Text(name).get()});
}

std::shared_ptr<host::AttributeSet> AttributeSetsObject::Add(std::string_view name) {
  return GetObject<AttributeSetObject>(attribute_sets::kAdd, {*Text(name).get()});
}

host::AttributeSet* AttributeSetsObject::AddInPlace(std::string_view name) {
  in_place_ = Add(name);
  return in_place_.get();
}

void AttributeSetsObject::Remove(std::string_view name) {
  Call(attribute_sets::kRemove, {*Text(name).get()});
}

std::shared_ptr<host::Attribute> AttributeSetObject::Item(std::int32_t index) {
  return GetObject<AttributeObject>(attribute_set::kItem, {*OwnedVariant::Int32(index).get()});
}

std::shared_ptr<host::Attribute> AttributeSetObject::Item(std::string_view name) {
  return GetObject<AttributeObject>(attribute_set::kItem, {*Text(name).get()});
}

std::int32_t AttributeSetObject::Count() { return GetInt32(attribute_set::kCount); }

const std::string& AttributeSetObject::Name() { return name_ = GetText(attribute_set::kName); }

std::shared_ptr<host::Attribute> AttributeSetObject::Add(std::string_view name, std::int32_t type) {
  return GetObject<AttributeObject>(attribute_set::kAdd,
                                    {*Text(name).get(), *OwnedVariant::Int32(type).get()});
}

void AttributeSetObject::Remove(std::string_view name) {
  Call(attribute_set::kRemove, {*Text(name).get()});
}

const std::vector<std::shared_ptr<host::Attribute>>& AttributeSetObject::Attributes() {
  return attributes_ = AdaptersOf<AttributeObject, host::Attribute>(
             cache(), EnumerateObjects(client(), "AttributeSet"));
}

host::Variant AttributeObject::Value() {
  return HostValueOf(*client().Invoke(attribute::kValue).get(), attribute::kValue.name);
}

void AttributeObject::SetValue(const host::Variant& value) {
  Put(attribute::kValue, VariantOf(value));
}

const std::string& AttributeObject::Name() { return name_ = GetText(attribute::kName); }

std::int32_t AttributeObject::Type() { return GetInt32(attribute::kType); }

}  // namespace windows::dispatch
