// SPDX-License-Identifier: Apache-2.0
#include "windows/test_host/typed_faces.h"

#include <initializer_list>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "windows/services/com_ref.h"
#include "windows/services/module_folder.h"
#include "windows/test_host/host_types_h.h"
#include "windows/test_host/served_model.h"
#include "windows/test_host/stand_ins.h"

namespace windows::test_host {

namespace {

namespace b = windows::dispatch;
using platform::win32::ComRef;

// The type library in this program's resources (TYPELIB 1), loaded once.
ITypeLib* HostTypes() {
  // The static local makes the first call do the loading, and C++ holds back other threads until
  // it is done. If the lambda throws, the variable stays uninitialized and the next call tries
  // again.
  static ITypeLib* const library = [] {
    ITypeLib* loaded = nullptr;
    const std::wstring path = platform::win32::PathOfModule(nullptr);
    // REGKIND_NONE loads the library without registering it, so a run of the test host leaves the
    // registry as it was.
    if (FAILED(::LoadTypeLibEx(path.c_str(), REGKIND_NONE, &loaded))) {
      throw std::runtime_error("the test host's type library cannot be read from its resources");
    }
    // The reference from the load is kept in the static pointer and not released here, so the
    // library stays loaded and callers get a pointer they must not release.
    return loaded;
  }();
  return library;
}

// Looks the interface up by its IID in the type library, so the __uuidof of a face's interface
// must match the library's entry. A mismatch shows up when the face is constructed, not at its
// first call.
ComRef<ITypeInfo> TypeOf(REFIID iid) {
  ComRef<ITypeInfo> type;
  if (FAILED(HostTypes()->GetTypeInfoOfGuid(iid, type.Put()))) {
    throw std::runtime_error("the test host's type library lacks an interface it serves");
  }
  return type;
}

// A by-reference argument as the face got it from the system's dispatch,
// to be handed on as VT_BYREF of its type; a null pointer (the caller
// passed no reference) refuses the call.
struct Ref {
  // A bitwise copy of what the caller passed, which nothing here clears. Whatever it points to
  // must stay alive until the call returns, and the caller still owns it.
  VARIANT value;
  // False only from a ByRef overload handed a null pointer. Call checks it before the served
  // object is reached.
  bool given;
};

// The overload is chosen by the pointer's type, and each sets the tag and the union member that
// belong together. The served member reads and writes through this pointer by its tag, so a wrong
// tag would make it write the wrong size or kind of value into the caller's variable.
Ref ByRef(BSTR* p) {
  VARIANT v;
  v.vt = VT_BYREF | VT_BSTR;
  v.pbstrVal = p;
  return {v, p != nullptr};
}
Ref ByRef(LONG* p) {
  VARIANT v;
  v.vt = VT_BYREF | VT_I4;
  v.plVal = p;
  return {v, p != nullptr};
}
Ref ByRef(double* p) {
  VARIANT v;
  v.vt = VT_BYREF | VT_R8;
  v.pdblVal = p;
  return {v, p != nullptr};
}
// VARIANT_BOOL is a two-byte short, so it needs its own tag. Passed as VT_I4, a write would cover
// four bytes and run past the caller's variable.
Ref ByRef(VARIANT_BOOL* p) {
  VARIANT v;
  v.vt = VT_BYREF | VT_BOOL;
  v.pboolVal = p;
  return {v, p != nullptr};
}
// Only the outer pointer is tested. The object pointer it refers to may be null and goes on that
// way.
Ref ByRef(IDispatch** p) {
  VARIANT v;
  v.vt = VT_BYREF | VT_DISPATCH;
  v.ppdispVal = p;
  return {v, p != nullptr};
}

// Arguments by value; a text or object is borrowed for the call.
Ref Val(BSTR text) {
  VARIANT v;
  v.vt = VT_BSTR;
  v.bstrVal = text;
  return {v, true};
}
Ref Val(LONG number) {
  VARIANT v;
  v.vt = VT_I4;
  v.lVal = number;
  return {v, true};
}
Ref Val(double number) {
  VARIANT v;
  v.vt = VT_R8;
  v.dblVal = number;
  return {v, true};
}
// Val has no overload for a VARIANT_BOOL. As a short it would convert equally well to LONG and to
// double, so a flag passed to Val would not compile.
Ref Flag(VARIANT_BOOL flag) {
  VARIANT v;
  v.vt = VT_BOOL;
  v.boolVal = flag;
  return {v, true};
}
// A null object counts as given and goes on as VT_DISPATCH holding a null pointer, unlike a null
// reference in ByRef.
Ref Val(IDispatch* object) {
  VARIANT v;
  v.vt = VT_DISPATCH;
  v.pdispVal = object;
  return {v, true};
}
// An optional argument left out comes as VT_ERROR DISP_E_PARAMNOTFOUND,
// which the served object reads as not given.
Ref Val(const VARIANT& value) { return {value, true}; }

// The result of a served call into the face's out argument; the result is
// taken over. An empty result gives the type's empty value.
HRESULT Take(VARIANT& result, BSTR* out) {
  // A null BSTR is by convention the same as an empty string, so nothing has to be allocated here.
  if (result.vt == VT_EMPTY) {
    *out = nullptr;
    return S_OK;
  }
  // Converts in place, so a number from the served object arrives as text. If the conversion
  // fails, `out` is left unwritten and Call still clears the result.
  HRESULT status = ::VariantChangeType(&result, &result, 0, VT_BSTR);
  if (FAILED(status)) return status;
  *out = result.bstrVal;
  // The string now belongs to the caller. Without this mark the VariantClear in Call would free it
  // and leave the caller with a dangling pointer.
  result.vt = VT_EMPTY;
  return S_OK;
}
// The number is copied out, so the result needs no VT_EMPTY mark afterwards. The system's
// conversion rounds: a VT_R8 of 3.7 arrives as 4. A value that does not fit a LONG fails and
// leaves `out` unwritten.
HRESULT Take(VARIANT& result, LONG* out) {
  if (result.vt == VT_EMPTY) return *out = 0, S_OK;
  HRESULT status = ::VariantChangeType(&result, &result, 0, VT_I4);
  if (SUCCEEDED(status)) *out = result.lVal;
  return status;
}
HRESULT Take(VARIANT& result, double* out) {
  if (result.vt == VT_EMPTY) return *out = 0.0, S_OK;
  HRESULT status = ::VariantChangeType(&result, &result, 0, VT_R8);
  if (SUCCEEDED(status)) *out = result.dblVal;
  return status;
}
// After conversion a true value is VARIANT_TRUE, which is -1 and not 1. A VT_I4 of 5, for example,
// arrives as -1.
HRESULT Take(VARIANT& result, VARIANT_BOOL* out) {
  if (result.vt == VT_EMPTY) return *out = VARIANT_FALSE, S_OK;
  HRESULT status = ::VariantChangeType(&result, &result, 0, VT_BOOL);
  if (SUCCEEDED(status)) *out = result.boolVal;
  return status;
}
// Nothing is converted here: an empty or null result is a valid "no object", and whatever is not
// VT_DISPATCH is refused. The out pointer is nulled first, so after a refusal the caller does not
// find a stale pointer in it.
HRESULT Take(VARIANT& result, IDispatch** out) {
  *out = nullptr;
  if (result.vt == VT_EMPTY || result.vt == VT_NULL) return S_OK;
  if (result.vt != VT_DISPATCH) return DISP_E_TYPEMISMATCH;
  *out = result.pdispVal;
  // The object's reference passes to the caller without an extra AddRef. Clearing the type keeps
  // Call's VariantClear from releasing it.
  result.vt = VT_EMPTY;
  return S_OK;
}
// Used for enumerators. An empty result is a type mismatch here, not a null object. A VT_DISPATCH
// can be read through punkVal because IDispatch derives from IUnknown and the two pointers share
// the variant's storage.
HRESULT Take(VARIANT& result, IUnknown** out) {
  *out = nullptr;
  if (result.vt != VT_UNKNOWN && result.vt != VT_DISPATCH) return DISP_E_TYPEMISMATCH;
  *out = result.punkVal;
  result.vt = VT_EMPTY;
  return S_OK;
}
// Hands the whole variant over with its type unchanged, so an empty result reaches the caller as
// VT_EMPTY. Strings and objects inside it move along and are not copied.
HRESULT Take(VARIANT& result, VARIANT* out) {
  *out = result;
  result.vt = VT_EMPTY;
  return S_OK;
}

// A failure the served call described (a host error) as the function's
// HRESULT, its texts in the thread's error object, where the system's
// dispatch reads them into the caller's EXCEPINFO.
HRESULT Raised(EXCEPINFO& exception, REFIID iid) {
  // A callee may put off filling in the texts until they are asked for. This has to run before any
  // field is read, or the source and description could be missing.
  if (exception.pfnDeferredFillIn != nullptr) exception.pfnDeferredFillIn(&exception);
  ComRef<ICreateErrorInfo> made;
  // If the error object cannot be made, only the texts are lost. The strings are still freed and
  // the failure code is still returned.
  if (SUCCEEDED(::CreateErrorInfo(made.Put()))) {
    made->SetGUID(iid);
    made->SetSource(exception.bstrSource);
    made->SetDescription(exception.bstrDescription);
    made->SetHelpFile(exception.bstrHelpFile);
    made->SetHelpContext(exception.dwHelpContext);
    ComRef<IErrorInfo> info;
    // SetErrorInfo takes an IErrorInfo, which the object that was just filled in offers as a
    // second interface. The thread's slot holds its own reference, so `info` may go out of scope.
    if (SUCCEEDED(made->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(info.Put())))) {
      ::SetErrorInfo(0, info.get());
    }
  }
  ::SysFreeString(exception.bstrSource);
  ::SysFreeString(exception.bstrDescription);
  ::SysFreeString(exception.bstrHelpFile);
  // A host reports its error either in scode or in wCode. A wCode of 1004 (0x3EC), for example,
  // becomes 0x800A03EC: the failure bit, facility 10 and the code in the low 16 bits.
  if (exception.scode != 0) return exception.scode;
  return MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, exception.wCode);
}

