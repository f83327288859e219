// SPDX-License-Identifier: Apache-2.0
#pragma once
// The link report's drawing sets (tests/report/drawings/) copied into a
// temporary folder, and a substitute host to read them through.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "report/link_report.h"
#include "services/posix_file_probe.h"
#include "substitute/host.h"
#include "support/drawing_folder.h"

namespace report::testing {

inline std::filesystem::path DrawingSet(const std::string& name) {
  return std::filesystem::path(TSQ_SOURCE_DIR) / "tests" / "report" / "drawings" / name;
}

inline substitute::HostOptions QuietHost() {
  substitute::HostOptions options;
  options.print_reports = false;
  return options;
}

// Answers from the real file system, as tsqlinks does.
using DiskProbe = platform::services::PosixFileProbe;

class ReportTest : public ::testing::Test {
 protected:
  // Copies the set `name` into the temporary folder; returns its copy.
  std::filesystem::path CopySet(const std::string& name) {
    const std::filesystem::path copy = folder.Path() / name;
    std::filesystem::copy(DrawingSet(name), copy, std::filesystem::copy_options::recursive);
    return copy;
  }
  // Opens a drawing without a window, as tsqlinks does.
  std::shared_ptr<host::Document> Open(const std::filesystem::path& path) {
    return host.Application()->Documents()->Open(path.string(), false);
  }
  ObjectNamer Namer() {
    return [this](const std::shared_ptr<host::GraphicObject>& object) {
      return host.ObjectId(object);
    };
  }
  std::string Read(const std::filesystem::path& path) const {
    return folder.Read(std::filesystem::relative(path, folder.Path()).string());
  }

  testing_support::DrawingFolder folder;
  substitute::Host host{QuietHost()};
  DiskProbe files;
};

}  // namespace report::testing
