// What learning, self-practice and casting did to the own character: new
// maximum vitals (99), a learning step (104), the inner force (111), a
// self-practice step (112), an art set from outside (128) and a casting
// result (143).
#include <string>

#include "base/clock.h"
#include "base/errors.h"
#include "base/pstring.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "features/growth/tqi_kfmanager.h"
#include "features/growth/trav_drillwugon.h"
#include "features/growth/trav_studywugon.h"
#include "gui/manager/tzu_cursor.h"
#include "hud/chat/tzu_noteform.h"
#include "net/zu_payload.h"
#include "scene/zu_scene.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

constexpr auto LearningLine = &SystemNote;
constexpr int32_t kActionCursorSlot = 15;
constexpr int32_t kPracticeCursorSlot = 45;
constexpr uint16_t kPairedInnerArt = 2501;

// A 32-bit field the server sends as a non-negative value.
int32_t NonNegativeI32(const std::string &p, std::size_t at) {
  const int32_t v = PayloadI32(p, at);
  // The throw ends the calling handler at once: fields it has stored before this one stay, and
  // later ones are not read.
  if (v < 0)
    throw ERangeError("negative field at " + std::to_string(at));
  return v;
}

// The action cursor of a confirmed step: the file's cursor in the slot, in
// command mode, with the scene's action-cursor timer started.
void ShowActionCursor(int32_t slot, const char *file) {
  if (zu_Cursor)
    zu_Cursor->UseCursorFile(2, slot, file);
}

void StartActionTimer() {
  if (zu_SceneCtrl) {
    zu_SceneCtrl->WorkStart = zu_NowTime;
    zu_SceneCtrl->WorkInProgress = 1;
  }
}

// The range also guards the index into AdvSkills, where 8001 is entry 0 and 8015 is entry 14.
bool IsSpecialSkill(uint16_t id) { return id >= 8001 && id <= 8015; }

} // namespace

void TStageHandlers::OnMaxVitals(const std::string &p) {
  const uint16_t jingMax = PayloadU16(p, 0);
  if (zu_Role)
    zu_Role->JingMax = jingMax;
  // A negative value throws here with JingMax already stored, while the shen maximum and
  // RecommendLeft keep their old values. The fields are read and checked even when there is no
  // role.
  const int32_t qiMax = NonNegativeI32(p, 2);
  if (zu_Role)
    zu_Role->QiMax = qiMax;
  const uint16_t shenMax = PayloadU16(p, 6);
  const uint8_t recommendLeft = PayloadU8(p, 8);
  if (zu_Role) {
    zu_Role->ShenMax = shenMax;
    zu_Role->RecommendLeft = recommendLeft;
  }
}

void TStageHandlers::OnStudyResult(const std::string &p) {
  const uint16_t skill = PayloadU16(p, 0), level = PayloadU16(p, 2);
  const int32_t proficiency = PayloadI32(p, 4);
  const uint16_t points = PayloadU16(p, 8), jing = PayloadU16(p, 10);
  // Each number is followed by an @, the last one included, such as 1007@3@250@40@90@ for skill,
  // level, proficiency, points and jing. The study window and the role take the same text.
  const std::string text = IntToStr(skill) + "@" + IntToStr(level) + "@" + IntToStr(proficiency) + "@" +
                           IntToStr(points) + "@" + IntToStr(jing) + "@";
  // An existing study window takes the result over: the direct role update and the action cursor
  // below are both skipped.
  if (Rav_StudyWugon) {
    Rav_StudyWugon->ApplyLearnResult(text);
    return;
  }
  if (zu_Role)
    zu_Role->ApplyStudyResult(text, false);
  ShowActionCursor(kActionCursorSlot, skill == 1007 ? "cursor\\cur36_02.ani" : "cursor\\cur29_02.ani");
}

void TStageHandlers::OnInnerForce(const std::string &p) {
  const int32_t qi = NonNegativeI32(p, 0);
  if (zu_Role)
    zu_Role->Qi = qi;
  const int32_t neili = NonNegativeI32(p, 4);
  if (zu_Role)
    zu_Role->Neili = neili;
  const int32_t neiliMax = NonNegativeI32(p, 8);
  if (zu_Role)
    zu_Role->NeiliMax = neiliMax;
  // The condition is optional, and a 12-byte message leaves the stored one alone. From 32768 on it
  // would not fit the signed 16-bit field, so it is refused; the three force values are stored by
  // then.
  if (p.size() > 12) {
    const uint16_t condition = PayloadU16(p, 12);
    if (condition >= 32768)
      throw ERangeError("condition value " + std::to_string(condition));
    if (zu_Role)
      zu_Role->Conditions[4] = static_cast<int16_t>(condition);
  }
  LearningLine("内力:" + IntToStr(neili));
  ShowActionCursor(kActionCursorSlot, "cursor\\cur33_02.ani");
}

