/*
 * Lists exchange recipes by tab, shows three at a time with their ingredients, price and product,
 * and requests exchanges from the server. LoadRecipes fills Recipes from the data file; BuildList
 * then picks the indices of the recipes for the current tab and filter into Shown, and FillRows
 * sets the cells and buttons for the rows from FirstShown on. A row's button leads through
 * AskQuantity to Exchange, which runs CheckExchange and queues the requests; OnAnswer reports the
 * outcome. Shown holds positions in Recipes, so it must be rebuilt whenever Recipes changes.
 */
#include "features/events/titem_exchange.h"

#include <algorithm>

#include "base/chat_out.h"
#include "base/error_log.h"
#include "base/errors.h"
#include "base/le.h"
#include "base/pstring.h"
#include "data/session/stage_session.h"
#include "data/tables/zu_itemtable.h"
#include "features/services/item_use_answers.h"
#include "features/social/tzu_prizeform.h"
#include "gui/gui_types.h"
#include "gui/kits/trav_scrollbar.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "platform/files.h"
#include "res/zu_file.h"
#include "world/role/zu_role.h"

namespace zu {

TItem_Exchange *Item_Exchange = nullptr;

namespace {

// Tabs count from 1, so tab t has its caption at t - 1.
constexpr std::array<const char *, 7> kExchangeTabs = {"丹药", "道具", "原料", "秘笈", "活动", "其他", "装备"};
// Indexed by the result of CheckExchange and by the server's answer alike: 0 done, 1 requirements
// not met, 2 no room or too heavy. The order must stay in step with both.
constexpr std::array<const char *, 3> kExchangeResults = {"兑换成功", "条件不符，无法兑换", "空间或负重不足，无法兑换"};
// ConditionHint indexes this by condition slot. The first four take a number; the fifth has no
// placeholder.
constexpr std::array<const char *, 5> kExchangeLabels = {"上线时数%d", "实战经验%d", "名声%d", "江湖历练%d",
                                                         "完成某特定任务"};

// A back colour of 0 means transparent text; any other value is painted behind it.
void ExchangeText(uint8_t font, int32_t x, int32_t y, uint16_t fore, uint16_t back, int32_t width,
                  const std::string &text, uint8_t style = 0) {
  GuiCanvas().DrawText(font, x, y, style, fore, back, width, 16, text, back == 0);
}

} // namespace

// Reads a count from bytes 2..3 and fixed-size little-endian records from byte 4. In a record the
// five conditions take five bytes each from offset 3, so the last ends at 27 and the product
// follows at 28; the four ingredients take three bytes each from 31, so the last ends at 42 and
// the price follows at 43. Too few bytes throw before any record is read; extra bytes at the end
// are ignored.
std::vector<TExchangeRec> TItem_Exchange::ParseRecipes(const std::string &bytes) {
  if (bytes.size() < 4)
    throw EInOutError("Exchange.dat too short");
  const std::size_t count = GetU16LE(bytes.data() + 2);
  if (bytes.size() < 4 + count * kRecordBytes)
    throw EInOutError("Exchange.dat holds fewer recipes than it announces");
  std::vector<TExchangeRec> out(count);
  for (std::size_t i = 0; i < count; ++i) {
    const char *b = bytes.data() + 4 + i * kRecordBytes;
    TExchangeRec &r = out[i];
    r.Id = GetU16LE(b);
    r.Tab = static_cast<uint8_t>(b[2]);
    for (std::size_t k = 0; k < 5; ++k) {
      r.Conditions[k].Type = static_cast<uint8_t>(b[3 + 5 * k]);
      r.Conditions[k].Value = GetU32LE(b + 4 + 5 * k);
    }
    r.Product = GetU16LE(b + 28);
    r.ProductCount = static_cast<uint8_t>(b[30]);
    for (std::size_t k = 0; k < 4; ++k) {
      r.Ingredients[k].Item = GetU16LE(b + 31 + 3 * k);
      r.Ingredients[k].Count = static_cast<uint8_t>(b[33 + 3 * k]);
    }
    r.Price = GetU32LE(b + 43);
  }
  return out;
}

TItem_Exchange::TItem_Exchange() {
  Tzu_Form::SetBounds(86, 60, 500, 399);
  SetBorderWidth(8);
  background_ = GuiCanvas().PictureIndex("cser_3");
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 534, 0, 16, 16, "cls002");
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [] { CloseAndFree(); };
  CloseButton->Visible = true;
  CloseButton->Enabled = true;
  for (int32_t r = 0; r < 3; ++r) {
    Tzu_Button *b = formkit::MakeButton<Tzu_Button>(this, 400, 120 + 100 * r, 48, 20, "yes001");
    // The row is captured by value, so each button keeps its own number.
    b->OnClick = [this, r] { AskQuantity(r); };
    b->Enabled = true;
    MakeButtons[static_cast<std::size_t>(r)] = b;
    for (auto &cell : IngredientCells[static_cast<std::size_t>(r)]) {
      cell = new Tzu_OrderImage(this);
      cell->Enabled = true;
    }
    ProductCells[static_cast<std::size_t>(r)] = new Tzu_OrderImage(this);
    ProductCells[static_cast<std::size_t>(r)]->Enabled = true;
  }
  ScrollBar = new TRav_ScrollBar(this);
  ScrollBar->SetBounds(534, 60, 25, 325);
  ScrollBar->Visible = true;
  ScrollBar->Enabled = true;
  OnChooseLine = ExchangeChoose;
  // Must come last: BuildList writes to the scroll bar, and FillRows to the cells and buttons made
  // above. A damaged file throws from here out of the constructor.
  LoadRecipes();
}

