/*
 * Runs the item mall: the catalogue in zu_SyncBrackets is browsed by bracket, series and page,
 * items go into a local cart, and checkout sends the cart as one list. OpenStore rebuilds the page
 * table first, then Refresh resets the selection and empties the cart. Page, StripPage, Series and
 * ItemPage together choose what FillPage writes into the cells. Page 0 is the bulletins and page n
 * is bracket n - 1; Series also counts from 1, while the catalogue's vectors count from 0.
 * AddToCart, RemoveFromCart and ClearCart keep CartCount, CartPrice and CartWeight in step with
 * Cart.
 */
#include "items/windows/thob_store.h"

#include <algorithm>

#include "base/chat_out.h"
#include "base/errors.h"
#include "base/le.h"
#include "base/lines.h"
#include "base/pstring.h"
#include "data/settings/config.h"
#include "data/tables/zu_itemtable.h"
#include "gui/colours.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "items/inventory/zu_ownbag.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "platform/files.h"
#include "res/tzu_cachepicdb.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

std::unique_ptr<THob_store> Hob_store;
std::vector<THob_Bulletin> MallBulletins;
// An id of 0 means the slot has no promoted item, and Refresh skips it.
std::array<uint16_t, 3> MallPromoItems{};

namespace {

constexpr uint16_t kPageColour = 0xA815;
constexpr size_t kTitleBytes = 60, kPieceBytes = 38;
constexpr int32_t kBulletinsPerPage = 7, kItemsPerPage = 10, kSeriesPerStrip = 4;
// The page table keeps its counts in bytes: longer lists show their first
// 255 entries.
constexpr size_t kMaxCount = 255;

const char *const kAttributeLabels[7] = {"臂力", "胆识", "悟性", "福缘", "定力", "机敏", "根骨"};

struct Badge {
  const char *name;
  uint16_t colour;
};
const Badge kBadges[8] = {{"黄金", 0xFE04}, {"白金", 0xC618},     {"翡翠", 0x07E0},     {"蓝宝", 0x07FF},
                          {"红宝", 0xF800}, {"紫钻一星", 0xF81F}, {"紫钻二星", 0xF81F}, {"紫钻三星", 0xF81F}};

void StoreSystemLine(const std::string &text) { PrintSystemLine(text, 0); }

int32_t Pic(const char *name) { return GuiCanvas().PictureIndex(name); }

// Limits before narrowing: 300 entries give 255, where a plain cast would wrap to 44.
uint8_t ByteCount(size_t n) { return static_cast<uint8_t>(std::min(n, kMaxCount)); }

// (n - 1) div k with Pascal's truncation toward zero: an empty list has last
// page 0.
uint8_t LastPageOf(int32_t n, int32_t k) { return static_cast<uint8_t>((n - 1) / k); }

// A null picture gives index -1, for controls that get their picture later or have none. The
// picture name is turned into an index here, so the caller's string need not outlive the call.
template <class T> T *Place(Tzu_GrBasic *owner, int32_t x, int32_t y, int32_t w, int32_t h, const char *picture) {
  T *b = new T(owner);
  b->SetBounds(x, y, w, h);
  b->Picture = picture ? Pic(picture) : -1;
  b->Visible = true;
  b->Enabled = true;
  return b;
}

void DrawText(int32_t x, int32_t y, uint16_t colour, int32_t width, const std::string &text) {
  GuiCanvas().DrawText(kFontSmall, x, y, 0, colour, 0, width, 20, text, true);
}

// Gives null for id 0 or when the item table is not loaded; the two helpers below turn that into
// 0, so an unknown item weighs nothing.
const ItemTableRecord *ItemRecord(uint16_t id) {
  if (!zu_ItemTable || id == 0)
    return nullptr;
  return &ItemRecordOf(id);
}

uint8_t MaxDurabilityOf(uint16_t id) {
  const ItemTableRecord *r = ItemRecord(id);
  return r ? r->maxDurability() : 0;
}

int32_t WeightOf(uint16_t id) {
  const ItemTableRecord *r = ItemRecord(id);
  return r ? r->weight() : 0;
}

} // namespace

// ---- the bulletins ----

