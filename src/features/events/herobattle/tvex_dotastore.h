// The hero battle's item shop: the items of one shop table in a buy list,
// the own hero's six item slots in a sell list, buy and sell requests.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class TRav_Grid;

// One record of the shop tables (96 bytes in the file).
struct TVex_DotaThing {
  uint16_t item = 0;
  uint8_t count = 0;
  int32_t price = 0;
};

constexpr std::size_t kDotaThingRecord = 96, kDotaThingCount = 500;
constexpr std::size_t kDotaThingFileSize = kDotaThingRecord * kDotaThingCount; // 48,000

// The shop table last read (the last shop opened overwrites it).
extern std::array<TVex_DotaThing, kDotaThingCount> DotaThings;

// Reads a shop table's bytes into DotaThings; the number of records with an
// item. Fewer than 48,000 bytes raise EInOutError (the table unchanged),
// more than 255 records with an item EIntOverflow.
int32_t ReadDotaThings(const std::string &bytes);

// The table file of a shop kind on a map, below the data root.
std::string DotaThingFile(int32_t scene, int32_t shopKind);

class TVex_DotaStore : public Tzu_Form {
public:
  // Builds the window, reads the table and fills both lists. A table file
  // shorter than its size raises EInOutError (no shop).
  explicit TVex_DotaStore(int32_t shopKind);
  ~TVex_DotaStore() override;

  Tzu_Button *CloseButton = nullptr;
  Tzu_Button *BuyTab = nullptr;
  Tzu_Button *SellTab = nullptr;
  uint8_t mode = 0;  // 0 buy, 1 sell
  uint8_t count = 0; // records with an item
  TRav_Grid *BuyList = nullptr;
  TRav_Grid *SellList = nullptr;
  int32_t Background = -1;
  int32_t ShopKind = 0;

  void Show();
  void Close();
  void BuyTabClick();
  void SellTabClick();
  void BuyItemClick(uint16_t item);
  void SellItemClick(uint16_t item, uint8_t count);
  // Refills the sell list from the own seat's items.
  void FillSellList();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  void FillBuyList();
};

extern TVex_DotaStore *Vex_DotaStore;

// Creates (when absent) and registers the shop of a kind, then shows it.
TVex_DotaStore *OpenDotaStore(int32_t shopKind);

} // namespace zu
