// The characters in view: characters come (2, 48, 97), walk (6), change
// (134, 135, 167, 130) and go (98); a known player's school comes with 150.
#include "base/clock.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "features/services/tdul_work.h"
#include "gui/manager/tzu_cursor.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_payload.h"
#include "scene/tdul_draw.h"
#include "scene/zu_scene.h"
#include "world/children/trav_kidmanager.h"
#include "world/people/zu_group.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_partymanager.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {
constexpr std::size_t kAppearEntry = 4 + 2 + 90;
constexpr std::size_t kWalkRecord = 12;
} // namespace

void TStageHandlers::OnCharactersShown(const std::string &payload) {
  if (!zu_ManManager)
    return;
  // Only whole entries are read; a cut trailing entry is dropped.
  for (std::size_t at = 0; payload.size() - at >= kAppearEntry; at += kAppearEntry) {
    const int32_t roleId = PayloadI32(payload, at);
    const uint16_t scene = PayloadU16(payload, at + 4);
    int32_t slot = -1;
    try {
      slot = zu_ManManager->AddMan(roleId);
    } catch (const ERangeError &) {
      continue; // the table is full: this entry's record is skipped
    }
    Tzu_Man *man = zu_ManManager->GetMan(slot);
    if (!man)
      continue;
    man->SetScene(scene);
    std::string record = payload.substr(at + 6, 90);
    man->LoadFromAppearRecord(record);
    if (scene == 3345) {
      man->SpecialLook = 1;
      man->SpecialLookId = 10102;
    }
  }
}

void TStageHandlers::OnWalks(const std::string &payload) {
  if (!zu_ManManager)
    return;
  for (std::size_t at = 0; payload.size() - at >= kWalkRecord; at += kWalkRecord) {
    try {
      const int32_t roleId = PayloadI32(payload, at);
      // The server's integrity probe records would be answered by an
      // integrity check that is not defined for this client: left out.
      Tzu_Man *man = zu_ManManager->FindMan(roleId);
      if (!man || man == zu_ManManager->OwnMan)
        continue;
      man->WalkWithCorrection(PayloadU16(payload, at + 4), PayloadU16(payload, at + 6), PayloadU16(payload, at + 8),
                              PayloadU16(payload, at + 10));
    } catch (const std::exception &) {
      // One record's failure leaves the others.
    }
  }
}

namespace {

constexpr std::size_t kStateEntry = 4 + 2 + 48;

Tzu_Man *PeopleMessagesManOfId(int32_t roleId) { return zu_ManManager ? zu_ManManager->FindMan(roleId) : nullptr; }

bool IsOwnMan(const Tzu_Man *man) { return man && zu_ManManager && man == zu_ManManager->OwnMan; }

// Escort carts whose arrival fades in.
bool CartFadesIn(uint32_t kind) {
  static const uint32_t kRanges[][2] = {{43001, 43010}, {47037, 47072}, {47085, 47090}, {47115, 47138},
                                        {47147, 47160}, {51019, 51054}, {51204, 51209}, {51283, 51320}};
  for (const auto &r : kRanges)
    if (kind >= r[0] && kind <= r[1])
      return true;
  return false;
}

// While no scene change is pending, a party member joins its leader's group
// on the map (made with the party's name when missing); a leader gets its
// group when it has none.
void JoinPartyGroup(Tzu_Man &man) {
  if (!zu_GroupManager || !zu_PartyManager || !man.Player || man.Player->partyId == 0)
    return;
  if (zu_SceneCtrl && zu_SceneCtrl->WaitingReady != 0)
    return;
  const Tzu_Party *party = zu_PartyManager->FindParty(man.Player->partyId);
  if (!party || !party->leader)
    return;
  const int32_t leaderId = party->leader->roleId;
  Tzu_Group *group = zu_GroupManager->FindGroup(leaderId);
  if (!group)
    group = zu_GroupManager->GetGroup(zu_GroupManager->AddGroup(leaderId, party->name));
  if (group && man.RoleId != leaderId)
    group->AddMember(&man);
}

} // namespace

