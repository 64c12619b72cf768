/*
 * Runs three linked windows for a sea headquarters' beast: one shows its level and feeding
 * progress, one picks a bag item and an amount to feed, and one sets the payment per feeding unit.
 * AskSeaBeastState creates the beast window and requests the state, and ShowSeaBeastState fills
 * and opens it when the reply arrives. From there OpenFeeding swaps to the item window, which
 * borrows the shared text prompt for the amount before sending it. The payment window is reached
 * separately and is restricted by rank. A global pointer per window tells callbacks and message
 * handlers whether that window still exists.
 */
#include "features/sea/tnal_feedstbeast.h"

#include <algorithm>

#include "base/clock.h"
#include "base/errors.h"
#include "base/le.h"
#include "base/pstring.h"
#include "data/session/hq_values.h"
#include "data/tables/zu_itemtable.h"
#include "gui/gui_canvas.h"
#include "gui/kits/trav_grid.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "res/tmainrole.h"
#include "text/textmode.h"
#include "world/registries/tzu_orgmanager.h"
#include "world/role/zu_role.h"

namespace zu {

// Each pointer is null while its window does not exist. Close clears it before the window is
// queued for freeing, so later code makes a new window instead of reusing one that is going away.
TNAL_FeedStBeast *NAL_FeedStBeast = nullptr;
TNAL_FeedStBeastForm *NAL_FeedStBeastForm = nullptr;
TNAL_RewardFeedForm *NAL_RewardFeedForm = nullptr;

namespace {

using namespace formkit;

void SeaBeastNote(const std::string &text, uint8_t colour = 0) {
  if (zu_NoteForm)
    zu_NoteForm->AddSystemLine(text, colour);
}

void SeaBeastSend166(int32_t sub, const std::string &data) {
  if (zu_MsgSender)
    zu_MsgSender->SendCategory166Command(sub, data);
}

// Close is run by the windows' own button handlers, so the window is queued for freeing instead of
// deleted on the spot, which would destroy the button whose handler is still running. Modal state
// and registration are dropped first.
void SeaFreeWindow(Tzu_Form *w) {
  Modal(false, w);
  Unregister(w);
  QueueFree(w);
}

const char *SeaSimplified(const char *traditional, const char *simplified) {
  return IsSimplifiedText(false) ? simplified : traditional;
}

// The beast's figure per level, drawn at a fixed screen point.
struct TSeaBeastFigure {
  int32_t figure, x, y;
};
constexpr std::array<TSeaBeastFigure, 6> kSeaBeastFigures = {
    {{44091, 330, 265}, {44086, 316, 245}, {44082, 330, 242}, {44088, 316, 233}, {44079, 330, 230}, {44090, 370, 280}}};

// Where the window's contents lie: levels 0..3, level 4, level 5 (without
// feeding). Offsets from the window's top-left unless said otherwise.
struct TSeaBeastLayout {
  TPoint hq, name, level;
  bool feeds;
  TPoint button, caption, need, barBack, barFill;
  TRect hint;
  TRect feedArea; // screen
};
// The feedArea values are absolute and must follow the bounds set in Layout. For levels 0..3 the
// window stands at (185, 105) and the button at (335, 215), so the area starts at (520, 320) and
// spans the 86 by 30 picture to (606, 350).
constexpr std::array<TSeaBeastLayout, 3> kSeaBeastLayouts = {{
    {{310, 80},
     {310, 110},
     {310, 140},
     true,
     {335, 215},
     {345, 217},
     {204, 246},
     {204, 260},
     {210, 266},
     {210, 266, 440, 292},
     {520, 320, 606, 350}},
    {{370, 80},
     {370, 110},
     {370, 140},
     true,
     {405, 253},
     {415, 255},
     {264, 316},
     {264, 330},
     {270, 336},
     {270, 326, 500, 352},
     {585, 313, 671, 343}},
    {{390, 130}, {390, 160}, {390, 190}, false, {}, {}, {}, {}, {}, {}, {}},
}};

const TSeaBeastLayout &SeaBeastLayoutOf(uint8_t level) { return kSeaBeastLayouts[level <= 3 ? 0 : level == 4 ? 1 : 2]; }

} // namespace

// ---- the beast window ----

TNAL_FeedStBeast::TNAL_FeedStBeast() {
  CloseButton = MakeButton<Tzu_CloseButton>(this, 456, 9, 23, 23, "seaf08");
  // The click handler frees the window through Close, so the button must not hide its owner by
  // itself.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { Close(); };
  CloseButton->Visible = CloseButton->Enabled = true;
  FeedPicture = GuiCanvas().PictureIndex("lote01");
  BarBack = GuiCanvas().PictureIndex("gstove1");
  BarFill = GuiCanvas().PictureIndex("gstove2");
  // Layout also moves CloseButton, so it can run only once the button exists.
  Layout();
  FrameTime = zu_NowTime;
}

// The comparison matters because Close may already have cleared the pointer and a newer window may
// have taken its place; that one must stay reachable.
TNAL_FeedStBeast::~TNAL_FeedStBeast() {
  if (NAL_FeedStBeast == this)
    NAL_FeedStBeast = nullptr;
}

// Reads the level from byte 0, the fed amount from bytes 1..4 and the contribution value from
// bytes 5..8. A payload under 9 bytes throws before anything changes. Levels above 5 are lowered
// to 5, which keeps the table lookups by level in range. Layout comes last because it derives the
// bounds and the bar from the new Level and Fed.
void TNAL_FeedStBeast::SetState(const std::string &payload) {
  if (payload.size() < 9)
    throw ERangeError("sea beast state of " + std::to_string(payload.size()) + " bytes");
  Level = std::min<uint8_t>(static_cast<uint8_t>(payload[0]), 5);
  Fed = static_cast<int32_t>(GetU32LE(payload.data() + 1));
  HqBeastLevel = Level;
  HqBeastValue = static_cast<int32_t>(GetU32LE(payload.data() + 5));
  Layout();
}

void TNAL_FeedStBeast::Layout() {
  if (Level <= 3) {
    SetBounds(185, 105, 489, 331);
    Picture = GuiCanvas().PictureIndex("seaf09");
    CloseButton->Picture = GuiCanvas().PictureIndex("seaf08");
    CloseButton->SetBounds(456, 9, 23, 23);
  } else {
    SetBounds(180, 70, 522, 397);
    Picture = GuiCanvas().PictureIndex("market01");
    CloseButton->Picture = GuiCanvas().PictureIndex("cls002");
    CloseButton->SetBounds(490, 16, 16, 16);
  }
  Bar = static_cast<uint8_t>(BarWidth(Level, Fed));
}

// Computes whole percent first, then pixels, both rounded down. At level 0 (need 500), 250 fed
// gives 50 percent and 115 pixels, while 4 fed gives 0 percent and no bar. The 64-bit type is
// needed because fed * 100 would overflow 32 bits above 21,474,836. The upper limit of 230 also
// lets the result fit the uint8_t Bar, and a negative amount gives 0.
int32_t TNAL_FeedStBeast::BarWidth(uint8_t level, int32_t fed) {
  if (level >= 5)
    return 0;
  const int64_t need = kNeed[level];
  const int64_t w = static_cast<int64_t>(fed) * 100 / need * 230 / 100;
  // Overfeeding fills the bar; it never empties it.
  return static_cast<int32_t>(std::clamp<int64_t>(w, 0, kFullBar));
}

void TNAL_FeedStBeast::Open() {
  SetVisible(true);
  Focus(this);
  Modal(true, this);
}

void TNAL_FeedStBeast::Close() {
  if (NAL_FeedStBeast == this)
    NAL_FeedStBeast = nullptr;
  SeaFreeWindow(this);
}

// Level 5 has no further feeding, so nothing opens. Otherwise the item window is created if
// missing and opened before this one is released.
void TNAL_FeedStBeast::OpenFeeding() {
  if (Level > 4)
    return;
  formkit::EnsureWindow(NAL_FeedStBeastForm).Open();
  Close();
}

void TNAL_FeedStBeast::Paint() { GuiCanvas().DrawPicture(Picture, true, Left, Top); }

void TNAL_FeedStBeast::DrawTexts() {
  TGuiCanvas &canvas = GuiCanvas();
  const TSeaBeastLayout &l = SeaBeastLayoutOf(Level);
  const auto title = [&](TPoint p, const std::string &text) {
    canvas.DrawText(kFontLarge, Left + p.X, Top + p.Y, 0, 0xF800, 0, 200, 18, text, true);
  };
  title(l.hq, "海上总坛");
  title(l.name, "蛟龙圣兽");
  title(l.level, std::string("等级") + "：" + IntToStr(Level) + "级");
  // The level 5 layout has no feeding part and its remaining positions are zero, so drawing must
  // stop here.
  if (!l.feeds)
    return;
  canvas.DrawPictureRect(FeedPicture, true, TRect{86, 0, 172, 30}, Left + l.button.X, Top + l.button.Y);
  canvas.DrawText(kFontLarge, Left + l.caption.X, Top + l.caption.Y, 1, 0xFE04, 0, 200, 18, "喂 养", true);
  const std::string need = Format("%-2s", std::string("0")) + Format("%27s", IntToStr(kNeed[Level]));
  canvas.DrawText(kFontSmall, Left + l.need.X, Top + l.need.Y, 0, 0x0015, 0, 232, 12, need, true);
  canvas.DrawPicture(BarBack, true, Left + l.barBack.X, Top + l.barBack.Y);
  if (Bar > 0)
    canvas.DrawPictureRect(BarFill, true, TRect{0, 0, Bar, 26}, Left + l.barFill.X, Top + l.barFill.Y);
}

void TNAL_FeedStBeast::DrawBeast() {
  // Advances at most one frame per draw, once more than FrameInterval has passed. A long pause
  // therefore does not skip frames; the animation just continues from where it stood. Frame 10
  // wraps to 0 before it is used.
  if (TicksBetween(FrameTime, zu_NowTime) > FrameInterval) {
    ++Frame;
    FrameTime = zu_NowTime;
  }
  if (Frame > 9)
    Frame = 0;
  const TSeaBeastFigure &f = kSeaBeastFigures[std::min<uint8_t>(Level, 5)];
  if (mainrole && GuiTarget())
    mainrole->DrawFigureToSurface(f.x, f.y, f.figure, 3, 4, Frame, *GuiTarget(), TRect{0, 0, 800, 600}, 0);
}

void TNAL_FeedStBeast::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  DrawTexts();
  DrawBeast();
  const TSeaBeastLayout &l = SeaBeastLayoutOf(Level);
  if (l.feeds) {
    // The hint rectangle is stored relative to the window, so it is shifted to screen coordinates
    // before the mouse test. While the mouse is over the bar, the exact fed amount is drawn on it.
    const TRect hint{Left + l.hint.Left, Top + l.hint.Top, Left + l.hint.Right, Top + l.hint.Bottom};
    if (PtInRectXY(hint, handler.MouseX, handler.MouseY))
      GuiCanvas().DrawText(kFontSmall, hint.Left + 105, hint.Top + (Level <= 3 ? 5 : 15), 0, 0x0015, 0, 200, 12,
                           IntToStr(Fed), true);
  }
  if (PtInRectXY({Left, Top, Left + Width, Top + Height}, handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

void TNAL_FeedStBeast::LeftDown(TShiftState, int32_t x, int32_t y) {
  // The click position is compared with feedArea directly, without adding Left and Top, because
  // that rectangle is already in screen coordinates.
  const TSeaBeastLayout &l = SeaBeastLayoutOf(Level);
  if (l.feeds && PtInRectXY(l.feedArea, x, y))
    OpenFeeding();
}

// ---- the item feeding window ----

TNAL_FeedStBeastForm::TNAL_FeedStBeastForm() {
  SetBounds(232, 38, 335, 436);
  Picture = GuiCanvas().PictureIndex("seaf01");
  CloseButton = MakeButton<Tzu_CloseButton>(this, 304, 9, 23, 23, "seaf08");
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { Close(); };
  SecondCloseButton = MakeButton<Tzu_Button>(this, 221, 338, 64, 28, "seaf12");
  SecondCloseButton->OnClick = [this] { Close(); };
  CloseButton->Visible = CloseButton->Enabled = SecondCloseButton->Visible = SecondCloseButton->Enabled = true;
  ItemGrid = new TRav_Grid(this);
  ItemGrid->SetBounds(64, 131, 272, 50);
  ItemGrid->Build(0, 0, 0, 0);
  ItemGrid->Visible = ItemGrid->Enabled = true;
  // The feedable items lie on the fourth page; the window opens on it.
  ItemGrid->ShowPage(3);
  ItemGrid->OnCellClick = [this](uint16_t id, uint16_t, uint8_t, uint8_t, int32_t, int32_t) {
    // An id of 0 marks an empty cell, which must not start the amount prompt.
    if (id != 0)
      ChooseItem(id);
  };
}

TNAL_FeedStBeastForm::~TNAL_FeedStBeastForm() {
  if (NAL_FeedStBeastForm == this)
    NAL_FeedStBeastForm = nullptr;
}

// Four id ranges, inclusive at both ends: 59096 is accepted, 59097 is not.
bool TNAL_FeedStBeastForm::IsFeedable(uint16_t id) {
  return (id >= 59001 && id <= 59096) || (id >= 59301 && id <= 59396) || (id >= 59501 && id <= 59530) ||
         (id >= 61101 && id <= 61130);
}

// Rebuilt from the bags on every Paint, so the grid follows bag changes while the window is open.
// The pages are cleared before the checks, so without a role the grid stays empty instead of
// showing old items.
void TNAL_FeedStBeastForm::FillGrid() {
  for (auto &page : ItemGrid->PageCells)
    page.clear();
  if (!zu_Role || ItemGrid->PageCells.size() < 4)
    return;
  for (int32_t bag = 1; bag <= 5; ++bag) {
    // Capping the count at kBagEntries keeps the index inside the bag even if UsedCount is larger.
    const int32_t used = std::min<int32_t>(zu_Role->UsedCount[bag], kBagEntries);
    for (int32_t i = 0; i < used; ++i) {
      const TRoleItemEntry &e = zu_Role->Bags[bag][i];
      if (e.ItemId != 0 && IsFeedable(e.ItemId))
        ItemGrid->PutItemInPage(4, e.ItemId, e.Value, e.Extra, e.State);
    }
  }
}

// Hides this window while the shared prompt asks for an amount. HeldCount and ChosenItem are
// stored here because AnswerAmount needs them later; the limit is the count held at the moment of
// choosing.
void TNAL_FeedStBeastForm::ChooseItem(uint16_t itemId) {
  if (!zu_TextInputForm)
    return;
  Hide(this);
  HeldCount = zu_Role ? zu_Role->CountItem(itemId) : 0;
  ChosenItem = itemId;
  const std::string name = zu_ItemTable ? ItemRecordOf(itemId).name() : std::string();
  zu_TextInputForm->AskNumber(std::string("请输入要喂养「") + name + "」" + "物品的数量" + "(1.." +
                                  IntToStr(HeldCount) + ")",
                              0, [](bool ok, int32_t amount) {
                                // The callback looks the window up through the global instead of
                                // capturing this, so an answer that arrives after the window has
                                // closed is dropped.
                                if (NAL_FeedStBeastForm)
                                  NAL_FeedStBeastForm->AnswerAmount(ok, amount);
                              });
  if (zu_TextInputForm->Editor)
    zu_TextInputForm->Editor->SetMaxLength(5);
}

void TNAL_FeedStBeastForm::AnswerAmount(bool ok, int32_t amount) {
  // The prompt is shared, so its length limit is put back before any of the returns below.
  if (zu_TextInputForm && zu_TextInputForm->Editor)
    zu_TextInputForm->Editor->SetMaxLength(16);
  if (amount < 1 || amount > HeldCount) {
    SeaBeastNote("请输入正确数量");
    // ChooseItem hid the window, so it must be shown again for another try. With a HeldCount of 0
    // every amount ends here.
    Open();
    return;
  }
  if (!ok) {
    // A cancelled prompt gives the window back rather than leaving it
    // hidden but open.
    Open();
    return;
  }
  // Item id and amount go out as two bytes each, low byte first: item 59001 (0xE679) with amount
  // 300 (0x012C) becomes 79 E6 2C 01.
  std::string data;
  data.push_back(static_cast<char>(ChosenItem & 0xFF));
  data.push_back(static_cast<char>(ChosenItem >> 8));
  data.push_back(static_cast<char>(amount & 0xFF));
  data.push_back(static_cast<char>((amount >> 8) & 0xFF));
  SeaBeastSend166(5, data);
  Close();
}

void TNAL_FeedStBeastForm::Open() {
  SetVisible(true);
  Focus(this);
  Modal(true, this);
}

void TNAL_FeedStBeastForm::Close() {
  if (NAL_FeedStBeastForm == this)
    NAL_FeedStBeastForm = nullptr;
  SeaFreeWindow(this);
}

void TNAL_FeedStBeastForm::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  FillGrid();
  canvas.DrawPicture(Picture, true, Left, Top);
  canvas.DrawPicture(canvas.PictureIndex("market03"), true, Left + 64, Top + 132);
  canvas.DrawText(kFontLarge, Left + 119, Top + 48, 0, 0x0015, 0, 200, 18, "圣兽喂养", true);
}

void TNAL_FeedStBeastForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// ---- the payment window ----

TNAL_RewardFeedForm::TNAL_RewardFeedForm() {
  SetBounds(300, 200, 194, 133);
  SetBorderWidth(8);
  Picture = GuiCanvas().PictureIndex("add004");
  Editor = MakeEditor<Tzu_Editor>(this, 18, 45, 140, 32, "yes003", 5);
  Editor->OnEnter = [this](uint16_t &, TShiftState) { Confirm(); };
  OKButton = MakeButton<Tzu_Button>(this, 30, 102, 48, 20, SeaSimplified("flw002", "flw002s"));
  OKButton->OnClick = [this] { Confirm(); };
  CancelButton = MakeButton<Tzu_Button>(this, 112, 102, 48, 20, SeaSimplified("flw003", "flw003s"));
  CancelButton->OnClick = [this] { Close(); };
  for (Tzu_GrBasic *c : {static_cast<Tzu_GrBasic *>(Editor), static_cast<Tzu_GrBasic *>(OKButton),
                         static_cast<Tzu_GrBasic *>(CancelButton)})
    c->Visible = c->Enabled = true;
}

TNAL_RewardFeedForm::~TNAL_RewardFeedForm() {
  if (NAL_RewardFeedForm == this)
    NAL_RewardFeedForm = nullptr;
}

// An empty string passes this test, so Confirm checks for that separately. Signs and spaces fail,
// which keeps negative numbers away from std::stoi.
bool TNAL_RewardFeedForm::IsDigits(const std::string &text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Empty or non-digit text closes the window, zero is ignored with the window left open, and a
// value above 10000 clears the editor for another try. Values 1..10000 are sent as four
// little-endian bytes, after which the window closes.
void TNAL_RewardFeedForm::Confirm() {
  const std::string text = Editor->Text;
  if (text.empty() || !IsDigits(text)) {
    SeaBeastNote("别闹了！");
    Close();
    return;
  }
  // Nine digits always fit an int32_t, while std::stoi could throw on longer text. Longer input is
  // replaced by 100000, which the limit check below rejects.
  const int32_t value = text.size() <= 9 ? std::stoi(text) : 100000;
  if (value == 0)
    return;
  if (value > 10000) {
    SeaBeastNote("喂养单位值不可大于 1 万", 2);
    Editor->Clear();
    Focus(Editor);
    return;
  }
  std::string data;
  PutU32LE(data, static_cast<uint32_t>(value));
  SeaBeastSend166(7, data);
  Close();
}

void TNAL_RewardFeedForm::Open() {
  Focus(Editor);
  Modal(true, this);
}

void TNAL_RewardFeedForm::Close() {
  if (NAL_RewardFeedForm == this)
    NAL_RewardFeedForm = nullptr;
  SeaFreeWindow(this);
}

void TNAL_RewardFeedForm::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  GuiCanvas().DrawText(kFontSmall, Left + 20, Top + 20, 0, 0x001F, 0, 240, 12, "请输入一单位喂养金额", true);
}

void TNAL_RewardFeedForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// ---- services and messages ----

void AskSeaBeastState() {
  // The window must exist before the reply comes, since ShowSeaBeastState opens one only if it
  // finds it. It is not opened here, so no state is shown before the server answers.
  formkit::EnsureWindow(NAL_FeedStBeast);
  SeaBeastSend166(4, std::string());
}

void OpenSeaBeastPayment() {
  // A missing organisation manager is treated like a wrong rank: the request is refused with the
  // same line.
  if (!zu_OrgManager || zu_OrgManager->GetOwnRank() != 1) {
    SeaBeastNote("您不是帮主,无法使用此指令");
    return;
  }
  if (NAL_RewardFeedForm)
    return;
  NAL_RewardFeedForm = new TNAL_RewardFeedForm();
  Register(NAL_RewardFeedForm);
  NAL_RewardFeedForm->Open();
}

void ShowSeaBeastState(const std::string &payload) {
  if (NAL_FeedStBeast) {
    // SetState throws on a short payload, so the window is not opened with bad data.
    NAL_FeedStBeast->SetState(payload);
    NAL_FeedStBeast->Open();
    return;
  }
  if (payload.size() < 9)
    throw ERangeError("sea beast state of " + std::to_string(payload.size()) + " bytes");
  HqBeastLevel = std::min<uint8_t>(static_cast<uint8_t>(payload[0]), 5);
  HqBeastValue = static_cast<int32_t>(GetU32LE(payload.data() + 5));
}

void ReportSeaBeastContribution(const std::string &payload) {
  if (payload.size() < 4)
    throw ERangeError("sea beast contribution of " + std::to_string(payload.size()) + " bytes");
  SeaBeastNote("此次贡献喂养值:" + IntToStr(static_cast<int32_t>(GetU32LE(payload.data()))), 2);
}

} // namespace zu
