// Master and apprentice: invitations both ways, the arts a master offers or
// teaches, warning letters and expulsion, the school's rules, art
// parameters, limits and traits, the character switches and the numbers of
// a learning step. The limits on letters and expulsion are the server's;
// the client reports its answers.
#include "dispatch/social/zu_apprentice_messages.h"

#include <cmath>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/pstring.h"
#include "battle/engine/tro_fight.h"
#include "battle/fighter_flags.h"
#include "battle/tro.h"
#include "data/session/stored_items.h"
#include "dispatch/stage_handlers.h"
#include "features/growth/kf_learning_state.h"
#include "features/growth/tqi_kfmanager.h"
#include "features/growth/trav_studywugon.h"
#include "features/services/teaching/master_services.h"
#include "features/services/teaching/teaching_arts.h"
#include "features/services/teaching/tmox_wugontrain.h"
#include "features/services/teaching/tmox_wugontraininfo.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_payload_reader.h"
#include "text/gbk_cut.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_factionmanager.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// Reads the master and apprentice messages and turns each into a chat line, a question to the
// player, or a change to the role, the teaching tables or the stage's apprentice state.
// HandleApprenticeMessage wraps the payload in one reader and passes it to the handler of the
// sub-code. The list of arts and the rules text do not say which window they are for: flags in
// LearningState decide, so these must be set before such a message arrives. A master's invitation
// sets one of those flags itself. The role and the tables may be absent, and most handlers still
// read their payload then, so that its form is checked either way.
constexpr std::size_t kApprenticeNameBytes = 16;
constexpr int32_t kApprenticeRecords = 100;
constexpr int32_t kSchoolTraits = 10;
constexpr int32_t kArtParameterIndices = 26;

void ApprenticeLine(const std::string &text) { SystemNote(text); }

// Answers count from 1 while the list counts from 0: answer 2 prints the second line,
// lines.begin() + 1. Answer 0, or one past the end of the list, prints nothing.
void ApprenticeAnswerLine(uint8_t answer, std::initializer_list<const char *> lines) {
  if (answer >= 1 && answer <= lines.size())
    ApprenticeLine(*(lines.begin() + (answer - 1)));
}

bool OwnInSchoolForTeaching() { return zu_Role && zu_Role->GetFactionId() != 0; }
// A trainee has joined the school and not yet been made a full member.
bool OwnFullSchoolMemberForTeaching() {
  // Without a faction manager there is no trainee mark to consult, so anyone in a school counts as
  // a full member.
  return OwnInSchoolForTeaching() && (!zu_FactionManager || zu_FactionManager->schoolJoined == 0);
}

// Null as long as there is no manager, so callers test the result or work on a table of their own.
TTeachingTables *TeachingTables() { return QI_KFManager ? &QI_KFManager->Teaching : nullptr; }

const Tzu_Player *KnownApprenticePlayer(int32_t id) {
  return zu_PlayerManager ? zu_PlayerManager->GetPlayer(zu_PlayerManager->IndexOfId(id)) : nullptr;
}

// Both callers test this mode before the information mode, so it wins when the flags of both are
// set.
bool ApprenticeLearningMode() { return LearningState.masterLearningFlags[0] != 0; }
// Looking at a master's offer, or answering his invitation.
bool ApprenticeInformationMode() {
  return LearningState.masterLearningFlags[1] != 0 || LearningState.InvitationPending != 0;
}

bool SchoolLimitBarsArt(const TTeachingTables &t, uint16_t id) { return t.CreatedArtGrade(id) > 31; }

TTeachEntryRec TeachingRow(uint16_t id, uint16_t level) {
  TTeachEntryRec row;
  // Each Saved field starts equal to its live twin, so a fresh row holds no difference between the
  // two.
  row.Id = row.SavedId = id;
  row.Level = row.SavedLevel = level;
  row.Name = row.SavedName = TeachArtName(id);
  return row;
}

// Rows beyond the lists' 65 are not read: the list keeps the first ones.
template <typename F> void ForEachTeachingRecord(TPayloadReader &r, F &&f) {
  // A record is two words, 4 bytes. The length is tested before the first callback, so a list of
  // 10 bytes throws without handing over its two whole rows.
  if (r.Left() % 4 != 0)
    throw ERangeError("art records of " + std::to_string(r.Left()) + " bytes");
  // The callers use n as an index into their lists, so this bound is also what keeps their writes
  // inside.
  for (int32_t n = 0; n < TTeachingTables::kArts && !r.Empty(); ++n) {
    const uint16_t id = r.Word(), level = r.Word();
    f(n, id, level);
  }
}

