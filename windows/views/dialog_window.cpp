// SPDX-License-Identifier: Apache-2.0
#include "windows/views/dialog_window.h"

#include <algorithm>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "module/dialog_form.h"
#include "module/form_input.h"
#include "windows/services/wide_text.h"
#include "windows/views/common_controls_header.h"
#include "windows/views/control_text.h"
#include "windows/views/gdi_objects.h"
#include "windows/views/pixels.h"
#include "windows/views/text_offsets.h"
#include "windows/views/window_class.h"

namespace windows::views {

namespace {

using platform::win32::Narrow;
using platform::win32::Widen;

// Shows a dialog form's model as real Win32 windows and feeds the user's actions back into that
// model. Show builds the child windows once, then Render copies the model into them; their
// notifications and key messages go through Feed, which runs the form's own method and, if the
// form is still visible, renders again. The model decides what is on screen, so a click or a typed
// letter counts only as the form accepts it. Two fields steer everything: form_ is null while no
// form is shown and cuts off input, and rendering_ marks changes made by the drawing code so they
// are not mistaken for input. Windows and models are paired by index, so the form's control list
// must keep the order it had when the windows were built.
enum class Kind { Panel, Frame, Label, TextBox, Button, CheckBox, ComboBox, ListView };

// Each cast also matches derived classes, so a model whose type derives from one of these takes
// the first kind that fits. A type outside the list gives no kind, and Build then leaves that
// control without a window.
std::optional<Kind> KindOf(const module::Control& control) {
  if (dynamic_cast<const module::Panel*>(&control)) return Kind::Panel;
  if (dynamic_cast<const module::Frame*>(&control)) return Kind::Frame;
  if (dynamic_cast<const module::Label*>(&control)) return Kind::Label;
  if (dynamic_cast<const module::TextBox*>(&control)) return Kind::TextBox;
  if (dynamic_cast<const module::Button*>(&control)) return Kind::Button;
  if (dynamic_cast<const module::CheckBox*>(&control)) return Kind::CheckBox;
  if (dynamic_cast<const module::ComboBox*>(&control)) return Kind::ComboBox;
  if (dynamic_cast<const module::ListView*>(&control)) return Kind::ListView;
  return std::nullopt;
}

// A control's window name: its model's, with a control array's index.
std::wstring WindowName(const module::Control& control) {
  std::wstring name = Widen(control.Name());
  // A negative index means the control is no array element. A control "row" with index 2 becomes
  // "row_2", with index -1 it stays "row".
  if (control.index >= 0) name += L"_" + std::to_wstring(control.index);
  return name;
}

// Render runs again after each input, so equal text is left alone: setting it anyway would redraw
// the window and throw an edit's caret back to the start.
void SetTextIfChanged(HWND window, const std::wstring& text) {
  if (WindowText(window) != text) ::SetWindowTextW(window, text.c_str());
}

// The form's key codes are the window system's virtual keys; the shift
// state is the form's: 1 Shift, 2 Ctrl, 4 Alt.
std::int16_t ShiftState() {
  // GetKeyState sets the high bit of its 16-bit result for a key that is down, which makes the
  // value negative. Shift and Ctrl held together give 1 | 2 = 3.
  std::int16_t shift = 0;
  if (::GetKeyState(VK_SHIFT) < 0) shift |= 1;
  if (::GetKeyState(VK_CONTROL) < 0) shift |= 2;
  if (::GetKeyState(VK_MENU) < 0) shift |= 4;
  return shift;
}

// The window styles of a dialog in the form's style: a caption with the
// window menu, the minimise and maximise boxes the style asks for, a fixed
// dialog frame or a sizing border.
DWORD StyleOf(const module::WindowStyle& style) {
  // WS_CLIPCHILDREN keeps the dialog's background fill from painting over its controls. WS_VISIBLE
  // is left out: Show makes the window visible once it has been rendered.
  DWORD bits = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  if (style.min_button) bits |= WS_MINIMIZEBOX;
  if (style.max_button) bits |= WS_MAXIMIZEBOX;
  if (!style.fixed_dialog_border) bits |= WS_THICKFRAME;
  return bits;
}
// Owned by a hidden window, the dialog has no task-bar button unless the
// style asks for one.
DWORD ExStyleOf(const module::WindowStyle& style) {
  DWORD bits = WS_EX_CONTROLPARENT;
  if (style.fixed_dialog_border) bits |= WS_EX_DLGMODALFRAME;
  if (style.show_in_taskbar) bits |= WS_EX_APPWINDOW;
  return bits;
}

// The etched frame around a group of controls, its caption on the top line.
void PaintFrame(HWND window, HDC context, HFONT font, COLORREF back) {
  // The order matters here: the edge is drawn first, then the caption's background covers a piece
  // of the top line, then the text goes into that gap.
  RECT client;
  ::GetClientRect(window, &client);
  // The font belongs to the caller, so the context's former font is selected again before
  // returning.
  HGDIOBJ previous = ::SelectObject(context, font);
  TEXTMETRICW metrics{};
  ::GetTextMetricsW(context, &metrics);
  RECT edge = client;
  // The top line is lowered by half the text height so that it runs through the middle of the
  // caption: with a height of 16 the line starts 8 pixels down. Without a caption the line stays
  // unbroken at that height.
  edge.top += metrics.tmHeight / 2;
  ::DrawEdge(context, &edge, EDGE_ETCHED, BF_RECT);
  const std::wstring caption = WindowText(window);
  if (!caption.empty()) {
    // This rectangle limits the drawn text to 8 pixels inside either edge, so a long caption is
    // cut off before the frame's corner.
    RECT text{client.left + 8, client.top, client.right - 8, client.top + metrics.tmHeight};
    ::SetBkColor(context, back);
    ::SetBkMode(context, OPAQUE);
    ::SetTextColor(context, ::GetSysColor(COLOR_WINDOWTEXT));
    // DT_CALCRECT shrinks this copy to the size of the text and draws nothing; the full rectangle
    // is still needed for the real drawing.
    RECT measured = text;
    ::DrawTextW(context, caption.c_str(), static_cast<int>(caption.size()), &measured,
                DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    // The gap is two pixels wider than the text on either side. A caption 40 pixels wide spans 8
    // to 48, and the cleared part of the line spans 6 to 50 in client pixels.
    measured.left -= 2;
    measured.right += 2;
    ::ExtTextOutW(context, measured.left, measured.top, ETO_OPAQUE, &measured, L"", 0, nullptr);
    ::DrawTextW(context, caption.c_str(), static_cast<int>(caption.size()), &text,
                DT_SINGLELINE | DT_NOPREFIX);
  }
  ::SelectObject(context, previous);
}

}  // namespace

// Impl is itself the handler of the dialog window, while containers and the hidden owner have
// handlers of their own. The windows hold on to these objects, which is why it can be neither
// copied nor assigned.
class DialogWindow::Impl : private WindowHandler {
 public:
  // Only the form's name and style are copied here. The form itself is not kept, and no control
  // windows are made before the first Show.
  Impl(platform::Screen& screen, const module::DialogForm& form)
      : screen_(screen), form_name_(Widen(std::string(form.Name()))), style_(form.Style()) {
    // The list view class has to be registered before Make can create a window of it.
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    // The dialog's owner: hidden, so the dialog has no task-bar button.
    owner_ =
        CreateHandledWindow(owner_handler_, WS_EX_TOOLWINDOW, WS_POPUP, nullptr, RECT{0, 0, 1, 1});
    // Windows sends messages while a window is being created, so HandleMessage can run before this
    // call returns. The members already have their initial values by then, form_ being null, so
    // such messages reach no form.
    window_ = CreateHandledWindow(*this, ExStyleOf(style_), StyleOf(style_), owner_,
                                  RECT{0, 0, 100, 100});
    SetModelName(window_, form_name_);
  }

