// SPDX-License-Identifier: Apache-2.0
#include "report/opened_drawing.h"

#include <exception>
#include <vector>

#include "host/error.h"
#include "host/object.h"

namespace report {

OpenedDrawing::OpenedDrawing(host::Application& application, const std::string& path) {
  host::Documents& documents = host::Required(application.Documents());
  const std::vector<std::shared_ptr<host::Document>> open_before = documents.Items();
  document_ = documents.Open(path, false);
  host::Required(document_);
  for (const auto& open : open_before) was_open_ = was_open_ || host::SameObject(open, document_);
}

OpenedDrawing::~OpenedDrawing() {
  if (was_open_) return;
  try {
    document_->Close(false);
  } catch (const std::exception&) {
    // The document goes with the host; a failed close changes no file.
  }
}

}  // namespace report
