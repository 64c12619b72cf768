// Message bodies that several of the gateway's features send.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "base/le.h"
#include "devgate/feature.h"
#include "mkdata/home_data.h"
#include "text/charset.h"
#include "text/gbk_cut.h"

namespace devgate {

// The body of a child's skill list (191/73): its four life skills
// (woodcutting, fishing, mining, farming), each a level and its practice,
// `practicePerLevel` for every level.
inline std::string ChildSkills(const uint8_t (&levels)[4], int32_t practicePerLevel) {
  std::string out(1, static_cast<char>(73));
  for (const uint8_t level : levels) {
    out += '\0';
    out += static_cast<char>(level);
    zu::PutI32LE(out, practicePerLevel * level);
  }
  return out;
}

// The body of a change of scene (8): the scene, the arrival point and the
// facing there.
inline std::string SceneChange(uint16_t scene, uint16_t x, uint16_t y, uint8_t facing = 4) {
  std::string out;
  zu::PutU16LE(out, scene);
  zu::PutU16LE(out, x);
  zu::PutU16LE(out, y);
  out += static_cast<char>(facing);
  return out;
}

// Sets the own character down in another scene: the change (8), then the
// scene completed (49), after which the client answers the scene ready.
inline void SendSceneChange(Session &s, uint16_t scene, uint16_t x, uint16_t y, uint8_t facing = 4) {
  s.Send(8, SceneChange(scene, x, y, facing));
  s.Send(49, "");
}

// A text the player typed, as the client sent it, in GBK: the windows that
// keep their texts in Big5 send Big5 in both text modes, and a text that
// came as typed stays GBK. A pair Big5 lacks (a GBK-only lead or trail byte)
// marks the GBK.
inline bool IsBig5Text(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto lead = static_cast<uint8_t>(text[i]);
    if (lead < 0x80)
      continue;
    if (i + 1 >= text.size() || !zu::IsBig5Pair(text.substr(i, 2)) || lead > 0xF9)
      return false;
    ++i;
  }
  return true;
}

inline std::string TypedTextAsGbk(std::string_view sent) {
  return IsBig5Text(sent) ? zu::Big5ToGbText(sent) : std::string(sent);
}

// A house's signboard as the keeper sets it (158/9): its kind, then the
// typed text, none for kind 0; the text in GBK, cut to the plot entry's 16
// bytes.
struct Signboard {
  uint8_t kind = 0;
  std::string text;
};
inline Signboard TypedSignboard(const std::string &data) {
  Signboard b;
  b.kind = data.empty() ? 0 : static_cast<uint8_t>(data[0]);
  if (b.kind != 0 && data.size() >= 2)
    b.text = zu::CutGbkText(TypedTextAsGbk(std::string_view(data).substr(1)), 16);
  return b;
}

// Message 188's plot entry of 30 bytes: owner, no tenant, plot number, house
// type, the ground-floor door open, the upper-floor door, the signboard's
// kind and text (at most 16 bytes).
inline std::string PlotEntry(uint32_t owner, uint8_t plot, uint8_t type, uint8_t upperDoor = 1, uint8_t signKind = 0,
                             const std::string &sign = std::string()) {
  std::string e;
  zu::PutU32LE(e, owner);
  zu::PutU32LE(e, 0);
  e += static_cast<char>(plot);
  e += static_cast<char>(type);
  e += '\1';
  e += static_cast<char>(upperDoor);
  e += static_cast<char>(signKind);
  const std::string text = zu::CutGbkText(sign, 16);
  e += static_cast<char>(text.size());
  e += text;
  e.append(30 - e.size(), '\0');
  return e;
}

// The neighbours of the sample village, whose houses its ground shows: the
// entries of every house plot but the account's own (0: it has none there),
// each a two-floor house under its keeper, and the sold bare plot 19. The
// village's keepers: 林员外 (777) keeps plot 9 and owns plot 19, the
// shopkeeper (778) keeps plot 5, and plot N's keeper is 770 + N otherwise.
inline constexpr uint32_t kVillageNeighbourId = 777, kVillageShopkeeperId = 778;
inline std::string VillageNeighbourPlots(uint8_t own) {
  std::string list;
  for (const uint8_t plot : zu::mkdata::kVillageHousePlots) {
    if (plot == own)
      continue;
    if (plot == 5)
      list += PlotEntry(kVillageShopkeeperId, plot, 1, 1, 1, "杂货铺");
    else if (plot == 9)
      list += PlotEntry(kVillageNeighbourId, plot, 1, 1, 1, "百货");
    else
      list += PlotEntry(770 + plot, plot, 1);
  }
  return list + PlotEntry(kVillageNeighbourId, 19, 0);
}

// An item: id, value, quality. A piece whose value means nothing carries 0,
// and no piece a player can drop carries 1: the drop's answer (13) gives
// the value back, and a dropped record of value 1 is a corpse.
inline std::string Item(uint16_t id, uint16_t value, uint8_t quality) {
  std::string p;
  zu::PutU16LE(p, id);
  zu::PutU16LE(p, value);
  p += static_cast<char>(quality);
  return p;
}

// Message 20: a notice of a kind.
inline std::string Notice(uint8_t kind, const std::string &text) {
  return std::string(1, static_cast<char>(kind)) + text;
}

// Message 64: one known-player record (no second name, look 1, no school,
// organisation or party).
inline std::string KnownPlayer(int32_t id, const std::string &name) {
  std::string p;
  zu::PutI32LE(p, id);
  p += static_cast<char>(name.size());
  p += name;
  p += '\0'; // no second name
  p += '\1'; // look
  p += static_cast<char>(128);
  zu::PutU16LE(p, 0); // school
  zu::PutU16LE(p, 0); // organisation
  zu::PutU16LE(p, 0); // party
  return p;
}