// The face of one served object over interface `I`: IUnknown is the
// object's own; each function goes on to the object's member.
template <class I>
class Face : public TypedFace, public I {
 public:
  // The served object is held by plain reference and no count is taken, so it must outlive the
  // face. Looking up the type can throw, and then no face comes into being.
  explicit Face(ServedObject& served) : served_(served), type_(TypeOf(__uuidof(I))) {}

  // The face has two bases, so the address of its `I` part can differ from the address of the
  // TypedFace. The cast must come before the conversion to void*, or a caller would read the wrong
  // function table. Type describes the same `I`, so the two belong together.
  void* Interface() override { return static_cast<I*>(this); }
  ITypeInfo* Type() override { return type_.get(); }

  // Identity and lifetime stay with the served object: a query through the face gives what a query
  // on the object gives, and a reference counted on the face keeps the object alive. The face has
  // no count of its own.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    return served_.QueryInterface(iid, object);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return served_.AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return served_.Release(); }

 protected:
  // A call (or property read) of `member` with `args` in the caller's
  // order; its result, when `out` is given, goes there.
  template <class Out = VARIANT>
  HRESULT Call(const b::Member& member, std::initializer_list<Ref> args, Out* out = nullptr,
               WORD flags = DISPATCH_METHOD | DISPATCH_PROPERTYGET) {
    // DISPPARAMS lists arguments last to first. For Documents.Open(path, show), reversed[0] is
    // `show` and reversed[1] is `path`.
    std::vector<VARIANT> reversed;
    reversed.reserve(args.size());
    for (auto given = args.end(); given != args.begin();) {
      --given;
      // One missing reference refuses the whole call before the served object runs, so the member
      // never takes effect in part.
      if (!given->given) return E_POINTER;
      reversed.push_back(given->value);
    }
    // The default flags are 1 | 2 = 3, with neither put bit (4 or 8) set, so calls and reads go
    // out without a named argument.
    const bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
    // A property put must name its new value with DISPID_PROPERTYPUT, and that value is the first
    // entry of the reversed list. `params` points at this local, so it has to live until Run
    // returns.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{reversed.data(), put ? &named : nullptr, static_cast<UINT>(reversed.size()),
                      put ? 1u : 0u};
    // The result must be a valid empty variant beforehand, because Take treats VT_EMPTY as "no
    // value returned".
    VARIANT result;
    ::VariantInit(&result);
    EXCEPINFO exception{};
    // A null result pointer tells the served object that the caller wants no result.
    const HRESULT status =
        served_.Run(member.id, flags, &params, out ? &result : nullptr, &exception);
    if (status == DISP_E_EXCEPTION) return Raised(exception, __uuidof(I));
    if (FAILED(status)) return status;
    // Once the served call has succeeded, only Take decides the return value. Another success code
    // from it, such as S_FALSE, comes back as S_OK.
    HRESULT taken = S_OK;
    // The type of `out` picks the Take overload. Whatever Take took over is marked empty, so the
    // clearing that follows frees only what was left behind.
    if (out != nullptr) taken = Take(result, out);
    ::VariantClear(&result);
    return taken;
  }
  template <class Out>
  HRESULT Get(const b::Member& member, Out* out, std::initializer_list<Ref> args = {}) {
    // Call reads a null `out` as "no result wanted" and would report success, so a getter's null
    // pointer has to be refused here.
    if (out == nullptr) return E_POINTER;
    return Call(member, args, out);
  }
  // A property put of `value` (put by reference for an object).
  HRESULT Put(const b::Member& member, Ref value, WORD flags = DISPATCH_PROPERTYPUT) {
    // The template argument is spelled out because it cannot be deduced from a bare nullptr.
    return Call<VARIANT>(member, {value}, nullptr, flags);
  }
  // _NewEnum of an enumerable object.
  HRESULT Enumerate(IUnknown** items) {
    if (items == nullptr) return E_POINTER;
    // Run is given only the member's id, so the enumerator is asked for by kNewEnumId. The same
    // member serves each face that has a _NewEnum.
    static constexpr b::Member kNewEnum{"_NewEnum", b::kNewEnumId, b::Binding::kId};
    return Call(kNewEnum, {}, items);
  }

 private:
  ServedObject& served_;
  ComRef<ITypeInfo> type_;
};

