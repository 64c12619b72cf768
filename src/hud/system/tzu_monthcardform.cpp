/*
 * Takes prepaid card numbers with their passwords, sends them as recharge requests and opens
 * payment web pages. The main window sends a card directly, or opens a page if the role's recharge
 * flags allow it. The window for an expired account first sorts the card by length, prefix and
 * value, then sends it or passes it to the list, gift or transfer window. Cards sent from here go
 * through SendCardRecharge, and the callers that raise the session's waiting flag lower it again
 * when that fails. Card texts are wiped when a window hides, is cancelled or is freed.
 */
#include "hud/system/tzu_monthcardform.h"
#include "hud/lists/zu_listwindow.h"

#include <exception>

#include "base/clock.h"
#include "base/pstring.h"
#include "data/session/stage_links.h"
#include "data/session/stage_session.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/tfmweb.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "text/charset.h"
#include "text/textmode.h"
#include "world/role/zu_role.h"

namespace zu {

Tzu_MonthCardForm *zu_MonthCardForm = nullptr;
Tzu_SaveMonthCardForm *zu_SaveMonthCardForm = nullptr;
Tzu_ShoesOrDrug *zu_ShoesOrDrug = nullptr;
Tzu_MonthCardForm2 *zu_MonthCardForm2 = nullptr;

// Indexed by the page number, which OpenPaymentPage limits to 1 to 5, so the first and last slots
// are not read there.
std::array<std::string, 7> RechargeChannelAddresses{"",
                                                    "https://pay.lanyu.example/atm",
                                                    "https://pay.lanyu.example/guide",
                                                    "https://pay.lanyu.example/atm-orders",
                                                    "https://pay.lanyu.example/online-card",
                                                    "https://pay.lanyu.example/overseas",
                                                    "https://pay.lanyu.example/other"};
std::string SupportedCardName = "澜屿储值卡";
TqiTime_New PointBalanceTimer;

namespace {

using namespace formkit;

constexpr const char *kCardDataError = "卡片资料错误，请重新输入";
constexpr const char *kAtmClosed = "ATM 充值功能暂时未开放";
constexpr const char *kOnlineClosed = "线上刷卡充值功能暂时未开放";
constexpr const char *kUnavailable = "充值功能暂时未开放";

uint16_t RechargeFlags() { return zu_Role ? zu_Role->RechargeFlags : 0; }

void ShowBox(const std::string &text) {
  if (zu_MessageForm)
    zu_MessageForm->ShowText(text);
}

// The stage controller's waiting-for-answer flag and its start.
void StartWaiting() {
  if (!StageSession())
    return;
  StageSession()->connecting = true;
  StageSession()->connectStart = zu_NowTime;
}

// The value after a card's two-byte prefix, trimmed; false when it is not a
// decimal integer.
bool CardValue(const std::string &card, int64_t &value) {
  if (card.size() < 2)
    return false;
  // Trimming lets a card filled up with blanks by Padded pass: "KA12" plus six blanks gives 12.
  const std::string rest = Trim(card.substr(2));
  std::size_t i = 0;
  bool negative = false;
  if (i < rest.size() && (rest[i] == '-' || rest[i] == '+'))
    negative = rest[i++] == '-';
  // A lone sign or a blank rest is no number. At most ten digits means the sum below stays under
  // 10000000000 and cannot overflow int64_t.
  if (i == rest.size() || rest.size() - i > 10)
    return false;
  int64_t v = 0;
  for (; i < rest.size(); ++i) {
    if (rest[i] < '0' || rest[i] > '9')
      return false;
    v = v * 10 + (rest[i] - '0');
  }
  // Only the signed 32-bit range passes: 2147483648 is accepted with a minus and refused without.
  // value is written on success alone, so a caller's initial 0 survives a failure.
  if (v > 2147483647LL + (negative ? 1 : 0))
    return false;
  value = negative ? -v : v;
  return true;
}

bool HasPrefix(const std::string &card, const char *prefix) {
  return card.size() >= 2 && SameText(card.substr(0, 2), prefix);
}

void WipeTexts(std::string &a, std::string &b) {
  WipeText(a);
  WipeText(b);
}

} // namespace

bool SendCardRecharge(const std::string &number, const std::string &password, int32_t kind) {
  bool sent = false;
  if (zu_MsgSender && zu_Commute) {
    // Success is read from the queues: 3 entries before and 4 after means sent, 3 and still 3
    // means refused. This holds only while nothing drains them during the call.
    const std::size_t before = zu_Commute->priorityQueue.size() + zu_Commute->normalQueue.size();
    try {
      zu_MsgSender->SendPointCardRecharge(number, password, kind);
      sent = zu_Commute->priorityQueue.size() + zu_Commute->normalQueue.size() > before;
    } catch (const std::exception &) {
      sent = false;
    }
  }
  // A missing sender, unchanged queues and an exception all end in the same box, so callers need
  // not report the failure themselves.
  if (!sent)
    ShowBox(kCardDataError);
  return sent;
}

// ---- Tzu_MonthCardForm ----

Tzu_MonthCardForm::Tzu_MonthCardForm() {
  SetBounds(115, 76, 570, 449);
  SetBorderWidth(8);
  UseFrameStyle3();
  Picture = GuiCanvas().PictureIndex("lote06");
  RefreshButton = MakeButton<Tzu_Button>(this, 310, 245, 66, 28, "mcdfresh");
  RefreshButton->OnClick = [this] { Refresh(); };
  AtmButton = MakeButton<Tzu_ModalButton2>(this, 30, 70, 128, 64, "Mcd001");
  // The ID is the page number given to OpenPaymentPage, so 1 and 4 open the same pages as links 1
  // and 4.
  AtmButton->ID = 1;
  AtmButton->OnClick = [this] { AtmChannelClick(); };
  OnlineButton = MakeButton<Tzu_ModalButton2>(this, 30, 160, 128, 64, "Mcd003");
  OnlineButton->ID = 4;
  OnlineButton->OnClick = [this] { OnlineChannelClick(); };
  CloseButton = MakeButton<Tzu_ModalButton>(this, 534, 5, 16, 16, "cls002");
  // Slot 0 only aligns the array with the link numbers. The rectangles are relative to the window,
  // and link 4 is twice as tall as the others, from 108 to 140.
  const int32_t linkTops[6] = {0, 76, 92, 108, 166, 200};
  for (int32_t n = 1; n <= 5; ++n)
    LinkRects.at(static_cast<std::size_t>(n)) = {170, linkTops[n], 350, linkTops[n] + (n == 4 ? 32 : 16)};
  NumberEditor = MakeEditor<Tzu_Editor>(this, 340, 90, 152, 32, "cwugon26", 18);
  PasswordEditor = MakeEditor<Tzu_PasswdEditor>(this, 340, 160, 152, 32, "cwugon26", 18);
  OKButton = MakeButton<Tzu_ModalButton>(this, 360, 206, 48, 20, "yes001");
  OKButton->OnClick = [this] { SubmitCard(); };
  CancelButton = MakeButton<Tzu_Button>(this, 420, 206, 48, 20, "yes002");
  CancelButton->OnClick = [this] { CancelClick(); };
}

Tzu_MonthCardForm::~Tzu_MonthCardForm() {
  Wipe(*NumberEditor);
  Wipe(*PasswordEditor);
  if (zu_MonthCardForm == this)
    zu_MonthCardForm = nullptr;
}

const char *Tzu_MonthCardForm::LinkText(int32_t link) {
  switch (link) {
  case 1:
    return "·ATM购点";
  case 2:
    return "·新手看这边";
  case 3:
    return "·ATM订单查询";
  case 4:
    return "·线上刷卡购点        (市话、手机、ADSL等)";
  case 5:
    return "·海外地区购卡";
  default:
    return "";
  }
}

void Tzu_MonthCardForm::SetVisible(bool visible) {
  if (!visible) {
    Wipe(*NumberEditor);
    Wipe(*PasswordEditor);
  }
  Tzu_Form::SetVisible(visible);
}

// Focusing the button is also what shows the window.
void Tzu_MonthCardForm::Open() { Focus(AtmButton); }

void Tzu_MonthCardForm::Refresh() {
  // FreeRefresh lets one request through without the wait and is used up by it. The timer restarts
  // only on an accepted refresh, so refused clicks do not lengthen the wait.
  if (!FreeRefresh && !PointBalanceTimer.Expired(5000)) {
    SystemNote("还未到刷新时间");
    return;
  }
  FreeRefresh = 0;
  PointBalanceTimer.Start();
  SendRechargeRefresh();
}

void Tzu_MonthCardForm::AtmChannelClick() {
  if (!(RechargeFlags() & 16)) {
    SystemNote(kAtmClosed);
    return;
  }
  OpenPaymentPage(AtmButton->ID);
}

void Tzu_MonthCardForm::OnlineChannelClick() {
  if (!(RechargeFlags() & 32)) {
    SystemNote(kOnlineClosed);
    return;
  }
  OpenPaymentPage(OnlineButton->ID);
}

void Tzu_MonthCardForm::LinkClick(int32_t link) {
  if (link < 1 || link > 5)
    return;
  const uint16_t bit = link <= 3 ? 16 : 32;
  if (!(RechargeFlags() & bit)) {
    SystemNote(link <= 3 ? kAtmClosed : kOnlineClosed);
    return;
  }
  OpenPaymentPage(link);
}

void Tzu_MonthCardForm::OpenPaymentPage(int32_t n) {
  // The page opening itself asks for the ATM channel, whatever the link.
  if (!(RechargeFlags() & 16)) {
    // With flags 32 alone link 4 passes LinkClick but stops here; it opens with 48, both bits set.
    SystemNote(kAtmClosed);
    return;
  }
  if (n < 1 || n > 5)
    return;
  const std::string text = LinkText(n);
  const long space = Pos(" ", text);
  // Copy counts bytes from 1, so starting at 3 skips the two-byte bullet. Link 4 is cut within its
  // run of blanks, which drops the bracketed part; links without a blank are kept to the end.
  const std::string caption = Copy(text, 3, space > 0 ? space : static_cast<long>(text.size()));
  TFmWeb web;
  web.SetCaption(GbToBig5Text(caption, !IsSimplifiedText(false)));
  LastPageAddress = RechargeChannelAddresses.at(static_cast<std::size_t>(n));
  web.Navigate(LastPageAddress);
  web.ShowModal();
}

void Tzu_MonthCardForm::SubmitCard() {
  const std::string &number = NumberEditor->Text;
  const std::string &password = PasswordEditor->Text;
  // Both texts need 10 to 20 bytes, ends included.
  auto fits = [](const std::string &s) { return s.size() >= 10 && s.size() <= 20; };
  if (!fits(number) || !fits(password))
    ShowBox(kCardDataError);
  else
    SendCardRecharge(number, password, 0);
  // number and password are references to the editors' own texts, so the wipe has to wait until
  // the send is over.
  Wipe(*NumberEditor);
  Wipe(*PasswordEditor);
}

void Tzu_MonthCardForm::CancelClick() {
  Wipe(*NumberEditor);
  Wipe(*PasswordEditor);
  WipeTexts(TextA, TextB);
  // Cancel is a plain button, so the modal state is released and the window hidden here.
  Modal(false, this);
  Hide(this);
}

void Tzu_MonthCardForm::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  DrawAt(*this, 213, 20, "设定储值点数", 0xFFFF, 180, 18, kFontLarge);
  for (int32_t n = 1; n <= 5; ++n) {
    const TRect &r = LinkRects.at(static_cast<std::size_t>(n));
    DrawAt(*this, r.Left, r.Top, LinkText(n), n == HoveredLink ? 0xF800 : 0x07FF, 180);
  }
  DrawAt(*this, 340, 70, "请输入储值卡卡号", 0xFFFF, 192);
  DrawAt(*this, 340, 150, "请输入储值卡密码", 0xFFFF, 192);
  const uint32_t points = zu_Role ? zu_Role->AccountPoints : 0;
  DrawAt(*this, 190, 260, "点数:" + IntToStr(points), 0x07FF, 280);
  DrawAt(*this, 190, 315, "本游戏支持：【" + SupportedCardName + "】", 0xFFE0, 520);
  const char *notes[4] = {"注意事项：", "1.使用ATM机制储值，最多可享8折优惠。",
                          "2.线上刷卡每周一8:00至9:30为系统维护时间，暂停使用。",
                          "3.点选购点时，网页视窗可能会盖过游戏画面。"};
  for (int32_t i = 0; i < 4; ++i)
    DrawAt(*this, 34, 340 + 20 * i, notes[i], 0xFFE0, 520);
}

