/*
 * Shows the own character on pages 0 to 10: basics and attributes, relations, partner values with
 * the weapon panel, resistances, then the skill grids. The constructor builds the labels once,
 * reached by caption or by grid row; Refresh then copies zu_Role and the player, faction and
 * organisation records into them and works out which pages exist (AdvancedMode, LastPage).
 * NextPage and PrevPage step over advanced skill pages without content, and Paint draws the figure
 * and the panels of pages 3 and 4. The free Info functions give portrait, status and text data
 * without needing a window.
 */
#include "features/growth/tzu_infoform.h"

#include <algorithm>

#include "base/clock.h"
#include "base/datetime.h"
#include "base/pstring.h"
#include "data/session/stage_session.h"
#include "data/tables/zu_npctable.h"
#include "features/growth/tzu_randompath.h"
#include "features/services/attribute_panels.h"
#include "features/services/tmox_highlevelskill.h"
#include "gui/gui_canvas.h"
#include "gui/kits/trav_scrollbar.h"
#include "gui/widgets/tzu_addbutton.h"
#include "gui/widgets/tzu_label.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "res/tzu_cachepicdb.h"
#include "text/gbk_cut.h"
#include "world/people/tty_pet.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_factionmanager.h"
#include "world/registries/tzu_orgmanager.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

std::unique_ptr<Tzu_InfoForm> zu_InfoForm;
std::array<Tzu_AddButton *, 6> InfoDeductButtons{};
Tzu_AddButton *InfoWeaponPointButton = nullptr;

namespace {

constexpr uint16_t kYellow = 0xFFE0, kWhite = 0xFFFF, kRed = 0xF800;

const char *const kLifeSkillNames[11] = {"伐木", "工匠", "织布", "裁缝", "猎人", "采矿",
                                         "打铁", "铸剑", "农夫", "捕鱼", "厨师"};
const char *const kInfoBasicNames[15] = {"基本刀法", "基本枪法", "基本剑法", "基本鞭法", "基本棍法",
                                         "基本内功", "基本刺术", "基本身法", "基本毒术", "基本医术",
                                         "基本阵法", "搏击格斗", "闪躲纵跃", "拆招卸力", "基本暗器"};
const char *const kRankWords[5] = {"无", "一阶", "二阶", "三阶", "四阶"};

std::string RankWord(int32_t rank) { return rank >= 1 && rank <= 4 ? kRankWords[rank] : "无"; }

std::string SchoolSkillName(int32_t school) {
  static const struct {
    int32_t school;
    const char *name;
  } kSkills[] = {{10, "佛法"}, {11, "侠义"}, {12, "断恶"}, {13, "博学"}, {14, "三圣"}, {15, "儒风"},
                 {19, "慈悲"}, {21, "奇门"}, {22, "教义"}, {23, "养生"}, {25, "清心"}, {26, "乞讨"},
                 {27, "尚武"}, {32, "威吓"}, {33, "谄媚"}, {36, "定性"}};
  for (const auto &s : kSkills)
    if (s.school == school)
      return s.name;
  return std::string();
}

// "yyyy/m/d,hh:mm" of a date-time.
std::string StampText(double t) {
  const DateParts d = DecodeDate(t);
  const TimeParts h = DecodeTime(t);
  return Format("%d/%d/%d,%.2d:%.2d", d.year, d.month, d.day, h.hour, h.min);
}

const Tzu_Player *OwnPlayer() {
  return zu_PlayerManager && zu_Role ? zu_PlayerManager->FindPlayer(zu_Role->RoleId) : nullptr;
}

// The portrait byte of the own character's look, as the attribute window
// reads it.
int32_t BodyPairOf(const Tzu_Role &r) {
  // The result is the row of kBodies in PaintCharacterFigure. Conditions 5 and 11 to 27 add up to
  // poison; 2, 3, 4, 6, 7 and 8 add up to injury. Poison wins over injury, and both win over
  // SelfCastrated: condition 3 alone gives 1 (inf002), conditions 3 and 5 together give 0
  // (inf001), and none of them gives 2, or 3 when SelfCastrated is 1.
  int32_t injury = 0, poison = r.Conditions[5];
  for (int32_t i : {2, 3, 4, 6, 7, 8})
    injury += r.Conditions[i];
  for (int32_t i = 11; i <= 27; ++i)
    poison += r.Conditions[i];
  if (injury != 0 && poison == 0)
    return 1;
  if (poison != 0)
    return 0;
  if (r.SelfCastrated == 1)
    return 3;
  return 2;
}

int32_t InfoPortraitPicture() {
  if (!zu_Role || !zu_CachePicDB)
    return -1;
  const Tzu_Man *own = Tzu_Role::OwnMan();
  const TInfoPortraitSlot s = InfoPortraitSlot(zu_Role->Sex, own ? own->GetLook() : 0, zu_Role->Look);
  return s.table < 0 ? -1 : zu_CachePicDB->GetFacePicture(s.table, s.row, s.number);
}

} // namespace

