#include "shell/script/zu_script_waits.h"

#include <cxxabi.h>

#include <algorithm>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "base/clock.h"
#include "base/pstring.h"
#include "battle/engine/tro_menu.h"
#include "features/lottery/trav_casino.h"
#include "features/sea/trav_boatmanager.h"
#include "features/sea/trav_ctrlboat.h"
#include "features/sea/trav_shipwindows.h"
#include "features/services/tdul_work.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/commands/zu_commandform.h"
#include "hud/controlbar/zu_controlform.h"
#include "items/inventory/tzu_itemform.h"
#include "platform/codepage.h"
#include "platform/convwin.h"
#include "platform/input_script.h"
#include "platform/stepped_clock.h"
#include "scene/zu_scene.h"
#include "shell/stage/zu_stage.h"
#include "world/map/thob_gushitem.h"
#include "world/map/zu_gditem.h"
#include "world/people/zu_man.h"
#include "world/people/zu_man_emote.h"

namespace zu {

namespace {

// The class name of a window without its namespace ("Tzu_TalkForm"), as
// scripts name it.
std::string ScriptWaitClassName(const Tzu_GrBasic &w) {
  const char *mangled = typeid(w).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void *)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && plain ? plain.get() : mangled;
  if (const std::size_t colon = name.rfind("::"); colon != std::string::npos)
    name.erase(0, colon + 2);
  return name;
}

bool ScriptWaitWindowShows(const Tzu_GrBasic *w, const std::string &cls, int depth) {
  if (!w || !w->Visible || depth > 8)
    return false;
  if (ScriptWaitClassName(*w) == cls)
    return true;
  // A window made of a frame with the named window inside it.
  for (int32_t i = 0; i < w->Children.Count(); ++i)
    if (ScriptWaitWindowShows(w->Children.Get(i), cls, depth + 1))
      return true;
  return false;
}

bool ScriptWaitInWorld() { return zu_StageCtrl && zu_StageCtrl->currentStage == 3 && zu_ManManager; }

// Two numbers of a wait's argument ("2 30"); false unless both are there.
bool ScriptWaitTwoNumbers(const std::string &arg, int32_t &a, int32_t &b) {
  const std::size_t space = arg.find(' ');
  if (space == std::string::npos)
    return false;
  a = StrToIntDef(arg.substr(0, space), -1);
  b = StrToIntDef(arg.substr(space + 1), -1);
  return a >= 0 && b >= 0;
}

} // namespace

bool ScriptWindowOfClassShows(const std::string &cls) {
  if (!zu_MenuHandler || cls.empty())
    return false;
  const Tzu_ZOrderList &forms = zu_MenuHandler->Forms;
  for (int32_t i = 0; i < forms.Count(); ++i)
    if (ScriptWaitWindowShows(forms.Get(i), cls, 0))
      return true;
  return false;
}

