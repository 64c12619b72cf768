// Message 189 sub-codes 67 and 68: the three champions shown as statues and
// the results of exchange codes.
#include "dispatch/events/zu_message189_champions.h"

#include "base/chat_out.h"
#include "base/errors.h"
#include "base/pstring.h"
#include "dispatch/stage_handlers.h"
#include "net/zu_payload_reader.h"
#include "world/npcs/zu_npc.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

constexpr uint16_t kChampionMap = 2800;
constexpr std::size_t kChampionLookAt = 28;
constexpr std::size_t kChampionNameAt = 29;

} // namespace

// Stores the records in ctrl wherever the player is, so that ChampionName can read them later, but
// refreshes the statues only while the own character is on map 2800.
void ShowChampions(TStageHandlers &ctrl, const std::string &payload) {
  if (payload.empty())
    return;
  TPayloadReader r(payload);
  std::array<uint8_t, 3> looks{};
  for (std::size_t i = 0; i < 3; ++i) {
    std::string rec = r.Bytes(TStageHandlers::kChampionRecordSize);
    looks[i] = static_cast<uint8_t>(rec[kChampionLookAt]);
    if (looks[i] == 0) {
      // An empty place.
      const std::string empty = "从缺";
      rec[kChampionNameAt] = static_cast<char>(empty.size());
      // The text replaces an equal number of bytes, so the record keeps the full size that
      // ChampionName checks for.
      rec.replace(kChampionNameAt + 1, empty.size(), empty);
      rec[8] = 0;
    }
    ctrl.championRecords[i] = rec;
  }
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  if (own && own->Scene == kChampionMap && zu_NPCManager)
    zu_NPCManager->RefreshChampionStatues(looks);
}

std::string ChampionName(const TStageHandlers &ctrl, int index) {
  // at() throws for an index out of range, negative ones included, since the cast makes them huge.
  const std::string &rec = ctrl.championRecords.at(static_cast<std::size_t>(index));
  if (rec.size() < TStageHandlers::kChampionRecordSize)
    return std::string();
  // The name has the 15 bytes from 30 to 44, where the record ends, so a length byte of 200 is cut
  // to 15.
  const std::size_t n = std::min<std::size_t>(static_cast<uint8_t>(rec[kChampionNameAt]), 15);
  return rec.substr(kChampionNameAt + 1, n);
}

void ReportExchangeCode(const std::string &payload) {
  TPayloadReader r(payload);
  const uint8_t kind = r.Byte();
  const int32_t roleId = r.Int32();
  if (!zu_Role || roleId != zu_Role->RoleId)
    return;
  if (kind == 2) {
    // The result follows a part of variable length: with n = 10 it is read at 26. A result above 2
    // prints nothing.
    const std::size_t n = r.ByteAt(7);
    const uint8_t result = r.ByteAt(n + 16);
    if (result == 0)
      SystemNote("兑换失败！");
    else if (result == 1)
      SystemNote("兑换成功！");
    else if (result == 2)
      SystemNote(" 验证码错误！ 请至寻珍阁手机WAP网页进行确认。");
  } else if (kind == 3) {
    SystemNote("获得翎币" + IntToStr(r.Int32At(7)));
  }
}

} // namespace zu
