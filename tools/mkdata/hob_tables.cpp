// Everything is drawn on a 16-bit surface with the sample font: the table
// is green baize with a darker centre, tiles are round Chinese-chess pieces
// on ivory blocks, cards are white with their rank and suit in red or
// black, and the dice table is a dark red cloth with its betting areas
// marked and labelled with their odds.
#include "mkdata/hob_tables.h"

#include <algorithm>
#include <map>

#include "mkdata/paint_kit.h"
#include "mkdata/pictures.h"
#include "mkdata/sample.h"
#include "platform/surface.h"

namespace zu::mkdata {

namespace {

// Paints the sample pictures for a tile table, a card table with its emotion panel, and two dice
// tables. Small painters each build a surface, draw it from back to front and return the encoded
// bytes, so they share only constant colours and lookup tables. Sprites are encoded with
// SurfaceSprite8, while the two 800 x 600 dice backgrounds become JPEGs. HobTableEntries only
// returns its named pictures for the caller to store, whereas WriteDicePictures writes its four
// packages itself and reports the first failure.
constexpr uint16_t HC(int r, int g, int b) {
  return RGB565(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
}

// These colours are shared by both halves of the code: kHobRed and kHobInk colour the chess
// pieces, the card suits and the dice pips, so a change here shows on each table.
const uint16_t kHobGold = HC(220, 180, 70), kHobIvory = HC(240, 230, 200), kHobInk = HC(30, 30, 30),
               kHobRed = HC(200, 30, 30);

// Tests each pixel of the enclosing square against the radius. Both ends are included, so the disc
// is 2r + 1 pixels across: r = 17 covers 35. Painting a smaller disc over a larger one is how the
// callers get a ring.
void HobDisc(TDirectDrawSurface &s, int32_t cx, int32_t cy, int32_t r, uint16_t c) {
  for (int32_t y = -r; y <= r; ++y)
    for (int32_t x = -r; x <= r; ++x)
      if (x * x + y * y <= r * r)
        s.SetPixel(cx + x, cy + y, c);
}

// Takes a left top corner with a width and height, not four edges.
void Centred(TDirectDrawSurface &s, int32_t x, int32_t y, int32_t w, int32_t h, const std::string &text,
             uint16_t colour) {
  DrawCaption(s, Bounds(x, y, w, h), text, colour);
}

// A button of three frames side by side (lit, at rest, pressed).
std::string Buttons3(int32_t w, int32_t h, const std::string &label) {
  // `w` is the width of one frame, so a 70 pixel button makes a 210 pixel strip.
  TDirectDrawSurface s(3 * w, h);
  s.Fill(0);
  const uint16_t faces[3] = {HC(230, 170, 60), HC(170, 110, 40), HC(120, 70, 30)};
  for (int32_t f = 0; f < 3; ++f) {
    FramedBox(s, f * w, 0, w, h, HC(90, 50, 20), faces[f]);
    // The pressed frame's label moves one pixel right and down, so that the button seems to sink.
    Centred(s, f * w + (f == 2 ? 1 : 0), f == 2 ? 1 : 0, w, h, label, HC(255, 250, 220));
  }
  return SurfaceSprite8(s);
}

// A sheet of `n` frames of w x h, each drawn by `frame`.
template <typename Fn> std::string Sheet(int32_t n, int32_t w, int32_t h, Fn frame) {
  // `frame` gets the whole strip, the left edge of its cell and the frame number. Nothing here
  // confines it to the cell, so it must add that left edge to each x and stay within w pixels, or
  // it paints over its neighbours.
  TDirectDrawSurface s(n * w, h);
  s.Fill(0);
  for (int32_t i = 0; i < n; ++i)
    frame(s, i * w, i);
  return SurfaceSprite8(s);
}

// The box is painted first and the label over it. An empty label skips the caption and leaves a
// bare box.
std::string Plain(int32_t w, int32_t h, uint16_t edge, uint16_t face, const std::string &label = "",
                  uint16_t ink = 0xFFFF) {
  TDirectDrawSurface s(w, h);
  s.Fill(0);
  FramedBox(s, 0, 0, w, h, edge, face);
  if (!label.empty())
    Centred(s, 0, 0, w, h, label, ink);
  return SurfaceSprite8(s);
}

// ---- the chess-tile table ----

const char *const kPieces[15] = {"",   "帅", "仕", "相", "车", "马", "炮", "兵",
                                 "将", "士", "象", "車", "馬", "砲", "卒"};

// Lays out pieces 1 to 14 in two rows of seven, red above and black below. kPieces has an empty
// entry 0, so the piece number is its index.
std::string TileSheet(int32_t scale) {
  const int32_t w = 43 * scale, h = 47 * scale;
  TDirectDrawSurface s(7 * w, 2 * h);
  s.Fill(0);
  for (int32_t k = 1; k <= 14; ++k) {
    // Counting from zero gives the cell: at scale 1 piece 9 has k - 1 = 8, so column 1 and row 1,
    // which is x = 43, y = 47.
    const int32_t x = ((k - 1) % 7) * w, y = ((k - 1) / 7) * h;
    FramedBox(s, x + 1, y + 1, w - 2, h - 2, HC(150, 120, 70), kHobIvory);
    const uint16_t ink = k <= 7 ? kHobRed : kHobInk;
    HobDisc(s, x + w / 2, y + h / 2, 17 * scale, ink);
    // The smaller pale disc covers the middle of the inked one and leaves a rim 2 * scale pixels
    // wide. The character must come after both.
    HobDisc(s, x + w / 2, y + h / 2, 15 * scale, HC(250, 240, 215));
    Centred(s, x, y, w, h, kPieces[k], ink);
  }
  return SurfaceSprite8(s);
}

// The stripes are inset 5 pixels on each side, so `w` must be above 10 for them to have any width.
// A back 90 x 16 gets a single stripe at y = 6, since 12 is already past h - 5.
std::string Back(int32_t w, int32_t h, uint16_t face) {
  TDirectDrawSurface s(w, h);
  s.Fill(0);
  FramedBox(s, 1, 1, w - 2, h - 2, HC(150, 120, 70), face);
  for (int32_t y = 6; y < h - 5; y += 6)
    s.FillRect(Bounds(5, y, w - 10, 1), HC(240, 220, 170));
  return SurfaceSprite8(s);
}

std::string TableBack() {
  TDirectDrawSurface s(535, 482);
  s.Fill(HC(20, 90, 50));
  FramedBox(s, 0, 0, 535, 482, kHobGold, HC(24, 100, 56));
  // The stripes go on after the framed box, whose face would cover them. They run from x = 6 to
  // 529, which leaves the same 6 pixels free at both sides of the 535.
  for (int32_t y = 10; y < 472; y += 12)
    s.FillRect(Bounds(6, y, 523, 1), HC(28, 108, 62));
  return SurfaceSprite8(s);
}

// The centre of the table, where the results show too: a plain darker
// cloth, so that no word of its own runs under theirs.
std::string Centre(uint16_t cloth) {
  TDirectDrawSurface s(370, 270);
  s.Fill(0);
  FramedBox(s, 0, 0, 370, 270, HC(160, 120, 50), cloth);
  return SurfaceSprite8(s);
}

// An animation strip: a ring growing and turning over its frames.
std::string Spinner(int32_t n, int32_t w, int32_t h, uint16_t colour, const std::string &label = "") {
  // Sheet calls this lambda before it returns, so capturing the parameters by reference is enough.
  return Sheet(n, w, h, [&](TDirectDrawSurface &s, int32_t x, int32_t i) {
    // The radius comes from the shorter side and is the same in each frame: 38 for a frame of 120
    // x 80. What changes from frame to frame is the small square below.
    const int32_t r = std::min(w, h) / 2 - 2;
    HobDisc(s, x + w / 2, h / 2, r, colour);
    HobDisc(s, x + w / 2, h / 2, r - 3, HC(250, 240, 200));
    // Because 7 and 12 have no common factor, twelve frames in a row visit each of the twelve
    // positions once: 0, 7, 2, 9 and so on. Longer strips repeat that round.
    const int32_t a = (i * 7) % 12;
    // The square moves only sideways, by (a - 6) * r / 8 from the centre. With r = 38 that is 28
    // pixels left in frame 0 and 4 pixels right in frame 1.
    s.FillRect(Bounds(x + w / 2 - 2 + (a - 6) * r / 8, h / 2 - 2, 5, 5), colour);
    if (!label.empty())
      Centred(s, x, 0, w, h, label, colour);
  });
}

// A bubble's face: a word on a pale speech ground.
std::string Word(const std::string &text, uint16_t ink) {
  // size() counts bytes, not characters, so the width follows the encoded length: 10 bytes give 92
  // pixels. Short words are raised to 48.
  const int32_t w = std::max<int32_t>(8 * static_cast<int32_t>(text.size()) + 12, 48);
  return Plain(w, 24, ink, HC(255, 255, 230), text, ink);
}

// ---- the card table ----

const char *const kFaces[14] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
// Suits count from 1, with entry 0 left empty. This order differs from the order of the sheet's
// rows, which kRowSuit translates.
const char *const kSuitWords[5] = {"", "梅", "方", "红", "黑"};
constexpr int32_t kRowSuit[4] = {2, 3, 1, 4}; // sheet rows hold diamonds, hearts, clubs, spades

// Columns are the ranks from ace to king and rows follow kRowSuit. Only the cell grows with
// `scale`: the corner offsets and the text size of 12 stay fixed, so at scale 2 the indexes keep
// their size on a larger card.
std::string CardSheet(int32_t scale) {
  const int32_t w = 68 * scale, h = 90 * scale;
  TDirectDrawSurface s(13 * w, 4 * h);
  s.Fill(0);
  for (int32_t row = 0; row < 4; ++row)
    for (int32_t r = 1; r <= 13; ++r) {
      // At scale 1 the queen in row 2 stands at x = 11 * 68 = 748, y = 180, and kRowSuit[2] = 1
      // makes it a club.
      const int32_t x = (r - 1) * w, y = row * h;
      const int32_t suit = kRowSuit[row];
      // Suits 2 and 3, diamonds and hearts, are red; the other two are black.
      const uint16_t ink = suit == 2 || suit == 3 ? kHobRed : kHobInk;
      FramedBox(s, x + 1, y + 1, w - 2, h - 2, HC(120, 120, 120), 0xFFFF);
      DrawText(s, x + 3, y + 3, kFaces[r], ink, 12);
      DrawText(s, x + 3, y + 18, kSuitWords[suit], ink, 12);
      // The index again at the lower left: a fanned hand shows each card's
      // left edge, and the table's result window covers its upper corners.
      DrawText(s, x + 3, y + h - 32, kFaces[r], ink, 12);
      // The lower pair keeps the 15 pixel spacing of the upper one: at 90 pixels high the rank
      // starts at 58 and the suit at 73.
      DrawText(s, x + 3, y + h - 17, kSuitWords[suit], ink, 12);
      Centred(s, x, y + h / 3, w, h / 3, std::string(kSuitWords[suit]) + kFaces[r], ink);
    }
  return SurfaceSprite8(s);
}

// ---- the emotion panel ----

std::string FeelingButtons() {
  // Eight faces down and two states across, in cells of 20 x 20. The left column has a colour for
  // each face, and the right column shows them all in the same pale yellow.
  TDirectDrawSurface s(40, 160);
  s.Fill(0);
  const uint16_t faces[8] = {HC(120, 180, 255), HC(160, 160, 160), HC(255, 200, 60), HC(255, 120, 60),
                             HC(200, 120, 255), HC(60, 200, 120),  HC(60, 200, 200), HC(255, 100, 160)};
  for (int32_t i = 0; i < 8; ++i)
    for (int32_t f = 0; f < 2; ++f) {
      // Radius 9 about the cell's middle covers pixels 1 to 19, so neighbouring faces do not
      // overlap. The eyes and mouth are drawn afterwards to stay visible.
      HobDisc(s, 20 * f + 10, 20 * i + 10, 9, f ? HC(250, 240, 160) : faces[i]);
      s.FillRect(Bounds(20 * f + 6, 20 * i + 7, 2, 2), kHobInk);
      s.FillRect(Bounds(20 * f + 12, 20 * i + 7, 2, 2), kHobInk);
      s.FillRect(Bounds(20 * f + 6, 20 * i + 13, 8, 1), kHobInk);
    }
  return SurfaceSprite8(s);
}

} // namespace

// Returns the entries in the order they are added, under names that must be kept exactly as
// spelled, because each picture is identified by its name alone.
std::vector<test::MrgEntry> HobTableEntries() {
  std::vector<test::MrgEntry> e;
  auto add = [&](const std::string &name, std::string bytes) { e.push_back({name, std::move(bytes)}); };
  // The table, the seats and the tiles.
  add("F_back", TableBack());
  add("F_back2", Centre(HC(14, 70, 40)));
  add("F_Desk", Centre(HC(16, 60, 50)));
  add("F_Head", Plain(70, 90, kHobGold, HC(60, 40, 20)));
  add("F_master", Plain(26, 20, kHobGold, kHobRed, "庄"));
  add("F_masters", Plain(26, 20, kHobGold, kHobRed, "庄"));
  add("F_Chess", TileSheet(1));
  add("F_ChessB", TileSheet(2));
  // The upright backs have the 43 x 47 cell of the single-scale tile sheet; the two side backs
  // below are 2 pixels wider.
  add("F_ChessC", Back(43, 47, HC(60, 120, 180)));
  add("F_ChessU", Back(43, 47, HC(60, 120, 180)));
  add("F_ChessL", Back(45, 47, HC(60, 120, 180)));
  add("F_ChessR", Back(45, 47, HC(60, 120, 180)));
  const struct {
    const char *name, *label;
    int32_t w;
  } buttons[] = {{"Btn_Eat", "吃", 70},     {"Btn_Get", "摸", 70},     {"Btn_Leave", "离开", 70},
                 {"Btn_Again", "再来", 70}, {"Btn_Over", "结束", 70},  {"Btn_Yes", "确定", 70},
                 {"Btn_No", "取消", 70},    {"Btn_pork", "出牌", 55},  {"Btn_pass", "过", 55},
                 {"Btn_Rec", "重选", 55},   {"Btn_bleave", "离开", 55}};
  // Each button is stored twice with the same picture, under its plain name and with an "s" added.
  for (const auto &b : buttons) {
    add(b.name, Buttons3(b.w, 34, b.label));
    add(std::string(b.name) + "s", Buttons3(b.w, 34, b.label));
  }
  add("A_wash", Spinner(6, 120, 80, HC(60, 120, 180), "洗牌"));
  add("A_PWash", Spinner(12, 120, 80, HC(60, 120, 180), "洗牌"));
  for (int32_t k = 1; k <= 4; ++k)
    add("A_Arr" + std::to_string(k), Sheet(8, 30, 30, [](TDirectDrawSurface &s, int32_t x, int32_t i) {
          // The arrow drops one pixel a frame and starts again after four, so the eight frames
          // hold two rounds.
          const int32_t dy = i % 4;
          // Ten rows narrow from 20 pixels to 2, two pixels at a time, which makes a triangle
          // pointing down.
          for (int32_t r = 0; r < 10; ++r)
            s.FillRect(Bounds(x + 5 + r, 8 + dy + r, 20 - 2 * r, 1), HC(255, 220, 40));
        }));
  add("A_fu", Spinner(4, 70, 70, kHobRed, "胡"));
  add("A_Gun", Spinner(4, 70, 70, kHobInk, "放枪"));
  add("Btn_fu", Plain(60, 24, kHobGold, kHobRed, "胡牌"));
  add("Btn_gun", Plain(60, 24, kHobGold, kHobInk, "放枪"));
  add("Str_draw", Plain(80, 30, kHobGold, HC(80, 80, 80), "流局"));
  // The leave question: its yes and no buttons stand across the middle of
  // the box (32 to 66 down), so the question goes in the band above them.
  add("F_Msg", [] {
    TDirectDrawSurface s(186, 90);
    s.Fill(0);
    FramedBox(s, 0, 0, 186, 90, kHobGold, HC(60, 40, 20));
    // The caption's band runs from 6 to 30 and so ends just above the buttons' top at 32.
    Centred(s, 0, 6, 186, 24, "确定离开吗？", 0xFFFF);
    return SurfaceSprite8(s);
  }());
  add("F_X2", Plain(24, 20, kHobGold, kHobRed, "x2"));
  // Cards.
  add("F_poker", CardSheet(1));
  add("F_Bpoker", CardSheet(2));
  // The upright back has the height of a single-scale card, 90 pixels; the two side ones swap
  // width and height.
  add("F_porkU", Back(16, 90, HC(160, 40, 40)));
  add("F_porkL", Back(90, 16, HC(160, 40, 40)));
  add("F_porkR", Back(90, 16, HC(160, 40, 40)));
  for (const char *s : {"", "s"}) {
    add(std::string("A_win") + s, Spinner(4, 80, 80, kHobGold, "赢"));
    add(std::string("A_four") + s, Spinner(8, 100, 60, kHobRed, "四条"));
    // 53 frames of 60 pixels make a strip 3180 pixels wide. The square's path repeats each twelve
    // frames, so the strip ends partway through its fifth round.
    add(std::string("A_four2") + s, Spinner(53, 60, 60, kHobRed, "四条"));
    add(std::string("A_same") + s, Spinner(8, 100, 60, HC(60, 120, 220), "同花顺"));
    add(std::string("A_same2") + s, Spinner(53, 60, 60, HC(60, 120, 220), "同花顺"));
  }
  // The emotion panel and its bubbles.
  add("F_feeling", Plain(103, 54, kHobGold, HC(60, 40, 20)));
  add("Btn_feeling", FeelingButtons());
  // The bubbles hold what the table draws in them: a word of five
  // characters 19 pixels in and a spinner 60 pixels in across, a spinner
  // 20 pixels down in the bubbles of the seats across and on the left.
  for (int32_t k = 1; k <= 4; ++k)
    add("F_Tk" + std::to_string(k), Plain(112, 52, HC(120, 120, 120), HC(255, 255, 240)));
  // These four strips use the colours of the first four faces in FeelingButtons, so a change of
  // colour there has to be made here too. The second strip has 30 frames, the others 20.
  add("A_feeling1", Spinner(20, 40, 30, HC(120, 180, 255)));
  add("A_feeling2", Spinner(30, 40, 30, HC(160, 160, 160)));
  add("A_feeling3", Spinner(20, 40, 30, HC(255, 200, 60)));
  add("A_feeling4", Spinner(20, 40, 30, HC(255, 120, 60)));
  const char *const words[4] = {"牌是你养的", "拿去买药", "山水有相逢", "骗吃骗吃"};
  for (int32_t k = 1; k <= 4; ++k) {
    // The names count from 1 and the words from 0, hence k - 1.
    add("Str_felling" + std::to_string(k), Word(words[k - 1], HC(160, 40, 120)));
    add("Str_felling" + std::to_string(k) + "s", Word(words[k - 1], HC(160, 40, 120)));
  }
  add("A_pass", Word("过", HC(60, 60, 160)));
  return e;
}

namespace {

// ---- the dice tables ----

std::string Jpeg(const TDirectDrawSurface &s) { return paint::SurfaceJpeg(s, 90); }

// The four edges of a betting area in table pixels, with its payout to one. Right and bottom lie
// just outside the box, as its size is taken as r - l and b - t.
struct TAreaMark {
  int32_t l, t, r, b, odds;
  const char *label;
};

// Paints the cloth, then the green panel, then the areas, each over the last. The panel spans 140
// to 630 across and 140 to 400 down, which encloses each area listed; one moved beyond that would
// stand on the red cloth.
std::string HouseTable() {
  static const TAreaMark kAreas[26] = {
      {253, 162, 317, 198, 200, "4点"}, {322, 162, 386, 198, 60, "5点"},  {393, 162, 457, 198, 30, "6点"},
      {460, 162, 524, 198, 20, "7点"},  {248, 202, 313, 241, 12, "8点"},  {320, 202, 385, 241, 8, "9点"},
      {395, 202, 460, 241, 7, "10点"},  {464, 202, 529, 241, 7, "11点"},  {242, 245, 313, 287, 7, "12点"},
      {316, 245, 387, 287, 7, "13点"},  {392, 245, 463, 287, 8, "14点"},  {466, 245, 537, 287, 12, "15点"},
      {237, 292, 308, 338, 20, "16点"}, {314, 292, 385, 338, 30, "17点"}, {392, 292, 463, 338, 60, "18点"},
      {469, 292, 540, 338, 200, "围"},  {150, 342, 221, 390, 200, "一"},  {231, 342, 302, 390, 200, "二"},
      {310, 342, 381, 390, 200, "三"},  {393, 342, 464, 390, 200, "四"},  {472, 342, 543, 390, 200, "五"},
      {553, 342, 624, 390, 200, "六"},  {191, 155, 247, 235, 1, "小"},    {170, 245, 230, 338, 1, "单"},
      {539, 182, 607, 242, 1, "大"},    {548, 244, 611, 336, 1, "双"},
  };
  TDirectDrawSurface s(800, 600);
  s.Fill(HC(90, 16, 20));
  for (int32_t y = 0; y < 600; y += 8)
    s.FillRect(Bounds(0, y, 800, 1), HC(100, 20, 24));
  FramedBox(s, 140, 140, 490, 260, kHobGold, HC(20, 80, 40));
  for (const TAreaMark &a : kAreas) {
    FramedBox(s, a.l, a.t, a.r - a.l, a.b - a.t, kHobGold, HC(26, 100, 52));
    // Rect takes four edges, unlike Bounds. Ending it 12 pixels early keeps a strip for the odds:
    // the first area has its label between 162 and 186 and "1:200" at y = 185.
    DrawCaption(s, Rect(a.l, a.t, a.r, a.b - 12), a.label, 0xFFFF);
    DrawText(s, a.l + 4, a.b - 13, "1:" + std::to_string(a.odds), HC(250, 220, 120), 12);
  }
  FramedBox(s, 650, 240, 130, 130, kHobGold, HC(60, 16, 20));
  // This label starts 4 pixels above the box, so it has to be drawn after it or the frame would
  // cut through the text.
  DrawText(s, 658, 236, "现金", kHobGold, 14);
  DrawText(s, 658, 326, "下注", kHobGold, 14);
  DrawText(s, 40, 40, "骰 宝", kHobGold, 16);
  return Jpeg(s);
}

std::string PartyTable() {
  TDirectDrawSurface s(800, 600);
  s.Fill(HC(30, 50, 90));
  for (int32_t y = 0; y < 600; y += 8)
    s.FillRect(Bounds(0, y, 800, 1), HC(36, 58, 100));
  FramedBox(s, 250, 150, 260, 200, kHobGold, HC(20, 80, 40));
  DrawText(s, 40, 8, "组队掷骰", kHobGold, 16);
  return Jpeg(s);
}

// Pips sit on a 3 x 3 grid given as column and row. `face` must be 1 to 6, since it indexes kPips
// and also says how many of its pairs to read; the unused pairs of a row are zero and are not
// reached.
std::string Die(int32_t face, int32_t size) {
  TDirectDrawSurface s(size, size);
  s.Fill(0);
  FramedBox(s, 0, 0, size, size, HC(120, 120, 120), 0xFFFF);
  static const int kPips[7][6][2] = {{},
                                     {{1, 1}},
                                     {{0, 0}, {2, 2}},
                                     {{0, 0}, {1, 1}, {2, 2}},
                                     {{0, 0}, {2, 0}, {0, 2}, {2, 2}},
                                     {{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}},
                                     {{0, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {2, 2}}};
  // A quarter of the side puts the three grid lines at 7, 14 and 21 for a die of 30, and at 11, 22
  // and 33 for one of 44.
  const int32_t step = size / 4;
  for (int32_t i = 0; i < face; ++i)
    HobDisc(s, step * (1 + kPips[face][i][0]), step * (1 + kPips[face][i][1]), std::max(2, size / 10),
            face == 1 || face == 4 ? kHobRed : kHobInk);
  return SurfaceSprite8(s);
}

// Builds the cup row by row, its half width growing by a pixel each three rows. A positive `tilt`
// leans the top to the right, a negative one to the left, and 0 stands upright.
std::string CupPicture(int32_t tilt) {
  TDirectDrawSurface s(120, 130);
  s.Fill(0);
  for (int32_t y = 0; y < 110; ++y) {
    const int32_t half = 25 + y / 3;
    // The shift fades towards the foot: with tilt 3 the top row moves 3 * 110 / 40 = 8 pixels and
    // the last rows none, so the cup rocks on its base.
    s.FillRect(Bounds(60 - half + tilt * (110 - y) / 40, y + 10, 2 * half, 1), HC(150, 90, 40));
  }
  // The rim is drawn last, because it covers rows the body has already filled.
  s.FillRect(Bounds(20, 110, 80, 8), HC(110, 60, 20));
  return SurfaceSprite8(s);
}

} // namespace

// Paints everything before writing the first package. When a write fails, `error` names that
// package and the rest are skipped, but packages already written stay on disk. On success `error`
// is left as it was.
bool WriteDicePictures(const std::string &clientFolder, std::string &error) {
  const std::string house = HouseTable(), party = PartyTable();
  std::vector<test::MrgEntry> one;
  for (int32_t f = 1; f <= 6; ++f) {
    one.push_back({"Dice" + std::to_string(f), Die(f, 30)});
    // Odd and even cups lean to opposite sides, so showing them in turn shakes the cup.
    one.push_back({"Cup" + std::to_string(f), CupPicture(f % 2 ? 3 : -3)});
  }
  one.push_back({"Cup", CupPicture(0)});
  one.push_back({"CupBase", Plain(140, 30, kHobGold, HC(110, 60, 20))});
  one.push_back({"5o", Plain(52, 40, kHobGold, HC(230, 200, 40), "注", kHobInk)});
  // The first name of each row gets the lighter face and the second the darker. The "s" names of
  // the two dice buttons have a and b the other way round from their plain names, while the leave
  // button keeps the same order.
  const struct {
    const char *normal, *down, *label;
  } buttons[] = {{"BtnDice1a", "BtnDice1b", "下注"},     {"BtnDice1bs", "BtnDice1as", "下注"},
                 {"BtnDice2a", "BtnDice2b", "重复下注"}, {"BtnDice2bs", "BtnDice2as", "重复下注"},
                 {"Leavea", "Leaveb", "离开"},           {"Leaveas", "Leavebs", "离开"}};
  for (const auto &b : buttons) {
    one.push_back({b.normal, Plain(138, 43, kHobGold, HC(170, 110, 40), b.label)});
    one.push_back({b.down, Plain(138, 43, kHobGold, HC(110, 60, 20), b.label)});
  }
  std::vector<test::MrgEntry> two;
  for (const char *s : {"", "s"}) {
    two.push_back({std::string("Con1") + s, Plain(138, 43, kHobGold, HC(170, 110, 40), "确认赌注")});
    two.push_back({std::string("Con2") + s, Plain(138, 43, kHobGold, HC(110, 60, 20), "确认赌注")});
    two.push_back({std::string("Throw1") + s, Plain(138, 43, kHobGold, HC(170, 110, 40), "掷骰子")});
    two.push_back({std::string("Throw2") + s, Plain(138, 43, kHobGold, HC(110, 60, 20), "掷骰子")});
  }
  const char *const labels[][2] = {{"Bet", "赌注"}, {"Total", "赌池"}, {"Money", "现金"}};
  for (const auto &l : labels) {
    two.push_back({l[0], Plain(120, 26, kHobGold, HC(60, 16, 20), l[1])});
    two.push_back({std::string(l[0]) + "s", Plain(120, 26, kHobGold, HC(60, 16, 20), l[1])});
  }
  two.push_back({"Space", Plain(120, 26, kHobGold, HC(20, 20, 30))});
  // Thirteen cups named 100 to 112 rock a little further than the others, by 4 * 110 / 40 = 11
  // pixels at the top. Their numbers stay clear of the dice named 1 to 6 below.
  for (int32_t i = 0; i < 13; ++i)
    two.push_back({std::to_string(100 + i), CupPicture(i % 2 ? 4 : -4)});
  for (int32_t f = 1; f <= 6; ++f)
    two.push_back({std::to_string(f), Die(f, 44)});
  // `one` and `two` are moved into this array, so any further picture must be added above it. The
  // house table is painted once and stored under two names.
  const struct {
    const char *path;
    std::vector<test::MrgEntry> entries;
  } packages[] = {{"/pic/GambleBG.mrg", {{"DiceBG", house}, {"DiceBG1s", house}}},
                  {"/pic/GambleB2.mrg", {{"BG2", party}}},
                  {"/pic/Gamble1.mrg", std::move(one)},
                  {"/pic/Gamble2.mrg", std::move(two)}};
  for (const auto &p : packages)
    if (!WritePackage(clientFolder + p.path, p.entries)) {
      // Each path begins with a slash, so clientFolder is joined as it stands and needs none at
      // its end.
      error = "cannot write " + clientFolder + p.path;
      return false;
    }
  return true;
}

} // namespace zu::mkdata