  ~Impl() override {
    // Destroying windows sends focus and other messages. With no form set, Feed and ControlMessage
    // pass none of them to the model.
    form_ = nullptr;
    // The child windows go with the dialog. This happens in the destructor's body because the
    // handlers and fonts they use are members, which are released only afterwards.
    if (window_ != nullptr) ::DestroyWindow(window_);
    if (owner_ != nullptr) ::DestroyWindow(owner_);
  }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  // Shows the form or refreshes one already on screen. The form is kept by pointer until Hide, so
  // it has to stay alive for that long.
  void Show(module::DialogForm& form, bool activate) {
    if (window_ == nullptr) return;
    form_ = &form;
    // The controls are built on the first call and reused after that; later calls only render the
    // model into them.
    if (controls_.empty()) Build(form);
    // Read before anything is shown, so that a second Show neither centres the dialog again nor
    // undoes a position the user has dragged it to.
    const bool appearing = !::IsWindowVisible(window_);
    Render();
    if (appearing) {
      // Centring uses the window's actual size, which Render has just set. Before that the window
      // is still the 100 by 100 one made in the constructor.
      if (style_.starts_centred) Centre();
      ::ShowWindow(window_, activate ? SW_SHOW : SW_SHOWNOACTIVATE);
    }
    if (activate) {
      ::SetForegroundWindow(window_);
      // The thread's own activation, at once: the display's may follow
      // later.
      ::SetActiveWindow(window_);
    }
    // Comes last because ApplyFocus does nothing unless the dialog is already the active window.
    ApplyFocus();
  }

  // The form is let go before the window is hidden, so that the messages hiding causes are not fed
  // to it. The windows stay for the next Show.
  void Hide() {
    form_ = nullptr;
    if (window_ != nullptr) ::ShowWindow(window_, SW_HIDE);
  }

  // Null once the window has been destroyed, as WM_NCDESTROY clears the handle.
  HWND Window() const { return window_; }

 private:
  // One control's window, at the control's index in the form's list.
  struct ControlWindow {
    std::wstring name;
    Kind kind;
    // Stays null for a control whose type has no kind; Render and ApplyFocus skip such entries.
    HWND window = nullptr;
    // A container's handler: it hands its controls' notifications to the
    // dialog window and paints the panel or the frame.
    std::unique_ptr<WindowHandler> handler;
  };

  // Containers paint their background (a frame its border too) and pass
  // what their controls report on to the dialog window.
  class ContainerHandler : public WindowHandler {
   public:
    // Keeps the index rather than a pointer to the entry, and looks up kind, font and colour
    // through the dialog on each message.
    ContainerHandler(Impl& owner, std::size_t index) : owner_(owner), index_(index) {}
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override {
      switch (message) {
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
          // Controls report to their direct parent, which is the container. The parameters go on
          // unchanged because they carry the control's handle, and the result goes back because
          // the colour messages return a brush in it.
          return ::SendMessageW(owner_.window_, message, wparam, lparam);
        case WM_ERASEBKGND: {
          RECT client;
          ::GetClientRect(window, &client);
          ::FillRect(reinterpret_cast<HDC>(wparam), &client, owner_.BackBrushOf(index_));
          // Nonzero tells Windows that the background is done, so it is not erased a second time.
          return TRUE;
        }
        case WM_PAINT: {
          PAINTSTRUCT paint;
          // BeginPaint and EndPaint run for a panel too, although it draws nothing here: they
          // clear the update region, and without them WM_PAINT would keep coming.
          HDC context = ::BeginPaint(window, &paint);
          if (owner_.controls_[index_].kind == Kind::Frame) {
            PaintFrame(window, context, owner_.FontOf(index_), owner_.BackColorOf(index_));
          }
          ::EndPaint(window, &paint);
          return 0;
        }
        default:
          return ::DefWindowProcW(window, message, wparam, lparam);
      }
    }

   private:
    Impl& owner_;
    std::size_t index_;
  };

  // The owner window exists only to be owned from, so it needs no behaviour beyond the system's
  // default.
  class OwnerHandler : public WindowHandler {
   public:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override {
      return ::DefWindowProcW(window, message, wparam, lparam);
    }
  };

  // ---- building -----------------------------------------------------------

