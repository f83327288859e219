// SPDX-License-Identifier: Apache-2.0
#pragma once
// Every automation member the command calls on the host's objects, controls
// and components, and the ProgIDs it creates them by: the one table that the
// command's adapter (client) and the Windows test host (server) both use.
//
// A member is reached either by its dispatch id (Binding::kId) or by its
// name, looked up once per object through GetIDsOfNames (Binding::kName).
// For a name-bound member the id given here is only the one the Windows test
// host serves it under; the command never relies on it, a real host may
// answer the name with any id.
//
// Argument notes use automation types: BSTR (text), I2/I4 (16/32-bit),
// R8 (double), BOOL (VARIANT_BOOL), DISPATCH (object); "&" marks an argument
// passed by reference (VT_BYREF), "[...]" an optional one. Plain C++ only,
// no Windows header, so that both sides include it.
#include <cstdint>
#include <span>
#include <string_view>

namespace windows::dispatch {

enum class Binding { kId, kName };

struct Member {
  std::string_view name;
  std::int32_t id;
  Binding binding;
};

// Whether two member names are the same for automation, which compares
// names without regard to the case of ASCII letters.
constexpr bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) {
      return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The member of `members` named `name`, or null.
constexpr const Member* FindMember(std::span<const Member> members, std::string_view name) {
  for (const Member& member : members) {
    if (SameName(member.name, name)) return &member;
  }
  return nullptr;
}

// The member of `members` with dispatch id `id`, or null.
constexpr const Member* FindMember(std::span<const Member> members, std::int32_t id) {
  for (const Member& member : members) {
    if (member.id == id) return &member;
  }
  return nullptr;
}

// Whether no two members share a name or an id, as one object's must.
constexpr bool Distinct(std::span<const Member> members) {
  for (std::size_t i = 0; i < members.size(); ++i) {
    for (std::size_t j = i + 1; j < members.size(); ++j) {
      if (members[i].id == members[j].id || SameName(members[i].name, members[j].name)) {
        return false;
      }
    }
  }
  return true;
}

// The dispatch ids automation gives every collection.
inline constexpr std::int32_t kValueId = 0;     // DISPID_VALUE
inline constexpr std::int32_t kNewEnumId = -4;  // DISPID_NEWENUM, "_NewEnum"

// --- The application's objects ---------------------------------------------

namespace application {
inline constexpr Member kSuspendedFlag{"SuspendedFlag", 7, Binding::kId};     // get/put BOOL
inline constexpr Member kContextHandle{"ContextHandle", 21, Binding::kId};    // get I4
inline constexpr Member kStatusText{"StatusText", 32, Binding::kId};          // put BSTR
inline constexpr Member kActiveDocument{"ActiveDocument", 38, Binding::kId};  // get DISPATCH
inline constexpr Member kActiveWindow{"ActiveWindow", 40, Binding::kId};      // get DISPATCH
inline constexpr Member kDocuments{"Documents", 43, Binding::kId};            // get DISPATCH
// get DISPATCH: the source of the application's events (below).
inline constexpr Member kEventObject{"EventObject", 78, Binding::kName};
inline constexpr Member kRefresh{"Refresh", 92, Binding::kId};             // call
inline constexpr Member kRegistryName{"RegistryName", 104, Binding::kId};  // get BSTR
// Every member above, for a server answering GetIDsOfNames.
inline constexpr Member kMembers[] = {kSuspendedFlag,  kContextHandle, kStatusText,
                                      kActiveDocument, kActiveWindow,  kDocuments,
                                      kEventObject,    kRefresh,       kRegistryName};
static_assert(Distinct(kMembers));
}  // namespace application

namespace documents {
// call (BSTR& path [, BOOL show]) -> DISPATCH document.
inline constexpr Member kOpen{"Open", 5, Binding::kId};
// The open documents in the order they were opened: _NewEnum (kNewEnumId).
// Every member above, for a server answering GetIDsOfNames.
inline constexpr Member kMembers[] = {kOpen};
static_assert(Distinct(kMembers));
}  // namespace documents

namespace document {
inline constexpr Member kFullName{"FullName", 2, Binding::kId};        // get BSTR
inline constexpr Member kActiveSheet{"ActiveSheet", 4, Binding::kId};  // get DISPATCH
// get DISPATCH: an enumerable (_NewEnum) of the sheets in document order.
inline constexpr Member kSheets{"Sheets", 17, Binding::kId};
inline constexpr Member kClose{"Close", 38, Binding::kId};  // call (BOOL save)
// call: writes the drawing to its file (used by the link report only).
inline constexpr Member kSave{"Save", 39, Binding::kName};
// Every member above, for a server answering GetIDsOfNames.
inline constexpr Member kMembers[] = {kFullName, kActiveSheet, kSheets, kClose, kSave};
static_assert(Distinct(kMembers));
}  // namespace document

namespace sheet {
inline constexpr Member kName{"Name", 1, Binding::kId};  // get BSTR
// get DISPATCH: an enumerable (_NewEnum) of the graphic objects in drawing order.
inline constexpr Member kGraphicObjects{"GraphicObjects", 15, Binding::kId};
inline constexpr Member kActivate{"Activate", 38, Binding::kId};  // call
// call (DISPATCH none, DISPATCH& layer table): the out argument receives it.
inline constexpr Member kLayerTable{"LayerTable", 52, Binding::kId};
// get DISPATCH: its name-bound "Sheets" (background_source) offers the flag.
inline constexpr Member kBackgroundSource{"BackgroundSource", 26, Binding::kId};
// get DISPATCH: its id 1 (background_key) is the key the flag is asked by.
inline constexpr Member kBackgroundKey{"BackgroundKey", 29, Binding::kId};
// Every member above, for a server answering GetIDsOfNames.
inline constexpr Member kMembers[] = {kName,       kGraphicObjects,   kActivate,
                                      kLayerTable, kBackgroundSource, kBackgroundKey};
static_assert(Distinct(kMembers));
}  // namespace sheet

namespace background_source {
inline constexpr Member kSheets{"Sheets", 1, Binding::kName};  // get DISPATCH
// Every member above, for a server answering GetIDsOfNames.
inline constexpr Member kMembers[] = {kSheets};
static_assert(Distinct(kMembers));
}  // namespace background_source

namespace background_sheets {
// call (BSTR& key, BOOL& flag).
inline constexpr Member kGetBackgroundFlag{"GetBackgroundFlag", 1, Binding::kName};
// Every member above, for a server answering GetIDsOfNames.
inline constexpr Member kMembers[] = {kGetBackgroundFlag};
static_assert(Distinct(kMembers));
}  // namespace background_sheets

namespace background_key {
inline constexpr Member kKey{"Key", 1, Binding::kId};  // get BSTR
// Every member above, for a server answering GetIDsOfNames.
inline constexpr Member kMembers[] = {kKey};
static_assert(Distinct(kMembers));
}  // namespace background_key

namespace layer_table {
// call (BSTR& layer, I4 what = 3, I4& number, R8& value, BSTR& text,
// BOOL& displayed, BOOL& flag, I4 options = 16).
inline constexpr Member kQueryLayer{"QueryLayer", 4, Binding::kId};
// Every member above, for a server answering GetIDsOfNames.
inline constexpr Member kMembers[] = {kQueryLayer};
static_assert(Distinct(kMembers));
}  // namespace layer_table

namespace window {
inline constexpr Member kZoomFactor{"ZoomFactor", 20, Binding::kId};        // get/put R8
inline constexpr Member kWindowCommand{"WindowCommand", 32, Binding::kId};  // call
// Every member above, for a server answering GetIDsOfNames.
inline constexpr Member kMembers[] = {kZoomFactor, kWindowCommand};
static_assert(Distinct(kMembers));
}  // namespace window

namespace graphic_object {
// call (BSTR set name) -> BOOL; a null (VT_NULL or VT_EMPTY) answer is False.
inline constexpr Member kIsAttributeSetPresent{"IsAttributeSetPresent", 1, Binding::kName};
// get DISPATCH: the collection; with one argument (BSTR set name) the named set.
inline constexpr Member kAttributeSets{"AttributeSets", 2, Binding::kName};
inline constexpr Member kLayer{"Layer", 3, Binding::kName};  // get BSTR
// Every member above, for a server answering GetIDsOfNames.
inline constexpr Member kMembers[] = {kIsAttributeSetPresent, kAttributeSets, kLayer};
static_assert(Distinct(kMembers));
}  // namespace graphic_object

namespace attribute_sets {
inline constexpr Member kItem{"Item", 0, Binding::kName};      // call (BSTR name) -> DISPATCH
inline constexpr Member kAdd{"Add", 1, Binding::kName};        // call (BSTR name) -> DISPATCH
inline constexpr Member kRemove{"Remove", 2, Binding::kName};  // call (BSTR name)
// Every member above, for a server answering GetIDsOfNames.
inline constexpr Member kMembers[] = {kItem, kAdd, kRemove};
static_assert(Distinct(kMembers));
}  // namespace attribute_sets

namespace attribute_set {
// get (I4 1-based index, or BSTR attribute name) -> DISPATCH attribute.
inline constexpr Member kItem{"Item", 0, Binding::kId};
inline constexpr Member kCount{"Count", 1, Binding::kId};  // get I4
inline constexpr Member kName{"Name", 2, Binding::kId};    // get BSTR
// call (BSTR name, I4 type) -> DISPATCH attribute, appended after the others.
inline constexpr Member kAdd{"Add", 3, Binding::kId};
inline constexpr Member kRemove{"Remove", 4, Binding::kId};  // call (BSTR name)
// The attributes in stored order: _NewEnum (kNewEnumId).
// Every member above, for a server answering GetIDsOfNames.
inline constexpr Member kMembers[] = {kItem, kCount, kName, kAdd, kRemove};
static_assert(Distinct(kMembers));
}  // namespace attribute_set

namespace attribute {
// get/put: empty, BOOL, I4, R8 or BSTR.
inline constexpr Member kValue{"Value", 0, Binding::kId};
inline constexpr Member kName{"Name", 2, Binding::kId};  // get BSTR
inline constexpr Member kType{"Type", 3, Binding::kId};  // get I4; links are 8
// Every member above, for a server answering GetIDsOfNames.
inline constexpr Member kMembers[] = {kValue, kName, kType};
static_assert(Distinct(kMembers));
}  // namespace attribute

// --- The host's controls ---------------------------------------------------

namespace command_control {
inline constexpr Member kCommand{"Command", 1, Binding::kName};  // put DISPATCH (putref)
// get DISPATCH: its name-bound "kelApplication" (command_application) is
// the host application.
inline constexpr Member kApplication{"Application", 2, Binding::kName};
inline constexpr Member kDone{"done", 3, Binding::kName};  // put BOOL True
// Every member above, for a server answering GetIDsOfNames.
inline constexpr Member kMembers[] = {kCommand, kApplication, kDone};
static_assert(Distinct(kMembers));
}  // namespace command_control

namespace command_application {
inline constexpr Member kKelApplication{"kelApplication", 1, Binding::kName};  // get DISPATCH
// Every member above, for a server answering GetIDsOfNames.
inline constexpr Member kMembers[] = {kKelApplication};
static_assert(Distinct(kMembers));
}  // namespace command_application

namespace mouse_control {
inline constexpr Member kPrepareMouse{"PrepareMouse", 63, Binding::kId};  // call (BOOL False)
// call (BSTR& resource file, I4& cursor id).
inline constexpr Member kSetMouseCursor{"SetMouseCursor", 64, Binding::kName};
// Every member above, for a server answering GetIDsOfNames.
inline constexpr Member kMembers[] = {kPrepareMouse, kSetMouseCursor};
static_assert(Distinct(kMembers));
}  // namespace mouse_control

namespace popup_menu_control {
inline constexpr Member kResourceFile{"ResourceFile", 1, Binding::kId};  // put BSTR
inline constexpr Member kNewMenu{"NewMenu", 16, Binding::kId};  // call (I4 101) -> I4, ignored
// call (I4 flags, I4 item id, I4 text id [, BSTR caption]); text id -1
// takes the caption as the text.
inline constexpr Member kAddItem{"AddItem", 12, Binding::kId};
// call (I4 256, R8 x, R8 y) -> I4 chosen item id, 0 when dismissed; modal.
inline constexpr Member kShowMenu{"ShowMenu", 14, Binding::kId};
// call (I4& item id, I4 0) -> BSTR caption.
inline constexpr Member kItemText{"ItemText", 23, Binding::kId};
// Every member above, for a server answering GetIDsOfNames.
inline constexpr Member kMembers[] = {kResourceFile, kNewMenu, kAddItem, kShowMenu, kItemText};
static_assert(Distinct(kMembers));
}  // namespace popup_menu_control

// --- The maker's components (bound by name; ids in interface order) -------

namespace error_reporter {
// call (BSTR source, BSTR description, BSTR& help file, I4& help context,
// I4& number, BSTR& label, I4& style (48), I4& 0, BOOL& False); result ignored.
inline constexpr Member kReportError{"ReportError", 1, Binding::kName};
// Every member above, for a server answering GetIDsOfNames.
inline constexpr Member kMembers[] = {kReportError};
static_assert(Distinct(kMembers));
}  // namespace error_reporter

namespace resource_locator {
inline constexpr Member kPrefix{"Prefix", 1, Binding::kName};  // put BSTR
// get BSTR: the full file name of the language resource library.
inline constexpr Member kResourceFileName{"ResourceFileName", 2, Binding::kName};
inline constexpr Member kBasePath{"BasePath", 3, Binding::kName};  // put BSTR
// Every member above, for a server answering GetIDsOfNames.
inline constexpr Member kMembers[] = {kPrefix, kResourceFileName, kBasePath};
static_assert(Distinct(kMembers));
}  // namespace resource_locator

namespace highlighter {
inline constexpr Member kSetContext{"SetContext", 1, Binding::kName};  // call (I4&)
// call (DISPATCH& application); the argument may come back replaced.
inline constexpr Member kAttach{"Attach", 2, Binding::kName};
// call (DISPATCH& objects, R8&, R8&, R8&, BOOL&): objects is a collection
// (Count, Item(1-based), _NewEnum) of graphic objects.
inline constexpr Member kHighlight{"Highlight", 3, Binding::kName};
inline constexpr Member kClear{"Clear", 4, Binding::kName};  // call
// Every member above, for a server answering GetIDsOfNames.
inline constexpr Member kMembers[] = {kSetContext, kAttach, kHighlight, kClear};
static_assert(Distinct(kMembers));
}  // namespace highlighter

namespace application_accessor {
// get DISPATCH: the running host application, or none.
inline constexpr Member kApplication{"Application", 1, Binding::kName};
// Every member above, for a server answering GetIDsOfNames.
inline constexpr Member kMembers[] = {kApplication};
static_assert(Distinct(kMembers));
}  // namespace application_accessor

// The collection the command hands to the highlighter (its own object).
namespace object_collection {
inline constexpr Member kItem{"Item", 0, Binding::kId};    // get (I4 1-based) -> DISPATCH
inline constexpr Member kCount{"Count", 1, Binding::kId};  // get I4
inline constexpr Member kNewEnum{"_NewEnum", kNewEnumId, Binding::kId};  // get IEnumVARIANT
// Every member above, for a server answering GetIDsOfNames.
inline constexpr Member kMembers[] = {kItem, kCount, kNewEnum};
static_assert(Distinct(kMembers));
}  // namespace object_collection

// --- Events: the members of each source interface -----------------------
// Found by name in the source's type information when it offers it
// (IProvideClassInfo); otherwise these ids are assumed.

namespace command_events {
inline constexpr Member kInitialize{"Initialize", 1, Binding::kName};
inline constexpr Member kActivate{"Activate", 2, Binding::kName};
inline constexpr Member kTerminate{"Terminate", 3, Binding::kName};
// Every member above, for a server answering GetIDsOfNames.
inline constexpr Member kMembers[] = {kInitialize, kActivate, kTerminate};
static_assert(Distinct(kMembers));
}  // namespace command_events

namespace mouse_events {
// Both: (I2 button, I2 shift, R8 x, R8 y, I8 stamp, DISPATCH view, I4 flags,
// DISPATCH graphic object or none), in that order (rgvarg holds them last
// first, as automation passes arguments).
inline constexpr Member kMouseMove{"MouseMove", 1, Binding::kName};
inline constexpr Member kMouseClick{"MouseClick", 2, Binding::kName};
// Every member above, for a server answering GetIDsOfNames.
inline constexpr Member kMembers[] = {kMouseMove, kMouseClick};
static_assert(Distinct(kMembers));
}  // namespace mouse_events

namespace application_events {
// (DISPATCH document, BOOL& to be saved, BOOL& cancel).
inline constexpr Member kBeforeDocumentClose{"BeforeDocumentClose", 1, Binding::kName};
// (DISPATCH window, BOOL& cancel).
inline constexpr Member kBeforeWindowClose{"BeforeWindowClose", 2, Binding::kName};
// Every member above, for a server answering GetIDsOfNames.
inline constexpr Member kMembers[] = {kBeforeDocumentClose, kBeforeWindowClose};
static_assert(Distinct(kMembers));
}  // namespace application_events

// --- ProgIDs -------------------------------------------------------------

// The host's three controls, by their libraries and classes.
inline constexpr std::string_view kCommandControlProgId = "KVDComndLib.kvCommand";
inline constexpr std::string_view kMouseControlProgId = "KVDMseLib.kvMouse";
inline constexpr std::string_view kPopupMenuControlProgId = "KVMnuLib.kvPopUpMenu";
// The maker's four components. Their registered names are the installation's;
// these are the ones this build asks for and the Windows test host registers.
inline constexpr std::string_view kErrorReporterProgId = "KELServices.ErrorReporter";
inline constexpr std::string_view kResourceLocatorProgId = "KELServices.ResourceLocator";
inline constexpr std::string_view kHighlighterProgId = "KELServices.Highlighter";
inline constexpr std::string_view kApplicationAccessorProgId = "KELServices.ApplicationAccessor";

}  // namespace windows::dispatch