void ParseMallBulletins(std::string_view text, std::vector<THob_Bulletin> &out) {
  out.clear();
  bool inTable = false;
  ForEachLine(text, [&](std::string_view line) {
    // Lines before the heading are ignored, and a repeated heading drops what was read so far, so
    // only the entries after the last heading remain.
    if (line.find("公告项目") != std::string_view::npos) {
      inTable = true;
      out.clear();
      return;
    }
    if (!inTable || line.empty())
      return;
    // Splits at most three tab-separated fields; fields the line lacks stay empty. The end of the
    // line closes the last field and moves from past the size, which ends the loop.
    std::array<std::string_view, 3> fields{};
    for (size_t f = 0, from = 0; f < 3 && from <= line.size(); ++f) {
      size_t tab = line.find('\t', from);
      if (tab == std::string_view::npos)
        tab = line.size();
      fields[f] = line.substr(from, tab - from);
      from = tab + 1;
    }
    // A line with a non-empty first field starts a new entry. A line with an empty one only adds
    // its third field to the entry before it, which is how a long text spans several lines.
    if (!fields[0].empty())
      out.push_back({std::string(fields[1].substr(0, kTitleBytes)), {}});
    // Text before the first entry has no entry to belong to.
    if (out.empty())
      return;
    // Cuts the text by bytes: 80 bytes give pieces of 38, 38 and 4. An empty field adds no piece.
    for (size_t p = 0; p < fields[2].size(); p += kPieceBytes)
      out.back().Pieces.emplace_back(fields[2].substr(p, kPieceBytes));
  });
}

// ---- the window ----

THob_store::THob_store() {
  SetBounds(0, 0, 800, 600);
  Enabled = true;
  Background = Pic("HobF001");
  BulletinPicture = Pic("HobF002");
  SidePicture = Pic("HobF003");
  ClerkPicture = Pic("HobSman");
  ChoosePortrait();

  CloseButton = Place<Tzu_Button>(this, 771, 12, 16, 16, "cls002");
  CloseButton->Cursor = 9;
  CloseButton->OnClick = [this] { CloseStore(); };
  BuyAllButton = Place<Tzu_Button>(this, 22, 377, 102, 28, "HobB001");
  BuyAllButton->OnClick = [this] { Checkout(); };
  ClearButton = Place<Tzu_Button>(this, 155, 377, 102, 28, "HobB002");
  ClearButton->OnClick = [this] { ClearCart(); };
  for (int32_t d = 0; d < 2; ++d) {
    const char *picture = d == 0 ? "HobB010L" : "HobB010R";
    PageArrows[d] = Place<THob_AddButton>(this, 444 + 50 * d, 539, 20, 18, picture);
    // The ids set the direction for both arrow pairs: 1 goes back and 2 goes forward, as TurnPage
    // and ScrollSeriesStrip read them.
    PageArrows[d]->ID = d + 1;
    PageArrows[d]->OnLeftAction = [this](int32_t id) { TurnPage(id); };
    StripArrows[d] = Place<THob_AddButton>(this, 313 + 420 * d, 118, 20, 18, picture);
    StripArrows[d]->ID = d + 1;
    StripArrows[d]->OnLeftAction = [this](int32_t id) { ScrollSeriesStrip(id); };
  }
  for (int32_t i = 0; i < 5; ++i) {
    const std::string picture = "HobB00" + std::to_string(i + 3);
    Tabs[i] = Place<THob_TabButton>(this, 309 + 93 * i, 78, 74, 23, picture.c_str());
    Tabs[i]->ID = i;
    Tabs[i]->OnTabAction = [this](int32_t id) { SelectTab(id); };
  }
  for (int32_t j = 0; j < 10; ++j) {
    const int32_t col = j / 5, row = j % 5;
    BuyButtons[j] = Place<THob_AddButton>(this, 379 + 170 * col, 200 + 74 * row, 86, 18, "HobB008");
    BuyButtons[j]->ID = j;
    BuyButtons[j]->OnLeftAction = [this](int32_t id) { AskQuantity(id); };
    PriceLabels[j].X = 382 + 170 * col;
    PriceLabels[j].Y = 176 + 74 * row;
    // Cells is one array with three ranges: 0 to 2 the promoted items, 3 to 22 the cart, 23 to 32
    // the catalogue page. Refresh, ShowCart and FillPage rely on these offsets.
    THob_ItemImage *cell = Place<THob_ItemImage>(this, 329 + 170 * col, 180 + 74 * row, 40, 40, nullptr);
    cell->Kind = 0;
    Cells[23 + j] = cell;
  }
  for (int32_t k = 1; k <= 4; ++k) {
    THob_StrBtn *b = Place<THob_StrBtn>(this, 232 + 100 * k, 118, 100, 20, nullptr);
    // Series buttons are numbered from 1, so the tag can go straight into SelectSeries; the arrays
    // for cells and buy buttons start at 0.
    b->Tag = static_cast<uint8_t>(k);
    b->OnClickTag = [this](int32_t tag) { SelectSeries(tag); };
    SeriesButtons[k] = b;
  }
  for (int32_t m = 0; m < 3; ++m)
    Cells[m] = Place<THob_ItemImage>(this, 712, 215 + 50 * m, 40, 40, nullptr);
  for (int32_t m = 0; m < 7; ++m) {
    THob_ShowBar *bar = new THob_ShowBar(this, Pic("HobF004"));
    bar->SetBounds(314, 159 + 48 * m, 331, 43);
    bar->Tag = static_cast<uint8_t>(m);
    bar->OnClickTag = [this](int32_t tag) { ShowBulletin(tag); };
    BulletinBars[m] = bar;
  }
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t c = 0; c < 5; ++c) {
      THob_ItemImage *cell = Place<THob_ItemImage>(this, 28 + 40 * c, 417 + 40 * r, 42, 42, nullptr);
      cell->Kind = 2;
      // Cart cells carry ids 1 to 20, row by row, and RemoveFromCart expects this count from 1.
      cell->ID = 5 * r + c + 1;
      cell->OnLeftAction = [this](int32_t tag) { RemoveFromCart(tag); };
      Cells[3 + 5 * r + c] = cell;
    }
  CartScroll = std::make_unique<THob_Scroll>(this, 1);
  // One scroll position stands for one row of five cart cells, so ShowCart multiplies the position
  // by 5.
  CartScroll->PageSize = 5;
  CartScroll->UpButton->SetBounds(232, 417, 20, 18);
  CartScroll->UpButton->Picture = Pic("HobB009U");
  CartScroll->DownButton->SetBounds(232, 556, 20, 18);
  CartScroll->DownButton->Picture = Pic("HobB009D");
  CartScroll->Thumb->SetBounds(228, 437, 28, 16);
  CartScroll->Thumb->Picture = Pic("Scr003");
  CartScroll->Thumb->SetMinPos(440);
  CartScroll->Thumb->SetMaxPos(532);
  CartScroll->OnChange = [this] { ShowCart(); };
  // Place marked the controls visible, so they are hidden again once all exist. A child added
  // after this loop would not be covered.
  Visible = false;
  for (int32_t i = 0; i < Children.Count(); ++i)
    Children.Get(i)->Visible = false;
}