  void Build(module::DialogForm& form) {
    const std::vector<module::Control*>& models = form.Controls();
    // Sized once, before the loop, so that references to entries stay valid while the windows are
    // made and entry i always belongs to model i.
    controls_.resize(models.size());
    // Containers come before what they hold: the form lists them so.
    for (std::size_t i = 0; i < models.size(); ++i) {
      const module::Control& model = *models[i];
      std::optional<Kind> kind = KindOf(model);
      // The entry stays in place with a null window; dropping it would shift the index of the
      // controls after it.
      if (!kind) continue;
      ControlWindow& control = controls_[i];
      control.name = WindowName(model);
      control.kind = *kind;
      HWND parent = ParentOf(model);
      control.window = Make(i, control, model, parent);
      SetModelName(control.window, control.name);
      // Panels and frames have their own handler, and a label takes neither keys nor focus. The
      // other kinds are subclassed so that the form sees their keys before the control does.
      if (control.kind != Kind::Panel && control.kind != Kind::Frame &&
          control.kind != Kind::Label) {
        ::SetWindowSubclass(control.window, ControlProc, i, reinterpret_cast<DWORD_PTR>(this));
        if (control.kind == Kind::ComboBox) SubclassComboEdit(i);
      }
    }
  }

  // Finds a container only if its window has already been made; otherwise the control is placed
  // directly on the dialog.
  HWND ParentOf(const module::Control& model) const {
    if (model.container == nullptr || form_ == nullptr) return window_;
    const std::vector<module::Control*>& models = form_->Controls();
    for (std::size_t i = 0; i < models.size(); ++i) {
      if (models[i] == model.container && controls_[i].window != nullptr) {
        return controls_[i].window;
      }
    }
    return window_;
  }

  HWND Make(std::size_t index, ControlWindow& control, const module::Control& model, HWND parent) {
    // A placeholder: RenderControl sets the real position and size from the model.
    const RECT place{0, 0, 1, 1};
    // No WS_VISIBLE, so that a control stays hidden until RenderControl has filled it and shows
    // it.
    const DWORD child = WS_CHILD | WS_CLIPSIBLINGS;
    switch (control.kind) {
      case Kind::Panel:
      case Kind::Frame:
        // The handler has to exist before the window, since messages arrive during creation. The
        // entry owns it, so it lives as long as controls_ does.
        control.handler = std::make_unique<ContainerHandler>(*this, index);
        return CreateHandledWindow(*control.handler, WS_EX_CONTROLPARENT, child | WS_CLIPCHILDREN,
                                   parent, place);
      case Kind::Label:
        return CreateControlWindow(L"STATIC", 0, child | SS_LEFT | SS_NOPREFIX, parent, place);
      case Kind::TextBox:
        return CreateControlWindow(L"EDIT", WS_EX_CLIENTEDGE,
                                   child | WS_TABSTOP | ES_AUTOHSCROLL | ES_LEFT, parent, place);
      case Kind::Button:
        // A button reports BN_SETFOCUS only with BS_NOTIFY, and Command relies on it to tell the
        // form that the focus has moved.
        return CreateControlWindow(L"BUTTON", 0, child | WS_TABSTOP | BS_PUSHBUTTON | BS_NOTIFY,
                                   parent, place);
      case Kind::CheckBox:
        // The form decides what a click does: the box does not check itself.
        return CreateControlWindow(L"BUTTON", 0, child | WS_TABSTOP | BS_CHECKBOX | BS_NOTIFY,
                                   parent, place);
      case Kind::ComboBox: {
        const bool editable = static_cast<const module::ComboBox&>(model).editable;
        combo_editable_ = editable;
        return CreateControlWindow(L"COMBOBOX", 0,
                                   child | WS_TABSTOP | WS_VSCROLL | CBS_AUTOHSCROLL |
                                       (editable ? CBS_DROPDOWN : CBS_DROPDOWNLIST),
                                   parent, place);
      }
      case Kind::ListView:
        // These are only the starting styles: RenderList adjusts the view, the selection mode and
        // the borders to the model.
        return CreateControlWindow(
            WC_LISTVIEWW, 0, child | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
            parent, place);
    }
    return nullptr;
  }

  // In an editable combo box the keystrokes go to a separate edit window inside it. It gets the
  // same procedure and the same index, so its keys count as the combo's own.
  void SubclassComboEdit(std::size_t index) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    // Without an inner edit the item handle can be the combo box itself, which Build has already
    // subclassed.
    if (::GetComboBoxInfo(controls_[index].window, &info) && info.hwndItem != nullptr &&
        info.hwndItem != controls_[index].window) {
      ::SetWindowSubclass(info.hwndItem, ControlProc, index, reinterpret_cast<DWORD_PTR>(this));
    }
  }

  // ---- colours and fonts of the containers --------------------------------

  // The panel a control lies in (itself for a panel), none on the form.
  const module::Panel* PanelOf(std::size_t index) const {
    // Walks outwards from the control through its containers. A label in a frame that lies in a
    // panel passes over the frame and takes the panel's colour.
    if (form_ == nullptr) return nullptr;
    for (const module::Control* at = form_->Controls()[index]; at != nullptr; at = at->container) {
      if (const auto* panel = dynamic_cast<const module::Panel*>(at)) return panel;
    }
    return nullptr;
  }
  module::OleColor BackOf(std::size_t index) const {
    const module::Panel* panel = PanelOf(index);
    return panel != nullptr ? panel->back_color : module::kButtonFaceColor;
  }
  HBRUSH BackBrushOf(std::size_t index) const { return BrushOf(BackOf(index)); }
  COLORREF BackColorOf(std::size_t index) const { return ColorOf(BackOf(index)); }
  // A control without a font of its own uses the form's. With no form set, as when a paint message
  // arrives after Hide, a stock font stands in.
  HFONT FontOf(std::size_t index) {
    if (form_ == nullptr) return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    const module::FontModel* font = form_->Controls()[index]->Font();
    return fonts_.For(font != nullptr ? *font : form_->Font());
  }

  // ---- the user's input ---------------------------------------------------

  std::optional<std::size_t> IndexOf(HWND window) const {
    for (std::size_t i = 0; i < controls_.size(); ++i) {
      if (controls_[i].window == window) return i;
    }
    return std::nullopt;
  }