// --- The drawing program's objects ------------------------------------------

class ApplicationFace final : public Face<ITestApplication> {
 public:
  using Face::Face;
  // The pattern for the getters below: the out pointer's type selects the conversion in Take, so a
  // served number or an empty result still arrives as a proper VARIANT_BOOL.
  HRESULT STDMETHODCALLTYPE get_SuspendedFlag(VARIANT_BOOL* flag) override {
    return Get(b::application::kSuspendedFlag, flag);
  }
  HRESULT STDMETHODCALLTYPE put_SuspendedFlag(VARIANT_BOOL flag) override {
    return Put(b::application::kSuspendedFlag, Flag(flag));
  }
  HRESULT STDMETHODCALLTYPE get_ContextHandle(LONG* handle) override {
    return Get(b::application::kContextHandle, handle);
  }
  HRESULT STDMETHODCALLTYPE put_StatusText(BSTR text) override {
    return Put(b::application::kStatusText, Val(text));
  }
  // The caller receives the reference that the served object returned and must release it. "No
  // document" comes back as S_OK with a null pointer.
  HRESULT STDMETHODCALLTYPE get_ActiveDocument(IDispatch** document) override {
    return Get(b::application::kActiveDocument, document);
  }
  HRESULT STDMETHODCALLTYPE get_ActiveWindow(IDispatch** window) override {
    return Get(b::application::kActiveWindow, window);
  }
  HRESULT STDMETHODCALLTYPE get_Documents(IDispatch** documents) override {
    return Get(b::application::kDocuments, documents);
  }
  HRESULT STDMETHODCALLTYPE get_EventObject(IDispatch** events) override {
    return Get(b::application::kEventObject, events);
  }
  // With no arguments and no out pointer, the served member gets an empty argument list and a null
  // result pointer.
  HRESULT STDMETHODCALLTYPE Refresh() override { return Call(b::application::kRefresh, {}); }
  HRESULT STDMETHODCALLTYPE get_RegistryName(BSTR* name) override {
    return Get(b::application::kRegistryName, name);
  }
};