// What a character's appearance record says of who he is besides his name:
// the nickname he has taken, his school, organisation and party. The client
// takes them from the record, so a record without them takes away what the
// registry messages told of him.
struct AppearanceTies {
  std::string nickname;
  uint16_t school = 0, org = 0, party = 0;
};

// Message 2: one character coming into view: its id and scene, then the
// 90-byte record of its position, facing, name, shape and what it is seen
// wearing (sample item ids: clothes, hat, weapon), goodness 0 and the
// standard speed; `schoolLook` is the look variant within the school (a
// member of 恒山派 shows its clothes only with variant 2).
inline std::string Appearance(int32_t id, uint16_t scene, uint16_t x, uint16_t y, uint8_t facing, const char *name,
                              uint8_t shape, uint16_t clothes, uint16_t hat, uint16_t weapon, uint8_t schoolLook = 0,
                              const AppearanceTies &ties = {}) {
  std::string e;
  zu::PutI32LE(e, id);
  zu::PutU16LE(e, scene);
  std::string r(90, '\0');
  zu::SetU16LE(&r[0], x);
  zu::SetU16LE(&r[2], y);
  r[4] = static_cast<char>(facing);
  const std::size_t n = std::min<std::size_t>(std::strlen(name), 16);
  r[5] = static_cast<char>(n);
  std::memcpy(&r[6], name, n);
  const std::size_t nick = std::min<std::size_t>(ties.nickname.size(), 16);
  r[22] = static_cast<char>(nick);
  std::memcpy(&r[23], ties.nickname.data(), nick);
  zu::SetU16LE(&r[39], ties.school);
  zu::SetU16LE(&r[41], ties.org);
  zu::SetU16LE(&r[43], ties.party);
  r[45] = 1; // look
  r[46] = static_cast<char>(shape);
  zu::SetU16LE(&r[47], clothes);
  zu::SetU16LE(&r[49], hat);
  zu::SetU16LE(&r[51], weapon);
  zu::SetU16LE(&r[53], 2000); // goodness 0
  r[58] = static_cast<char>(schoolLook);
  r[89] = 20; // speed level: 260
  return e + r;
}

// A walk of role `id` from (x, y) to (tx, ty).
inline std::string Walk(int32_t id, uint16_t x, uint16_t y, uint16_t tx, uint16_t ty) {
  std::string r;
  zu::PutI32LE(r, id);
  zu::PutU16LE(r, x);
  zu::PutU16LE(r, y);
  zu::PutU16LE(r, tx);
  zu::PutU16LE(r, ty);
  return r;
}

// Message 177, sub 2: a firework of text at (x, y) in one of the
// firework colours.
inline std::string TextFirework(int32_t x, int32_t y, uint8_t colour, const std::string &text) {
  std::string p(1, '\2');
  zu::PutI32LE(p, x);
  zu::PutI32LE(p, y);
  p += static_cast<char>(colour);
  p += '\0';
  return p + text;
}

// The start of a battle (209) against the server's side (opponent 101), of
// this number and war kind on this battle map: an ordinary battle, with no
// trigger object.
inline std::string BattleStart(uint16_t battle, uint8_t warKind, int32_t map) {
  std::string start;
  zu::PutU16LE(start, battle);
  zu::PutI32LE(start, 101); // the opponent
  zu::PutU8(start, 1);      // start flag
  zu::PutU8(start, 0);      // side byte
  zu::PutU8(start, 0);      // opponent mode
  zu::PutU8(start, warKind);
  zu::PutU8(start, 0); // side option
  zu::PutU8(start, 0); // result mode
  zu::PutI32LE(start, map);
  zu::PutI32LE(start, 0); // battle parameter
  zu::PutU16LE(start, 0); // an ordinary battle
  zu::PutU16LE(start, 0); // no trigger object
  return start;
}

// One long (26-byte) fighter record of message 220.
inline std::string FighterRecord(int32_t id, uint8_t camp, uint8_t row, uint8_t col, uint8_t facing, int32_t life) {
  std::string r;
  zu::PutI32LE(r, id);
  zu::PutU8(r, camp);
  zu::PutU8(r, row);
  zu::PutU8(r, col);
  zu::PutU8(r, facing);
  zu::PutI32LE(r, life);
  zu::PutU16LE(r, 0); // picture index
  zu::PutU16LE(r, 0); // status mask
  zu::PutU8(r, 0);    // hidden
  zu::PutI32LE(r, 0); // owner
  zu::PutU8(r, 0);    // no life maximum sent
  zu::PutI32LE(r, 0);
  return r;
}

// The action intervals and move ranges (213) and the camps (214) of the own
// fighter against one opponent who keeps his cell: the own fighter's
// gauge fills at 20 ms a point and walks 3 cells, the opponent's at 40 and
// none.
inline void SendDuelTimings(Session &s, int32_t opponent) {
  std::string timing;
  zu::PutU16LE(timing, 2);
  zu::PutI32LE(timing, s.roleId);
  zu::PutU8(timing, 20);
  zu::PutU8(timing, 3);
  zu::PutI32LE(timing, opponent);
  zu::PutU8(timing, 40);
  zu::PutU8(timing, 0);
  s.Send(213, timing);
  std::string camps;
  zu::PutI32LE(camps, s.roleId);
  zu::PutU8(camps, 1);
  zu::PutI32LE(camps, opponent);
  zu::PutU8(camps, 2);
  s.Send(214, camps);
}

} // namespace devgate
