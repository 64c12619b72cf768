// Resource work of the advanced life skills: which gathering tool does which
// work and how far it reaches, the results of the work cycles, exploring
// resources, authorising workers and inviting a player for a repair.
#include <string>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/error_log.h"
#include "base/errors.h"
#include "base/le.h"
#include "data/tables/zu_itemtable.h"
#include "features/sea/trav_itemnpcmanager.h"
#include "features/services/tdul_compos.h"
#include "features/services/tdul_work.h"
#include "features/services/tmox_highlevelskill.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/lists/trav_form.h"
#include "net/requests/zu_msgsender.h"
#include "text/gbk_cut.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

bool IsOreTool(uint16_t id) { return id == 45204 || id == 45259 || id == 45311; }
bool IsWoodTool(uint16_t id) { return id == 45251 || id == 45302 || id == 45354; }
bool IsFishTool(uint16_t id) { return id == 45211 || id == 45266 || id == 45318; }

// The first life-skill record of a kind and grade; -1 when none.
int32_t RecordOf(uint8_t kind, uint8_t grade) {
  if (!zu_Role)
    return -1;
  for (int32_t i = 0; i <= 15; ++i) {
    const TRoleHighLifeSkill &r = zu_Role->HighLifeSkills[i];
    if (r.Skill == kind && r.Group == grade)
      return i;
  }
  return -1;
}

// The resources of a life skill and grade are the thirty item ids after a
// base: the explore list shows their names and the explore request sends
// the chosen one. 0 for a skill that explores nothing.
int32_t ResourceBase(uint8_t kind, uint8_t grade) {
  switch (kind) {
  case 6: // mining: sun, moon and star stones
    return grade >= 1 && grade <= 3 ? 59000 + 33 * (grade - 1) : 0;
  case 1: // lumbering: sun, moon and star wood
    return grade >= 1 && grade <= 3 ? 59300 + 33 * (grade - 1) : 0;
  case 9: // farming: sun, moon and star seeds
    return grade >= 1 && grade <= 3 ? 59600 + 33 * (grade - 1) : 0;
  case 10: // fishing has one list
    return 59500;
  default:
    return 0;
  }
}

// The character under the mouse when a pick's click lands.
Tzu_Man *ClickedMan() { return dynamic_cast<Tzu_Man *>(zu_MenuHandler ? zu_MenuHandler->Hover : nullptr); }

} // namespace

bool Tmox_HighLevelSkill::ToolMatchesWorkKind(uint16_t toolId, uint8_t kind) {
  return (IsOreTool(toolId) && kind == 3) || (IsWoodTool(toolId) && kind == 1) || (IsFishTool(toolId) && kind == 2);
}

bool Tmox_HighLevelSkill::InWorkRange(int32_t mouseX, int32_t mouseY) {
  if (!zu_Role || zu_Role->WorkItemId == 0)
    return true;
  const Tzu_Man *own = Tzu_Role::OwnMan();
  if (!own)
    return false;
  const int32_t viewX = zu_MapCtrl ? zu_MapCtrl->ViewX : 0, viewY = zu_MapCtrl ? zu_MapCtrl->ViewY : 0;
  const int64_t dx = (own->GetX() - viewX) - mouseX, dy = (own->GetY() - viewY) - mouseY;
  const uint16_t tool = static_cast<uint16_t>(zu_Role->WorkItemId);
  const int64_t limit = IsOreTool(tool) || IsWoodTool(tool) ? 12800 : IsFishTool(tool) ? 32400 : 32800;
  return dx * dx + dy * dy <= limit;
}

bool Tmox_HighLevelSkill::HasLifeSkillLevel(uint8_t grade, uint8_t kind, uint16_t minLevel) const {
  if (!zu_Role)
    return false;
  const bool anyGrade = grade == 20 || grade == 24;
  const uint8_t wanted = grade >= 21 && grade <= 23 ? static_cast<uint8_t>(grade - 20) : grade;
  for (const TRoleHighLifeSkill &r : zu_Role->HighLifeSkills)
    if (r.Skill == kind && (anyGrade || r.Group == wanted) && r.Level >= minLevel)
      return true;
  return false;
}

void Tmox_HighLevelSkill::HandleWorkResult(const std::string &p) {
  if (p.size() < 10)
    throw ERangeError("work result of " + std::to_string(p.size()) + " bytes");
  const uint16_t item = GetU16LE(p.data());
  const uint8_t count = static_cast<uint8_t>(p[2]), grade = static_cast<uint8_t>(p[3]),
                kind = static_cast<uint8_t>(p[4]), level = static_cast<uint8_t>(p[5]);
  const int32_t experience = static_cast<int32_t>(GetU32LE(p.data() + 6));
  if (count == 0) {
    if (const char *line = GatherFailureLine(workKind))
      SystemNote(line);
  } else {
    SystemNote("得到 " + CutGbkText(zu_ItemTable ? ItemRecordOf(item).name() : std::string(), 69));
    if (zu_Role)
      zu_Role->ChangeItemCount(item, count, 0);
  }
  // A result for a record the character does not have changes no record.
  const int32_t n = RecordOf(kind, grade);
  if (n < 0) {
    LogError("work result for a missing life skill " + std::to_string(kind) + "/" + std::to_string(grade));
    return;
  }
  TRoleHighLifeSkill &r = zu_Role->HighLifeSkills[n];
  r.Exp = experience;
  r.Level = level;
  updatedRecord = static_cast<uint8_t>(n + 1);
  updateTime = zu_NowTime;
}

