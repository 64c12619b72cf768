// The scene effect interpreter: the effect at the head of the queue is
// carried out here, one at a time. An effect either ends at once
// (EndCurrentEffect) or stays at the head, busy, until the window, the
// server's answer or the battle it started finishes it.
#include <algorithm>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/code_sets.h"
#include "base/pascal_random.h"
#include "data/tfilelog.h"
#include "gui/manager/tzu_cursor.h"
#include "net/requests/zu_msgsender.h"
#include "scene/scene_links.h"
#include "scene/scene_tables.h"
#include "scene/tdul_eventpack.h"
#include "scene/tdul_objarray.h"
#include "scene/zu_scene.h"
#include "world/npcs/zu_npc.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

constexpr auto RunEffectLine = &SystemNote;

// The further role id that the event battle leaves out besides the
// game-master band.
constexpr int32_t kEventBattleExcludedId = 10000;

// The NPC commands a game master may still use, per command set.
constexpr int32_t kGmCommands19[] = {13, 14, 18, 19, 37, 39, 48, 51, 52, 58, 84, 86, 87, 88, 89};
constexpr int32_t kGmCommands27[] = {2, 4, 6, 12};
// Menus a merchant may not open.
constexpr int32_t kMerchantClosedMenus[] = {10053, 10235, 11001, 12021, 15004, 15112, 19004, 19098,
                                            23001, 23115, 25001, 25028, 26001, 32040, 33005, 33012,
                                            36007, 36152, 45383, 54225, 54267, 54274};

} // namespace

bool IsMerchantShape(uint8_t shape) { return (shape >= 11 && shape <= 18) || (shape >= 138 && shape <= 145); }

// Without the hook the answer is false, so the text gets printed: a repeated line does less harm
// than a lost one.
bool SystemLineAlreadyShown(const std::string &text) {
  return SceneLinks().systemLineShown && SceneLinks().systemLineShown(text);
}

