// The batch point-card recharge window: the player pastes one card number
// and password per line, and the window sends one recharge request per
// card, waits for the server's answer, logs it and goes on with the next.
// Passwords never reach the log; they leave the input as soon as the lines
// are read and the table as soon as their card is answered.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "net/qitime.h"
#include "platform/convwin.h"

namespace zu {

struct TRecharge_CardInfo {
  std::string CardNumber;
  std::string Password;
};

class TForm4 {
public:
  static constexpr int32_t kMaxCards = 50;
  static constexpr uint8_t stSending = 1, stWaiting = 2, stStopped = 3;

  TForm4(); // FormCreate
  ~TForm4();
  TForm4(const TForm4 &) = delete;
  TForm4 &operator=(const TForm4 &) = delete;

  TConvWindow Window;
  TConvControl &Control(const std::string &name) { return *Window.Find(name); }

  void Tick();
  bool IsWaitingForAnswer() const { return State == stWaiting; }
  void ShowAnswer(const std::string &cardNumber, uint8_t code);
  void SetState(uint8_t state) { State = state; }
  // Fills the card table from the input lines; false (with a line in the
  // log) when more lines hold cards than the table takes.
  bool ParseCardLines();
  bool HasCard(const std::string &cardNumber) const;
  void Button1Click(); // start
  void Button2Click(); // stop
  void AddLog(const std::string &line);

  uint8_t State = stStopped;
  TqiTime_New SendTimer;
  std::array<TRecharge_CardInfo, kMaxCards> Cards;
  int32_t CardCount = 0;
  int32_t Position = 0;

private:
  void WipeCard(TRecharge_CardInfo &card);
};

extern std::unique_ptr<TForm4> Form4;

} // namespace zu