// Sex 1 and 2 choose tables 0 and 1. Certain looks take a picture of row 4 in place of the chosen
// portrait: 13 to 18 give numbers 11 to 16, and 140 to 145 give the same six. Other looks use row
// 1 and the portrait number, where 128 and up restart at 1: 5 stays 5, 128 becomes 1, 143 becomes
// 16. Numbers outside 1 to 16, such as 0 or 127, end as the empty slot.
TInfoPortraitSlot InfoPortraitSlot(int32_t sex, int32_t look, int32_t portrait) {
  TInfoPortraitSlot s;
  if (sex != 1 && sex != 2)
    return s;
  s.table = sex - 1;
  s.row = 4;
  if (look == 11 || look == 138)
    s.number = 2;
  else if (look == 12 || look == 139)
    s.number = 4;
  else if (look >= 13 && look <= 18)
    s.number = look - 2;
  else if (look >= 140 && look <= 145)
    s.number = look - 129;
  else {
    s.row = 1;
    s.number = portrait >= 128 ? portrait - 127 : portrait;
  }
  // A portrait number outside the table shows no portrait rather than
  // failing the frame.
  if (s.number < 1 || s.number > 16)
    s = TInfoPortraitSlot{};
  return s;
}

void PaintCharacterFigure(const Tzu_GrBasic &window, Tzu_RandomPath &path) {
  TGuiCanvas &c = GuiCanvas();
  const int32_t Left = window.Left, Top = window.Top;
  c.DrawPicture(InfoPortraitPicture(), true, Left + 103, Top + 130);
  path.Step();
  int32_t px = 0, py = 0;
  path.GetPoint(px, py);
  if (!zu_Role)
    return;
  static const char *const kBodies[4][2] = {
      {"inf001", "inf004"}, {"inf002", "inf005"}, {"inf003", "inf006"}, {"inf008", "inf009"}};
  const auto pair = static_cast<std::size_t>(BodyPairOf(*zu_Role));
  c.DrawPicture(c.PictureIndex(kBodies[pair][0]), true, Left + 86, Top + 239);
  // The marker is a 12 x 12 cell, the left one for frame 0 and the right one otherwise; the - 6
  // centres it on the path point.
  const int32_t column = path.Frame == 0 ? 0 : 12;
  c.DrawPictureRect(c.PictureIndex(kBodies[pair][1]), true, Rect(column, 0, column + 12, 12), Left + 86 + px - 6,
                    Top + 239 + py - 6);
}

