/*
 * Runs the client side of the zodiac guessing game, from sending a pick to showing a draw.
 * RunZodiacEvent opens the choice window, whose Confirm queues the pick; answers arrive in
 * HandleZodiacMessage, which reports the pick, starts the band or marks the own character as a
 * winner. Both windows advance in Render by comparing their stamps with zu_NowTime, so a hidden
 * one makes no progress. The winner mark stays on the character until Reveal, which keeps the
 * prize note from coming before the sign.
 */
#include "items/windows/thob_ballform.h"

#include <algorithm>

#include "base/chat_out.h"
#include "base/clock.h"
#include "data/settings/zu_gameset.h"
#include "data/tables/zu_itemtable.h"
#include "gui/gui_canvas.h"
#include "gui/kits/thob_widgets.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_label.h"
#include "hud/chat/tzu_noteform2.h"
#include "hud/system/zu_formkit.h"
#include "net/zu_commute.h"
#include "net/zu_payload.h"
#include "scene/tw_weathermanager.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

const std::array<const char *, kZodiacSigns> kZodiacSignNames = {
    "『鼠』来珍宝", "『牛』转乾坤", "『虎』虎生风", "玉『兔』呈祥", "祥『龙』献瑞", "灵『蛇』引财",
    "『马』到成功", "『羊』羊得意", "封『猴』晋爵", "金『鸡』报喜", "『狗』来富贵", "『猪』事大吉"};

THob_SelBallForm *Hob_SelBallForm = nullptr;
THob_BallForm *Hob_BallForm = nullptr;

namespace {

constexpr uint32_t kCloseDelayMs = 250;
constexpr uint32_t kShowMs = 3000;
constexpr uint32_t kChoiceMoney = 20000;
constexpr uint16_t kPrizeItem = 37915;
// The draw's weather: the firework kind, its strength and the burst.
constexpr uint8_t kFireworkWeather = 10, kFireworkStrength = 2;

constexpr uint8_t kPickResult = 1, kDrawnSign = 2, kWinner = 3;

Tzu_Man *BallOwnMan() { return zu_ManManager ? zu_ManManager->GetMan(0) : nullptr; }

// Without loaded settings the effects count as shown.
bool EffectsShown() { return !zu_GameSet || zu_GameSet->ShowEffects != 0; }

// Puts the shared two-byte prefix before a zodiac request; without zu_Commute the request is
// dropped.
void QueueZodiacRequest(const std::string &bytes) {
  if (zu_Commute)
    zu_Commute->QueueRequest(std::string("\x31\xC0", 2) + bytes);
}

bool ValidSign(int32_t s) { return s >= 1 && s <= kZodiacSigns; }

} // namespace

// ---- THob_CloseForm ----

void THob_CloseForm::StartClose() {
  // Asking again while armed restarts the delay.
  CloseStamp = zu_NowTime;
  CloseArmed = 1;
}

void THob_CloseForm::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  if (PtInRectXY({Left, Top, Left + Width, Top + Height}, handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
  // The delay must be exceeded: armed at 1000, the window still stands at 1250 and closes at 1251.
  // The flag is cleared first so that OnClose runs once, and the call comes last because it may
  // give up this window.
  if (CloseArmed && TicksBetween(CloseStamp, zu_NowTime) > kCloseDelayMs && OnClose) {
    CloseArmed = 0;
    OnClose();
  }
}

// ---- THob_SelBallForm ----

THob_SelBallForm::THob_SelBallForm() {
  SetBounds(280, 50, 300, 400);
  Picture = GuiCanvas().PictureIndex("ash004");
  Enabled = true;
  Title = new Tzu_Label(this);
  Title->SetFontSize(2);
  Title->SetFontColor(0x07FF);
  Title->SetBackColor(0);
  Title->SetLeft(102);
  Title->SetTop(37);
  Title->SetCaption("请选生肖");
  Title->Visible = true;
  List = new THob_Scroll2(this, 1);
  List->Setup(260, 70, 10, 265);
  CloseButton = formkit::MakeShownButton<Tzu_Button>(this, 276, 6, 16, 16, "cls002");
  CloseButton->OnClick = [this] { StartClose(); };
  OkButton = formkit::MakeShownButton<Tzu_Button>(this, 97, 350, 48, 20, "org007");
  OkButton->OnClick = [this] { Confirm(); };
  CancelButton = formkit::MakeShownButton<Tzu_Button>(this, 155, 350, 48, 20, "org008");
  CancelButton->OnClick = [this] { StartClose(); };
  OnClose = [] { CloseSelBallForm(); };
}

// The global is cleared only while it still names this window, so a late free cannot drop the
// pointer to a newer one.
THob_SelBallForm::~THob_SelBallForm() {
  delete List;
  if (Hob_SelBallForm == this)
    Hob_SelBallForm = nullptr;
}

void THob_SelBallForm::Open() {
  List->SetPageSize(8);
  List->SetMax(kZodiacSigns - 8);
  if (zu_MenuHandler) {
    zu_MenuHandler->SetFocus(this);
    zu_MenuHandler->SetModal(true, this);
  } else {
    SetVisible(true);
  }
}

void THob_SelBallForm::Confirm() {
  // The number sent is the index plus one: Selected 4 goes out as bytes 1, 5 and the initial -1 as
  // 1, 0.
  QueueZodiacRequest(std::string{'\x01', static_cast<char>(Selected + 1)});
  StartClose();
}

void THob_SelBallForm::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  List->DrawTrack();
}

