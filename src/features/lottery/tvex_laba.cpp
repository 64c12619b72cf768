/*
 * Lets the player pick nine prizes, lays them out as a ring of 22 cells, and plays a reel with a
 * double-or-nothing gamble on it. Confirm in the picking window sends the picks and fills
 * LabaPrizeSlots, the state both windows share. The reel window takes its pictures from those
 * slots when it is built, so they must be filled first. From then on State drives it: Spin and
 * LeftDown ask, StartSpin and StartGamble start the movement, and Step, called from Paint, brings
 * it to rest.
 */
#include "features/lottery/tvex_laba.h"

#include <algorithm>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/le.h"
#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "data/zu_sound.h"
#include "features/growth/tvex_exchangepoint.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "items/inventory/zu_itemrules.h"
#include "text/textmode.h"
#include "world/role/zu_role.h"

namespace zu {

TVex_Laba *Vex_Laba = nullptr;
TVex_Laba_Select2 *Vex_Laba_Select2 = nullptr;
// Prize code per ring cell, 1 to 22, with 0 for an empty one. It lives outside the windows because
// the picking window closes right after filling it.
CheckedArray<uint16_t, 1, 22> LabaPrizeSlots{};

namespace {
namespace ringlaba {

constexpr int32_t kStripWidth = 92, kStripHeight = 41;
// Each is exactly one strip frame (92 by 41) at the screen position where Paint draws it: 366 + 92
// = 458, 132 + 41 = 173. Moving a picture means moving its rectangle.
constexpr TRect kBigRect = {366, 132, 458, 173}, kSmallRect = {524, 132, 616, 173}, kTakeRect = {446, 292, 538, 333};

bool Within(const TRect &r, int32_t x, int32_t y) { return x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom; }

// These 20 codes are won five at a time; the name texts add the amount.
bool FivePiecePrize(uint16_t code) { return code >= 45421 && code <= 45440; }

const std::array<const char *, 3> kGroupFull = {"A:组选项上限已满", "B:组选项上限已满", "C:组选项上限已满"};
const std::array<const char *, 3> kGroupCaption = {"A:组奖品 (", "B:组奖品 (", "C:组奖品 ("};

// The prize groups' columns, 200 pixels apart.
std::array<TPrizeGroupForm<3>::TGroupPlace, 3> SelectPlaces() {
  std::array<TPrizeGroupForm<3>::TGroupPlace, 3> places{};
  for (int32_t k = 0; k < 3; ++k)
    places[static_cast<std::size_t>(k)] = {200 * k + 18, 80, TVex_Laba_Select2::kVisibleRows, 200 * k + 164, 60, 32,
                                           78,           50};
  return places;
}

} // namespace ringlaba
} // namespace

// ---- TVex_Laba ----

TPoint TVex_Laba::CellPosition(int32_t cell) {
  // Clockwise from the top left with a pitch of 68 pixels: the corners are cells 1, 7, 12 and 18.
  // The positions are absolute screen pixels. A cell outside 1 to 22 throws from at(), 0 included,
  // since -1 becomes a huge index.
  static constexpr std::array<TPoint, kCells> kPositions = {
      {{254, 32},  {322, 32},  {390, 32},  {458, 32},  {526, 32},  {594, 32},  {662, 32},  {662, 100},
       {662, 168}, {662, 236}, {662, 304}, {662, 372}, {594, 372}, {526, 372}, {458, 372}, {390, 372},
       {322, 372}, {254, 372}, {254, 304}, {254, 236}, {254, 168}, {254, 100}}};
  return kPositions.at(static_cast<std::size_t>(cell - 1));
}

// Several codes share one picture: 34361 to 34363 all use Lab34110. A code outside the table uses
// its own number, so 28285 gives Lab28285.
std::string TVex_Laba::CellPicture(uint16_t code) {
  struct TFixed {
    uint16_t from, to;
    const char *name;
  };
  static constexpr TFixed kFixed[] = {{1, 3, "Lab1"},
                                      {4, 4, "Lab58181"},
                                      {28301, 28301, "Lab28282"},
                                      {28307, 28307, "Lab28202"},
                                      {28308, 28308, "Lab28170"},
                                      {34361, 34363, "Lab34110"},
                                      {34381, 34383, "Lab34130"},
                                      {34401, 34403, "Lab34150"},
                                      {34421, 34423, "Lab34170"},
                                      {34441, 34443, "Lab34190"},
                                      {34461, 34463, "Lab34210"}};
  for (const TFixed &f : kFixed)
    if (code >= f.from && code <= f.to)
      return f.name;
  return "Lab" + std::to_string(code);
}

// The hover text of a ring cell. Codes 1 to 4 and 58181 have fixed texts; the others show the
// item's name.
std::string TVex_Laba::PrizeTip(uint16_t code) {
  switch (code) {
  case 1:
    return "娱乐币20 两";
  case 2:
    return "娱乐币150 两";
  case 3:
    return "娱乐币300 两";
  case 4:
    return "记忆天书(空)6本";
  case 58181:
    return "记忆天书(空)2本";
  default:
    return ItemRecordOf(code).name();
  }
}

// The won prize as Paint writes it, before the " X " and the multiplier.
std::string TVex_Laba::PrizeText(uint16_t code) {
  if (code == 1)
    return "娱乐币20 两";
  return ItemRecordOf(code).name() + (ringlaba::FivePiecePrize(code) ? "5个" : "");
}

TVex_Laba::TVex_Laba() {
  Tzu_Form::SetBounds(230, 14, 522, 480);
  SetBorderWidth(8);
  TGuiCanvas &canvas = GuiCanvas();
  background_ = canvas.PictureIndex("LabaForm");
  highlight_ = canvas.PictureIndex("LabaB5");
  marker_ = canvas.PictureIndex("LabaB6");
  pictures_[0] = canvas.PictureIndex("LabaB8");
  for (std::size_t i = 1; i <= 3; ++i)
    pictures_[i] = canvas.PictureIndex("LabaB" + std::to_string(i));
  // The ring's pictures are chosen once, from the prize slots as they are
  // now.
  for (int32_t cell = 1; cell <= kCells; ++cell)
    cellPictures_[static_cast<std::size_t>(cell - 1)] = canvas.PictureIndex(CellPicture(LabaPrizeSlots[cell]));
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 490, 5, 16, 16, "cls002");
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [] { Close(); };
  SpinButton = formkit::MakeButton<Tzu_Button>(this, 232, 174, 40, 40, "LabaB4");
  SpinButton->OnClick = [this] { Spin(); };
  for (Tzu_Button *b : {static_cast<Tzu_Button *>(CloseButton), SpinButton}) {
    b->Visible = true;
    b->Enabled = true;
  }
}