// Order matters here: ShowPage at the end uses ScrollBar and the global buttons, so they are
// created first. The captions given to AddRow are also what Value looks rows up by in Refresh and
// FillRelations, so a caption has to be changed in both places together.
Tzu_InfoForm::Tzu_InfoForm() : TInfoFrame(kPages, 9) {
  const char *bodies[9] = {"inf001", "inf004", "inf002", "inf005", "inf003", "inf006", "inf008", "inf009", "inf007"};
  for (std::size_t i = 0; i < 9; ++i)
    bodyPictures_[i] = GuiCanvas().PictureIndex(bodies[i]);
  ScrollBar = new TRav_ScrollBar(this);
  ScrollBar->SetBounds(420, 166, 25, 170);
  ScrollBar->VisibleRows = 5;
  ScrollBar->SetVisible(false);
  for (int32_t i = 1; i <= 5; ++i) {
    auto *b = formkit::MakeButton<Tzu_AddButton>(this, 400, 147 + 20 * i, 11, 11, "lottery3");
    b->ID = i;
    b->OnClick = [i] { ResistancePointChoose(i); };
    b->SetVisible(false);
    InfoDeductButtons[static_cast<std::size_t>(i)] = b;
  }
  InfoWeaponPointButton = formkit::MakeButton<Tzu_AddButton>(this, 348, 290, 15, 15, "cwugon22");
  InfoWeaponPointButton->ID = 1;
  InfoWeaponPointButton->OnClick = [] {
    if (InfoWeaponPointButton)
      AttributeWeaponAdd(InfoWeaponPointButton->ID);
  };
  InfoWeaponPointButton->SetVisible(false);

  // Pages 0 and 1, the basics and the attributes.
  AddSharedRows();
  AddRow(1, 217, 255, 64, "武器强度", 300, 255, 96);
  AddRow(1, 217, 272, 64, "防具强度", 300, 272, 96);
  AddRow(1, 217, 289, 32, "杀气", 267, 289, 64);
  AddRow(1, 217, 306, 64, "学习点数", 307, 306, 80);
  AddRow(1, 217, 323, 64, "实战经验", 307, 323, 80);
  // Page 2, relations.
  int32_t y = 136;
  for (const char *c : {"配偶", "师承", "门派", "门派位阶"}) {
    AddRow(2, 217, y, 64, c, 287, y, 128);
    y += 17;
  }
  AddRow(2, 217, 204, 64, "门派技能", 289, 204, 64);
  AddRow(2, 233, 221, 32, "等级", 265, 221, 32, 2);
  AddRow(2, 305, 221, 64, "熟练度", 353, 221, 72, 2);
  y = 238;
  for (const char *c : {"组织", "组织位阶", "组织头衔", "PK值", "江湖历练", "善恶度"}) {
    AddRow(2, 217, y, 64, c, 287, y, 128);
    y += 17;
  }
  // Page 3, partners.
  y = 136;
  for (const char *c : {"配合度", "默契值", "合体对象", "自宫", "娱乐币"}) {
    AddRow(3, 217, y, 80, c, 309, y, 128);
    y += 17;
  }
  for (int32_t p = 5; p <= 10; ++p)
    BuildGrid(p);
  // The six rows of page 9 end at y = 238, so the status heading follows at 255 and its four lines
  // below it, in the same 17 pixel steps.
  AddLabel(9, 217, 255, 208, "-----------状态-----------", kYellow);
  for (int32_t i = 0; i < 4; ++i)
    StatusLines[static_cast<std::size_t>(i)] = AddLabel(9, 217, 272 + 17 * i, 224, "", kYellow);
  ShowPage();
}

Tzu_InfoForm::~Tzu_InfoForm() {
  // The global buttons are children of this window and go with it.
  InfoDeductButtons = {};
  InfoWeaponPointButton = nullptr;
}

