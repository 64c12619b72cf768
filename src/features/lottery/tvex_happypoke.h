// The poke board: a 10 x 10 board of hidden cells. The player pays game
// points to poke one cell; the server says what it held and marks it poked.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_CloseButton;

class TVex_HappyPoke : public Tzu_Form {
public:
  TVex_HappyPoke();
  ~TVex_HappyPoke() override;

  Tzu_CloseButton *CloseButton = nullptr;
  std::array<int32_t, 5> Pictures{};
  uint8_t RedCounter = 5, WhiteCounter = 55;
  // Indexed by column * 10 + row (1..10 each); element 0 is the server's
  // hidden counter, 1 and 2 the cell being asked about.
  std::array<uint8_t, 111> Board{};
  uint16_t BoardKind = 0;
  uint32_t BoardId = 0;
  uint8_t CanPoke = 1;

  // Message 50's board sub-codes (payload after the sub-code byte).
  static void OnBoard(const std::string &p);    // 101
  static void OnCounters(const std::string &p); // 102
  static void OnResult(const std::string &p);   // 103
  static void OnLeave();                        // 104

  void ShowModal();
  void AskPoke(int32_t x, int32_t y);
  void OnPokeAnswer(bool ok);
  // Sends the leave request and frees the window (also on a broken
  // connection and when message 5 reports the own character).
  static void QuitAndClose();
  bool Poked(int32_t column, int32_t row) const { return Board.at(static_cast<std::size_t>(column * 10 + row)) != 0; }

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  int32_t background_ = -1;
};

extern TVex_HappyPoke *Vex_HappyPoke;

} // namespace zu