std::string Tmox_HighLevelSkill::ResourceName(uint8_t kind, uint8_t grade, int32_t n) {
  const int32_t base = ResourceBase(kind, grade);
  if (base == 0 || n < 0 || n >= 30 || !zu_ItemTable)
    return std::string();
  return ItemRecordOf(static_cast<uint16_t>(base + n + 1)).name();
}

void Tmox_HighLevelSkill::ShowResourceList(uint8_t kind, uint8_t grade) {
  const int32_t n = RecordOf(kind, grade);
  const int32_t tier = n < 0 ? 0 : SkillTierOf(zu_Role->HighLifeSkills[n].Level);
  if (tier == 0) {
    SystemNote("此进阶技能等级不足 无法探勘");
    return;
  }
  if (!Rav_Form)
    return;
  TRav_Form &f = *Rav_Form;
  f.SetBounds(280, 140, 295, 326);
  f.Background = "cwugon2";
  f.Title = "请选择欲探勘的资源";
  f.TitleColor = 1397;
  f.TitleLarge = true;
  f.TitleY = 22;
  f.LineColor = 31;
  f.OnChoose = [](int32_t line) {
    if (Rav_Form)
      Rav_Form->ChooseExploreResource(line);
  };
  if (ResourceBase(kind, grade) != 0)
    for (int32_t i = 0; i < tier && i < 30; ++i)
      f.AddLine(ResourceName(kind, grade, i));
  f.ShowList(2);
  f.SetLineHeight(20);
  f.SetFirstLineTop(58);
}

void Tmox_HighLevelSkill::AuthoriseClickedPlayer() {
  const Tzu_Man *man = ClickedMan();
  if (!man || (zu_ManManager && man == zu_ManManager->OwnMan) || (zu_Role && man->RoleId == zu_Role->RoleId))
    return;
  // The area the area click stored: a slot holding the player refuses, and
  // so does a fifth worker; else the permission is asked for.
  const int32_t areaId = zu_CommandForm ? zu_CommandForm->PendingObjectId : 0;
  const TRav_ItemNpc *area = Rav_ItemNpcManager
                                 ? Rav_ItemNpcManager->ObjectAt(Rav_ItemNpcManager->IndexOfObject(areaId, mokWorkArea))
                                 : nullptr;
  if (!area)
    return;
  bool free = false;
  for (std::size_t w = 1; w < 5; ++w) {
    if (area->Workers[w] == man->RoleId) {
      SystemNote("此人已被授权在此资源区工作");
      return;
    }
    free = free || area->Workers[w] == 0;
  }
  if (!free) {
    SystemNote("授权人数已满");
    return;
  }
  if (!zu_MsgSender)
    return;
  std::string d;
  PutU16LE(d, static_cast<uint16_t>(areaId));
  PutI32LE(d, man->RoleId);
  zu_MsgSender->SendWorkPermission(d);
}

void Tmox_HighLevelSkill::InviteClickedPlayer() {
  const Tzu_Man *man = ClickedMan();
  if (!man)
    return;
  const bool self = (zu_ManManager && man == zu_ManManager->OwnMan) || (zu_Role && man->RoleId == zu_Role->RoleId);
  if (!self && man->Team) {
    SystemNote("对方在组队状态下,无法邀请");
    return;
  }
  if (self)
    invitedSelf = 1;
  invitationSent = 1;
  repairPartner = man->RoleId;
  std::string data;
  PutI32LE(data, man->RoleId);
  PutU16LE(data, zu_CommandForm ? zu_CommandForm->UsedItemId : 0);
  PutU16LE(data, zu_CommandForm ? zu_CommandForm->UsedItemValue : 0);
  data += static_cast<char>(zu_CommandForm ? zu_CommandForm->UsedItemQuality : 0);
  if (zu_MsgSender)
    zu_MsgSender->SendWorkInvite(data);
}

void Tmox_HighLevelSkill::BeginRepairInvite() {
  if (!zu_Cursor)
    return;
  zu_Cursor->SetShape(6);
  zu_Cursor->BeginTargetPick([] {
    if (mox_HighLevelSkill)
      mox_HighLevelSkill->InviteClickedPlayer();
  });
}

} // namespace zu