TItem_Exchange::~TItem_Exchange() {
  if (Item_Exchange == this)
    Item_Exchange = nullptr;
}

// An open window is closed first. The global is set only after the constructor has succeeded, so a
// damaged file is logged and leaves no window behind.
void TItem_Exchange::OpenCommand() {
  CloseAndFree();
  TItem_Exchange *w = nullptr;
  try {
    w = new TItem_Exchange();
  } catch (const EInOutError &e) {
    LogError(e.what());
    return;
  }
  Item_Exchange = w;
  formkit::Register(w);
  w->Open();
}

void TItem_Exchange::LoadRecipes() {
  std::string bytes;
  Recipes.clear();
  // A file that can't be read leaves the list empty and the window still opens; only a damaged one
  // throws.
  if (ReadWholeFile(DataRoot + "dat\\Exchange.dat", bytes))
    Recipes = ParseRecipes(bytes);
  BuildList();
}

void TItem_Exchange::Open() {
  // Visible has to be set before FillRows, which leaves every cell hidden while the window is not
  // visible.
  Visible = true;
  formkit::Focus(this);
  formkit::Modal(true, this);
  FillRows();
}

void TItem_Exchange::CloseAndFree() {
  TItem_Exchange *w = Item_Exchange;
  if (!w)
    return;
  // The global is cleared first, so a late quantity answer or server answer no longer finds this
  // window. The window goes to QueueFree instead of being deleted here, because this can run from
  // its own close button's handler.
  Item_Exchange = nullptr;
  w->Shown.clear();
  formkit::Modal(false, w);
  formkit::Hide(w);
  formkit::Unregister(w);
  formkit::QueueFree(w);
}

