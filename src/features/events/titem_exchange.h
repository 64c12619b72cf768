// The item exchange: fixed recipes turn items and money into other items.
// The recipes come from dat\Exchange.dat and are sorted into seven tabs; a
// recipe the player can make gets a button that asks for a quantity (1..99)
// and sends one exchange request per unit. The server does the exchange and
// answers each request with its result.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_OrderImage;
class TRav_ScrollBar;

struct TExchangeRec {
  uint16_t Id = 0;
  uint8_t Tab = 0; // 1..7
  struct TCondition {
    uint8_t Type = 0;
    uint32_t Value = 0;
  };
  std::array<TCondition, 5> Conditions{};
  uint16_t Product = 0;
  uint8_t ProductCount = 0;
  struct TIngredient {
    uint16_t Item = 0;
    uint8_t Count = 0;
  };
  std::array<TIngredient, 4> Ingredients{};
  uint32_t Price = 0;
};

class TItem_Exchange : public Tzu_Form {
public:
  static constexpr std::size_t kRecordBytes = 47;
  static constexpr int32_t kMaxBagEntries = 300;
  static constexpr uint16_t kMoneyIcon = 33090;

  TItem_Exchange();
  ~TItem_Exchange() override;

  std::vector<TExchangeRec> Recipes;
  std::vector<int32_t> Shown; // indexes into Recipes
  int32_t Tab = 1;
  bool Filter = false;
  int32_t FirstShown = 0;
  Tzu_CloseButton *CloseButton = nullptr;
  std::array<Tzu_Button *, 3> MakeButtons{};
  std::array<std::array<Tzu_OrderImage *, 4>, 3> IngredientCells{};
  std::array<Tzu_OrderImage *, 3> ProductCells{};
  TRav_ScrollBar *ScrollBar = nullptr;
  int32_t HoverCondRow = -1, HoverCountRow = -1, HoverCountPlace = -1;
  bool HoverFilter = false;

  // Command 8029: a new window each time, loaded, registered and opened
  // modal. A recipe file shorter than its count opens nothing.
  static void OpenCommand();
  // The recipes of a whole file; throws EInOutError when the file is shorter
  // than the count it announces.
  static std::vector<TExchangeRec> ParseRecipes(const std::string &bytes);
  void LoadRecipes();
  void Open();
  static void CloseAndFree();
  bool ConditionMet(const TExchangeRec::TCondition &c) const;
  bool CanMake(const TExchangeRec &r) const;
  void BuildList();
  void FillRows();
  // 0 passes, 1 conditions not met, 2 no room or too heavy.
  int32_t CheckExchange(const TExchangeRec &r, int32_t quantity) const;
  void AskQuantity(int32_t row);
  void Exchange(int32_t row, int32_t quantity);
  // The hint of a recipe's conditions ("上线时数%d_名声%d ...").
  static std::string ConditionHint(const TExchangeRec &r);
  // Message 50's answer to one exchange request: result 0..2.
  static void OnAnswer(uint8_t result);
  // The points exchange: a right click on a shown recipe chooses its line of
  // the table (file order, counted from 1). The window installs
  // ExchangeChoose as the handler.
  std::function<void(int32_t line)> OnChooseLine;
  // The line of the table under a window point (screen coordinates), 0 when
  // no shown recipe is there; the make buttons' column is left to them.
  int32_t LineAt(int32_t x, int32_t y) const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void RightDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  int32_t background_ = -1;
  int32_t lastScroll_ = 0;
};

extern TItem_Exchange *Item_Exchange;

} // namespace zu
