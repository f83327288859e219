// SPDX-License-Identifier: Apache-2.0
#include "ui/qt/qt_window_binding.h"

#include <QEventLoop>
#include <QFont>
#include <QPalette>
#include <QString>
#include <QToolTip>

#include "tooltip/frm_tooltip.h"

namespace desktop {

namespace {

int Pixels(std::int32_t twips, std::int32_t twips_per_pixel) {
  return twips_per_pixel > 0 ? twips / twips_per_pixel : twips;
}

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
  return {Pixels(geometry.left, twips_per_pixel_x), Pixels(geometry.top, twips_per_pixel_y),
          Pixels(geometry.width, twips_per_pixel_x), Pixels(geometry.height, twips_per_pixel_y)};
}

QtWindowBinding::QtWindowBinding(platform::Screen& screen) : screen_(screen) {
  RegisterView<tooltip::frmToolTip>(
      [this](module::Form&) { return std::make_unique<ToolTipView>(screen_, tooltip_allowed_); });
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
  if (was_visible) window->show();

  QEventLoop loop;
  const module::ModalStack::Token showing = modal_.Begin(form, [&loop] { loop.quit(); });
  // The form may have been hidden while its window was shown anew.
  if (form.Visible() && !modal_.Ended(showing)) loop.exec(QEventLoop::DialogExec);
  modal_.Finish(showing);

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
  views_.ForEach([](FormView& view) {
    if (auto* tooltip = dynamic_cast<ToolTipView*>(&view)) tooltip->Hide();
  });
}

ToolTipView::ToolTipView(platform::Screen& screen, std::shared_ptr<const bool> allowed)
    : screen_(screen), allowed_(std::move(allowed)) {
  // A tooltip window: no title bar, not in the task bar, never activated.
  window_ =
      new QFrame(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
  window_->setObjectName("frmToolTip");
  window_->setAttribute(Qt::WA_ShowWithoutActivating);
  window_->setFocusPolicy(Qt::NoFocus);
  window_->setFrameShape(QFrame::Box);
  window_->setFrameShadow(QFrame::Plain);
  window_->setLineWidth(1);
  QPalette palette = QToolTip::palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::ToolTipBase));
  palette.setColor(QPalette::WindowText, palette.color(QPalette::ToolTipText));
  window_->setPalette(palette);
  window_->setAutoFillBackground(true);
  label_ = new QLabel(window_);
  label_->setObjectName("Label1");
  label_->setTextFormat(Qt::PlainText);
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label_->setPalette(palette);
}

ToolTipView::~ToolTipView() { delete window_.data(); }

void ToolTipView::Show(module::Form& form, bool activate) {
  auto* tooltip = dynamic_cast<tooltip::frmToolTip*>(&form);
  if (tooltip == nullptr || window_ == nullptr) return;
  const std::int32_t tx = screen_.TwipsPerPixelX();
  const std::int32_t ty = screen_.TwipsPerPixelY();
  const module::Label& model = tooltip->Label1();
  QString caption = QString::fromStdString(model.caption);
  caption.replace("\r\n", "\n").replace('\r', '\n');
  label_->setText(caption);
  label_->setFont(FontOf(model.Font()));
  label_->setGeometry(PixelRect(model.geometry, tx, ty));
  label_->setVisible(model.visible);
  window_->setGeometry(PixelRect(form.Geometry(), tx, ty));
  if (!*allowed_) return;
  window_->show();
  window_->raise();
  if (activate) window_->activateWindow();
}

void ToolTipView::Hide() {
  if (window_ != nullptr) window_->hide();
}

}  // namespace desktop