TVex_Laba::~TVex_Laba() {
  if (Vex_Laba == this)
    Vex_Laba = nullptr;
}

void TVex_Laba::Open() { formkit::EnsureWindow(Vex_Laba).ShowModal(); }

void TVex_Laba::ShowModal() {
  Visible = true;
  formkit::Focus(this);
  formkit::Modal(true, this);
}

// Sends the request only; StartSpin begins the movement when the answer comes. Target stays set
// after the reel stops, so a window asks for no further spin once one has started.
void TVex_Laba::Spin() {
  if (State != kIdle || Target != 0)
    return;
  formkit::Queue(formkit::Bytes({0x31, 0x40}));
}

void TVex_Laba::Close() {
  formkit::Queue(formkit::Bytes({0x31, 0x42}));
  TVex_Laba *w = Vex_Laba;
  if (!w)
    return;
  // The running sound belongs to the spinning state; Step has already stopped it in the later
  // ones.
  if (w->State == kSpinning)
    StopSoundEffect("labarun");
  Vex_Laba = nullptr;
  formkit::Modal(false, w);
  formkit::Hide(w);
  formkit::Unregister(w);
  formkit::QueueFree(w); // the close button belongs to the window
}

// Codes from groups B and C occupy several cells, and the reel goes to the lowest one. A code that
// is not on the ring leaves the window as it was.
void TVex_Laba::StartSpin(uint16_t code) {
  for (int32_t cell = 1; cell <= kCells; ++cell)
    if (LabaPrizeSlots[cell] == code) {
      Target = static_cast<uint8_t>(cell);
      State = kSpinning;
      StartTime = LastStepTime = zu_NowTime;
      PlaySoundEffect("labarun", false);
      return;
    }
}

