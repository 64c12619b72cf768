// The answers that finish the use of a few items: the restore doll from a
// bag or from the shortcut bar, and the rename item.
#pragma once

#include <cstdint>
#include <string>

namespace zu {

// Yes to "确定使用还原娃娃?" asked for the doll's bag entry: the entry is
// used with action 3.
void RestoreDollAnswer(bool ok, int32_t entry);
// Yes to the same question asked for the doll on shortcut slot 0..7: a
// usable doll (value 0, quality 200) is looked up anew, the slot emptied and
// that entry used, its bag number the action; without one the slot's item,
// value and state bytes are zeroed where they stand.
void RestoreDollShortcutAnswer(bool ok, int32_t slot);
// OK on the new name asked for the rename item `itemId`: a name that is
// empty, holds a blank or a control character, or a forbidden word is
// refused with "不正确的新名称"; otherwise 0x31 0x3B, the item id and the
// name's bytes.
void RenameAnswer(bool ok, const std::string &name, int32_t itemId);

} // namespace zu