// 12: the arts of the list go to the learning window, the information
// window or the teaching window, by the mode the last command set.
void ShowTeachableArts(TPayloadReader &r) {
  TTeachingTables scratch;
  // The scratch table stands in when there is no manager. The code below then needs no null tests,
  // and the learning branch can still open its window from the rows it read.
  TTeachingTables &t = TeachingTables() ? *TeachingTables() : scratch;
  if (ApprenticeLearningMode()) {
    t.LearnableCount = 0;
    t.LearnableList.fill(TTeachEntryRec{});
    // Only full members are held to the school's limits; a trainee sees each art the master sends.
    // The limit is looked up just for ids of 10000 and above.
    const bool barred = OwnFullSchoolMemberForTeaching();
    ForEachTeachingRecord(r, [&](int32_t, uint16_t id, uint16_t level) {
      if (barred && id > 9999 && SchoolLimitBarsArt(t, id))
        return;
      // The list's own count is the index here, not the record number, because a barred art takes
      // no row: with the second of three records barred, the third lands in row 1 and leaves no
      // gap.
      t.LearnableList[t.LearnableCount++] = TeachingRow(id, level);
    });
    std::vector<int32_t> ids, levels;
    // Ids and levels go out as two lists that match by position. The walk ends at the first row
    // with id 0, which is how an empty row looks.
    for (int32_t i = 0; i < t.LearnableCount && t.LearnableList[i].Id != 0; ++i) {
      ids.push_back(t.LearnableList[i].Id);
      levels.push_back(t.LearnableList[i].Level);
    }
    // The table has been replaced by now, but a study window that is already open is kept and no
    // second one is made.
    if (Rav_StudyWugon)
      return;
    OpenStudyFromNpc(0, zu_Role ? zu_Role->MasterName : std::string(), ids, levels);
    return;
  }
  if (ApprenticeInformationMode()) {
    t.LearnableCount = 0;
    t.LearnableList.fill(TTeachEntryRec{});
    ForEachTeachingRecord(r, [&](int32_t n, uint16_t id, uint16_t level) {
      // Nothing is skipped in this mode, so the record number can serve as the row and the count
      // is always one more than the last row written.
      t.LearnableList[n] = TeachingRow(id, level);
      t.LearnableCount = n + 1;
    });
    // Called once the rows and the count are complete. The window is not created for the scratch
    // table, which ends with this call.
    if (TeachingTables())
      EnsureWuGonTrainInfo().OfferCountChanged();
    return;
  }
  // Has to come before the clearing below: a window created after it could add its own rows to the
  // server's.
  if (TeachingTables())
    EnsureWuGonTrain();
  // The server's list replaces the whole list: rows the window filled
  // before it arrived would otherwise linger as phantom entries.
  t.TeachCount = 0;
  t.TeachList.fill(TTeachEntryRec{});
  ForEachTeachingRecord(r, [&](int32_t n, uint16_t id, uint16_t level) {
    t.TeachList[n] = TeachingRow(id, level);
    t.TeachCount = n + 1;
  });
  // Runs after the last record, when TeachCount is final.
  WuGonTrainFollowCount();
  t.TeachListReady = 1;
}

void ApplySchoolRulesText(TPayloadReader &r) {
  const std::string text = r.Rest();
  // In learning mode the rules text is read and dropped; no window takes it.
  if (ApprenticeLearningMode())
    return;
  if (ApprenticeInformationMode()) {
    if (TeachingTables())
      EnsureWuGonTrainInfo().ShowOffer(text);
    return;
  }
  if (TTeachingTables *t = TeachingTables()) {
    // The limit is in bytes: GBK spends two on a Chinese character, so 100 bytes hold 50 of them.
    t->TeachIntro = CutGbkText(text, 100);
    t->TeachListReady = 1;
  }
}

void AskApprenticeRequest(TPayloadReader &r) {
  const int32_t roleId = r.Int32();
  // Stored before the lookup, so the id is kept even when the player is unknown or there is no
  // form to ask with.
  StageApprentice.InviterId = roleId;
  const Tzu_Player *p = KnownApprenticePlayer(roleId);
  if (!p || !zu_OKCancelForm)
    return;
  // The callback ignores the tag it gets back and passes on only the yes or no.
  zu_OKCancelForm->AskWithTag(roleId, p->GetName() + "要拜你为师",
                              [](bool ok, int32_t) { AnswerApprenticeRequest(ok); });
}

void ApplyMasterInvitation(TPayloadReader &r) {
  const int32_t roleId = r.Int32();
  // This puts the client in information mode, so the arts and rules that follow go to the
  // information window, unless the learning flag is set as well.
  LearningState.InvitationPending = 1;
  StageApprentice.InviterId = roleId;
  if (const Tzu_Player *p = KnownApprenticePlayer(roleId))
    StageApprentice.InviterName = p->GetName();
}

