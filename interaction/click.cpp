// SPDX-License-Identifier: Apache-2.0
#include "interaction/click.h"

#include <cmath>
#include <stdexcept>

#include "editor/frm_edit_url.h"
#include "highlight/highlight.h"
#include "host/error.h"
#include "interaction/show_cursor.h"
#include "module/failure.h"
#include "module/library.h"
#include "module/session_controls.h"
#include "navigation/follow_link.h"
#include "resources/resource_strings.h"
#include "store/link_set.h"
#include "tooltip/frm_tooltip.h"

namespace interaction {

namespace {

// Menu texts by id.
constexpr std::int32_t kTextAddLink = 46040;
constexpr std::int32_t kTextEditLink = 46041;
constexpr std::int32_t kTextRemoveLink = 46042;
constexpr std::int32_t kTextShowLinks = 46045;
constexpr std::int32_t kTextZoomIn = 46046;
constexpr std::int32_t kTextZoomOut = 46047;
constexpr std::int32_t kTextWindowCommand = 46048;
constexpr std::int32_t kTextExit = 46049;
constexpr std::int32_t kTextHideLinks = 46050;
// Ends the question asked before removing an object's only link.
constexpr std::int32_t kTextRemoveQuestionEnd = 46055;

constexpr std::int32_t kMenuKind = 101;
constexpr std::int32_t kShowMenuFlags = 256;

// Text items give their caption as a resource id; links and separators call AddItem with
// host::kMenuCaptionText and the caption itself.
void AddTextItem(host::PopupMenuControl& menu, std::int32_t flags, std::int32_t id,
                 std::int32_t text_id) {
  menu.AddItem(flags, id, text_id, "");
}

void AddSeparator(host::PopupMenuControl& menu, std::int32_t id) {
  menu.AddItem(host::kMenuItemSeparator, id, host::kMenuCaptionText, "Separator");
}

// The prompt for empty space, as the marks are.
std::string SpacePrompt(const module::ModuleState& state) {
  return (state.LinksShown ? state.Texts.PromptLinksShown : state.Texts.PromptIdle) +
         state.Texts.PromptSuffix;
}

}  // namespace

// The order of the tests decides what a click does. With the popup flag set, the click is used up
// by clearing it, whatever lies under the pointer. Otherwise empty space and objects part ways,
// and over an object the left button follows the link that GetDefaultHyperlink finds or, when that
// returns false, goes to AddLink.
void HandleClick(module::Library& library, module::SessionControls& form,
                 const host::MouseEventArgs& args) {
  auto& state = library.State();
  module::ReportFailures(library, "frmHyperlinks:kvMouse1_MouseClick()", [&] {
    // HandlePointerMove switches the timer on again with the next move it handles.
    form.Timer1().SetEnabled(false);
    tooltip::ShowHideTooltipString(library, host::Required(state.ToolTipForm), "",
                                   tooltip::kPointerOffsetX, 0);
    if (form.PopupShown()) {
      // The click after a dismissed menu only brings prompt and cursor back.
      host::Required(state.HostApplication).SetStatusText(SpacePrompt(state));
      ShowCursor(library, form.ResourceLibraryPath(), kOrdinaryCursor);
      form.SetPopupShown(false);
      return;
    }
    if (!args.object) {
      if (args.button == host::kLeftButton) {
        highlight::ShowLinks(library);
      } else {
        // Over empty space every button but the left one opens the menu; over an object only the
        // right one does.
        DisplayPopupMenu(library, form, nullptr, args.x, args.y);
      }
      return;
    }
    // Set before anything is run: EditLink, RemoveLink and the link items of the menu take their
    // object from the state, not from a parameter.
    state.CurrentObject = args.object;
    if (args.button == host::kRightButton) {
      DisplayPopupMenu(library, form, state.CurrentObject, args.x, args.y);
    } else if (args.button == host::kLeftButton) {
      std::string target;
      std::string name;
      if (store::GetDefaultHyperlink(library, state.CurrentObject, target, name)) {
        navigation::FollowLink(library, target);
      } else {
        AddLink(library);
      }
    }
  });
}

// Building, showing and running the choice all happen within this one call. ProcessMenuSelection
// gets only the id, so the ids given here must match its cases, and link items must start above
// the fixed commands, which end at kItemExit (20).
void DisplayPopupMenu(module::Library& library, module::SessionControls& form,
                      const std::shared_ptr<host::GraphicObject>& object, double x, double y) {
  auto& state = library.State();
  module::ReportFailures(library, "frmHyperlinks:DisplayPopupMenu()", [&] {
    host::Required(state.HostApplication).SetStatusText("");
    host::PopupMenuControl& menu = form.tsqPopupMenu();
    menu.NewMenu(kMenuKind);
    if (!object) {
      AddTextItem(menu, host::kMenuItemNormal, kItemShowLinks,
                  state.LinksShown ? kTextHideLinks : kTextShowLinks);
      AddTextItem(menu, host::kMenuItemNormal, kItemZoomIn, kTextZoomIn);
      AddTextItem(menu, host::kMenuItemNormal, kItemZoomOut, kTextZoomOut);
      AddTextItem(menu, host::kMenuItemNormal, kItemWindowCommand, kTextWindowCommand);
    } else {
      auto links = store::GetHyperlinksAttrSet(library, object);
      // The reference is reached through `links`, which therefore stays in scope while `set` is
      // used.
      host::AttributeSet& set = host::Required(links);
      const bool has_links = set.Count() != 0;
      if (has_links) {
        // For an object with links "a" and "b" the items are 30 and 31; choosing 31 lands in the
        // default case of ProcessMenuSelection, which reads the caption "b" back from the menu.
        std::int32_t id = kFirstLinkItem;
        for (const auto& link : set.Attributes()) {
          menu.AddItem(host::kMenuItemNormal, id++, host::kMenuCaptionText,
                       store::StripDEFAULT(library, host::Required(link).Name()));
        }
        AddSeparator(menu, kItemLinkSeparator);
      }
      AddTextItem(menu, host::kMenuItemNormal, kItemAddLink, kTextAddLink);
      // Without links, the edit and remove items stay in the menu but are grayed.
      const std::int32_t flags = has_links ? host::kMenuItemNormal : host::kMenuItemGrayed;
      AddTextItem(menu, flags, kItemEditLink, kTextEditLink);
      AddTextItem(menu, flags, kItemRemoveLink, kTextRemoveLink);
    }
    AddSeparator(menu, kItemExitSeparator);
    AddTextItem(menu, host::kMenuItemNormal, kItemExit, kTextExit);
    // The flag goes up before ShowMenu: HandlePointerMove returns at once while it is set, so a
    // move handled with the menu open cannot replace CurrentObject before the chosen command uses
    // it.
    form.SetPopupShown(true);
    std::int32_t chosen = menu.ShowMenu(kShowMenuFlags, x, y);
    ProcessMenuSelection(library, form, chosen);
  });
}

// A command runs to its end before the flag is cleared, so pointer moves handled during it, for
// instance while the link dialog is up, leave CurrentObject as it was. The dismissed case returns
// earlier and leaves the flag set for HandleClick.
void ProcessMenuSelection(module::Library& library, module::SessionControls& form,
                          std::int32_t item_id) {
  auto& state = library.State();
  module::ReportFailures(library, "frmHyperlinks:ProcessMenuSelection()", [&] {
    switch (item_id) {
      case 0:
        // Dismissed: the next click only brings prompt and cursor back.
        return;
      case kItemAddLink:
        AddLink(library);
        break;
      case kItemEditLink:
        EditLink(library);
        break;
      case kItemRemoveLink:
        RemoveLink(library);
        break;
      case kItemShowLinks:
        highlight::ShowLinks(library);
        break;
      case kItemZoomIn:
        ZoomIn(library);
        break;
      case kItemZoomOut:
        ZoomOut(library);
        break;
      case kItemWindowCommand:
        host::Required(state.HostWindow).WindowCommand();
        break;
      case kItemExit:
        form.ExitHyperlink();
        break;
      default: {
        // A link item: the link is found again by its caption.
        std::string caption = form.tsqPopupMenu().ItemText(item_id, 0);
        std::string target = store::GetHyperlinkByName(library, state.CurrentObject, caption);
        if (!target.empty()) navigation::FollowLink(library, target);
        break;
      }
    }
    form.SetPopupShown(false);
  });
}

void AddLink(module::Library& library) {
  module::ReportFailures(library, "frmHyperlinks:AddLink()", [&] {
    // The mode is stored in the shared state before the dialog is shown, as EditURL is given
    // nothing but the library.
    library.State().DialogMode = module::ModeAdd;
    editor::EditURL(library).ShowModal();
  });
}

// With exactly one link there is nothing to choose, so its name and target are put into the state
// before the dialog opens. Any other count opens it in the mode for choosing a link.
void EditLink(module::Library& library) {
  auto& state = library.State();
  module::ReportFailures(library, "frmHyperlinks:EditLink()", [&] {
    auto links = store::GetHyperlinksAttrSet(library, state.CurrentObject);
    host::AttributeSet& set = host::Required(links);
    if (set.Count() == 1) {
      state.DialogMode = module::ModeEdit;
      auto link = set.Item(1);
      state.CurrentLinkName = store::StripDEFAULT(library, host::Required(link).Name());
      state.CurrentLinkTarget = host::ToText(link->Value());
    } else {
      state.DialogMode = module::ModeChooseToEdit;
    }
    editor::EditURL(library).ShowModal();
  });
}

void RemoveLink(module::Library& library) {
  auto& state = library.State();
  module::ReportFailures(library, "frmHyperlinks:RemoveLink()", [&] {
    auto links = store::GetHyperlinksAttrSet(library, state.CurrentObject);
    host::AttributeSet& set = host::Required(links);
    if (set.Count() != 1) {
      state.DialogMode = module::ModeChooseToRemove;
      editor::EditURL(library).ShowModal();
      return;
    }
    // The only link is removed after a question, without the dialog.
    auto link = set.Item(1);
    // Both forms of the name are needed: the question shows it without the default marker, while
    // the removal is given the stored name, marker included, because the attribute is named that
    // way.
    std::string stored_name = host::Required(link).Name();
    std::string question =
        state.Texts.RemoveQuestion + store::StripDEFAULT(library, stored_name) +
        resources::GetResourceString(library, state.ResourceLibrary, kTextRemoveQuestionEnd);
    auto answer = library.Platform().Dialogs().MessageBox(question, state.Texts.RemoveBoxTitle,
                                                          platform::MessageButtons::YesNo,
                                                          platform::MessageIcon::Question);
    if (answer == platform::MessageAnswer::Yes) {
      highlight::RemoveLinkKeepingMarks(library, state.CurrentObject, stored_name);
    }
  });
}

void ZoomIn(module::Library& library) {
  module::ReportFailures(library, "frmHyperlinks:ZoomIn()", [&] {
    host::Window& window = host::Required(library.State().HostWindow);
    double factor = window.ZoomFactor();
    double doubled = factor + factor;
    // Checked before the window is changed, so a factor whose double is infinite, or one that is
    // not a number, leaves the zoom as it was. A factor of 1.5 passes and becomes 3.
    if (!std::isfinite(doubled)) throw std::overflow_error("zoom factor");
    window.SetZoomFactor(doubled);
  });
}

void ZoomOut(module::Library& library) {
  module::ReportFailures(library, "frmHyperlinks:ZoomOut()", [&] {
    host::Window& window = host::Required(library.State().HostWindow);
    window.SetZoomFactor(window.ZoomFactor() / 2);
  });
}

}  // namespace interaction
