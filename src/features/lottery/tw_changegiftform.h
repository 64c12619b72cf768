// The lotto characters: single characters won by topping up a colour-ball
// card and kept by the server. The lotto-character window lists the 22
// characters with the number held and the number put aside for an
// exchange, and exchanges a set of them for one of 19 gifts; the king-card
// window turns a king card into a character of the player's choice.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class TW_ComboBox;
class TW_Label;
class Tzu_AddButton;
class Tzu_Button;
class Tzu_CloseButton;
class Tzu_Label;

// The 22 lotto characters; the wire numbers them 1..22 (index + 1).
// Numbers 1..14 are the couplet, two lines of seven.
constexpr std::size_t kLottoChars = 22;
const std::string &LottoCharacter(std::size_t index);
// A gift's name and its collection rule.
constexpr std::size_t kLottoGifts = 19;
const std::string &LottoGiftName(std::size_t gift);
std::string LottoGiftRule(std::size_t gift);

// Command 8018: the character collection is asked for (162/1); the
// server's list fills the lotto-character window.
void RequestLottoCharacters();

class TW_ChangeGiftForm : public Tzu_Form {
public:
  struct TRow {
    TW_Label *Character = nullptr;
    Tzu_Label *Count = nullptr, *Allocation = nullptr;
    Tzu_AddButton *Up = nullptr, *Down = nullptr;
  };
  // (character number 1..22, count) in the order sent.
  using TGroups = std::vector<std::pair<uint8_t, uint16_t>>;

  TW_ChangeGiftForm();
  ~TW_ChangeGiftForm() override;

  uint8_t RowsPerPage = 7, Page = 0, PageCount = 4;
  std::array<Tzu_Label *, 3> Headers{};
  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Button *ResetButton = nullptr, *NextButton = nullptr, *PreviousButton = nullptr;
  std::vector<TRow> Rows;
  int32_t HoveredGift = -1;

  static void Open();
  void SetCounts(const std::string &payload);
  void ShowModal();
  void AddStoredChar(int32_t row);
  void DecCount(int32_t row);
  void ResetAllocation();
  bool CanExchange(int32_t gift) const;
  // The groups an exchange of the tag would send (gifts 0..18, tools
  // 100..105); false when they cannot be completed.
  bool ExchangeGroups(int32_t tag, TGroups &groups) const;
  void SendExchange(bool ok, int32_t tag);
  void ChooseTool(bool ok, const std::string &text);
  void ShowPage(int32_t page);
  void Hide();
  void MoveToAllocation(int32_t row);
  void MoveToCount(int32_t row);
  // A click on the gift list (screen coordinates).
  void GiftClick(int32_t x, int32_t y);
  int32_t GiftAt(int32_t x, int32_t y) const;
  // The numbers in the labels (row 0..21).
  int32_t CountOf(int32_t row) const;
  int32_t AllocationOf(int32_t row) const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  int32_t background_ = -1;
};

extern TW_ChangeGiftForm *W_ChangeGiftForm;

class TW_ChooseWordForm : public Tzu_Form {
public:
  TW_ChooseWordForm();
  ~TW_ChooseWordForm() override;

  TW_ComboBox *Characters = nullptr;
  Tzu_Label *Title = nullptr;
  Tzu_Button *OKButton = nullptr, *CancelButton = nullptr;

  static void Open();
  void Confirm();
  static void CloseAndFree();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  int32_t background_ = -1;
};

extern TW_ChooseWordForm *W_ChooseWordForm;

} // namespace zu
