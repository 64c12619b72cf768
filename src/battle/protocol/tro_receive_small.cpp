// The receiver's small messages: the cell markers (210), the values of the
// listed fighters (217), a fighter's action state (222) and its shown value
// (224); and the turn of a fighter toward another that status code 11 asks
// for.
#include "base/errors.h"
#include "battle/engine/tro_fight.h"
#include "battle/protocol/battle_codec.h"
#include "battle/protocol/battle_sender.h"
#include "battle/tro_receive.h"
#include "net/netcommon.h"

namespace zu {

int32_t FindPlayerSlot(const TRO_Fight &f, int32_t id, int32_t limit, bool present) {
  for (int32_t i = 0; i < limit && i < 250; ++i) {
    const Human &h = f.Players[i];
    if ((h.Present || !present) && h.FighterId == id)
      return i;
  }
  return -1;
}

int32_t FindNpcSlot(const TRO_Fight &f, int32_t id) {
  const int32_t slot = NpcSlotOfId(id);
  const Human &n = f.Npcs[slot];
  return n.Present && n.FighterId == id ? slot : -1;
}

Human *FindBattleFighter(TRO_Fight &f, int32_t id) {
  if (id < 100000000) {
    const int32_t i = FindPlayerSlot(f, id, f.FighterCapacity, true);
    return i >= 0 ? &f.Players[i] : nullptr;
  }
  const int32_t slot = FindNpcSlot(f, id);
  return slot >= 0 ? &f.Npcs[slot] : nullptr;
}

namespace {

// Markers stay on the grid: a cell beyond it is skipped (the server's bytes
// reach 255).
void AddMarker(TRO_Fight &f, int32_t row, int32_t col, uint16_t value, int32_t table) {
  if (TRO_Fight::IsGridCell(row, col))
    f.EditCellMarker(col, row, false, value, table);
}

} // namespace

void ReceiveCellMarkers(TRO_Fight &f, const std::string &payload) {
  const uint8_t sub = BattleByteAt(payload, 1);
  const std::string data = payload.substr(1);
  switch (sub) {
  case 1: {
    const int32_t row = BattleByteAt(data, 1), col = BattleByteAt(data, 2);
    const bool special = (row == 32 && col == 35) || (row == 53 && col == 52);
    AddMarker(f, row, col, special ? 41131 : 41132, 1);
    break;
  }
  case 2:
    // Each pair covers the 4 x 4 block from its cell down and right.
    for (std::size_t k = 0; k < data.size() / 2; ++k) {
      const int32_t row = BattleByteAt(data, 2 * k + 1), col = BattleByteAt(data, 2 * k + 2);
      for (int32_t r = row; r <= row + 3; ++r)
        for (int32_t c = col; c <= col + 3; ++c)
          AddMarker(f, r, c, 5, 2);
    }
    break;
  case 3:
    for (std::size_t k = 0; k < data.size() / 3; ++k) {
      const int32_t row = BattleByteAt(data, 3 * k + 1), col = BattleByteAt(data, 3 * k + 2);
      if (BattleByteAt(data, 3 * k + 3) == 1)
        AddMarker(f, row, col, 0, 1);
      else
        f.EditCellMarker(col, row, true, 0, 1);
    }
    break;
  case 4: {
    // Up to four values for the entries of table 3; the entries keep their
    // cells and the table its count.
    std::string_view rest(data);
    for (int32_t k = 0; k < 4; ++k) {
      int32_t value = 0;
      if (rest.size() >= 4) {
        value = StrToInt32LE(rest.substr(0, 4));
        rest.remove_prefix(4);
      }
      f.MarkerTables[3][k].Value = value;
    }
    break;
  }
  case 5: {
    const int32_t id = BattleInt32At(data, 1), value = BattleInt32At(data, 5);
    for (int32_t i = 0; i < f.FighterCapacity && i < 250; ++i) {
      Human &h = f.Players[i];
      if (h.Present && h.FighterId == id)
        h.MaxLife = value;
    }
    break;
  }
  default:
    break;
  }
}

void ReceiveActionState(TRO_Fight &f, const std::string &payload) {
  const int32_t id = BattleInt32At(payload, 1);
  const uint8_t state = BattleByteAt(payload, 5);
  if (Human *h = FindBattleFighter(f, id))
    h->ActionState = state;
}

void ReceiveExtraValues(TRO_Fight &f, const std::string &payload) {
  for (std::size_t k = 0; k < payload.size() / 8; ++k) {
    if (Human *h = FindBattleFighter(f, BattleInt32At(payload, 8 * k + 1)))
      h->ExtraValue = BattleInt32At(payload, 8 * k + 5);
  }
}

void ReceiveListedValues(TRO_Fight &f, const std::string &payload) {
  // The values are read and kept by nobody; a bad NPC id still ends the
  // message.
  const std::size_t count = payload.empty() ? 0 : (payload.size() - 1) / 8;
  for (std::size_t k = 0; k < count; ++k) {
    FindBattleFighter(f, BattleInt32At(payload, 8 * k + 2));
    (void)BattleInt32At(payload, 8 * k + 6);
  }
}

void TRO_Fight::TurnTowardFighter(uint8_t side, uint8_t code, const std::string &text, int32_t index) {
  if (code != 11)
    return;
  const int32_t other = BattleInt32At(text, 6);
  if (side == 0) {
    Human &h = Players[index];
    for (int32_t s = 0; s < PlayerCount && s < 250; ++s) {
      const Human &p = Players[s];
      if (p.Present && p.FighterId == other) {
        h.Facing = DirectionBetween(p.PosX, p.PosY, h.PosX, h.PosY, h.Facing);
        break;
      }
    }
    if (index == 0)
      SendBattleCommand(231, 0, 0);
    return;
  }
  if (side != 1)
    return;
  Human &h = Npcs[index];
  for (int32_t s = 0; s < NpcCount && s < 250; ++s) {
    const Human &n = Npcs[s];
    if (n.Present && n.FighterId == other) {
      h.Facing = DirectionBetween(n.PosX, n.PosY, h.PosX, h.PosY, h.Facing);
      break;
    }
  }
  // The facing reported is the NPC's that turned, not the own fighter's.
  if (ClientAi)
    SendBattleCommand(231, 1, index);
}

} // namespace zu