  // Gives null if no form is shown, the index is out of range or the model has another type, so
  // callers have to test the result. Input handlers look the model up inside Feed, when the input
  // really runs.
  template <class Model>
  Model* ModelAt(std::size_t index) const {
    if (form_ == nullptr || index >= form_->Controls().size()) return nullptr;
    return dynamic_cast<Model*>(form_->Controls()[index]);
  }

  // Runs the user's input on the form and draws the model again; a failure
  // that escapes the form's handlers goes to standard error, as the message
  // loop cannot take it.
  void Feed(const std::function<void(module::DialogForm&)>& input) {
    // Input that arrives after the form was let go is dropped.
    if (form_ == nullptr) return;
    // The form's code may call Hide on this window before it returns, which sets form_ to null.
    // That is why the pointer is tested again afterwards rather than remembered.
    module::RunFormInput(
        Narrow(form_name_), [&] { input(*form_); }, std::cerr);
    // The input may have hidden or unloaded the form (the window let go).
    if (form_ != nullptr && form_->Visible()) {
      // Rendering follows even if the form refused the input, which puts the control back to what
      // the model holds.
      Render();
      ApplyFocus();
    }
  }

  void FocusEntered(std::size_t index) {
    // ApplyFocus moves the focus with rendering_ set, so the notification from its own SetFocus
    // ends here instead of going back to the form.
    if (rendering_ || form_ == nullptr) return;
    module::Control* control = form_->Controls()[index];
    // Nothing needs doing if the model already has this control active, and a control the form
    // does not count as reachable must not become active through a click.
    if (control == form_->ActiveControl() || !control->Reachable()) return;
    Feed([&](module::DialogForm& form) { form.SetFocus(*control); });
  }

  // The code's meaning depends on the kind of control, since each window class numbers its
  // notifications by itself. That is why the kind is chosen first and the code compared after.
  void Command(std::size_t index, WORD code) {
    if (rendering_) return;
    ControlWindow& control = controls_[index];
    switch (control.kind) {
      case Kind::TextBox:
        if (code == EN_SETFOCUS) {
          FocusEntered(index);
        } else if (code == EN_CHANGE) {
          Typed(index);
        }
        break;
      case Kind::Button:
        if (code == BN_SETFOCUS) {
          FocusEntered(index);
        } else if (code == BN_CLICKED) {
          Feed([&](module::DialogForm& form) {
            if (auto* button = ModelAt<module::Button>(index)) form.Press(*button);
          });
        }
        break;
      case Kind::CheckBox:
        if (code == BN_SETFOCUS) {
          FocusEntered(index);
        } else if (code == BN_CLICKED) {
          Feed([&](module::DialogForm& form) {
            if (auto* box = ModelAt<module::CheckBox>(index)) {
              // The box has not changed itself, so the new state comes from the model: Checked is
              // turned off, while both unchecked and Grayed are turned on.
              form.SetChecked(*box, box->value != module::CheckState::Checked);
            }
          });
        }
        break;
      case Kind::ComboBox:
        if (code == CBN_SETFOCUS) {
          FocusEntered(index);
        } else if (code == CBN_EDITCHANGE) {
          // Read before Feed, because the rendering at its end may replace what the user typed.
          const std::string text = Narrow(WindowText(control.window));
          Feed([&](module::DialogForm& form) {
            if (auto* combo = ModelAt<module::ComboBox>(index)) form.TypeInto(*combo, text);
          });
        } else if (code == CBN_SELCHANGE) {
          // At this notification the combo's text field may still show the old entry, so the index
          // of the new one is used instead of the text.
          const LRESULT entry = ::SendMessageW(control.window, CB_GETCURSEL, 0, 0);
          // No entry is selected, so there is nothing to pick.
          if (entry == CB_ERR) break;
          Feed([&](module::DialogForm& form) {
            if (auto* combo = ModelAt<module::ComboBox>(index)) {
              form.Pick(*combo, static_cast<std::size_t>(entry));
            }
          });
        }
        break;
      default:
        break;
    }
  }

  void Notify(const NMHDR& header) {
    if (rendering_) return;
    std::optional<std::size_t> index = IndexOf(header.hwndFrom);
    // Other controls can send WM_NOTIFY too; only the list views are handled here, and their
    // header is a different window that IndexOf does not find.
    if (!index || controls_[*index].kind != Kind::ListView) return;
    if (header.code == NM_SETFOCUS) {
      FocusEntered(*index);
    } else if (header.code == NM_CLICK) {
      ListClicked(*index);
    }
  }

  void ListClicked(std::size_t index) {
    // The selection is read from the window before the form runs, since Render later overwrites it
    // with the model's.
    const std::vector<std::size_t> rows = SelectedRows(controls_[index].window);
    Feed([&](module::DialogForm& form) {
      if (auto* list = ModelAt<module::ListView>(index)) form.ClickRows(*list, rows);
    });
  }

  // The rows the list shows selected, the focused one last, as a click
  // leaves them.
  static std::vector<std::size_t> SelectedRows(HWND list) {
    const auto count = static_cast<std::size_t>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    // Starting at -1 searches from the first row. A negative answer means no row has the focus and
    // is passed on as an empty optional.
    const LRESULT focused =
        ::SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED);
    return module::RowsAsClicked(
        count,
        [list](std::size_t row) {
          return (::SendMessageW(list, LVM_GETITEMSTATE, row, LVIS_SELECTED) & LVIS_SELECTED) != 0;
        },
        focused >= 0 ? std::optional<std::size_t>(static_cast<std::size_t>(focused))
                     : std::nullopt);
  }

  // The text the user typed into a text field, with the caret after it.
  void Typed(std::size_t index) {
    HWND edit = controls_[index].window;
    const std::wstring text = WindowText(edit);
    const TextSelection selection = SelectionOf(edit, text);
    // The caret is taken as the end of the selection: start 3 and length 0 give 3, start 1 and
    // length 2 give 3 as well.
    const std::size_t caret = selection.start + selection.length;
    Feed([&](module::DialogForm& form) {
      if (auto* model = ModelAt<module::TextBox>(index)) {
        form.TypeInto(*model, Narrow(text));
        // Set after the text, because the position refers to the new text. The Render that follows
        // selects in the edit what the model says, so the caret stays where the user was typing.
        model->SetSelStart(caret);
      }
    });
  }