void TStageHandlers::OnCharactersShownAgain(const std::string &payload) {
  if (!zu_ManManager)
    return;
  for (std::size_t at = 0; payload.size() - at >= kAppearEntry; at += kAppearEntry) {
    const int32_t roleId = PayloadI32(payload, at);
    const uint16_t scene = PayloadU16(payload, at + 4);
    Tzu_Man *man = PeopleMessagesManOfId(roleId);
    if (!man) {
      try {
        man = zu_ManManager->GetMan(zu_ManManager->AddMan(roleId));
      } catch (const ERangeError &) {
        continue; // the table is full: this entry's record is skipped
      }
    }
    if (!man)
      continue;
    std::string record = payload.substr(at + 6, 90);
    man->LoadFromAppearRecord(record);
    man->SetScene(scene);
  }
}

void TStageHandlers::OnCharactersMoved(const std::string &payload) {
  if (!zu_ManManager)
    return;
  for (std::size_t at = 0; payload.size() - at >= kStateEntry; at += kStateEntry) {
    const int32_t roleId = PayloadI32(payload, at);
    const uint16_t scene = PayloadU16(payload, at + 4);
    std::string record = payload.substr(at + 6, 48);
    Tzu_Man *man = PeopleMessagesManOfId(roleId);
    if (!man) {
      try {
        man = zu_ManManager->GetMan(zu_ManManager->AddMan(roleId));
      } catch (const ERangeError &) {
        continue;
      }
      if (!man)
        continue;
      man->LoadFromStateRecord(record);
      man->SetScene(scene);
      const uint32_t cart = PayloadU16(payload, at + 6 + 18);
      if (man->EscortCart && CartFadesIn(cart)) {
        man->AppearDelay = 1;
        man->AppearedAt = zu_NowTime;
      }
    } else {
      man->LoadFromStateRecord(record);
      man->SetScene(scene);
    }
    // A child on an outing register comes back beside its parent.
    if (Rav_KidManager)
      Rav_KidManager->OnPersonAppeared(roleId, zu_ManManager->IndexOfId(roleId));
    JoinPartyGroup(*man);
    if (scene == 3345) {
      man->SpecialLook = 1;
      man->SpecialLookId = 10102;
    }
  }
}

void TStageHandlers::OnCharacterGone(const std::string &p) {
  const int32_t roleId = PayloadI32(p, 0);
  Tzu_Man *man = PeopleMessagesManOfId(roleId);
  if (!man)
    return;
  if (man->IsTeamLeader && zu_GroupManager)
    zu_GroupManager->RemoveGroup(roleId);
  zu_ManManager->RemoveMan(roleId);
}

void TStageHandlers::OnPlayerSchool(const std::string &p) {
  const int32_t roleId = PayloadI32(p, 0);
  const uint16_t school = PayloadU16(p, 4);
  if (Tzu_Player *player = zu_PlayerManager ? zu_PlayerManager->FindPlayer(roleId) : nullptr)
    player->schoolId = school;
}

void TStageHandlers::OnEscortCart(const std::string &p) {
  const int32_t roleId = PayloadI32(p, 0);
  const uint16_t kind = PayloadU16(p, 4);
  Tzu_Man *man = PeopleMessagesManOfId(roleId);
  if (!man)
    return;
  if (kind != 0)
    man->AttachEscortCart(kind);
  else
    man->RemoveEscortCart();
}

void TStageHandlers::OnCharacterMark(const std::string &p) {
  const int32_t roleId = PayloadI32(p, 0);
  const uint8_t code = PayloadU8(p, 4);
  Tzu_Man *man = PeopleMessagesManOfId(roleId);
  if (!man)
    return;
  if (code != 0)
    man->SetLight(code);
  else
    man->ClearLight();
}