// The outcome is known from here on but held back; Step applies it when the marker comes to rest.
void TVex_Laba::StartGamble(uint8_t result) {
  GambleResult = result;
  StartTime = LastStepTime = zu_NowTime;
  State = kGamble;
}

// 0 while no cell has been won.
uint16_t TVex_Laba::TargetCode() const { return Target ? LabaPrizeSlots[Target] : 0; }

// Moves the reel or the gamble marker by at most one place per painted frame, and makes the change
// to kStopped that ends either movement.
void TVex_Laba::Step() {
  const uint32_t now = zu_NowTime;
  if (State == kSpinning) {
    const uint32_t t = TicksBetween(StartTime, now);
    if (TicksBetween(LastStepTime, now) > LabaStepInterval(t)) {
      Position = Position >= kCells ? 1 : static_cast<uint8_t>(Position + 1);
      LastStepTime = now;
    }
    // The minimum time alone does not stop the reel; it walks on, now at over 400 ms a cell, until
    // it stands on the target.
    if (t > 3400 && Position == Target) {
      State = kStopped;
      StopSoundEffect("labarun");
    }
  } else if (State == kGamble) {
    if (TicksBetween(LastStepTime, now) > 200) {
      Marker = Marker == 1 ? 2 : 1;
      LastStepTime = now;
    }
    // After three seconds the marker stops on the player's own choice whether the gamble is won or
    // lost. It alternates between 1 and 2 only, so Choice must be one of these for the gamble to
    // end.
    if (TicksBetween(StartTime, now) > 3000 && Marker == Choice) {
      if (GambleResult == 1) {
        // Doubled in 32 bits and then capped, because the field is one byte: 64 becomes 128, and
        // 128 becomes 255 instead of wrapping to 0.
        Multiplier = static_cast<uint8_t>(std::min<uint32_t>(2u * Multiplier, 255u));
        PlaySoundEffect("E016", false);
        SystemNote("赌倍成功");
      } else {
        // With 0, LeftDown no longer offers the gamble or the taking of the prize.
        Multiplier = 0;
        PlaySoundEffect("N_N_N_NO", false);
        SystemNote("赌倍失败");
      }
      // Back to a neutral choice, so that the prize can be staked again after a win.
      GambleResult = 0;
      Choice = 0;
      Marker = 1;
      State = kStopped;
    }
  }
}

// Frames lie side by side in the strip: frame 1 is the part from x 92 to 184.
void TVex_Laba::DrawStrip(int32_t picture, int32_t frame, int32_t x, int32_t y) {
  const int32_t sx = frame * ringlaba::kStripWidth;
  GuiCanvas().DrawPictureRect(picture, true, {sx, 0, sx + ringlaba::kStripWidth, ringlaba::kStripHeight}, x, y);
}

