// The outcomes of the own character's small actions: a work tool's use (106),
// escort and delivery goods taken back (107), the bounty-hunter licence
// (116), a fight mark over a character (126), intimidation (127), and
// begging and alms (178).
#include <initializer_list>
#include <string>
#include <utility>

#include "base/errors.h"
#include "data/tables/zu_itemtable.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "features/pets/tty_petform.h"
#include "gui/manager/tzu_cursor.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tvex_expelgang.h"
#include "items/shortcut/zu_shortcutuse.h"
#include "net/zu_payload.h"
#include "text/gbk_cut.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// The item's table index; an index beyond the table raises, which ends the
// handler where it stands.
int ItemIndexChecked(uint16_t id) {
  if (!zu_ItemTable)
    return 0;
  const int index = ItemIndexOf(id);
  ItemRecordAt(index);
  return index;
}

// Item names are shown cut to 70 bytes.
std::string ItemNameChecked(uint16_t id) {
  const int index = ItemIndexChecked(id);
  return zu_ItemTable ? CutGbkText(ItemRecordAt(index).name(), 70) : std::string();
}

int32_t NonNegativeField(const std::string &p, std::size_t at) {
  const int32_t v = PayloadI32(p, at);
  if (v < 0)
    throw ERangeError("negative field at " + std::to_string(at));
  return v;
}

void SetVitals(const std::string &p) {
  const uint16_t jing = PayloadU16(p, 1), shen = PayloadU16(p, 3);
  if (!zu_Role)
    return;
  zu_Role->Jing = jing;
  zu_Role->Shen = shen;
}

void AddOwnItem(uint16_t id, uint16_t value, uint8_t quality) {
  if (zu_Role)
    zu_Role->AddItem(id, value, quality, 0);
}

void OnToolUse(const std::string &p) {
  const uint8_t result = PayloadU8(p, 5);
  ToolUseFlag = 0;
  if (result == 2) {
    SystemNote("使用工具失败");
    ToolUseFlag = 1;
  }
}

bool InAny(uint16_t id, std::initializer_list<std::pair<uint16_t, uint16_t>> ranges) {
  for (const auto &[lo, hi] : ranges)
    if (id >= lo && id <= hi)
      return true;
  return false;
}

// The line of a failed job, chosen by the goods' item id; empty for goods
// of no job.
const char *FailedJobLine(uint16_t id) {
  if (InAny(id, {{47001, 47036}, {47091, 47114}, {47163, 47163}}))
    return "代送镖局包裹失败！";
  if (InAny(id, {{47037, 47072}, {47085, 47090}, {47115, 47138}, {47147, 47161}}))
    return "保镖失败！";
  if (InAny(id, {{47073, 47084}, {47139, 47146}, {47162, 47162}}))
    return "代送驿站信件失败！";
  if (InAny(id, {{51019, 51054}, {51204, 51209}, {51283, 51320}, {51501, 51501}}))
    return "保护雇主失败！";
  return nullptr;
}

// One piece of the goods leaves the own character: a bag entry free, bound
// to the bar or in use, else the worn piece. False when none was left.
bool TakeBackOne(uint16_t id, uint16_t value, uint8_t quality) {
  for (uint8_t state : {0, 20, 2})
    if (zu_Role->RemoveItem(id, value, quality, state))
      return true;
  return zu_Role->TakeOffItem(id, value, quality);
}

void OnFailedJobGoods(const std::string &p) {
  for (std::size_t at = 0; at < p.size(); at += 6) {
    RequirePayload(p, at, 6);
    const uint16_t id = PayloadU16(p, at), value = PayloadU16(p, at + 2);
    const uint8_t quality = PayloadU8(p, at + 4), count = PayloadU8(p, at + 5);
    // Once no piece is left the rest of the count would search in vain.
    if (zu_Role)
      for (int i = 0; i < count; ++i)
        if (!TakeBackOne(id, value, quality))
          break;
    if (const char *line = FailedJobLine(id); line && zu_NoteForm)
      zu_NoteForm->AddSystemLine(line, 2);
  }
  if (ty_PetForm)
    ty_PetForm->RefreshFeedList();
}