void TStageHandlers::OnCharacterByte(const std::string &p) {
  const int32_t roleId = PayloadI32(p, 0);
  const uint8_t selector = PayloadU8(p, 4);
  const uint8_t value = PayloadU8(p, 5);
  Tzu_Man *man = PeopleMessagesManOfId(roleId);
  if (!man)
    return;
  if (selector == 1)
    man->SchoolLookVariant = value;
  else if (selector == 2)
    man->LifeSkillTitle = value;
}

// The porter's carrying item, kept on the shortcut bar during a porter job.
constexpr uint16_t kPorterCarrier = 28007;

void TStageHandlers::OnCharacterState(const std::string &p) {
  const int32_t roleId = PayloadI32(p, 0);
  const uint8_t state = PayloadU8(p, 4);
  const uint8_t state2 = PayloadU8(p, 5);
  Tzu_Man *man = PeopleMessagesManOfId(roleId);
  const uint8_t previous = man ? man->StateFlags : 0;
  if (man) {
    man->StateFlags = state;
    man->MarkFlags = state2;
  }
  if (!IsOwnMan(man))
    return;
  // The own character's work state moves the work cursor and the automatic
  // work on: a working state makes a working cursor repeat its command, the
  // idle state runs the next cycle or ends the work.
  Tzu_Cursor *cursor = zu_Cursor.get();
  if (state >= 3 && state <= 6 && cursor && cursor->WorkPhase == 1)
    cursor->WorkPhase = 2;
  if (state == 0 && zu_Role) {
    if (zu_Role->WorkPhase == 0) {
      if (cursor && cursor->WorkPhase == 2)
        cursor->BeginAdvancedWork(true);
    } else if (previous != 6 && !zu_Role->RestartAutoWork(2)) {
      zu_Role->ContinueAutoWork(false);
      if (zu_Cursor)
        zu_Cursor->SetShape(0);
      if (Dul_Draw)
        Dul_Draw->WorkPickMode = 0;
      zu_Role->WorkItemId = 0;
    }
  }
  CheckPorterGoods(state, true, true);
}

void TStageHandlers::CheckPorterGoods(uint8_t state, bool carrying, bool stateItem) {
  if (state < 3 || state > 5 || !Dul_Work || !Dul_Work->Active || !zu_Role)
    return;
  if (carrying && zu_Role->CountItemOnShortcutBar(kPorterCarrier) == 0) {
    if (zu_Role->CompareItemCount(kPorterCarrier, 0, 2))
      PutItemsOnShortcutBar(kPorterCarrier, 400);
    else if (zu_MsgSender)
      zu_MsgSender->SendPorterAnswer(4);
  }
  if (!stateItem)
    return;
  // The goods of the states 3, 4 and 5 and the answer when they are missing.
  static const uint16_t kGoods[3] = {45010, 45001, 45007};
  static const int32_t kAnswers[3] = {2, 3, 1};
  if (!zu_Role->CompareItemCount(kGoods[state - 3], 0, 2) && zu_MsgSender)
    zu_MsgSender->SendPorterAnswer(kAnswers[state - 3]);
}

void RegisterPeopleHandlers(TMessageTable &table) {
  table.Register(2, "OnCharactersShown", &TStageHandlers::OnCharactersShown);
  table.Register(6, "OnWalks", &TStageHandlers::OnWalks);
  table.Register(48, "OnCharactersShownAgain", &TStageHandlers::OnCharactersShownAgain);
  table.Register(97, "OnCharactersMoved", &TStageHandlers::OnCharactersMoved);
  table.Register(98, "OnCharacterGone", &TStageHandlers::OnCharacterGone);
  table.Register(150, "OnPlayerSchool", &TStageHandlers::OnPlayerSchool);
  table.Register(134, "OnEscortCart", &TStageHandlers::OnEscortCart);
  table.Register(135, "OnCharacterMark", &TStageHandlers::OnCharacterMark);
  table.Register(167, "OnCharacterByte", &TStageHandlers::OnCharacterByte);
  table.Register(130, "OnCharacterState", &TStageHandlers::OnCharacterState);
}

} // namespace zu
