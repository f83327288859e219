// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/graphic_object.h"
#include "host/layer_table.h"

namespace host {

// What a sheet's background key gives: the key that GetBackgroundFlag expects.
class BackgroundKey : public Object {
 public:
  // The key; valid until this member is called again on this object (see
  // host::Object).
  virtual const std::string& Key() = 0;
};

// The sheets view of a sheet's background source.
class BackgroundSheets : public Object {
 public:
  // Sets `flag` to whether the sheet of that key is a background sheet.
  virtual void GetBackgroundFlag(std::string_view key, bool& flag) = 0;
};

// The object behind a sheet's background source.
class BackgroundSource : public Object {
 public:
  virtual std::shared_ptr<BackgroundSheets> Sheets() = 0;
};

class Sheet : public Object {
 public:
  // The sheet's name; valid until this member is called again on this sheet
  // (see host::Object).
  virtual const std::string& Name() = 0;
  // The sheet's graphic objects in drawing order (one call); the list is
  // valid until this member is called again on this sheet (see host::Object).
  virtual const std::vector<std::shared_ptr<GraphicObject>>& GraphicObjects() = 0;
  // Makes the sheet current in its document's window.
  virtual void Activate() = 0;
  // The sheet's layer table; `reserved` is always none.
  virtual std::shared_ptr<host::LayerTable> LayerTable(const std::shared_ptr<Object>& reserved) = 0;
  virtual std::shared_ptr<host::BackgroundSource> BackgroundSource() = 0;
  virtual std::shared_ptr<host::BackgroundKey> BackgroundKey() = 0;
};

// Whether `sheet` is a background sheet, asked as the host answers it: the
// sheet's background key, then its background source's sheets, then their
// flag for that key (three calls). Throws host::Error as those calls do,
// and with 424 when one of them gives no object.
bool IsBackgroundSheet(Sheet& sheet);

}  // namespace host
