// Message 183's pet errands of the own pet and of other players' pets (33,
// 34, 40 to 44) and the little ghost's reports (50, 51).
#include "dispatch/pets/zu_pet_errands.h"

#include "base/chat_out.h"
#include "base/clock.h"
#include "features/growth/tw_devilform.h"
#include "net/zu_payload_reader.h"
#include "scene/zu_scene.h"
#include "world/people/tty_pet.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// Indexed by errand kind minus one, as are kErrandSkills and the pet's WorkKind, so the three must
// keep the same order: kind 3 is entry 2, storing goods, in each.
constexpr const char *kErrandLines[6] = {"你的宠物正在贩卖物品",   "你的宠物正在购买物品", "你的宠物正在寄放物品",
                                         "你的宠物正拿物品去修复", "你的宠物正在送物品",   "你的宠物正在寻人"};
constexpr const char *kErrandSkills[6] = {"贩卖物品技能", "购买物品技能", "寄放物品技能",
                                          "修复物品技能", "送东西技能",   "寻人技能"};

Tty_Pet *ErrandOwnPet() {
  Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  return own ? own->Pet.get() : nullptr;
}

Tzu_Man *ErrandMan(int32_t roleId) { return zu_ManManager ? zu_ManManager->FindMan(roleId) : nullptr; }

// Sets the flags of an errand kind: 1..6 the kind's errand, 99 playing,
// 100 and above training. Other kinds set nothing.
void SetErrandKind(Tty_Pet &pet, uint8_t kind) {
  // Flags are only raised here, never cleared, so an earlier errand's flag survives a new one.
  // Kind 0 and kinds 7 to 98 change nothing.
  if (kind >= 1 && kind <= 6)
    pet.WorkKind[static_cast<std::size_t>(kind - 1)] = 1;
  else if (kind == 99)
    pet.PlayOutingStarted = pet.PlayOuting = 1;
  else if (kind >= 100)
    pet.Training = 1;
}

// Separates a pet on one of the six errands from one that is merely out playing; training does not
// count.
bool AnyErrand(const Tty_Pet &pet) {
  for (uint8_t k : pet.WorkKind)
    if (k != 0)
      return true;
  return false;
}

void StartOwnPetErrand(const std::string &p) {
  TPayloadReader r(p);
  const int32_t value = r.Int32();
  const uint8_t kind = r.Byte();
  if (zu_SceneCtrl)
    zu_SceneCtrl->PetValue = static_cast<int32_t>(zu_NowTime);
  Tty_Pet *pet = ErrandOwnPet();
  if (pet)
    pet->ErrandValue = value;
  // The note depends on the kind alone and appears even when the own pet is not found; only the
  // flags below need the pet.
  if (kind >= 1 && kind <= 6)
    SystemNote(kErrandLines[kind - 1]);
  else if (kind == 99)
    SystemNote("你的宠物正在游玩");
  else if (kind >= 100)
    SystemNote("你的宠物正在修行");
  if (pet)
    SetErrandKind(*pet, kind);
}

void ReportPetTraining(const std::string &p) {
  TPayloadReader r(p);
  const uint8_t result = r.Byte();
  const uint8_t skill = r.Byte();
  if (result == 1) {
    std::string line = zu_Role ? zu_Role->GetPetName() : std::string();
    line += "已成功修练到";
    // Skill 0 is the occupation skill, named after the item of the pet's species; 1 to 6 take
    // their names from the table, so skill 2 reads entry 1, buying.
    if (skill == 0) {
      std::string item;
      if (zu_Role)
        Tzu_Role::GetPetSpeciesItemName(zu_Role->GetPetSpeciesItem(), item);
      line += item + "的职业技能";
    } else if (skill <= 6) {
      line += kErrandSkills[skill - 1];
    } else {
      line.clear();
    }
    SystemNote(line);
  } else {
    SystemNote("Q宝修行失败");
  }
  // Success and failure both end the training and bring the pet back in.
  if (Tty_Pet *pet = ErrandOwnPet())
    pet->Training = pet->Out = 0;
}

