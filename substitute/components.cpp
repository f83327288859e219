// SPDX-License-Identifier: Apache-2.0
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/path_text.h"
#include "substitute/application_objects.h"
#include "substitute/components_impl.h"
#include "substitute/control_objects.h"
#include "substitute/core.h"

namespace substitute::detail {

namespace {

class ErrorReporterImpl : public host::ErrorReporter, HostPart {
 public:
  using HostPart::HostPart;
  void ReportError(const std::string& source, const std::string& description,
                   const std::string& help_file, std::int32_t help_context, std::int32_t number,
                   const std::string& label, std::int32_t style, std::int32_t /*reserved_number*/,
                   bool /*reserved_flag*/) override {
    auto core = Enter("ErrorReporter.ReportError");
    Report report{source, description, help_file, help_context, number, label, style};
    // Stored before printing and notifying, so an observer already finds the report in the core's
    // list.
    core->reports.push_back(report);
    if (core->options.print_reports) std::fprintf(stderr, "%s\n", ReportLine(report).c_str());
    core->Notify([&](HostObserver& observer) { observer.ErrorReported(report); });
  }
};

// Builds a file name from prefix, language and extension, and looks for it in the base path and
// the resource folder from the options. The prefix must be set first; the base path may be left
// out.
class ResourceLocatorImpl : public host::ResourceLocator, HostPart {
 public:
  using HostPart::HostPart;
  void SetPrefix(const std::string& prefix) override {
    Enter("ResourceLocator.SetPrefix");
    prefix_ = prefix;
  }
  void SetBasePath(const std::string& path) override {
    Enter("ResourceLocator.SetBasePath");
    base_path_ = path;
  }
  std::string ResourceFileName() override {
    auto core = Enter("ResourceLocator.ResourceFileName");
    // Tells a prefix that was never set from one set to an empty string, which is allowed.
    if (!prefix_) Fail(host::kErrInvalidCall, "the resource locator's prefix is not set");
    std::vector<std::string> folders;
    // The base path comes first and so wins over the folder from the options when both hold the
    // file. Empty ones are left out, so `folders` can end up empty.
    if (!base_path_.empty()) folders.push_back(base_path_);
    if (!core->options.resource_folder.empty()) folders.push_back(core->options.resource_folder);
    // With the prefix "app_", the language "de" and the extension ".dll" this gives "app_de.dll"
    // inside the folder, or the bare name when the folder is empty.
    auto in = [&](const std::string& folder, const std::string& language) {
      const std::string name = *prefix_ + language + core->options.resource_extension;
      return folder.empty() ? name
                            : platform::Utf8FromPath(platform::PathFromUtf8(folder) /
                                                     platform::PathFromUtf8(name));
    };
    std::vector<std::string> languages{core->options.language};
    // English is the fallback, and is not added twice when it is the user's language already.
    if (core->options.language != "en") languages.push_back("en");
    // Language is the outer loop, so a file in the user's language in the second folder is
    // preferred to an English one in the first.
    for (const std::string& language : languages) {
      for (const std::string& folder : folders) {
        // With an error code passed in, a path that cannot be examined counts as not found instead
        // of throwing.
        std::error_code error;
        const std::string candidate = in(folder, language);
        if (std::filesystem::is_regular_file(platform::PathFromUtf8(candidate), error)) {
          return candidate;
        }
      }
    }
    // No file exists: the name in the user's language, which then fails to
    // load where the caller can report it.
    return in(folders.empty() ? std::string() : folders.front(), core->options.language);
  }

 private:
  std::optional<std::string> prefix_;
  std::string base_path_;
};

// The objects marked so far, by identity: open addressing in one block,
// sized for `capacity` objects at most half full.
class MarkedTable {
 public:
  explicit MarkedTable(std::size_t capacity) {
    std::size_t size = 16;
    while (size < 2 * capacity) size *= 2;
    // The size is a power of two, at least 16: a capacity of 8 gives 16 slots and 10 gives 32.
    // Null marks a free slot, so a null object must never be inserted.
    slots_.assign(size, nullptr);
  }
  // Adds `object`; false when it is there already.
  bool Insert(const host::GraphicObject* object) {
    // Works as a remainder because the size is a power of two: 32 slots give the mask 31.
    const std::size_t mask = slots_.size() - 1;
    auto address = reinterpret_cast<std::uintptr_t>(object);
    // The low four address bits are dropped, as alignment tends to make them equal, and the
    // product spreads the rest over the slots.
    std::size_t slot = static_cast<std::size_t>((address >> 4) * 0x9E3779B97F4A7C15u) & mask;
    // Ends at the object itself or at a free slot. There is always a free one as long as no more
    // than `capacity` objects are inserted, since the table never grows.
    while (slots_[slot] != nullptr) {
      if (slots_[slot] == object) return false;
      // Steps to the next slot and wraps around: after slot 31 of 32 comes slot 0.
      slot = (slot + 1) & mask;
    }
    slots_[slot] = object;
    return true;
  }