void TVex_Laba::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(background_, true, Left, Top);
  // Runs before the drawing so that the ring, buttons and texts agree on one state.
  Step();
  for (int32_t cell = 1; cell <= kCells; ++cell) {
    const TPoint p = CellPosition(cell);
    canvas.DrawPicture(cellPictures_[static_cast<std::size_t>(cell - 1)], true, p.X + 2, p.Y + 2);
  }
  const TPoint at = CellPosition(Position);
  canvas.DrawPicture(highlight_, true, at.X - 2, at.Y - 2);
  const int32_t take = pictures_[1], small = pictures_[2], big = pictures_[3];
  switch (State) {
  case kIdle:
  case kSpinning:
    DrawStrip(big, 0, 366, 132);
    DrawStrip(small, 0, 524, 132);
    DrawStrip(take, 0, 446, 292);
    break;
  case kStopped:
    // Frame 1 marks what can be clicked now; the side already chosen falls back to frame 0.
    DrawStrip(big, Choice == 1 ? 0 : 1, 366, 132);
    DrawStrip(small, Choice == 2 ? 0 : 1, 524, 132);
    DrawStrip(take, 1, 446, 292);
    break;
  default:
    // While the gamble runs, the take button is not drawn at all; LeftDown ignores clicks in this
    // state.
    DrawStrip(big, Choice == 1 ? 0 : 1, 366, 132);
    DrawStrip(small, Choice == 2 ? 0 : 1, 524, 132);
    if (Marker == 1)
      canvas.DrawPicture(marker_, true, 362, 128);
    else
      canvas.DrawPicture(marker_, true, 520, 128);
    break;
  }
  if (State == kIdle)
    canvas.DrawText(kFontLarge, 515, 205, 0, 0xF800, 0, 250, 18, std::string("←") + "启动", true);
  if ((State == kStopped || State == kGamble) && Target != 0)
    canvas.DrawText(kFontLarge, 447, 336, 0, 0xFE04, 0, 250, 18,
                    PrizeText(TargetCode()) + " X " + std::to_string(Multiplier), true);
  canvas.DrawPicture(pictures_[0], true, Left + 98, Top + 90);
}

void TVex_Laba::Render(Tzu_MenuHandler &handler) {
  // Also skips Step, which runs only from Paint, so a hidden window stands still.
  if (!RenderFlag || !Visible)
    return;
  Paint();
  // Focus and the modal lock are taken again in every frame.
  ShowModal();
  const int32_t mx = handler.MouseX, my = handler.MouseY;
  for (int32_t cell = 1; cell <= kCells; ++cell) {
    const TPoint p = CellPosition(cell);
    if (mx >= p.X && mx < p.X + kCellSize && my >= p.Y && my < p.Y + kCellSize) {
      const std::string tip = PrizeTip(LabaPrizeSlots[cell]);
      // The width allows 12 pixels per byte of the text, not per character.
      GuiCanvas().DrawText(kFontSmall, p.X, p.Y + 40, 0, 0xFFFF, 0xF800, 12 * static_cast<int32_t>(tip.size()), 16, tip,
                           false);
      break;
    }
  }
  if (mx >= Left && mx < Left + Width && my >= Top && my < Top + Height)
    handler.Hover = this;
  RenderChildren(handler);
}

void TVex_Laba::LeftDown(TShiftState, int32_t x, int32_t y) {
  if (State != kStopped)
    return;
  // A choice of big or small stakes the prize: the question of the
  // double-or-nothing gamble asks first, and its yes sends the choice.
  uint8_t choice = 0;
  if (ringlaba::Within(ringlaba::kBigRect, x, y))
    choice = 1;
  else if (ringlaba::Within(ringlaba::kSmallRect, x, y))
    choice = 2;
  if (choice) {
    // Stored before the question is answered: Paint shows the chosen side, and Step later needs
    // the value to end the gamble.
    Choice = choice;
    // One question at a time, and only while there is a prize left to stake.
    if (Multiplier > 0 && !vex_OkCancelForm)
      OpenOkCancelForm(2, choice);
    return;
  }
  if (ringlaba::Within(ringlaba::kTakeRect, x, y) && Multiplier > 0) {
    // Queued ahead of the leave request that Close adds.
    formkit::Queue(formkit::Bytes({0x31, 0x41, 0x03}));
    Close();
  }
}