void Tzu_MonthCardForm::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  // The hover is worked out afresh on each visible render, and LeftDown relies on it instead of
  // its own coordinates. With the window at 115, 76 a mouse at 300, 190 becomes 185, 114, which
  // lies in link 4.
  HoveredLink = -1;
  for (int32_t n = 1; n <= 5 && HoveredLink < 0; ++n)
    if (LinkRects.at(static_cast<std::size_t>(n)).Contains(handler.MouseX - Left, handler.MouseY - Top))
      HoveredLink = n;
  RenderWindow(handler);
}

void Tzu_MonthCardForm::LeftDown(TShiftState, int32_t, int32_t) {
  if (HoveredLink > 0)
    LinkClick(HoveredLink);
}

// ---- Tzu_SaveMonthCardForm ----

Tzu_SaveMonthCardForm::Tzu_SaveMonthCardForm() {
  SetBounds(250, 150, 254, 240);
  SetBorderWidth(8);
  UseFrameStyle3();
  Picture = GuiCanvas().PictureIndex("add002");
  NumberEditor = MakeEditor<Tzu_Editor>(this, 48, 80, 132, 32, "yes003", 16);
  PasswordEditor = MakeEditor<Tzu_PasswdEditor>(this, 48, 134, 132, 32, "yes003", 16);
  NumberEditor->OnEnter = [this](uint16_t &, TShiftState) { Focus(PasswordEditor); };
  NumberEditor->OnTab = [this](uint16_t &, TShiftState) { Focus(PasswordEditor); };
  PasswordEditor->OnEnter = [this](uint16_t &, TShiftState) { Submit(); };
  PasswordEditor->OnTab = [this](uint16_t &, TShiftState) { Focus(NumberEditor); };
  OKButton = MakeButton<Tzu_ModalButton>(this, 35, 186, 48, 20, "yes001");
  OKButton->OnClick = [this] { Submit(); };
  CancelButton = MakeButton<Tzu_ModalButton>(this, 148, 186, 48, 20, "yes002");
  CancelButton->OnClick = [this] { Cancel(); };
}

