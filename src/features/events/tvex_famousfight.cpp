/*
 * Runs the client side of a three-sided team battle. A selection window lists numbered matches,
 * its drop-down sets the current one, and a battle screen shows the sides, the countdown and the
 * battlefield. Clicks queue requests starting with 0x31, while the reply functions at the end
 * create the windows, fill the member slots and set the battlefield. Each window is a heap object
 * behind one global pointer that is tested before another is made, and it must be registered and
 * then given focus and the modal lock to be drawn.
 */
#include "features/events/tvex_famousfight.h"

#include <algorithm>

#include "base/clock.h"
#include "base/le.h"
#include "base/pstring.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/zu_commute.h"
#include "scene/zu_scene.h"
#include "text/textmode.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

// Null means no such window is open. The reply functions and the drop-down test these pointers
// before use, so they must never keep pointing at a freed window.
Tvex_SelFamousFight_Num *Vex_SelFamousFight_Num = nullptr;
Tvex_RankPop *Vex_RankPop = nullptr;
Tvex_FamousFight *Vex_FamousFight = nullptr;

namespace {

using namespace formkit;

// The byte length of each text also sets the width of its hit area in RowAt, so editing a row
// changes where it can be clicked.
constexpr std::array<const char *, 2> kFamousFightRows = {"1.『 开启』名门之战", "2.『 加入』已开启战役"};
// Battlefields 1 and 2 as they travel in messages; the same numbers end the picture names
// Scene1750 and Scene1751.
constexpr uint16_t kField1 = 1750, kField2 = 1751;

// The person's name when they are among the people on the map.
std::string NameOnMap(int32_t id) {
  // A missing manager or an absent person gives an empty string, and longer names are cut to 30
  // bytes.
  const Tzu_Man *m = zu_ManManager ? zu_ManManager->FindMan(id) : nullptr;
  return m ? m->GetName().substr(0, 30) : std::string();
}

// Hides a control and takes away its area while leaving its position and the object itself intact,
// so calling it again in every frame is harmless.
void Shrink(Tzu_GrBasic *w) {
  if (!w)
    return;
  w->SetVisible(false);
  w->SetBounds(w->Left, w->Top, 0, 0);
}

// Without a menu handler this gives -1, which lies outside both rows, so nothing lights up.
int32_t Mouse(bool x) { return zu_MenuHandler ? (x ? zu_MenuHandler->MouseX : zu_MenuHandler->MouseY) : -1; }

} // namespace

// ---- the match selection --------------------------------------------------------------

Tvex_SelFamousFight_Num::Tvex_SelFamousFight_Num() {
  SetBounds(300, 160, 254, 240);
  SetBorderWidth(8);
  Picture = GuiCanvas().PictureIndex("ash002");
  DropButton = MakeButton<Tzu_Button>(this, 210, 65, 18, 20, "new010");
  DropButton->OnClick = [this] { OpenMatchList(); };
  CloseButton = MakeButton<Tzu_CloseButton>(this, 223, 5, 16, 16, "cls002");
  CloseButton->OnClick = [this] { CloseAndFree(); };
}

Tvex_SelFamousFight_Num::~Tvex_SelFamousFight_Num() {
  if (Vex_SelFamousFight_Num == this)
    Vex_SelFamousFight_Num = nullptr;
}

// Records are 9 bytes: match number, opener id as 4 little-endian bytes, three counts that are
// added up, and a status. A shorter tail is ignored. Matches is cleared first, so a match the
// payload leaves out has no opener.
void Tvex_SelFamousFight_Num::LoadMatches(const std::string &payload) {
  Matches = {};
  for (std::size_t at = 0; at + 9 <= payload.size(); at += 9) {
    const uint8_t k = static_cast<uint8_t>(payload[at]);
    const int32_t id = static_cast<int32_t>(GetU32LE(payload.data() + at + 1));
    const int32_t count = static_cast<uint8_t>(payload[at + 5]) + static_cast<uint8_t>(payload[at + 6]) +
                          static_cast<uint8_t>(payload[at + 7]);
    // The number is used as an index below and the sum must fit in one byte. The first record that
    // breaks this ends the loading, and the records before it stay.
    if (k < 1 || k > kMatches || id < 0 || count > 255)
      return;
    FamousMatchEntry &e = Matches[k - 1U];
    e.OpenerId = id;
    e.MemberCount = static_cast<uint8_t>(count);
    e.Status = static_cast<uint8_t>(payload[at + 8]);
    // Looked up once, on loading. The window and the drop-down both read an empty name as a match
    // nobody has opened.
    e.OpenerName = NameOnMap(id);
  }
}

