// SPDX-License-Identifier: Apache-2.0
#include "windows/dispatch/maker_components.h"

#include "host/error.h"
#include "windows/dispatch/host_objects.h"
#include "windows/dispatch/object_collection.h"

namespace windows::dispatch {

void ErrorReporterObject::ReportError(const std::string& source, const std::string& description,
                                      const std::string& help_file, std::int32_t help_context,
                                      std::int32_t number, const std::string& label,
                                      std::int32_t style, std::int32_t reserved_number,
                                      bool reserved_flag) {
  OwnedVariant file = OwnedVariant::Text(help_file);
  OwnedVariant context = OwnedVariant::Int32(help_context);
  OwnedVariant error = OwnedVariant::Int32(number);
  OwnedVariant procedure = OwnedVariant::Text(label);
  OwnedVariant box_style = OwnedVariant::Int32(style);
  OwnedVariant zero = OwnedVariant::Int32(reserved_number);
  OwnedVariant flag = OwnedVariant::Bool(reserved_flag);
  Call(error_reporter::kReportError,
       {*OwnedVariant::Text(source).get(), *OwnedVariant::Text(description).get(),
        ByRef(*file.get()), ByRef(*context.get()), ByRef(*error.get()), ByRef(*procedure.get()),
        ByRef(*box_style.get()), ByRef(*zero.get()), ByRef(*flag.get())});
}

void ResourceLocatorObject::SetPrefix(const std::string& prefix) {
  Put(resource_locator::kPrefix, OwnedVariant::Text(prefix));
}

std::string ResourceLocatorObject::ResourceFileName() {
  return GetText(resource_locator::kResourceFileName);
}

void ResourceLocatorObject::SetBasePath(const std::string& path) {
  Put(resource_locator::kBasePath, OwnedVariant::Text(path));
}

void HighlighterObject::SetContext(std::int32_t context) {
  OwnedVariant value = OwnedVariant::Int32(context);
  Call(highlighter::kSetContext, {ByRef(*value.get())});
}

void HighlighterObject::Attach(std::shared_ptr<host::Application>& application) {
  OwnedVariant value = OwnedVariant::Object(DispatchOf(application.get()));
  Call(highlighter::kAttach, {ByRef(*value.get())});
  auto given = cache().WrapValue<ApplicationObject>(*value.get(), highlighter::kAttach.name);
  if (!host::SameObject(given, application)) application = std::move(given);
}

void HighlighterObject::Highlight(const std::vector<std::shared_ptr<host::GraphicObject>>& objects,
                                  double a, double b, double c, bool flag) {
  std::vector<ComRef<IDispatch>> items;
  items.reserve(objects.size());
  for (const auto& object : objects) {
    IDispatch* dispatch = DispatchOf(object.get());
    if (dispatch == nullptr) {
      throw host::Error(13, host::kCommandSource,
                        "Type mismatch: a graphic object the host did not give");
    }
    items.emplace_back(dispatch);
  }
  OwnedVariant collection = OwnedVariant::Object(NewObjectCollection(std::move(items)).get());
  OwnedVariant first = OwnedVariant::Double(a);
  OwnedVariant second = OwnedVariant::Double(b);
  OwnedVariant third = OwnedVariant::Double(c);
  OwnedVariant marked = OwnedVariant::Bool(flag);
  Call(highlighter::kHighlight, {ByRef(*collection.get()), ByRef(*first.get()),
                                 ByRef(*second.get()), ByRef(*third.get()), ByRef(*marked.get())});
}

void HighlighterObject::Clear() { Call(highlighter::kClear); }

std::shared_ptr<host::Application> ApplicationAccessorObject::Application() {
  return GetObject<ApplicationObject>(application_accessor::kApplication);
}

}  // namespace windows::dispatch