Tzu_SaveMonthCardForm::~Tzu_SaveMonthCardForm() {
  Wipe(*NumberEditor);
  Wipe(*PasswordEditor);
  // Submit empties the global before the queued free, so it may already name a successor that must
  // stay registered.
  if (zu_SaveMonthCardForm == this)
    zu_SaveMonthCardForm = nullptr;
}

bool Tzu_SaveMonthCardForm::IsSeriesA(const std::string &card) {
  int64_t v = 0;
  return HasPrefix(card, "KA") && CardValue(card, v);
}

bool Tzu_SaveMonthCardForm::IsSeriesBHigh(const std::string &card) {
  int64_t v = 0;
  return HasPrefix(card, "KB") && CardValue(card, v) && v > 253100;
}

bool Tzu_SaveMonthCardForm::IsSeriesB(const std::string &card) {
  int64_t v = 0;
  return HasPrefix(card, "KB") && CardValue(card, v);
}

// Both limits are exclusive: 426200 to 475595 are gift cards.
bool Tzu_SaveMonthCardForm::IsGiftSeries(const std::string &card) {
  int64_t v = 0;
  return HasPrefix(card, "KC") && CardValue(card, v) && v > 426199 && v < 475596;
}

bool Tzu_SaveMonthCardForm::IsTransferCard(const std::string &card) {
  int64_t v = 0;
  return (HasPrefix(card, "KD") || HasPrefix(card, "KE") || HasPrefix(card, "KF")) && CardValue(card, v);
}