void THob_SelBallForm::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  // Rebuilt on each drawn frame, because LeftDown takes its pick from here.
  Hovered = -1;
  TGuiCanvas &canvas = GuiCanvas();
  const int32_t last = std::min(List->LastVisible, kZodiacSigns - 1);
  for (int32_t i = std::max(List->FirstVisible, 0); i <= last; ++i) {
    // Rows are placed by their distance from the first visible one: with FirstVisible 4, index 6
    // gives r = 2 and starts at Top + 145.
    const int32_t r = i - List->FirstVisible;
    const TRect row{Left + 70, Top + 85 + 30 * r, Left + 214, Top + 115 + 30 * r};
    uint16_t text = i == Selected ? 0xF800 : 0x001F, back = 0;
    if (row.Contains(handler.MouseX, handler.MouseY)) {
      Hovered = i;
      text = 0x001F;
      back = 0xF800;
    }
    canvas.DrawText(kFontLarge, row.Left, row.Top, 0, text, back, 144, 30, kZodiacSignNames[static_cast<size_t>(i)],
                    back == 0);
  }
  THob_CloseForm::Render(handler);
}

void THob_SelBallForm::LeftDown(TShiftState shift, int32_t x, int32_t y) {
  THob_CloseForm::LeftDown(shift, x, y);
  // A click off the rows keeps the earlier choice.
  if (Hovered != -1)
    Selected = Hovered;
}

void CloseSelBallForm() {
  THob_SelBallForm *w = Hob_SelBallForm;
  if (!w)
    return;
  // Cleared before the window is given up, so RunZodiacEvent builds a new one instead of reusing
  // it.
  Hob_SelBallForm = nullptr;
  formkit::CloseAndQueueFree(w);
}

void RunZodiacEvent(int32_t parameter) {
  if (parameter == 2) {
    QueueZodiacRequest(std::string(1, '\x02'));
    return;
  }
  if (parameter != 1)
    return;
  // A missing role counts as too little money; exactly 20,000 is enough.
  if (!zu_Role || zu_Role->Money < kChoiceMoney) {
    SystemNote("金钱不足");
    return;
  }
  if (!Hob_SelBallForm) {
    Hob_SelBallForm = new THob_SelBallForm();
    if (zu_MenuHandler)
      zu_MenuHandler->RegisterForm(Hob_SelBallForm);
  }
  Hob_SelBallForm->Open();
}

// ---- THob_BallForm ----

THob_BallForm::THob_BallForm() {
  SetBounds(0, 0, 800, 101);
  Picture = GuiCanvas().PictureIndex("Band");
  Enabled = true;
  LuckPic = GuiCanvas().PictureIndex("Ball_Luc");
  // Slot 0 holds the ball picture used by Reveal; slots 1..12 match the sign numbers, so Sign
  // indexes the array directly.
  SignPics[0] = GuiCanvas().PictureIndex("Ball_Bac");
  for (int32_t n = 1; n <= kZodiacSigns; ++n)
    SignPics[static_cast<size_t>(n)] = GuiCanvas().PictureIndex("Year_" + std::to_string(n));
}

THob_BallForm::~THob_BallForm() {
  if (Hob_BallForm == this)
    Hob_BallForm = nullptr;
}

