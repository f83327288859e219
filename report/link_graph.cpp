// SPDX-License-Identifier: Apache-2.0
#include "report/link_graph.h"

#include <cstddef>
#include <map>
#include <set>
#include <sstream>
#include <tuple>
#include <utility>

#include "report/link_target.h"

namespace report {

namespace {

// Turns link rows into one DOT text for Graphviz: sheets, files and web addresses become nodes,
// clustered by drawing, folder or host, and each link row becomes an arrow. Adding a row finds or
// creates its two nodes and appends the arrow's text at once, while clusters stay as data until
// Text() writes them ahead of the arrows. A row's problems set the arrow's look, so they must be
// filled in before the row is added.
constexpr char kBrokenColor[] = "#c62828";

// The nodes and arrows of the picture, kept in the order they are met so
// that one set always gives the same text.
class Graph {
 public:
  Graph(platform::FileProbe& files, const PathShown& shown) : files_(files), shown_(shown) {}

  // The node of `sheet` in the drawing `path`.
  std::string SheetNode(const std::string& path, const std::string& sheet) {
    // The key's prefix keeps drawings, folders and hosts apart even when their names agree. A
    // linked drawing that has links of its own shares one cluster when files_.Identity gives both
    // paths the same value; the label comes from the path met first.
    Cluster& drawing = ClusterOf("drawing:" + files_.Identity(path), shown_(path), true);
    return NodeIn(drawing, sheet.empty() ? "(no sheet)" : sheet, "box");
  }
  // A leaf for a file that is no drawing, in the cluster of its folder.
  std::string FileNode(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    Cluster& cluster = ClusterOf("folder:" + files_.Identity(folder), shown_(folder), false);
    return NodeIn(cluster, name, "note");
  }
  // A leaf for a web address, in the cluster of its host.
  std::string WebNode(const std::string& address) {
    Cluster& cluster = ClusterOf("host:" + HostOf(address), HostOf(address), false);
    return NodeIn(cluster, address, "ellipse");
  }
  // Draws `node` as missing: a file that is not there.
  void MarkMissing(const std::string& node) { missing_.insert(node); }
  // Each call adds an arrow, so two links between the same sheets show as two. Problems replace
  // the usual tooltip; a link that is not the default is dashed, broken or not.
  void Arrow(const std::string& from, const std::string& to, const LinkRow& row) {
    std::string attributes = "label=" + DotString(row.name);
    std::string tooltip = row.object + ": " + row.name + " \u2192 " + row.target;
    if (!row.problems.empty()) {
      tooltip = "broken: ";
      for (std::size_t i = 0; i < row.problems.size(); ++i) {
        tooltip += (i == 0 ? "" : "; ") + row.problems[i];
      }
      attributes += std::string(", color=\"") + kBrokenColor + "\", fontcolor=\"" + kBrokenColor +
                    "\", penwidth=2";
    }
    if (!row.is_default) attributes += ", style=dashed";
    attributes += ", tooltip=" + DotString(tooltip);
    arrows_ += "  " + from + " -> " + to + " [" + attributes + "];\n";
  }

  std::string Text() const {
    std::ostringstream dot;
    dot << "digraph links {\n"
           "  graph [rankdir=LR, fontname=\"sans-serif\", fontsize=11, nodesep=0.25, "
           "ranksep=1.2];\n"
           "  node [fontname=\"sans-serif\", fontsize=10, style=\"rounded,filled\", "
           "fillcolor=\"#f5f7fa\"];\n"
           "  edge [fontname=\"sans-serif\", fontsize=9, color=\"#455a64\"];\n";
    for (const Cluster& cluster : clusters_) {
      // Graphviz draws a box around a subgraph when its name begins with "cluster".
      dot << "  subgraph " << DotString("cluster_" + std::to_string(cluster.number)) << " {\n"
          << "    label=" << DotString(cluster.label) << "; tooltip=" << DotString(cluster.label)
          << ";\n"
          << (cluster.drawing ? "    style=\"rounded,filled\"; fillcolor=\"#e3ecf7\";\n"
                              : "    style=\"rounded,dashed\";\n");
      for (const auto& [node, label, shape] : cluster.nodes) {
        dot << "    " << node << " [label=" << DotString(label) << ", shape=" << shape;
        if (missing_.count(node) != 0) {
          dot << ", color=\"" << kBrokenColor << "\", fontcolor=\"" << kBrokenColor << "\"";
        }
        if (missing_.count(node) != 0) dot << ", style=\"rounded,dashed\", tooltip=\"missing\"";
        dot << "];\n";
      }
      dot << "  }\n";
    }
    dot << arrows_ << "}\n";
    return dot.str();
  }

