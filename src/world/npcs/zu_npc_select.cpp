// The click on an NPC: refused while riding a cart or too soon after the
// last one, then the NPC's special services, and by the cursor: its event
// script, a field battle, or the crafting window.
#include "base/chat_out.h"
#include "base/clock.h"
#include "base/code_sets.h"
#include "base/le.h"
#include "base/pstring.h"
#include "data/tfilelog.h"
#include "gui/manager/tzu_cursor.h"
#include "net/requests/zu_msgsender.h"
#include "world/map/zu_mapctrl.h"
#include "world/npcs/npc_events.h"
#include "world/npcs/npc_links.h"
#include "world/npcs/zu_npc.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"
#include "world/world_windows.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {

// A refused click is only written to the error log. The line names the own
// role, never the login account.
void LogRefusal(const std::string &what) {
  WriteErrorLog(Format("Tzu_NPC.DoSelect(%s)! role=%d", what.c_str(), OwnRoleId()));
}

bool LeadsOrHasNoTeam() {
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  return !own || !own->Team || own->IsTeamLeader != 0;
}

bool EventScene(int32_t s) { return s == 17174 || s == 17175 || InRange(s, 17316, 17333); }

void SendEventBytes(std::initializer_list<uint8_t> bytes) {
  if (!zu_MsgSender)
    return;
  std::string r;
  for (uint8_t b : bytes)
    r += static_cast<char>(b);
  zu_MsgSender->SendRawRequest(r);
}

// The maps on which the hunt's NPCs can be caught.
bool HuntScene(int32_t s) {
  return InRange(s, 1301, 1306) || InRange(s, 2801, 2803) || InRange(s, 3301, 3305) || s == 3307 ||
         InRange(s, 8101, 8106);
}

bool OwnHolds(uint16_t itemId) { return zu_Role && zu_Role->CountItem(itemId) > 0; }

// Two marker bytes, then 16-bit values low byte first.
std::string HuntText(const char *marker, std::initializer_list<int32_t> values) {
  std::string r(marker, 2);
  for (int32_t v : values)
    PutU16LE(r, static_cast<uint16_t>(v));
  return r;
}

// Whether the own character stands within crafting reach of the NPC.
bool InCraftReach(const Tzu_NPC &npc) {
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  if (!own || !zu_MapCtrl)
    return false;
  return own->InItemReach(npc.id, npc.X - zu_MapCtrl->ViewX, npc.Y - zu_MapCtrl->ViewY);
}

void TooFarToCraft() { PrintSystemLine("距离太远，无法合成物品", 0); }

} // namespace

