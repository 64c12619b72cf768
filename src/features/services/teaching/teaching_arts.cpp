/*
 * Supplies the lookups that the teaching windows and the master's services have in common. A basic
 * art is handled as an index k from 0 to 14, which ties together its name, its teaching id and the
 * own level; the search functions turn an id or a name into that index. Names, powers and tables
 * come from the martial-art manager, and without it or an own character the functions return
 * neutral values such as 0, -1, null or an empty text.
 */
#include "features/services/teaching/teaching_arts.h"

#include <cmath>

#include "base/pstring.h"
#include "features/growth/kf_teaching_tables.h"
#include "features/growth/tqi_kfmanager.h"
#include "gui/kits/trav_scrollbar.h"
#include "hud/chat/tzu_noteform.h"
#include "text/gbk_cut.h"
#include "world/role/zu_role.h"

namespace zu {

const char *const kTeachBasicNames[kTeachBasicArts] = {"基本刀法", "基本枪法", "基本剑法", "基本鞭法", "基本棍法",
                                                       "基本内功", "基本刺术", "基本身法", "基本毒术", "基本医术",
                                                       "基本阵法", "搏击格斗", "闪躲纵跃", "拆招卸力", "基本暗器"};
const uint16_t kTeachBasicIds[kTeachBasicArts] = {8001, 8002, 8003, 8004, 8005, 8006, 8007, 8008,
                                                  8009, 8010, 8011, 8012, 8013, 8015, 8014};

// Searches instead of subtracting 8001, because the last two ids are swapped: 8015 belongs to
// index 13, where a subtraction would give 14.
int32_t TeachBasicIndexOf(uint16_t id) {
  for (int32_t k = 0; k < kTeachBasicArts; ++k)
    if (kTeachBasicIds[k] == id)
      return k;
  return -1;
}

int32_t TeachBasicIndexOfName(const std::string &name) {
  for (int32_t k = 0; k < kTeachBasicArts; ++k)
    if (name == kTeachBasicNames[k])
      return k;
  return -1;
}

int32_t OwnTeachBasicLevel(int32_t k) {
  if (!zu_Role || k < 0 || k >= kTeachBasicArts)
    return 0;
  return zu_Role->AdvSkills[k].Level;
}

int32_t OwnTeachSlotOf(uint16_t id) {
  if (!zu_Role || id == 0)
    return -1;
  // Id 0 is turned away above, since it would otherwise match the first slot whose ArtId is 0.
  for (int32_t s = 0; s <= 49; ++s)
    if (zu_Role->Skills[s].ArtId == id)
      return s;
  return -1;
}

bool MasterHasSchool() { return zu_Role && zu_Role->GetFactionId() != 0; }

// Under the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
int32_t TeachRound(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

TTeachingTables *TeachTables() { return QI_KFManager ? &QI_KFManager->Teaching : nullptr; }

// A basic art missing from the name table keeps its fixed name.
std::string TeachArtName(uint16_t id) {
  std::string name = QI_KFManager ? CutGbkText(QI_KFManager->GetSkillName(id), 18) : std::string();
  if (const int32_t k = TeachBasicIndexOf(id); name.empty() && k >= 0)
    name = kTeachBasicNames[k];
  return name;
}

double TeachArtPower(uint16_t id, int32_t selfCreatedAbove) {
  // The limit itself still counts as a table art: with 9999, id 9999 is looked up in the table and
  // 10000 by its grade.
  if (id > selfCreatedAbove) {
    const TTeachingTables *t = TeachTables();
    return t ? t->CreatedArtGrade(id) : -1;
  }
  return QI_KFManager ? QI_KFManager->GetSkillPower(id, 100) : -1;
}

// The padding counts bytes, not characters. Longer names and levels are not cut, they push the row
// wider.
std::string TeachRowOf(const std::string &name, int32_t level) {
  return Format("%-28s", name) + Format("%3s", IntToStr(level));
}

void TeachingLine(const std::string &text, uint8_t colour) {
  if (zu_NoteForm)
    zu_NoteForm->AddSystemLine(text, colour);
}

void PlaceTeachingBar(TRav_ScrollBar &bar, int32_t x) {
  bar.RowHeight = 21;
  bar.SetBounds(x, 169, 27, 148);
  bar.PlaceUpButton(x + 8, 167, 18, 20);
  bar.PlaceDownButton(x + 8, 342, 18, 20);
  bar.PlaceThumb(x + 5, 189, 24, 20);
  // Lowers the thumb's end position by 8 from the value it holds at this point, not to a fixed
  // number.
  bar.Thumb->SetMaxPos(bar.Thumb->MaxPos - 8);
  bar.SetUpButtonPicture("scr001");
  bar.SetDownButtonPicture("scr002");
  bar.SetThumbPicture("scr003");
  bar.SetVisibleAll(true);
}

} // namespace zu
