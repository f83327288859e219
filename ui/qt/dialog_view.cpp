// SPDX-License-Identifier: Apache-2.0
#include "ui/qt/dialog_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTableWidget>
#include <iostream>
#include <optional>
#include <string>

#include "module/dialog_form.h"
#include "module/form_input.h"
#include "ui/qt/model_colors.h"
#include "ui/qt/qt_text.h"

namespace desktop {

namespace {

QFont FontOf(const module::FontModel* model) {
  QFont font = QApplication::font();
  if (model == nullptr) return font;
  if (!model->name.empty()) font.setFamily(FromUtf8(model->name));
  if (model->size > 0.0) font.setPointSizeF(model->size);
  return font;
}

// Offsets in a text: the model counts UTF-8 bytes, Qt UTF-16 units.
int QtOffset(const std::string& text, std::size_t bytes) {
  return static_cast<int>(FromUtf8(text.substr(0, std::min(bytes, text.size()))).size());
}
std::size_t ModelOffset(const QString& text, qsizetype units) {
  return static_cast<std::size_t>(text.left(units).toUtf8().size());
}

// The window system's key code of a Qt key, when it has one the form can
// tell apart.
std::optional<std::int16_t> KeyCodeOf(int key) {
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
    return static_cast<std::int16_t>(key);
  }
  switch (key) {
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return module::kKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return module::kKeyReturn;
    case Qt::Key_Escape:
      return module::kKeyEscape;
    case Qt::Key_Space:
      return 32;
    case Qt::Key_End:
      return 35;
    case Qt::Key_Home:
      return 36;
    case Qt::Key_Left:
      return 37;
    case Qt::Key_Up:
      return 38;
    case Qt::Key_Right:
      return 39;
    case Qt::Key_Down:
      return 40;
    case Qt::Key_Delete:
      return 46;
    default:
      return std::nullopt;
  }
}

std::int16_t ShiftOf(Qt::KeyboardModifiers modifiers) {
  std::int16_t shift = 0;
  if (modifiers.testFlag(Qt::ShiftModifier)) shift |= 1;
  if (modifiers.testFlag(Qt::ControlModifier)) shift |= 2;
  if (modifiers.testFlag(Qt::AltModifier)) shift |= 4;
  return shift;
}

// The frame of a window in the form's style: a title bar with the window
// menu and the close button, the minimise and maximise buttons the style
// asks for; a dialog with a parent has no button in the task bar.
Qt::WindowFlags FlagsOf(const module::WindowStyle& style) {
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (style.min_button) flags |= Qt::WindowMinimizeButtonHint;
  if (style.max_button) flags |= Qt::WindowMaximizeButtonHint;
  if (style.fixed_dialog_border) flags |= Qt::MSWindowsFixedSizeDialogHint;
  return flags;
}

// The dialog window: closing it from its title bar asks the form.
class Dialog : public QDialog {
 public:
  explicit Dialog(QWidget* parent) : QDialog(parent, FlagsOf(module::WindowStyle{})) {}
  std::function<void()> on_close;

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    if (on_close) on_close();
  }
  void reject() override {
    if (on_close) on_close();
  }
};

// A text field whose focus-in can be wrapped: Qt selects the whole text
// when the focus arrives by Tab, but the selection is the model's.
class LineEdit : public QLineEdit {
 public:
  explicit LineEdit(QWidget* parent) : QLineEdit(parent) {}
  std::function<void(QFocusEvent*)> on_focus_in;
  void BaseFocusIn(QFocusEvent* event) { QLineEdit::focusInEvent(event); }

 protected:
  void focusInEvent(QFocusEvent* event) override {
    if (on_focus_in) {
      on_focus_in(event);
    } else {
      QLineEdit::focusInEvent(event);
    }
  }
};

// The list: a mouse click, once the list has taken it, is one Click of the
// model's list; so is a key that moves the current row or changes the
// selection (arrows, Home, End, Space, Ctrl+A), since the row chosen with
// the keyboard is the one the buttons act on.
class ListWidget : public QTableWidget {
 public:
  explicit ListWidget(QWidget* parent) : QTableWidget(parent) {}
  std::function<void()> on_click;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    QTableWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && on_click) on_click();
  }
  void keyPressEvent(QKeyEvent* event) override {
    const QPersistentModelIndex current_before = currentIndex();
    const QItemSelection selection_before = selectionModel()->selection();
    QTableWidget::keyPressEvent(event);
    const bool moved = QPersistentModelIndex(currentIndex()) != current_before ||
                       selectionModel()->selection() != selection_before;
    if (moved && on_click) on_click();
  }
};

}  // namespace