void Tzu_NPC::DoSelect() {
  const uint32_t now = zu_NowTime;
  // 1. Riding a scheduled cart.
  if (zu_Role && zu_Role->RidingCart != 0) {
    LogRefusal(Format("zu_Role1.FGetOnCartID=%d", static_cast<int32_t>(zu_Role->RidingCart)));
    return;
  }
  // 2. Too soon after the last accepted click.
  if (FSelectTime != 0 && TicksBetween(FSelectTime, now) < zu_NPCGap) {
    LogRefusal(Format("zu_NowTime=%d, FSelectTime=%d, zu_NPCGap=%d", static_cast<int32_t>(now),
                      static_cast<int32_t>(FSelectTime), static_cast<int32_t>(zu_NPCGap)));
    return;
  }
  FSelectTime = now;
  if (NpcLinks().talkOpenForNpc)
    NpcLinks().talkOpenForNpc(static_cast<uint16_t>(id));
  const int32_t s = WorldSceneNumber();
  // 3. The exchange pop-up and the amusement slot machine's prize groups
  // of scene 8000.
  if (s == 8000 && id == 39007 && Number == 199) {
    if (NpcLinks().openExchangePopup)
      NpcLinks().openExchangePopup(2, 251);
    return;
  }
  if (s == 8000 && id == 39003 && Number == 200) {
    if (NpcLinks().openSlotPrizeGroups)
      NpcLinks().openSlotPrizeGroups();
    return;
  }
  // 4. The hunt: catching the golden pigs (kind 3) or the other quarries.
  const NpcEventHooks &events = NpcEvents();
  if (events.huntShown && events.huntShown() && InRange(id, 60028, 60063) && HuntScene(s)) {
    if (events.huntKind && events.huntKind() == 3) {
      if (OwnHolds(64548) && InBattle == 0 && zu_MsgSender)
        zu_MsgSender->SendRawRequest(HuntText("1{", {id, HomeX, HomeY}));
    } else if (OwnHolds(51955)) {
      if (InRange(id, 60032, 60063) && zu_MsgSender)
        zu_MsgSender->SendRawRequest(HuntText("13", {s, HomeX, HomeY, id}));
      // A marked quarry (60028..60031 in battle) fights with the mark; one
      // not in battle without it.
      if (InBattle != 0 && InRange(id, 60028, 60031) && events.startHuntBattle)
        events.startHuntBattle(id, HomeX, 5, HomeY);
      else if (InBattle == 0 && events.startHuntBattle)
        events.startHuntBattle(id, HomeX, 0, HomeY);
    }
  }
  // 5. The ghost hunt keeps the clicked ghost for the bar's next request.
  if (events.ghostHuntActive && events.ghostHuntActive() && InRange(id, 55001, 55004) && events.keepGhostHuntText)
    events.keepGhostHuntText(HuntText("1\xBA", {id, HomeX, HomeY}));
  // 6.-7. The event NPCs that send their request at once.
  // Whether the own character already takes part in these events is kept
  // by no role record or message, so it never counts as taking part.
  const bool inEvent = false;
  if (EventScene(s) && id == 60265 && Shown != 0 && !inEvent) {
    SendEventBytes({0xD1, 0x02, 0x03, 0x00});
    return;
  }
  if (s == 17004 && Shown != 0 && !inEvent && (InRange(id, 60251, 60257) || id == 60265)) {
    static constexpr uint8_t kBytes[] = {5, 4, 6, 3, 2, 7, 1};
    if (id == 60265)
      SendEventBytes({0xD1, 0x02, 0x01, 0x00});
    else
      SendEventBytes({0xD1, 0x02, 0x01, kBytes[id - 60251]});
    return;
  }
  if (s == 17347 && id == 60265) {
    SendEventBytes({0xD1, 0x02, 0x04, 0x00});
    return;
  }
  static constexpr int32_t kEventIds[] = {60797, 60799, 60802, 60803, 60804, 60806, 60820};
  static constexpr uint8_t k17347[] = {0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x32};
  for (size_t k = 0; k < std::size(kEventIds); ++k) {
    if (id != kEventIds[k])
      continue;
    if (EventScene(s)) {
      SendEventBytes({0xD1, 0x02, 0x03, static_cast<uint8_t>(id - 60781)});
      return;
    }
    if (s == 17347) {
      SendEventBytes({0xD1, 0x02, 0x04, k17347[k]});
      return;
    }
  }
  // The event NPCs of scenes 15195 and 15462..15468 exchange their places.
  if (NpcEvents().shuffleNpcPositions && s == 15195 && (id == 41073 || id == 41074))
    NpcEvents().shuffleNpcPositions(2);
  else if (NpcEvents().shuffleNpcPositions && id == 41231 && InRange(s, 15462, 15468))
    NpcEvents().shuffleNpcPositions(1);
  // The crafting NPCs work only within reach.
  if (InRange(id, 41262, 41268)) {
    if (!InCraftReach(*this)) {
      TooFarToCraft();
      return;
    }
    if (id == 41268) {
      if (zu_Cursor)
        zu_Cursor->SetShape(0);
      WorldOpenChoiceList(0, 22, std::string());
      return;
    }
    // The crafting NPC's recipes: its id is the category.
    WorldOpenCraftWindow(id);
    return;
  }
  // 8. By the cursor.
  const int32_t shape = zu_Cursor ? zu_Cursor->Shape : 0;
  if (shape == 0) {
    if (LeadsOrHasNoTeam()) {
      if (NpcLinks().happen)
        NpcLinks().happen(Number, this);
    } else {
      LogRefusal(Format("zu_Cursor.Kind = %d", shape));
    }
  } else if ((shape == 1 || shape == 2) && InRange(Kind, 10, 40)) {
    if (zu_Cursor)
      zu_Cursor->Reset();
    if (id < 10000) {
      LogRefusal(Format("aid = %d", id));
      return;
    }
    if (Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr)
      own->StopWalking();
    if (WorldLinks().startFieldBattle)
      WorldLinks().startFieldBattle(id, Number);
  } else if (shape == 25) {
    if (!InCraftReach(*this)) {
      LogRefusal(Format("zu_err0037 = %d", id));
      TooFarToCraft();
      return;
    }
    WorldOpenCraftWindow(id);
  }
  // 9. The contest statue on scene 2800 shows the equipment set of its look.
  if (s == 2800 && id == 41288 && Number != 37 && InRange(Look, 41379, 41390))
    WorldOpenSuitPreview((Look - 41379) % 3 + 1);
}

} // namespace zu
