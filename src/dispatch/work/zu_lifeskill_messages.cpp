// The advanced life skills' answers (message 189): exploring for resource
// areas with the radar, authorising workers, the skill records, practice
// steps, restoring items, the alchemy stove and its servant, and the eleven
// base life skills.
#include "dispatch/work/zu_lifeskill_messages.h"

#include <string>
#include <vector>

#include "base/error_log.h"
#include "base/errors.h"
#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "dispatch/stage_handlers.h"
#include "features/sea/trav_itemnpc.h"
#include "features/sea/trav_itemnpcmanager.h"
#include "features/services/tmox_goldstoveform.h"
#include "features/services/tmox_highlevelskill.h"
#include "features/services/tmox_radar.h"
#include "gui/manager/tzu_cursor.h"
#include "hud/chat/tzu_noteform.h"
#include "net/zu_payload_reader.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"
#include "world/role/zu_role_workstate.h"

namespace zu {

namespace {

constexpr int32_t kAdvancedSkillRecords = 16;
constexpr int32_t kBaseLifeSkills = 11;
constexpr uint16_t kPracticeEnergyFloor = 40;
constexpr uint8_t kEnergyAttributeCode = 22;

void LifeSkillLine(const std::string &text) { SystemNote(text); }

// The radar's distance row, 0 (here) to 5 (far): a larger byte reads as far.
uint8_t RadarDistance(uint8_t b) {
  if (b > 5)
    LogError("radar distance " + std::to_string(b) + " outside 0..5");
  return b > 5 ? 5 : b;
}

std::string AreaWorkerName(int32_t id) {
  const Tzu_Player *p = zu_PlayerManager ? zu_PlayerManager->GetPlayer(zu_PlayerManager->IndexOfId(id)) : nullptr;
  return p ? p->GetName() : std::string();
}

void ReportResourceExploration(TPayloadReader &r) {
  switch (r.Byte()) {
  case 1: {
    TRadarReading reading;
    reading.distance = RadarDistance(r.Byte());
    reading.direction = r.Byte();
    reading.areaId = r.Word();
    return ShowRadarReading(reading);
  }
  case 2:
    return LifeSkillLine("已经没有资源可探勘了");
  case 3:
    return LifeSkillLine("你目前的资源区已经有3个了 不能在探勘了");
  default:
    return;
  }
}

void ReportAreaAuthorisation(TStageHandlers &ctrl, TPayloadReader &r) {
  const int32_t roleId = r.Count("negative role id");
  const uint8_t result = r.Byte();
  const uint16_t area = r.Word();
  switch (result) {
  case 1:
    if (roleId == ctrl.ownRoleId) {
      zu_RoleWork.AuthorisedArea = area;
      LifeSkillLine("你已被授权在此资源区工作");
    } else {
      LifeSkillLine(AreaWorkerName(roleId) + "已被授权使用此资源区");
    }
    return;
  case 2:
    return LifeSkillLine("人数已满 授权失败");
  case 3:
    return LifeSkillLine("被授权人技能不足 授权失败");
  case 4:
    return LifeSkillLine("对方在别的资源区已被授权 一个人只能被授权一个工作区");
  default:
    return;
  }
}

void ApplyAdvancedSkillRecords(TPayloadReader &r) {
  // A 17th or a cut record is refused before any slot changes.
  if (r.Left() % 8 != 0 || r.Left() / 8 > static_cast<std::size_t>(kAdvancedSkillRecords))
    throw ERangeError("advanced-skill records of " + std::to_string(r.Left()) + " bytes");
  int32_t n = 0;
  r.ForEachRecord(8, kAdvancedSkillRecords, [&](const std::string &b) {
    TPayloadReader rec(b);
    TRoleHighLifeSkill s;
    s.Group = rec.Byte();
    s.Skill = rec.Byte();
    s.Level = rec.Word();
    s.Exp = rec.Int32();
    if (zu_Role)
      zu_Role->HighLifeSkills[n] = s;
    ++n;
  });
}

void DeleteAdvancedSkill(TPayloadReader &r) {
  const uint8_t group = r.Byte(), skill = r.Byte();
  if (zu_Role)
    zu_Role->DeleteHighLifeSkill(group, skill);
}

bool PracticeCursorBusy() { return zu_Cursor && zu_Cursor->Shape != 0; }

void ApplyAdvancedPractice(TPayloadReader &r) {
  const uint8_t group = r.Byte(), skill = r.Byte(), level = r.Byte();
  const int32_t experience = r.Int32();
  const uint16_t energy = r.Word();
  if (!zu_Role)
    return;
  for (TRoleHighLifeSkill &s : zu_Role->HighLifeSkills)
    if (s.Group == group && s.Skill == skill) {
      s.Exp = experience;
      s.Level = level;
      break;
    }
  zu_Role->SetAttribute(kEnergyAttributeCode, energy);
  if (zu_Role->Jing < kPracticeEnergyFloor) {
    if (mox_HighLevelSkill)
      mox_HighLevelSkill->actionCounter = 0;
    LifeSkillLine("精不足 无法修炼");
  }
  if (PracticeCursorBusy())
    LifeSkillLine("进阶技能 修练中...");
}

void ShowAreaWorkers(TPayloadReader &r) {
  const uint16_t area = r.Word();
  // The ids are kept only by an area placed on this map, in its four worker
  // slots after the owner: ids past the fourth are not read.
  TRav_ItemNpc *placed =
      Rav_ItemNpcManager ? Rav_ItemNpcManager->ObjectAt(Rav_ItemNpcManager->IndexOfObject(area, 21)) : nullptr;
  std::vector<int32_t> ids;
  while (!r.Empty() && ids.size() < 4)
    ids.push_back(r.Count("negative worker id"));
  if (!r.Empty())
    LogError("message 189 sub-code 9: more than four workers, the rest ignored");
  // The list replaces the area's workers; the owner in slot 0 stays.
  if (placed)
    for (std::size_t i = 0; i < 4; ++i)
      placed->Workers[i + 1] = i < ids.size() ? ids[i] : 0;
  // The window lists the names the player list knows.
  std::vector<std::string> names;
  for (const int32_t id : ids) {
    std::string name = AreaWorkerName(id);
    if (!name.empty())
      names.push_back(std::move(name));
  }
  ShowAreaWorkerNames(names);
}

void ReportRestoreResult(TPayloadReader &r) {
  LifeSkillLine(r.Byte() == 1 ? "还原成功" : "还原失败");
  // The entry picked from the restore list leaves the bag: a free one, else
  // one placed on the shortcut bar.
  const Tmox_HighLevelSkill *h = mox_HighLevelSkill.get();
  if (zu_Role && h && h->choiceIndex < h->restoreList.size() && h->choiceIndex <= 500) {
    const Tmox_HighLevelSkill::TRestoreEntry &e = h->restoreList[h->choiceIndex];
    if (zu_Role->RemoveItem(e.itemId, e.value, e.quality, 0) == 0)
      zu_Role->RemoveItem(e.itemId, e.value, e.quality, 20);
  }
  r.ForEachRecord(5, SIZE_MAX, [](const std::string &b) {
    TPayloadReader rec(b);
    const uint16_t id = rec.Word(), value = rec.Word();
    const uint8_t quality = rec.Byte();
    if (zu_Role)
      zu_Role->AddItem(id, value, quality, 0);
  });
}

void SetAlchemyStoveState(TPayloadReader &r) {
  const uint8_t mode = r.Byte();
  const uint16_t level = r.Word();
  const int32_t experience = r.Count("negative stove experience");
  zu_RoleWork.StoveMode = mode;
  zu_RoleWork.StoveLevel = static_cast<uint8_t>(CheckedIndex(level, 0, 255, "stove level"));
  zu_RoleWork.StoveExp = experience;
}

// 36: product (0 for a failed piece), value, quality, count; the furnace
// adds the goods and goes on with the next piece or stops.
void ReportSynthesisResult(TPayloadReader &r) {
  const uint16_t id = r.Word(), value = r.Word();
  const uint8_t quality = r.Byte(), count = r.Byte();
  GoldStovePieceResult(id, value, quality, count);
}

void ApplyLifeSkillRecords(TPayloadReader &r) {
  if (!zu_Role)
    return;
  for (TRoleLifeSkill &s : zu_Role->LifeSkills)
    s = TRoleLifeSkill{};
  for (int32_t i = 0; i < kBaseLifeSkills; ++i) {
    TRoleLifeSkill s;
    s.Level = r.Byte();
    s.Exp = r.Int32();
    zu_Role->LifeSkills[i] = s;
  }
}

} // namespace

void HandleAdvancedLifeSkillMessage(TStageHandlers &ctrl, uint8_t subCode, const std::string &payload) {
  TPayloadReader r(payload);
  switch (subCode) {
  case 1:
    return ReportResourceExploration(r);
  case 3:
    return ReportAreaAuthorisation(ctrl, r);
  case 4:
    return ApplyAdvancedSkillRecords(r);
  case 5: {
    const uint8_t distance = RadarDistance(r.Byte());
    if (mox_Radar)
      mox_Radar->Distance = distance;
    return;
  }
  case 6:
    if (mox_HighLevelSkill)
      mox_HighLevelSkill->HandleWorkResult(payload);
    return;
  case 7:
    return DeleteAdvancedSkill(r);
  case 8:
    return ApplyAdvancedPractice(r);
  case 9:
    return ShowAreaWorkers(r);
  case 10:
    return ReportRestoreResult(r);
  case 19:
    if (mox_HighLevelSkill)
      mox_HighLevelSkill->HandlePracticeResult(payload);
    return;
  case 34:
    return SetAlchemyStoveState(r);
  case 35:
    GoldStovePieceStarted();
    return;
  case 36:
    return ReportSynthesisResult(r);
  case 37:
    return ApplyLifeSkillRecords(r);
  default:
    return;
  }
}

} // namespace zu