// Rounds to the nearest level instead of cutting: 12 becomes 9.6 and so 10, 7 becomes 5.6 and so
// 6. Levels 1 and 2 come out unchanged, and 0 stays 0.
uint16_t ExpelledLevel(uint16_t level) { return static_cast<uint16_t>(std::lround(level * 0.8)); }

void HandleExpelledByMaster() {
  ApprenticeLine("你的师父已经把你开除了");
  if (!zu_Role)
    return;
  // The tie to the master ends for everybody, before the test that decides about the skills.
  zu_Role->MasterRoleId = 0;
  zu_Role->MasterName.clear();
  // Only a trainee of a school loses levels. Someone without a school, or already a full member,
  // keeps both skill lists as they are.
  if (!OwnInSchoolForTeaching() || OwnFullSchoolMemberForTeaching())
    return;
  for (TRoleAdvSkill &a : zu_Role->AdvSkills)
    a.Level = ExpelledLevel(a.Level);
  for (TRoleSkill &s : zu_Role->Skills)
    s.Level = ExpelledLevel(s.Level);
}

// 24: the art keeps the slot it already holds (the server repeats the
// conditions whenever they are asked for), else takes the first free one;
// with every slot taken by other arts the values are read and
// dropped rather than stored under another art. An index past the 26
// conditions is skipped.
void ApplySchoolArtParameters(TPayloadReader &r) {
  const uint16_t artId = r.Word();
  TTeachingTables *t = TeachingTables();
  TLearnCondRec *entry = nullptr;
  if (t) {
    // The whole table is searched for the art before a free slot is considered. Taking the first
    // free slot at once could give one art two slots, with old values left in one of them.
    for (TLearnCondRec &e : t->LearnConditions)
      if (e.ArtId != 0 && e.ArtId == artId) {
        entry = &e;
        break;
      }
    if (!entry)
      for (TLearnCondRec &e : t->LearnConditions)
        if (e.ArtId == 0) {
          e.ArtId = artId;
          entry = &e;
          break;
        }
  }
  // The rest is pairs of a one-byte index and a value. They are read even without a slot, so a
  // negative value is refused in that case too.
  while (!r.Empty()) {
    const uint8_t index = r.Byte();
    const int32_t value = r.Count("negative art parameter");
    if (entry && index < kArtParameterIndices)
      entry->Values[index] = value;
  }
}

void ApplyMaster(TPayloadReader &r) {
  const int32_t masterId = r.Count("negative master id");
  const std::string name = CutGbkText(r.Rest(), kApprenticeNameBytes);
  if (!zu_Role)
    return;
  // A player as master replaces an NPC as master, so the two ids are not set together.
  zu_Role->MasterNpcId = 0;
  zu_Role->MasterRoleId = masterId;
  zu_Role->MasterName = name;
}

void ApplyApprenticeList(TPayloadReader &r) {
  // Emptied first, so a list shorter than the last one leaves no former apprentices behind it.
  if (zu_Role)
    zu_Role->Apprentices.fill(TRoleApprentice{});
  for (int32_t n = 0; !r.Empty(); ++n) {
    // The check comes before the write: record 101 has n = 100 and fails here, not past the end of
    // the array.
    CheckedIndex(n, 0, kApprenticeRecords - 1, "apprentice record");
    const int32_t id = r.Count("negative apprentice id");
    const std::string name = CutGbkText(r.ShortString(), kApprenticeNameBytes);
    if (zu_Role)
      zu_Role->Apprentices[n] = TRoleApprentice{id, name};
  }
}

void ApplySchoolArtLimits(TPayloadReader &r) {
  TTeachingTables *t = TeachingTables();
  // A record is an art id in two bytes and its grade in one. The counter n belongs to the lambda,
  // which has to be mutable to advance it, and it advances with or without tables.
  r.ForEachRecord(3, TTeachingTables::kSchoolArts, [&, n = 0](const std::string &b) mutable {
    TPayloadReader rec(b);
    const uint16_t id = rec.Word();
    const uint8_t value = rec.Byte();
    if (t)
      t->CreatedArtGrades[n] = TCreatedArtGrade{id, value};
    ++n;
  });
}

void ApplySchoolTraits(TPayloadReader &r) {
  StageApprentice.SchoolTraitsReady = true;
  for (int32_t n = 0; !r.Empty(); ++n) {
    CheckedIndex(n, 0, kSchoolTraits - 1, "school trait");
    // Traits travel as a byte raised by 100 so that they can be negative: 100 means 0, 85 means
    // -15 and 120 means 20.
    StageApprentice.SchoolTraits[static_cast<std::size_t>(n)] = static_cast<int16_t>(r.Byte() - 100);
  }
}

