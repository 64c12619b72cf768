// The lotto ticket window and its number board. The player composes tickets
// in one of five play modes (own pick, computer pick, full, smart and
// combination wheel), sees the tickets that the selection stands for with
// their count and price (2000 a ticket) and buys them. The window also holds
// the lotto state the server reports: the period on sale, whether buying is
// closed and the groups bought. Closing only hides it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/lottery/lotto_wheel.h"
#include "gui/widgets/tzu_form.h"

namespace zu {

class TW_ComboBox;
class TW_Image;
class TW_Label;
class TW_ListBox;
class Tzu_Button;
class Tzu_Label;

class TW_SelectNumForm : public Tzu_Form {
public:
  static constexpr int64_t kTicketPrice = 2000;

  TW_SelectNumForm();
  ~TW_SelectNumForm() override;

  std::array<TW_Image *, 5> Tabs{}; // by play mode
  TW_Label *AllLabel = nullptr;
  Tzu_Label *CountTitle = nullptr, *CountLabel = nullptr, *PriceTitle = nullptr, *PriceLabel = nullptr;
  TW_ListBox *List = nullptr;
  Tzu_Button *CloseButton = nullptr;
  std::array<TW_Image *, 49> MainCells{};
  std::array<TW_Image *, 49> GroupTwoCells{};
  std::array<TW_Image *, 5> PriorityCells{};
  std::vector<uint8_t> FirstList, SecondList;
  Tzu_Label *PriorityTitle = nullptr, *ExcludedTitle = nullptr, *GroupOneTitle = nullptr, *GroupTwoTitle = nullptr,
            *KTitle = nullptr;
  TW_ComboBox *KSelector = nullptr;
  uint8_t Mode = 0;
  int32_t Lote03 = -1;
  int32_t PickingCell = -1;
  std::unique_ptr<TW_AddComposeNums> Worker;
  uint16_t OwnPickGroups = 0, ComputerPickGroups = 0;
  Tzu_Button *GenerateButton = nullptr, *StopButton = nullptr, *ClearButton = nullptr, *BuyButton = nullptr;
  uint16_t PeriodOnSale = 0;
  uint8_t BuyingClosed = 0;

  // Creates, registers and keeps the window (and its board) on first use.
  static void Open();
  void ShowWindow();
  void CloseWindow();
  void CloseClick();

  void SetMode(uint8_t mode);
  void OwnPickClick();
  void ComputerPickClick();
  void FullWheelClick();
  void SmartWheelClick();
  void CombinationWheelClick();
  void ComputerPickConfirmed(bool ok, int32_t n);

  void CellClick(int32_t id);
  void NumberChosen(int32_t cell, uint8_t value);
  void SelectAll();
  void ClearBoard();
  void Generate();
  void Buy();

  // One ticket line appended; count and price follow the list.
  void AddCombination(const TLottoTicket &numbers);
  void EnumerateFullWheel(const std::vector<uint8_t> &numbers);
  void EnumerateSmartWheel(const std::vector<uint8_t> &priority, const std::vector<uint8_t> &excluded);
  void EnumerateCombinationWheel(const std::vector<uint8_t> &groupOne, uint8_t k, const std::vector<uint8_t> &groupTwo);
  void StopComposeThread();
  // A tab of the given mode, its list cleared.
  void ShowTab(uint8_t mode);
  void StopClick();
  // Takes what the worker handed over since the last frame into the list.
  void DrainWorker();

  // The numbers usable in a smart wheel: 1..49 without priority and excluded.
  std::vector<uint8_t> UsableNumbers() const;
  std::string CountText() const;
  std::string PriceText() const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  void ShowCount(uint64_t count);
  // Lists a wheel's tickets: a small wheel at once, a larger one on the
  // worker.
  void ListWheel(const TLottoWheel &wheel);
  void StartWorker(const TLottoWheel &wheel);
  // Mode 4: reads and checks the k selector (and lowers it to group one's
  // length); 0 after a refusal.
  uint8_t CheckedK();
  bool HasMoney(uint64_t tickets) const;
  void SetCell(TW_Image *cell, uint8_t number);
  // Places v at index c of a list shown in a row of cells; clearing with 0.
  void ChooseInRow(std::vector<uint8_t> &list, std::array<TW_Image *, 49> *cells49, std::array<TW_Image *, 5> *cells5,
                   int32_t c, uint8_t v, int32_t limit);
  void RemoveFromRow(std::vector<uint8_t> &list, std::array<TW_Image *, 49> *cells49, std::array<TW_Image *, 5> *cells5,
                     uint8_t v, int32_t limit);
  TW_Image *RowCell(std::array<TW_Image *, 49> *cells49, std::array<TW_Image *, 5> *cells5, std::size_t i) const;
  void PlaceGroupTwo();

  int32_t background_ = -1;
  TLottoWheel workerWheel_;
};

class TW_SelectNumPop : public Tzu_Form {
public:
  TW_SelectNumPop();
  ~TW_SelectNumPop() override;

  std::array<TW_Image *, 50> Cells{};
  Tzu_Button *CloseButton = nullptr;

  static void Open();
  void ShowBoard();
  void CloseBoard();
  void NumberClick(int32_t id);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  int32_t background_ = -1;
};

extern TW_SelectNumForm *W_SelectNumForm;
extern TW_SelectNumPop *W_SelectNumPop;

} // namespace zu
