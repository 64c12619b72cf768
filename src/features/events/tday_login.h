// The daily-login rewards window: the days of the login series with their
// rewards, the current day marked, and the claim of today's reward (the
// server keeps the series; the client shows it and checks the bag first).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_CloseButton;
class Tzu_OrderImage;

class TDay_Login : public Tzu_Form {
public:
  TDay_Login();
  ~TDay_Login() override;

  void Open();
  void CloseAndFree();
  void Claim();

  // The day of the series and its claimed flag as shown today, from the
  // own character's login word and last day.
  static void DisplayDay(uint16_t loginWord, int32_t lastDay, int32_t today, int32_t tableDays, int32_t &day,
                         bool &claimed);
  // The first key of the sixteen rows shown for a day.
  static int32_t FirstRow(int32_t tableDays, int32_t day);
  // Today as a day number (days since 30 December 1899, local time).
  static int32_t Today();
  // The reward text of a day: "nameXcount" joined by "+".
  static std::string RewardText(int32_t key);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

  Tzu_CloseButton *CloseButton = nullptr;
  std::array<Tzu_OrderImage *, 3> ItemCells{};
  int32_t BackPicture = -1, PanelPicture = -1, LinePicture = -1;

private:
  bool closed_ = false;
};

extern TDay_Login *Day_Login;

// Creates, registers and opens a new window (an open one is closed first).
void OpenDayLogin();

} // namespace zu