// The result is always 10 bytes: longer text is cut and shorter text filled with blanks.
std::string Tzu_SaveMonthCardForm::Padded(const std::string &text) {
  std::string s = text.substr(0, 10);
  s.resize(10, ' ');
  return s;
}

// A card without a valid number keeps v at 0. The digits are filled to eight and a minus stands
// before the zeros: "KA1234" gives KA00001234, "KA-12" gives KA-00000012.
std::string Tzu_SaveMonthCardForm::CardLabel(const std::string &prefix, const std::string &card) {
  int64_t v = 0;
  CardValue(card, v);
  std::string digits = IntToStr(v < 0 ? -v : v);
  if (digits.size() < 8)
    digits.insert(0, 8 - digits.size(), '0');
  return prefix + (v < 0 ? "-" : "") + digits;
}

TCardRoute Tzu_SaveMonthCardForm::RouteOf(const std::string &number, const std::string &password) {
  // The lengths are tested on the typed texts, before Padded cuts them to 10; either text being
  // longer is enough.
  if (number.size() > 10 || password.size() > 10)
    return TCardRoute::LongCard;
  const std::string card = Padded(number);
  if (IsSeriesA(card))
    return TCardRoute::ListKindA;
  // The high range must be asked before IsSeriesB, which accepts those values too. KB253101 goes
  // out as a point card, KB253100 to the list.
  if (IsSeriesBHigh(card))
    return TCardRoute::PointCard;
  if (IsSeriesB(card))
    return TCardRoute::ListKindB;
  if (IsGiftSeries(card))
    return TCardRoute::Gift;
  if (IsTransferCard(card))
    return TCardRoute::Transfer;
  // Whatever no series claims lands here, for example a KC card with a number outside the gift
  // range.
  return TCardRoute::Plain;
}

