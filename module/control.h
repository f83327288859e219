// SPDX-License-Identifier: Apache-2.0
#pragma once
// The controls of the command's windows as plain models: what a window
// binding draws and what the event handlers change.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace module {

// A colour as the window system names it: 0x00BBGGRR, or, with the top bit
// set, the index of a system colour in the low byte.
using OleColor = std::uint32_t;
inline constexpr OleColor SystemColor(std::uint8_t index) { return 0x80000000u | index; }
inline constexpr OleColor kMenuColor = SystemColor(4);
inline constexpr OleColor kWindowTextColor = SystemColor(8);
inline constexpr OleColor kButtonFaceColor = SystemColor(15);

struct FontModel {
  std::string name;
  double size = 8.0;
  std::int32_t charset = 1;
};

// Position and size in twips.
struct FormGeometry {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

class Control {
 public:
  // `has_font` False for controls that show no text (timers, the host's
  // controls, common dialogs).
  Control(std::string name, bool has_font) : name_(std::move(name)) {
    if (has_font) font_.emplace();
  }
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& Name() const { return name_; }
  // The control's font, or none when it has none.
  FontModel* Font() { return font_ ? &*font_ : nullptr; }
  const FontModel* Font() const { return font_ ? &*font_ : nullptr; }

  FormGeometry geometry;
  bool visible = true;
  bool enabled = true;
  // The panel or frame the control lies in; none: directly on the form.
  // Not owned.
  Control* container = nullptr;
  // The control's index in a control array (controls that share a name
  // and a handler); -1 when it is in none.
  std::int16_t index = -1;

  // Whether the user can see and reach the control: it and every container
  // around it are visible and enabled.
  bool Reachable() const {
    for (const Control* control = this; control != nullptr; control = control->container) {
      if (!control->visible || !control->enabled) return false;
    }
    return true;
  }
  // Whether the control is visible with every container around it.
  bool Shown() const {
    for (const Control* control = this; control != nullptr; control = control->container) {
      if (!control->visible) return false;
    }
    return true;
  }

 private:
  std::string name_;
  std::optional<FontModel> font_;
};

// A label: a caption, and when it sizes itself to it the window binding's
// measurement gives its width and height.
class Label : public Control {
 public:
  explicit Label(std::string name) : Control(std::move(name), true) {}
  std::string caption;
  bool auto_size = false;
  OleColor back_color = kButtonFaceColor;
  OleColor fore_color = kWindowTextColor;
};

// A container without a border: shows, hides and disables the controls it
// holds as one.
class Panel : public Control {
 public:
  explicit Panel(std::string name) : Control(std::move(name), true) {}
  OleColor back_color = kButtonFaceColor;
  OleColor fore_color = kWindowTextColor;
  bool border = false;
};

// A captioned frame around a group of controls.
class Frame : public Control {
 public:
  explicit Frame(std::string name) : Control(std::move(name), true) {}
  std::string caption;
};

// A one-line text field. The selection is the caret's 0-based offset and
// the number of characters (bytes of UTF-8) selected after it.
class TextBox : public Control {
 public:
  explicit TextBox(std::string name) : Control(std::move(name), true) {}

  const std::string& Text() const { return text_; }
  // Replaces the text; the caret goes to its start with nothing selected.
  void SetText(std::string text) {
    text_ = std::move(text);
    sel_start_ = 0;
    sel_length_ = 0;
  }
  std::size_t SelStart() const { return sel_start_; }
  std::size_t SelLength() const { return sel_length_; }
  // Moves the caret (at most to the end of the text) and selects nothing.
  void SetSelStart(std::size_t start) {
    sel_start_ = std::min(start, text_.size());
    sel_length_ = 0;
  }
  // Selects after the caret; a length that runs past the end of the text
  // selects to the end.
  void SetSelLength(std::size_t length) {
    sel_length_ = std::min(length, text_.size() - sel_start_);
  }
  std::string SelText() const { return text_.substr(sel_start_, sel_length_); }
  // Replaces the selection with `typed`, leaving the caret after it: what
  // typing does.
  void ReplaceSelection(const std::string& typed) {
    text_.replace(sel_start_, sel_length_, typed);
    sel_start_ += typed.size();
    sel_length_ = 0;
  }

 private:
  std::string text_;
  std::size_t sel_start_ = 0;
  std::size_t sel_length_ = 0;
};

class Button : public Control {
 public:
  explicit Button(std::string name) : Control(std::move(name), true) {}
  std::string caption;
  // The form's default button, pressed by Enter.
  bool is_default = false;
};

enum class CheckState : std::int16_t { Unchecked = 0, Checked = 1, Grayed = 2 };

class CheckBox : public Control {
 public:
  explicit CheckBox(std::string name) : Control(std::move(name), true) {}
  std::string caption;
  CheckState value = CheckState::Unchecked;
};

// A combo box: a list of entries and a text field that shows the picked
// entry or whatever the user typed.
class ComboBox : public Control {
 public:
  explicit ComboBox(std::string name) : Control(std::move(name), true) {}
  // False: a drop-down list whose text is always one of its entries.
  bool editable = true;
  std::vector<std::string> entries;
  std::string text;