THob_store::~THob_store() {
  // If the window is deleted by anything other than Hob_store, the pointer has to be released and
  // not reset, or the object would be deleted a second time.
  if (Hob_store.get() == this)
    Hob_store.release();
}

// Looks 11 to 18 and 138 to 145 take their picture from group 4, the second range giving the same
// numbers as the first: 15 gives 13 and so does 142. Every other look uses group 1 with the role's
// own look, where values from 128 start again at 1, so 130 gives 3. Portrait stays -1 when the
// role, the figure or the picture cache is absent.
void THob_store::ChoosePortrait() {
  Portrait = -1;
  Tzu_Man *own = Tzu_Role::OwnMan();
  if (!zu_Role || !own || !zu_CachePicDB)
    return;
  const int32_t look = own->GetLook();
  int32_t group = 4, number = 0;
  if (look == 11 || look == 138)
    number = 2;
  else if (look == 12 || look == 139)
    number = 4;
  else if (look >= 13 && look <= 18)
    number = look - 2;
  else if (look >= 140 && look <= 145)
    number = look - 129;
  else {
    group = 1;
    number = zu_Role->Look >= 128 ? zu_Role->Look - 127 : zu_Role->Look;
  }
  // A sex or look the table has no place for shows no portrait.
  const int32_t kind = zu_Role->Sex - 1;
  if (kind < 0 || kind > 1 || number < 1 || number > 16)
    return;
  Portrait = zu_CachePicDB->GetFacePicture(kind, group, number);
}