// Builds the empty rows of a skill page, 5 to 10, from kGrids[page - 5]. FillGrids and Refresh
// index these rows by fixed numbers, so the counts must hold: 11 rows on pages 5 to 8, 6 on page 9
// and 12 on page 10. Page 5 starts at row 1 with top 136 and page 8 at row 0 with top 153, so both
// have their first row at y = 153.
void Tzu_InfoForm::BuildGrid(int32_t page) {
  struct Layout {
    const char *heading;
    int32_t headingWidth, levelX, valueX, firstRow, lastRow, rowTop, nameX, nameW, lvX, valX;
  };
  static const Layout kGrids[] = {
      {"一般技能", 64, 297, 363, 1, 11, 136, 233, 32, 293, 335},
      {"进阶技能", 192, 329, 383, 1, 11, 136, 217, 192, 323, 332},
      {"进阶技能", 64, 297, 363, 1, 11, 136, 217, 64, 293, 335},
      {nullptr, 0, 297, 363, 0, 10, 153, 217, 64, 293, 335},
      {nullptr, 0, 297, 363, 0, 5, 153, 217, 64, 293, 335},
      {"三阶技能", 320, 297, 363, 0, 11, 153, 234, 192, 297, 332},
  };
  const Layout &g = kGrids[page - 5];
  if (g.heading)
    AddLabel(page, 217, 136, g.headingWidth, g.heading, kYellow);
  AddLabel(page, g.levelX, 136, page == 9 ? 64 : 32, "等级", kYellow);
  AddLabel(page, g.valueX, 136, page == 9 ? 64 : 48, "熟练度", kYellow);
  auto &rows = grids_.at(static_cast<std::size_t>(page));
  for (int32_t r = g.firstRow; r <= g.lastRow; ++r) {
    const int32_t y = g.rowTop + 17 * r;
    GridRow row;
    row.name = AddLabel(page, g.nameX, y, g.nameW, "", kYellow);
    row.level = AddLabel(page, g.lvX, y, 32, "", kWhite, 2);
    row.value = AddLabel(page, g.valX, y, 88, "", kWhite, 2);
    rows.push_back(row);
  }
}

// Kind 1 tests the killing aura, 3 the PK value, 4 good and evil; FillRelations colours a broken
// value red. The limits differ by school, also in whether the limit itself counts: an aura of 2000
// breaks the rule of school 10 but not that of school 25, which needs 2001. A kind without a rule
// for the school gives false.
bool Tzu_InfoForm::IsSchoolRuleBroken(int32_t schoolId, int32_t kind) {
  if (!zu_Role)
    return false;
  const int32_t aura = zu_Role->KillingAura, pk = zu_Role->PkValue, ge = zu_Role->GoodEvil;
  switch (schoolId) {
  case 10:
    return kind == 1 ? aura >= 2000 : kind == 3 ? pk >= 3 : kind == 4 && ge < -299;
  case 11:
    return kind == 4 && ge < -99;
  case 12:
    return kind == 4 && ge < -299;
  case 15:
    return kind == 3 ? pk > 1 : kind == 4 && ge < -299;
  case 19:
    return kind == 1 ? aura > 3000 : kind == 3 ? pk > 1 : kind == 4 && ge < 0;
  case 23:
    return kind == 3 ? pk > 10 : kind == 4 && ge < -299;
  case 25:
    return kind == 1 ? aura > 2000 : kind == 3 ? pk > 3 : kind == 4 && ge < -299;
  default:
    return false;
  }
}