 private:
  struct Cluster {
    int number = 0;
    std::string label;
    bool drawing = false;
    std::vector<std::tuple<std::string, std::string, std::string>> nodes;  // id, label, shape
    std::map<std::string, std::string> by_label;
  };

  // What follows the scheme is cut at the first "/", "?" or "#" and then loses its user part:
  // "user@host:80/page" gives "host:80". Without "://" the text through the first colon is the
  // group, so mail links share "mailto:"; an empty host leaves the scheme with its "://".
  static std::string HostOf(const std::string& address) {
    const std::size_t start = address.find("://");
    if (start == std::string::npos) {
      const std::size_t colon = address.find(':');
      return colon == std::string::npos ? address : address.substr(0, colon + 1);
    }
    std::string host = address.substr(start + 3);
    host = host.substr(0, host.find_first_of("/?#"));
    if (const std::size_t at = host.rfind('@'); at != std::string::npos) host.erase(0, at + 1);
    return host.empty() ? address.substr(0, start + 3) : host;
  }

  // The reference holds only until the next ClusterOf call, since growing the vector may move the
  // clusters; callers pass it straight to NodeIn. The index stores positions, not pointers, for
  // the same reason.
  Cluster& ClusterOf(const std::string& key, const std::string& label, bool drawing) {
    const auto [place, added] = cluster_index_.emplace(key, clusters_.size());
    if (added) {
      Cluster& cluster = clusters_.emplace_back();
      cluster.number = static_cast<int>(clusters_.size());
      cluster.label = label;
      cluster.drawing = drawing;
    }
    return clusters_[place->second];
  }
  // A label stands for one node within its cluster, and the same label in another cluster gets its
  // own id. The shape counts only when the node is created.
  std::string NodeIn(Cluster& cluster, const std::string& label, const char* shape) {
    const auto [place, added] = cluster.by_label.emplace(label, "");
    if (added) {
      place->second = "n" + std::to_string(++nodes_);
      cluster.nodes.emplace_back(place->second, label, shape);
    }
    return place->second;
  }

  platform::FileProbe& files_;
  const PathShown& shown_;
  std::vector<Cluster> clusters_;
  std::map<std::string, std::size_t> cluster_index_;
  int nodes_ = 0;
  std::set<std::string> missing_;  // nodes of files that are not there
  std::string arrows_;
};

}  // namespace

// Bytes from 0x80 up pass unchanged, so UTF-8 text survives; without the unsigned cast they would
// test as below 0x20 where char is signed, and turn into blanks.
std::string DotString(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    // Doubling the backslash keeps Graphviz from reading part of a path, such as "\n" or "\N", as
    // an escape.
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (c == '\n') {
      quoted += "\\n";
    } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      quoted += ' ';  // no control character reaches the layout or the picture
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

// The graph's rows added one by one.
class LinkGraphBuilder::Impl {
 public:
  Impl(platform::FileProbe& files, PathShown shown)
      : files_(files), shown_(std::move(shown)), graph_(files_, shown_) {}

  void Add(const LinkRow& row) {
    if (row.row != RowKind::kLink) return;
    const std::string from = graph_.SheetNode(row.drawing, row.sheet);
    std::string to;
    switch (row.kind) {
      case LinkKind::kDrawing:
        to = graph_.SheetNode(row.resolved, row.entry_sheet);
        break;
      case LinkKind::kSymbol:
      case LinkKind::kOtherFile:
        to = graph_.FileNode(row.resolved);
        break;
      case LinkKind::kWeb:
        to = graph_.WebNode(row.target);
        break;
    }
    // Missing is marked per node: an absent drawing linked by two sheet names gives two marked
    // nodes in one cluster.
    if (row.kind != LinkKind::kWeb && !files_.IsFile(row.resolved)) graph_.MarkMissing(to);
    graph_.Arrow(from, to, row);
  }

  std::string Text() const { return graph_.Text(); }

 private:
  platform::FileProbe& files_;
  // graph_ keeps a reference to this member, so it must live as long as graph_ and an Impl must
  // not be copied.
  const PathShown shown_;
  Graph graph_;
};

LinkGraphBuilder::LinkGraphBuilder(platform::FileProbe& files, PathShown shown)
    : impl_(std::make_unique<Impl>(files, std::move(shown))) {}

LinkGraphBuilder::~LinkGraphBuilder() = default;

void LinkGraphBuilder::Add(const LinkRow& row) { impl_->Add(row); }

// May be called between additions: it writes what was added so far and changes nothing.
std::string LinkGraphBuilder::Text() const { return impl_->Text(); }

std::string LinkGraph(const std::vector<LinkRow>& rows, platform::FileProbe& files,
                      const PathShown& shown) {
  LinkGraphBuilder graph(files, shown);
  for (const LinkRow& row : rows) graph.Add(row);
  return graph.Text();
}

}  // namespace report
