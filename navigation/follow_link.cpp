// SPDX-License-Identifier: Apache-2.0
#include "navigation/follow_link.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "host/error.h"
#include "links/names.h"
#include "links/targets.h"
#include "links/text.h"
#include "module/failure.h"
#include "module/library.h"
#include "module/session_controls.h"

namespace navigation {

namespace {

constexpr std::string_view kFollowLinkLabel = "MHyperlinks:FollowLink()";

// Called last in a handler: when an earlier step throws, the done flag stays untouched and the
// command goes on.
void EndCommand(module::ModuleState& state) {
  host::Required(state.CommandForm).kvCommand1().SetDone(true);
}

std::shared_ptr<host::Document> OpenDocument(module::ModuleState& state, const std::string& path) {
  auto documents = host::Required(state.HostApplication).Documents();
  return host::Required(documents).Open(path, std::nullopt);
}

// A control character has no place in a link: a NUL would cut the path or
// argument it is handed on as, and the others could change how a program
// or a terminal takes it.
void RefuseControlCharacters(const std::string& target) {
  if (auto control = links::FirstControlCharacter(target)) {
    throw std::runtime_error("the link is not followed: it holds the control character " +
                             links::CodePointName(control->code) + " at character " +
                             std::to_string(control->position));
  }
}

void FollowDrawingLink(module::Library& library, std::string target) {
  module::ModuleState& state = library.State();
  auto sets = host::Required(state.CurrentObject).AttributeSets();
  auto entries = host::Required(sets).Item(links::kSheetEntrySetName);
  for (const auto& entry : host::Required(entries).Attributes()) {
    if (host::Required(entry).Name() == target) {
      target = host::ToText(entry->Value());
      break;
    }
  }
  // The sheet entry's value is followed in the link's place.
  RefuseControlCharacters(target);

  links::DrawingPlace place = links::PlaceOfDrawingLink(target);
  if (!place.sheet) return;
  const std::string& path = place.path;
  const std::string& sheet_name = *place.sheet;

  std::shared_ptr<host::Document> document =
      IsCurrentFile(library, path) ? state.HostDocument : OpenDocument(state, path);
  for (const auto& sheet : host::Required(document).Sheets()) {
    if (host::Required(sheet).Name() == sheet_name) {
      sheet->Activate();
      break;
    }
  }
  EndCommand(state);
}

void FollowSymbolLink(module::Library& library, const std::string& target) {
  module::ModuleState& state = library.State();
  std::string path = links::PathOfFileLink(target);
  if (!IsCurrentFile(library, path)) OpenDocument(state, path);
  EndCommand(state);
}

void FollowWebLink(module::Library& library, const std::string& target) {
  // The link is one argument of its own; one that looks like an option
  // could still change what the program does, so it is not passed at all.
  if (!target.empty() && target.front() == '-') {
    throw std::runtime_error("the link \"" + target +
                             "\" is not handed to the web program: it begins with \"-\", "
                             "which the program would take for an option");
  }
  // A program that is not registered or does not start is FollowLink's
  // failure: the user would otherwise see nothing happen.
  library.Platform().FileAssociations().OpenWithRegisteredProgram(".htm", target);
}

}  // namespace

void FollowLink(module::Library& library, std::string target) {
  module::ReportFailures(library, kFollowLinkLabel, [&] {
    RefuseControlCharacters(target);
    if (links::IsDrawingLink(target)) {
      FollowDrawingLink(library, std::move(target));
    } else if (links::IsSymbolLink(target)) {
      FollowSymbolLink(library, target);
    } else {
      FollowWebLink(library, target);
    }
  });
}

bool IsCurrentFile(module::Library& library, const std::string& path) {
  // Stays false when the comparison throws before assigning.
  bool current = false;
  module::ReportFailures(library, "MHyperlinks:IsCurrentFile()", [&] {
    current = host::Required(library.State().HostDocument).FullName() == path;
  });
  return current;
}

}  // namespace navigation