void Tvex_SelFamousFight_Num::OpenMatchList() {
  // The list lies above the window, or the window would take the pick
  // meant for it: a list opened before lies where it was registered.
  if (!Vex_RankPop) {
    Vex_RankPop = new Tvex_RankPop();
    Register(Vex_RankPop);
  } else if (zu_MenuHandler) {
    zu_MenuHandler->Forms.BringToFront(zu_MenuHandler->Forms.IndexOf(Vex_RankPop));
  }
  Vex_RankPop->PopupAt(0, 0);
}

void Tvex_SelFamousFight_Num::CloseAndFree() {
  // A second close must not queue the same window for freeing again.
  if (closed_)
    return;
  closed_ = true;
  // The drop-down goes together with its window, because its picks are stored there. Clearing the
  // pointer makes the next window build a new list.
  if (Vex_RankPop) {
    Unregister(Vex_RankPop);
    QueueFree(Vex_RankPop);
    Vex_RankPop = nullptr;
  }
  formkit::CloseAndFreeWindow(this, Vex_SelFamousFight_Num);
}

// Gives 1 or 2, or 0 for neither. Argument right is the pixels allowed per byte of text: 12 for
// lighting a row, 10 for a click. With Top at 160, row 1 takes y 200 to 216 and row 2 takes 218 to
// 234.
int32_t Tvex_SelFamousFight_Num::RowAt(int32_t x, int32_t y, int32_t right) const {
  for (int32_t i = 0; i < 2; ++i) {
    const int32_t len =
        static_cast<int32_t>(std::char_traits<char>::length(kFamousFightRows[static_cast<std::size_t>(i)]));
    if (x >= Left + 18 && x <= Left + right * len && y >= Top + 40 + 18 * i && y <= Top + 56 + 18 * i)
      return i + 1;
  }
  return 0;
}

void Tvex_SelFamousFight_Num::Paint() {
  TGuiCanvas &c = GuiCanvas();
  // Joins the first 100 lines of the picture to its last 10, so the window looks 110 high although
  // its bounds stay 240.
  c.DrawPictureRect(Picture, true, Rect(0, 0, Width, Height - 140), Left, Top);
  c.DrawPictureRect(Picture, true, Rect(0, Height - 10, Width, Height), Left, Top + 100);
  // The window takes the focus in every frame, except from its open list:
  // taking it would bring the window over the list.
  if (!Vex_RankPop || !Vex_RankPop->Visible)
    Focus(this);
  Modal(true, this);
  PutText(kFontLarge, Left + 60, Top + 10, 1, 0xFC00, 0, 220, 24, "名 门 之 战");
  const int32_t lit = RowAt(Mouse(true), Mouse(false), 12);
  for (int32_t i = 0; i < 2; ++i) {
    const std::string row = kFamousFightRows[static_cast<std::size_t>(i)];
    const bool on = lit == i + 1;
    PutText(kFontSmall, Left + 18, Top + 40 + 18 * i, 0, on ? 0x001F : 0x0841, on ? 0x07E0 : 0,
            12 * static_cast<int32_t>(row.size()), 16, row, !on);
  }
  // The opener is named only while the mouse is on row 2, and the match number shows only while
  // neither row is lit.
  const FamousMatchEntry &e = Entry(CurrentMatch);
  if (lit == 2 && !e.OpenerName.empty())
    PutText(kFontSmall, Left + 30, Top + 80, 0, 0xF800, 0, 250, 16, "开启人:" + e.OpenerName);
  if (lit == 0)
    PutText(kFontSmall, Left + 195, Top + 60, 0, 0x001F, 0, 80, 15, "场次:" + IntToStr(CurrentMatch));
}

void Tvex_SelFamousFight_Num::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  RenderWindow(handler);
}

