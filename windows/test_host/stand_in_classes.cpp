// SPDX-License-Identifier: Apache-2.0
#include "windows/test_host/stand_in_classes.h"

#include <string>

#include "windows/dispatch/bindings.h"
#include "windows/services/wide_text.h"

namespace windows::test_host {

namespace {

namespace b = windows::dispatch;

// The stand-ins' class ids: {6B1F7C0E-3D52-4F1A-9C7E-2A8D41B5E92n}.
CLSID StandInId(unsigned char n) {
  return {0x6b1f7c0e, 0x3d52, 0x4f1a, {0x9c, 0x7e, 0x2a, 0x8d, 0x41, 0xb5, 0xe9, n}};
}

template <class Served, class Model, class... Args>
IDispatch* Make(ObjectTable& table, const std::shared_ptr<Model>& model, Args&&... args) {
  return table.Serve<Served>(model, std::forward<Args>(args)...);
}

}  // namespace

std::vector<ServedClass> StandInClasses(substitute::Host& host, ObjectTable& table,
                                        const StandInContext& context) {
  host::Components& made = host.Components();
  using platform::win32::Widen;
  return {
      {Widen(b::kCommandControlProgId), StandInId(0x20),
       [&] { return Make<ServedCommandControl>(table, made.CreateCommandControl(), context); }},
      {Widen(b::kMouseControlProgId), StandInId(0x21),
       [&] { return Make<ServedMouseControl>(table, made.CreateMouseControl()); }},
      {Widen(b::kPopupMenuControlProgId), StandInId(0x22),
       [&] { return Make<ServedPopupMenuControl>(table, made.CreatePopupMenuControl()); }},
      {Widen(b::kErrorReporterProgId), StandInId(0x23),
       [&] { return Make<ServedErrorReporter>(table, made.CreateErrorReporter()); }},
      {Widen(b::kResourceLocatorProgId), StandInId(0x24),
       [&] { return Make<ServedResourceLocator>(table, made.CreateResourceLocator()); }},
      {Widen(b::kHighlighterProgId), StandInId(0x25),
       [&] { return Make<ServedHighlighter>(table, made.CreateHighlighter()); }},
      {Widen(b::kApplicationAccessorProgId), StandInId(0x26),
       [&] { return Make<ServedApplicationAccessor>(table, made.CreateApplicationAccessor()); }},
  };
}

}  // namespace windows::test_host