class DialogView::Impl : public QObject {
 public:
  Impl(platform::Screen& screen, QWidget* parent) : screen_(screen) {
    dialog_ = new Dialog(parent);
    dialog_->setModal(false);
    dialog_->setSizeGripEnabled(false);
    dialog_->on_close = [this] {
      Feed([](module::DialogForm& form) { form.Unload(module::UnloadMode::FormControlMenu); });
    };
    qApp->installEventFilter(this);
  }

  ~Impl() override {
    qApp->removeEventFilter(this);
    delete dialog_.data();
  }

  void Show(module::DialogForm& form, bool activate) {
    if (dialog_ == nullptr) return;
    form_ = &form;
    if (widgets_.empty()) Build(form);
    const bool appearing = !dialog_->isVisible();
    Render();
    if (appearing) {
      if (form.Style().starts_centred) Centre();
      dialog_->show();
    }
    if (activate) {
      dialog_->raise();
      dialog_->activateWindow();
    }
    ApplyFocus();
  }

  void Hide() {
    form_ = nullptr;
    if (dialog_ != nullptr) dialog_->hide();
  }

  QWidget* Window() { return dialog_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (form_ == nullptr || rendering_ || dialog_ == nullptr) return false;
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::FocusIn) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != dialog_) return false;
    if (event->type() == QEvent::FocusIn) {
      FocusEntered(widget);
      return false;
    }
    return KeyPressed(*static_cast<QKeyEvent*>(event));
  }

 private:
  // Runs the user's input on the form and draws the model again; a failure
  // that escapes the form's handlers goes to standard error, as the event
  // loop cannot take it.
  void Feed(const std::function<void(module::DialogForm&)>& input) {
    if (form_ == nullptr) return;
    const std::string name(form_->Name());
    module::RunFormInput(
        name, [&] { input(*form_); }, std::cerr);
    // The input may have hidden or unloaded the form (the view let go).
    if (form_ != nullptr && form_->Visible()) {
      Render();
      ApplyFocus();
    }
  }

  // ---- building -----------------------------------------------------------

  void Build(module::DialogForm& form) {
    dialog_->setObjectName(FromUtf8(std::string(form.Name())));
    dialog_->setWindowFlags(FlagsOf(form.Style()));
    // Containers before what they hold: the form lists them in that order.
    for (module::Control* control : form.Controls()) {
      QWidget* parent = dialog_;
      if (control->container != nullptr) {
        auto found = widgets_.find(WidgetName(*control->container));
        if (found != widgets_.end()) parent = found->second;
      }
      QWidget* widget = Make(*control, parent);
      if (widget == nullptr) continue;
      widget->setObjectName(WidgetName(*control));
      widgets_[widget->objectName()] = widget;
    }
  }

  // The model control named `name` of the shown form, none when there is
  // none of that kind. Input finds its control anew each time, since the
  // view keeps nothing of a form between showings.
  template <class Model>
  Model* Find(const QString& name) const {
    if (form_ == nullptr) return nullptr;
    for (module::Control* control : form_->Controls()) {
      if (WidgetName(*control) == name) return dynamic_cast<Model*>(control);
    }
    return nullptr;
  }

  // Runs `input` on the form with the control named `name`.
  template <class Model>
  void FeedTo(const QString& name, const std::function<void(module::DialogForm&, Model&)>& input) {
    Feed([&](module::DialogForm& form) {
      if (Model* model = Find<Model>(name)) input(form, *model);
    });
  }

  QWidget* Make(module::Control& control, QWidget* parent) {
    const QString name = WidgetName(control);
    if (dynamic_cast<module::Panel*>(&control) != nullptr) {
      auto* panel = new QWidget(parent);
      panel->setAutoFillBackground(true);
      return panel;
    }
    if (dynamic_cast<module::Frame*>(&control) != nullptr) return new QGroupBox(parent);
    if (dynamic_cast<module::Label*>(&control) != nullptr) {
      auto* label = new QLabel(parent);
      label->setTextFormat(Qt::PlainText);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      return label;
    }
    if (dynamic_cast<module::TextBox*>(&control) != nullptr) {
      auto* edit = new LineEdit(parent);
      edit->on_focus_in = [this, edit, name](QFocusEvent* event) {
        const bool was_rendering = rendering_;
        rendering_ = true;
        edit->BaseFocusIn(event);
        if (auto* model = Find<module::TextBox>(name)) RenderText(*model, *edit);
        rendering_ = was_rendering;
      };
      connect(edit, &QLineEdit::textEdited, this, [this, edit, name](const QString& text) {
        FeedTo<module::TextBox>(name, [&](module::DialogForm& form, module::TextBox& model) {
          form.TypeInto(model, text.toStdString());
          model.SetSelStart(ModelOffset(text, edit->cursorPosition()));
        });
      });
      connect(edit, &QLineEdit::selectionChanged, this, [this, edit, name] { Caret(*edit, name); });
      connect(edit, &QLineEdit::cursorPositionChanged, this,
              [this, edit, name] { Caret(*edit, name); });
      return edit;
    }
    if (dynamic_cast<module::Button*>(&control) != nullptr) {
      auto* button = new QPushButton(parent);
      button->setAutoDefault(false);
      connect(button, &QPushButton::clicked, this, [this, name] {
        FeedTo<module::Button>(
            name, [](module::DialogForm& form, module::Button& model) { form.Press(model); });
      });
      return button;
    }
    if (dynamic_cast<module::CheckBox*>(&control) != nullptr) {
      auto* box = new QCheckBox(parent);
      connect(box, &QCheckBox::clicked, this, [this, name](bool checked) {
        FeedTo<module::CheckBox>(name, [&](module::DialogForm& form, module::CheckBox& model) {
          form.SetChecked(model, checked);
        });
      });
      return box;
    }
    if (auto* model = dynamic_cast<module::ComboBox*>(&control)) {
      auto* combo = new QComboBox(parent);
      combo->setEditable(model->editable);
      combo->setInsertPolicy(QComboBox::NoInsert);
      if (QLineEdit* edit = combo->lineEdit()) {
        connect(edit, &QLineEdit::textEdited, this, [this, name](const QString& text) {
          FeedTo<module::ComboBox>(name, [&](module::DialogForm& form, module::ComboBox& typed) {
            form.TypeInto(typed, text.toStdString());
          });
        });
      }
      connect(combo, &QComboBox::activated, this, [this, name](int entry) {
        if (entry < 0) return;
        FeedTo<module::ComboBox>(name, [&](module::DialogForm& form, module::ComboBox& picked) {
          form.Pick(picked, static_cast<std::size_t>(entry));
        });
      });
      return combo;
    }
    if (dynamic_cast<module::ListView*>(&control) != nullptr) {
      auto* list = new ListWidget(parent);
      list->setEditTriggers(QAbstractItemView::NoEditTriggers);
      list->verticalHeader()->hide();
      list->horizontalHeader()->setHighlightSections(false);
      list->horizontalHeader()->setSectionsClickable(false);
      // The model's columns share the list's width: no horizontal scroll
      // bar takes a row's room.
      list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      list->setWordWrap(false);
      list->setTabKeyNavigation(false);
      list->on_click = [this, list, name] {
        const std::vector<std::size_t> rows = SelectedRows(*list);
        FeedTo<module::ListView>(name, [&](module::DialogForm& form, module::ListView& model) {
          form.ClickRows(model, rows);
        });
      };
      return list;
    }
    // The open-file dialog and controls without a window of their own.
    return nullptr;
  }

  // The rows the list shows selected, the focused one last, as a click
  // leaves them.
  static std::vector<std::size_t> SelectedRows(const QTableWidget& list) {
    const int current = list.currentRow();
    return module::RowsAsClicked(
        static_cast<std::size_t>(list.rowCount()),
        [&list](std::size_t row) {
          return list.selectionModel()->isRowSelected(static_cast<int>(row), QModelIndex());
        },
        current >= 0 ? std::optional<std::size_t>(static_cast<std::size_t>(current))
                     : std::nullopt);
  }

  // The caret and selection the user made in a text field, into its model.
  void Caret(const QLineEdit& edit, const QString& name) {
    if (rendering_) return;
    auto* found = Find<module::TextBox>(name);
    if (found == nullptr) return;
    module::TextBox& model = *found;
    const QString text = edit.text();
    if (text.toStdString() != model.Text()) return;
    if (edit.hasSelectedText()) {
      const qsizetype start = edit.selectionStart();
      const std::size_t from = ModelOffset(text, start);
      model.SetSelStart(from);
      model.SetSelLength(ModelOffset(text, start + edit.selectedText().size()) - from);
    } else {
      model.SetSelStart(ModelOffset(text, edit.cursorPosition()));
    }
  }

  // ---- input --------------------------------------------------------------

  void FocusEntered(QWidget* widget) {
    module::Control* control = ControlOf(widget);
    if (control == nullptr || control == form_->ActiveControl() || !control->Reachable()) return;
    Feed([&](module::DialogForm& form) { form.SetFocus(*control); });
  }

  // The form sees every key first and keeps its own (Tab, Shift+Tab,
  // Return, Escape). Returns whether the key was taken.
  bool KeyPressed(const QKeyEvent& key) {
    const std::optional<std::int16_t> code = KeyCodeOf(key.key());
    if (!code) return false;
    std::int16_t shift = ShiftOf(key.modifiers());
    // Qt names Shift+Tab a key of its own.
    if (key.key() == Qt::Key_Backtab) shift |= module::kShiftMask;
    Feed([&](module::DialogForm& form) { form.KeyDown(*code, shift); });
    return module::DialogForm::KeepsKey(*code);
  }

  // ---- drawing the model --------------------------------------------------

  QWidget* WidgetOf(const module::Control& control) const {
    auto found = widgets_.find(WidgetName(control));
    return found == widgets_.end() ? nullptr : found->second;
  }

  module::Control* ControlOf(QWidget* widget) const {
    if (form_ == nullptr) return nullptr;
    for (QWidget* at = widget; at != nullptr && at != dialog_; at = at->parentWidget()) {
      for (module::Control* control : form_->Controls()) {
        if (WidgetOf(*control) == at) return control;
      }
    }
    return nullptr;
  }

  QRect Rect(const module::FormGeometry& geometry) const {
    return PixelRect(geometry, screen_.TwipsPerPixelX(), screen_.TwipsPerPixelY());
  }

  void Centre() {
    QScreen* screen =
        dialog_->screen() != nullptr ? dialog_->screen() : QApplication::primaryScreen();
    if (screen == nullptr) return;
    QRect frame = dialog_->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    dialog_->move(frame.topLeft());
  }

  void Render() {
    if (form_ == nullptr || dialog_ == nullptr) return;
    rendering_ = true;
    module::DialogForm& form = *form_;
    dialog_->setWindowTitle(FromUtf8(form.Caption()));
    dialog_->setFont(FontOf(&form.Font()));
    const QRect window = Rect(form.Geometry());
    if (form.Style().fixed_dialog_border) {
      dialog_->setFixedSize(window.size());
    } else {
      dialog_->resize(window.size());
    }
    for (module::Control* control : form.Controls()) {
      QWidget* widget = WidgetOf(*control);
      if (widget != nullptr) RenderControl(*control, *widget);
    }
    rendering_ = false;
  }

  void RenderControl(module::Control& control, QWidget& widget) {
    if (const module::FontModel* font = control.Font()) widget.setFont(FontOf(font));
    widget.setGeometry(Rect(control.geometry));
    widget.setEnabled(control.enabled);
    if (auto* panel_model = dynamic_cast<module::Panel*>(&control)) {
      QPalette palette = widget.palette();
      palette.setColor(QPalette::Window, ColorOf(panel_model->back_color, QApplication::palette()));
      palette.setColor(QPalette::WindowText,
                       ColorOf(panel_model->fore_color, QApplication::palette()));
      widget.setPalette(palette);
    } else if (auto* frame_model = dynamic_cast<module::Frame*>(&control)) {
      static_cast<QGroupBox&>(widget).setTitle(FromUtf8(frame_model->caption));
    } else if (auto* label_model = dynamic_cast<module::Label*>(&control)) {
      auto& label = static_cast<QLabel&>(widget);
      label.setText(FromUtf8(label_model->caption));
      if (label_model->auto_size) label.adjustSize();
    } else if (auto* text_model = dynamic_cast<module::TextBox*>(&control)) {
      RenderText(*text_model, static_cast<QLineEdit&>(widget));
    } else if (auto* button_model = dynamic_cast<module::Button*>(&control)) {
      auto& button = static_cast<QPushButton&>(widget);
      button.setText(FromUtf8(button_model->caption));
      button.setDefault(button_model->is_default);
    } else if (auto* check_model = dynamic_cast<module::CheckBox*>(&control)) {
      auto& box = static_cast<QCheckBox&>(widget);
      box.setText(FromUtf8(check_model->caption));
      box.setTristate(check_model->value == module::CheckState::Grayed);
      box.setCheckState(check_model->value == module::CheckState::Checked  ? Qt::Checked
                        : check_model->value == module::CheckState::Grayed ? Qt::PartiallyChecked
                                                                           : Qt::Unchecked);
    } else if (auto* combo_model = dynamic_cast<module::ComboBox*>(&control)) {
      RenderCombo(*combo_model, static_cast<QComboBox&>(widget));
    } else if (auto* list_model = dynamic_cast<module::ListView*>(&control)) {
      RenderList(*list_model, static_cast<QTableWidget&>(widget));
    }
    // Shown last, once the widget holds what it shows.
    widget.setVisible(control.visible);
  }

  void RenderText(const module::TextBox& model, QLineEdit& edit) {
    const QString text = FromUtf8(model.Text());
    if (edit.text() != text) edit.setText(text);
    const int start = QtOffset(model.Text(), model.SelStart());
    const int end = QtOffset(model.Text(), model.SelStart() + model.SelLength());
    if (end > start) {
      if (edit.selectionStart() != start || edit.selectionEnd() != end) {
        edit.setSelection(start, end - start);
      }
    } else if (edit.hasSelectedText() || edit.cursorPosition() != start) {
      edit.setCursorPosition(start);
    }
  }

  static void RenderCombo(const module::ComboBox& model, QComboBox& combo) {
    QStringList entries;
    for (const std::string& entry : model.entries) entries.push_back(FromUtf8(entry));
    QStringList shown;
    for (int i = 0; i < combo.count(); ++i) shown.push_back(combo.itemText(i));
    if (combo.isEditable() != model.editable) combo.setEditable(model.editable);
    if (shown != entries) {
      combo.clear();
      combo.addItems(entries);
    }
    const QString text = FromUtf8(model.text);
    if (combo.isEditable()) {
      if (combo.currentText() != text) combo.setEditText(text);
    } else {
      combo.setCurrentIndex(combo.findText(text));
    }
  }

  void RenderList(const module::ListView& model, QTableWidget& list) {
    const int tx = screen_.TwipsPerPixelX();
    list.setSelectionMode(model.MultiSelect() ? QAbstractItemView::ExtendedSelection
                                              : QAbstractItemView::SingleSelection);
    list.setSelectionBehavior(model.full_row_select ? QAbstractItemView::SelectRows
                                                    : QAbstractItemView::SelectItems);
    list.setShowGrid(model.grid_lines);
    // Flat: a plain line around the list; three-dimensional: a sunken edge.
    const bool flat = model.appearance == module::ListView::Appearance::Flat;
    list.setFrameShape(flat ? QFrame::Box : QFrame::StyledPanel);
    list.setFrameShadow(flat ? QFrame::Plain : QFrame::Sunken);
    list.horizontalHeader()->setVisible(model.view == module::ListView::View::Report);
    const int row_height = list.fontMetrics().height() + 4;
    list.verticalHeader()->setMinimumSectionSize(row_height);
    list.verticalHeader()->setDefaultSectionSize(row_height);
    list.horizontalHeader()->setFixedHeight(row_height + 2);

    const int columns = static_cast<int>(model.columns.size());
    if (list.columnCount() != columns) list.setColumnCount(columns);
    for (int column = 0; column < columns; ++column) {
      const module::ListView::Column& heading = model.columns[static_cast<std::size_t>(column)];
      auto* header = list.horizontalHeaderItem(column);
      if (header == nullptr) {
        header = new QTableWidgetItem;
        header->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        list.setHorizontalHeaderItem(column, header);
      }
      header->setText(FromUtf8(heading.heading));
    }
    // The model's widths, the last one ending at the edge of the list's
    // client area, so that no horizontal scroll bar takes a row's room.
    const std::vector<int> widths =
        module::ShownColumnWidths(model, tx, list.contentsRect().width());
    for (int column = 0; column < columns; ++column) {
      list.setColumnWidth(column, widths[static_cast<std::size_t>(column)]);
    }

    const int rows = static_cast<int>(model.rows.size());
    if (list.rowCount() != rows) list.setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
      const module::ListView::Row& data = model.rows[static_cast<std::size_t>(row)];
      for (int column = 0; column < columns; ++column) {
        const std::size_t sub = static_cast<std::size_t>(column);
        const std::string& text =
            column == 0 ? data.text
                        : (sub - 1 < data.sub_items.size() ? data.sub_items[sub - 1] : kEmpty);
        QTableWidgetItem* item = list.item(row, column);
        if (item == nullptr) {
          item = new QTableWidgetItem;
          item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
          list.setItem(row, column, item);
        }
        if (item->text() != FromUtf8(text)) item->setText(FromUtf8(text));
      }
    }

    // The selection and the focused row, as the model holds them.
    QItemSelectionModel* selection = list.selectionModel();
    const std::optional<std::size_t> focused = model.FocusedItem();
    if (focused && *focused < model.rows.size() && columns > 0) {
      selection->setCurrentIndex(list.model()->index(static_cast<int>(*focused), 0),
                                 QItemSelectionModel::NoUpdate);
    }
    QItemSelection selected;
    for (int row = 0; row < rows && columns > 0; ++row) {
      if (model.rows[static_cast<std::size_t>(row)].selected) {
        selected.select(list.model()->index(row, 0), list.model()->index(row, columns - 1));
      }
    }
    selection->select(selected, QItemSelectionModel::ClearAndSelect);
  }

  // Gives the model's focused control the keyboard focus.
  void ApplyFocus() {
    if (form_ == nullptr || dialog_ == nullptr) return;
    module::Control* active = form_->ActiveControl();
    if (active == nullptr) {
      // No control has the focus: the dialog holds it, not a control the
      // window system chose as the model hid another.
      if (dialog_->isActiveWindow() && QApplication::focusWidget() != dialog_) {
        rendering_ = true;
        dialog_->setFocus(Qt::OtherFocusReason);
        rendering_ = false;
      }
      return;
    }
    QWidget* widget = WidgetOf(*active);
    if (widget == nullptr || !widget->isVisibleTo(dialog_) || !widget->isEnabled()) return;
    rendering_ = true;
    if (QApplication::focusWidget() != widget && dialog_->focusWidget() != widget) {
      widget->setFocus(Qt::OtherFocusReason);
    }
    rendering_ = false;
    // Taking the focus may have moved the caret: the model's selection
    // stands.
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
      if (auto* model = dynamic_cast<module::TextBox*>(active)) {
        rendering_ = true;
        RenderText(*model, *edit);
        rendering_ = false;
      }
    }
  }

  static inline const std::string kEmpty;

  platform::Screen& screen_;
  QPointer<Dialog> dialog_;
  std::unordered_map<QString, QWidget*> widgets_;
  // The form while it is shown; none once it is hidden.
  module::DialogForm* form_ = nullptr;
  // True while the view draws the model: the widgets' own signals and
  // focus changes are then no input.
  bool rendering_ = false;
};

DialogView::DialogView(platform::Screen& screen, QWidget* parent)
    : impl_(std::make_unique<Impl>(screen, parent)) {}

DialogView::~DialogView() = default;

void DialogView::Show(module::Form& form, bool activate) {
  if (auto* dialog = dynamic_cast<module::DialogForm*>(&form)) impl_->Show(*dialog, activate);
}

void DialogView::Hide() { impl_->Hide(); }

QWidget* DialogView::Window() { return impl_->Window(); }

QString DialogView::WidgetName(const module::Control& control) {
  QString name = FromUtf8(control.Name());
  if (control.index >= 0) name += QString("_%1").arg(control.index);
  return name;
}

}  // namespace desktop