// Builds the counts that the paging code works from. Ready becomes 1 only when a catalogue is
// held; while it is 0, SelectTab sends every tab to the bulletin page.
void THob_store::BuildPages() {
  Ready = 0;
  Pages.clear();
  if (!zu_SyncBrackets.empty()) {
    // One page more than the brackets, because page 0 belongs to the bulletins.
    Pages.resize(std::min(zu_SyncBrackets.size(), kMaxCount) + 1);
    for (size_t b = 0; b + 1 < Pages.size(); ++b) {
      const THob_Bracket &bracket = zu_SyncBrackets[b];
      FHob_Page &p = Pages[b + 1];
      p.SeriesCount = ByteCount(bracket.series.size());
      p.LastStripPage = LastPageOf(p.SeriesCount, kSeriesPerStrip);
      // Slot 0 is left unused so that Series can index this list directly. Each pair holds the
      // last item page and the item count: 23 items give {2, 23}.
      p.SeriesPages.assign(p.SeriesCount + 1u, {0, 0});
      for (size_t s = 1; s <= p.SeriesCount; ++s) {
        const uint8_t m = ByteCount(bracket.series[s - 1].entries.size());
        p.SeriesPages[s] = {LastPageOf(m, kItemsPerPage), m};
      }
    }
    LoadBulletins();
    Pages[0].SeriesPages.assign(MallBulletins.size() + 1, {0, 0});
    // Page 0 keeps its last page in slot 1, which must exist even when there are no bulletins.
    if (Pages[0].SeriesPages.size() < 2)
      Pages[0].SeriesPages.resize(2);
    Pages[0].SeriesPages[1][0] = LastPageOf(static_cast<int32_t>(MallBulletins.size()), kBulletinsPerPage);
    Ready = 1;
    TabPage = 0;
    return;
  }
  // No catalogue yet: one empty bracket with one empty series of one empty
  // item, and one empty bulletin.
  THob_Series series;
  series.entries.resize(1);
  THob_Bracket bracket;
  bracket.series.push_back(series);
  zu_SyncBrackets.assign(1, bracket);
  Pages.resize(2);
  Pages[1].SeriesCount = 1;
  Pages[1].SeriesPages.assign(2, {0, 0});
  Pages[1].SeriesPages[1] = {0, 1};
  MallBulletins.assign(1, THob_Bulletin{{}, {std::string()}});
  Pages[0].SeriesPages.assign(2, {0, 0});
}

void THob_store::LoadBulletins() {
  std::string text;
  // When the file cannot be read, the bulletins already held stay; the list is cleared only once
  // there is text to parse.
  if (!ReadWholeFile(DataRootFolder() + "dat\\HobBulletin.dat", text))
    return;
  ParseMallBulletins(text, MallBulletins);
}

void THob_store::OpenStore() {
  if (zu_Commute)
    zu_Commute->QueueRequest(std::string("\x31\x77", 2));
  // The page table follows the catalogue held now, whoever opened the mall.
  BuildPages();
  ShowHobWindow(this);
  Refresh();
}

void THob_store::Refresh() {
  // SelectTab returns at once when asked for the current page. Setting Page to 1 first makes the
  // switch to tab 0 run in full even if page 0 was already open.
  Page = 1;
  SelectTab(0);
  CartScroll->SetMax(0);
  Tzu_Man *own = Tzu_Role::OwnMan();
  PanelTexts[0] = "姓名:" + (own ? own->GetName() : std::string());
  PanelTexts[1] = "游戏点数:";
  if (zu_Role) {
    const uint8_t values[7] = {zu_Role->ArmStrength, zu_Role->Courage, zu_Role->Insight,     zu_Role->Fortune,
                               zu_Role->Composure,   zu_Role->Agility, zu_Role->Constitution};
    for (int32_t i = 0; i < 7; ++i)
      PanelTexts[2 + i] = std::string(kAttributeLabels[i]) + ":" + IntToStr(values[i]);
  }
  PanelTexts[9] = "(负重+购物重量)/负重Max:";
  PanelTexts[10] = "/";
  for (int32_t m = 0; m < 3; ++m) {
    const uint16_t id = MallPromoItems[m];
    if (id == 0)
      continue;
    int32_t b = 0, s = 0, i = 0;
    // A promoted item the catalogue does not hold shows without a price.
    const uint16_t price =
        FindMallItem(id, b, s, i)
            ? zu_SyncBrackets[static_cast<size_t>(b)].series[static_cast<size_t>(s)].entries[static_cast<size_t>(i)].b
            : 0;
    Cells[m]->SetItem(id, 0, MaxDurabilityOf(id), price, 0);
    Cells[m]->SetEmpty(false);
  }
  // Takes the carried weight once at opening, limited to what 16 bits hold. AddToCart and Paint
  // add the cart's weight to this figure.
  if (zu_Role)
    zu_Role->CarriedWeight = static_cast<uint16_t>(std::clamp(zu_Role->GetCarriedWeight(), 0, 65535));
  ClearCart();
}