void TStageHandlers::OnPracticeResult(const std::string &p) {
  const uint16_t points = PayloadU16(p, 0), jing = PayloadU16(p, 2);
  if (zu_Role) {
    zu_Role->LearningPoints = points;
    zu_Role->Jing = jing;
  }
  const uint16_t skill = PayloadU16(p, 4), level = PayloadU16(p, 6);
  const int32_t proficiency = NonNegativeI32(p, 8);
  if (Rav_DrillWugon) {
    TOwnArtList &arts = Rav_DrillWugon->Arts;
    const int32_t row = arts.RowOf(skill);
    // An art that is not among the window's rows ends the handler. Points and jing are already
    // stored, but the role's skills, the cursor and the timer are left alone.
    if (row < 0)
      return;
    const auto at = static_cast<std::size_t>(row);
    // Levels and proficiencies are separate lists, so the row is checked against the length of
    // each.
    if (at < arts.levels.size())
      arts.levels[at] = level;
    if (at < arts.proficiencies.size())
      arts.proficiencies[at] = proficiency;
    // The check uses the jing stored at the top of this handler, so that store has to come first.
    // Refill items are used only in work state 1.
    if (zu_Role && zu_Role->IsRefillStatLow(zu_Role->Jing) && zu_Role->WorkState == 1)
      zu_Role->AutoUseRefillItems();
  }
  if (zu_Role) {
    if (IsSpecialSkill(skill)) {
      zu_Role->AdvSkills[skill - 8001].Level = level;
      zu_Role->AdvSkills[skill - 8001].Exp = proficiency;
    } else {
      // Only the first slot holding the art is updated, and an art the role lacks changes nothing.
      // Skill 0 is excluded so that it cannot match a slot whose id is 0.
      for (TRoleSkill &s : zu_Role->Skills)
        if (s.ArtId == skill && skill != 0) {
          s.Level = level;
          s.Exp = proficiency;
          break;
        }
    }
  }
  // This art is reported by a text line alone and gets neither the practice cursor nor the timer.
  if (skill == kPairedInnerArt) {
    LearningLine("双修内功 等级：" + IntToStr(level) + "，熟练度：" + IntToStr(proficiency));
    return;
  }
  if (!Rav_DrillWugon)
    return;
  // A stopped window or a cursor already in command kind 1 keeps its cursor. The timer below
  // starts in either case.
  const bool quiet = Rav_DrillWugon->stopped != 0 || (zu_Cursor && zu_Cursor->CommandKind == 1);
  if (!quiet && zu_Cursor) {
    // The file goes into the slot before the slot is selected, so the cursor shown is the practice
    // one.
    zu_Cursor->LoadCursorSlot(kPracticeCursorSlot, "cursor\\cur36_02.ani");
    zu_Cursor->SetShape(kPracticeCursorSlot);
    zu_Cursor->SetCommandMode(true);
  }
  StartActionTimer();
}

void TStageHandlers::OnSkillSet(const std::string &p) {
  const uint16_t skill = PayloadU16(p, 0), level = PayloadU16(p, 2);
  const int32_t proficiency = NonNegativeI32(p, 4);
  if (zu_Role)
    zu_Role->SetSkill(skill, level, proficiency);
}

void TStageHandlers::OnCastResult(const std::string &p) {
  // All fields are read before the role is touched, so a read that throws changes nothing.
  const uint16_t jing = PayloadU16(p, 0);
  const int32_t qi = PayloadI32(p, 2);
  const uint16_t shen = PayloadU16(p, 6);
  const int32_t neili = PayloadI32(p, 8);
  const int32_t proficiency = PayloadI32(p, 12);
  const uint16_t level = PayloadU16(p, 16);
  if (!zu_Role)
    return;
  Tzu_Role &r = *zu_Role;
  r.Neili = neili;
  // The three comparisons need the old values and must stay above the assignments. An unchanged
  // value gives no line, and the line names the new value, not the difference: jing going from 80
  // to 95 prints 95.
  if (jing != r.Jing)
    LearningLine("施展结果  精回复到" + IntToStr(jing));
  if (qi != r.Qi)
    LearningLine("施展结果  气回复到" + IntToStr(qi));
  if (shen != r.Shen)
    LearningLine("施展结果  神回复到" + IntToStr(shen));
  r.Jing = jing;
  r.Qi = qi;
  r.Shen = shen;
  for (TRoleSkill &s : r.Skills) {
    // CastingArt tells which skill the level and proficiency belong to. Rows with id 0 are passed
    // over, so with CastingArt at 0 no skill is changed and no skill line appears.
    if (s.ArtId != r.CastingArt || s.ArtId == 0)
      continue;
    s.Exp = proficiency;
    s.Level = level;
    const std::string name = QI_KFManager ? QI_KFManager->GetSkillName(s.ArtId) : std::string();
    LearningLine(name + "等级" + IntToStr(level) + "熟练度" + IntToStr(proficiency));
    return;
  }
}

void RegisterLearningHandlers(TMessageTable &table) {
  table.Register(99, "OnMaxVitals", &TStageHandlers::OnMaxVitals);
  table.Register(104, "OnStudyResult", &TStageHandlers::OnStudyResult);
  table.Register(111, "OnInnerForce", &TStageHandlers::OnInnerForce);
  table.Register(112, "OnPracticeResult", &TStageHandlers::OnPracticeResult);
  table.Register(128, "OnSkillSet", &TStageHandlers::OnSkillSet);
  table.Register(143, "OnCastResult", &TStageHandlers::OnCastResult);
}

} // namespace zu
