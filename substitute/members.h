// SPDX-License-Identifier: Apache-2.0
#pragma once
// The members of the substitute host's objects, controls and components,
// each under a number: the call monitor counts a member's calls in the
// counter of that number, so a call costs no lookup.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace substitute {

// Every member as "Object.Member", in the order of its counter.
inline constexpr std::array<std::string_view, 76> kMemberNames = {{
    "Application.SuspendedFlag",
    "Application.SetSuspendedFlag",
    "Application.ContextHandle",
    "Application.SetStatusText",
    "Application.ActiveDocument",
    "Application.ActiveWindow",
    "Application.Documents",
    "Application.EventObject",
    "Application.Refresh",
    "Application.RegistryName",
    "ApplicationEvents.Connect",
    "Documents.Open",
    "Documents.Items",
    "Document.FullName",
    "Document.ActiveSheet",
    "Document.Sheets",
    "Document.Close",
    "Document.Save",
    "Window.ZoomFactor",
    "Window.SetZoomFactor",
    "Window.WindowCommand",
    "Sheet.Name",
    "Sheet.GraphicObjects",
    "Sheet.Activate",
    "Sheet.LayerTable",
    "Sheet.BackgroundSource",
    "Sheet.BackgroundKey",
    "LayerTable.QueryLayer",
    "BackgroundKey.Key",
    "BackgroundSource.Sheets",
    "BackgroundSheets.GetBackgroundFlag",
    "GraphicObject.IsAttributeSetPresent",
    "GraphicObject.AttributeSets",
    "GraphicObject.Layer",
    "AttributeSets.Item",
    "AttributeSets.Add",
    "AttributeSets.Remove",
    "AttributeSet.Item",
    "AttributeSet.Count",
    "AttributeSet.Name",
    "AttributeSet.Add",
    "AttributeSet.Remove",
    "AttributeSet.Attributes",
    "Attribute.Value",
    "Attribute.SetValue",
    "Attribute.Name",
    "Attribute.Type",
    "CommandControl.SetCommand",
    "CommandControl.Application",
    "CommandControl.SetDone",
    "CommandControl.Connect",
    "CommandApplication.kelApplication",
    "MouseControl.PrepareMouse",
    "MouseControl.SetMouseCursor",
    "MouseControl.Connect",
    "PopupMenuControl.SetResourceFile",
    "PopupMenuControl.NewMenu",
    "PopupMenuControl.AddItem",
    "PopupMenuControl.ShowMenu",
    "PopupMenuControl.ItemText",
    "ErrorReporter.ReportError",
    "ResourceLocator.SetPrefix",
    "ResourceLocator.ResourceFileName",
    "ResourceLocator.SetBasePath",
    "Highlighter.SetContext",
    "Highlighter.Attach",
    "Highlighter.Highlight",
    "Highlighter.Clear",
    "ApplicationAccessor.Application",
    "Components.CreateCommandControl",
    "Components.CreateMouseControl",
    "Components.CreatePopupMenuControl",
    "Components.CreateErrorReporter",
    "Components.CreateResourceLocator",
    "Components.CreateHighlighter",
    "Components.CreateApplicationAccessor",
}};

// A member's number. Made from its name while compiling: a name that is not
// in kMemberNames does not compile.
class MemberId {
 public:
  // Not explicit: every call site names its member by a literal.
  consteval MemberId(const char* name) : index_(IndexOf(name)) {}

  std::size_t Index() const { return index_; }
  std::string_view Name() const { return kMemberNames[index_]; }

  // The number of a member named at run time; none for a name not listed.
  static std::optional<MemberId> Find(std::string_view name);

 private:
  explicit constexpr MemberId(std::size_t index) : index_(static_cast<std::uint16_t>(index)) {}
  static consteval std::uint16_t IndexOf(std::string_view name) {
    for (std::size_t i = 0; i < kMemberNames.size(); ++i) {
      if (kMemberNames[i] == name) return static_cast<std::uint16_t>(i);
    }
    throw "not a member of the host's objects";  // stops the compilation
  }
  std::uint16_t index_;
};

}  // namespace substitute