void THob_store::CloseStore() { HideHobWindow(this); }

void THob_store::SelectTab(int32_t tab) {
  if (tab == Page)
    return;
  if (Ready == 0)
    tab = 0;
  if (tab < 0 || tab > 4)
    return;
  // A tab without a bracket leaves the selected tab and the page as they
  // were; the press has already drawn the clicked tab down, so every tab is
  // marked again, or two tabs would stand lit.
  const int32_t page = tab + TabPage * 5;
  if (page < 0 || page >= static_cast<int32_t>(Pages.size())) {
    int32_t selected = 0;
    for (int32_t j = 4; j >= 0; --j)
      if (Tabs[j]->Selected)
        selected = j;
    for (int32_t j = 0; j < 5; ++j)
      Tabs[j]->SetSelected(j == selected);
    return;
  }
  // Series and ItemPage are reset before anything is filled, because positions from the previous
  // bracket may not exist in the new one.
  Series = 1;
  ItemPage = 0;
  for (int32_t j = 0; j < 5; ++j)
    Tabs[j]->SetSelected(j == tab);
  Page = static_cast<int16_t>(page);
  const bool bracket = Page != 0;
  for (int32_t j = 0; j < 10; ++j) {
    Cells[23 + j]->Visible = bracket;
    BuyButtons[j]->Visible = bracket;
  }
  for (THob_ShowBar *bar : BulletinBars)
    bar->Shown = !bracket;
  StripPage = static_cast<int16_t>((Series - 1) / 4);
  ShowSeriesStrip();
  SelectSeries(Series % 4);
}

// Puts up to four series names on the buttons, starting at index 4 * StripPage. With 6 series,
// strip page 1 gives a = 4 and b = 5, so buttons 1 and 2 show the fifth and sixth series and the
// other two stay hidden.
void THob_store::ShowSeriesStrip() {
  const FHob_Page &p = Pages.at(static_cast<size_t>(Page));
  StripArrows[0]->Visible = StripPage != 0;
  StripArrows[1]->Visible = StripPage != p.LastStripPage;
  for (int32_t k = 1; k <= 4; ++k)
    SeriesButtons[k]->Shown = false;
  if (Page != 0) {
    const int32_t a = 4 * StripPage;
    const int32_t b = std::min(a + 3, p.SeriesCount - 1);
    const THob_Bracket &bracket = zu_SyncBrackets.at(static_cast<size_t>(Page - 1));
    for (int32_t i = 1; i <= b - a + 1; ++i) {
      THob_StrBtn *button = SeriesButtons[i];
      button->Shown = true;
      button->SetCaption(bracket.series.at(static_cast<size_t>(a + i - 1)).name, 0, 0);
    }
  }
  FillPage();
}

// k is the button's place on the strip, not the series number: button 2 on strip page 1 selects
// series 6. The item page goes back to the first one.
void THob_store::SelectSeries(int32_t k) {
  ItemPage = 0;
  for (int32_t i = 1; i <= 4; ++i)
    SeriesButtons[i]->Pressed = i == k;
  Series = static_cast<int16_t>(k + 4 * StripPage);
  FillPage();
}

void THob_store::ScrollSeriesStrip(int32_t dir) {
  const FHob_Page &p = Pages.at(static_cast<size_t>(Page));
  const int32_t next = StripPage + (dir == 1 ? -1 : dir == 2 ? 1 : 0);
  StripPage = static_cast<int16_t>(std::clamp(next, 0, static_cast<int32_t>(p.LastStripPage)));
  // This fills the page with the old series first; SelectSeries(1) then moves Series to the first
  // one on the new strip and fills it again.
  ShowSeriesStrip();
  SelectSeries(1);
}

// Serves the bulletins and the brackets alike, which lets TurnPage and Paint work without knowing
// which is shown. Anything outside the page table gives 0, a single page.
int32_t THob_store::LastItemPage() const {
  if (Page < 0 || Page >= static_cast<int32_t>(Pages.size()))
    return 0;
  const FHob_Page &p = Pages[static_cast<size_t>(Page)];
  const size_t s = Page == 0 ? 1 : static_cast<size_t>(Series);
  return s < p.SeriesPages.size() ? p.SeriesPages[s][0] : 0;
}

