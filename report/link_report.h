// SPDX-License-Identifier: Apache-2.0
#pragma once
// The links of a drawing, read through the host's objects without changing
// anything: no link set is created or converted (an object that still keeps
// an older layout is reported with the names conversion would give), so
// the drawing is not marked modified.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/document.h"
#include "host/graphic_object.h"
#include "host/sheet.h"
#include "report/link_target.h"

namespace report {

enum class RowKind {
  kLink,        // one link of an object
  kSheetEntry,  // a sheet entry that no link of its object has
  kUnreadable,  // what a failing host call kept from being read
};

// One row of the report.
struct LinkRow {
  RowKind row = RowKind::kLink;
  std::string drawing;  // the document's full name
  std::string sheet;
  bool background = false;  // the sheet is a background sheet
  std::string object;       // the object's name (ObjectNamer), "" when unknown
  std::size_t position = 0;  // the object's 1-based place on its sheet, 0 when unknown
  std::shared_ptr<host::Sheet> on_sheet;         // the sheet, for front ends
  std::shared_ptr<host::GraphicObject> graphic;  // the object, for front ends
  std::string set;   // the set the link is stored in: "_Hyperlinks", or an older layout
  std::string name;  // the link name (for an older layout, the one conversion gives)
  bool is_default = false;
  std::string target;    // the link's value as stored
  LinkKind kind = LinkKind::kWeb;
  std::string followed;  // for a drawing link, the sheet entry's value; else the target
  std::string resolved;  // the file a file link opens (relative paths resolved), else ""
  bool has_entry = false;   // a sheet entry is named by the target
  std::string entry_sheet;  // the sheet the entry names ("" without one)
  // Plain reasons why the link is broken; filled by the check (and, for an
  // unreadable row, by the reader).
  std::vector<std::string> problems;
};

// What a row shows as its kind: the link's kind (KindName), or "sheet
// entry", or "unreadable".
std::string_view KindNameOf(const LinkRow& row);

// The name a front end gives a graphic object (its id in the drawing file).
using ObjectNamer = std::function<std::string(const std::shared_ptr<host::GraphicObject>&)>;

// Every link of every graphic object on every sheet of `document`, in sheet
// and object order, each object's links in stored order followed by its
// sheet entries that no link has. A host call that fails gives one
// kUnreadable row for the part it concerns (sheet, object or link) and the
// reading goes on. Nothing is written.
std::vector<LinkRow> ReadLinks(host::Document& document, const ObjectNamer& namer = {});

}  // namespace report
