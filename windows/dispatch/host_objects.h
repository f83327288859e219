// SPDX-License-Identifier: Apache-2.0
#pragma once
// The host application's objects over IDispatch: each host/ interface
// implemented by calls bound as bindings.h gives them. A member that hands
// out a reference keeps its last answer here.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/application.h"
#include "host/command_control.h"
#include "host/document.h"
#include "host/graphic_object.h"
#include "host/layer_table.h"
#include "host/sheet.h"
#include "host/window.h"
#include "windows/dispatch/dispatch_adapter.h"

namespace windows::dispatch {

// An object the command only passes on (the mouse events' view, the
// host's command object): identity and nothing else.
class OpaqueObject : public host::Command, public DispatchAdapter {
 public:
  using DispatchAdapter::DispatchAdapter;
};

class ApplicationObject : public host::Application, public DispatchAdapter {
 public:
  using DispatchAdapter::DispatchAdapter;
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

class DocumentsObject : public host::Documents, public DispatchAdapter {
 public:
  using DispatchAdapter::DispatchAdapter;
  std::shared_ptr<host::Document> Open(const std::string& path, std::optional<bool> show) override;
  std::vector<std::shared_ptr<host::Document>> Items() override;
};

class DocumentObject : public host::Document, public DispatchAdapter {
 public:
  using DispatchAdapter::DispatchAdapter;
  const std::string& FullName() override;
  std::shared_ptr<host::Sheet> ActiveSheet() override;
  const std::vector<std::shared_ptr<host::Sheet>>& Sheets() override;
  void Close(bool save) override;
  void Save() override;

 private:
  std::string full_name_;
  std::vector<std::shared_ptr<host::Sheet>> sheets_;
};

class SheetObject : public host::Sheet, public DispatchAdapter {
 public:
  using DispatchAdapter::DispatchAdapter;
  const std::string& Name() override;
  const std::vector<std::shared_ptr<host::GraphicObject>>& GraphicObjects() override;
  void Activate() override;
  std::shared_ptr<host::LayerTable> LayerTable(
      const std::shared_ptr<host::Object>& reserved) override;
  std::shared_ptr<host::BackgroundSource> BackgroundSource() override;
  std::shared_ptr<host::BackgroundKey> BackgroundKey() override;

 private:
  std::string name_;
  std::vector<std::shared_ptr<host::GraphicObject>> graphic_objects_;
};

class BackgroundSourceObject : public host::BackgroundSource, public DispatchAdapter {
 public:
  using DispatchAdapter::DispatchAdapter;
  std::shared_ptr<host::BackgroundSheets> Sheets() override;
};

class BackgroundSheetsObject : public host::BackgroundSheets, public DispatchAdapter {
 public:
  using DispatchAdapter::DispatchAdapter;
  void GetBackgroundFlag(std::string_view key, bool& flag) override;
};

class BackgroundKeyObject : public host::BackgroundKey, public DispatchAdapter {
 public:
  using DispatchAdapter::DispatchAdapter;
  const std::string& Key() override;

 private:
  std::string key_;
};

class LayerTableObject : public host::LayerTable, public DispatchAdapter {
 public:
  using DispatchAdapter::DispatchAdapter;
  void QueryLayer(std::string_view layer, std::int32_t what, host::LayerQueryResult& result,
                  std::int32_t options) override;
};

class WindowObject : public host::Window, public DispatchAdapter {
 public:
  using DispatchAdapter::DispatchAdapter;
  double ZoomFactor() override;
  void SetZoomFactor(double factor) override;
  void WindowCommand() override;
};

class GraphicObjectObject : public host::GraphicObject, public DispatchAdapter {
 public:
  using DispatchAdapter::DispatchAdapter;
  bool IsAttributeSetPresent(std::string_view set_name) override;
  std::shared_ptr<host::AttributeSets> AttributeSets() override;
  std::shared_ptr<host::AttributeSet> AttributeSets(std::string_view set_name) override;
  host::AttributeSet* AttributeSetInPlace(std::string_view set_name) override;
  const std::string& Layer() override;

 private:
  std::string layer_;
  // The last set handed out in place, held until the next such call.
  std::shared_ptr<host::AttributeSet> in_place_;
};

class AttributeSetsObject : public host::AttributeSets, public DispatchAdapter {
 public:
  using DispatchAdapter::DispatchAdapter;
  std::shared_ptr<host::AttributeSet> Item(std::string_view name) override;
  std::shared_ptr<host::AttributeSet> Add(std::string_view name) override;
  host::AttributeSet* AddInPlace(std::string_view name) override;
  void Remove(std::string_view name) override;

 private:
  // The last set added in place, held until the next such call.
  std::shared_ptr<host::AttributeSet> in_place_;
};

class AttributeSetObject : public host::AttributeSet, public DispatchAdapter {
 public:
  using DispatchAdapter::DispatchAdapter;
  std::shared_ptr<host::Attribute> Item(std::int32_t index) override;
  std::shared_ptr<host::Attribute> Item(std::string_view name) override;
  std::int32_t Count() override;
  const std::string& Name() override;
  std::shared_ptr<host::Attribute> Add(std::string_view name, std::int32_t type) override;
  void Remove(std::string_view name) override;
  const std::vector<std::shared_ptr<host::Attribute>>& Attributes() override;

 private:
  std::string name_;
  std::vector<std::shared_ptr<host::Attribute>> attributes_;
};

class AttributeObject : public host::Attribute, public DispatchAdapter {
 public:
  using DispatchAdapter::DispatchAdapter;
  host::Variant Value() override;
  void SetValue(const host::Variant& value) override;
  const std::string& Name() override;
  std::int32_t Type() override;

 private:
  std::string name_;
};

// The automation object behind a host object of this adapter, or null for
// an object of another implementation.
IDispatch* DispatchOf(const host::Object* object);

}  // namespace windows::dispatch
