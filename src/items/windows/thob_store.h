// The item mall: a full-screen window in which the player buys items with
// game points. The server's catalogue (brackets of named series of priced
// items) is shown one page at a time; the player fills a cart of at most 50
// pieces, checked against the game points and the carrying capacity, and
// the whole cart goes out as one purchase. The first tab is the bulletin
// page, read from "dat\HobBulletin.dat".
//
// One window, created by the first opener and kept; closing only hides it.
// Its page table is rebuilt from the catalogue on every catalogue and every
// opening, so what it shows always matches the catalogue it reads.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/zu_effecttable.h"
#include "gui/kits/thob_widgets.h"
#include "gui/widgets/tzu_form.h"

namespace zu {

// The bulletin page's entries: a title and its text in lines of 38 bytes.
struct THob_Bulletin {
  std::string Title; // at most 60 bytes
  std::vector<std::string> Pieces;
};
extern std::vector<THob_Bulletin> MallBulletins;
// The three promoted items of the mall (0 none), set by message 172
// sub-code 52.
extern std::array<uint16_t, 3> MallPromoItems;

// Fills the bulletins from the bulletin file's text (GBK lines): the table
// starts after the line holding "公告项目"; a line's tab-separated fields
// are a new entry's mark, its title and text to add in 38-byte pieces.
void ParseMallBulletins(std::string_view text, std::vector<THob_Bulletin> &out);

// The page table's element of one tab.
struct FHob_Page {
  uint8_t LastStripPage = 0;
  uint8_t SeriesCount = 0;
  // Element s (1..SeriesCount) = (last item page, item count); element 0 is
  // not used. On the bulletin tab element 1's first byte is the last
  // bulletin page.
  std::vector<std::array<uint8_t, 2>> SeriesPages;
};

struct MallCartEntry {
  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint8_t Extra = 0; // the item's maximum durability
  uint16_t Price = 0;
};

class THob_store : public Tzu_Form {
public:
  static constexpr int32_t kCartCapacity = 50;
  static constexpr const char *kCouponQuestion = "是否使用商城「八折」优待卷？";
  static constexpr uint16_t kCouponItem = 63068;

  THob_store();
  ~THob_store() override;

  // Rebuilds the page table from the catalogue (a placeholder stands in for
  // an empty one) and reads the bulletins.
  void BuildPages();
  void OpenStore();
  void CloseStore();

  void SelectTab(int32_t tab);
  void SelectSeries(int32_t k);
  void ScrollSeriesStrip(int32_t dir);
  void TurnPage(int32_t dir);
  void AskQuantity(int32_t j);
  void AddToCart(bool ok, int32_t n);
  void RemoveFromCart(int32_t tag);
  void ShowCart();
  void ClearCart();
  void Checkout();
  void CouponAnswered(bool yes, const std::string &tag);
  void ShowBulletin(int32_t m);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

  // The last item page of the shown series (or bulletin page on page 0).
  int32_t LastItemPage() const;

  // Window state.
  int32_t Background = -1, BulletinPicture = -1, Portrait = -1, SidePicture = -1, ClerkPicture = -1;
  int16_t TabPage = 0;
  int16_t Page = 0;
  int16_t StripPage = 0;
  int16_t Series = 1;
  int16_t ItemPage = 0;
  std::array<THob_ItemImage *, 33> Cells{}; // 0..2 promoted, 3..22 cart, 23..32 catalogue
  std::array<MallCartEntry, kCartCapacity> Cart{};
  int32_t CartCount = 0;
  std::vector<FHob_Page> Pages;
  struct PriceLabel {
    std::string Text;
    int32_t X = 0, Y = 0, Offset = 0;
  };
  std::array<PriceLabel, 10> PriceLabels{};
  std::array<std::string, 11> PanelTexts{};
  int32_t CartPrice = 0;
  int32_t CartWeight = 0;
  std::string PendingList;
  int32_t ChosenItem = -1;
  Tzu_Button *CloseButton = nullptr, *BuyAllButton = nullptr, *ClearButton = nullptr;
  std::array<THob_AddButton *, 2> PageArrows{}, StripArrows{};
  std::array<THob_TabButton *, 5> Tabs{};
  std::array<THob_StrBtn *, 5> SeriesButtons{}; // 1..4
  std::array<THob_AddButton *, 10> BuyButtons{};
  std::array<THob_ShowBar *, 7> BulletinBars{};
  std::unique_ptr<THob_Scroll> CartScroll;
  uint8_t Ready = 0;

private:
  void Refresh();
  void ShowSeriesStrip();
  void FillPage();
  void LoadBulletins();
  void SendPurchase(const std::string &list);
  void ChoosePortrait();
  // The catalogue item at (page's bracket, Series, c); nullptr when none.
  const THob_SeriesEntry *ItemAt(int32_t c) const;
};

// The mall window, nullptr until the first opener creates it.
extern std::unique_ptr<THob_store> Hob_store;

// Creates and registers the mall when there is none; returns it.
THob_store &MallWindow();
// The catalogue position (bracket, series, item) of the first catalogue
// item with the id; false (nothing written) when there is none.
bool FindMallItem(uint16_t itemId, int32_t &bracket, int32_t &series, int32_t &item);
// The catalogue (93/9/2) arrived: the window exists, its page table follows
// the new catalogue, and it opens.
void HandleMallCatalogue();
// The mall, opened by the command menu, the money button, the stored-value
// card window or a map effect.
void OpenItemMall();
// True while the mall is shown (the item tooltip reads it).
bool MallShown();

} // namespace zu
