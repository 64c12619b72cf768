/*
 * Sends a list of point cards one at a time, driven by State. Button1Click fills Cards from the
 * input and enters stSending, then Tick sends the next card and enters stWaiting. ShowAnswer logs
 * the reply but does not change State, so SetState must return it to stSending before another card
 * goes out. Position is the 1-based number of the card last sent, 0 before the first.
 */
#include "assistant/tform4.h"

#include "base/pstring.h"
#include "net/nettext.h"
#include "net/requests/zu_msgsender.h"

namespace zu {

std::unique_ptr<TForm4> Form4;

namespace {

constexpr uint32_t kSendSpacingMs = 300;

// Overwrites a secret's bytes before the text is dropped.
void Wipe(std::string &s) {
  for (char &c : s)
    c = '\0';
  s.clear();
}

} // namespace

TForm4::TForm4() {
  Window.caption = GbToDisplayText("批量冲");
  Window.left = 965;
  Window.top = 268;
  Window.width = 467;
  Window.height = 352;
  Window.withinGameWindow = true;
  Window.topmost = true;
  Window.laterTexts =
      GbToDisplayText("无卡号信息冲卡开始冲卡完毕！冲卡中断！正在冲卡成功卡片资料错误卡号或密码错误卡已使用过"
                      "充值失败非指定卡号卡号类别错误最多张");
  TConvControl &hint = Window.Add(ConvKind::Label, "Label2");
  hint.caption = GbToDisplayText("每行一个，卡号与密码之间请保留空格");
  hint.SetBounds(8, 8, 0, 20);
  TConvControl &input = Window.Add(ConvKind::Memo, "Memo1");
  input.SetBounds(8, 30, 300, 130);
  input.bold = true;
  TConvControl &start = Window.Add(ConvKind::Button, "Button1");
  start.caption = GbToDisplayText("冲卡");
  start.SetBounds(320, 30, 120, 28);
  start.onClick = [this] { Button1Click(); };
  TConvControl &stop = Window.Add(ConvKind::Button, "Button2");
  stop.caption = GbToDisplayText("中断");
  stop.SetBounds(320, 70, 120, 28);
  stop.onClick = [this] { Button2Click(); };
  TConvControl &label = Window.Add(ConvKind::Label, "Label1");
  label.caption = GbToDisplayText("成功");
  label.SetBounds(8, 168, 0, 20);
  TConvControl &log = Window.Add(ConvKind::Memo, "Memo2");
  log.readOnly = true;
  log.SetBounds(8, 190, 432, 150);
  Window.RegisterAs("Form4");
}

TForm4::~TForm4() {
  for (auto &c : Cards)
    WipeCard(c);
}

void TForm4::WipeCard(TRecharge_CardInfo &card) { Wipe(card.Password); }

void TForm4::AddLog(const std::string &line) { Control("Memo2").lines.push_back(GbToDisplayText(line)); }

bool TForm4::HasCard(const std::string &cardNumber) const {
  for (int32_t k = 0; k < CardCount; ++k)
    if (Cards[static_cast<std::size_t>(k)].CardNumber == cardNumber)
      return true;
  return false;
}

// Rebuilds the table from scratch. Lines with a card or password outside 10 to 20 characters, or
// with a repeated card number, are passed over without a log line.
bool TForm4::ParseCardLines() {
  for (auto &c : Cards) {
    WipeCard(c);
    c.CardNumber.clear();
  }
  CardCount = 0;
  Position = 0;
  auto &lines = Control("Memo1").lines;
  bool overflow = false;
  for (std::string &line : lines) {
    const std::size_t blank = line.find(' ');
    if (blank != std::string::npos) {
      const std::string card = line.substr(0, blank);
      const std::size_t end = line.find(' ', blank + 1);
      // The password ends at the second blank or at the end of the line; text after a second blank
      // is ignored.
      std::string password = line.substr(blank + 1, end == std::string::npos ? std::string::npos : end - blank - 1);
      const auto fits = [](const std::string &s) { return s.size() >= 10 && s.size() <= 20; };
      if (fits(card) && fits(password) && !HasCard(card)) {
        if (CardCount < kMaxCards) {
          Cards[static_cast<std::size_t>(CardCount)] = {card, password};
          ++CardCount;
        } else {
          // Only noted here, so the loop still strips the passwords from the remaining lines.
          overflow = true;
        }
      }
      Wipe(password);
    }
    // The password leaves the input: only the card number stays.
    const std::string kept = blank == std::string::npos ? line : line.substr(0, blank);
    // The card number was copied out first, because wiping destroys the whole line.
    Wipe(line);
    line = kept;
  }
  if (overflow) {
    // Too many cards rejects the batch as a whole, including the ones that did fit.
    for (auto &c : Cards) {
      WipeCard(c);
      c.CardNumber.clear();
    }
    CardCount = 0;
    AddLog("最多" + IntToStr(kMaxCards) + "张");
    return false;
  }
  return true;
}

void TForm4::Button1Click() {
  if (Control("Memo1").lines.empty()) {
    AddLog("无卡号信息");
    return;
  }
  if (!ParseCardLines() || CardCount == 0)
    return;
  // Started before the first send, so the first card too waits 300 ms.
  SendTimer.Start();
  TConvControl &start = Control("Button1");
  start.caption = GbToDisplayText("正在冲卡");
  start.enabled = false;
  Control("Memo2").lines.clear();
  AddLog("冲卡开始");
  State = stSending;
}

// CardCount is left alone: Tick returns early at 0 and would then not enable the start button
// again.
void TForm4::Button2Click() {
  AddLog("冲卡中断！");
  State = stStopped;
  for (auto &c : Cards)
    WipeCard(c);
}

void TForm4::Tick() {
  if (CardCount == 0)
    return;
  switch (State) {
  case stSending:
    if (!SendTimer.Expired(kSendSpacingMs))
      return;
    SendTimer.Start();
    ++Position;
    // With two cards, Position 1 and 2 send and the next round reaches 3, which ends the batch.
    if (Position > CardCount) {
      AddLog("冲卡完毕！");
      State = stStopped;
      for (auto &c : Cards)
        WipeCard(c);
    } else {
      const TRecharge_CardInfo &c = Cards[static_cast<std::size_t>(Position - 1)];
      SendPointCard(c.CardNumber, c.Password, 1);
      State = stWaiting;
    }
    break;
  case stStopped: {
    TConvControl &start = Control("Button1");
    // The start button is restored here, on the next Tick after a stop or a finished batch.
    if (!start.enabled) {
      start.enabled = true;
      start.caption = GbToDisplayText("冲卡");
    }
    break;
  }
  default:
    break;
  }
}

void TForm4::ShowAnswer(const std::string &cardNumber, uint8_t code) {
  static const char *const kTexts[] = {"成功",         "卡片资料错误", "卡号或密码错误", "卡已使用过",
                                       "卡片资料错误", "充值失败",     "非指定卡号",     "卡号类别错误"};
  // This must return before the wipe below, since the card's password is needed for the repeat.
  // Tick raises Position before sending, so one step back selects the same card.
  if (code == 8) {
    // Sent too fast: the same card goes again at the next send.
    if (Position > 0)
      --Position;
    return;
  }
  // The answered card's password is no longer needed.
  if (Position >= 1 && Position <= CardCount)
    WipeCard(Cards[static_cast<std::size_t>(Position - 1)]);
  // Codes 0 to 7 index the texts; a code above 8 logs the card number without one.
  if (!cardNumber.empty())
    AddLog(cardNumber + " " + (code < 8 ? kTexts[code] : ""));
}

} // namespace zu
