// Life-skill training from a book, the item in use, the hired owl and its
// marks, the stove servant's dismissal, the numbered-choice talk, the
// practice experts who follow a character and the important notice
// (message 188 sub-codes 54..62 and 66).
#include <string>

#include "base/clock.h"
#include "base/errors.h"
#include "base/pstring.h"
#include "data/session/stored_items.h"
#include "data/tables/zu_itemtable.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/work/zu_lifeskill_messages.h"
#include "features/growth/trav_drillwugon.h"
#include "features/services/tmox_goldstoveform.h"
#include "features/services/tmox_highlevelskill.h"
#include "features/services/tmox_importantmes.h"
#include "features/social/trav_orgwindows.h"
#include "gui/manager/tzu_cursor.h"
#include "hud/chat/tzu_noteform.h"
#include "net/zu_payload_reader.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"
#include "world/role/zu_role_workstate.h"

namespace zu {

namespace {

// Valid slots run from 0 to 10. ApplyLifeSkillTraining checks the slot byte against this count
// before it indexes LifeSkills.
constexpr int32_t kBaseSkillSlots = 11;
constexpr int32_t kBaseSkillSumCap = 400;
constexpr uint16_t kTrainingEnergyFloor = 40;
// Both ends belong to the band: 59000 and 59999 become figure followers, while 58999 and 60000
// become extra followers.
constexpr uint16_t kSecondExpertLow = 59000, kSecondExpertHigh = 59999;

void MarksLine(const std::string &text) { SystemNote(text); }

Tzu_Man *ManOnMap(int32_t roleId) { return zu_ManManager ? zu_ManManager->FindMan(roleId) : nullptr; }

// The line is shown even when there is no skill object to stop. Clearing practiceTimer also makes
// PractisingPastTheBook answer false until the timer is set again.
void StopPractising(const char *line) {
  if (mox_HighLevelSkill) {
    mox_HighLevelSkill->actionCounter = 0;
    // The book practice repeats while its timer runs.
    mox_HighLevelSkill->practiceTimer = 0;
  }
  MarksLine(line);
}

// A base-book practice runs: the book's band caps the level it trains (70
// for the first series, 99 for the second).
bool PractisingPastTheBook(uint8_t level) {
  const Tmox_HighLevelSkill *h = mox_HighLevelSkill.get();
  if (!h || h->practiceTimer == 0 || h->practiceMode != 2 || h->secondSetBook != 0)
    return false;
  // The cap itself is still allowed: with baseBand 1, level 99 goes on and 100 stops; with another
  // band, 70 goes on and 71 stops.
  return level > (h->baseBand == 1 ? 99 : 70);
}

// Reads slot, level, experience and energy in wire order, and all of them before the role is
// tested. The new values are stored first because the stop checks below look at the role after
// this step.
void ApplyLifeSkillTraining(TPayloadReader &r) {
  const int32_t slot = CheckedIndex(r.Byte(), 0, kBaseSkillSlots - 1, "life-skill slot");
  const uint8_t level = r.Byte();
  const int32_t experience = r.Count("negative life-skill experience");
  const uint16_t energy = r.Word();
  if (!zu_Role)
    return;
  zu_Role->LifeSkills[slot].Level = level;
  zu_Role->LifeSkills[slot].Exp = experience;
  zu_Role->SetAttribute(22, energy);
  if (zu_Cursor && zu_Cursor->Shape != 0)
    MarksLine("生活技能 修练中...");
  // The sum already includes the level just stored, so a step from 399 to 400 stops the practice.
  // The book check is skipped then, which leaves one level-related line at most.
  if (zu_Role->SumBaseSkillLevels() >= kBaseSkillSumCap)
    StopPractising("已超过技能修练等级");
  else if (PractisingPastTheBook(level))
    StopPractising("修练技能等级不符");
  // Tested apart from the level checks, so a second line can follow theirs. Jing is read after
  // attribute 22 was written; 40 is still enough, 39 is not.
  if (zu_Role->Jing < kTrainingEnergyFloor)
    StopPractising("精不足 无法修炼");
}

// Id 0 means no item is in use: the name and time are cleared and no line is shown. Otherwise the
// name is stored with the current clock value, and the line appears even without the skill object.
void SetItemInUse(TPayloadReader &r) {
  const uint16_t id = r.Word();
  Tmox_HighLevelSkill *h = mox_HighLevelSkill.get();
  if (id == 0) {
    if (h) {
      h->inUseName.clear();
      h->inUseTime = 0;
    }
    return;
  }
  const std::string name = ItemNameOf(id);
  if (h) {
    h->inUseName = name;
    h->inUseTime = zu_NowTime;
  }
  MarksLine(name + " 使用中");
}

void ReportOwlFind(TPayloadReader &r) {
  // The find is taken as one 7-byte record, so the count can be picked by its position while the
  // id is read from the front.
  const std::string record = r.Bytes(7);
  TPayloadReader rec(record);
  const uint16_t id = rec.Word();
  const uint8_t count = static_cast<uint8_t>(record[5]); // the count's low byte
  MarksLine("你的枭找到了" + IntToStr(count) + "个" + ItemNameOf(id));
}

void HandleServantDismissed() { GoldStoveServantDismissed(); }

// 58 and 59: role ids until fewer than four bytes are left.
void SetOwlMarks(TPayloadReader &r, uint8_t on) {
  // Remembers whether a listed role was on this map. Ids of absent people are skipped and do not
  // raise OwlChanged. With 10 bytes, two ids are read and the last two bytes are left.
  bool found = false;
  while (r.Left() >= 4) {
    const int32_t id = r.Int32();
    if (!ManOnMap(id))
      continue;
    SwitchesOf(id).OwlMark = on;
    found = true;
  }
  // Clearing marks (58) leaves OwlChanged alone; setting them (59) raises it once, after the whole
  // list.
  if (on && found)
    zu_RoleWork.OwlChanged = 1;
}

void OpenNpcChoiceTalk(TPayloadReader &r) {
  const uint8_t encounter = r.Byte();
  const uint8_t outcome = r.Byte();
  // The talk is dropped, not kept for later, while this window exists.
  if (Rav_DrillWugon)
    return;
  OpenRoadsideTalk(encounter, outcome);
}

void ApplyExpertFollowers(TPayloadReader &r) {
  // Each 8-byte record holds a role id and a follower code. A return inside the lambda ends that
  // record only, so one person missing from the map does not stop the rest.
  r.ForEachRecord(8, SIZE_MAX, [](const std::string &b) {
    TPayloadReader rec(b);
    const int32_t id = rec.Count("negative role id");
    const int32_t code = CheckedIndex(rec.Count("negative follower code"), 0, 65535, "follower code");
    Tzu_Man *man = ManOnMap(id);
    if (!man)
      return;
    // Code 0 does not say which kind of follower leaves, so both are removed. The line is for the
    // own character only.
    if (code == 0) {
      man->RemoveExtraFollower();
      man->RemoveFigureFollower();
      if (man->IsOwn())
        MarksLine("高手已离开, 从此要自食其力练功了");
    } else if (code >= kSecondExpertLow && code <= kSecondExpertHigh) {
      man->AttachFigureFollower(static_cast<uint32_t>(code));
    } else {
      man->AttachExtraFollower(static_cast<uint32_t>(code));
    }
  });
}

} // namespace

// Each sub-code reads the same reader from its start. 57 and 60 use no payload, 66 takes the
// payload whole as its text, and unlisted sub-codes are ignored.
void HandleLifeSkillMarksMessage(TStageHandlers &, uint8_t subCode, const std::string &payload) {
  TPayloadReader r(payload);
  switch (subCode) {
  case 54:
    return ApplyLifeSkillTraining(r);
  case 55:
    return SetItemInUse(r);
  case 56:
    return ReportOwlFind(r);
  case 57:
    return HandleServantDismissed();
  case 58:
    return SetOwlMarks(r, 0);
  case 59:
    return SetOwlMarks(r, 1);
  case 60:
    MarksLine("你雇用的枭已经飞走了");
    zu_RoleWork.OwlChanged = 1;
    return;
  case 61:
    return OpenNpcChoiceTalk(r);
  case 62:
    return ApplyExpertFollowers(r);
  case 66:
    // The marquee keeps the text to run again once the queue is empty.
    return ShowImportantNotice(payload);
  default:
    return;
  }
}

} // namespace zu