void THob_store::TurnPage(int32_t dir) {
  const int32_t next = std::clamp(ItemPage + (dir == 1 ? -1 : dir == 2 ? 1 : 0), 0, LastItemPage());
  if (next == ItemPage)
    return;
  ItemPage = static_cast<int16_t>(next);
  FillPage();
}

// c counts from 0 through the whole series, not the page. The limits come from the table made by
// BuildPages, so entries past the 255th are not reachable, and the table must be rebuilt when the
// catalogue changes. The pointer leads into zu_SyncBrackets and is valid only while those vectors
// are unchanged.
const THob_SeriesEntry *THob_store::ItemAt(int32_t c) const {
  if (Page < 1 || Page >= static_cast<int32_t>(Pages.size()))
    return nullptr;
  const FHob_Page &p = Pages[static_cast<size_t>(Page)];
  if (Series < 1 || Series > p.SeriesCount || c < 0 || c >= p.SeriesPages[static_cast<size_t>(Series)][1])
    return nullptr;
  const THob_Series &s = zu_SyncBrackets.at(static_cast<size_t>(Page - 1)).series.at(static_cast<size_t>(Series - 1));
  return &s.entries.at(static_cast<size_t>(c));
}

void THob_store::FillPage() {
  if (Page == 0) {
    for (int32_t i = 0; i < 7; ++i) {
      const size_t b = static_cast<size_t>(i + 7 * ItemPage);
      BulletinBars[i]->SetCaption(b < MallBulletins.size() ? MallBulletins[b].Title : std::string());
    }
    return;
  }
  // A series the bracket does not have shows no items (nothing of the
  // bracket shown before stays).
  for (int32_t j = 0; j < 10; ++j) {
    const THob_SeriesEntry *e = ItemAt(10 * ItemPage + j);
    THob_ItemImage *cell = Cells[23 + j];
    PriceLabel &label = PriceLabels[j];
    if (e && e->a != 0) {
      cell->SetItem(e->a, 0, MaxDurabilityOf(e->a), e->b, 0);
      label.Text = IntToStr(e->b);
      // Centres the price in its 88-pixel field, counting 8 pixels a digit: "120" starts at (88 -
      // 24) / 2 = 32.
      label.Offset = (88 - 8 * static_cast<int32_t>(label.Text.size())) / 2;
    } else {
      cell->SetItem(0, 0, 0, 0, 0);
      label.Text.clear();
    }
  }
}

void THob_store::AskQuantity(int32_t j) {
  const int32_t c = 10 * ItemPage + j;
  const THob_SeriesEntry *e = ItemAt(c);
  if (!e || e->a == 0)
    return;
  // The item is remembered as an index within the series, and AddToCart looks it up again when the
  // number arrives. A cancelled input is passed on as -1.
  ChosenItem = c;
  const ItemTableRecord *r = ItemRecord(e->a);
  const std::string name = r ? r->name() : std::string();
  if (zu_TextInputForm)
    zu_TextInputForm->AskNumber(Format("请输入要购买[%s]的数量，数量不能大于%d个", name.c_str(), kCartCapacity), 0,
                                [this](bool ok, int32_t n) { AddToCart(ok, ok ? n : -1); });
}

// Takes the whole count or nothing: the slots, the weight and the points are checked in that order
// before the cart is touched. With 500 already in the cart, 3 items at 200 need 1100 points.
// Without a role both limits are 0, so anything with a weight or price is refused.
void THob_store::AddToCart(bool ok, int32_t n) {
  if (!ok || n == -1 || ChosenItem == -1)
    return;
  const THob_SeriesEntry *e = ItemAt(ChosenItem);
  if (!e)
    return;
  // A typed count can be as large as an int holds: the sums are 64-bit.
  const int64_t count = n;
  if (CartCount + count > kCartCapacity) {
    StoreSystemLine("超出商城可购买上限！");
    return;
  }
  const int32_t price = e->b;
  const int32_t weight = WeightOf(e->a);
  const int64_t carried = zu_Role ? zu_Role->CarriedWeight : 0;
  const int64_t maxLoad = zu_Role ? zu_Role->GetMaxLoad() : 0;
  if (maxLoad < count * weight + CartWeight + carried) {
    StoreSystemLine("超出负重");
    return;
  }
  const int64_t points = zu_Role ? zu_Role->AccountPoints : 0;
  if (points < count * price + CartPrice) {
    StoreSystemLine("游戏点数不足");
    return;
  }
  const uint8_t extra = MaxDurabilityOf(e->a);
  // Every piece takes a slot of its own, so buying 3 adds three equal entries; Checkout joins them
  // again. A count of zero or less adds nothing.
  for (int32_t k = 0; k < n; ++k) {
    Cart[static_cast<size_t>(CartCount++)] = {e->a, 0, extra, e->b};
    CartWeight += weight;
    CartPrice += price;
  }
  // The last position puts the last used row at the top: 23 entries give 4. An empty cart gives 0.
  CartScroll->SetMax((CartCount - 1) / 5);
  ShowCart();
}