  // Empties the list and the text field.
  void Clear() {
    entries.clear();
    text.clear();
  }
  void AddItem(std::string entry) { entries.push_back(std::move(entry)); }
};

// A list control in report view: rows with a text and sub-items under
// columns. Several rows may be selected when multiple selection is on; the
// list's selected row (SelectedItem) is the focused row when it is
// selected, otherwise the first selected row.
class ListView : public Control {
 public:
  enum class View : std::int16_t { Icon = 0, SmallIcon = 1, List = 2, Report = 3 };
  enum class Appearance : std::int16_t { Flat = 0, ThreeD = 1 };
  enum class LabelEdit : std::int16_t { Automatic = 0, Manual = 1 };

  struct Column {
    std::string heading;
    std::int32_t width = 0;  // twips
  };
  struct Row {
    std::string text;
    std::vector<std::string> sub_items;
    bool selected = false;
    // What the row stands for, kept for the form and never shown (the link
    // editor's rows hold their links' stored names).
    std::string key;
  };

  explicit ListView(std::string name) : Control(std::move(name), true) {}

  View view = View::Icon;
  Appearance appearance = Appearance::ThreeD;
  bool hide_selection = true;
  LabelEdit label_edit = LabelEdit::Automatic;
  // The two display options the editor switches on: a click anywhere in a
  // row selects the whole row, and lines separate rows and columns.
  bool full_row_select = false;
  bool grid_lines = false;

  std::vector<Column> columns;
  std::vector<Row> rows;

  bool MultiSelect() const { return multi_select_; }
  // Switching multiple selection off keeps only the list's selected row.
  void SetMultiSelect(bool multi) {
    multi_select_ = multi;
    if (multi) return;
    std::optional<std::size_t> kept = SelectedItem();
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].selected = kept && *kept == i;
  }
  // The list's selected row (0-based), or none when no row is selected.
  std::optional<std::size_t> SelectedItem() const {
    if (focused_ && *focused_ < rows.size() && rows[*focused_].selected) return focused_;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].selected) return i;
    }
    return std::nullopt;
  }
  // Makes `row` selected and focused; in single selection the other rows
  // lose their selection. Throws std::out_of_range for a row the list lacks.
  void SetSelectedItem(std::size_t row) {
    if (row >= rows.size())
      throw std::out_of_range("the list has no row " + std::to_string(row + 1));
    if (!multi_select_) {
      for (Row& other : rows) other.selected = false;
    }
    rows[row].selected = true;
    focused_ = row;
  }
  std::optional<std::size_t> FocusedItem() const { return focused_; }
  void ClearRows() {
    rows.clear();
    focused_.reset();
  }

 private:
  bool multi_select_ = false;
  std::optional<std::size_t> focused_;
};

// The rows of a list that a window shows selected, in the order a click
// leaves them (what frmEditURL::ClickRows takes): every selected row of the
// `count`, the focused one last.
inline std::vector<std::size_t> RowsAsClicked(std::size_t count,
                                              const std::function<bool(std::size_t)>& selected,
                                              std::optional<std::size_t> focused) {
  std::vector<std::size_t> rows;
  bool focused_selected = false;
  for (std::size_t row = 0; row < count; ++row) {
    if (!selected(row)) continue;
    if (focused && row == *focused) {
      focused_selected = true;
    } else {
      rows.push_back(row);
    }
  }
  if (focused_selected) rows.push_back(*focused);
  return rows;
}

// A length in twips as whole pixels at `twips_per_pixel` (towards zero); a
// resolution of 0 leaves it as it is.
inline int TwipsToPixels(std::int32_t twips, std::int32_t twips_per_pixel) {
  return static_cast<int>(twips_per_pixel > 0 ? twips / twips_per_pixel : twips);
}

// The widths in pixels a window shows the list's columns at: each as wide
// as the model says, but the last one ends at the edge of the list's client
// area (`client_width` pixels: the list less its border and scroll bar),
// since a horizontal scroll bar would take a row's room. A last column
// with no room left keeps its own width.
inline std::vector<int> ShownColumnWidths(const ListView& list, std::int32_t twips_per_pixel,
                                          int client_width) {
  std::vector<int> widths;
  for (const ListView::Column& column : list.columns) {
    widths.push_back(TwipsToPixels(column.width, twips_per_pixel));
  }
  if (widths.empty()) return widths;
  int others = 0;
  for (std::size_t i = 0; i + 1 < widths.size(); ++i) others += widths[i];
  const int fitted = std::min(widths.back(), client_width - others);
  if (fitted > 0) widths.back() = fitted;
  return widths;
}

// The desktop's open-file dialog as the form keeps it: no window of its own
// on the form, the settings of its next showing and the file it gave.
class FileDialog : public Control {
 public:
  explicit FileDialog(std::string name) : Control(std::move(name), false) {}
  std::string dialog_title;
  std::string filter;
  std::int32_t flags = 0;
  std::string initial_dir;
  std::string file_name;
};

}  // namespace module