void ApplyCharacterSwitches(TPayloadReader &r) {
  // Six bytes a record: the role id in four, then the switch and its value. SIZE_MAX sets no limit
  // on how many records may come.
  r.ForEachRecord(6, SIZE_MAX, [](const std::string &b) {
    TPayloadReader rec(b);
    const int32_t roleId = rec.Count("negative role id");
    const uint8_t sw = rec.Byte(), value = rec.Byte();
    Tzu_Man *man = zu_ManManager ? zu_ManManager->GetMan(zu_ManManager->IndexOfId(roleId)) : nullptr;
    // This return leaves only the lambda: an unknown character or a switch outside 1..10 skips its
    // own record and the rest are still applied.
    if (!man || sw < 1 || sw > 10)
      return;
    const uint8_t on = value == 1 ? 1 : 0;
    const bool own = man->IsOwn();
    if (sw <= 2) {
      // Switches count from 1 and the array from 0. Only the value 1 turns a switch on; any other
      // turns it off.
      SwitchesOf(roleId).On[sw - 1] = on;
    } else if (sw == 3) {
      // For the own character switch 3 is not stored here; only the battle is told. The battle
      // gets the value as received, not the 0 or 1 made from it.
      if (!own)
        SwitchesOf(roleId).On[2] = on;
      // The battle takes it too, unless its kind forbids it (it says so).
      if (RO_Fight)
        ApplyFlag3ToFighter(roleId, value);
    } else {
      SwitchesOf(roleId).On[sw - 1] = on;
      // Switches 4..10 become the fighter conditions 21..27, and only for other characters, never
      // for the own one.
      if (!own && RO_Fight)
        ApplyFlagToFighterCondition(roleId, value, sw + 17);
    }
  });
}

void ApplyLearnNumbers(TPayloadReader &r) {
  const uint16_t art = r.Word(), level = r.Word();
  const int32_t proficiency = r.Int32();
  const uint16_t points = r.Word(), energy = r.Word();
  if (!Rav_StudyWugon)
    return;
  // The window takes the five numbers as one text with an @ after each, the last included: art
  // 120, level 3, proficiency 450, points 10 and energy 25 give "120@3@450@10@25@".
  Rav_StudyWugon->ApplyLearnResult(IntToStr(art) + "@" + IntToStr(level) + "@" + IntToStr(proficiency) + "@" +
                                   IntToStr(points) + "@" + IntToStr(energy) + "@");
}

} // namespace

void HandleApprenticeMessage(TStageHandlers &, uint8_t subCode, const std::string &payload) {
  TPayloadReader r(payload);
  // The texts in each answer list stand in the order of the server's answer numbers, so a new text
  // may only go at the end. An unknown sub-code is ignored with its payload unread.
  switch (subCode) {
  case 12:
    return ShowTeachableArts(r);
  case 13:
    return ApprenticeAnswerLine(r.Byte(), {"对方愿意收你为徒", "对方不愿意收你为徒", "对方师徒关系未打开 不能收徒",
                                           "对方尚未达到收徒资格", "对方已经达到收徒上限"});
  case 14:
    return ApprenticeAnswerLine(r.Byte(), {"对方愿意拜你为师", "对方不愿意拜你为师", "对方师徒关系未打开 不能拜师",
                                           "对方已经有门派或师承", "你已经达到收徒上限"});
  case 15:
    return ApplySchoolRulesText(r);
  case 16:
    return AskApprenticeRequest(r);
  case 17:
    return ApplyMasterInvitation(r);
  case 18:
    return ApprenticeAnswerLine(r.Byte(), {"开除徒弟成功", "寄给该徒弟的警告函未达3封,开除徒弟失败"});
  case 19:
    return HandleExpelledByMaster();
  case 20:
    return ApprenticeAnswerLine(r.Byte(),
                                {"寄发警告函成功", "你今天已经寄过警告函给该徒弟了,寄发警告函失败",
                                 "你今天已经寄过3封警告函了,寄发警告函失败",
                                 "你已经寄过3封警告函给该徒弟 寄发警告函失败", "对方物品已满 寄发警告函失败"});
  case 21:
    return ApprenticeLine("你的师父寄警告函给你  目前你已经收到" + IntToStr(r.Byte()) + "封警告函了");
  case 22:
    return ApprenticeLine("取消警告函成功");
  case 23:
    return ApprenticeLine("你的师父寄取消警告函给你");
  case 24:
    return ApplySchoolArtParameters(r);
  case 25:
    return ApplyMaster(r);
  case 26:
    return ApplyApprenticeList(r);
  case 27:
    return ApplySchoolArtLimits(r);
  case 28:
    return ApplySchoolTraits(r);
  case 29:
    return ApplyCharacterSwitches(r);
  case 30:
    return ApplyLearnNumbers(r);
  default:
    return;
  }
}

} // namespace zu