// Fills all 20 cells from the scrolled row on and blanks those past CartCount, so removed entries
// do not stay on screen.
void THob_store::ShowCart() {
  const int32_t first = 5 * CartScroll->Position;
  for (int32_t k = 0; k < 20; ++k) {
    THob_ItemImage *cell = Cells[3 + k];
    const int32_t i = first + k;
    if (i >= 0 && i < CartCount) {
      const MallCartEntry &e = Cart[static_cast<size_t>(i)];
      cell->SetItem(e.ItemId, e.Value, e.Extra, e.Price, 2);
    } else {
      cell->SetItem(0, 0, 0, 0, 2);
    }
  }
}

void THob_store::RemoveFromCart(int32_t tag) {
  // The position in the cart, counted from 1: cell 2 with the list scrolled by one row is entry 7,
  // index 6. Clicks on empty cells fall outside the range and do nothing.
  const int32_t n = tag + 5 * CartScroll->Position;
  if (n < 1 || n > CartCount)
    return;
  // Copied before the move below overwrites the slot. The price comes from the entry and the
  // weight from the item table, the same amounts AddToCart added.
  const MallCartEntry e = Cart[static_cast<size_t>(n - 1)];
  CartPrice -= e.Price;
  CartWeight -= WeightOf(e.ItemId);
  // Closes the gap by moving the later entries down one place, which keeps the used slots together
  // at the front, as ShowCart and AddToCart expect. The slot left over at the end is then cleared.
  std::move(Cart.begin() + n, Cart.begin() + CartCount, Cart.begin() + n - 1);
  --CartCount;
  Cart[static_cast<size_t>(CartCount)] = {};
  ShowCart();
}

void THob_store::ClearCart() {
  CartScroll->MaxPosition = 0;
  CartScroll->SetPosition(0);
  CartCount = 0;
  CartPrice = 0;
  CartWeight = 0;
  Cart.fill({});
  ShowCart();
}

// Joins equal items into pairs of id and count, two bytes each with the low byte first. A cart of
// 5, 7, 5 becomes 5 x 2 and 7 x 1. Ids are set to 0 once counted, so no entry is counted twice;
// this uses up the cart, which the next Refresh empties. The window closes even if there was
// nothing to buy.
void THob_store::Checkout() {
  std::string list;
  for (int32_t i = 0; i < CartCount; ++i) {
    const uint16_t id = Cart[static_cast<size_t>(i)].ItemId;
    if (id == 0)
      continue;
    uint16_t count = 1;
    for (int32_t k = i + 1; k < CartCount; ++k)
      if (Cart[static_cast<size_t>(k)].ItemId == id) {
        ++count;
        Cart[static_cast<size_t>(k)].ItemId = 0;
      }
    Cart[static_cast<size_t>(i)].ItemId = 0;
    PutU16LE(list, id);
    PutU16LE(list, count);
  }
  if (!list.empty()) {
    // Stored before the question is asked, because CouponAnswered takes the list from here when
    // the answer is no.
    PendingList = list;
    if (zu_Role && zu_Role->CompareItemCount(kCouponItem, 0, 1) && zu_OKCancelForm)
      zu_OKCancelForm->AskWithTextTag(list, kCouponQuestion,
                                      [this](bool yes, const std::string &tag) { CouponAnswered(yes, tag); });
    else
      SendPurchase(list);
  }
  CloseStore();
}

void THob_store::SendPurchase(const std::string &list) {
  if (zu_MsgSender)
    zu_MsgSender->SendCategory159Command("3" + list);
}

// Both answers send the purchase; the answer decides only whether a coupon is used first. The slot
// is looked up at this point, and the purchase still goes out if no coupon is found.
void THob_store::CouponAnswered(bool yes, const std::string &tag) {
  if (yes) {
    const int32_t slot = FindOwnBagSlotByItemId(kCouponItem);
    if (slot >= 0 && zu_Role)
      zu_Role->SendUseItem(3, slot, 0);
    SendPurchase(tag);
  } else {
    SendPurchase(PendingList);
  }
  PendingList.clear();
}

