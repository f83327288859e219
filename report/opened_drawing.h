// SPDX-License-Identifier: Apache-2.0
#pragma once
// A drawing opened through the host's documents without a window for as
// long as the object lives: closed again with it, unless it was open
// before (in a window of its own), which it then stays.
#include <memory>
#include <string>

#include "host/application.h"
#include "host/document.h"

namespace report {

class OpenedDrawing {
 public:
  // Opens `path` as the host's Documents open it; throws what they throw.
  OpenedDrawing(host::Application& application, const std::string& path);
  ~OpenedDrawing();
  OpenedDrawing(const OpenedDrawing&) = delete;
  OpenedDrawing& operator=(const OpenedDrawing&) = delete;

  const std::shared_ptr<host::Document>& Document() const { return document_; }
  // Whether the document was open before, and so stays open.
  bool WasOpen() const { return was_open_; }

 private:
  std::shared_ptr<host::Document> document_;
  bool was_open_ = false;
};

}  // namespace report