void Tzu_InfoForm::FillRelations() {
  const Tzu_Role &r = *zu_Role;
  const Tzu_Player *own = OwnPlayer();
  const int32_t school = own ? own->schoolId : r.GetFactionId();
  SetText(Value("配偶"), r.SpouseId != 0 ? r.SpouseName : "无");
  // The master: an NPC for the NPC schools 1..99, else a player.
  if (school >= 1 && school <= 99) {
    std::string name = "无";
    int index = 0;
    // The upper bound has to be tested before the cast, as a larger id would wrap onto another
    // NPC: 65537 would become 1.
    if (r.MasterNpcId != 0 && r.MasterNpcId <= 65535 && zu_NpcTable &&
        FindNpcIndex(static_cast<uint16_t>(r.MasterNpcId), index))
      name = zu_NpcTable->records.at(static_cast<std::size_t>(index)).name();
    SetText(Value("师承"), name);
  } else {
    SetText(Value("师承"), r.MasterRoleId != 0 ? r.MasterName : "无");
  }
  if (school == 0) {
    for (const char *c : {"门派", "门派位阶", "门派技能"})
      SetText(Value(c), "无");
  } else if (const Tzu_Faction *f = zu_FactionManager ? zu_FactionManager->FindFaction(school) : nullptr) {
    std::string text = f->name.empty() ? "无" : f->name;
    if (!f->name.empty() && r.NpcSchoolLifetimeMember)
      text = CutGbkText(text + "\n(终身弟子)", 30);
    SetText(Value("门派"), text);
    SetText(Value("门派位阶"), RankWord(f->GetMemberRank(r.RoleId)));
    // A school whose type value is above 100 would show the own school title
    // in place of the rank; no message gives a school's type value.
    SetText(Value("门派技能"), SchoolSkillName(school));
  }
  SetText(Value("等级"), IntToStr(r.SchoolSkill));
  // The school skill's proficiency stays empty: no message gives it.
  SetText(Value("PK值"), IntToStr(r.PkValue));
  SetText(Value("善恶度"), IntToStr(r.GoodEvil));
  // The colours are set on each refresh, so a value back within its limit turns white again;
  // without a school nothing is red. The 杀气 row stands on page 1 but is coloured here, where the
  // school is known.
  const bool ruled = school != 0;
  Value("杀气")->SetFontColor(ruled && IsSchoolRuleBroken(school, 1) ? kRed : kWhite);
  Value("PK值")->SetFontColor(ruled && IsSchoolRuleBroken(school, 3) ? kRed : kWhite);
  Value("善恶度")->SetFontColor(ruled && IsSchoolRuleBroken(school, 4) ? kRed : kWhite);
}

void Tzu_InfoForm::FillGrids() {
  const Tzu_Role &r = *zu_Role;
  auto &life = grids_[5];
  for (int32_t i = 0; i < 11; ++i) {
    const auto at = static_cast<std::size_t>(i);
    SetText(life[at].name, kLifeSkillNames[i]);
    SetText(life[at].level, IntToStr(r.LifeSkills[i].Level));
    SetText(life[at].value, IntToStr(r.LifeSkills[i].Exp));
  }
  // The advanced skills: entries 0..10 on page 6, 11..15 on page 7.
  for (int32_t e = 0; e < 16; ++e) {
    GridRow &row = e < 11 ? grids_[6][static_cast<std::size_t>(e)] : grids_[7][static_cast<std::size_t>(e - 11)];
    const TRoleHighLifeSkill &s = r.HighLifeSkills[e];
    std::string name;
    if (s.Skill >= 1 && s.Skill <= 11) {
      name = kLifeSkillNames[s.Skill - 1];
      static const char *const kGrades[4] = {"", "(日)", "(月)", "(星)"};
      if (s.Group >= 1 && s.Group <= 3)
        name = std::string(kGrades[s.Group]) + name;
    }
    SetText(row.name, name);
    if (s.Level != 0 || s.Exp != 0) {
      // The value is the share reached of (level + 4) squared times 10 points: level 1 with 125
      // points gives 12500 / 250 = 50 %. The + 4 keeps the divisor above zero at level 0 (160),
      // and 64 bits keep Exp * 100 from overflowing.
      const int64_t base = int64_t{s.Level} + 4;
      const int64_t n = int64_t{s.Exp} * 100 / (base * base * 10);
      SetText(row.level, IntToStr(s.Level));
      SetText(row.value, IntToStr(n) + " %");
    } else {
      SetText(row.level, "");
      SetText(row.value, "");
    }
  }
  // Arts 0 to 10 fill page 8; 11 to 14 take rows 0 to 3 of page 9, which leaves rows 4 and 5 for
  // reading and trading.
  for (int32_t k = 0; k < 15; ++k) {
    GridRow &row = k < 11 ? grids_[8][static_cast<std::size_t>(k)] : grids_[9][static_cast<std::size_t>(k - 11)];
    SetText(row.name, kInfoBasicNames[k]);
    SetText(row.level, IntToStr(r.AdvSkills[k].Level));
    SetText(row.value, IntToStr(r.AdvSkills[k].Exp));
    // A pet follower of kind 52008 lends the light foot three levels.
    if (k == 7 && row.level) {
      const Tzu_Man *own = zu_ManManager ? zu_ManManager->GetMan(0) : nullptr;
      const bool lent = own && own->Pet && own->Pet->Species == 52008;
      // Only the display changes: the role's level is untouched, and the colour is set either way
      // so that it goes back to white when the pet is gone.
      row.level->SetFontColor(lent ? kYellow : kWhite);
      if (lent)
        SetText(row.level, IntToStr(r.AdvSkills[k].Level) + "+3");
    }
  }
  SetText(grids_[9][4].name, "读书识字");
  SetText(grids_[9][4].level, IntToStr(r.ReadingLevel));
  SetText(grids_[9][4].value, IntToStr(r.ReadingExp));
  SetText(grids_[9][5].name, "交易之道");
  SetText(grids_[9][5].level, IntToStr(r.TradingLevel));
  SetText(grids_[9][5].value, IntToStr(r.TradingExp));
}

