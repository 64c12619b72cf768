#include "mkdata/card_album.h"

#include <filesystem>

#include "base/le.h"
#include "mkdata/boards.h"
#include "mkdata/pictures.h"
#include "mkdata/sample.h"
#include "platform/surface.h"
#include "support/res_builders.h"

namespace zu::mkdata {

namespace {

const uint16_t kCaEdge = RGB565(150, 110, 50), kCaFace = RGB565(36, 30, 48), kCaInk = RGB565(250, 230, 170);
const uint16_t kCaWell = RGB565(18, 16, 24);

// A length-prefixed text in a field of `width` bytes (length byte included).
void CaField(std::string &b, const std::string &text, std::size_t width) {
  b += static_cast<char>(text.size());
  b += text;
  b.append(width - 1 - text.size(), '\0');
}

struct TCaSet {
  const char *name;
  std::vector<const char *> cards;
  const char *reward, *rewardCount, *money, *text;
};

// Three sets: the four spirits (three cards), the two swords and one
// without cards, which counts as complete. The rewards are the wound
// medicine and the powder their descriptions name.
std::string CaSets() {
  const std::vector<TCaSet> sets = {
      {"四灵卡",
       {"16101", "16102", "16103"},
       "20001",
       "2",
       "1000",
       "集齐青龙、白虎、朱雀三卡，可领金创药两份与一千两。"},
      {"双剑卡", {"16104", "16105"}, "28101", "1", "0", "集齐两张名剑卡，可领止血散一份。"},
      {"纪念册", {}, "0", "0", "0", "没有卡片的纪念册。"}};
  std::string f;
  PutU16LE(f, 0);
  PutU16LE(f, static_cast<uint16_t>(sets.size()));
  for (std::size_t i = 0; i < sets.size(); ++i) {
    const TCaSet &s = sets[i];
    CaField(f, std::to_string(i + 1), 6);
    CaField(f, s.name, 21);
    for (std::size_t k = 0; k < 14; ++k)
      CaField(f, k < s.cards.size() ? s.cards[k] : "0", 11);
    CaField(f, s.reward, 11);
    CaField(f, s.rewardCount, 11);
    CaField(f, "0", 11);
    CaField(f, "0", 11);
    CaField(f, s.money, 21);
    CaField(f, s.text, 161);
  }
  return f;
}

std::string CaEffects() {
  struct E {
    uint16_t need;
    uint8_t a1;
    uint16_t v1;
    uint8_t a2;
    uint16_t v2;
  };
  const E effects[] = {{1, 6, 5, 0, 0}, {2, 1, 100, 15, 20}, {3, 18, 3, 0, 0}};
  std::string f;
  PutU16LE(f, 0);
  PutU16LE(f, 3);
  for (const E &e : effects) {
    PutU16LE(f, 0);
    PutU16LE(f, e.need);
    f += static_cast<char>(e.a1);
    PutU16LE(f, e.v1);
    f += static_cast<char>(e.a2);
    PutU16LE(f, e.v2);
  }
  return f;
}

// A check mark of `stroke`-pixel lines on a transparent ground: a short leg
// down from the left to the foot a third of the way across, a long one up
// to the top right corner. A glyph at this size was a smudge on a block.
std::string CheckMark(int32_t size, int32_t stroke, uint16_t colour) {
  TDirectDrawSurface s(size, size);
  s.Fill(0);
  const int32_t footX = size / 3, footY = size - stroke;
  const auto dab = [&](int32_t x, int32_t y) { s.FillRect(Rect(x, y, x + stroke, y + stroke), colour); };
  for (int32_t x = 0; x <= footX; ++x)
    dab(x, footY - (footX - x) * (footY - size / 2) / footX);
  for (int32_t x = footX; x <= size - stroke; ++x)
    dab(x, footY - (x - footX) * footY / (size - stroke - footX));
  return SurfacePicture(s);
}

std::string CaBoard(int32_t w, int32_t h, uint16_t face, const std::string &title = std::string()) {
  return RimmedBoard(w, h, 1, kCaEdge, face, title, kCaInk);
}

std::vector<test::MrgEntry> CaPictures() {
  std::vector<test::MrgEntry> p;
  // The album.
  p.push_back({"Card_BG", CaBoard(700, 500, kCaFace)});
  p.push_back({"Card_Br1", CaBoard(680, 100, RGB565(70, 40, 30), "卡片收集册")});
  p.push_back({"Card_F1", CaBoard(280, 26, RGB565(60, 50, 30))});
  p.push_back({"Card_F2", CaBoard(310, 26, RGB565(60, 50, 30))});
  p.push_back({"Card_F3", CaBoard(310, 26, RGB565(60, 50, 30))});
  p.push_back({"Card_br3", CaBoard(24, 120, RGB565(90, 40, 30))});
  p.push_back({"Card_Br2", CaBoard(248, 34, kCaWell)});
  p.push_back({"Box001", HollowFrame(42, 42, 2, kCaEdge)});
  p.push_back({"Card_R1", HollowFrame(42, 42, 3, RGB565(60, 220, 90))});
  p.push_back({"Card_R2", HollowFrame(42, 42, 3, RGB565(110, 110, 110))});
  p.push_back({"Card_ic1", Marker(36, 36, "银")});
  // The complete set's tick beside its name, and the claimed reward's
  // red tick over the reward's cell.
  p.push_back({"Card_Tk", CheckMark(14, 2, RGB565(90, 230, 110))});
  p.push_back({"Card_R3", CheckMark(18, 3, RGB565(230, 40, 30))});
  p.push_back({"Card_b1", Button(34, 34, "搜")});
  p.push_back({"Card_b3", Button(114, 35, "套组内容")});
  p.push_back({"Card_b4", Button(114, 35, "附加效果")});
  p.push_back({"Card_b5", Button(126, 35, "领取奖励")});
  p.push_back({"scr077", Button(27, 29, "▲")});
  p.push_back({"scr078", Button(27, 28, "▼")});
  p.push_back({"scr079", Block(27, 70, kCaWell)});
  // The cross-server seat window; the lobby's buttons.
  {
    TDirectDrawSurface s(180, 35);
    FramedBox(s, 0, 0, 180, 35, kCaEdge, RGB565(40, 50, 70));
    s.FillRect(Rect(120, 4, 121, 31), kCaEdge);
    p.push_back({"cser_4", SurfacePicture(s)});
  }
  p.push_back({"cser_6", CaBoard(200, 34, RGB565(50, 40, 30))});
  p.push_back({"cser_7", Button(18, 18, ">")});
  p.push_back({"cser_8", HollowFrame(23, 23, 2, kCaInk)});
  p.push_back({"color_b1", Block(19, 19, RGB565(40, 90, 230))});
  p.push_back({"color_y2", Block(19, 19, RGB565(230, 200, 40))});
  p.push_back({"wcsel_r", HollowFrame(150, 35, 2, RGB565(230, 60, 40))});
  p.push_back({"wcsel_b", HollowFrame(150, 35, 2, RGB565(60, 160, 230))});
  p.push_back({"wcsel_c", Block(140, 25, RGB565(70, 70, 70))});
  const std::pair<const char *, const char *> kButtons[] = {
      {"cser_9", "加入"},  {"cser_15", "加入"}, {"cser_10", "创立"}, {"cser_16", "创立"},
      {"cser_11", "离开"}, {"cser_17", "离开"}, {"cser_12", "开始"}, {"cser_20", "开始"}};
  for (const auto &[name, label] : kButtons)
    p.push_back({name, Button(95, 32, label)});
  return p;
}

} // namespace

std::vector<ItemRecordFields> CardAlbumItemFields() {
  static const char *const kNames[5] = {"青龙卡", "白虎卡", "朱雀卡", "倚天剑卡", "屠龙刀卡"};
  std::vector<ItemRecordFields> items;
  for (int i = 0; i < 5; ++i) {
    ItemRecordFields f;
    f.name = kNames[i];
    f.id = static_cast<uint16_t>(16101 + i);
    f.kind = 44;
    f.weight = 1;
    // Each card shows its own picture, a painted card, not the ore's.
    f.icon = f.id;
    f.description = "收藏于卡片收集册中";
    items.push_back(f);
  }
  return items;
}

bool WriteCardAlbumData(const std::string &clientFolder, std::string &error) {
  namespace fs = std::filesystem;
  return WriteDataFile(fs::path(clientFolder) / "dat" / "Rkcard1.dat", CaSets(), error) &&
         WriteDataFile(fs::path(clientFolder) / "dat" / "Rkcard2.dat", CaEffects(), error) &&
         WriteSharedPictures((fs::path(clientFolder) / "pic" / "menu10.mrg").string(), CaPictures(), error);
}

} // namespace zu::mkdata