void AddScriptWaits() {
  // A window of the named class stands open among the registered windows:
  // "wait window Tzu_ShopForm".
  AddInputScriptQuery("window", ScriptWindowOfClassShows);
  // The command menu stands open on the numbered tab (1 to 6): "wait
  // commandtab 5" after a click on the organisation tab.
  AddInputScriptQuery("commandtab", [](const std::string &arg) {
    return zu_CommandForm && zu_CommandForm->Visible && zu_CommandForm->CurrentTab == StrToIntDef(arg, 0);
  });
  // A character has arrived: the person with that id stands in the scene
  // and is not walking ("wait man 20001").
  AddInputScriptQuery("man", [](const std::string &arg) {
    const int32_t id = StrToIntDef(arg, 0);
    if (id == 0 || !ScriptWaitInWorld())
      return false;
    const Tzu_Man *m = zu_ManManager->FindMan(id);
    return m && !m->IsWalking();
  });
  // At least N people stand in the scene, the own character among them
  // ("wait people 12").
  AddInputScriptQuery("people", [](const std::string &arg) {
    const int32_t n = StrToIntDef(arg, -1);
    return n >= 0 && ScriptWaitInWorld() && zu_ManManager->liveCount >= n;
  });
  // A conventional window (the assistant, the batch recharge) shows:
  // "wait form Form3".
  AddInputScriptQuery("form", [](const std::string &name) {
    const TConvWindow *w = TConvWindow::Registered(name);
    return w && w->Visible();
  });
  // The gateway has written a further line holding the text into its
  // transcript (what it took in, sent or decided): "wait gate HOSTILE END".
  // Only a client on the test's clock can ask it.
  // The text may come as UTF-8 (a script written by hand) or as GBK.
  AddInputScriptCounter("gate", [](const std::string &text) {
    const std::string gbk = Utf8ToGbk(text);
    return SteppedGatewayLogCount(text) + (!gbk.empty() && gbk != text ? SteppedGatewayLogCount(gbk) : 0);
  });
  // The battlefield steward's talk panel stands open (it closes a moment
  // after a row is clicked): "wait battlepanel", "wait not battlepanel".
  AddInputScriptState("battlepanel", [] { return RO_Menu && RO_Menu->Open; });
  // A farm plot has grown to a stage (its own clock moves it on): "wait
  // plot 4 5" holds once plot 4 stands at stage 5 or later.
  AddInputScriptQuery("plot", [](const std::string &arg) {
    const std::size_t space = arg.find(' ');
    const int32_t plot = StrToIntDef(arg.substr(0, space), 0);
    const int32_t stage = space == std::string::npos ? -1 : StrToIntDef(arg.substr(space + 1), -1);
    if (!Dul_Work || plot < 1 || plot > TDul_Work::kPlots || stage < 0)
      return false;
    return Dul_Work->Plots[plot].Stage >= stage;
  });
  // No figure shows a speech bubble or an emote any more: what a line said
  // or an emote played put over the heads is gone.
  AddInputScriptState("overheadgone", [] {
    if (!ScriptWaitInWorld())
      return false;
    for (int32_t i = 0; i < zu_ManManager->usedCount && i < Tzu_ManManager::kSlots; ++i)
      if (const Tzu_Man *m = zu_ManManager->GetMan(i); m && (m->BubbleShown || EmoteFrameAt(*m, zu_NowTime) >= 0))
        return false;
    return true;
  });
  // The chat input takes a line: the two seconds between lines (counted
  // from the bar's creation too) have passed, so "text" and Enter send one.
  AddInputScriptState("chatready", [] {
    constexpr uint32_t kChatLineIntervalMs = 2000;
    return zu_ControlForm && TicksPassed(zu_ControlForm->LastSendTime, zu_NowTime, kChatLineIntervalMs);
  });
  // At least N items lie on the ground and none is still flying from a
  // burst ("wait items 1").
  AddInputScriptQuery("items", [](const std::string &arg) {
    const int32_t n = StrToIntDef(arg, -1);
    if (n < 0 || !ScriptWaitInWorld() || !zu_GdItemManager || Hob_GushItemMrg)
      return false;
    int32_t lying = 0;
    for (int32_t i = 0; i < std::min<int32_t>(zu_GdItemManager->usedCount, Tzu_GdItemManager::kSlots); ++i)
      if (const Tzu_GroundItem *item = zu_GdItemManager->Get(i); item && item->State == 0)
        ++lying;
    return lying >= n;
  });
  // A conventional window shows the named page of its page control: "wait
  // page Form3 TabSheet2" before a frame of that page.
  AddInputScriptQuery("page", [](const std::string &arg) {
    const std::size_t space = arg.find(' ');
    if (space == std::string::npos)
      return false;
    const TConvWindow *w = TConvWindow::Registered(arg.substr(0, space));
    return w && w->Visible() && w->activePage == arg.substr(space + 1);
  });
  // The ship's supply window shows a quantity in a row (1 provisions, 2
  // sailors, 3..8 the ammunition): "wait supply 2 30" after a press of the
  // sailors' plus button.
  AddInputScriptQuery("supply", [](const std::string &arg) {
    int32_t row = 0, quantity = 0;
    if (!ScriptWaitTwoNumbers(arg, row, quantity) || !Rav_SeaSupply || !Rav_SeaSupply->Visible || row < 1 ||
        row > Rav_SeaSupply->RowCount)
      return false;
    return Rav_SeaSupply->Quantity(row) == quantity;
  });
  // The own ship has put out on a scene that stands, and its panel counts
  // the provisions and sailors aboard: "wait atsea 50 30".
  AddInputScriptQuery("atsea", [](const std::string &arg) {
    int32_t provisions = 0, sailors = 0;
    if (!ScriptWaitTwoNumbers(arg, provisions, sailors) || !ScriptWaitInWorld() || !zu_SceneCtrl ||
        zu_SceneCtrl->WaitingReady || !Rav_BoatManager || !Rav_BoatManager->Sailing || !Rav_CtrlBoat ||
        !Rav_CtrlBoat->Visible)
      return false;
    return Rav_CtrlBoat->ShownProvisions == provisions && Rav_CtrlBoat->ShownSailors == sailors;
  });
  // The inventory window stands open on the named bag tab (1 to 4): "wait
  // bagtab 3" after a click on the third tab.
  AddInputScriptQuery("bagtab", [](const std::string &arg) {
    const int32_t tab = StrToIntDef(arg, 0);
    return tab >= 1 && tab <= 4 && zu_ItemForm && zu_ItemForm->Visible && zu_ItemForm->ID == tab;
  });
  // The amusement hall stands with the table picked and a seat of it free
  // to join: "wait table 3" after a click on table 3, before 加入.
  AddInputScriptQuery("table", [](const std::string &arg) {
    const int32_t table = StrToIntDef(arg, 0);
    return table >= 1 && Rav_Casino && Rav_Casino->Visible && Rav_Casino->CurrentTable == table &&
           Rav_Casino->JoinReady;
  });
}

} // namespace zu