  // The caret and selection the user made in a text field, into its model.
  void CaretMoved(std::size_t index) {
    // RenderText sets the selection with EM_SETSEL, which comes through here as well; that is the
    // model's own selection and must not be read back.
    if (rendering_) return;
    auto* model = ModelAt<module::TextBox>(index);
    if (model == nullptr) return;
    HWND edit = controls_[index].window;
    const std::wstring text = WindowText(edit);
    // While the edit and the model hold different text, a position in one means nothing in the
    // other, so the model keeps its own.
    if (Narrow(text) != model->Text()) return;
    const TextSelection selection = SelectionOf(edit, text);
    // Written straight to the model and not through Feed: the edit already shows this selection,
    // so nothing has to be drawn again.
    model->SetSelStart(selection.start);
    model->SetSelLength(selection.length);
  }

  // The form sees every key first and keeps its own (Tab, Shift+Tab,
  // Return, Escape). Returns whether the key was taken.
  bool KeyPressed(WPARAM key) {
    // Virtual key codes fit in one byte; anything larger is left to the control.
    if (form_ == nullptr || key > 0xFF) return false;
    const auto code = static_cast<std::int16_t>(key);
    const std::int16_t shift = ShiftState();
    Feed([&](module::DialogForm& form) { form.KeyDown(code, shift); });
    // The answer depends on the key alone, not on what KeyDown did with it, so a kept key never
    // reaches the control.
    return module::DialogForm::KeepsKey(code);
  }