// Reads the head effect and the NPC at the head of the parallel queue, works out the own
// character's standing once, then branches on the kind. EffectNpcs must hold an entry whenever
// EffectQueue does, because its front is taken on the strength of the first queue's check alone.
void Tzu_SceneCtrl::RunEffect() {
  // Set before any branch, so a path that returns without EndCurrentEffect leaves the effect
  // marked busy.
  EffectBusy = 1;
  if (EffectQueue.empty()) {
    EndCurrentEffect();
    return;
  }
  // A reference into the queue, not a copy: whatever a branch needs after EndCurrentEffect has to
  // be copied out first, as kinds 11 and 16 do.
  TDul_Effect &e = *EffectQueue.front();
  Tzu_NPC *npc = EffectNpcs.front();
  Tzu_Man *own = OwnManOnMap();
  const int32_t ownId = own ? own->RoleId : 0;
  const bool gameMaster = IsEventExcludedRoleId(ownId);
  const bool merchant = own && IsMerchantShape(own->GetShape());
  const bool inTeam = own && own->Team;
  const bool leader = own && own->IsTeamLeader;
  const SceneTalkHooks &talk = SceneTalk();
  switch (e.Kind) {
  case 1: { // dialogue
    if (!talk.exists || !talk.exists()) {
      // Without the dialogue window nothing can be shown: the effect ends so
      // the queue goes on.
      EndCurrentEffect();
      return;
    }
    if (Dul_Event)
      Dul_Event->CloseFight = true;
    talk.clear();
    std::vector<std::string> lines;
    // An id of -1 stands for a blank line; it is still pushed, so the lines after it keep their
    // places.
    for (int32_t id : e.IntList1)
      lines.push_back(id == -1 || !Dul_Event ? std::string() : Dul_Event->GetText(id));
    talk.setSpeakerNpc(npc);
    // Without an NPC the speaker has no name.
    talk.setSpeakerName(npc ? npc->Name : std::string());
    talk.showLines(lines);
    return;
  }
  case 9: // dialogue menu
    if (merchant && OneOf(e.Value2, kMerchantClosedMenus)) {
      EndCurrentEffect();
      return;
    }
    // In this scene the NPC's menu opens only if the ship hook is set and returns true; an unset
    // hook refuses just like a false answer.
    if (SceneNo == 9804 && npc && npc->id == 39025 && !(FeatureLinks().shipManager && FeatureLinks().shipManager())) {
      RunEffectLine("要先领船出海喔!");
      EndCurrentEffect();
      return;
    }
    if (!talk.exists || !talk.exists()) {
      EndCurrentEffect();
      return;
    }
    if (Dul_Event)
      Dul_Event->CloseFight = true;
    {
      // 54186 asks what the server's dialogue text left in the window.
      const std::string kept = talk.firstLine();
      // Cleared only after the first line was copied, since menu 54186 shows that line as its
      // message.
      talk.clear();
      const std::string message = e.Value2 == 54186 ? kept : Dul_Event ? Dul_Event->GetText(e.Value2) : std::string();
      // One answer per pair, in the order of the pairs, so the index handed to OnMenuChoice
      // matches the pair's position. Without the event pack the answers are blank but their number
      // stays the same.
      std::vector<std::string> options;
      for (const TDul_Pair &p : e.Pairs)
        options.push_back(Dul_Event ? Dul_Event->GetText(p.textId) : std::string());
      talk.setSpeakerName(npc ? npc->Name : std::string());
      talk.setMessageText(message);
      talk.setAnswers(options);
      talk.setSpeakerNpc(npc);
      // The handler captures nothing and looks the controller up when the choice is made, so a
      // choice after the controller is gone does nothing.
      talk.showWithHandler([](int32_t index) {
        if (zu_SceneCtrl)
          zu_SceneCtrl->OnMenuChoice(index);
      });
    }
    return;
  case 28: { // choice dialogue
    if (!talk.exists || !talk.exists()) {
      EndCurrentEffect();
      return;
    }
    if (Dul_Event)
      Dul_Event->CloseFight = true;
    talk.clear();
    std::vector<int32_t> values;
    std::vector<std::string> texts;
    for (const TDul_IdValue &entry : e.AttrEntries) {
      // Both lists grow by one for each entry, which keeps them aligned. An entry with id 7 and
      // value -1 gives the value 0 with an empty text, not 7.
      const bool none = entry.value == -1;
      values.push_back(none ? 0 : entry.id);
      texts.push_back(none || !Dul_Event ? std::string() : Dul_Event->GetText(entry.value));
    }
    talk.showChoices(values, texts);
    return;
  }
  case 2:
    RunEventBattleEffect(e, own, gameMaster, merchant, inTeam, leader);
    return;
  case 3:
    RunDoorEffect(e);
    return;
  case 10: // NPC shop
    if (gameMaster) {
      EndCurrentEffect();
      return;
    }
    // The shop's stock object waits for the server's goods; the effect
    // stays until the shop window closes.
    if (FeatureLinks().openShopStock)
      FeatureLinks().openShopStock();
    if (zu_MsgSender)
      zu_MsgSender->SendOpenShop(e.Value2);
    return;
  case 11: {
    const int32_t event = e.Value1;
    EndCurrentEffect();
    if (Dul_Event)
      Dul_Event->RunEventFor(event, TDul_Source{npc, -1});
    return;
  }
  case 14: {
    const std::string text = Dul_Event ? Dul_Event->GetText(e.Value2) : std::string();
    if (!SystemLineAlreadyShown(text))
      RunEffectLine(text);
    EndCurrentEffect();
    return;
  }
  case 15: // learning martial arts from the NPC
    // The walk stops even if no teaching follows. Condition 9 brings a notice, while being in a
    // team or having no NPC ends the effect silently.
    if (!gameMaster && !merchant) {
      if (own)
        own->StopWalking();
      if (zu_Role && zu_Role->Conditions[9] != 0)
        RunEffectLine("昏迷中......");
      else if (npc && !(own && own->Team) && FeatureLinks().openNpcTeaching)
        FeatureLinks().openNpcTeaching(npc->id);
    }
    EndCurrentEffect();
    return;
  case 16: {
    // Copied because the effect is ended before the draw. Random(n) gives 0 to n-1, so three
    // events use the indexes 0 to 2; an empty list runs nothing.
    const std::vector<int32_t> events = e.IntList2;
    EndCurrentEffect();
    if (!events.empty() && Dul_Event)
      Dul_Event->RunEventFor(events[static_cast<size_t>(Random(static_cast<int32_t>(events.size())))],
                             TDul_Source{npc, -1});
    return;
  }
  case 18:
  // Both kinds start a game, but the kind matters later: the effect stays at the head during play,
  // and EndMiniGame reads its kind to choose between the server and the event.
  case 26:
    RunMiniGameEffect(e);
    return;
  case 19:
  case 27: {
    const bool set19 = e.Kind == 19;
    const int32_t command = e.Value2;
    // Each set has its own upper limit; excluded ids are held to a list of permitted commands,
    // merchants to a list of forbidden ones. Command 12, for example, is refused to a game master
    // under kind 19 but passes under kind 27.
    const bool refused =
        (set19 ? command > 236 : command > 52) ||
        (gameMaster && !(set19 ? OneOf(command, kGmCommands19) : OneOf(command, kGmCommands27))) ||
        (merchant && (set19 ? (command == 20 || command == 28 || command == 128 || command == 130 || command == 131)
                            : command == 39));
    if (refused) {
      EndCurrentEffect();
      return;
    }
    if (set19)
      RunNpcCommand(e, npc);
    else
      RunNpcCommand2(e, npc);
    return;
  }
  case 20: // practice with a progress cursor
    if (zu_Cursor) {
      zu_Cursor->LoadEventCursor(e.Value2);
      zu_Cursor->SetShape(15);
      zu_Cursor->SetCommandMode(true);
    }
    // The effect is not ended here: it stays at the head while the work runs, timed from this
    // moment.
    WorkStart = zu_NowTime;
    WorkInProgress = 1;
    RunEffectLine("修练中........");
    return;
  case 22: {
    const int32_t event = e.EventIndex, index = e.Index;
    if (zu_MsgSender)
      zu_MsgSender->SendEventStep(event, index);
    EndCurrentEffect();
    return;
  }
  case 25:
    if (gameMaster) {
      EndCurrentEffect();
      return;
    }
    if (zu_MsgSender)
      zu_MsgSender->SendDiceCommand(1);
    return;
  case 32:
    if (Dul_Event) {
      // Emptied before the events run, so pairs that kind 34 added for an earlier use do not mix
      // with the new ones.
      Dul_Event->SpareEffect->Clear();
      Dul_Event->SpareEffect->Value2 = e.Value2;
      // A copy, so the loop does not depend on the queued effect while the events it starts are
      // running.
      const std::vector<int32_t> events = e.IntList2;
      for (int32_t event : events)
        Dul_Event->RunEventFor(event, TDul_Source{npc, -1});
    }
    return;
  case 34:
    if (Dul_Event)
      Dul_Event->SpareEffect->AppendPair(e.Value2, e.Value1);
    return;
  case 35:
    if (e.Value1 == 680 && zu_ManManager && zu_ManManager->OwnMan) {
      ManLoadSkillAura(*zu_ManManager->OwnMan);
      zu_ManManager->OwnMan->AuraOn = 1;
    }
    EndCurrentEffect();
    return;
  // Ending an unhandled kind keeps it from blocking the effects queued behind it.
  default: // 0, 4..8, 12, 13, 17, 21, 23, 24, 29..31, 33 and unknown kinds
    EndCurrentEffect();
    return;
  }
}