// The interface adds no functions beyond those Face already supplies, otherwise this class would
// be abstract and Make could not construct it.
class ApplicationEventSourceFace final : public Face<ITestApplicationEventSource> {
 public:
  using Face::Face;
};

class DocumentsFace final : public Face<ITestDocuments> {
 public:
  using Face::Face;
  // The path comes by reference and a null pointer for it is refused. `show` passes through
  // unchanged, so a left-out argument keeps its DISP_E_PARAMNOTFOUND mark. The document is the
  // call's result, not an argument.
  HRESULT STDMETHODCALLTYPE Open(BSTR* path, VARIANT show, IDispatch** document) override {
    return Get(b::documents::kOpen, document, {ByRef(path), Val(show)});
  }
  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** items) override { return Enumerate(items); }
};

class DocumentFace final : public Face<ITestDocument> {
 public:
  using Face::Face;
  HRESULT STDMETHODCALLTYPE get_FullName(BSTR* name) override {
    return Get(b::document::kFullName, name);
  }
  HRESULT STDMETHODCALLTYPE get_ActiveSheet(IDispatch** sheet) override {
    return Get(b::document::kActiveSheet, sheet);
  }
  HRESULT STDMETHODCALLTYPE get_Sheets(IDispatch** sheets) override {
    return Get(b::document::kSheets, sheets);
  }
  HRESULT STDMETHODCALLTYPE Close(VARIANT_BOOL save) override {
    return Call(b::document::kClose, {Flag(save)});
  }
  HRESULT STDMETHODCALLTYPE Save() override { return Call(b::document::kSave, {}); }
};