void Tvex_SelFamousFight_Num::LeftDown(TShiftState, int32_t x, int32_t y) {
  const int32_t row = RowAt(x, y, 10);
  // Row 1 asks for a new match. Row 2 asks to enter the current match and needs an opener; without
  // one the window stays open so another match can be picked.
  if (row == 1) {
    Queue(Bytes({0x31, 0x16}));
    CloseAndFree();
  } else if (row == 2) {
    if (Entry(CurrentMatch).OpenerName.empty()) {
      SystemNote("尚未有人开启名门之战！");
      return;
    }
    Queue(Bytes({0x31, 0x17, CurrentMatch}));
    CloseAndFree();
  }
}

// ---- the drop-down --------------------------------------------------------------------

Tvex_RankPop::Tvex_RankPop() {
  SetBounds(310, 266, 40, 220);
  Picture = GuiCanvas().PictureIndex("new011");
}

Tvex_RankPop::~Tvex_RankPop() {
  // A picked list clears the pointer before it is destroyed, and a newer list may be there by
  // then, so only its own address is cleared.
  if (Vex_RankPop == this)
    Vex_RankPop = nullptr;
}

int32_t Tvex_RankPop::RowAt(int32_t x, int32_t y) const {
  // Rows of 16 pixels every 20, the first at top + 4.
  const int32_t dy = y - Top - 4;
  // With dy 25 the remainder is 5 and the row is 2; with dy 16 the point is in the gap below row
  // 1. Negative dy must be refused first, since -5 / 20 + 1 would also give row 1.
  if (x < Left + 12 || x > Left + 28 || dy < 0 || dy % 20 > 15)
    return 0;
  const int32_t n = dy / 20 + 1;
  return n <= Tvex_SelFamousFight_Num::kMatches ? n : 0;
}