void Tzu_InfoForm::BuildStatusList() {
  StatusList = InfoStatusList(!GeneralPoisonText.empty(), !ItemPoisonText.empty());
}

// The order decides what is seen, since page 9 shows just the first four codes. Plain conditions
// come first, then 14 and 13, whose texts carry a value, then codes above 100 for states outside
// Conditions. With conditions 3, 13 and 14 set and a pregnancy running, the list starts 3, 14, 13,
// 103, 104, and 104 finds no line.
std::vector<int32_t> InfoStatusList(bool generalPoison, bool itemPoison) {
  std::vector<int32_t> list;
  if (!zu_Role)
    return list;
  const Tzu_Role &r = *zu_Role;
  for (int32_t i = 1; i <= 27; ++i)
    if (r.Conditions[i] != 0 && i != 13 && i != 14)
      list.push_back(i);
  if (r.Conditions[14] != 0)
    list.push_back(14);
  if (r.Conditions[13] != 0)
    list.push_back(13);
  if (generalPoison)
    list.push_back(101);
  if (itemPoison)
    list.push_back(102);
  if (r.PregnancyStart != 0) {
    list.push_back(103);
    list.push_back(104);
  }
  if (r.PregnancyAllowedAt != 0)
    list.push_back(105);
  return list;
}

std::string Tzu_InfoForm::StatusText(int32_t code) const {
  return InfoStatusText(code, GeneralPoisonText, ItemPoisonText);
}

// Codes from 0 to 27 without a case of their own take their name from ConditionNames; unknown
// codes beyond that give an empty text. Without a role the values read as 0.
std::string InfoStatusText(int32_t code, const std::string &generalPoison, const std::string &itemPoison) {
  const Tzu_Role *r = zu_Role.get();
  switch (code) {
  case 13:
    return "中毒程度 " + IntToStr(r ? r->Conditions[13] : 0);
  case 14:
    return "中了物品毒 " + IntToStr(r ? r->Conditions[14] : 0) + " 等";
  case 101:
    return generalPoison;
  case 102:
    return itemPoison;
  case 103:
    return "怀孕中";
  case 104:
    return "(" + StampText(r ? r->PregnancyStart : 0) + ",开始怀孕)";
  case 105:
    return "(可怀孕时间:" + StampText(r ? r->PregnancyAllowedAt : 0) + ")";
  default:
    return code >= 0 && code < 28 ? ConditionNames[static_cast<std::size_t>(code)] : std::string();
  }
}

