// The mahjong table's pictures and its drawing in the three states.
#include <algorithm>

#include "base/clock.h"
#include "base/pascal_random.h"
#include "base/pstring.h"
#include "games/table/hob_kit.h"
#include "games/table/table_common.h"
#include "games/table/tvex_mj.h"
#include "gui/wkit/tw_sgame.h"
#include "res/tzu_cachepicdb.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "text/textmode.h"

namespace zu {

namespace {

constexpr const char *kMjPackage = "pic\\RavGame4.mrg";
// The position in this list is the family number that DrawTile derives from a tile code, so the
// order is tied to its ranges: 0 for codes 1-9, 1 for 11-19, and so on up to 4 for 41-49.
const char *const kFamilies[5] = {"won", "sol", "ton", "zei", "wha"};
// The row number equals the TMjOption value: row 1 is win, 2 kong, 3 pong, 4 chow, 6 leave.
// DrawCommon uses one number for both the option flag and the sheet, so reordering rows would put
// the wrong picture on a button. The second column is taken when simplified text is on.
const char *const kButtonNames[7][2] = {{"tin", "tinBG"}, {"hu", "hu"},       {"gang", "gangBG"},      {"pen", "pen"},
                                        {"eat", "eat"},   {"fang", "fangGB"}, {"mjleave", "mjleaveBG"}};
const char *const kBannerNames[5][2] = {
    {"eat2", "eat2"}, {"pen2", "pen2"}, {"gang2", "gang2BG"}, {"tin2", "tin2BG"}, {"hu2", "hu2"}};

// A top-left pixel position on the work picture. The five-entry tables are indexed by view seat
// 1-4, so their entry 0 is a placeholder.
struct TSeatSpot {
  int32_t x, y;
};
constexpr TSeatSpot kBannerSpots[5] = {{0, 0}, {567, 295}, {620, 130}, {466, 105}, {410, 96}};
constexpr TSeatSpot kArrowSpots[5] = {{0, 0}, {470, 324}, {685, 242}, {547, 77}, {331, 165}};
// Source column of the turn arrow in its sheet, in steps of the 50-pixel frame: view seat 1 uses
// frame 3 (150), seat 2 frame 0, seat 3 frame 2, seat 4 frame 1.
constexpr int32_t kArrowColumns[5] = {0, 150, 0, 100, 50};
constexpr TSeatSpot kPortraitSpots[5] = {{0, 0}, {520, 332}, {698, 215}, {520, 91}, {340, 215}};
// Bound of the random ticks DrawCommon adds to the 3000-tick blink pause; it differs by seat so
// that the four portraits do not blink in step.
constexpr int32_t kPortraitSpread[5] = {0, 3000, 2500, 2000, 1500};

// The right and bottom edges are outside the box, so two boxes that touch never both claim the
// same pixel.
bool InBox(int32_t x, int32_t y, int32_t l, int32_t t, int32_t w, int32_t h) {
  return x >= l && x < l + w && y >= t && y < t + h;
}

std::string TwoDigits(int32_t v) { return Format("%.2d", v); }

} // namespace

// The draw methods test each picture for null when they use it, so a null picture leaves a gap on
// the screen instead of stopping the frame.
void TVEX_Mj::LoadPictures() {
  const bool simplified = IsSimplifiedText(false);
  auto load = [](const std::string &name) { return LoadGamePicture(kMjPackage, name); };
  TablePicture = load("mjtable");
  for (size_t j = 0; j < 7; ++j)
    ButtonSheets[j] = load(kButtonNames[j][simplified ? 1 : 0]);
  // The name is the view seat followed by the family, so seat 2 with family 1 loads "2sol". Seats
  // have their own sheets because their tiles face different ways; slot 0 stays empty.
  for (int32_t v = 1; v <= 4; ++v)
    for (int32_t f = 0; f < 5; ++f)
      TileSheets[static_cast<size_t>(v)][static_cast<size_t>(f)] = load(IntToStr(v) + kFamilies[f]);
  for (int32_t b = 1; b <= 9; ++b)
    Backs[static_cast<size_t>(b)] = load(IntToStr(b) + "mj");
  for (size_t b = 0; b < 5; ++b)
    Banners[b] = load(kBannerNames[b][simplified ? 1 : 0]);
  // Numbering restarts at the second group: portrait 4 is "male4", 5 is "female1" and 9 is
  // "female5".
  for (int32_t p = 1; p <= 9; ++p)
    Portraits[static_cast<size_t>(p)] = load(p <= 4 ? "male" + IntToStr(p) : "female" + IntToStr(p - 4));
  StartPicture = load(simplified ? "mjstartBG" : "mjstart");
  Frame = load("mjkuang");
  DiceFrame = load("kuangdice");
  DiceButton = load(simplified ? "mjdiceGB" : "mjdice");
  DiceFaces = load("dice");
  ResultPanel = load("mjform2");
  ArrowOn = load("QKOarr");
  ArrowOff = load("QKBarr");
  Banker1 = load("LiPai01");
  Banker2 = load("LiPai02");
  LeavePicture = load(simplified ? "mjleaveBG" : "mjleave");
  DrawnMarker = LoadGamePicture("FightPic\\FightPic.mrg", "arrow1");
  // These are indexes into the shared picture cache, not pictures owned by the table. Without a
  // cache the fields keep their former values; the drawing code checks the cache again and skips
  // negative indexes.
  if (zu_CachePicDB) {
    PageUpPicture = zu_CachePicDB->IndexOfName("cwugon21");
    PageDownPicture = zu_CachePicDB->IndexOfName("cwugon22");
    ThumbPicture = zu_CachePicDB->IndexOfName("cwugon23");
    ArrowPicture = zu_CachePicDB->IndexOfName("cwugon24");
    InfoPicture = zu_CachePicDB->IndexOfName("add012");
  }
}

// The source is given as position and size, while DrawRect takes edges: column 56 with width 28
// becomes 56 to 84. A null sheet or work picture draws nothing, so callers can pass get()
// unchecked.
void TVEX_Mj::DrawSheet(const Tzu_Mem8bit *sheet, int32_t x, int32_t y, int32_t fx, int32_t fy, int32_t fw,
                        int32_t fh) {
  Tzu_PlainPic *work = SGameWorkPicture();
  if (work && sheet)
    work->DrawRect(x, y, *sheet, {fx, fy, fx + fw, fy + fh}, true);
}

// Seats 1 and 3 have upright 21x32 tiles, seats 2 and 4 sideways 28x24 ones. The code must be a
// tile of play or 51-54; 0 or a multiple of ten would give face 0 and a source column left of the
// sheet.
void TVEX_Mj::DrawTile(uint8_t viewSeat, uint8_t code, int32_t x, int32_t y) {
  const bool upright = viewSeat == 1 || viewSeat == 3;
  const int32_t w = upright ? 21 : 28, h = upright ? 32 : 24;
  if (code >= 51 && code <= 54) {
    DrawSheet(Backs[upright ? 3 : 7].get(), x, y, 0, 0, w, h);
    return;
  }
  int32_t family, face;
  if (code < 10)
    family = 0, face = code;
  else if (code < 20)
    family = 1, face = code - 10;
  else if (code < 30)
    family = 2, face = code - 20;
  else if (code < 40)
    family = 3, face = code - 30;
  else
    family = 4, face = code - 40;
  // The faces lie side by side in the sheet: code 23 at seat 2 is family 2, face 3, so its column
  // is (3 - 1) * 28 = 56.
  DrawSheet(TileSheets[viewSeat][static_cast<size_t>(family)].get(), x, y, (face - 1) * w, 0, w, h);
}

// A seat gets two rows: the shown tiles nearer the table centre, and behind them the concealed
// kongs with the hand following on. Both rows grow to the right for seat 1, upwards for seat 2, to
// the left for seat 3 and downwards for seat 4.
void TVEX_Mj::DrawSeatTiles() {
  for (uint8_t v = 1; v <= 4; ++v) {
    const TMjSeatTiles &s = Hand.Seats[v];
    const int32_t kongs = static_cast<int32_t>(s.ConcealedKongs.size());
    const int32_t shownTiles =
        static_cast<int32_t>(std::count_if(s.Shown.begin(), s.Shown.end(), [](uint8_t t) { return !MjIsFlower(t); }));
    // Number of backs for a hand that is not revealed. A concealed kong counts as three tiles and
    // flowers do not count: one such kong and three shown tiles leave 13 - 3 - 3 = 7. The lower
    // bound of 0 keeps the later conversion to size_t from wrapping.
    const int32_t hidden = std::max(0, 13 - 3 * kongs - shownTiles);
    const bool settled = State == msSettled;
    for (size_t i = 0; i < s.Shown.size(); ++i) {
      const int32_t k = static_cast<int32_t>(i);
      if (v == 1)
        DrawTile(1, s.Shown[i], 384 + 21 * k, 371);
      else if (v == 2)
        DrawTile(2, s.Shown[i], 728, 364 - 24 * k);
      else if (v == 3)
        DrawTile(3, s.Shown[i], 656 - 21 * k, 48);
      else
        DrawTile(4, s.Shown[i], 308, 48 + 24 * k);
    }
    for (int32_t k = 0; k < kongs; ++k)
      for (int32_t j = 0; j < 3; ++j) {
        // A concealed kong takes three places, not four, with the middle one face up and code 50 +
        // v giving a back on either side. The hand offset of 3 * kongs below depends on this
        // width.
        const uint8_t face = j == 1 ? s.ConcealedKongs[static_cast<size_t>(k)] : static_cast<uint8_t>(50 + v);
        const int32_t n = 3 * k + j;
        if (v == 1)
          DrawTile(1, face, 384 + 21 * n, 407);
        else if (v == 2)
          DrawTile(2, face, 760, 364 - 24 * n);
        else if (v == 3)
          DrawTile(3, face, 656 - 21 * n, 12);
        else
          DrawTile(4, face, 276, 48 + 24 * n);
      }
    if (v == 1) {
      const int32_t hover = State == msPlaying ? HandIndexAt(MouseX, MouseY) : -1;
      for (size_t i = 0; i < s.Hand.size(); ++i) {
        // Raised may be shorter than the hand, so the index is checked first. A picked tile stands
        // five pixels higher.
        const int32_t x = HandTileX(i), y = i < Raised.size() && Raised[i] ? 402 : 407;
        DrawTile(1, s.Hand[i], x, y);
        if (static_cast<int32_t>(i) == hover)
          DrawSheet(Backs[9].get(), x, y, 0, 0, 21, 32);
      }
      // The drawn tile is kept outside Hand, with 0 for none, and stands ten pixels apart from it.
      // The marker above it shows the 28-pixel frame that Draw chose through ArrowFrame.
      if (Hand.DrawnTile) {
        const int32_t x = HandEnd() + 10;
        DrawTile(1, Hand.DrawnTile, x, 407);
        DrawSheet(DrawnMarker.get(), x - 3, 386 - 27, 28 * static_cast<int32_t>(ArrowFrame), 0, 28, 27);
      }
      continue;
    }
    // The other seats' hands are hidden until the hand is settled.
    const int32_t start = 3 * kongs;
    const size_t count = settled ? s.Hand.size() : static_cast<size_t>(hidden);
    for (size_t i = 0; i < count; ++i) {
      const int32_t n = start + static_cast<int32_t>(i);
      // Code 0 is no tile and serves here as the sign to draw a plain back.
      const uint8_t code = settled ? s.Hand[i] : 0;
      if (v == 2) {
        if (code)
          DrawTile(2, code, 774, 364 - 24 * n);
        else
          DrawSheet(Backs[2].get(), 774, 364 - 24 * n, 0, 0, 28, 24);
      } else if (v == 3) {
        if (code)
          DrawTile(3, code, 656 - 21 * n, 12);
        else
          DrawSheet(Backs[3].get(), 656 - 21 * n, 12, 0, 0, 21, 32);
      } else {
        if (code)
          DrawTile(4, code, 276, 48 + 24 * n);
        else
          DrawSheet(Backs[4].get(), 276, 48 + 24 * n, 0, 0, 28, 24);
      }
    }
  }
}

// Runs the countdown and the dice as well as drawing them, so the start phase advances only while
// frames are drawn. Once the dice have been shown long enough, it moves the table on to msPlaying.
void TVEX_Mj::DrawStartScreen() {
  Tzu_PlainPic *work = SGameWorkPicture();
  if (work && DiceFrame)
    work->Draw(431, 125, *DiceFrame, true);
  const TSeatSpot faces[3] = {{517, 170}, {485, 218}, {550, 218}};
  if (DiceShown) {
    for (size_t i = 0; i < 3; ++i)
      DrawSheet(DiceFaces.get(), faces[i].x, faces[i].y, 28 * (Dice[i] - 1), 0, 28, 28);
    DrawSheet(DiceButton.get(), 502, 260, 58, 0, 58, 28);
    DrawTableText(0, 480, 300, 1, 0xF800, 0, 300, 20, "游戏即将开始!");
    // The result stays visible for more than 600 ticks. The dice are then reset for the next
    // start, and TurnMark is set to now so that the first second of play is counted from this
    // moment.
    if (TicksBetween(DiceShownTime, zu_NowTime) > 600) {
      DiceShown = 0;
      Dice = {0, 0, 0};
      State = msPlaying;
      TurnMark = zu_NowTime;
    }
  } else if (Countdown < 5) {
    if (DiceRolling) {
      // One random face is picked per frame and shown on all three dice.
      const int32_t face = Random(5);
      for (const TSeatSpot &f : faces)
        DrawSheet(DiceFaces.get(), f.x, f.y, 28 * face, 0, 28, 28);
    }
    DrawSheet(DiceButton.get(), 502, 260, 0, 0, 58, 28);
    if (TicksBetween(StartMark, zu_NowTime) >= 1000) {
      StartMark = zu_NowTime;
      ++Countdown;
    }
    DrawTableText(0, 490, 300, 1, 0xFFE0, 0, 300, 20, "倒数: " + IntToStr(5 - Countdown) + " 秒");
    const std::vector<int32_t> &seats = TableSeats();
    // The enclosing branch needs Countdown below 5 on entry, so this condition can hold only in
    // the frame that raises it to 5. Only the player in the first table seat sends the command,
    // and DicePressed keeps it from following an earlier press.
    if (Countdown >= 5 && !DicePressed && !seats.empty() && seats[0] == OwnRoleId()) {
      SendCommand(41, "");
      DicePressed = 1;
    }
  }
  for (int32_t i = 0; i < 18; ++i) {
    DrawSheet(Backs[3].get(), 342 + 21 * i, 12, 0, 0, 21, 32);
    DrawSheet(Backs[3].get(), 342 + 21 * i, 407, 0, 0, 21, 32);
    DrawSheet(Backs[7].get(), 276, 10 + 24 * i, 0, 0, 28, 24);
    DrawSheet(Backs[7].get(), 760, 10 + 24 * i, 0, 0, 28, 24);
  }
  // Cleared before DrawCommon runs, so the four claim buttons appear disabled during the start
  // phase.
  Hand.Options.fill(0);
}

// Flowers are taken out of the own hand before anything is drawn, so they are not shown among the
// hand tiles. They are handed to ReportFlowers in one batch, and the claim options are dropped
// because the hand they were worked out for has changed.
void TVEX_Mj::DrawPlaying() {
  std::vector<uint8_t> &h = Hand.Seats[1].Hand;
  std::vector<uint8_t> flowers;
  for (auto it = h.begin(); it != h.end();)
    if (MjIsFlower(*it)) {
      flowers.push_back(*it);
      it = h.erase(it);
    } else {
      ++it;
    }
  if (!flowers.empty()) {
    ReportFlowers(flowers);
    Hand.Options.fill(0);
  }
  DrawSeatTiles();
  if (TicksBetween(TurnMark, zu_NowTime) >= 1000) {
    TurnMark = zu_NowTime;
    if (SecondsLeft > 0)
      --SecondsLeft;
  }
  // Fourteen discards fill a row. Entry 15 falls in column 1 of row 1, at x = 384 + 21 = 405 and y
  // = 137 + 36 = 173.
  for (size_t k = 0; k < Hand.Discards.size(); ++k) {
    const auto &d = Hand.Discards[k];
    const int32_t i = static_cast<int32_t>(k);
    DrawTile(1, static_cast<uint8_t>(d.Suit * 10 + d.Face), 384 + 21 * (i % 14), 137 + 36 * (i / 14));
  }
  // A Banner value of 5 or more means there is none. The picture is visible for 60 of every 120
  // ticks, which makes it flash.
  if (Banner < 5 && zu_NowTime % 120 < 60) {
    Tzu_PlainPic *work = SGameWorkPicture();
    if (work && Banners[Banner])
      work->Draw(kBannerSpots[BannerSeat].x, kBannerSpots[BannerSeat].y, *Banners[Banner], true);
  }
  static const char *const kWinds[5] = {"", "东风 ", "南风 ", "西风 ", "北风 "};
  DrawTableText(2, 710, 410, 1, 0xFFE0, 0, 90, 30,
                kWinds[std::clamp<int32_t>(Hand.PrevailingWind, 1, 4)] + IntToStr(BankerSeat));
}

// Runs last in Draw, so the turn arrow, portraits, buttons and info box lie over whatever the
// current state has drawn. SeatOnTurn and BankerSeat are table seats and must go through ViewSeat
// before they index the position tables.
void TVEX_Mj::DrawCommon() {
  Tzu_PlainPic *work = SGameWorkPicture();
  const uint8_t turn = ViewSeat(SeatOnTurn);
  const Tzu_Mem8bit *arrow = (zu_NowTime / 60) % 2 ? ArrowOn.get() : ArrowOff.get();
  DrawSheet(arrow, kArrowSpots[turn].x, kArrowSpots[turn].y, kArrowColumns[turn], 0, 50, 50);
  const uint8_t banker = ViewSeat(BankerSeat);
  static constexpr TSeatSpot kBankerSpots[5] = {{0, 0}, {320, 420}, {770, 380}, {680, 20}, {290, 10}};
  if (work) {
    const Tzu_Mem8bit *marker = banker == 1 || banker == 3 ? Banker1.get() : Banker2.get();
    if (marker)
      work->Draw(kBankerSpots[banker].x, kBankerSpots[banker].y, *marker, true);
  }
  int32_t hoverSeat = 0;
  for (uint8_t v = 1; v <= 4; ++v) {
    MjPlayers &p = Players[v];
    // The random part is drawn anew each frame, so the pause varies from blink to blink.
    // BlinkFrame flips between 0 and 1 and selects the 26-pixel column.
    if (TicksBetween(p.BlinkTime, zu_NowTime) > static_cast<uint32_t>(3000 + Random(kPortraitSpread[v]))) {
      p.BlinkTime = zu_NowTime;
      p.BlinkFrame = static_cast<uint8_t>(1 - p.BlinkFrame);
    }
    const TSeatSpot &s = kPortraitSpots[v];
    DrawSheet(Portraits[std::clamp<uint8_t>(p.Portrait, 1, 9)].get(), s.x, s.y, 26 * p.BlinkFrame, 0, 26, 26);
    if (InBox(MouseX, MouseY, s.x, s.y, 26, 26)) {
      DrawSheet(Backs[8].get(), s.x, s.y, 0, 0, 26, 26);
      hoverSeat = v;
    }
  }
  for (int32_t j = 1; j <= 4; ++j) {
    // The kong button stands for two options: a kong from the hand, and moKongOnDiscard, whose
    // value 8 has no button of its own.
    const bool enabled = Hand.Options[static_cast<size_t>(j)] || (j == 2 && Hand.Options[moKongOnDiscard]);
    const int32_t x = 400 + 50 * j;
    DrawSheet(ButtonSheets[static_cast<size_t>(j)].get(), x, 450, enabled ? 0 : 50, 0, 50, 30);
    if (enabled && InBox(MouseX, MouseY, x, 450, 50, 30) && work && Frame)
      work->Draw(x, 450, *Frame, true);
  }
  if (State != msSettled) {
    DrawSheet(LeavePicture.get(), 720, 450, 0, 0, 50, 30);
    if (InBox(MouseX, MouseY, 720, 451, 50, 30) && work && Frame)
      work->Draw(720, 450, *Frame, true);
  }
  DrawTableText(0, 270, 450, 1, 0xF800, 0, 200, 16, "剩余牌数 " + TwoDigits(TilesLeft) + "张");
  if (SecondsLeft > 3) {
    DrawTableText(0, 270, 466, 1, 0xFFE0, 0, 200, 16, "剩余时间 " + TwoDigits(SecondsLeft) + "秒");
  } else {
    DrawTableText(0, 270, 466, 1, 0xFFE0, 0, 200, 16, "剩余时间   秒");
    // On the last three seconds the number is drawn separately in red over the gap left in the
    // label. Four double-width characters and a space make nine cells of 8 pixels, hence the
    // offset of 72.
    DrawTableText(0, 270 + 8 * 9, 466, 1, 0xF800, 0, 200, 16, TwoDigits(SecondsLeft));
  }
  // Done after the portrait loop so that a later portrait cannot cover the box. Its left edge is
  // held to 600: seat 2 would give 698 + 30 = 728.
  if (hoverSeat) {
    const MjPlayers &p = Players[hoverSeat];
    const TSeatSpot &s = kPortraitSpots[hoverSeat];
    const int32_t bx = std::min(s.x + 30, 600), by = std::min(s.y, 480);
    if (work && InfoPicture >= 0 && zu_CachePicDB)
      zu_CachePicDB->DrawToPicture(InfoPicture, *work, bx, by, true);
    std::vector<std::string> lines{"玩家: " + p.Name + (TableSeatOf(hoverSeat) == BankerSeat ? "(庄家)" : "")};
    if (State == msSettled) {
      lines.push_back("原积分: " + IntToStr(p.Score));
      lines.push_back("本局积分: " + IntToStr(p.Points));
      lines.push_back("总积分: " + IntToStr(p.Score + p.Points));
    } else {
      lines.push_back("目前积分: " + IntToStr(p.Score));
    }
    for (size_t i = 0; i < lines.size(); ++i)
      DrawTableText(0, bx + 8, by + 8 + 18 * static_cast<int32_t>(i), 1, 0xFFE0, 0, 200, 18, lines[i]);
  }
}

void TVEX_Mj::DrawSettled() {
  DrawSeatTiles();
  Tzu_PlainPic *work = SGameWorkPicture();
  if (work && ResultPanel)
    work->Draw(396, 130, *ResultPanel, true);
  DrawSheet(LeavePicture.get(), 580, 330, 0, 0, 50, 30);
  if (work && StartPicture)
    work->Draw(645, 330, *StartPicture, true);
  if (work && Frame) {
    if (InBox(MouseX, MouseY, 580, 332, 50, 30))
      work->Draw(580, 330, *Frame, true);
    else if (InBox(MouseX, MouseY, 645, 332, 50, 30))
      work->Draw(645, 330, *Frame, true);
  }
  DrawTableText(0, 502, 140, 1, 0xFFE0, 0, 200, 16, "台数计算");
  DrawTableText(0, 406, 152, 0, 0xFFE0, 0, 260, 16, "-------------------------------");
  if (work && zu_CachePicDB) {
    if (PageUpPicture >= 0)
      zu_CachePicDB->DrawToPicture(PageUpPicture, *work, 655, 172, true);
    if (PageDownPicture >= 0)
      zu_CachePicDB->DrawToPicture(PageDownPicture, *work, 655, 292, true);
    // The thumb moves 46 pixels per page, to 187, 233 and 279 for pages 0 to 2, which keeps it
    // between the two page buttons.
    if (ThumbPicture >= 0)
      zu_CachePicDB->DrawToPicture(ThumbPicture, *work, 655, 187 + 46 * ResultPage, true);
  }
  const size_t first = 14u * ResultPage;
  // A page holds 14 fans in two columns of seven, and the limit of 42 gives three pages. Slot 9
  // goes to the right column, row 2, at y = 210.
  for (size_t k = first; k < first + 14 && k < Hand.Fans.size() && k < 42; ++k) {
    const int32_t slot = static_cast<int32_t>(k - first);
    DrawTableText(0, slot < 7 ? 406 : 540, 170 + 20 * (slot % 7), 1, 0xFFFF, 0, 134, 20, MjFanText(Hand.Fans[k]));
  }
}

// Without an own seat the table is left and nothing is drawn. Otherwise the background comes first
// because everything else is painted over it. A state change made by DrawStartScreen selects its
// new branch only in the next frame, though DrawCommon already sees it.
void TVEX_Mj::Draw() {
  if (!OwnSeat) {
    LeaveTable();
    return;
  }
  ArrowFrame = static_cast<uint8_t>((zu_NowTime / 100) % 6);
  Tzu_PlainPic *work = SGameWorkPicture();
  if (work && TablePicture)
    work->Draw(262, 0, *TablePicture, false);
  if (State == msStartScreen)
    DrawStartScreen();
  else if (State == msPlaying)
    DrawPlaying();
  else
    DrawSettled();
  DrawCommon();
}

} // namespace zu