  static LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                      UINT_PTR index, DWORD_PTR self) {
    // The reference data given to SetWindowSubclass is the Impl and the subclass id is the
    // control's index, which is all that is needed to get from the static callback to the object.
    return reinterpret_cast<Impl*>(self)->ControlMessage(window, message, wparam, lparam,
                                                         static_cast<std::size_t>(index));
  }

  LRESULT ControlMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                         std::size_t index) {
    // Handled ahead of the checks below, because the subclass has to be removed while the window
    // goes away even when no form is set, as in the destructor.
    if (message == WM_NCDESTROY) {
      ::RemoveWindowSubclass(window, ControlProc, index);
      return ::DefSubclassProc(window, message, wparam, lparam);
    }
    // While the model is being drawn, or with no form shown, the control simply behaves as its
    // window class does.
    if (rendering_ || form_ == nullptr) return ::DefSubclassProc(window, message, wparam, lparam);
    const Kind kind = controls_[index].kind;
    switch (message) {
      case WM_KEYDOWN: {
        // Remembered before the key is handled, so that the state afterwards can be compared with
        // it.
        std::vector<std::size_t> rows_before;
        if (kind == Kind::ListView) rows_before = SelectedRows(window);
        const int focused_before =
            kind == Kind::ListView
                ? static_cast<int>(::SendMessageW(window, LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                                  LVNI_FOCUSED))
                : -1;
        if (KeyPressed(wparam)) return 0;
        // The form may have closed or moved the focus meanwhile.
        if (form_ == nullptr || !::IsWindow(window)) return 0;
        // The control handles the key only now, so the list's rows and the edit's caret are
        // compared or read after this call and not before it.
        const LRESULT result = ::DefSubclassProc(window, message, wparam, lparam);
        // The control's own handling can send notifications that run the form's code, so the form
        // is tested again.
        if (kind == Kind::ListView && form_ != nullptr) {
          const int focused_after = static_cast<int>(
              ::SendMessageW(window, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
          // A key that moved the current row or the selection is a click:
          // the row chosen with the keyboard is the one the buttons act on.
          if (SelectedRows(window) != rows_before || focused_after != focused_before) {
            ListClicked(index);
          }
        }
        // Arrow keys, Home and End move the caret without an EN_CHANGE, so Typed would miss them.
        if (kind == Kind::TextBox) CaretMoved(index);
        return result;
      }
      // The character message is queued separately from the key press, so taking the key in
      // WM_KEYDOWN does not stop it. Let through, it would reach the control as input of its own.
      case WM_CHAR:
        // Tab, Return and Escape were the form's keys.
        if (wparam == L'\t' || wparam == L'\r' || wparam == L'\n' || wparam == 0x1B) return 0;
        break;
      case WM_GETDLGCODE:
        break;
      case EM_SETSEL:
      case WM_KEYUP:
      case WM_LBUTTONUP:
      case WM_MOUSEMOVE:
        if (kind == Kind::TextBox) {
          const LRESULT result = ::DefSubclassProc(window, message, wparam, lparam);
          // A move of the mouse changes the selection only while the left button is dragging;
          // other moves are skipped to save the work.
          if (message != WM_MOUSEMOVE || (wparam & MK_LBUTTON) != 0) CaretMoved(index);
          return result;
        }
        break;
      default:
        break;
    }
    return ::DefSubclassProc(window, message, wparam, lparam);
  }

  LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override {
    switch (message) {
      case WM_COMMAND:
        // Only a control's notification carries a window handle in lparam; menu and accelerator
        // commands have 0 there.
        if (lparam != 0) {
          if (std::optional<std::size_t> index = IndexOf(reinterpret_cast<HWND>(lparam))) {
            Command(*index, HIWORD(wparam));
          }
        }
        return 0;
      case WM_NOTIFY:
        Notify(*reinterpret_cast<const NMHDR*>(lparam));
        return 0;
      case WM_CTLCOLORSTATIC:
      case WM_CTLCOLORBTN: {
        std::optional<std::size_t> index = IndexOf(reinterpret_cast<HWND>(lparam));
        if (!index) break;
        auto context = reinterpret_cast<HDC>(wparam);
        ::SetBkColor(context, BackColorOf(*index));
        ::SetTextColor(context, ::GetSysColor(COLOR_WINDOWTEXT));
        // The brush fills the control's background, while the colour set above fills the cells
        // behind the text. Both come from the same panel, so a label blends into what it lies on.
        return reinterpret_cast<LRESULT>(BackBrushOf(*index));
      }
      case WM_ERASEBKGND: {
        RECT client;
        ::GetClientRect(window, &client);
        ::FillRect(reinterpret_cast<HDC>(wparam), &client, BrushOf(module::kButtonFaceColor));
        return TRUE;
      }
      case WM_KEYDOWN:
        // A key with no control focused reaches the form alone.
        KeyPressed(wparam);
        return 0;
      case WM_ACTIVATE:
        // The default handling would give the focus to the dialog itself on activation. Here the
        // model's active control gets it, and returning 0 keeps the default from running.
        if (LOWORD(wparam) != WA_INACTIVE && form_ != nullptr) ApplyFocus();
        return 0;
      case WM_CLOSE:
        // The window is not destroyed here: the form is asked to unload, and what becomes of the
        // window follows from that.
        Feed([](module::DialogForm& form) { form.Unload(module::UnloadMode::FormControlMenu); });
        return 0;
      case WM_NCDESTROY:
        // The handle is invalid from here on. Clearing it makes Show, Render and ApplyFocus return
        // early and keeps the destructor from destroying the window twice.
        window_ = nullptr;
        break;
      default:
        break;
    }
    return ::DefWindowProcW(window, message, wparam, lparam);
  }

  // ---- drawing the model --------------------------------------------------

  void Centre() {
    // The work area is the primary display without the task bar, and its left and top need not be
    // 0.
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT frame{};
    ::GetWindowRect(window_, &frame);
    // In a work area from 0 to 1920, a dialog 400 pixels wide gets its left edge at (1920 - 400) /
    // 2 = 760.
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    ::SetWindowPos(window_, nullptr, work.left + (work.right - work.left - width) / 2,
                   work.top + (work.bottom - work.top - height) / 2, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  void Render() {
    if (form_ == nullptr || window_ == nullptr) return;
    // Setting text, sizes and selections makes the controls send the same notifications a user
    // would cause. The flag stays set for the whole pass so that none of them starts another Feed.
    rendering_ = true;
    module::DialogForm& form = *form_;
    SetTextIfChanged(window_, Widen(form.Caption()));
    ::SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.For(form.Font())), FALSE);
    // The model's height and width are the window's outer size.
    const RECT outer = PixelRect(form.Geometry(), screen_);
    ::SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const std::vector<module::Control*>& models = form.Controls();
    // Both sizes are checked because the form may have more controls now than when the windows
    // were built.
    for (std::size_t i = 0; i < models.size() && i < controls_.size(); ++i) {
      if (controls_[i].window != nullptr) RenderControl(i, *models[i]);
    }
    rendering_ = false;
  }

  // Font, place and enabled state are common to all kinds; the switch then fills in what belongs
  // to the one kind. The casts rely on the kind that KindOf found for this same model.
  void RenderControl(std::size_t index, const module::Control& model) {
    ControlWindow& control = controls_[index];
    HWND window = control.window;
    ::SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(index)), FALSE);
    RECT place = PixelRect(model.geometry, screen_);
    if (control.kind == Kind::ComboBox) {
      // A combo box's height is its field's; the height given here is that
      // of the opened list below it.
      place.bottom = place.top + 200;
    }
    ::SetWindowPos(window, nullptr, place.left, place.top, place.right - place.left,
                   place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    ::EnableWindow(window, model.enabled ? TRUE : FALSE);
    switch (control.kind) {
      // A panel holds nothing but its background, which is erased again in case the model's colour
      // has changed.
      case Kind::Panel:
        ::InvalidateRect(window, nullptr, TRUE);
        break;
      case Kind::Frame:
        SetTextIfChanged(window, Widen(static_cast<const module::Frame&>(model).caption));
        ::InvalidateRect(window, nullptr, TRUE);
        break;
      case Kind::Label:
        SetTextIfChanged(window, Widen(static_cast<const module::Label&>(model).caption));
        break;
      case Kind::TextBox:
        RenderText(static_cast<const module::TextBox&>(model), window);
        break;
      case Kind::Button: {
        const auto& button = static_cast<const module::Button&>(model);
        SetTextIfChanged(window, Widen(button.caption));
        ::SendMessageW(window, BM_SETSTYLE, button.is_default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON,
                       TRUE);
        break;
      }
      case Kind::CheckBox: {
        const auto& box = static_cast<const module::CheckBox&>(model);
        SetTextIfChanged(window, Widen(box.caption));
        const LONG_PTR style = ::GetWindowLongPtrW(window, GWL_STYLE);
        // A plain check box cannot show the grey state, so the button's type is switched before
        // the state is set and switched back when the box is no longer grey.
        const LONG_PTR kind_bits =
            box.value == module::CheckState::Grayed ? BS_3STATE : BS_CHECKBOX;
        if ((style & BS_TYPEMASK) != kind_bits) {
          ::SendMessageW(window, BM_SETSTYLE, static_cast<WPARAM>(kind_bits | BS_NOTIFY), TRUE);
        }
        ::SendMessageW(window, BM_SETCHECK,
                       box.value == module::CheckState::Checked  ? BST_CHECKED
                       : box.value == module::CheckState::Grayed ? BST_INDETERMINATE
                                                                 : BST_UNCHECKED,
                       0);
        break;
      }
      case Kind::ComboBox:
        RenderCombo(static_cast<const module::ComboBox&>(model), window);
        break;
      case Kind::ListView:
        RenderList(static_cast<const module::ListView&>(model), window);
        break;
    }
    // Shown last, once the window holds what it shows.
    const bool visible = model.visible;
    // A window also counts as not visible while its parent is hidden, so that answer cannot prove
    // a control is hidden itself. Hiding is therefore always done, and showing only where the
    // window is not yet visible.
    if ((::IsWindowVisible(window) != FALSE) != visible || !visible) {
      ::ShowWindow(window, visible ? SW_SHOWNA : SW_HIDE);
    }
  }

  static void RenderText(const module::TextBox& model, HWND edit) {
    const std::wstring text = Widen(model.Text());
    // Text first, selection second: replacing the text resets the edit's selection.
    SetTextIfChanged(edit, text);
    // The model's positions are turned into UTF-16 offsets, the units in which the edit counts.
    const std::size_t start = Utf16Offset(model.Text(), model.SelStart());
    const std::size_t end = Utf16Offset(model.Text(), model.SelStart() + model.SelLength());
    ::SendMessageW(edit, EM_SETSEL, start, static_cast<LPARAM>(end));
  }

  void RenderCombo(const module::ComboBox& model, HWND combo) {
    // The entries are read back from the window, so no separate record of what was last drawn has
    // to be kept.
    std::vector<std::wstring> shown;
    const int count = static_cast<int>(::SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      const auto length = ::SendMessageW(combo, CB_GETLBTEXTLEN, i, 0);
      // One extra character is for the terminator that CB_GETLBTEXT writes: a length of 5 needs a
      // buffer of 6 and is cut back to 5. A failed length is negative and counts as 0, giving an
      // empty entry.
      std::wstring entry(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
      ::SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(entry.data()));
      entry.resize(static_cast<std::size_t>(std::max<LRESULT>(length, 0)));
      shown.push_back(std::move(entry));
    }
    std::vector<std::wstring> entries;
    for (const std::string& entry : model.entries) entries.push_back(Widen(entry));
    // Refilled only if something differs, because a reset also clears the selection and the text
    // field. The text is set after this for the same reason.
    if (shown != entries) {
      ::SendMessageW(combo, CB_RESETCONTENT, 0, 0);
      for (const std::wstring& entry : entries) {
        ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
      }
    }
    const std::wstring text = Widen(model.text);
    if (combo_editable_) {
      SetTextIfChanged(combo, text);
    } else {
      // Text in a fixed list can only be shown by selecting its entry. The search starts at -1 to
      // cover the whole list, and if the text is not found, selecting -1 leaves the field blank.
      const LRESULT found = ::SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>(text.c_str()));
      ::SendMessageW(combo, CB_SETCURSEL, found == CB_ERR ? static_cast<WPARAM>(-1) : found, 0);
    }
  }

  // Works by difference: styles, columns and rows are compared with what the list has and reused
  // where possible, so that a render after each key does not rebuild the list. Column widths come
  // last because they depend on the rows.
  void RenderList(const module::ListView& model, HWND list) {
    const std::int32_t tx = screen_.TwipsPerPixelX();
    LONG_PTR style = ::GetWindowLongPtrW(list, GWL_STYLE);
    // The view bits are one number and not separate flags, so the old value must be cleared before
    // a new one is set.
    LONG_PTR wanted = style & ~static_cast<LONG_PTR>(LVS_TYPEMASK | LVS_SINGLESEL);
    switch (model.view) {
      case module::ListView::View::Icon:
        wanted |= LVS_ICON;
        break;
      case module::ListView::View::SmallIcon:
        wanted |= LVS_SMALLICON;
        break;
      case module::ListView::View::List:
        wanted |= LVS_LIST;
        break;
      case module::ListView::View::Report:
        wanted |= LVS_REPORT;
        break;
    }
    if (!model.MultiSelect()) wanted |= LVS_SINGLESEL;
    if (model.hide_selection) {
      wanted &= ~static_cast<LONG_PTR>(LVS_SHOWSELALWAYS);
    } else {
      wanted |= LVS_SHOWSELALWAYS;
    }
    // Flat: a plain line around the list; three-dimensional: a sunken edge.
    if (model.appearance == module::ListView::Appearance::Flat) {
      wanted |= WS_BORDER;
    } else {
      wanted &= ~static_cast<LONG_PTR>(WS_BORDER);
    }
    if (wanted != style) ::SetWindowLongPtrW(list, GWL_STYLE, wanted);
    LONG_PTR ex_style = ::GetWindowLongPtrW(list, GWL_EXSTYLE);
    LONG_PTR ex_wanted = model.appearance == module::ListView::Appearance::Flat
                             ? ex_style & ~static_cast<LONG_PTR>(WS_EX_CLIENTEDGE)
                             : ex_style | WS_EX_CLIENTEDGE;
    if (ex_wanted != ex_style) ::SetWindowLongPtrW(list, GWL_EXSTYLE, ex_wanted);
    // Windows keeps using the old border until it is told that the frame has changed; position and
    // size stay as they are.
    if (wanted != style || ex_wanted != ex_style) {
      ::SetWindowPos(list, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    // The message takes a mask and the values. Both flags are in the mask, so one the model has
    // turned off is cleared, and other extended styles are untouched.
    const DWORD options = (model.full_row_select ? LVS_EX_FULLROWSELECT : 0u) |
                          (model.grid_lines ? LVS_EX_GRIDLINES : 0u);
    ::SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES,
                   options);

    HWND header = reinterpret_cast<HWND>(::SendMessageW(list, LVM_GETHEADER, 0, 0));
    // Without a header window there are no columns to count, so all are inserted below.
    int columns =
        header != nullptr ? static_cast<int>(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
    const int wanted_columns = static_cast<int>(model.columns.size());
    // Removed from the end, so the indices of the remaining columns do not shift: with 5 shown and
    // 3 wanted, column 4 goes and then column 3.
    while (columns > wanted_columns) {
      ::SendMessageW(list, LVM_DELETECOLUMN, static_cast<WPARAM>(--columns), 0);
    }
    for (int column = 0; column < wanted_columns; ++column) {
      const module::ListView::Column& heading = model.columns[static_cast<std::size_t>(column)];
      // A local copy is needed because the column structure takes a pointer to writable text, and
      // it must live until the message has been sent.
      std::wstring text = Widen(heading.heading);
      LVCOLUMNW item{};
      item.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
      item.fmt = LVCFMT_LEFT;
      item.cx = Pixels(heading.width, tx);
      item.pszText = text.data();
      if (column < columns) {
        ::SendMessageW(list, LVM_SETCOLUMNW, static_cast<WPARAM>(column),
                       reinterpret_cast<LPARAM>(&item));
      } else {
        ::SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(column),
                       reinterpret_cast<LPARAM>(&item));
        // Keeps the count in step with the list, so the next new column is also inserted at the
        // end.
        ++columns;
      }
    }

    const int rows = static_cast<int>(model.rows.size());
    int shown_rows = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    // Surplus rows go from the end, and the rest are overwritten in place below.
    while (shown_rows > rows) {
      ::SendMessageW(list, LVM_DELETEITEM, static_cast<WPARAM>(--shown_rows), 0);
    }
    const std::optional<std::size_t> focused = model.FocusedItem();
    for (int row = 0; row < rows; ++row) {
      const module::ListView::Row& data = model.rows[static_cast<std::size_t>(row)];
      // Column 0 is the row's own text and is needed to insert the row, so the loop runs once even
      // if the model has no columns.
      for (int column = 0; column < std::max(wanted_columns, 1); ++column) {
        const std::size_t sub = static_cast<std::size_t>(column);
        // Sub-items start at column 1, so column 2 shows sub_items[1]. A row with fewer sub-items
        // gets empty text, which wipes out what an earlier render left in the cell.
        std::wstring text = Widen(column == 0                       ? data.text
                                  : sub - 1 < data.sub_items.size() ? data.sub_items[sub - 1]
                                                                    : std::string());
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = row;
        item.iSubItem = column;
        item.pszText = text.data();
        // With 2 rows shown and 4 wanted, rows 0 and 1 are overwritten, and row 2 is inserted at
        // its column 0, which raises the count to 3. Its other columns then find the row in place
        // and are merely set.
        if (column == 0 && row >= shown_rows) {
          ::SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
          ++shown_rows;
        } else {
          ::SendMessageW(list, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        }
      }
      // The selection and the focused row, as the model holds them.
      LVITEMW state{};
      // Both flags are in the mask, so a row that is no longer selected or focused loses the mark
      // as well.
      state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
      state.state = (data.selected ? LVIS_SELECTED : 0u) |
                    (focused && *focused == static_cast<std::size_t>(row) ? LVIS_FOCUSED : 0u);
      ::SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&state));
    }
    FitColumns(list, model, tx);
  }

  // The columns at the widths the list shows them at, the last one ending
  // at the edge of the client area (module::ShownColumnWidths): measured
  // once the rows are in, as a vertical scroll bar takes from it too.
  static void FitColumns(HWND list, const module::ListView& model, std::int32_t tx) {
    RECT client{};
    ::GetClientRect(list, &client);
    const std::vector<int> widths =
        module::ShownColumnWidths(model, tx, static_cast<int>(client.right - client.left));
    for (std::size_t column = 0; column < widths.size(); ++column) {
      const auto at = static_cast<WPARAM>(column);
      // Widths that already fit are not set again, which spares the list a redraw.
      if (widths[column] != static_cast<int>(::SendMessageW(list, LVM_GETCOLUMNWIDTH, at, 0))) {
        ::SendMessageW(list, LVM_SETCOLUMNWIDTH, at, MAKELPARAM(widths[column], 0));
      }
    }
  }

  // Gives the model's focused control the keyboard focus.
  void ApplyFocus() {
    if (form_ == nullptr || window_ == nullptr) return;
    // Only while the dialog is the active window: the focus belongs to it.
    if (::GetActiveWindow() != window_) return;
    module::Control* active = form_->ActiveControl();
    if (active == nullptr) {
      // No control has the focus: the dialog holds it, not a control the
      // model has hidden under it.
      if (::GetFocus() != window_) ::SetFocus(window_);
      return;
    }
    const std::vector<module::Control*>& models = form_->Controls();
    auto found = std::find(models.begin(), models.end(), active);
    // An active control that is not in the form's list has no window here to receive the focus.
    if (found == models.end()) return;
    const auto index = static_cast<std::size_t>(found - models.begin());
    HWND window = index < controls_.size() ? controls_[index].window : nullptr;
    // A hidden or disabled window cannot sensibly hold the focus, so the focus stays where it is.
    if (window == nullptr || !::IsWindowVisible(window) || !::IsWindowEnabled(window)) return;
    // The SetFocus below makes the control report that it got the focus, and this keeps
    // FocusEntered from treating that as the user's doing.
    rendering_ = true;
    HWND focus = ::GetFocus();
    // In an editable combo box the focus sits in the inner edit, whose parent is the combo. That
    // counts as having it already; setting it again would disturb the text being edited.
    if (focus != window && ::GetParent(focus) != window) ::SetFocus(window);
    // Taking the focus may have moved the caret: the model's selection
    // stands.
    if (auto* model = dynamic_cast<module::TextBox*>(active)) RenderText(*model, window);
    rendering_ = false;
  }

  // Held by reference for converting the model's measures to pixels, so the screen has to outlive
  // this object.
  platform::Screen& screen_;
  FontCache fonts_;
  // The hidden owner window sends its messages to this object, so it must exist for as long as
  // owner_ does.
  OwnerHandler owner_handler_;
  HWND owner_ = nullptr;
  HWND window_ = nullptr;
  const std::wstring form_name_;
  const module::WindowStyle style_;
  // Runs parallel to the form's control list: entry i is the window of Controls()[i], and the
  // handlers and subclasses store that same i.
  std::vector<ControlWindow> controls_;
  bool combo_editable_ = true;
  // The form while it is shown; none once it is hidden.
  module::DialogForm* form_ = nullptr;
  // True while the window draws the model: the controls' own notifications
  // and focus changes are then no input.
  bool rendering_ = false;
};

// The screen is kept by reference and must outlive the window; the form is read only during this
// call.
DialogWindow::DialogWindow(platform::Screen& screen, const module::DialogForm& form)
    : impl_(std::make_unique<Impl>(screen, form)) {}

// Defined here and not in the class, because destroying the unique_ptr needs the complete Impl
// type.
DialogWindow::~DialogWindow() = default;

// A form of another type is ignored, and the window stays as it was.
void DialogWindow::Show(module::Form& form, bool activate) {
  if (auto* dialog = dynamic_cast<module::DialogForm*>(&form)) impl_->Show(*dialog, activate);
}

void DialogWindow::Hide() { impl_->Hide(); }

HWND DialogWindow::Window() const { return impl_->Window(); }

}  // namespace windows::views