void Tzu_SaveMonthCardForm::SetVisible(bool visible) {
  if (!visible) {
    Wipe(*NumberEditor);
    Wipe(*PasswordEditor);
  }
  Tzu_Form::SetVisible(visible);
}

void Tzu_SaveMonthCardForm::Open() {
  Wipe(*NumberEditor);
  Wipe(*PasswordEditor);
  Focus(NumberEditor);
  // The player is typing again, so the session stops waiting for an answer.
  if (StageSession())
    StageSession()->connecting = false;
}

void Tzu_SaveMonthCardForm::Submit() {
  const std::string typedNumber = NumberEditor->Text;
  std::string typedPassword = PasswordEditor->Text;
  // The typed texts choose the route and are sent as they are for a long card; the other routes
  // take number and password from these 10-byte forms.
  std::string number = Padded(typedNumber);
  std::string password = Padded(typedPassword);
  bool done = true;
  switch (RouteOf(typedNumber, typedPassword)) {
  case TCardRoute::LongCard:
    done = SendCardRecharge(typedNumber, typedPassword, 0);
    break;
  case TCardRoute::ListKindA:
  case TCardRoute::ListKindB: {
    // The player chooses how the card is used; the list keeps the card and
    // its password apart from the rows, which never show them.
    const bool seriesA = RouteOf(typedNumber, typedPassword) == TCardRoute::ListKindA;
    // Label and password travel as one text joined by "@#@", for example KA00001234@#@ and then
    // the ten password bytes.
    OpenListWindowForReply(255, seriesA ? 135 : 134, CardLabel(seriesA ? "KA" : "KB", number) + "@#@" + password);
    break;
  }
  case TCardRoute::PointCard:
    done = SendCardRecharge(number, password, 0);
    break;
  case TCardRoute::Gift:
    // Open copies both texts, so the wipe after the switch does not reach the gift window.
    formkit::EnsureWindow(zu_ShoesOrDrug).Open(number, password);
    break;
  case TCardRoute::Transfer:
    // Open forgets any card held by the window, so Hand must come after it.
    formkit::EnsureWindow(zu_MonthCardForm2).Open();
    zu_MonthCardForm2->Hand(CardLabel(typedNumber.substr(0, 2), number), password);
    break;
  case TCardRoute::Plain:
    // The waiting flag only when the card really went out: the login would
    // otherwise wait for an answer that never comes.
    if (zu_MsgSender && zu_Commute) {
      StartWaiting();
      done = SendCardRecharge(number, password, 0);
      if (!done && StageSession())
        StageSession()->connecting = false;
    } else {
      done = SendCardRecharge(number, password, 0);
    }
    break;
  }
  WipeTexts(number, password);
  WipeText(typedPassword);
  if (!done) {
    // The box asks for the card again: once it is closed the window comes
    // back for it, or the login would stand on its empty background with
    // nothing left to type into.
    if (zu_MessageForm)
      zu_MessageForm->OnClose = [] {
        // The window is looked up again when the box closes, since it may have been freed by then;
        // a captured pointer would dangle.
        if (zu_SaveMonthCardForm)
          zu_SaveMonthCardForm->Open();
      };
    return;
  }
  Wipe(*NumberEditor);
  Wipe(*PasswordEditor);
  zu_SaveMonthCardForm = nullptr;
  QueueFree(this);
}