// Tests one condition against the own role. Types outside 1..5 count as met, so an unused slot
// never blocks a recipe.
bool TItem_Exchange::ConditionMet(const TExchangeRec::TCondition &c) const {
  if (!zu_Role)
    return false;
  const Tzu_Role &role = *zu_Role;
  switch (c.Type) {
  case 1:
    // Each unit of the value stands for 48 of the session's counter, so 10 needs 480; the 64-bit
    // product can't overflow.
    return StageSession() &&
           static_cast<int64_t>(StageSession()->roleTimeQuarters) >= static_cast<int64_t>(c.Value) * 48;
  case 2:
    return role.GetCombatExp64() >= c.Value;
  case 3:
    return role.Fame >= c.Value;
  case 4:
    return role.JianghuExp >= c.Value;
  case 5:
    // Value 0 asks for nothing. A value above 0xFFFF fails, as it would otherwise be cut to a
    // different 16-bit number.
    return c.Value == 0 || (c.Value <= 0xFFFF && role.GetBag5ItemQuality(static_cast<uint16_t>(c.Value)) != 0);
  default:
    return true;
  }
}

// Judges a single exchange: all conditions, the ingredients and the price. Load and bag room are
// not looked at, so a row can show its button and still be refused by CheckExchange with result 2.
bool TItem_Exchange::CanMake(const TExchangeRec &r) const {
  if (!zu_Role)
    return false;
  for (const auto &c : r.Conditions)
    if (!ConditionMet(c))
      return false;
  for (const auto &g : r.Ingredients)
    if (g.Item != 0 && !zu_Role->CompareItemCount(g.Item, 0, g.Count))
      return false;
  return zu_Role->Money >= r.Price;
}

void TItem_Exchange::BuildList() {
  Shown.clear();
  for (std::size_t i = 0; i < Recipes.size(); ++i)
    if (Recipes[i].Tab == Tab && (!Filter || CanMake(Recipes[i])))
      Shown.push_back(static_cast<int32_t>(i));
  // The first row may go up to the last recipe: with 5 shown it ranges over 0..4, and at 4 only
  // one row is filled. An empty list gives 0.
  FirstShown = std::clamp(FirstShown, 0, std::max<int32_t>(0, static_cast<int32_t>(Shown.size()) - 1));
  ScrollBar->RowCount = std::max<int32_t>(0, static_cast<int32_t>(Shown.size()) - 1);
  ScrollBar->FirstRow = FirstShown;
  // Recorded so that Paint doesn't take this change for a move of the scroll bar.
  lastScroll_ = FirstShown;
  FillRows();
}

// Hides everything first, then shows what the current rows need, so no cell of an earlier list
// stays behind.
void TItem_Exchange::FillRows() {
  for (int32_t r = 0; r < 3; ++r) {
    MakeButtons[static_cast<std::size_t>(r)]->Visible = false;
    ProductCells[static_cast<std::size_t>(r)]->Visible = false;
    for (auto *cell : IngredientCells[static_cast<std::size_t>(r)])
      cell->Visible = false;
  }
  if (!Visible)
    return;
  for (int32_t r = 0; r < 3 && FirstShown + r < static_cast<int32_t>(Shown.size()); ++r) {
    const TExchangeRec &q = Recipes.at(static_cast<std::size_t>(Shown[static_cast<std::size_t>(FirstShown + r)]));
    int32_t n = 0;
    for (int32_t k = 0; k < 4; ++k) {
      const auto &g = q.Ingredients[static_cast<std::size_t>(k)];
      if (g.Item == 0)
        continue;
      Tzu_OrderImage *cell = IngredientCells[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)];
      cell->ItemId = g.Item;
      cell->SetBounds(22 + 60 * k, 107 + 100 * r, 36, 36);
      cell->Visible = true;
      ++n;
    }
    Tzu_OrderImage *product = ProductCells[static_cast<std::size_t>(r)];
    product->ItemId = q.Product;
    // One column after the ingredients is left for the price: two ingredients put the product at
    // 220, three at 275.
    product->SetBounds((n + 2) * 55, 107 + 100 * r, 36, 36);
    product->Visible = true;
    MakeButtons[static_cast<std::size_t>(r)]->Visible = CanMake(q);
  }
}

