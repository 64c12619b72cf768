// The queue of scene effects, carried out one at a time, and the
// two-speaker conversation an effect can start.
#include "gui/tzu_cursor.h"
#include "gui/tzu_menuhandler.h"
#include "scene/tdul_eventpack.h"
#include "scene/zu_scene.h"
#include "world/zu_man.h"
#include "world/zu_npc.h"
#include "world/zu_role.h"

namespace zu {

bool Tzu_SceneCtrl::IsBusy() const { return EffectBusy != 0 || EffectCount > 0 || (Dul_Event && Dul_Event->Busy); }

TDul_Effect *Tzu_SceneCtrl::AddEffect(Tzu_NPC *npc) {
  EffectNpcs.push_back(npc);
  EffectQueue.push_back(std::make_unique<TDul_Effect>());
  EffectCount = static_cast<int32_t>(EffectQueue.size());
  return EffectQueue.back().get();
}

void Tzu_SceneCtrl::EndCurrentEffect() {
  EffectBusy = 0;
  if (Dul_Event)
    Dul_Event->Busy = false;
  if (EffectCount > 0) {
    EffectQueue.erase(EffectQueue.begin());
    EffectNpcs.erase(EffectNpcs.begin());
    EffectCount = static_cast<int32_t>(EffectQueue.size());
  }
}

void Tzu_SceneCtrl::QueueServerEffects(int32_t value) {
  if (!Dul_Event)
    return;
  for (int32_t f : Dul_Event->EventEffects)
    if (f >= 0 && f < TDul_EffectTable::kCapacity)
      AddEffect(Dul_Event->SourceNpc.npc)->AssignFrom(Dul_Event->EffectTable.Item(f), value);
}

void Tzu_SceneCtrl::RunBattleFollowUpEvent(bool won) {
  if (!Dul_Event)
    return;
  if (Dul_Event->FWaitResult) {
    Dul_Event->RunEventFor(won ? Dul_Event->PendingWinEvent : Dul_Event->PendingLoseEvent, Dul_Event->SourceNpc);
    Dul_Event->FWaitResult = false;
  } else {
    Dul_Event->Busy = false;
  }
}

bool Tzu_SceneCtrl::OnMenuChoice(int32_t index) {
  if (!Dul_Event || EffectQueue.empty())
    return false;
  const std::vector<TDul_Pair> &pairs = EffectQueue.front()->Pairs;
  if (index < 0 || static_cast<size_t>(index) >= pairs.size())
    return false;
  return Dul_Event->RunEventFor(pairs[static_cast<size_t>(index)].eventIndex, TDul_Source{EffectNpcs.front(), -1});
}

void Tzu_SceneCtrl::ClearEffects() {
  EffectQueue.clear();
  EffectNpcs.clear();
  EffectBusy = 0;
  EffectCount = 0;
}

void Tzu_SceneCtrl::CancelPendingActions() {
  if (zu_Cursor) {
    // A tool or a target item in hand goes back to the bag: the work
    // command ends at an empty target.
    if (zu_Role && zu_Cursor->Shape == 20)
      zu_Role->CancelWorkCursor();
    else if (zu_Role && zu_Cursor->Shape == 23)
      zu_Role->CancelItemTargetCursor();
    zu_Cursor->Reset();
  }
  ClearEffects();
  if (zu_MenuHandler)
    zu_MenuHandler->ResetPointerState();
}

void Tzu_SceneCtrl::ResumeEvent(int32_t branch) {
  if (!Dul_Event)
    return;
  // TODO(TDul_EventPack.RunEventAt): the waiting script goes on with the
  // branch (1 the first, 0 the second).
  (void)branch;
  Dul_Event->AwaitingServer = false;
}

void Tzu_SceneCtrl::NextSpeechLine() {
  int32_t removed = 0;
  std::string line;
  while (!SpeechLines.empty()) {
    line = SpeechLines.front();
    SpeechLines.erase(SpeechLines.begin());
    ++removed;
    if (!line.empty())
      break;
  }
  if (line.empty()) {
    // Only empty lines were left: the conversation and its effect end.
    EndCurrentEffect();
    Speaker = 0;
    SpeakerA = nullptr;
    SpeakerB = nullptr;
    return;
  }
  // An empty line is a silent turn of the other speaker.
  Speaker = (Speaker + removed) % 2 == 1 ? 1 : 2;
  TObject *who = Speaker == 1 ? SpeakerA : SpeakerB;
  if (auto *man = dynamic_cast<Tzu_Man *>(who)) {
    man->Say(line, true);
  } else if (auto *npc = dynamic_cast<Tzu_NPC *>(who)) {
    npc->Say(line);
  }
}

} // namespace zu
