// The queue of scene effects, carried out one at a time, and the
// two-speaker conversation an effect can start.
#include <algorithm>

#include "base/le.h"
#include "base/pstring.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "scene/scene_links.h"
#include "scene/tdul_eventpack.h"
#include "scene/zu_scene.h"
#include "world/npcs/zu_npc.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

// Keeps scene effects in a queue whose front entry is the one being carried out, and handles the
// dialogues, answers and speech that belong to it. EffectQueue and EffectNpcs run in parallel,
// entry for entry, and EffectCount repeats their length, so the three must change together.
// AddEffect appends, EndCurrentEffect drops the front and clears the busy flags, and ClearEffects
// empties everything. The scene counts as busy while an effect is flagged or queued, or while
// Dul_Event is busy.
bool Tzu_SceneCtrl::IsBusy() const { return EffectBusy != 0 || EffectCount > 0 || (Dul_Event && Dul_Event->Busy); }

// The caller fills in the returned effect. The queue owns it, and the pointer stays good while
// other effects are added, until this one is ended or cleared.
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
  // Erasing from an empty queue would be undefined, so a call with nothing queued only clears the
  // flags.
  if (EffectCount > 0) {
    EffectQueue.erase(EffectQueue.begin());
    EffectNpcs.erase(EffectNpcs.begin());
    EffectCount = static_cast<int32_t>(EffectQueue.size());
  }
}

void Tzu_SceneCtrl::QueueServerEffects(int32_t value) {
  if (!Dul_Event)
    return;
  // Indexes outside the table are skipped; the rest are queued in list order, all with the same
  // source NPC and value.
  for (int32_t f : Dul_Event->EventEffects)
    if (f >= 0 && f < TDul_EffectTable::kCapacity)
      AddEffect(Dul_Event->SourceNpc.npc)->AssignFrom(Dul_Event->EffectTable.Item(f), value);
}

void Tzu_SceneCtrl::RunBattleFollowUpEvent(bool won) {
  if (!Dul_Event)
    return;
  // A waiting event continues with its win or lose branch; when none waits, only the busy flag is
  // released.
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
  // The index comes from the window, so it is checked against the front effect's pairs before it
  // is used.
  if (index < 0 || static_cast<size_t>(index) >= pairs.size())
    return false;
  return Dul_Event->RunEventFor(pairs[static_cast<size_t>(index)].eventIndex, TDul_Source{EffectNpcs.front(), -1});
}

void Tzu_SceneCtrl::ShowEffectDialogue() {
  const SceneTalkHooks &talk = SceneTalk();
  if (!Dul_Event || !talk.exists || !talk.exists())
    return;
  Dul_Event->CloseFight = true;
  // 54186 keeps the title the window already holds (the server's text).
  std::string title = talk.firstLine();
  // The window's own first line was read above because clear() comes before the new text is set.
  talk.clear();
  const TDul_Effect &spare = *Dul_Event->SpareEffect;
  if (spare.Value2 != 54186)
    title = Dul_Event->GetText(spare.Value2);
  Tzu_NPC *npc = EffectNpcs.empty() ? nullptr : EffectNpcs.front();
  talk.setSpeakerName(npc ? npc->Name : std::string());
  talk.setMessageText(title);
  talk.setSpeakerNpc(npc);
  std::vector<std::string> options;
  for (const TDul_Pair &p : spare.Pairs)
    options.push_back(Dul_Event->GetText(p.textId));
  // Answers keep the order of the pairs, so the index handed back is a position in that list.
  talk.setAnswers(options);
  // The handler captures nothing and looks up the controller when a choice is made, so it does
  // nothing if the controller is gone by then.
  talk.showWithHandler([](int32_t index) {
    if (zu_SceneCtrl)
      zu_SceneCtrl->OnMenuChoice(index);
  });
}

void Tzu_SceneCtrl::AnswerEffectQuestion(bool yes, int32_t tag) {
  (void)tag;
  if (yes && zu_MsgSender) {
    // A pending quality goes out first, as byte 1 followed by the quality, and then the plain
    // confirmation. Both are sent only on yes, but either answer ends the effect.
    if (const std::optional<uint8_t> quality =
            SceneLinks().takePendingQualityUse ? SceneLinks().takePendingQualityUse() : std::nullopt) {
      std::string data(1, '\1');
      data += static_cast<char>(*quality);
      zu_MsgSender->SendCategory163Command(15, data);
    }
    zu_MsgSender->SendRequest87Sub1();
  }
  if (Dul_Event) {
    Dul_Event->CloseFight = false;
    Dul_Event->Busy = false;
  }
  EndCurrentEffect();
}

// Mode 1 asks for all items and mode 2 for at least one; any other mode fails. An empty list
// therefore passes mode 1 and fails mode 2.
bool Tzu_SceneCtrl::HasItemSet(const std::vector<int16_t> &items, uint8_t mode) const {
  if (!zu_Role)
    return false;
  // Ids are stored signed but counted unsigned, so -536 stands for item 65000.
  const auto held = [](int16_t id) { return zu_Role->CountItem(static_cast<uint16_t>(id)) > 0; };
  if (mode == 1)
    return std::all_of(items.begin(), items.end(), held);
  if (mode == 2)
    return std::any_of(items.begin(), items.end(), held);
  return false;
}

void Tzu_SceneCtrl::SendEffectTextInput(bool ok, const std::string &text) {
  // Trimming only decides whether there is anything to send; the text itself goes out with its
  // spaces.
  if (ok && !Trim(text).empty() && zu_MsgSender)
    zu_MsgSender->SendCategory152Command(12, text);
}

void Tzu_SceneCtrl::SendHoveredRoleRequest() {
  const auto *man = dynamic_cast<const Tzu_Man *>(zu_MenuHandler ? zu_MenuHandler->Hover : nullptr);
  // The own character is left out, and so is one whose id the manager no longer lists.
  if (!man || !zu_ManManager || !zu_Commute || man == zu_ManManager->OwnMan ||
      zu_ManManager->IndexOfId(man->RoleId) < 0)
    return;
  std::string request = "\x31\xB3\x01";
  // The id follows the three header bytes with its low byte first, making seven bytes in all.
  PutU32LE(request, static_cast<uint32_t>(man->RoleId));
  zu_Commute->QueueRequest(request);
}

// Unlike EndCurrentEffect this leaves Dul_Event->Busy alone, so IsBusy can still be true
// afterwards.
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
    // The reset comes last because the shape tells which item has to be given back.
    zu_Cursor->Reset();
  }
  ClearEffects();
  if (zu_MenuHandler)
    zu_MenuHandler->ResetPointerState();
}

void Tzu_SceneCtrl::NextSpeechLine() {
  // Counts every line taken, as each one passes the turn. From speaker 1, one line gives 2, even,
  // so speaker 2 talks; an empty line before it gives 3, odd, and speaker 1 talks again.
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
    // Back at 0, the next conversation opens with SpeakerA, since 0 + 1 is odd.
    Speaker = 0;
    SpeakerA = nullptr;
    SpeakerB = nullptr;
    return;
  }
  // An empty line is a silent turn of the other speaker.
  Speaker = (Speaker + removed) % 2 == 1 ? 1 : 2;
  // A speaker that is null or neither a man nor an NPC says nothing, yet the line is used up.
  TObject *who = Speaker == 1 ? SpeakerA : SpeakerB;
  if (auto *man = dynamic_cast<Tzu_Man *>(who)) {
    man->Say(line, true);
  } else if (auto *npc = dynamic_cast<Tzu_NPC *>(who)) {
    npc->Say(line);
  }
}

} // namespace zu