void Tvex_RankPop::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  GuiCanvas().DrawPicture(Picture, false, Left, Top);
  const Tvex_SelFamousFight_Num *sel = Vex_SelFamousFight_Num;
  const int32_t under = RowAt(handler.MouseX, handler.MouseY);
  const auto number = [&](int32_t n, bool lit) {
    const std::string text = (n < 10 ? " " : "") + IntToStr(n);
    PutText(kFontSmall, Left + 12, Top + 4 + 20 * (n - 1), 0, lit ? 0x07E0 : 0x0841, lit ? 0xF800 : 0, 20, 15, text,
            !lit);
  };
  for (int32_t n = 1; n <= Tvex_SelFamousFight_Num::kMatches; ++n) {
    number(n, n == under);
    // An unopened match shows its number alone.
    if (!sel || sel->Entry(n).OpenerName.empty())
      continue;
    const FamousMatchEntry &e = sel->Entry(n);
    const std::string state = e.Status == 1
                                  ? std::string("《") + "该场次已开战" + "》"
                                  : std::string("《") + "人数" + "：" + IntToStr(e.MemberCount) + "》" + e.OpenerName;
    // Drawn to the right of the 40-pixel list, so RowAt does not count this text as part of the
    // row.
    PutText(kFontSmall, Left + 43, Top + 4 + 20 * (n - 1), 0, 0xFFE0, 0xF800, 300, 20, state, false);
  }
  // With no row under the mouse, the current match is drawn again in the lit colours over its
  // plain number.
  if (under == 0 && sel)
    number(sel->CurrentMatch, true);
  if (Bounds(Left, Top, Width, Height).Contains(handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

void Tvex_RankPop::LeftDown(TShiftState, int32_t x, int32_t y) {
  const int32_t n = RowAt(x, y);
  Tvex_SelFamousFight_Num *sel = Vex_SelFamousFight_Num;
  if (n == 0 || !sel)
    return;
  // A match with status 1 has begun and cannot be picked; the list stays open for another choice.
  if (sel->Entry(n).Status == 1) {
    SystemNote("该场次已开战");
    return;
  }
  sel->CurrentMatch = n;
  // A pick ends this drop-down; the next press of the button makes a new one.
  Unregister(this);
  // Cleared along with the unregistering, so that OpenMatchList builds a new list and does not
  // bring this one back.
  if (Vex_RankPop == this)
    Vex_RankPop = nullptr;
  QueueFree(this);
}

// ---- the battle screen ----------------------------------------------------------------

Tvex_FamousFight::Tvex_FamousFight() {
  SetBounds(0, 0, 500, 400);
  Picture = GuiCanvas().PictureIndex("ash005");
  BlinkTime = zu_NowTime;
  SideMarker = MakeButton<Tzu_Button>(this, 20, 136, 0, 0, "seaf75");
  LeaveButton = MakeButton<Tzu_Button>(this, 480, 450, 48, 20, "amuse06");
  LeaveButton->OnClick = [this] { LeaveAndClose(); };
  // Start and Join share one place. Render shrinks Join for the opener and Start for everyone
  // else, so only one of them can be pressed.
  StartButton = MakeButton<Tzu_Button>(this, 300, 450, 48, 20, "amuse07");
  StartButton->OnClick = [this] { Start(); };
  FieldButtons[0] = MakeButton<Tzu_Button>(this, 137, 428, 10, 11, "seaf25");
  FieldButtons[0]->OnClick = [this] { PickField(1); };
  FieldButtons[1] = MakeButton<Tzu_Button>(this, 137, 465, 10, 11, "seaf26");
  FieldButtons[1]->OnClick = [this] { PickField(2); };
  CloseButton = MakeButton<Tzu_CloseButton>(this, 765, 10, 16, 16, "cls002");
  CloseButton->OnClick = [this] { LeaveAndClose(); };
  JoinButton = MakeButton<Tzu_Button>(this, 300, 450, 48, 20, "amuse04");
  JoinButton->OnClick = [this] { Join(); };
  static constexpr std::array<int32_t, 3> kSideY = {130, 237, 344};
  for (int32_t s = 0; s < kSides; ++s) {
    SideButtons[static_cast<std::size_t>(s)] =
        MakeButton<Tzu_CloseButton>(this, 15, kSideY[static_cast<std::size_t>(s)], 29, 29, "seaf74");
    SideButtons[static_cast<std::size_t>(s)]->Cursor = 8;
    // A side button only picks the side: the screen stays for the join.
    SideButtons[static_cast<std::size_t>(s)]->HideOwnerOnRelease = false;
    // The loop index is captured by value; sides are numbered from 1, so index 0 picks side 1.
    SideButtons[static_cast<std::size_t>(s)]->OnClick = [this, s] { ChooseSide(s + 1); };
  }
}

Tvex_FamousFight::~Tvex_FamousFight() {
  if (Vex_FamousFight == this)
    Vex_FamousFight = nullptr;
}

// Id 0 means no opener was recorded, so it never matches, even if the player's own id is 0.
bool Tvex_FamousFight::IsOpener() const { return OpenerId != 0 && OpenerId == Tzu_Role::OwnId(); }

// Changes local state only; the choice is sent by Join. A number outside the range leaves the
// earlier choice as it was.
void Tvex_FamousFight::ChooseSide(int32_t side) {
  if (side >= 1 && side <= kSides)
    ChosenSide = static_cast<uint8_t>(side);
}

void Tvex_FamousFight::ShowModal() {
  Focus(this);
  Modal(true, this);
}

// 125 seconds gives 2 minutes and 5 seconds, without leading zeros.
std::string Tvex_FamousFight::FormatTimeLeft(int32_t seconds) {
  return "离开战时间剩余:" + IntToStr(seconds / 60) + "分" + IntToStr(seconds % 60) + "秒";
}

bool Tvex_FamousFight::AddMember(int32_t id, int32_t side) {
  if (side < 1 || side > kSides)
    return false;
  // Id 0 marks a free slot, and the first one is taken. A full side returns false, which keeps
  // FamousMemberJoined from announcing anyone.
  for (FamousSideMember &m : Sides[static_cast<std::size_t>(side - 1)])
    if (m.Id == 0) {
      m.Id = id;
      m.Name = NameOnMap(id);
      return true;
    }
  return false;
}

// Searches all sides because the caller knows only the id. Id 0 is refused, or it would match a
// free slot. The name is copied before the slot is cleared, and an unknown id returns an empty
// string.
std::string Tvex_FamousFight::RemoveMember(int32_t id) {
  for (auto &side : Sides)
    for (FamousSideMember &m : side)
      if (m.Id == id && id != 0) {
        std::string name = m.Name;
        m = {};
        return name;
      }
  return std::string();
}

// Only asks; the slot is filled when FamousMemberJoined reports result 1.
void Tvex_FamousFight::Join() { Queue(Bytes({0x31, 0x18, MatchNumber, ChosenSide})); }

void Tvex_FamousFight::Start() {
  if (closed_)
    return;
  bool others = false;
  // Starts at index 1 because side 1 belongs to the opener. One member on side 2 or 3 is enough.
  for (int32_t s = 1; s < kSides; ++s)
    for (const FamousSideMember &m : Sides[static_cast<std::size_t>(s)])
      others = others || m.Id != 0;
  if (!others) {
    SystemNote("其他阵营人数不足");
    return;
  }
  // The last byte tells the two uses of 0x1B apart: 2 here to start, 1 in LeaveAndClose when the
  // opener leaves.
  Queue(Bytes({0x31, 0x1B, MatchNumber, 0x02}));
  // Set before closing, so a later LeaveAndClose sends no leave request for a fight that was just
  // started.
  closed_ = true;
  formkit::CloseAndFreeWindow(this, Vex_FamousFight);
}

void Tvex_FamousFight::PickField(int32_t field) {
  // The field already in use is not sent again. Battlefield itself changes only in
  // FamousFieldChanged, so the screen keeps the old field until then. Field 1 is sent as 1750, the
  // bytes D6 06.
  if (Battlefield == field)
    return;
  std::string r = Bytes({0x31, 0x1A, MatchNumber});
  PutU16LE(r, field == 1 ? kField1 : kField2);
  Queue(r);
}

void Tvex_FamousFight::LeaveAndClose() {
  if (closed_)
    return;
  closed_ = true;
  // The opener's leaving is sent as 0x1B, anyone else with a chosen side sends 0x19, and a player
  // who chose no side sends nothing.
  if (IsOpener())
    Queue(Bytes({0x31, 0x1B, MatchNumber, 0x01}));
  else if (ChosenSide != 0)
    Queue(Bytes({0x31, 0x19, MatchNumber}));
  formkit::CloseAndFreeWindow(this, Vex_FamousFight);
}

void Tvex_FamousFight::Paint() {
  TGuiCanvas &c = GuiCanvas();
  // The 500 x 400 background fills the screen in four pieces.
  c.DrawPicture(Picture, true, Left, Top);
  // Source columns 100 to 500 land at 400 to 800, overlapping the first piece by 100 pixels.
  c.DrawPictureRect(Picture, true, Rect(Width - 400, 0, Width, Height), Left + 400, Top);
  c.DrawPictureRect(Picture, true, Rect(0, 200, Width, Height), Left, Top + 300);
  c.DrawPictureRect(Picture, true, Rect(Width - 400, 200, Width, Height), Left + 400, Top + 300);
  const auto picture = [&](const char *name, int32_t x, int32_t y) { c.DrawPicture(c.PictureIndex(name), true, x, y); };
  picture("bullet01", 0, 0);
  picture("bullet02", 767, 0);
  picture("bullet03", 0, 464);
  picture("bullet04", 767, 464);
  picture("god001", 45, 130);
  picture("god002", 45, 230);
  picture("god003", 45, 336);
  const bool simplified = IsSimplifiedText(false);
  for (int32_t k = 1; k <= 4; ++k)
    picture(("Famous" + IntToStr(k) + (simplified ? "s" : "")).c_str(), 30 + 130 * k, 30);
  const int32_t box = c.PictureIndex("market06");
  for (int32_t s = 0; s < kSides; ++s)
    for (int32_t r = 0; r < 2; ++r)
      for (int32_t col = 0; col < 4; ++col)
        c.DrawPicture(box, true, Left + 80 + 180 * col, Top + 135 + 40 * r + 105 * s);
  for (int32_t s = 1; s <= kSides; ++s)
    for (int32_t k = 1; k <= kSlots; ++k) {
      const std::string &name = Sides[static_cast<std::size_t>(s - 1)][static_cast<std::size_t>(k - 1)].Name;
      // Slots run four to a line. On side 2, slot 6 is the second of the lower line: with the
      // window at 0, 0 that is x 270, y 289.
      const int32_t x = Left + 90 + 180 * ((k - 1) % 4), y = Top + (k <= 4 ? 143 : 183) + 106 * (s - 1);
      PutText(kFontSmall, x, y, 1, 0xF800, 0, 200, 24, name);
    }
  const uint32_t now = zu_NowTime;
  if (ChosenSide != 0) {
    // The marker sits 6 pixels below the top of the chosen side's button: 136, 243 or 350.
    SideMarker->SetBounds(20, 136 + 107 * (ChosenSide - 1), 18, 18);
    SideMarker->SetVisible(true);
  } else {
    PutText(kFontLarge, 80, 106, 0, 0xFFFF, 0xF800, 260, 16, "请选择欲加入阵营", false);
    const uint32_t since = TicksBetween(BlinkTime, now);
    // The side names show for 2 seconds, stay hidden for 1, and then the cycle restarts.
    if (since <= 2000) {
      static constexpr std::array<const char *, 3> kNames = {"《阵营一》", "《阵营二》", "《阵营三》"};
      static constexpr std::array<int32_t, 3> kY = {165, 270, 375};
      for (std::size_t s = 0; s < 3; ++s)
        PutText(kFontSmall, 5, kY[s], 0, 0x001F, 0x07E0, 300, 16, kNames[s], false);
    } else if (since > 3000) {
      BlinkTime = now;
    }
  }
  // Counts down locally, at most one second per painted frame, and stops at 0.
  if (SecondsLeft > 0 && TicksBetween(LastTick, now) > 1000) {
    --SecondsLeft;
    LastTick = now;
  }
  const bool hurry = SecondsLeft < 60;
  PutText(kFontSmall, 550, 450, 0, hurry ? 0xFFFF : 0x001F, hurry ? 0xF800 : 0x07E0, 360, 16,
          FormatTimeLeft(SecondsLeft), false);
  if (Battlefield == 1 || Battlefield == 2) {
    PutText(kFontSmall, Left + 150, Top + 435, 0, 0x001F, 0, 200, 16, "战场名称:");
    PutText(kFontSmall, Left + 170, Top + 455, 1, 0xFC00, 0, 200, 16, Battlefield == 1 ? "三叉林" : "冰 原");
    picture(Battlefield == 1 ? "Scene1750" : "Scene1751", Left + 40, Top + 418);
  }
}

void Tvex_FamousFight::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  // Done at drawing time because OpenerId is set only after the constructor has made all the
  // buttons.
  if (IsOpener()) {
    // Repeated in every frame, so the opener always stays on side 1, as Start assumes.
    ChosenSide = 1;
    Shrink(JoinButton);
    Shrink(SideButtons[1]);
    Shrink(SideButtons[2]);
  } else {
    Shrink(StartButton);
    Shrink(FieldButtons[0]);
    Shrink(FieldButtons[1]);
  }
  Paint();
  ShowModal();
  if (Bounds(Left, Top, Width, Height).Contains(handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

// ---- message 50's replies ---------------------------------------------------------------

void OpenFamousMatchList(const std::string &entries) {
  if (Vex_SelFamousFight_Num)
    return; // an open list is not reloaded
  Vex_SelFamousFight_Num = new Tvex_SelFamousFight_Num();
  Register(Vex_SelFamousFight_Num);
  Vex_SelFamousFight_Num->LoadMatches(entries);
  // Its drawing takes the focus and the modal lock every frame, but a
  // window is drawn only once shown: the list shows as it arrives.
  Focus(Vex_SelFamousFight_Num);
  Modal(true, Vex_SelFamousFight_Num);
}

namespace {

// Publishes and registers the screen but does not show it. The callers first set the opener or
// fill the sides, then call ShowModal.
Tvex_FamousFight *NewScreen(uint8_t match, uint16_t seconds) {
  auto *screen = new Tvex_FamousFight();
  Vex_FamousFight = screen;
  Register(screen);
  screen->MatchNumber = match;
  // Starting from the present gives the first second its full length before the countdown takes it
  // off.
  screen->LastTick = zu_NowTime;
  screen->SecondsLeft = seconds;
  return screen;
}

} // namespace

void FamousMatchOpened(uint8_t result, uint8_t match, uint16_t seconds) {
  if (result == 2) {
    SystemNote("名门之战场次已满");
    return;
  }
  if (result == 3) {
    SystemNote("不合法");
    return;
  }
  // Other result codes are ignored, and a screen that is already open is kept rather than
  // replaced.
  if (result != 1 || Vex_FamousFight)
    return;
  SystemNote("名门之战成功开启");
  Tvex_FamousFight *screen = NewScreen(match, seconds);
  // This alone makes IsOpener true, which gives the player the start and battlefield buttons.
  screen->OpenerId = Tzu_Role::OwnId();
  screen->ShowModal();
}

// OpenerId is left unset, so Render treats the player as a joiner. Those already in the match are
// entered before the screen is shown.
void FamousMatchJoined(uint8_t match, uint16_t seconds, const std::vector<std::pair<int32_t, uint8_t>> &members) {
  if (Vex_FamousFight)
    return;
  SystemNote("请选择欲加入的阵营");
  Tvex_FamousFight *screen = NewScreen(match, seconds);
  for (const auto &[id, side] : members)
    screen->AddMember(id, side); // a side outside 1..3, or a full one, takes nobody
  screen->ShowModal();
}

void FamousMemberJoined(uint8_t result, int32_t id, uint8_t side) {
  if (result == 2) {
    SystemNote("此阵营人数已满");
    return;
  }
  if (result == 3) {
    SystemNote("此场次已开战");
    return;
  }
  Tvex_FamousFight *screen = Vex_FamousFight;
  // AddMember runs last, only for result 1 with a screen open. If it finds no slot, nothing is
  // announced.
  if (result != 1 || !screen || !screen->AddMember(id, side))
    return;
  SystemNote(NameOnMap(id) + "已加入");
  // The player's own entry settles the side: Join and the other two side buttons go, and the
  // button of the joined side stays.
  if (id == Tzu_Role::OwnId()) {
    Shrink(screen->JoinButton);
    for (int32_t s = 1; s <= Tvex_FamousFight::kSides; ++s)
      if (s != side)
        Shrink(screen->SideButtons[static_cast<std::size_t>(s - 1)]);
  }
}

void FamousMemberLeft(int32_t id) {
  // The name comes from the slot, not from the map, so it is still known when the person is no
  // longer there.
  if (Vex_FamousFight)
    SystemNote(Vex_FamousFight->RemoveMember(id) + "已离开");
}

void FamousFieldChanged(uint16_t field) {
  if (!Vex_FamousFight)
    return;
  // Any other field number leaves the battlefield unchanged and shows no note.
  if (field == kField1) {
    Vex_FamousFight->Battlefield = 1;
    SystemNote("开启人将战场变更为三叉林");
  } else if (field == kField2) {
    Vex_FamousFight->Battlefield = 2;
    SystemNote("开启人将战场变更为冰 原");
  }
}

void FamousMatchClosed() {
  SystemNote("场次关闭");
  // If the screen is already closing, the closed_ test there makes this call do nothing.
  if (Vex_FamousFight)
    Vex_FamousFight->LeaveAndClose();
}

void FamousFightMouseMove(TObject *hover) {
  Tvex_FamousFight *screen = Vex_FamousFight;
  // With no side chosen, or the mouse over something other than a button, the cursors stay as they
  // were; a null hover also ends here.
  if (!screen || !zu_SceneCtrl || screen->ChosenSide < 1 || screen->ChosenSide > Tvex_FamousFight::kSides ||
      !dynamic_cast<Tzu_Button *>(hover))
    return;
  for (std::size_t s = 0; s < screen->SideButtons.size(); ++s) {
    Tzu_CloseButton *b = screen->SideButtons[s];
    // Index s stands for side s + 1. Only the chosen side's button, and only while hovered, gets
    // cursor 0; the others go back to the 8 set in the constructor.
    b->Cursor = s + 1 == screen->ChosenSide && hover == b ? 0 : 8;
  }
}

} // namespace zu
