// SPDX-License-Identifier: Apache-2.0
#pragma once
// A picture of a drawing set's links, in Graphviz's DOT language: each
// drawing a box holding its sheets, each link an arrow from the sheet of
// its object to what it opens, labelled with the link's name; broken links
// red, with their reasons as the arrow's tooltip; web addresses and other
// files as leaves grouped by host and by folder.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_probe.h"
#include "report/link_report.h"

namespace report {

// How a path is shown in the picture (relative to the working folder, say).
using PathShown = std::function<std::string(const std::string& path)>;

// The DOT text of `rows` (as ReadLinks gives them, checked or not): one
// cluster per drawing, read or linked, drawings told apart by their file's
// identity. Rows that are no link (sheet entries without a link, unreadable
// parts) draw no arrow.
std::string LinkGraph(const std::vector<LinkRow>& rows, platform::FileProbe& files,
                      const PathShown& shown);

// The same picture built one row at a time, for a set too large to hold
// its rows: it keeps only what the picture shows (its nodes and arrows).
// Rows added in the order LinkGraph takes them give LinkGraph's text.
class LinkGraphBuilder {
 public:
  LinkGraphBuilder(platform::FileProbe& files, PathShown shown);
  ~LinkGraphBuilder();
  LinkGraphBuilder(const LinkGraphBuilder&) = delete;
  LinkGraphBuilder& operator=(const LinkGraphBuilder&) = delete;

  void Add(const LinkRow& row);
  std::string Text() const;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

// `text` as a DOT string, quotes included.
std::string DotString(const std::string& text);

}  // namespace report