// ---- TVex_Laba_Select2 ----

const std::array<std::vector<uint16_t>, 3> &TVex_Laba_Select2::GroupCodes() {
  // Built once, on first use. A position in these lists is also the index into the group's Picked
  // flags and Names, so all three must keep the same order.
  static const std::array<std::vector<uint16_t>, 3> kCodes = [] {
    std::array<std::vector<uint16_t>, 3> g;
    g[0] = {34130, 34150, 34190, 34110, 34210, 34170, 34361, 34381, 34401, 34421, 34441, 34461,
            34362, 34382, 34402, 34422, 34442, 34462, 34363, 34383, 34403, 34423, 34443, 34463};
    g[1] = {34350, 34310, 34330, 34230, 34270, 34290, 34250, 28292, 28286, 28296, 28303, 28308, 28307, 28301};
    g[2] = {58181, 28170, 28205, 28168, 58383, 31081, 28202, 28291, 28172, 44015};
    for (uint16_t c = 45421; c <= 45440; ++c)
      g[2].push_back(c);
    g[2].push_back(28285);
    g[2].push_back(28173);
    return g;
  }();
  return kCodes;
}

TVex_Laba_Select2::TVex_Laba_Select2() : TPrizeGroupForm<3>(ringlaba::SelectPlaces(), Close) {
  // One flag per code, none picked at first.
  for (std::size_t k = 0; k < 3; ++k)
    Groups[k].Picked.assign(GroupCodes()[k].size(), 0);
}

TVex_Laba_Select2::~TVex_Laba_Select2() {
  if (Vex_Laba_Select2 == this)
    Vex_Laba_Select2 = nullptr;
}

// Registers the window without showing it; FillPrizeLists makes it visible.
void TVex_Laba_Select2::Create() {
  if (Vex_Laba_Select2)
    return;
  Vex_Laba_Select2 = new TVex_Laba_Select2();
  formkit::Register(Vex_Laba_Select2);
}

void TVex_Laba_Select2::FillPrizeLists() {
  for (std::size_t k = 0; k < 3; ++k) {
    TGroup &g = Groups[k];
    // Emptied first, so a second call on an open window does not double the rows. The picks are
    // left alone.
    g.Names.clear();
    for (uint16_t code : GroupCodes()[k])
      g.Names.push_back(ItemRecordOf(code).name() + (ringlaba::FivePiecePrize(code) ? "X5" : ""));
    g.Count = static_cast<int32_t>(g.Names.size());
    g.VisibleRows = g.Count < g.Top + kVisibleRows ? g.Count : kVisibleRows;
    // Spreads 222 pixels over the rows that do not fit: ten extra rows give steps of 22. The
    // comparison also avoids dividing by zero when everything fits.
    g.PixelStep = g.Count > kVisibleRows ? 222 / (g.Count - kVisibleRows) : 222;
    PlaceThumb(static_cast<int32_t>(k));
  }
  Visible = true;
  formkit::Focus(this);
  formkit::Modal(true, this);
}

std::string TVex_Laba_Select2::GroupFullText(int32_t group) const {
  return ringlaba::kGroupFull.at(static_cast<std::size_t>(group));
}

