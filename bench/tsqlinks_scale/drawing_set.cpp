// SPDX-License-Identifier: Apache-2.0
#include "tsqlinks_scale/drawing_set.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace scale {

namespace {

namespace fs = std::filesystem;

// Drawing i goes into leaf folder i / 100, and ten leaves share a group. Leaf numbers run on
// across groups instead of restarting, so drawing 1234 lies at group-001/part-0012/d001234.tsq.
constexpr std::size_t kPerFolder = 100;
constexpr std::size_t kFoldersPerGroup = 10;

// `digits` is a minimum width: zeros fill up shorter numbers, longer ones are kept whole. The
// buffer holds the prefixes used here with a 64-bit number of up to 20 digits.
std::string Numbered(const char* prefix, std::size_t number, int digits) {
  char text[32];
  std::snprintf(text, sizeof text, "%s%0*zu", prefix, digits, number);
  return text;
}

// Where drawing `i` lies, relative to the set's folder.
std::string FolderOf(std::size_t i) {
  const std::size_t leaf = i / kPerFolder;
  return Numbered("group-", leaf / kFoldersPerGroup, 3) + "/" + Numbered("part-", leaf, 4);
}
std::string NameOf(std::size_t i) { return Numbered("d", i, 6) + ".tsq"; }

// A drawing written as the drafting program writes one, by hand: it is
// read back by the program under test, which the benchmark does not link.
class DrawingText {
 public:
  // Calls go Begin, then Sheet followed by its Objects for each sheet, then End. Separating commas
  // are written before an item, not after it, since only the next call shows that another one
  // follows.
  void Begin() {
    text_ =
        "{\n  \"format\": \"tsq\",\n  \"version\": 1,\n  \"kind\": \"drawing\",\n"
        "  \"active_sheet\": 0,\n  \"sheets\": [\n";
    first_sheet_ = true;
  }
  void Sheet(const std::string& name) {
    CloseSheet();
    text_ += first_sheet_ ? "" : ",\n";
    first_sheet_ = false;
    text_ += "    {\n      \"name\": \"" + name +
             "\",\n      \"background\": false,\n      \"layers\": [\n        {\n"
             "          \"name\": \"0\",\n          \"displayed\": true\n        }\n"
             "      ],\n      \"objects\": [";
    in_sheet_ = true;
    first_object_ = true;
  }
  // An object; `sets` is its attribute sets' text, "" for none.
  void Object(const std::string& id, double x, const std::string& sets) {
    text_ += first_object_ ? "\n" : ",\n";
    first_object_ = false;
    char geometry[160];
    // Callers place objects 30 apart and each is 20 wide, so neighbours keep a gap of 10: the
    // object at x = 60 spans 60.0 to 80.0.
    std::snprintf(geometry, sizeof geometry,
                  "          \"geometry\": [\n            %.1f,\n            0.0,\n"
                  "            %.1f,\n            10.0\n          ],\n",
                  x, x + 20.0);
    text_ += "        {\n          \"id\": \"" + id + "\",\n          \"shape\": \"rect\",\n" +
             geometry + "          \"layer\": \"0\"";
    if (!sets.empty()) text_ += ",\n          \"attribute_sets\": [\n" + sets + "\n          ]";
    text_ += "\n        }";
  }
  // The reference points into this object, so it holds only until the next Begin or the object's
  // destruction.
  const std::string& End() {
    CloseSheet();
    text_ += "\n  ]\n}\n";
    return text_;
  }