void THob_BallForm::Start(uint8_t sign) {
  if (!ValidSign(sign))
    return;
  if (!W_WeatherManager) {
    W_WeatherManager = std::make_unique<TW_WeatherManager>();
    W_WeatherManager->Start(kFireworkWeather, kFireworkStrength);
  }
  // Resetting the picture and EndStamp lets a new draw take over a band that still shows the last
  // sign.
  SignPic = -1;
  EndStamp = 0;
  BallPic = LuckPic;
  StartStamp = zu_NowTime;
  // A clock of 0 would read as no show running.
  if (StartStamp == 0)
    StartStamp = 1;
  Sign = sign;
  if (zu_MenuHandler)
    zu_MenuHandler->QueueShow(this);
  else
    SetVisible(true);
}

void THob_BallForm::Reveal() {
  BallPic = SignPics[0];
  SignPic = ValidSign(Sign) ? SignPics[Sign] : -1;
  // As with StartStamp, 0 means idle, so a clock of 0 is stored as 1.
  EndStamp = zu_NowTime != 0 ? zu_NowTime : 1;
  if (EffectsShown()) {
    if (W_WeatherManager)
      W_WeatherManager->Burst(1, 325, 287);
  } else if (ValidSign(Sign)) {
    SystemNote(std::string("元宵生肖猜猜乐:【") + kZodiacSignNames[static_cast<size_t>(Sign - 1)] + "】！");
  }
  // Bit 0 comes from the winner message and is cleared after the note, so one win is announced
  // once.
  if (Tzu_Man *own = BallOwnMan(); own && (own->PrizeFlags & 1)) {
    std::string name;
    if (ItemIndexOf(kPrizeItem) != 0)
      name = ItemRecordOf(kPrizeItem).name();
    SystemNote("恭喜获得" + name);
    own->PrizeFlags &= static_cast<uint8_t>(~1u);
  }
}

// Hides the band without freeing it; the next draw reuses the window.
void THob_BallForm::Close() {
  W_WeatherManager.reset();
  if (!zu_MenuHandler) {
    SetVisible(false);
    return;
  }
  if (zu_MenuHandler->ModalForm == this)
    zu_MenuHandler->SetModal(false, this);
  zu_MenuHandler->QueueHide(this);
}

void THob_BallForm::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPictureRect(Picture, true, {0, 0, Width, Height}, Left, Top);
  canvas.DrawPicture(BallPic, true, 223, 50);
  if (SignPic != -1)
    canvas.DrawPicture(SignPic, true, 331, 115);
}

void THob_BallForm::Render(Tzu_MenuHandler &) {
  if (!Visible)
    return;
  if (EffectsShown())
    Paint();
  else
    W_WeatherManager.reset();
  // A show started at 1000 reveals on the first frame after 4000; if that is 4001, the band closes
  // on the first frame after 7001. Both timers also run with effects off, when nothing is painted,
  // so the chat notes still come.
  if (StartStamp != 0 && TicksBetween(StartStamp, zu_NowTime) > kShowMs) {
    StartStamp = 0;
    Reveal();
  }
  if (EndStamp != 0 && TicksBetween(EndStamp, zu_NowTime) > kShowMs) {
    EndStamp = 0;
    Close();
  }
}

void HandleZodiacMessage(const std::string &p) {
  const uint8_t what = PayloadU8(p, 0);
  if (what == kPickResult) {
    // A sign of 0 reports a failed or absent pick; numbers above 12 are ignored.
    const uint8_t s = PayloadU8(p, 1);
    if (s == 0)
      SystemNote("签注失败或没有签注");
    else if (ValidSign(s))
      SystemNote(std::string("签注:") + kZodiacSignNames[static_cast<size_t>(s - 1)]);
  } else if (what == kDrawnSign) {
    const uint8_t s = PayloadU8(p, 1);
    // A sign the draw does not have shows nothing.
    if (!ValidSign(s))
      return;
    if (zu_NoteForm2)
      zu_NoteForm2->AddLine("元宵生肖猜猜乐开奖了！", 24, 0);
    if (!Hob_BallForm) {
      Hob_BallForm = new THob_BallForm();
      if (zu_MenuHandler)
        zu_MenuHandler->RegisterForm(Hob_BallForm);
    }
    Hob_BallForm->Start(s);
  } else if (what == kWinner) {
    if (Tzu_Man *own = BallOwnMan())
      own->PrizeFlags |= 1;
  }
}

void FreeZodiacWindows() {
  // The destructors clear the two globals.
  for (Tzu_GrBasic *w : {static_cast<Tzu_GrBasic *>(Hob_SelBallForm), static_cast<Tzu_GrBasic *>(Hob_BallForm)})
    formkit::FreeNow(w);
}

} // namespace zu