// Checks a whole order and returns an index into kExchangeResults. The ingredients given up are
// credited before load and room are tested, so a full bag can still pass. With 2 of an ingredient
// and 1 product per exchange, a quantity of 3 frees 6 entries and adds 3. Conditions are not
// tested here.
int32_t TItem_Exchange::CheckExchange(const TExchangeRec &r, int32_t quantity) const {
  if (!zu_Role)
    return 1;
  const Tzu_Role &role = *zu_Role;
  int64_t removedWeight = 0, removedEntries = 0;
  for (const auto &g : r.Ingredients) {
    if (g.Item == 0)
      continue;
    const int64_t need = static_cast<int64_t>(g.Count) * quantity;
    if (!role.CompareItemCountEx(g.Item, 0, static_cast<int32_t>(need), true))
      return 1;
    removedWeight += need * ItemRecordOf(g.Item).weight();
    removedEntries += need;
  }
  if (static_cast<int64_t>(role.Money) < static_cast<int64_t>(r.Price) * quantity)
    return 1;
  const int64_t added = static_cast<int64_t>(r.ProductCount) * quantity;
  if (role.GetMaxLoad() < role.GetCarriedWeight() - removedWeight + added * ItemRecordOf(r.Product).weight())
    return 2;
  // Ending exactly at the limit is allowed, for the entries as for the load above.
  if (role.CountBagEntries(false) - removedEntries + added > kMaxBagEntries)
    return 2;
  return 0;
}

void TItem_Exchange::AskQuantity(int32_t row) {
  if (!zu_TextInputForm)
    return;
  // The row travels as the tag, and the answer looks the window up through the global, since it
  // may have been closed in the meantime.
  zu_TextInputForm->AskNumberWithTag(row, "  请输入欲兑换数量         1..99", 1, 99,
                                     [](bool ok, int32_t number, int32_t tag) {
                                       if (ok && Item_Exchange)
                                         Item_Exchange->Exchange(tag, number);
                                     });
}

void TItem_Exchange::Exchange(int32_t row, int32_t quantity) {
  const int32_t at = FirstShown + row;
  // These bounds protect the lookups below. The row counts from the first one shown: with
  // FirstShown 4, row 2 is Shown[6].
  if (row < 0 || row > 2 || at >= static_cast<int32_t>(Shown.size()) || quantity < 1 || quantity > 99)
    return;
  const TExchangeRec &q = Recipes.at(static_cast<std::size_t>(Shown[static_cast<std::size_t>(at)]));
  const int32_t result = CheckExchange(q, quantity);
  if (result != 0) {
    SystemNote(kExchangeResults[static_cast<std::size_t>(result)]);
    return;
  }
  // The success line waits for the server's answer to each request.
  std::string request = formkit::Bytes({0x96, 0x0F});
  PutU16LE(request, q.Id);
  // One request stands for one exchange, so a quantity of 5 queues the same bytes five times.
  for (int32_t i = 0; i < quantity; ++i)
    formkit::Queue(request);
}

void TItem_Exchange::OnAnswer(uint8_t result) {
  // An unknown result prints nothing, but the rows are refreshed all the same if the window is
  // open.
  if (result < kExchangeResults.size())
    SystemNote(kExchangeResults[result]);
  if (Item_Exchange)
    Item_Exchange->FillRows();
}

std::string TItem_Exchange::ConditionHint(const TExchangeRec &r) {
  std::string hint;
  for (std::size_t k = 0; k < 5; ++k) {
    const auto &c = r.Conditions[k];
    if (c.Type < 1 || c.Type > 5)
      continue;
    if (!hint.empty())
      hint += "_";
    // The last label is taken as it is, without formatting, because it has no place for the value.
    hint += k == 4 ? std::string(kExchangeLabels[4]) : Format(kExchangeLabels[k], static_cast<int32_t>(c.Value));
  }
  return hint;
}