class ListFace final : public Face<ITestList> {
 public:
  using Face::Face;
  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** items) override { return Enumerate(items); }
};

class SheetFace final : public Face<ITestSheet> {
 public:
  using Face::Face;
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override { return Get(b::sheet::kName, name); }
  HRESULT STDMETHODCALLTYPE get_GraphicObjects(IDispatch** objects) override {
    return Get(b::sheet::kGraphicObjects, objects);
  }
  HRESULT STDMETHODCALLTYPE Activate() override { return Call(b::sheet::kActivate, {}); }
  // The table is an argument that the served member fills through the pointer, not a result. That
  // is why this uses Call: Take is not involved, and a null `table` is refused by the check on
  // references. A null `reserved` is let through.
  HRESULT STDMETHODCALLTYPE LayerTable(IDispatch* reserved, IDispatch** table) override {
    return Call(b::sheet::kLayerTable, {Val(reserved), ByRef(table)});
  }
  HRESULT STDMETHODCALLTYPE get_BackgroundSource(IDispatch** source) override {
    return Get(b::sheet::kBackgroundSource, source);
  }
  HRESULT STDMETHODCALLTYPE get_BackgroundKey(IDispatch** key) override {
    return Get(b::sheet::kBackgroundKey, key);
  }
};

class LayerTableFace final : public Face<ITestLayerTable> {
 public:
  using Face::Face;
  // The answers come back through the references, so the served member must write each one with
  // the type its tag names. If any of the six pointers is null, the call is refused. Of the eight
  // arguments `layer` lands in reversed[7] and `options` in reversed[0].
  HRESULT STDMETHODCALLTYPE QueryLayer(BSTR* layer, LONG what, LONG* number, double* value,
                                       BSTR* text, VARIANT_BOOL* displayed, VARIANT_BOOL* flag,
                                       LONG options) override {
    return Call(b::layer_table::kQueryLayer,
                {ByRef(layer), Val(what), ByRef(number), ByRef(value), ByRef(text),
                 ByRef(displayed), ByRef(flag), Val(options)});
  }
};

class BackgroundSourceFace final : public Face<ITestBackgroundSource> {
 public:
  using Face::Face;
  HRESULT STDMETHODCALLTYPE get_Sheets(IDispatch** sheets) override {
    return Get(b::background_source::kSheets, sheets);
  }
};

class BackgroundSheetsFace final : public Face<ITestBackgroundSheets> {
 public:
  using Face::Face;
  // The flag is the second argument by reference and not the return value. Using Get here would
  // send one argument too few.
  HRESULT STDMETHODCALLTYPE GetBackgroundFlag(BSTR* key, VARIANT_BOOL* flag) override {
    return Call(b::background_sheets::kGetBackgroundFlag, {ByRef(key), ByRef(flag)});
  }
};

class BackgroundKeyFace final : public Face<ITestBackgroundKey> {
 public:
  using Face::Face;
  HRESULT STDMETHODCALLTYPE get_Key(BSTR* key) override {
    return Get(b::background_key::kKey, key);
  }
};

