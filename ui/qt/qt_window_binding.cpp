// SPDX-License-Identifier: Apache-2.0
#include "ui/qt/qt_window_binding.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QFont>
#include <QPalette>
#include <QString>
#include <QToolTip>

#include "addin/frm_hyperlinks.h"
#include "tooltip/frm_tooltip.h"
#include "ui/qt/model_colors.h"

namespace desktop {

namespace {

// Draws the forms' models in Qt windows and holds the caller while a form is modal.
// QtWindowBinding registers a view factory per form type, gets a form's view from its registry and
// passes showings and hidings on to it; FormHidden also ends the form's modal run, which lets the
// loop in RunModal quit. ToolTipView copies colours, text and geometry from the model at each
// showing and obeys a flag it shares with the binding. HiddenFormView leaves its window hidden and
// turns a close request into an unload of the form.
int Pixels(std::int32_t twips, std::int32_t twips_per_pixel) {
  return twips_per_pixel > 0 ? twips / twips_per_pixel : twips;
}

// The flags of a window that stands as `style` says: a tooltip window
// (above the others, not in the task bar) when topmost, else a tool window;
// without a title bar, a frameless one.
Qt::WindowFlags FlagsOf(const module::WindowStyle& style) {
  Qt::WindowFlags flags = style.topmost ? Qt::ToolTip : Qt::Tool;
  if (!style.title_bar) flags |= Qt::FramelessWindowHint;
  if (!style.takes_focus) flags |= Qt::WindowDoesNotAcceptFocus;
  return flags;
}

// Gives `widget` the background `back` and the text colour `fore`, in the
// tooltip palette's roles for the system colours.
void SetColours(QWidget& widget, module::OleColor back, module::OleColor fore) {
  const QPalette roles = QToolTip::palette();
  QPalette palette = roles;
  palette.setColor(QPalette::Window, ColorOf(back, roles));
  palette.setColor(QPalette::WindowText, ColorOf(fore, roles));
  widget.setPalette(palette);
}

// Without a model, and for an empty name or a size that is not above 0, the default QFont's own
// values stay in force.
QFont FontOf(const module::FontModel* model) {
  QFont font;
  if (model == nullptr) return font;
  if (!model->name.empty()) font.setFamily(QString::fromStdString(model->name));
  if (model->size > 0.0) font.setPointSizeF(model->size);
  return font;
}

}  // namespace

QRect PixelRect(const module::FormGeometry& geometry, std::int32_t twips_per_pixel_x,
                std::int32_t twips_per_pixel_y) {
  // Each number is divided by itself and cut towards zero: at 15 twips per pixel, left 20 and
  // width 25 give 1 and 1, so the right edge lies at 2 although 45 twips are 3 pixels.
  return {Pixels(geometry.left, twips_per_pixel_x), Pixels(geometry.top, twips_per_pixel_y),
          Pixels(geometry.width, twips_per_pixel_x), Pixels(geometry.height, twips_per_pixel_y)};
}

QtWindowBinding::QtWindowBinding(platform::Screen& screen) : screen_(screen) {
  RegisterView<tooltip::frmToolTip>([this](module::Form& form) {
    // The view gets the shared flag itself, not its present value, so a later SetToolTipAllowed
    // reaches views already made.
    return std::make_unique<ToolTipView>(screen_, static_cast<tooltip::frmToolTip&>(form),
                                         tooltip_allowed_);
  });
  RegisterView<addin::frmHyperlinks>(
      [](module::Form& form) { return std::make_unique<HiddenFormView>(form); });
}

QtWindowBinding::~QtWindowBinding() {
  // A binding going away while a form runs modally lets its loop end.
  modal_.EndAll();
}

void QtWindowBinding::FormShown(const module::Form& form, bool activate) {
  // Forms are the library's, not constants: a view feeds input back.
  auto& mutable_form = const_cast<module::Form&>(form);
  if (FormView* view = views_.Make(mutable_form)) view->Show(mutable_form, activate);
}

void QtWindowBinding::FormHidden(const module::Form& form) {
  if (FormView* view = ViewOf(form)) view->Hide();
  // Runs even for a form without a view, after any window has been hidden.
  modal_.End(form);
}

void QtWindowBinding::RunModal(module::Form& form) {
  if (!form.Loaded() || !form.Visible()) return;
  FormView* view = ViewOf(form);
  QWidget* window = view != nullptr ? view->Window() : nullptr;
  if (window == nullptr) {
    form.Hide();
    return;
  }
  // Modality takes effect when a window is shown, so it is shown anew.
  const bool was_visible = window->isVisible();
  window->hide();
  window->setWindowModality(Qt::ApplicationModal);
  // A window that was not visible, such as the tooltip's while it is not allowed, stays hidden.
  if (was_visible) window->show();

  QEventLoop loop;
  // The callback refers to the local loop, so Finish has to run before this method returns. A
  // quit() that comes before exec() has no effect on the later exec(), which is why the form's
  // state and the token are checked first.
  const module::ModalStack::Token showing = modal_.Begin(form, [&loop] { loop.quit(); });
  // The form may have been hidden while its window was shown anew.
  if (form.Visible() && !modal_.Ended(showing)) loop.exec(QEventLoop::DialogExec);
  modal_.Finish(showing);

  // Code run by the nested loop may have changed the view or its window, so both are looked up
  // again. The window is then hidden and shown once more so that it becomes non-modal.
  if (FormView* still = ViewOf(form); still != nullptr && still->Window() != nullptr) {
    QWidget* shown = still->Window();
    const bool visible = shown->isVisible();
    shown->hide();
    shown->setWindowModality(Qt::NonModal);
    if (visible) shown->show();
  }
}

void QtWindowBinding::SetToolTipAllowed(bool allowed) {
  *tooltip_allowed_ = allowed;
  if (allowed) return;
  // Hides the windows only; the forms are not told and keep their own idea of being visible.
  views_.ForEach([](FormView& view) {
    if (auto* tooltip = dynamic_cast<ToolTipView*>(&view)) tooltip->Hide();
  });
}

ToolTipView::ToolTipView(platform::Screen& screen, const tooltip::frmToolTip& form,
                         std::shared_ptr<const bool> allowed)
    : screen_(screen), style_(form.Style()), allowed_(std::move(allowed)) {
  // The window flags come from the style read at construction; later showings do not read the
  // style again.
  window_ = new QFrame(nullptr, FlagsOf(style_));
  window_->setObjectName("frmToolTip");
  if (!style_.takes_focus) {
    window_->setAttribute(Qt::WA_ShowWithoutActivating);
    window_->setFocusPolicy(Qt::NoFocus);
  }
  if (style_.thin_border) {
    window_->setFrameShape(QFrame::Box);
    window_->setFrameShadow(QFrame::Plain);
    window_->setLineWidth(1);
  }
  window_->setAutoFillBackground(true);
  label_ = new QLabel(window_);
  label_->setObjectName("Label1");
  // Plain text keeps a caption such as "<b>" as typed; Qt's automatic format could take it for
  // markup.
  label_->setTextFormat(Qt::PlainText);
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  SetColours(*window_, form.BackColor(), form.Label1().fore_color);
  SetColours(*label_, form.Label1().back_color, form.Label1().fore_color);
}

// Deleting the frame also deletes the label, its child. The QPointer is null if the window has
// already gone, and the delete then does nothing.
ToolTipView::~ToolTipView() { delete window_.data(); }

void ToolTipView::Show(module::Form& form, bool activate) {
  auto* tooltip = dynamic_cast<tooltip::frmToolTip*>(&form);
  // The label lives and dies with the window, so the check of window_ covers label_ too.
  if (tooltip == nullptr || window_ == nullptr) return;
  const std::int32_t tx = screen_.TwipsPerPixelX();
  const std::int32_t ty = screen_.TwipsPerPixelY();
  const module::Label& model = tooltip->Label1();
  SetColours(*window_, tooltip->BackColor(), model.fore_color);
  SetColours(*label_, model.back_color, model.fore_color);
  QString caption = QString::fromStdString(model.caption);
  caption.replace("\r\n", "\n").replace('\r', '\n');
  label_->setText(caption);
  label_->setFont(FontOf(model.Font()));
  label_->setGeometry(PixelRect(model.geometry, tx, ty));
  label_->setVisible(model.visible);
  window_->setGeometry(PixelRect(form.Geometry(), tx, ty));
  // By now the widgets hold the new model; only the showing is held back.
  if (!*allowed_) return;
  window_->show();
  window_->raise();
  if (activate && style_.takes_focus) window_->activateWindow();
}

void ToolTipView::Hide() {
  if (window_ != nullptr) window_->hide();
}

HiddenFormView::HiddenFormView(module::Form& form) : form_(form) {
  const module::WindowStyle style = form.Style();
  Qt::WindowFlags flags = Qt::Tool;
  if (style.title_bar) flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
  window_ = new HiddenWindow(flags);
  window_->setObjectName("frmHyperlinks");
  window_->setWindowTitle(QString::fromStdString(form.Caption()));
  // Called from closeEvent after the event has been ignored, so whatever the form does with the
  // request, Qt does not close the window itself.
  window_->on_close = [this] { form_.Unload(module::UnloadMode::FormControlMenu); };
}

HiddenFormView::~HiddenFormView() { delete window_.data(); }

// Only the caption is brought up to date; neither the form nor `activate` can make the window
// appear.
void HiddenFormView::Show(module::Form& form, bool /*activate*/) {
  if (window_ != nullptr) window_->setWindowTitle(QString::fromStdString(form.Caption()));
}

void HiddenFormView::HiddenWindow::closeEvent(QCloseEvent* event) {
  // The form decides; the window itself stays for the host's controls.
  event->ignore();
  // Calling an empty std::function would throw, and on_close is empty until the view's constructor
  // sets it.
  if (on_close) on_close();
}

}  // namespace desktop
