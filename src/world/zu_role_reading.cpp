// Reading a book from the bag or the shortcut bar: the own character's
// vitals and skills decide before the read request goes out.
#include "gui/tzu_cursor.h"
#include "net/zu_msgsender.h"
#include "world/zu_role.h"
#include "world/zu_role_detail.h"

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

} // namespace zu