void TVex_Laba_Select2::Confirm() {
  // The caps of the groups make nine picks one from A, three from B and
  // five from C.
  if (PickedCount(0) + PickedCount(1) + PickedCount(2) != 9) {
    SystemNote("尚未完成,各组选项");
    return;
  }
  // Each picked code goes into the request once: two command bytes and nine 16-bit codes, 20
  // bytes.
  std::string request = formkit::Bytes({0x31, 0x3F});
  std::vector<uint16_t> work;
  for (std::size_t k = 0; k < 3; ++k) {
    const auto &codes = GroupCodes()[k];
    for (std::size_t i = 0; i < codes.size(); ++i)
      if (Groups[k].Picked[i]) {
        PutU16LE(request, codes[i]);
        // A pick from group A, B or C fills one, two or three cells, so one, three and five picks
        // give 1 + 6 + 15 = 22, the whole ring.
        for (std::size_t n = 0; n <= k; ++n)
          work.push_back(codes[i]);
      }
  }
  formkit::Queue(request);
  LabaPrizeSlots.fill(0);
  std::string order;
  ShuffleNumbersToText(TVex_Laba::kCells, 1, order);
  for (int32_t m = 1; m <= TVex_Laba::kCells; ++m) {
    // Cell m takes the entry named by the m-th two-character field of the shuffled order. A 5
    // there means work[4], the second copy of the second B pick.
    const auto n = static_cast<std::size_t>(StrToIntDef(Trim(order.substr(2 * static_cast<std::size_t>(m - 1), 2)), 0));
    if (n >= 1 && n <= work.size())
      LabaPrizeSlots[m] = work[n - 1];
  }
  Close();
}

// Sends nothing, so leaving without confirming is silent.
void TVex_Laba_Select2::Close() {
  TVex_Laba_Select2 *w = Vex_Laba_Select2;
  if (!w)
    return;
  Vex_Laba_Select2 = nullptr;
  formkit::Modal(false, w);
  formkit::Hide(w);
  formkit::Unregister(w);
  formkit::QueueFree(w);
}

void TVex_Laba_Select2::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPictureRect(background_, true, {0, 0, 400, Height}, Left, Top);
  // Columns 300 to 400 of the background are drawn a second time, which stretches the picture to a
  // 650-pixel window.
  canvas.DrawPictureRect(background_, true, {300, 0, 550, Height}, Left + 400, Top);
  canvas.DrawText(kFontLarge, Left + 230, Top + 12, 1, 0xFC00, 0, 250, 30, "请挑选各组物品", true);
  // Written out by hand to match the lengths of the GroupCodes lists; a change there must be
  // repeated here.
  static constexpr std::array<const char *, 3> kSizes = {"24", "14", "32"};
  for (std::size_t k = 0; k < 3; ++k) {
    const std::string caption =
        std::string(ringlaba::kGroupCaption[k]) + kSizes[k] + "选" + std::to_string(kPicks[k]) + ")";
    canvas.DrawText(kFontSmall, 166 + 200 * static_cast<int32_t>(k), 114, 0, 0x001F, 0, 168, 12, caption, true);
    canvas.DrawPicture(track_, true, Left + 200 * static_cast<int32_t>(k) + 172, Top + 85);
    PaintRows(static_cast<int32_t>(k));
  }
}

// ---- openers ----

void OpenLabaPrizeGroups() {
  // Does nothing when the window exists, so a repeated call just refreshes and shows it.
  TVex_Laba_Select2::Create();
  Vex_Laba_Select2->FillPrizeLists();
}

void OpenLabaPrizeGroupsWithToken() {
  // Only checks that the item is there; nothing is taken here. Without a role the refusal is shown
  // as well.
  if (zu_Role && zu_Role->CompareItemCount(63057, 0, 1))
    OpenLabaPrizeGroups();
  else
    SystemNote("需有澜屿对对碰代币才能玩!");
}

// Milliseconds between reel steps, growing as the spin ages: 10 at 1600 ms, 50 at 1601, 400 past
// 3400. Both slot machines use it and allow a stop only after 3400 ms, so the last approach is
// always at the slowest pace. Changing the final limit means changing their stop tests too.
uint32_t LabaStepInterval(uint32_t elapsed) {
  if (elapsed <= 1600)
    return 10;
  if (elapsed <= 2400)
    return 50;
  if (elapsed <= 2800)
    return 100;
  if (elapsed <= 3200)
    return 150;
  if (elapsed <= 3400)
    return 200;
  return 400;
}

} // namespace zu