void Tzu_SaveMonthCardForm::Cancel() {
  Wipe(*NumberEditor);
  Wipe(*PasswordEditor);
  if (StageLinks().closeAfterDisconnect)
    StageLinks().closeAfterDisconnect();
}

void Tzu_SaveMonthCardForm::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  DrawAt(*this, 34, 20, "帐号已到期，请重新储值", 0x0841, 180);
  DrawAt(*this, 34, 70, "请输入储值卡卡号", 0x0841, 192);
  DrawAt(*this, 34, 124, "请输入储值卡密码", 0x0841, 192);
}

void Tzu_SaveMonthCardForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// ---- Tzu_ShoesOrDrug ----

namespace {
// The index is both the option number kept in Chosen and the kind Confirm sends, so the order must
// not change.
constexpr const char *kGiftOptions[3] = {"", "迷宫记录仪", "无敌落跑鞋"};
}

Tzu_ShoesOrDrug::Tzu_ShoesOrDrug() {
  SetBounds(300, 200, 194, 133);
  SetBorderWidth(8);
  UseFrameStyle3();
  Picture = GuiCanvas().PictureIndex("add009");
  OKButton = MakeButton<Tzu_ModalButton>(this, 30, 89, 48, 20, "yes001");
  OKButton->OnClick = [this] { Confirm(); };
  BackButton = MakeButton<Tzu_ModalButton>(this, 112, 89, 48, 20, "yes002");
  BackButton->OnClick = [this] { Back(); };
}

Tzu_ShoesOrDrug::~Tzu_ShoesOrDrug() {
  Forget();
  if (zu_ShoesOrDrug == this)
    zu_ShoesOrDrug = nullptr;
}

void Tzu_ShoesOrDrug::Forget() { WipeTexts(CardNumber, CardPassword); }

void Tzu_ShoesOrDrug::Open(const std::string &number, const std::string &password) {
  CardNumber = number;
  CardPassword = password;
  // Option 1 is preselected, so Confirm has a valid kind even without a click.
  Chosen = 1;
  Focus(OKButton);
  Modal(true, this);
}

void Tzu_ShoesOrDrug::Confirm() {
  // Forget has emptied the number after a first press, so a second one sends nothing.
  if (CardNumber.empty())
    return;
  // Waiting starts only when SendCardRecharge has what it needs, and is taken back if nothing was
  // queued.
  if (zu_MsgSender && zu_Commute)
    StartWaiting();
  if (!SendCardRecharge(CardNumber, CardPassword, Chosen) && StageSession())
    StageSession()->connecting = false;
  Forget();
}

void Tzu_ShoesOrDrug::Back() {
  Forget();
  // The card has to be typed again: it is forgotten here, and Open wipes the editors.
  OpenSaveMonthCardForm();
}