// Returns caption and text pairs and, as a side effect, stores the freshly computed load in the
// role. The stored value is clamped to 16 bits while the text keeps the full number: 70000 is
// shown as such and stored as 65535.
std::vector<std::pair<std::string, std::string>> InfoBasicTexts() {
  std::vector<std::pair<std::string, std::string>> t;
  if (!zu_Role)
    return t;
  Tzu_Role &r = *zu_Role;
  const Tzu_Player *own = OwnPlayer();
  if (r.Sex == 1 || r.Sex == 2)
    t.emplace_back("性别", r.Sex == 1 ? "男" : "女");
  t.emplace_back("生日", IntToStr(static_cast<int8_t>(r.Birthday[4])) + "月" +
                             IntToStr(static_cast<int8_t>(r.Birthday[5])) + "日");
  t.emplace_back("外号", own ? own->nickname : std::string());
  t.emplace_back("精/精Max", IntToStr(r.Jing) + "/" + IntToStr(r.JingMax));
  t.emplace_back("气/气Max", IntToStr(r.Qi) + "/" + IntToStr(r.QiMax));
  t.emplace_back("神/神Max", IntToStr(r.Shen) + "/" + IntToStr(r.ShenMax));
  t.emplace_back("内力/内力Max", IntToStr(r.Neili) + "/" + IntToStr(r.NeiliMax));
  const int32_t carried = r.GetCarriedWeight();
  r.CarriedWeight = static_cast<uint16_t>(std::clamp(carried, 0, 65535));
  t.emplace_back("负重/负重Max", IntToStr(carried) + "/" + IntToStr(r.GetMaxLoad()));
  return t;
}

// Fills in name, rank and title. False means the texts were left alone, because there is no role
// or the organisation's record is not found; belonging to no organisation is an answer of its own,
// three times "无" with true.
bool InfoOrgTexts(std::array<std::string, 3> &texts) {
  if (!zu_Role)
    return false;
  const Tzu_Player *own = OwnPlayer();
  const int32_t org = own ? own->orgId : zu_Role->GetOrgId();
  if (org == 0) {
    texts = {"无", "无", "无"};
    return true;
  }
  const Tzu_Organization *o = zu_OrgManager ? zu_OrgManager->FindOrg(org) : nullptr;
  if (!o)
    return false;
  const std::string title = o->GetMemberTitle(zu_Role->RoleId);
  texts = {o->name, RankWord(o->GetMemberRank(zu_Role->RoleId)), title.empty() ? "无" : title};
  return true;
}

// BuildStatusList has to run before the status lines are filled, and LastPage has to be known
// before Page is limited to it and the arrows are set.
void Tzu_InfoForm::Refresh() {
  if (!zu_Role)
    return;
  Tzu_Role &r = *zu_Role;
  FillSharedValues();
  SetText(Value("武器强度"), IntToStr(r.WeaponStrength));
  SetText(Value("防具强度"), IntToStr(r.ArmourStrength));
  SetText(Value("杀气"), IntToStr(r.KillingAura));
  SetText(Value("学习点数"), IntToStr(r.LearningPoints));
  SetText(Value("实战经验"), IntToStr(r.GetCombatExp64()));
  FillRelations();

  SetText(Value("配合度"), IntToStr(r.Cooperation));
  SetText(Value("默契值"), IntToStr(r.Rapport));
  SetText(Value("合体对象"), Trim(r.FusionPartnerName).empty() ? "无" : r.FusionPartnerName);
  SetText(Value("自宫"), r.SelfCastrated == 1 ? "有" : "无");
  FillGrids();
  BuildStatusList();

  const int32_t advanced = r.CountHighLifeSkills();
  // 0 means no advanced skill, so pages 6 and 7 are skipped; 1 to 11 skills fit on page 6 and only
  // page 7 is skipped; from 12 on both are shown.
  AdvancedMode = advanced == 0 ? 0 : advanced <= 11 ? 1 : 2;
  for (Tzu_FixedLabel *l : StatusLines)
    l->SetCaption("");
  bool third = false;
  for (int32_t i = 0; i < 11; ++i) {
    const auto at = static_cast<std::size_t>(i);
    const TRoleLifeSkill &s = r.ThirdTierLifeSkills[i];
    third = third || s.Level != 0;
    SetText(grids_[10][at].name, s.Level != 0 ? kLifeSkillNames[i] : "");
    SetText(grids_[10][at].level, s.Level != 0 ? IntToStr(s.Level) : "");
    SetText(grids_[10][at].value, s.Level != 0 ? IntToStr(s.Exp) : "");
  }
  SetText(grids_[10][11].name, "");
  // Page 10 exists only when at least one third-tier skill has a level; the status lines get text
  // only while page 9 is the last.
  LastPage = third ? 10 : 9;
  if (StatusList.empty() && LastPage == 9) {
    StatusLines[0]->SetCaption("无");
  } else if (LastPage == 9) {
    // The status area holds four lines; further entries are left out.
    for (std::size_t i = 0; i < StatusList.size() && i < StatusLines.size(); ++i)
      StatusLines[i]->SetCaption(StatusText(StatusList[i]));
  }
  Page = std::min(Page, LastPage);
  ShowArrowsAndPage();
}

