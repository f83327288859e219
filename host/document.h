// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/sheet.h"

namespace host {

class Document : public Object {
 public:
  // The document's full file name.
  // The document's full file name; valid until this member is called again
  // on this document (see host::Object).
  virtual const std::string& FullName() = 0;
  // The sheet shown in the document's window.
  virtual std::shared_ptr<Sheet> ActiveSheet() = 0;
  // The sheets in document order (one call); the list is valid until this
  // member is called again on this document (see host::Object).
  virtual const std::vector<std::shared_ptr<Sheet>>& Sheets() = 0;
  // Closes the document; `save` False closes without saving.
  virtual void Close(bool save) = 0;
  // Writes the drawing to its file, whole or not at all (a failure leaves
  // the file as it was); the document is then no longer modified.
  virtual void Save() = 0;
};

class Documents : public Object {
 public:
  // Opens the drawing at `path`, or returns the document already open for
  // it. `show` absent or True opens it in a window of its own and makes it
  // active; False opens it for reading only, without a window. A relative
  // path names a file in the folder of the active document (the drawing
  // whose link is being followed); without one, in the working folder.
  virtual std::shared_ptr<Document> Open(const std::string& path, std::optional<bool> show) = 0;
  // The open documents, in the order they were opened (one call): what
  // enumerating the collection gives.
  virtual std::vector<std::shared_ptr<Document>> Items() = 0;
};

}  // namespace host
