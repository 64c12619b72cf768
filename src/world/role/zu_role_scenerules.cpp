// The own character's rules at fixed moments: school and tournament
// equipment after a scene change, whether the horse must go to a stable,
// the horse of the horse data, the tool against the NPC under the mouse,
// the life-skill work request and the answers of yes/no questions.
#include "base/errors.h"
#include "base/le.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "world/npcs/zu_npc.h"
#include "world/people/zu_horse.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_factionmanager.h"
#include "world/role/zu_role.h"
#include "world/role/zu_role_detail.h"
#include "world/zu_worldlinks.h"

namespace zu {

using namespace role_detail;

namespace {

// Turns the present scene, the horse data, the hovered NPC and dialog answers into equipment
// changes, requests or a plain yes or no. The scene rules run in a fixed order: tournament pieces
// come off, carried school equipment is looked up, then school and scene choose between sub-code
// 9, sub-code 10 and nothing. The work request takes its mode and target from the cursor, which
// also carries the item that an item question is about. Dialog answers are built as byte strings
// and queued for sending.
constexpr uint16_t kSchoolEquipment[] = {11128, 12122, 13062, 14050, 15073, 18057};

// The six schools with their own grounds, and those grounds.
constexpr int32_t kGroundSchools[] = {10, 15, 19, 23, 32, 36};
// Paired with the table above by position, so both must keep the same order and length.
constexpr int32_t kSchoolGrounds[] = {1710, 1713, 1714, 1715, 1718, 1720};

// School 19 is at position 2 and gives scene 1714. A school without grounds gives 0, which the
// caller tests as "none".
int32_t GroundOfSchool(int32_t school) {
  for (int i = 0; i < 6; ++i)
    if (kGroundSchools[i] == school)
      return kSchoolGrounds[i];
  return 0;
}

// The world's scene facts come first; the own character's scene is the fallback, and 0 stands for
// neither.
int32_t RulesCurrentScene() {
  if (const std::optional<WorldSceneFacts> s = WorldScene())
    return s->number;
  const Tzu_Man *own = Tzu_Role::OwnMan();
  return own ? own->Scene : 0;
}

// Low byte first: school 258 (0x0102) becomes 02 01.
std::string SchoolIdBytes(int32_t school) {
  std::string s;
  PutU16LE(s, static_cast<uint16_t>(school));
  return s;
}

void SendSchoolEquipment(int32_t subCode, int32_t school) {
  if (zu_MsgSender)
    zu_MsgSender->SendContestCommand(subCode, SchoolIdBytes(school));
}

// A special school (records 1..11 of the school manager) with its flag
// cleared gets no school equipment.
bool IsClosedSpecialSchool(int32_t school) {
  if (!zu_FactionManager)
    return false;
  for (int i = 0; i < 11; ++i) {
    const auto &r = zu_FactionManager->specialFlags[static_cast<std::size_t>(i)];
    if (r.schoolId == school && r.open == 0)
      return true;
  }
  return false;
}

} // namespace

void Tzu_Role::ApplySceneEquipmentRules() {
  const int32_t scene = RulesCurrentScene();
  const int32_t school = GetFactionId();
  // There is no return after this block: scene 1744 also has an equipment rule further down.
  if (scene == 64 || scene == 1744) {
    bool tookOff = false;
    for (long slot = 1; slot <= 9; ++slot)
      if (Worn[slot].ItemId != 0 && IsTournamentItem(Worn[slot].ItemId)) {
        Unequip(static_cast<int32_t>(slot));
        tookOff = true;
      }
    if (tookOff)
      Line("进入武林大会会场，卸下总坛装备");
  }
  bool carriesEquipment = false;
  // One piece of any of the six kinds counts as carrying equipment and holds back a new request.
  for (uint16_t id : kSchoolEquipment)
    carriesEquipment = carriesEquipment || CountItem(id) > 0;
  auto askForEquipment = [&]() {
    // The full bag only brings a warning; the request below still goes out.
    if (TotalItems > 385)
      Line("身上物品太多，门派装备可能放不下");
    if (!carriesEquipment)
      SendSchoolEquipment(9, school);
  };
  const bool groundSchool = GroundOfSchool(school) != 0;
  // What passes this block is a school above 100 on scene 1744 or 2000. Such a school on any other
  // scene enters it but gets nothing, since the schools with grounds all have numbers up to 36.
  if (school <= 100 || (scene != 1744 && scene != 2000)) {
    if (scene >= 1706 && scene <= 1721) {
      if (groundSchool && scene == GroundOfSchool(school) && !IsClosedSpecialSchool(school))
        askForEquipment();
    } else if (scene == 2100 || scene == 2201 || scene == 2401 || scene == 3100 || scene == 4000 || scene == 5100 ||
               scene == 5101) {
      if (groundSchool && carriesEquipment)
        SendSchoolEquipment(10, school);
    }
    return;
  }
  if (scene == 1744) {
    if (zu_FactionManager) {
      // Index 11 lies just behind the eleven records that IsClosedSpecialSchool searches.
      const auto &r = zu_FactionManager->specialFlags[11];
      if (r.schoolId > 100 && r.open == 1)
        askForEquipment();
    }
  } else if (scene == 2000 && carriesEquipment) {
    SendSchoolEquipment(10, school);
  }
}

bool Tzu_Role::HorseNeedsStable(int32_t scene) const {
  const Tzu_Man *own = OwnMan();
  if (!own || !own->Horse)
    return false;
  // Whole thousands up to 9000 need no stable: 3000 is exempt, 3100 is not.
  if (scene > 0 && scene <= 9000 && scene % 1000 == 0)
    return false;
  if (scene == 9151 || (scene >= 9350 && scene <= 9352) || (scene >= 9801 && scene <= 9825) ||
      (scene >= 9851 && scene <= 9854))
    return false;
  return true;
}

void Tzu_Role::ApplyHorse() {
  Tzu_Man *own = OwnMan();
  if (!own)
    return;
  if (HorseKind == 0) {
    own->RemoveHorse();
    return;
  }
  // HorseKind counts from 1 because 0 means no horse, so kind 3 mounts horse 2.
  own->MountHorse(static_cast<uint8_t>(HorseKind - 1));
  // Tested after mounting, so the name and values are written only when a horse is really there.
  if (own->Horse) {
    own->Horse->SetName(HorseName);
    own->Horse->Value32 = HorseStamina;
    own->Horse->Food = HorseValue1;
    own->Horse->SatietyMax = HorseValue2;
  }
}

bool Tzu_Role::ToolFitsTargetNpc() const {
  // The cast gives null for anything under the mouse that is not an NPC, and then no tool fits.
  const Tzu_NPC *npc = zu_MenuHandler ? dynamic_cast<const Tzu_NPC *>(zu_MenuHandler->Hover) : nullptr;
  if (!npc)
    return false;
  const int32_t t = TargetToolId;
  switch (npc->id) {
  case 41001:
  case 41002:
  case 41007:
  case 41008:
  case 41025:
  case 41026:
    return t == 45013 || t == 45025;
  case 41010:
  case 41055:
    return t == 45003 || t == 45004 || t == 45019;
  case 41011:
  case 41029:
    return t == 45009 || t == 45022;
  case 41037:
    return t == 45012;
  default:
    return false;
  }
}

void Tzu_Role::SendWorkRequest(uint8_t action) {
  // Both values are copied before the send, because action 3 clears them on the cursor afterwards.
  const uint8_t mode = zu_Cursor ? zu_Cursor->WorkKind : 0;
  const uint8_t target = zu_Cursor ? zu_Cursor->WorkValue : 0;
  const bool noTool = mode == 4;
  // The request builder takes the sub-code last: the own character's work
  // goes as sub-code 32, the tool's extra, value and id as its three words.
  if (zu_MsgSender)
    zu_MsgSender->SendLifeSkillWork(action, mode, noTool ? 0 : WorkItemExtra, noTool ? 0 : WorkItemValue,
                                    noTool ? 0 : static_cast<uint16_t>(WorkItemId), target, 32);
  if (action == 3 && zu_Cursor) {
    zu_Cursor->WorkKind = 0;
    zu_Cursor->WorkValue = 0;
  }
}

void Tzu_Role::MarriageAnswer(bool yes, int32_t tag) {
  if (!yes)
    return;
  // Tag 0 sends its answer at once, tag 1 first lets the player pick a character, and other tags
  // do nothing.
  if (tag == 0) {
    if (zu_MsgSender)
      zu_MsgSender->SendMarriageCommand(std::string(1, '\x01'));
  } else if (tag == 1) {
    if (zu_Cursor) {
      zu_Cursor->SetShape(6);
      // The clicked character goes to the command menu as the partner.
      zu_Cursor->BeginTargetPick([] {
        if (WorldLinks().pickProposalTarget)
          WorldLinks().pickProposalTarget();
      });
    }
    Line("请慎重点选你的结婚对象");
  }
}

namespace {

// Builds seven bytes: 9B, the kind, the tag with its low byte first, then 1 for yes or 2 for no.
// Kind 0x36 with tag 5 and yes gives 9B 36 05 00 00 00 01. A negative tag throws before anything
// is queued.
std::string AnswerRequest(uint8_t kind, int32_t tag, bool yes) {
  if (tag < 0)
    throw ERangeError("Tzu_Role: a negative question tag");
  // The braces make a string of these two characters; parentheses would mean a repeat count and a
  // character.
  std::string r{'\x9B', static_cast<char>(kind)};
  PutU32LE(r, static_cast<uint32_t>(tag));
  r += static_cast<char>(yes ? 1 : 2);
  return r;
}

} // namespace

void Tzu_Role::AcceptItemQuestionAnswer(bool yes, int32_t tag) {
  // Without a cursor the item is 0, which fails the test below, so no answer is sent.
  const uint16_t item = zu_Cursor ? zu_Cursor->CarriedItemId : 0;
  if (item != 23045 && item != 23046)
    return;
  std::string r = AnswerRequest(0x34, tag, yes);
  // The item id follows the answer byte, so this request is nine bytes long; 23045 is added as 05
  // 5A.
  PutU16LE(r, item);
  if (zu_Commute)
    zu_Commute->QueueRequest(r);
}

void Tzu_Role::AcceptQuestionAnswer(bool yes, int32_t tag) {
  const std::string r = AnswerRequest(0x36, tag, yes);
  if (zu_Commute)
    zu_Commute->QueueRequest(r);
}

} // namespace zu