// Skips the empty advanced pages going forward: with AdvancedMode 0 page 5 leads to 8, with 1 page
// 6 leads to 8.
void Tzu_InfoForm::NextPage() {
  ++Page;
  if ((AdvancedMode == 0 && Page == 6) || (AdvancedMode == 1 && Page == 7))
    Page = 8;
  Page = std::min(Page, LastPage);
  PrevButton->SetVisible(true);
  NextButton->SetVisible(Page != LastPage);
  ShowPage();
}

// Mirrors NextPage: coming back from page 8, AdvancedMode 0 lands on page 5 and 1 on page 6.
void Tzu_InfoForm::PrevPage() {
  --Page;
  if (AdvancedMode == 0 && Page == 7)
    Page = 5;
  else if (AdvancedMode == 1 && Page == 7)
    Page = 6;
  Page = std::max(Page, 0);
  NextButton->SetVisible(true);
  PrevButton->SetVisible(Page != 0);
  ShowPage();
}

// The scroll bar and the deduct buttons belong to page 4, the resistance panel, so each page
// change has to set them again.
void Tzu_InfoForm::ShowPage() {
  TInfoFrame::ShowPage();
  ScrollBar->SetVisible(Page == 4);
  for (int32_t i = 1; i <= 5; ++i)
    if (Tzu_AddButton *b = InfoDeductButtons[static_cast<std::size_t>(i)])
      b->SetVisible(Page == 4);
}

void Tzu_InfoForm::SetVisible(bool visible) {
  Tzu_Form::SetVisible(visible);
  if (visible && ScrollBar) // not while the window is being built
    ShowArrowsAndPage();
}

void Tzu_InfoForm::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, true, Left, Top);
  PaintCharacterFigure(*this, *WanderPath);
  // Hidden at each painting, so that the button stays visible only if the panel drawn afterwards
  // shows it again.
  if (InfoWeaponPointButton)
    InfoWeaponPointButton->SetVisible(false);
  if (Page == 3)
    DrawWeaponPanel(*this);
  else if (Page == 4)
    DrawResistancePanel(*this);
  // "官衔" and the rank name would stand at (78, 72) for the official ranks
  // 1..10; no message gives the own official rank, so nothing is drawn.
  c.DrawText(kFontSmall, Left + 78, Top + 370, 0, kWhite, 0, 192, 20,
             "学识点数:" + IntToStr(zu_Role ? zu_Role->LearningPoints : 0), true);
  // The element and general attack and defence totals of the equipment, in
  // the attribute panel's own layout.
  if (mox_HighLevelSkill)
    mox_HighLevelSkill->DrawStatsText(Left, Top, false, false);
}

} // namespace zu