void THob_store::ShowBulletin(int32_t m) {
  // Bar 2 on the second page is bulletin 2 + 7 = 9. Bars past the end of the list have no bulletin
  // and do nothing.
  const size_t b = static_cast<size_t>(m + 7 * ItemPage);
  if (b >= MallBulletins.size())
    return;
  std::vector<std::string> lines = MallBulletins[b].Pieces;
  if (lines.size() > static_cast<size_t>(THob_ShowHint::kLines))
    lines.resize(THob_ShowHint::kLines);
  // The last argument below is the index of the last line, so a bulletin without text gets one
  // empty line to keep it from being -1.
  if (lines.empty())
    lines.emplace_back();
  THob_ShowHint::ShowLines(lines, static_cast<int32_t>(lines.size()) - 1);
}

void THob_store::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(Background, true, Left, Top);
  canvas.DrawPicture(Portrait, true, Left + 34, Top + 32);
  canvas.DrawPicture(SidePicture, true, Left + 664, Top + 158);
  if (Page == 0)
    canvas.DrawPicture(BulletinPicture, true, Left + 305, Top + 147);
  canvas.DrawPicture(ClerkPicture, true, Left + 605, Top + 365);
  // The prices belong to the catalogue cells, which the bulletin page hides.
  for (const PriceLabel &l : PriceLabels)
    if (Page != 0 && !l.Text.empty())
      canvas.DrawText(kFontSmall, Left + l.X + l.Offset, Top + l.Y, 0, colours::kYellow, 0, 88, 20, l.Text, true);
  const uint32_t points = zu_Role ? zu_Role->AccountPoints : 0;
  const int32_t carried = zu_Role ? zu_Role->CarriedWeight : 0;
  const int32_t maxLoad = zu_Role ? zu_Role->GetMaxLoad() : 0;
  for (int32_t i = 0; i < 11; ++i) {
    std::string text = PanelTexts[static_cast<size_t>(i)];
    if (i == 1)
      text += Format("%u", points);
    else if (i == 10)
      text = IntToStr(carried + CartWeight) + "/" + IntToStr(maxLoad);
    DrawText(Left + 25, Top + 121 + 20 * i, colours::kWhite, 200, text);
  }
  if (zu_Role)
    for (int32_t n = 8; n >= 1; --n)
      if (zu_Role->GetBag5ItemQuality(static_cast<uint16_t>(62960 + n)) != 0) {
        const Badge &badge = kBadges[n - 1];
        DrawText(Left + 150, Top + 141, badge.colour, 200, Format("【%s】", badge.name));
        break;
      }
  // Padding to 28 characters lines the total up on the right.
  DrawText(Left + 25, Top + 353, colours::kWhite, 224, Format("%28s", IntToStr(CartPrice).c_str()));
  DrawText(Left + 324, Top + 540, kPageColour, 224, IntToStr(ItemPage + 1) + "/" + IntToStr(LastItemPage() + 1));
}

void THob_store::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// ---- openers and queries ----

THob_store &MallWindow() {
  if (!Hob_store) {
    Hob_store = std::make_unique<THob_store>();
    if (zu_MenuHandler)
      zu_MenuHandler->RegisterForm(Hob_store.get());
  }
  return *Hob_store;
}

// Returns the first match in catalogue order, with all three indexes counted from 0, unlike Page
// and Series. When nothing matches, the outputs keep their old values, so the caller must check
// the result first.
bool FindMallItem(uint16_t itemId, int32_t &bracket, int32_t &series, int32_t &item) {
  for (size_t b = 0; b < zu_SyncBrackets.size(); ++b)
    for (size_t s = 0; s < zu_SyncBrackets[b].series.size(); ++s) {
      const auto &entries = zu_SyncBrackets[b].series[s].entries;
      for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].a == itemId) {
          bracket = static_cast<int32_t>(b);
          series = static_cast<int32_t>(s);
          item = static_cast<int32_t>(i);
          return true;
        }
    }
  return false;
}

void HandleMallCatalogue() { MallWindow().OpenStore(); }

void OpenItemMall() { MallWindow().OpenStore(); }

// Asks Hob_store directly and not MallWindow, so that a mere query does not create the window.
bool MallShown() { return Hob_store && Hob_store->Visible; }

} // namespace zu