void TItem_Exchange::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPictureRect(background_, true, {0, 0, 438, 399}, Left + 128, Top);
  canvas.DrawPictureRect(background_, true, {0, 0, 431, 349}, Left, Top + 55);
  canvas.DrawPictureRect(background_, true, {7, 7, 438, 349}, Left + 135, Top + 62);
  canvas.DrawPictureRect(background_, true, {0, 0, 431, 342}, Left, Top);
  ExchangeText(kFontSmall, Left + 20, Top + 12, Filter ? 0x0540 : 0xFFFF, Filter ? 0xFFE0 : 0, 80, "自动筛选", 1);
  ExchangeText(kFontLarge, Left + 232, Top + 12, 0xFC00, 0, 120, "兑换介面", 1);
  for (int32_t t = 1; t <= 7; ++t)
    ExchangeText(kFontLarge, Left + 65 * t, Top + 45, 0xFFE0, t == Tab ? 0xF800 : 0, 52,
                 kExchangeTabs[static_cast<std::size_t>(t - 1)], t == Tab ? 0 : 1);
  // A move of the scroll bar is noticed here, by comparing it with the last position seen. This
  // must precede the drawing below, which relies on FirstShown and the cells belonging together.
  if (ScrollBar->FirstRow != lastScroll_) {
    lastScroll_ = ScrollBar->FirstRow;
    FirstShown = std::clamp(lastScroll_, 0, std::max<int32_t>(0, static_cast<int32_t>(Shown.size()) - 1));
    FillRows();
  }
  if (Shown.empty()) {
    ExchangeText(kFontLarge, Left + 232, Top + 100, 0x001F, 0xFFE0, 200, "无兑换品项");
    return;
  }
  const uint32_t money = zu_Role ? zu_Role->Money : 0;
  for (int32_t r = 0; r < 3 && FirstShown + r < static_cast<int32_t>(Shown.size()); ++r) {
    const TExchangeRec &q = Recipes.at(static_cast<std::size_t>(Shown[static_cast<std::size_t>(FirstShown + r)]));
    const int32_t y = 100 * r;
    ExchangeText(kFontSmall, Left + 30, Top + 85 + y, 0xFFFF, 0, 80, "需求条件");
    int32_t n = 0;
    for (int32_t j = 0; j < 4; ++j) {
      // The visibility set by FillRows serves as the mark of a used ingredient slot.
      if (!IngredientCells[static_cast<std::size_t>(r)][static_cast<std::size_t>(j)]->Visible)
        continue;
      const auto &g = q.Ingredients[static_cast<std::size_t>(j)];
      // The first figure is what the role owns, the second what one exchange needs; the colour
      // changes when it falls short.
      const int32_t owned = zu_Role ? zu_Role->CountFreeItem(g.Item) : 0;
      ExchangeText(kFontLarge, Left + 70 + 60 * j, Top + 120 + y, 0xFC00, 0, 20, "+", 1);
      ExchangeText(kFontSmall, Left + 30 + 60 * j, Top + 150 + y, owned < g.Count ? 0xF800 : 0x001F, 0xFFE0, 60,
                   Format("%d/%d", owned, static_cast<int32_t>(g.Count)));
      ++n;
    }
    canvas.DrawItemIcon(Left + 30 + 60 * n, Top + 115 + y, true, ItemRecordOf(kMoneyIcon).iconNumber());
    ExchangeText(kFontLarge, Left + 70 + 60 * n, Top + 120 + y, 0xFC00, 0, 20, "=", 1);
    ExchangeText(kFontSmall, Left + 30 + 60 * n, Top + 150 + y, money < q.Price ? 0xF800 : 0x001F, 0xFFE0, 80,
                 std::to_string(q.Price));
    ExchangeText(kFontSmall, Left + 50 + 60 * (n + 1), Top + 150 + y, 0x001F, 0xFFE0, 60,
                 Format("X%d", static_cast<int32_t>(q.ProductCount)));
  }
}