class WindowFace final : public Face<ITestWindow> {
 public:
  using Face::Face;
  HRESULT STDMETHODCALLTYPE get_ZoomFactor(double* factor) override {
    return Get(b::window::kZoomFactor, factor);
  }
  HRESULT STDMETHODCALLTYPE put_ZoomFactor(double factor) override {
    return Put(b::window::kZoomFactor, Val(factor));
  }
  HRESULT STDMETHODCALLTYPE WindowCommand() override { return Call(b::window::kWindowCommand, {}); }
};

class GraphicObjectFace final : public Face<ITestGraphicObject> {
 public:
  using Face::Face;
  // An empty result from the served object reads as VARIANT_FALSE, so "no answer" and "not
  // present" look the same to the caller.
  HRESULT STDMETHODCALLTYPE IsAttributeSetPresent(BSTR name, VARIANT_BOOL* present) override {
    return Get(b::graphic_object::kIsAttributeSetPresent, present, {Val(name)});
  }
  // A property read that carries an argument. The default flags allow both a call and a read, so
  // it travels like a method call with one argument.
  HRESULT STDMETHODCALLTYPE get_AttributeSets(VARIANT name, IDispatch** sets) override {
    return Get(b::graphic_object::kAttributeSets, sets, {Val(name)});
  }
  HRESULT STDMETHODCALLTYPE get_Layer(BSTR* layer) override {
    return Get(b::graphic_object::kLayer, layer);
  }
};

class AttributeSetsFace final : public Face<ITestAttributeSets> {
 public:
  using Face::Face;
  HRESULT STDMETHODCALLTYPE Item(BSTR name, IDispatch** set) override {
    return Get(b::attribute_sets::kItem, set, {Val(name)});
  }
  HRESULT STDMETHODCALLTYPE Add(BSTR name, IDispatch** set) override {
    return Get(b::attribute_sets::kAdd, set, {Val(name)});
  }
  HRESULT STDMETHODCALLTYPE Remove(BSTR name) override {
    return Call(b::attribute_sets::kRemove, {Val(name)});
  }
};

class AttributeSetFace final : public Face<ITestAttributeSet> {
 public:
  using Face::Face;
  HRESULT STDMETHODCALLTYPE get_Item(VARIANT index, IDispatch** attribute) override {
    return Get(b::attribute_set::kItem, attribute, {Val(index)});
  }
  HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override {
    return Get(b::attribute_set::kCount, count);
  }
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override {
    return Get(b::attribute_set::kName, name);
  }
  // The name goes first in the caller's order, so `type` ends up in reversed[0] and `name` in
  // reversed[1].
  HRESULT STDMETHODCALLTYPE Add(BSTR name, LONG type, IDispatch** attribute) override {
    return Get(b::attribute_set::kAdd, attribute, {Val(name), Val(type)});
  }
  HRESULT STDMETHODCALLTYPE Remove(BSTR name) override {
    return Call(b::attribute_set::kRemove, {Val(name)});
  }
  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** items) override { return Enumerate(items); }
};

class AttributeFace final : public Face<ITestAttribute> {
 public:
  using Face::Face;
  // The one getter whose value keeps the type the served object gave it: a text stays VT_BSTR and
  // a number keeps its own type.
  HRESULT STDMETHODCALLTYPE get_Value(VARIANT* value) override {
    return Get(b::attribute::kValue, value);
  }
  // Sent as a plain property put whatever the variant holds, even an object. The variant is only
  // borrowed, so a served object that keeps the value needs its own copy.
  HRESULT STDMETHODCALLTYPE put_Value(VARIANT value) override {
    return Put(b::attribute::kValue, Val(value));
  }
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override { return Get(b::attribute::kName, name); }
  HRESULT STDMETHODCALLTYPE get_Type(LONG* type) override { return Get(b::attribute::kType, type); }
};

// --- The controls -------------------------------------------------------------

class CommandFace final : public Face<ITestCommand> {
 public:
  using Face::Face;
};

class CommandControlFace final : public Face<ITestCommandControl> {
 public:
  using Face::Face;
  // Assigning an object reference uses DISPATCH_PROPERTYPUTREF in place of the default put flag.
  // Call still names the value with DISPID_PROPERTYPUT, which both kinds of put require.
  HRESULT STDMETHODCALLTYPE putref_Command(IDispatch* command) override {
    return Put(b::command_control::kCommand, Val(command), DISPATCH_PROPERTYPUTREF);
  }
  HRESULT STDMETHODCALLTYPE get_Application(IDispatch** application) override {
    return Get(b::command_control::kApplication, application);
  }
  HRESULT STDMETHODCALLTYPE put_done(VARIANT_BOOL done) override {
    return Put(b::command_control::kDone, Flag(done));
  }
};