 private:
  // Does nothing while no sheet is open, which lets Sheet call it before the first one. A sheet
  // without objects gets its closing bracket right behind the opening one.
  void CloseSheet() {
    if (!in_sheet_) return;
    text_ += first_object_ ? "]\n    }" : "\n      ]\n    }";
    in_sheet_ = false;
  }
  std::string text_;
  bool first_sheet_ = true, in_sheet_ = false, first_object_ = true;
};

// Puts a backslash before each quote and backslash, so that a folder path holding either does not
// end or alter its JSON string.
std::string Escaped(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    if (c == '"' || c == '\\') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

std::string Attribute(const std::string& name, const std::string& value) {
  return "                {\n                  \"name\": \"" + Escaped(name) +
         "\",\n                  \"type\": 8,\n                  \"value\": {\n"
         "                    \"text\": \"" +
         Escaped(value) + "\"\n                  }\n                }";
}

struct Link {
  std::string name, target, entry;  // entry: the sheet entry's value, "" for none
};

std::string Sets(const std::vector<Link>& links) {
  std::string hyperlinks, entries;
  for (std::size_t i = 0; i < links.size(); ++i) {
    if (!hyperlinks.empty()) hyperlinks += ",\n";
    hyperlinks += Attribute(links[i].name + (i == 0 ? "<DEFAULT>" : ""), links[i].target);
    if (links[i].entry.empty()) continue;
    if (!entries.empty()) entries += ",\n";
    entries += Attribute(links[i].target, links[i].entry);
  }
  auto set = [](const char* name, const std::string& attributes) {
    return std::string("            {\n              \"name\": \"") + name +
           "\",\n              \"attributes\": [\n" + attributes +
           "\n              ]\n"
           "            }";
  };
  std::string text = set("_Hyperlinks", hyperlinks);
  if (!entries.empty()) text += ",\n" + set("_TSQTarget", entries);
  return text;
}

Link DrawingLink(const std::string& name, const std::string& path, const std::string& sheet) {
  return {name, "file://" + path, "file://" + path + "!" + sheet};
}

}  // namespace

DrawingSet WriteDrawingSet(const std::string& folder, std::size_t count, std::size_t objects,
                           std::size_t linked_every) {
  DrawingSet set;
  set.hub = folder + "/" + FolderOf(0) + "/" + NameOf(0);
  for (std::size_t i = 0; i < count; ++i) {
    const std::string here = folder + "/" + FolderOf(i);
    // Drawings are written in rising order, so the first of each hundred makes the folder before
    // any file is opened in it. The notes file is the target of the "notes" link below.
    if (i % kPerFolder == 0) {
      fs::create_directories(here);
      std::ofstream(here + "/notes.txt") << "notes\n";
    }
    // Both wrap round, so these links stay inside the set: of 20000 drawings, number 19999 has 0
    // as next and 702 as far. Without wrapping, far lies seven folders and three places on. The
    // loop condition keeps `count` above zero for the modulo.
    const std::size_t next = (i + 1) % count;
    const std::size_t far = (i + 7 * kPerFolder + 3) % count;
    DrawingText text;
    text.Begin();
    text.Sheet("Plan");
    for (std::size_t o = 0; o < objects; ++o) {
      std::vector<Link> links;
      switch (o) {
        case 0:  // the next drawing, relative: in this folder or, at its end, the next
          links.push_back(DrawingLink("next",
                                      FolderOf(next) == FolderOf(i)
                                          ? NameOf(next)
                                          : "../../" + FolderOf(next) + "/" + NameOf(next),
                                      "Detail"));
          links.push_back({"site", "https://example.org/site/" + std::to_string(i), ""});
          break;
        case 1:  // a drawing in another folder, relative
          links.push_back(DrawingLink("far", "../../" + FolderOf(far) + "/" + NameOf(far), "Plan"));
          break;
        case 2:  // the hub, absolute; every tenth drawing names a sheet it lacks
          // Each drawing has just the sheets Plan and Detail, so the entry for Elevation in
          // drawings 9, 19, 29 and so on names no sheet of the hub.
          links.push_back(DrawingLink("hub", set.hub, i % 10 == 9 ? "Elevation" : "Plan"));
          links.push_back({"notes", "file://notes.txt", ""});
          break;
        case 3:  // a file that is not there, in every twentieth drawing
          // Holds for drawings 19, 39, 59 and so on; elsewhere `links` stays empty and the object
          // is written without attribute sets.
          if (i % 20 == 19) links.push_back({"missing", "file://gone.pdf", ""});
          break;
        default:
          // Testing for zero first keeps the modulo from dividing by zero. `o` is at least 4 here,
          // so a value of 5 picks 5, 10, 15 and so on.
          if (linked_every > 0 && o % linked_every == 0) {
            links.push_back({"page", "https://example.org/page/" + std::to_string(o), ""});
            links.push_back(DrawingLink("next", NameOf(i), "Detail"));
          }
          break;
      }
      text.Object("o" + std::to_string(o + 1), static_cast<double>(o) * 30.0,
                  links.empty() ? "" : Sets(links));
    }
    text.Sheet("Detail");
    // This object comes on top of `objects`, so a drawing holds `objects` + 1 in all.
    text.Object("back", 0.0, Sets({DrawingLink("back", NameOf(i), "Plan")}));
    const std::string& written = text.End();
    const std::string path = here + "/" + NameOf(i);
    std::ofstream file(path, std::ios::binary);
    file << written;
    if (!file) throw std::runtime_error("cannot write " + path);
    set.drawings.push_back(path);
    set.bytes += written.size();
  }
  return set;
}

}  // namespace scale