void TItem_Exchange::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  const int32_t mx = handler.MouseX - Left, my = handler.MouseY - Top;
  if (mx >= 20 && mx <= 95 && my >= 12 && my <= 27)
    ExchangeText(kFontSmall, Left + 95, Top + 12, 0xFFFF, 0x001F, 200, "自动筛选可兑换物品", 1);
  for (int32_t r = 0; r < 3 && FirstShown + r < static_cast<int32_t>(Shown.size()); ++r) {
    const TExchangeRec &q = Recipes.at(static_cast<std::size_t>(Shown[static_cast<std::size_t>(FirstShown + r)]));
    for (int32_t j = 0; j < 4; ++j)
      if (IngredientCells[static_cast<std::size_t>(r)][static_cast<std::size_t>(j)]->Visible && mx >= 30 + 60 * j &&
          mx <= 66 + 60 * j && my >= 150 + 100 * r && my <= 165 + 100 * r)
        ExchangeText(kFontSmall, Left + 30 + 60 * j, Top + 170 + 100 * r, 0xFFFF, 0x001F, 150, "拥有数量/需求数量");
    if (mx >= 30 && mx <= 95 && my >= 85 + 100 * r && my <= 105 + 100 * r) {
      const std::string hint = ConditionHint(q);
      if (!hint.empty())
        ExchangeText(kFontSmall, Left + 105, Top + 85 + 100 * r, 0xFFFF, 0x001F, 8 * static_cast<int32_t>(hint.size()),
                     hint);
    }
  }
  // The bag and the money change while the window stands (a points
  // exchange, a trade, a pick-up): each row's button follows what can be
  // made now, not what could when the rows were filled.
  for (int32_t r = 0; r < 3 && FirstShown + r < static_cast<int32_t>(Shown.size()); ++r)
    MakeButtons[static_cast<std::size_t>(r)]->Visible =
        CanMake(Recipes.at(static_cast<std::size_t>(Shown[static_cast<std::size_t>(FirstShown + r)])));
  // The window takes the hover before its children are rendered, so a child under the mouse can
  // still replace it. The buttons were updated above for the same reason of order: their new state
  // shows in this frame.
  if (PtInRectXY({Left, Top, Left + Width, Top + Height}, handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

void TItem_Exchange::LeftDown(TShiftState, int32_t x, int32_t y) {
  const int32_t mx = x - Left, my = y - Top;
  // Tabs are 52 wide at steps of 65, so tab 2 covers 130..182 and a click in a gap changes
  // nothing. A chosen tab starts again at its first recipe.
  for (int32_t t = 1; t <= 7; ++t)
    if (mx >= 65 * t && mx <= 65 * t + 52 && my >= 45 && my <= 75) {
      Tab = t;
      FirstShown = 0;
    }
  if (mx >= 20 && mx <= 95 && my >= 12 && my <= 27)
    Filter = !Filter;
  // Runs on every click, even one that hits neither tab nor filter, so the filtered list is also
  // brought up to date with the bag and money.
  BuildList();
}

// Returns the recipe's position in Recipes plus 1, which leaves 0 free for no row. With FirstShown
// 3, a point 200 below the top lies in the second row's band 185..284 and gives Shown[4] + 1.
int32_t TItem_Exchange::LineAt(int32_t x, int32_t y) const {
  const int32_t mx = x - Left, my = y - Top;
  if (mx < 0 || mx >= 400)
    return 0;
  for (int32_t r = 0; r < 3; ++r) {
    const int32_t at = FirstShown + r;
    if (my >= 85 + 100 * r && my < 185 + 100 * r && at >= 0 && at < static_cast<int32_t>(Shown.size()))
      return Shown[static_cast<std::size_t>(at)] + 1;
  }
  return 0;
}

void TItem_Exchange::RightDown(TShiftState, int32_t x, int32_t y) {
  const int32_t line = LineAt(x, y);
  // The handler gets the number of the recipe in the whole file, independent of tab, filter and
  // scrolling.
  if (line != 0 && OnChooseLine)
    OnChooseLine(line);
}

} // namespace zu