class CommandApplicationFace final : public Face<ITestCommandApplication> {
 public:
  using Face::Face;
  HRESULT STDMETHODCALLTYPE get_kelApplication(IDispatch** application) override {
    return Get(b::command_application::kKelApplication, application);
  }
};

class MouseControlFace final : public Face<ITestMouseControl> {
 public:
  using Face::Face;
  HRESULT STDMETHODCALLTYPE PrepareMouse(VARIANT_BOOL prepare) override {
    return Call(b::mouse_control::kPrepareMouse, {Flag(prepare)});
  }
  HRESULT STDMETHODCALLTYPE SetMouseCursor(BSTR* file, LONG* cursor) override {
    return Call(b::mouse_control::kSetMouseCursor, {ByRef(file), ByRef(cursor)});
  }
};

class PopupMenuControlFace final : public Face<ITestPopupMenuControl> {
 public:
  using Face::Face;
  HRESULT STDMETHODCALLTYPE put_ResourceFile(BSTR file) override {
    return Put(b::popup_menu_control::kResourceFile, Val(file));
  }
  HRESULT STDMETHODCALLTYPE NewMenu(LONG kind, LONG* menu) override {
    return Get(b::popup_menu_control::kNewMenu, menu, {Val(kind)});
  }
  // `caption` goes on as the variant it came in, so leaving it out stays visible to the served
  // object. The three numbers always arrive as VT_I4.
  HRESULT STDMETHODCALLTYPE AddItem(LONG flags, LONG item, LONG text, VARIANT caption) override {
    return Call(b::popup_menu_control::kAddItem, {Val(flags), Val(item), Val(text), Val(caption)});
  }
  HRESULT STDMETHODCALLTYPE ShowMenu(LONG flags, double x, double y, LONG* chosen) override {
    return Get(b::popup_menu_control::kShowMenu, chosen, {Val(flags), Val(x), Val(y)});
  }
  // Two checks meet here: Get refuses a null `text`, and Call refuses a null `item`. The item
  // number goes by reference, so the served member can change the caller's variable.
  HRESULT STDMETHODCALLTYPE ItemText(LONG* item, LONG reserved, BSTR* text) override {
    return Get(b::popup_menu_control::kItemText, text, {ByRef(item), Val(reserved)});
  }
};

// --- The maker's components ---------------------------------------------------

class ErrorReporterFace final : public Face<ITestErrorReporter> {
 public:
  using Face::Face;
  // Nine arguments go in and `answer` is the result. Seven of the nine are references, the two
  // reserved ones included, and a null in any of them refuses the call before anything is
  // reported.
  HRESULT STDMETHODCALLTYPE ReportError(BSTR source, BSTR description, BSTR* help_file,
                                        LONG* help_context, LONG* number, BSTR* label, LONG* style,
                                        LONG* reserved_number, VARIANT_BOOL* reserved_flag,
                                        LONG* answer) override {
    return Get(b::error_reporter::kReportError, answer,
               {Val(source), Val(description), ByRef(help_file), ByRef(help_context), ByRef(number),
                ByRef(label), ByRef(style), ByRef(reserved_number), ByRef(reserved_flag)});
  }
};

class ResourceLocatorFace final : public Face<ITestResourceLocator> {
 public:
  using Face::Face;
  HRESULT STDMETHODCALLTYPE put_Prefix(BSTR prefix) override {
    return Put(b::resource_locator::kPrefix, Val(prefix));
  }
  HRESULT STDMETHODCALLTYPE get_ResourceFileName(BSTR* file) override {
    return Get(b::resource_locator::kResourceFileName, file);
  }
  HRESULT STDMETHODCALLTYPE put_BasePath(BSTR path) override {
    return Put(b::resource_locator::kBasePath, Val(path));
  }
};

