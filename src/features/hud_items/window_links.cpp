// The feature windows the HUD asks about or acts on, under the ids the HUD
// knows them by.
#include "features/events/herobattle/tvex_warkind_19_form.h"
#include "features/events/tvex_stitchqa.h"
#include "features/growth/trav_drillwugon.h"
#include "features/growth/trav_mainwugon.h"
#include "features/growth/trav_studywugon.h"
#include "features/growth/tzu_infoform.h"
#include "features/growth/tzu_infoform2.h"
#include "features/growth/tzu_wugonform.h"
#include "features/hud_items/hud_item_links.h"
#include "features/lottery/trav_casino.h"
#include "features/lottery/trav_stitchqa.h"
#include "features/sea/trav_boatmenutemp.h"
#include "features/sea/trav_buildship.h"
#include "features/sea/trav_cartmanager.h"
#include "features/sea/trav_ctrlboat.h"
#include "features/sea/trav_shipwindows.h"
#include "features/services/valentine_board.h"
#include "features/social/tzu_askjoinorgform.h"
#include "features/social/tzu_orgrankforms.h"
#include "features/trade/tdul_zoneworkform.h"
#include "games/table/hob_menu.h"
#include "hud/hud_windows.h"
#include "hud/lists/trav_form.h"

namespace zu {

// Each id gets a set of callbacks, and an entry names just those its window supports. Designated
// initialisers must follow the order in which the struct declares its members, so a new callback
// has to be put in its place in that order: exists, shown, select, value, set, talkToName,
// talkToRole, as the ship panel has them.
void RegisterHudWindows() {
  // The two hooks belong together: what the first makes is handed back to the second, so replace
  // them as a pair.
  TRav_Form::Companions().make = MakeValentNotePop;
  TRav_Form::Companions().free = FreeValentNotePop;
  // The quiz event in either of its windows.
  RegisterHudWindow("quiz", {.exists = [] { return Vex_StitchQA != nullptr || Rav_StitchQA != nullptr; }});
  // An exists callback tests the global pointer alone, so it also answers true for a window that
  // is made but hidden. Where visibility matters, an entry has a shown callback as well.
  RegisterHudWindow("org rules", {.exists = [] { return zu_OrgRuleForm != nullptr; }});
  RegisterHudWindow("org members online", {.exists = [] { return zu_OrgManOnLine != nullptr; }});
  RegisterHudWindow("org ranks", {.exists = [] { return zu_ViewOrgRankForm != nullptr; }});
  RegisterHudWindow("main wugon", {.exists = [] { return Rav_MainWugon != nullptr; },
                                   .close =
                                       [] {
                                         // The window may already be gone when the close request
                                         // comes, so the pointer is tested before the call.
                                         if (Rav_MainWugon)
                                           Rav_MainWugon->CloseAndFree();
                                       }});
  // Not a registered form: freeing it is all its closing takes.
  RegisterHudWindow("study wugon",
                    {.exists = [] { return Rav_StudyWugon != nullptr; }, .close = [] { Rav_StudyWugon.reset(); }});
  // Narrower than "quiz": with Rav_StitchQA open alone, "quiz" exists and this one does not.
  RegisterHudWindow("quiz contest", {.exists = [] { return Vex_StitchQA != nullptr; }});
  RegisterHudWindow("zone work", {.exists = [] { return Dul_ZoneWorkForm != nullptr; }});
  // The widget callback lends a raw pointer, null while there is no window; the global keeps
  // ownership, so the caller must not free or store it. The refresh callback uses the pointer
  // untested, so it may be called only while widget gives a window. The next two entries follow
  // the same rule.
  RegisterHudWindow("character", {.widget = []() -> Tzu_GrBasic * { return zu_InfoForm.get(); },
                                  .refresh = [] { zu_InfoForm->Refresh(); }});
  RegisterHudWindow("merchant character", {.widget = []() -> Tzu_GrBasic * { return zu_InfoForm2.get(); },
                                           .refresh = [] { zu_InfoForm2->Refresh(); }});
  // Refreshing this window means building its skill lists anew, not a general Refresh as in the
  // two character windows.
  RegisterHudWindow("martial arts", {.widget = []() -> Tzu_GrBasic * { return zu_WugonForm.get(); },
                                     .refresh = [] { zu_WugonForm->RebuildSkillLists(); }});
  RegisterHudWindow("harbour menu", {.exists = [] { return Rav_MainSelForm != nullptr; },
                                     .widget = []() -> Tzu_GrBasic * { return Rav_MainSelForm.get(); }});
  // The arena is asked through a function instead of a window pointer, so there is a shown
  // callback and no exists.
  RegisterHudWindow("fish arena", {.shown = [] { return FishArenaShown(); }});
  RegisterHudWindow("casino", {.exists = [] { return Rav_Casino != nullptr; }});
  RegisterHudWindow("drill wugon", {.exists = [] { return Rav_DrillWugon != nullptr; }});
  // The select and talkToName callbacks go straight through the pointer, so exists has to be true
  // before either is called. The hero battle and the ship panel expect the same of their channel
  // and talk callbacks.
  RegisterHudWindow("ship stock",
                    {.exists = [] { return Rav_BuildStock != nullptr; },
                     .select = [](int32_t channel) { Rav_BuildStock->SelectChannel(channel); },
                     .talkToName = [](const std::string &name) { Rav_BuildStock->SetTalkTargetByName(name); }});
  // The hero battle's screen, whose chat stands in for the hidden control bar.
  RegisterHudWindow(
      "hero battle",
      {.exists = [] { return vex_Warkind_19_Form != nullptr; },
       .shown = [] { return vex_Warkind_19_Form && vex_Warkind_19_Form->Visible; },
       .select = [](int32_t channel) { vex_Warkind_19_Form->SelectChannel(channel); },
       .talkToName = [](const std::string &name) { vex_Warkind_19_Form->SetTalkTargetByName(true, name); }});
  // The inside view of the cart the own character rides.
  RegisterHudWindow("cart inside", {.exists = [] { return Rav_CartManager != nullptr; },
                                    .shown = [] { return Rav_CartManager && Rav_CartManager->InsideView; }});
  // The ship's control panel, which stands in for the control bar while shown.
  RegisterHudWindow("ship panel",
                    {.exists = [] { return Rav_CtrlBoat != nullptr; },
                     .shown = [] { return Rav_CtrlBoat && Rav_CtrlBoat->Visible; },
                     .select = [](int32_t channel) { Rav_CtrlBoat->SelectChannel(channel); },
                     .value = []() -> std::optional<int32_t> {
                       // An empty answer means there is no panel or no channel button yet, which
                       // the caller can tell apart from a channel numbered 0.
                       if (!Rav_CtrlBoat || !Rav_CtrlBoat->ChannelButton)
                         return std::nullopt;
                       return Rav_CtrlBoat->ChannelButton->Channel;
                     },
                     .set = [](int32_t channel) { Rav_CtrlBoat->SetChannel(channel); },
                     .talkToName = [](const std::string &name) { Rav_CtrlBoat->SetTalkTargetByName(name); },
                     .talkToRole = [](int32_t roleId) { Rav_CtrlBoat->SetTalkTarget(roleId); }});
}

} // namespace zu
