// What the safe-box list and the storage-box list do with a picked line:
// the code window takes one piece or a typed count out of the safe box, the
// storage box gives one piece or a typed amount back into the bag. Every
// typed count is taken only within 1 and what the line holds, and a count
// that the request carries in one byte goes no higher than 255.
#pragma once

#include <cstdint>

namespace zu {

// The safe-box entry (1-based) picked with a left click: the code window
// opens for one piece.
void TakeSafeBoxItem(int32_t entry);
// The same entry picked with a right click: the count prompt.
void AskSafeBoxCount(int32_t entry);
// The count prompt's answer; a count it takes opens the code window for it.
void SetSafeBoxCount(bool ok, int32_t number);

// The storage-box list (message 169): a left click takes one piece of line
// `line` (1-based), a right click asks for an amount.
void BoxTakeOne(int32_t line);
void BoxAskAmount(int32_t line);
void BoxAmountAnswer(bool ok, int32_t amount);

// The porter's choice "1.存放钱庄" / "2.存放保险箱": the porter mode, then the
// storage window in porter mode.
void ChoosePorterStorage(int32_t line);

// The command menu's gun list "请选择欲装填枪枝", one line per gun of the
// command bar; a pick opens the gun loading window.
void OpenGunChoiceList();

// Item 58384's "寻找资源": lines 1..3 send the owl for a resource, 4 calls it
// back. The owl is out while its errand is 1..3.
void ChooseOwlErrand(int32_t line);

} // namespace zu