class HighlighterFace final : public Face<ITestHighlighter> {
 public:
  using Face::Face;
  HRESULT STDMETHODCALLTYPE SetContext(LONG* context) override {
    return Call(b::highlighter::kSetContext, {ByRef(context)});
  }
  // The application arrives as a pointer to the caller's object pointer and is passed on as
  // VT_BYREF | VT_DISPATCH. The served member has to look through one more level than for an
  // object passed by value.
  HRESULT STDMETHODCALLTYPE Attach(IDispatch** application) override {
    return Call(b::highlighter::kAttach, {ByRef(application)});
  }
  // The parameter `b` does not hide the namespace alias `b`: a name in front of :: is looked up
  // among namespaces and types only, so b::highlighter still resolves.
  HRESULT STDMETHODCALLTYPE Highlight(IDispatch** objects, double* a, double* b, double* c,
                                      VARIANT_BOOL* flag) override {
    return Call(b::highlighter::kHighlight,
                {ByRef(objects), ByRef(a), ByRef(b), ByRef(c), ByRef(flag)});
  }
  HRESULT STDMETHODCALLTYPE Clear() override { return Call(b::highlighter::kClear, {}); }
};

class ApplicationAccessorFace final : public Face<ITestApplicationAccessor> {
 public:
  using Face::Face;
  HRESULT STDMETHODCALLTYPE get_Application(IDispatch** application) override {
    return Get(b::application_accessor::kApplication, application);
  }
};

using Maker = std::unique_ptr<TypedFace> (*)(ServedObject&);

// Gives each face class a plain function of the same signature, so that the table can hold them
// all as Maker pointers.
template <class F>
std::unique_ptr<TypedFace> Make(ServedObject& served) {
  return std::make_unique<F>(served);
}

// Each served kind and the face that describes it.
const std::unordered_map<std::type_index, Maker>& Faces() {
  // A new served kind needs a row here as well as its face class. Without the row nothing fails to
  // compile, and TypedFaceOf returns null for it.
  static const std::unordered_map<std::type_index, Maker> faces = {
      {typeid(ServedApplication), &Make<ApplicationFace>},
      {typeid(ServedApplicationEvents), &Make<ApplicationEventSourceFace>},
      {typeid(ServedDocuments), &Make<DocumentsFace>},
      {typeid(ServedDocument), &Make<DocumentFace>},
      {typeid(ServedList), &Make<ListFace>},
      {typeid(ServedSheet), &Make<SheetFace>},
      {typeid(ServedLayerTable), &Make<LayerTableFace>},
      {typeid(ServedBackgroundSource), &Make<BackgroundSourceFace>},
      {typeid(ServedBackgroundSheets), &Make<BackgroundSheetsFace>},
      {typeid(ServedBackgroundKey), &Make<BackgroundKeyFace>},
      {typeid(ServedWindow), &Make<WindowFace>},
      {typeid(ServedGraphicObject), &Make<GraphicObjectFace>},
      {typeid(ServedAttributeSets), &Make<AttributeSetsFace>},
      {typeid(ServedAttributeSet), &Make<AttributeSetFace>},
      {typeid(ServedAttribute), &Make<AttributeFace>},
      {typeid(ServedCommand), &Make<CommandFace>},
      {typeid(ServedCommandControl), &Make<CommandControlFace>},
      {typeid(ServedCommandApplication), &Make<CommandApplicationFace>},
      {typeid(ServedMouseControl), &Make<MouseControlFace>},
      {typeid(ServedPopupMenuControl), &Make<PopupMenuControlFace>},
      {typeid(ServedErrorReporter), &Make<ErrorReporterFace>},
      {typeid(ServedResourceLocator), &Make<ResourceLocatorFace>},
      {typeid(ServedHighlighter), &Make<HighlighterFace>},
      {typeid(ServedApplicationAccessor), &Make<ApplicationAccessorFace>},
  };
  return faces;
}

}  // namespace

std::unique_ptr<TypedFace> TypedFaceOf(ServedObject& served) {
  // typeid on the reference yields the object's actual class, and the match is exact. A class
  // derived from a listed one is not found under its base and needs its own row.
  const auto found = Faces().find(typeid(served));
  // Leaves before a face is constructed, so an unlisted kind does not cause the type library to be
  // loaded.
  if (found == Faces().end()) return nullptr;
  // Constructing the face looks up its interface, so the first face made also loads the type
  // library, and a failure of either step is thrown from here.
  return found->second(served);
}

}  // namespace windows::test_host
