// The furnished house of the sample village for "homekeeper..." accounts:
// the character owns plot 6 and stands in its ground floor (23511), whose
// layout (187/3) holds a cabinet, a bookcase, a bed, a table with a chair, a
// rug, a vase and a go board. Asking to lay it out (157/1) starts the layout
// (187/1) with a chair and a screen in store and the cabinet locked (it still
// holds items), and shows the furniture store (187/4); the finished layout (157/2) is accepted (187/2) unless it
// holds more than ten pieces, which is refused. The cabinet opens (157/5,
// 187/5) with wood in it (157/6, 187/6); what is stored or taken out
// (157/7, 157/8) is confirmed (187/7, 187/8). A rest (158/34, 158/35) and
// the game table (158/33) are logged; a signboard (158/9) comes back on the
// plot's entry (188/34). The bag holds a wardrobe and a go
// table, which the house attribute window lists as furniture. Out of the
// house's door (the change of scene to the village, granted by the scene
// travel) the village stands with its plot list (188/16), the signboard
// hung since included.
#include <algorithm>
#include <string>
#include <vector>

#include "devgate/feature.h"
#include "devgate/messages.h"
#include "devgate/wire.h"
#include "devgate/world.h"
#include "mkdata/home_data.h"

namespace devgate {

namespace {

constexpr uint16_t kKeeperVillage = zu::mkdata::kVillageScene;
constexpr uint16_t kKeeperHouse = 23511; // plot 6's ground floor
constexpr uint8_t kKeeperPlot = 6;
constexpr uint16_t kKeeperWardrobe = 49501; // 雕花衣柜
constexpr uint16_t kKeeperGoTable = 49505;  // 棋盘桌

bool HomeLayerKeeper(const Session &s) { return Starts(s, "homekeeper"); }

std::string KeeperSub(uint8_t sub, const std::string &payload) { return U8(sub) + payload; }

// The plot's entry, with its signboard (a kind and at most 16 bytes of GBK
// text): house type 1, the big village house, its doors open.
std::string KeeperPlot(uint32_t owner, uint8_t signKind = 0, const std::string &signText = std::string()) {
  return PlotEntry(owner, kKeeperPlot, 1, 1, signKind, signText);
}

// kind, cell x, cell y
constexpr uint8_t kKeeperPieces[][3] = {{1, 17, 19},  {9, 17, 21},  {25, 23, 19}, {49, 21, 23},
                                        {57, 22, 23}, {69, 20, 20}, {75, 19, 25}, {77, 23, 25}};

std::string KeeperLayout() {
  std::string p = U8(1) + U8(0);
  for (const auto &piece : kKeeperPieces)
    p += U8(piece[0]) + U8(piece[1]) + U8(piece[2]);
  return p;
}

// The signboard hung over the house's door, which the plot carries from then
// on.
struct KeeperSign {
  Signboard sign;
};

std::string KeeperPlotList(Session &s) {
  const Signboard &sign = s.State<KeeperSign>().sign;
  return KeeperSub(16, LeU16(kKeeperVillage) + KeeperPlot(static_cast<uint32_t>(s.roleId), sign.kind, sign.text) +
                           VillageNeighbourPlots(kKeeperPlot));
}

void KeeperEnterWorld(Session &s) {
  if (!HomeLayerKeeper(s))
    return;
  s.Send(188, KeeperPlotList(s));
  // Furniture in the bag: the attribute window's grid lists it, and a
  // click on a piece starts the layout with its group.
  s.Send(36,
         std::string(9, '\0') + LeU16(kKeeperWardrobe) + LeU16(0) + U8(0) + LeU16(kKeeperGoTable) + LeU16(0) + U8(0));
  // Cell (19, 22), between the rug and the table.
  SendSceneChange(s, kKeeperHouse, 672, 352);
}

// What the cabinet holds: wood, then what the keeper stored.
struct KeeperCabinet {
  std::vector<zu::RoleItem> stored{{30001, 0, 0}};
};

// The piece a store or take-out request names after the furniture slot:
// id, value, quality.
bool KeeperPiece(const std::string &data, zu::RoleItem &piece) {
  if (data.size() < 6)
    return false;
  piece = {zu::GetU16LE(data.data() + 1), zu::GetU16LE(data.data() + 3), static_cast<uint8_t>(data[5])};
  return true;
}

struct KeeperLaidOut {
  bool sent = false;
};

// The house's layout follows the house's own scene-ready answer (the
// second one): the walls and pieces block cells of a standing scene.
void KeeperHouseStands(Session &s) {
  if (!HomeLayerKeeper(s) || s.scenesReady < 2)
    return;
  // The village entered through the house's door shows its plots as they
  // stand now.
  if (s.scene == kKeeperVillage) {
    s.Send(188, KeeperPlotList(s));
    return;
  }
  if (s.scene != kKeeperHouse || s.State<KeeperLaidOut>().sent)
    return;
  s.State<KeeperLaidOut>().sent = true;
  s.Send(187, KeeperSub(3, KeeperLayout()));
}

bool KeeperFurnish(Session &s, Request &r) {
  if (!HomeLayerKeeper(s))
    return false;
  const std::string data = r.bytes.size() > 2 ? r.bytes.substr(2) : std::string();
  switch (r.sub) {
  case 1: {
    // Store: group 15 (the chairs) 1, group 11 (the screens) 1; the cabinet
    // in slot 1 is locked.
    std::string p = LeU16(kKeeperHouse) + U8(1) + U8(2);
    p += U8(15) + LeU16(1) + U8(11) + LeU16(1);
    p += U8(1) + U8(17) + U8(19);
    s.Send(187, KeeperSub(1, p));
    // The furniture store beside it: the chairs and the screens owned.
    s.Send(187, KeeperSub(4, LeU16(kKeeperHouse) + U8(57) + LeU16(2) + U8(41) + LeU16(1)));
    return true;
  }
  case 2: {
    const std::size_t pieces = data.size() / 3;
    s.Log("layout of " + std::to_string(pieces) + " pieces");
    s.Send(187, KeeperSub(2, U8(pieces <= 10 ? 1 : 2)));
    if (pieces <= 10)
      s.Send(187, KeeperSub(3, U8(1) + U8(0) + data));
    return true;
  }
  case 3:
    s.Log("layout cancelled");
    return true;
  case 5:
    // The piece opens for its keeper; the cabinet holds wood.
    s.Log("furniture slot " + std::to_string(Byte(r, 2)) + " used");
    s.Send(187, KeeperSub(5, U8(Byte(r, 2)) + U8(1)));
    return true;
  case 6: {
    std::string contents = U8(Byte(r, 2));
    for (const zu::RoleItem &piece : s.State<KeeperCabinet>().stored)
      contents += Item(piece.id, piece.value, piece.extra);
    s.Send(187, KeeperSub(6, contents));
    return true;
  }
  case 7: {
    zu::RoleItem piece;
    if (!KeeperPiece(data, piece))
      return true;
    s.Log("stored " + std::to_string(piece.id));
    s.State<KeeperCabinet>().stored.push_back(piece);
    s.Send(187, KeeperSub(7, data.substr(0, 5)));
    TakeCarriedPiece(s, piece);
    return true;
  }
  case 8: {
    zu::RoleItem piece;
    if (!KeeperPiece(data, piece))
      return true;
    std::vector<zu::RoleItem> &stored = s.State<KeeperCabinet>().stored;
    const auto it = std::find_if(stored.begin(), stored.end(), [&piece](const zu::RoleItem &i) {
      return i.id == piece.id && i.value == piece.value && i.extra == piece.extra;
    });
    if (it == stored.end()) {
      s.Log("taken out " + std::to_string(piece.id) + " refused: not in the cabinet");
      return true;
    }
    stored.erase(it);
    s.Log("taken out " + std::to_string(piece.id));
    s.Send(187, KeeperSub(8, data.substr(0, 6)));
    GiveCarriedPiece(s, piece);
    return true;
  }
  case 14:
    s.Log("storage closed");
    return true;
  default:
    return false;
  }
}

bool KeeperHouseUse(Session &s, Request &r) {
  if (!HomeLayerKeeper(s))
    return false;
  switch (r.sub) {
  case 9: {
    // The signboard (its kind, then the typed text, none for kind 0) hangs
    // over the house's door: the plot's entry comes back carrying it.
    const Signboard sign = TypedSignboard(r.bytes.size() > 2 ? r.bytes.substr(2) : std::string());
    s.Log("signboard " + std::to_string(sign.kind) + " " + sign.text);
    s.State<KeeperSign>().sign = sign;
    s.Send(188, KeeperSub(34, KeeperPlot(static_cast<uint32_t>(s.roleId), sign.kind, sign.text)));
    return true;
  }
  case 33:
  case 34:
  case 35:
    s.Log("house use " + std::to_string(r.sub));
    return true;
  default:
    return false;
  }
}

} // namespace

DEVGATE_FEATURE(HomeLayer) {
  // The scene change waits for the town's people and clock, so that none
  // of them lands in the new scene.
  OnFirstSceneReady([](Session &s) { s.AfterSent(2, [](Session &t) { t.AfterSent(51, KeeperEnterWorld); }); });
  OnSceneReadyAnswered(KeeperHouseStands);
  OnRequest(157, KeeperFurnish);
  OnRequest(158, KeeperHouseUse);
}

} // namespace devgate