void ApplyPetAwayOrBack(const std::string &p, bool away) {
  TPayloadReader r(p);
  const int32_t roleId = r.Count("pet owner id");
  const uint16_t value = r.Word();
  if (away) {
    Tty_Pet *own = ErrandOwnPet();
    // The playing note needs a started outing and no errand flag, so a pet sent to sell goods is
    // not announced as playing.
    if (own && !AnyErrand(*own) && own->PlayOutingStarted) {
      SystemNote("Q宝出去游玩了.......");
      own->PlayOuting = 1;
    }
  }
  Tzu_Man *man = ErrandMan(roleId);
  if (!man || !man->Pet)
    return;
  // A zero value detaches the pet whether it was leaving or returning, so this test comes before
  // the direction is looked at.
  if (value == 0) {
    ManDetachPet(*man);
  } else if (away) {
    man->Pet->Out = 1;
  } else {
    man->Pet->Out = 0;
    man->Pet->ReturnRequested = 1;
  }
}

void ApplyPetErrand(const std::string &p) {
  TPayloadReader r(p);
  const int32_t roleId = r.Count("pet owner id");
  const uint8_t state = r.Byte();
  Tzu_Man *man = ErrandMan(roleId);
  if (!man || !man->Pet)
    return;
  Tty_Pet &pet = *man->Pet;
  if (state == 1) {
    // The kind byte is read only for state 1; state 2 needs nothing after the state byte. Other
    // states leave the pet unchanged.
    const uint8_t kind = r.Byte();
    pet.Out = pet.ErrandShown = 1;
    SetErrandKind(pet, kind);
  } else if (state == 2) {
    pet.Out = pet.ErrandShown = 0;
  }
}

void ReportPetMessage(const std::string &p) {
  TPayloadReader r(p);
  const int32_t roleId = r.Count("pet sender id");
  const uint8_t kind = r.Byte();
  if (Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr)
    own->FaceIconPending = 1;
  const Tzu_Player *player = zu_PlayerManager ? zu_PlayerManager->FindPlayer(roleId) : nullptr;
  // An unknown sender leaves the name empty, and the message then starts with the text for the
  // kind.
  std::string line = player ? player->GetName() : std::string();
  if (kind == 1)
    line += "的Q宝托送东西给你";
  else if (kind == 2)
    line += "的Q宝已找到你的行踪";
  SystemNote(line);
  SystemNote(line);
}

} // namespace

void HandleLittleGhost(uint8_t sub, const std::string &p) {
  // The form must exist before W_DevilForm is dereferenced, since a report can arrive before
  // anything else has created it.
  TW_DevilForm::EnsureCreated();
  TW_DevilForm &w = *W_DevilForm;
  // Sub-code 51 is the name alone, taken from the whole payload. Otherwise the first byte selects
  // the value, whose width differs: growth is a word, hunger and skill are bytes, life, maximum
  // life and experience are double words.
  if (sub == 51) {
    w.SetName(p);
    return;
  }
  TPayloadReader r(p);
  switch (r.Byte()) {
  case 1:
    w.SetGrowth(r.Word());
    break;
  case 2:
    w.SetLife(r.DWord());
    break;
  case 3:
    w.SetHunger(r.Byte());
    break;
  case 4:
    w.SetSkill(r.Byte());
    break;
  case 5:
    w.SetExperience(r.DWord());
    break;
  case 6:
    w.SetMaxLife(r.DWord());
    break;
  default:
    break;
  }
}

// True means the sub-code belongs to this family, not that something changed: 43 returns true even
// without an own pet. False leaves the message to the caller.
bool HandlePetErrandMessage183(uint8_t sub, const std::string &p) {
  switch (sub) {
  case 33:
    StartOwnPetErrand(p);
    return true;
  case 34:
    ReportPetTraining(p);
    return true;
  case 40:
  case 41:
    ApplyPetAwayOrBack(p, sub == 40);
    return true;
  case 42:
    ApplyPetErrand(p);
    return true;
  case 43:
    // Marks training without a note or kind; the result under sub-code 34 clears the flag again.
    if (Tty_Pet *pet = ErrandOwnPet())
      pet->Training = 1;
    return true;
  case 44:
    ReportPetMessage(p);
    return true;
  case 50:
  case 51:
    HandleLittleGhost(sub, p);
    return true;
  default:
    return false;
  }
}

} // namespace zu