 private:
  std::vector<const host::GraphicObject*> slots_;
};

class HighlighterImpl : public host::Highlighter, HostPart {
 public:
  using HostPart::HostPart;
  void SetContext(std::int32_t context) override {
    Enter("Highlighter.SetContext");
    context_ = context;
  }
  void Attach(std::shared_ptr<host::Application>& application) override {
    auto core = Enter("Highlighter.Attach");
    // Checked before storing, so a failed attach leaves the application attached earlier in place.
    if (!application) Fail(host::kErrObjectRequired, "Object required: no application to attach");
    core->highlighter_application = application;
    // The same reference is handed back: this host needs no other.
  }
  void Highlight(const std::vector<std::shared_ptr<host::GraphicObject>>& objects, double /*a*/,
                 double /*b*/, double /*c*/, bool /*flag*/) override {
    auto core = Enter("Highlighter.Highlight");
    // Each object is marked once, in the order given; a table of the marked
    // ones keeps a sheet of a million objects from costing a million
    // squared comparisons.
    MarkedTable marked(core->highlighted.size() + objects.size());
    // Objects highlighted by earlier calls go in first, so this call adds to the highlight and
    // does not mark them again.
    for (const auto& object : core->highlighted) marked.Insert(object.get());
    for (const auto& object : objects) {
      // The null test must come first, because null stands for a free slot in the table.
      if (object && marked.Insert(object.get())) core->highlighted.push_back(object);
    }
    // Observers get the whole list, not just the additions, and are told even when nothing was
    // added.
    core->Notify([&](HostObserver& observer) { observer.HighlightChanged(core->highlighted); });
  }
  void Clear() override {
    auto core = Enter("Highlighter.Clear");
    // Emptied before the observers are told, so they receive the empty list.
    core->highlighted.clear();
    core->Notify([&](HostObserver& observer) { observer.HighlightChanged(core->highlighted); });
  }

 private:
  std::int32_t context_ = 0;
};

class ApplicationAccessorImpl : public host::ApplicationAccessor, HostPart {
 public:
  using HostPart::HostPart;
  std::shared_ptr<host::Application> Application() override {
    return Enter("ApplicationAccessor.Application")->application;
  }
};

}  // namespace

// For the label "Save", number 5, source "App" and description "failed" this gives "report [Save]
// error 5 from App: failed". An empty source is left out, and the help context appears only along
// with a help file.
std::string ReportLine(const Report& report) {
  std::string line = "report [" + report.label + "] error " + std::to_string(report.number);
  if (!report.source.empty()) line += " from " + report.source;
  line += ": " + report.description;
  if (!report.help_file.empty()) {
    line += " (help " + report.help_file + " #" + std::to_string(report.help_context) + ")";
  }
  // Line breaks inside any of the texts become spaces so that a report stays on one line. A
  // carriage return with a line feed becomes two spaces.
  std::replace(line.begin(), line.end(), '\n', ' ');
  std::replace(line.begin(), line.end(), '\r', ' ');
  return line;
}

Core* ComponentsImpl::Enter(MemberId member) const {
  // The core is held weakly, so components do not keep it alive. Once it is gone each call fails
  // here, before anything is counted.
  std::shared_ptr<Core> core = core_.lock();
  if (!core) Fail(kErrDisconnected, "the drafting program has shut down");
  core->monitor.EnterMember(member);
  return core.get();
}

std::shared_ptr<host::CommandControl> ComponentsImpl::CreateCommandControl() {
  // Entering comes first, so a fault set for this member throws before a control is made or
  // recorded.
  auto core = Enter("Components.CreateCommandControl");
  auto control = std::make_shared<CommandControlImpl>(core_);
  // Command and mouse controls are also recorded in the core; the other components are only handed
  // to the caller.
  core->command_controls.push_back(control);
  return control;
}

std::shared_ptr<host::MouseControl> ComponentsImpl::CreateMouseControl() {
  auto core = Enter("Components.CreateMouseControl");
  auto control = std::make_shared<MouseControlImpl>(core_);
  core->mouse_controls.push_back(control);
  return control;
}

std::shared_ptr<host::PopupMenuControl> ComponentsImpl::CreatePopupMenuControl() {
  Enter("Components.CreatePopupMenuControl");
  return std::make_shared<PopupMenuControlImpl>(core_);
}

std::shared_ptr<host::ErrorReporter> ComponentsImpl::CreateErrorReporter() {
  Enter("Components.CreateErrorReporter");
  // Each call makes a new reporter. Reports still end up together, because they are stored in the
  // core and not in the reporter.
  return std::make_shared<ErrorReporterImpl>(core_);
}

std::shared_ptr<host::ResourceLocator> ComponentsImpl::CreateResourceLocator() {
  Enter("Components.CreateResourceLocator");
  return std::make_shared<ResourceLocatorImpl>(core_);
}

std::shared_ptr<host::Highlighter> ComponentsImpl::CreateHighlighter() {
  Enter("Components.CreateHighlighter");
  // Highlighters share one highlight, kept in the core: what one marks, another can clear.
  return std::make_shared<HighlighterImpl>(core_);
}

std::shared_ptr<host::ApplicationAccessor> ComponentsImpl::CreateApplicationAccessor() {
  Enter("Components.CreateApplicationAccessor");
  return std::make_shared<ApplicationAccessorImpl>(core_);
}

}  // namespace substitute::detail
