// Reading a book from the bag or the shortcut bar, the server's study
// result, and the heal aimed at another character: the own character's
// vitals and skills decide before a request goes out.
#include <string>

#include "base/errors.h"
#include "base/pstring.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "net/requests/zu_msgsender.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"
#include "world/role/zu_role_detail.h"
#include "world/zu_worldlinks.h"

namespace zu {

using namespace role_detail;

namespace {

constexpr int32_t kBusyCursorSlot = 15;

// The first books keep the cursor busy while the server reads them.
void ShowReadingCursor() {
  if (zu_Cursor)
    zu_Cursor->UseCursorFile(0, kBusyCursorSlot, "cursor\\cur29_02.ani");
}

void SendRead(uint16_t itemId, uint16_t value, uint8_t extra) {
  if (zu_MsgSender)
    zu_MsgSender->SendReadBook(itemId, value, extra);
}

// The next "@"-terminated decimal number of a study result; a missing
// terminator or a text that is not a number fails the conversion.
int32_t NextNumber(std::string_view &text) {
  const size_t at = text.find('@');
  if (at == std::string_view::npos)
    throw EConvertError("Tzu_Role: a study result lacks a number");
  const int32_t n = StrToInt(text.substr(0, at));
  text.remove_prefix(at + 1);
  return n;
}

uint16_t AsWord(int32_t n) {
  if (n < 0 || n > 0xFFFF)
    throw ERangeError("Tzu_Role: a study result value outside 0..65535");
  return static_cast<uint16_t>(n);
}

constexpr uint16_t kHealingArts[] = {1906, 1322};
constexpr int32_t kReadingArt = 55555;

} // namespace

void Tzu_Role::ReadBook(uint16_t itemId, uint16_t value, uint8_t extra) {
  switch (itemId) {
  case 35041:
    if (Shen <= 14)
      return Line("神不足");
    if (ReadingLevel >= 51)
      return Line("此书已阅读完毕");
    SendRead(itemId, value, extra);
    ShowReadingCursor();
    return;
  case 35048:
    if (Shen <= 19)
      return Line("神不足");
    if (KillingAura <= 0)
      return Line("杀气已除");
    SendRead(itemId, value, extra);
    ShowReadingCursor();
    return;
  case 35052:
    if (Jing <= 19)
      return Line("精不足");
    if (Shen <= 19)
      return Line("神不足");
    if (LearningPoints == 0)
      return Line("学习点数不足");
    // The book trains art 1007 only below level 30 (or before it is learnt).
    if (!TestSkillLevel(1007, 30, 1))
      return Line("武功等级过高，无法再练");
    SendRead(itemId, value, extra);
    return;
  default:
    if (SkillCount >= 50)
      return Line("可以学习的特殊武功已经满了");
    if (Shen + Insight / 2 < 20 || Shen <= 1)
      return Line("神不足");
    SendRead(itemId, 0, 0);
    return;
  }
}

void Tzu_Role::ApplyStudyResult(std::string_view text, bool quiet) {
  const int32_t artId = NextNumber(text);
  const int32_t level = NextNumber(text);
  const int32_t exp = NextNumber(text);
  const int32_t points = NextNumber(text);
  const int32_t jing = NextNumber(text);
  // Fields are written one by one: a value that fails its range leaves the
  // ones before it set.
  LearningPoints = AsWord(points);
  Jing = AsWord(jing);
  if (artId >= 8001 && artId <= 8015) {
    TRoleAdvSkill &adv = AdvSkills[artId - 8001];
    adv.Level = AsWord(level);
    adv.Exp = exp;
  } else if (artId == kReadingArt) {
    ReadingLevel = AsWord(level);
    ReadingExp = exp;
  } else {
    TRoleSkill *record = nullptr;
    for (TRoleSkill &s : Skills)
      if (s.ArtId == artId) {
        record = &s;
        break;
      }
    if (!record)
      for (TRoleSkill &s : Skills)
        if (s.ArtId == 0) {
          record = &s;
          record->ArtId = AsWord(artId);
          break;
        }
    if (record) {
      record->Level = AsWord(level);
      record->Exp = exp;
    }
    int32_t count = 0;
    for (const TRoleSkill &s : Skills)
      count += s.ArtId != 0;
    SkillCount = static_cast<uint8_t>(count);
  }
  if (quiet)
    return;
  const std::string name = WorldLinks().skillName ? Trim(WorldLinks().skillName(artId)) : std::string();
  Line("研读" + name + "后，" + "目前的精：" + std::to_string(Jing));
}

void Tzu_Role::BeginHealTarget() {
  bool equipped = false;
  for (uint16_t art : EquippedArts)
    for (uint16_t healing : kHealingArts)
      equipped = equipped || art == healing;
  if (!equipped) {
    // The refusal names the two arts as the name table calls them.
    const auto name = [](int32_t art) {
      return WorldLinks().skillName ? Trim(WorldLinks().skillName(art)) : std::string();
    };
    return Line("必须装备" + name(kHealingArts[0]) + "或" + name(kHealingArts[1]) + "才能为他人疗伤");
  }
  if (Shen == 0)
    return Line("神不足");
  if (Jing == 0)
    return Line("精不足");
  if (!zu_Cursor)
    return;
  zu_Cursor->SetShape(6);
  // A click on a character sends the heal; a click on anything else nothing.
  zu_Cursor->BeginTargetPick([] {
    auto *man = dynamic_cast<Tzu_Man *>(zu_MenuHandler ? zu_MenuHandler->Hover : nullptr);
    if (man && zu_MsgSender)
      zu_MsgSender->SendInnerForceCommand(9, man->RoleId);
  });
}

} // namespace zu