int32_t Tzu_ShoesOrDrug::OptionAt(int32_t x, int32_t y) const {
  for (int32_t i = 1; i <= 2; ++i) {
    const int32_t left = Left + 40, top = Top + 20 + 20 * i;
    // The width follows the text, 8 pixels for each byte plus 2. The rows are 20 apart but 16
    // high: with the window top at 200, y 240 to 255 is option 1, 260 to 275 option 2, and 256 to
    // 259 neither.
    const int32_t width = 8 * static_cast<int32_t>(std::string(kGiftOptions[i]).size()) + 2;
    if (x >= left && x < left + width && y >= top && y < top + 16)
      return i;
  }
  return 0;
}

void Tzu_ShoesOrDrug::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  DrawAt(*this, 40, 20, "请点选赠送道具", 0x0841, 192);
  const int32_t hovered = zu_MenuHandler ? OptionAt(zu_MenuHandler->MouseX, zu_MenuHandler->MouseY) : 0;
  for (int32_t i = 1; i <= 2; ++i)
    if (i != Chosen)
      DrawAt(*this, 40, 20 + 20 * i, kGiftOptions[i], i == hovered ? 0x001F : 0x0841, 192);
  if (Chosen >= 1 && Chosen <= 2)
    DrawAt(*this, 40, 20 + 20 * Chosen, kGiftOptions[Chosen], 0xF800, 192);
}

void Tzu_ShoesOrDrug::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

void Tzu_ShoesOrDrug::LeftDown(TShiftState, int32_t x, int32_t y) {
  // A click beside both options keeps the current choice.
  if (const int32_t i = OptionAt(x, y))
    Chosen = i;
}

// ---- Tzu_MonthCardForm2 ----

Tzu_MonthCardForm2::Tzu_MonthCardForm2() {
  SetBounds(250, 150, 254, 240);
  SetBorderWidth(8);
  UseFrameStyle3();
  Picture = GuiCanvas().PictureIndex("add002");
  AccountEditor = MakeEditor<Tzu_Editor>(this, 48, 80, 132, 32, "yes003", 10);
  OKButton = MakeButton<Tzu_ModalButton>(this, 35, 186, 48, 20, "yes001");
  OKButton->OnClick = [this] { OkClick(); };
  AccountEditor->OnEnter = [this](uint16_t &, TShiftState) { OkClick(); };
  CancelButton = MakeButton<Tzu_ModalButton>(this, 148, 186, 48, 20, "yes002");
  CancelButton->OnClick = [this] { CancelClick(); };
}

Tzu_MonthCardForm2::~Tzu_MonthCardForm2() {
  Forget();
  if (zu_MonthCardForm2 == this)
    zu_MonthCardForm2 = nullptr;
}

void Tzu_MonthCardForm2::Forget() { WipeTexts(CardNumber, CardPassword); }

void Tzu_MonthCardForm2::Open() {
  AccountEditor->Clear();
  Forget();
  Focus(AccountEditor);
}

void Tzu_MonthCardForm2::Hand(const std::string &number, const std::string &password) {
  CardNumber = number;
  CardPassword = password;
}

void Tzu_MonthCardForm2::OkClick() {
  // No request carries a card for another account: say so rather than let
  // the player believe the card went out.
  Forget();
  ShowBox(kUnavailable);
}

void Tzu_MonthCardForm2::CancelClick() {
  Forget();
  // Unlike OK, which keeps the window for reuse, Cancel frees it. Emptying the global first makes
  // the next transfer card open a new one.
  zu_MonthCardForm2 = nullptr;
  QueueFree(this);
}

void Tzu_MonthCardForm2::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  DrawAt(*this, 34, 20, "设定受储值玩家资料", 0x0841, 180);
  DrawAt(*this, 34, 70, "请输入受储值人帐号", 0x0841, 192);
}

void Tzu_MonthCardForm2::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// ---- openers ----

void OpenMonthCardForm() { formkit::EnsureWindow(zu_MonthCardForm).Open(); }

void OpenSaveMonthCardForm() { formkit::EnsureWindow(zu_SaveMonthCardForm).Open(); }

} // namespace zu