// The refusals come first and each ends the effect. Past them the player is alone or leads the
// team, and the effect stays at the head while the battle is pending.
void Tzu_SceneCtrl::RunEventBattleEffect(const TDul_Effect &e, Tzu_Man *own, bool gameMaster, bool merchant,
                                         bool inTeam, bool leader) {
  if (gameMaster || (own && own->RoleId == kEventBattleExcludedId) || merchant) {
    EndCurrentEffect();
    return;
  }
  const Tzu_NPC *npc = EffectNpcs.empty() ? nullptr : EffectNpcs.front();
  const int32_t ownSchool = own && own->Player ? own->Player->schoolId : 0;
  // Either closure is enough to refuse: the battle's own number, or the player's school together
  // with the NPC's name.
  if (IsSchoolBattleClosed(e.War.Value) || IsSchoolNpcClosed(ownSchool, npc ? npc->Name : std::string())) {
    RunEffectLine("目前非报名时间");
    EndCurrentEffect();
    return;
  }
  // For this one battle a leader must disband first; with other battle numbers the leader goes on
  // with the team.
  if (inTeam && leader && e.War.Value == 46099) {
    RunEffectLine("请解散队伍");
    EndCurrentEffect();
    return;
  }
  if (inTeam && !leader) {
    EndCurrentEffect();
    return;
  }
  if (zu_MsgSender)
    zu_MsgSender->SendEventStep(e.EventIndex, e.Index);
  // Stopped before the position is read below, so the battle starts from where the character comes
  // to rest.
  if (own)
    own->StopWalking();
  BattlePending = 1;
  BattleRequestTime = zu_NowTime;
  // Only an event that came from a hunter passes on an object. The value is raised to at least 0
  // before the narrowing cast, as -1 would otherwise turn into 65535.
  const int32_t object = Dul_Event && Dul_Event->FromHunter ? Dul_Event->SourceNpc.object : 0;
  StartEffectBattle(static_cast<uint16_t>(e.Index), own ? static_cast<uint16_t>(own->GetX()) : 0,
                    own ? static_cast<uint16_t>(own->GetY()) : 0, own ? own->Facing : 0,
                    static_cast<uint16_t>(std::max(object, 0)));
  // The encounter counters restart only when a battle was really requested; the refusals above
  // leave them untouched.
  if (zu_Role) {
    zu_Role->EncounterMissed = 0;
    zu_Role->EncounterDistance = 0;
  }
}

// Once a runner is installed, ending the effect is left to it; without one the effect ends here so
// the queue can go on.
void Tzu_SceneCtrl::RunNpcCommand(const TDul_Effect &effect, Tzu_NPC *npc) {
  if (const NpcCommandTable::Runner &run = NpcCommands().run)
    run(*this, effect, npc);
  else
    EndCurrentEffect();
}

void Tzu_SceneCtrl::RunNpcCommand2(const TDul_Effect &effect, Tzu_NPC *npc) {
  if (const NpcCommandTable::Runner &run = NpcCommands().run2)
    run(*this, effect, npc);
  else
    EndCurrentEffect();
}

} // namespace zu