void OnHunterLicence(const std::string &p) {
  // The handle ends with any answer, also one that cannot be read.
  struct EndHandle {
    ~EndHandle() { QI_PrizeHunterHandle.reset(); }
  } endHandle;
  switch (PayloadU8(p, 0)) {
  case 1: {
    constexpr uint16_t kLicence = 40147;
    const int index = ItemIndexChecked(kLicence);
    const uint8_t quality = zu_ItemTable ? ItemRecordAt(index).maxDurability() : 0;
    SystemNote("您已成功领取赏金猎人执照");
    AddOwnItem(kLicence, 0, quality);
    break;
  }
  case 2:
    SystemNote("您身上已经有赏金猎人执照了");
    break;
  case 3:
    SystemNote("无法领取");
    break;
  default:
    break;
  }
}

void OnFightMark(const std::string &p) {
  const int32_t id = NonNegativeField(p, 0);
  if (!zu_ManManager)
    return;
  if (Tzu_Man *m = zu_ManManager->GetMan(zu_ManManager->IndexOfId(id)))
    m->ShowFightIcon();
}

// A failed intimidation of an NPC turns into a field battle against it.
void FightIntimidatedNpc() {
  if (!zu_CommandForm || zu_CommandForm->CommandTargetId < 10000)
    return;
  const int32_t target = zu_CommandForm->CommandTargetId;
  const int32_t index = zu_CommandForm->CommandTargetIndex;
  if (index < 0 || index > 65535)
    throw ERangeError("intimidation target index " + std::to_string(index));
  zu_CommandForm->StartFieldBattle(target, 1, 0, 0, 1, static_cast<uint16_t>(index));
}

void OnIntimidation(const std::string &p) {
  if (PayloadU8(p, 0) != 1) {
    SystemNote("威吓失败");
    if (zu_Cursor)
      zu_Cursor->Reset();
    FightIntimidatedNpc();
    return;
  }
  SetVitals(p);
  if (p.size() > 5)
    SystemNote("威吓成功");
  for (std::size_t at = 5; at < p.size(); at += 5) {
    RequirePayload(p, at, 5);
    const uint16_t id = PayloadU16(p, at), value = PayloadU16(p, at + 2);
    const uint8_t quality = PayloadU8(p, at + 4);
    AddOwnItem(id, value, quality);
    if (ItemIndexChecked(id) > 0)
      SystemNote("已获得" + ItemNameChecked(id));
  }
}

void OnBegging(const std::string &p) {
  const uint8_t sub = PayloadU8(p, 0);
  if (sub == 5) {
    SystemNote("刚刚才化缘过");
    return;
  }
  if (sub < 1 || sub > 4)
    return;
  SetVitals(p);
  switch (sub) {
  case 1: {
    std::string line = "乞讨成功，共获得：";
    for (std::size_t at = 5; at < p.size(); at += 5) {
      RequirePayload(p, at, 5);
      const uint16_t id = PayloadU16(p, at), value = PayloadU16(p, at + 2);
      const uint8_t quality = PayloadU8(p, at + 4);
      AddOwnItem(id, value, quality);
      line += (at == 5 ? "" : "_") + ItemNameChecked(id);
    }
    if (p.size() <= 5)
      RequirePayload(p, 5, 5);
    SystemNote(line);
    break;
  }
  case 2:
    SystemNote("乞讨失败");
    break;
  case 3: {
    const uint16_t alms = PayloadU16(p, 5);
    const int32_t money = NonNegativeField(p, 7);
    if (zu_Role)
      zu_Role->Money = static_cast<uint32_t>(money);
    SystemNote("化缘成功，获得银两：" + std::to_string(alms));
    break;
  }
  case 4:
    SystemNote("化缘失败");
    break;
  default:
    break;
  }
}

template <void (*Handler)(const std::string &)> TMessageHandler WorkResultWrap() {
  return [](TStageHandlers &, uint8_t, const std::string &p) { Handler(p); };
}

} // namespace

void RegisterWorkResultHandlers(TMessageTable &table) {
  table.Register(106, "OnToolUse", WorkResultWrap<OnToolUse>());
  table.Register(107, "OnFailedJobGoods", WorkResultWrap<OnFailedJobGoods>());
  table.Register(116, "OnHunterLicence", WorkResultWrap<OnHunterLicence>());
  table.Register(126, "OnFightMark", WorkResultWrap<OnFightMark>());
  table.Register(127, "OnIntimidation", WorkResultWrap<OnIntimidation>());
  table.Register(178, "OnBegging", WorkResultWrap<OnBegging>());
}

} // namespace zu
