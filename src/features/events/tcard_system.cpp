/*
 * Runs a modal window in which the player fills card sets from the bag, claims set rewards and
 * reads the bonuses for completed sets. The constructor parses two data files into Sets and
 * Effects. Render then rebuilds the visible page on each frame from those tables, the role's bag
 * and CardAlbumFlags. LineSets links each list row to an index in Sets, and searching, selecting,
 * placing and claiming go through it. Placing or claiming only queues a request and leaves the
 * album flags alone, so the display changes once CardAlbumFlags does. Loading must precede filling
 * the lists, and the bag must be scanned before its grid is laid out.
 */
#include "features/events/tcard_system.h"

#include <algorithm>
#include <charconv>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/error_log.h"
#include "base/errors.h"
#include "base/le.h"
#include "base/pstring.h"
#include "data/session/card_album.h"
#include "data/session/stage_session.h"
#include "data/tables/zu_itemtable.h"
#include "gui/colours.h"
#include "gui/gui_types.h"
#include "gui/kits/trav_scrollbar.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "gui/widgets/tzu_listbox.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "platform/files.h"
#include "res/zu_file.h"
#include "world/role/zu_role.h"

namespace zu {

// Null while no window is open. OpenNew sets it only after construction succeeds, and the
// destructor clears it, so callbacks test it before touching the window.
TCard_System *Card_System = nullptr;

namespace {

// Render mixes offsets from Left and Top with fixed screen coordinates that assume this origin,
// such as 82, 123 for the list heading. Changing these values moves the background and the
// children but not those fixed pictures and texts.
constexpr int32_t kCardLeft = 65, kCardTop = 37;
// The values index pictures_, so their order must match the name list in the constructor entry for
// entry.
enum TCardPicture : std::size_t {
  kCardBG,
  kCardBr1,
  kCardF1,
  kCardF2,
  kCardF3,
  kCardBr3,
  kCardBox,
  kCardR1,
  kCardR2,
  kCardIc1,
  kCardTk,
  kCardR3
};

// A length-prefixed text field of `width` bytes (the length byte included).
std::string CardText(const char *b, std::size_t width) {
  // The length byte is read as unsigned and capped to the room left in the field: a length of 200
  // in a 21-byte field yields 20 characters, so a bad length cannot run into the next field.
  const std::size_t n = std::min<std::size_t>(static_cast<uint8_t>(b[0]), width - 1);
  return std::string(b + 1, n);
}

// A decimal field: the default when the text is not a number; a number that
// does not fit `max` (or is negative) damages the file.
int64_t CardNumber(const char *b, std::size_t width, int64_t fallback, int64_t max) {
  // Padding is trimmed first because from_chars accepts no leading spaces.
  const std::string text = Trim(CardText(b, width));
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be digits: "12a" stops early and gives the fallback, as does an empty
  // field.
  if (text.empty() || ec == std::errc::invalid_argument || end != text.data() + text.size())
    return fallback;
  // "70000" with a max of 65535 throws, and so does "-1". Overflow of int64 needs at least 19
  // digits, which the 21-byte money field has room for.
  if (ec == std::errc::result_out_of_range || v < 0 || v > max)
    throw EInOutError("Rkcard1.dat: a number does not fit its field");
  return v;
}

// A back colour of 0 also sets the last DrawText argument to true, so 0 cannot be passed as a
// background with that flag off.
void CardDrawText(int32_t x, int32_t y, uint16_t colour, const std::string &text, int32_t wrap = 300,
                  uint8_t font = kFontSmall, uint16_t back = 0) {
  GuiCanvas().DrawText(font, x, y, 0, colour, back, wrap, 16, text, back == 0);
}

// Both edges are inclusive, so a 36-pixel cell is tested from X to X + 35.
bool CardMouseIn(const Tzu_MenuHandler &h, int32_t l, int32_t t, int32_t r, int32_t b) {
  return h.MouseX >= l && h.MouseX <= r && h.MouseY >= t && h.MouseY <= b;
}

// The index is checked before the record is fetched. An id without a table entry gives an empty
// name, which a search can never match.
std::string CardItemName(uint16_t id) { return ItemIndexOf(id) != 0 ? ItemRecordOf(id).name() : std::string(); }

} // namespace

// ---- the cell ----

TCard_ItemImage::TCard_ItemImage(Tzu_GrBasic *owner) : Tzu_Image(owner) { Enabled = true; }

// Takes screen coordinates and keeps them in X and Y for drawing and mouse tests, while the bounds
// are relative to the parent. With the parent at 65, 37, a cell at 370, 355 gets bounds starting
// at 305, 318.
void TCard_ItemImage::PlaceAt(int32_t x, int32_t y) {
  X = x;
  Y = y;
  const int32_t ox = Parent ? Parent->Left : 0, oy = Parent ? Parent->Top : 0;
  SetBounds(x - ox, y - oy, 36, 36);
}

// Clears the contents and hides the cell but leaves BagCell and Framed alone, since those mark the
// cell's role for the window's whole life.
void TCard_ItemImage::Empty() {
  ItemId = Value = 0;
  Quality = 0;
  EntryIndex = -1;
  Visible = false;
}

void TCard_ItemImage::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  if (ItemId != 0) {
    // Icons of ids in the card range are moved 3 pixels right and 2 down; other items, such as
    // rewards, are drawn at the cell's corner.
    const int32_t shift = ItemId >= TCard_System::kFirstCard && ItemId <= TCard_System::kLastCard ? 1 : 0;
    GuiCanvas().DrawItemIcon(X + 3 * shift, Y + 2 * shift, true, ItemId);
    if (Hover.Due(false))
      ShowItemInfo(ItemId, Value, Quality, X, Y, -1);
  }
  // The window claims Hover for itself before it renders its children, so a cell under the mouse
  // replaces it here.
  if (CardMouseIn(handler, X, Y, X + 35, Y + 35))
    handler.Hover = this;
}

// The constructor marks only the bag grid cells with BagCell, so double-clicking a set or reward
// cell does nothing. The ItemId test also keeps PlaceCard from matching id 0 against an unused
// position of a set.
void TCard_ItemImage::DblClick() {
  if (Card_System && BagCell && ItemId != 0)
    Card_System->PlaceCard(this);
}

void TCard_ItemImage::MouseEnter() { Hover.Enter(); }

void TCard_ItemImage::MouseLeave() { Hover.Leave(); }

// ---- the window ----

std::vector<TCardSetRec> TCard_System::ParseSets(const std::string &bytes) {
  if (bytes.size() < 4)
    throw EInOutError("Rkcard1.dat too short");
  // The count is a little-endian 16-bit number at offset 2; the two bytes before it are not read.
  // Records start at offset 4, and bytes after the last announced record are ignored.
  const std::size_t count = GetU16LE(bytes.data() + 2);
  if (bytes.size() < 4 + count * kSetBytes)
    throw EInOutError("Rkcard1.dat holds fewer sets than it announces");
  std::vector<TCardSetRec> out(count);
  for (std::size_t i = 0; i < count; ++i) {
    const char *b = bytes.data() + 4 + i * kSetBytes;
    TCardSetRec &s = out[i];
    // Text that is not a number becomes 65535 here, not 0. For the item ids below the difference
    // matters, because 0 means an unused position while 65535 is treated as an id.
    s.SetId = static_cast<uint16_t>(CardNumber(b, 6, 65535, 65535));
    s.Name = CardText(b + 6, 21);
    for (std::size_t k = 0; k < TCardSetRec::kCards; ++k)
      s.Items[k] = static_cast<uint16_t>(CardNumber(b + 27 + 11 * k, 11, 65535, 65535));
    // The card fields of 11 bytes start at 27, and 27 + 14 * 11 = 181, so this is the field right
    // after the last card. Slot 14 of Items holds the first reward, not a card, and card loops
    // must stop before it.
    s.Items[14] = static_cast<uint16_t>(CardNumber(b + 181, 11, 65535, 65535));
    s.Reward1Count = static_cast<uint8_t>(CardNumber(b + 192, 11, 255, 255));
    s.Reward2Item = static_cast<uint16_t>(CardNumber(b + 203, 11, 65535, 65535));
    s.Reward2Count = static_cast<uint8_t>(CardNumber(b + 214, 11, 255, 255));
    s.Money = static_cast<int32_t>(CardNumber(b + 225, 21, 0, INT32_MAX));
    s.Description = CardText(b + 246, 161);
  }
  return out;
}

std::vector<TCardEffectRec> TCard_System::ParseEffects(const std::string &bytes) {
  if (bytes.size() < 4)
    throw EInOutError("Rkcard2.dat too short");
  const std::size_t count = GetU16LE(bytes.data() + 2);
  if (bytes.size() < 4 + count * kEffectBytes)
    throw EInOutError("Rkcard2.dat holds fewer effects than it announces");
  std::vector<TCardEffectRec> out(count);
  for (std::size_t i = 0; i < count; ++i) {
    const char *b = bytes.data() + 4 + i * kEffectBytes;
    TCardEffectRec &e = out[i];
    e.Required = GetU16LE(b + 2);
    e.Attr1 = static_cast<uint8_t>(b[4]);
    e.Value1 = GetU16LE(b + 5);
    e.Attr2 = static_cast<uint8_t>(b[7]);
    e.Value2 = GetU16LE(b + 8);
    // Attr2 may be 0, meaning the effect has no second part, but Attr1 may not. Checking here
    // keeps AttributeName from throwing later, when EffectLine runs during drawing.
    if (e.Attr1 < 1 || e.Attr1 > 23 || e.Attr2 > 23)
      throw EInOutError("Rkcard2.dat: an attribute outside 1..23");
  }
  return out;
}

const char *TCard_System::AttributeName(uint8_t attribute) {
  static constexpr std::array<const char *, 23> kNames = {
      "最大精", "最大气", "最大神", "最大内", "最大负重", "臂力",     "胆识",     "悟性",
      "福缘",   "定力",   "机敏",   "根骨",   "名声",     "江湖历练", "物理攻击", "物理防御",
      "爆击",   "闪避",   "抗流血", "抗混乱", "抗麻痹",   "抗内伤",   "抗一般毒"};
  if (attribute < 1 || attribute > kNames.size())
    throw ERangeError("card attribute outside 1..23");
  // Attributes count from 1 and the array from 0, so attribute 6 reads entry 5, 臂力.
  return kNames[attribute - 1u];
}

std::string TCard_System::EffectLine(const TCardEffectRec &e) {
  std::string line = "完成";
  // Pads the number to three places so the columns line up: 5 gets two spaces, 50 gets one and 100
  // none.
  if (e.Required < 10)
    line += " ";
  if (e.Required < 100)
    line += " ";
  line += std::to_string(e.Required) + "套　" + AttributeName(e.Attr1) + "+" + std::to_string(e.Value1);
  if (e.Attr2 != 0)
    line += std::string("_") + AttributeName(e.Attr2) + "+" + std::to_string(e.Value2);
  return line;
}

TCard_System::TCard_System() {
  Tzu_Form::SetBounds(kCardLeft, kCardTop, 700, 500);
  static constexpr std::array<const char *, 12> kPictures = {"Card_BG", "Card_Br1", "Card_F1", "Card_F2",
                                                             "Card_F3", "Card_br3", "Box001",  "Card_R1",
                                                             "Card_R2", "Card_ic1", "Card_Tk", "Card_R3"};
  TGuiCanvas &canvas = GuiCanvas();
  for (std::size_t i = 0; i < kPictures.size(); ++i)
    pictures_[i] = canvas.PictureIndex(kPictures[i]);
  // Runs before any child exists, because the effect and set lists are filled from these tables
  // further down. A damaged file throws out of the constructor from here, and OpenNew catches it.
  LoadTables();
  for (int32_t i = 0; i < kBagCells; ++i) {
    auto *cell = new TCard_ItemImage(this);
    cell->BagCell = 1;
    cell->Empty();
    BagCells.push_back(cell);
  }
  // Both vectors hold the same cell pointers. BagCells stays in creation order for ScanCardBag to
  // fill, while BagOrder is the display order that SortBag may change.
  BagOrder = BagCells;
  for (auto &cell : SetCells) {
    cell = new TCard_ItemImage(this);
    cell->Framed = 1;
    cell->Empty();
  }
  for (auto &cell : RewardCells) {
    cell = new TCard_ItemImage(this);
    cell->Framed = 1;
    cell->Empty();
  }
  SetList = new TScrollListBox(this);
  SetList->AutoSize = false;
  SetList->SetBounds(5, 120, 288, 270);
  SetList->SetRowGap(8);
  SetList->ScrollBar->VisibleRows = 10;
  SetList->NormalColor = 0xFFFF;
  SetList->SetVisible(true);
  SetList->Enabled = true;
  EffectList = new TScrollListBox(this);
  EffectList->AutoSize = false;
  EffectList->SetBounds(301, 120, 379, 325);
  EffectList->SetRowGap(9);
  EffectList->Selectable = false;
  EffectList->ScrollBar->VisibleRows = 12;
  EffectList->NormalColor = 0xFFFF;
  for (const TCardEffectRec &e : Effects)
    EffectList->AddItem(EffectLine(e));
  EffectList->SetVisible(false);
  BagScroll = new TRav_ScrollBar(this);
  BagScroll->SetTrackPicture("scr079");
  BagScroll->SetBackgroundPicture("scr079");
  BagScroll->SetThumbPicture("scr003");
  BagScroll->SetUpButtonPicture("scr077");
  BagScroll->SetDownButtonPicture("scr078");
  BagScroll->SetBounds(510, 352, 27, 70);
  BagScroll->PlaceUpButton(510, 332, 27, 29);
  BagScroll->PlaceDownButton(510, 455, 27, 28);
  BagScroll->PlaceThumb(510, 361, 27, 20);
  BagScroll->Relayout();
  BagScroll->VisibleRows = 4;
  // Matches what ScanCardBag computes for an empty bag, 0 / 5 + 3.
  BagScroll->SetItemCount(3);
  BagScroll->SetVisibleAll(true);
  SearchEditor = formkit::MakeEditor<Tzu_Editor>(this, 27, 405, 248, 34, "Card_Br2", 16);
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 670, 14, 16, 16, "cls002");
  // The click already closes the window through CloseAndFree, so the button's own hiding of its
  // owner is switched off.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [] { CloseAndFree(); };
  SetPageButton = formkit::MakeButton<Tzu_Button>(this, 40, 445, 114, 35, "Card_b3");
  SetPageButton->OnClick = [this] { ShowSetPage(); };
  EffectPageButton = formkit::MakeButton<Tzu_Button>(this, 163, 445, 114, 35, "Card_b4");
  EffectPageButton->OnClick = [this] { ShowEffectPage(); };
  ClaimButton = formkit::MakeButton<Tzu_Button>(this, 554, 445, 126, 35, "Card_b5");
  ClaimButton->OnClick = [this] { Claim(); };
  SearchButton = formkit::MakeButton<Tzu_Button>(this, 266, 405, 34, 34, "Card_b1");
  SearchButton->OnClick = [this] { Search(); };
  SortButton = formkit::MakeButton<Tzu_Button>(this, 515, 317, 12, 12, "scr009");
  SortButton->SetCaption("s");
  SortButton->OnClick = [this] { SortBag(); };
  for (Tzu_GrBasic *b : std::initializer_list<Tzu_GrBasic *>{SearchEditor, CloseButton, SetPageButton, EffectPageButton,
                                                             ClaimButton, SearchButton, SortButton}) {
    b->Visible = true;
    b->Enabled = true;
  }
  // The unfiltered list: row i shows set i.
  std::vector<int32_t> all(Sets.size());
  for (std::size_t i = 0; i < all.size(); ++i)
    all[i] = static_cast<int32_t>(i);
  FillSetList(all);
}

TCard_System::~TCard_System() {
  // The test keeps the destruction of a window that is not the current one from clearing the
  // pointer to the one that is.
  if (Card_System == this)
    Card_System = nullptr;
}

void TCard_System::OpenNew() {
  // Any earlier window goes first, so a failed load leaves no window open rather than the old one.
  CloseAndFree();
  TCard_System *w = nullptr;
  try {
    w = new TCard_System();
  } catch (const EInOutError &e) {
    LogError(e.what());
    return;
  }
  Card_System = w;
  formkit::Register(w);
  w->Open();
}

void TCard_System::LoadTables() {
  Sets.clear();
  Effects.clear();
  std::string bytes;
  // A missing file is not an error: without the set file both tables stay empty and the window
  // still opens, and without the effect file only the effects are empty. Only a file that exists
  // but is damaged throws.
  if (!ReadWholeFile(DataRoot + "dat\\Rkcard1.dat", bytes))
    return;
  Sets = ParseSets(bytes);
  if (ReadWholeFile(DataRoot + "dat\\Rkcard2.dat", bytes))
    Effects = ParseEffects(bytes);
}

void TCard_System::Open() {
  Visible = true;
  formkit::Focus(this);
  formkit::Modal(true, this);
}

void TCard_System::CloseAndFree() { formkit::CloseModalAndFreeGlobal(Card_System); }

// Counts the positions with a nonzero id and leaves out the reward in slot 14. An index outside
// Sets throws from at().
int32_t TCard_System::CardCount(std::size_t set) const {
  const TCardSetRec &s = Sets.at(set);
  return static_cast<int32_t>(
      std::count_if(s.Items.begin(), s.Items.begin() + TCardSetRec::kCards, [](uint16_t id) { return id != 0; }));
}

int32_t TCard_System::PlacedCount(std::size_t set) const {
  const TCardSetRec &s = Sets.at(set);
  int32_t placed = 0;
  // Flags are numbered by the set's index in the file, 16 per set, with positions counted from 1:
  // the third card of set 2 is 2 * 16 + 3 = 35. Reordering the records would therefore change
  // which flags a set reads. Reward claims are looked up by SetId instead.
  for (std::size_t k = 0; k < TCardSetRec::kCards; ++k)
    if (s.Items[k] != 0 && CardAlbumFlags.IsCardPlaced(static_cast<int32_t>(set) * 16 + static_cast<int32_t>(k) + 1))
      ++placed;
  return placed;
}

// A set without cards compares 0 with 0 and passes, which is why Render also asks for a placed
// card before drawing the completion mark.
bool TCard_System::IsComplete(std::size_t set) const { return PlacedCount(set) == CardCount(set); }

int32_t TCard_System::CompletedSets() const {
  int32_t n = 0;
  for (std::size_t i = 0; i < Sets.size(); ++i)
    n += IsComplete(i) ? 1 : 0;
  return n;
}

// A complete set shows its name alone. Otherwise the name is padded to 24 bytes and the progress
// follows, so an 8-byte name gets 16 spaces and then, say, 3/14. Parsed names have at most 20
// bytes, so there is always a gap.
std::string TCard_System::SetLine(std::size_t set) const {
  const TCardSetRec &s = Sets.at(set);
  if (IsComplete(set))
    return s.Name;
  std::string name = s.Name;
  if (name.size() < 24)
    name.append(24 - name.size(), ' ');
  return name + std::to_string(PlacedCount(set)) + "/" + std::to_string(CardCount(set));
}

// Returns an index into Sets, not a row number. With no valid row selected it falls back to the
// first listed set, so -1 comes back only when the list is empty, and callers must test for it.
int32_t TCard_System::SelectedSet() const {
  if (LineSets.empty())
    return -1;
  const int32_t line = SetList->Selected;
  if (line < 0 || line >= static_cast<int32_t>(LineSets.size()))
    return LineSets[0];
  return LineSets[static_cast<std::size_t>(line)];
}

void TCard_System::FillSetList(const std::vector<int32_t> &sets) {
  // The selection is kept as a row number, not as a set: if row 3 was selected, row 3 of the new
  // list is selected, whatever set it shows. A row beyond the new end becomes -1.
  const int32_t keep = SetList->Selected;
  SetList->Clear();
  // LineSets must be replaced together with the rows, because Render writes SetList->Items by
  // LineSets index.
  LineSets = sets;
  for (const int32_t set : sets)
    SetList->AddItem(SetLine(static_cast<std::size_t>(set)));
  SetList->Selected = keep >= 0 && keep < static_cast<int32_t>(sets.size()) ? keep : -1;
}

// Rebuilds the cells from the role's bag 3 and packs the cards to the front, so cell n holds the
// nth card found and EntryIndex remembers its bag slot. Without a role all cells stay empty.
void TCard_System::ScanCardBag() {
  for (TCard_ItemImage *cell : BagCells)
    cell->Empty();
  int32_t n = 0;
  if (zu_Role)
    for (int32_t i = 0; i < kBagCells; ++i) {
      const TRoleItemEntry &e = zu_Role->Bags[3][i];
      if (e.ItemId < kFirstCard || e.ItemId > kLastCard)
        continue;
      TCard_ItemImage *cell = BagCells[static_cast<std::size_t>(n++)];
      cell->EntryIndex = i;
      cell->ItemId = e.ItemId;
      cell->Value = e.Value;
      cell->Quality = e.Extra;
    }
  // Render calls this on every frame of the set page, so the scrollbar is touched only when the
  // count or its rows differ. Twelve cards give 12 / 5 + 3 = 5 rows.
  if (n != BagCardCount || BagScroll->RowCount != n / 5 + 3) {
    BagCardCount = n;
    BagScroll->SetItemCount(n / 5 + 3);
  }
}

// Switches both pages at once, since the effect list is shown exactly when the bag controls are
// not. Cells without an item stay hidden either way.
void TCard_System::SetBagControlsVisible(bool visible) {
  for (TCard_ItemImage *cell : BagCells)
    cell->Visible = visible && cell->ItemId != 0;
  for (TCard_ItemImage *cell : SetCells)
    cell->Visible = visible && cell->ItemId != 0;
  for (TCard_ItemImage *cell : RewardCells)
    cell->Visible = visible && cell->ItemId != 0;
  ClaimButton->Visible = visible;
  BagScroll->SetVisibleAll(visible);
  SortButton->Visible = visible;
  EffectList->SetVisible(!visible);
}

void TCard_System::ShowEffectPage() {
  Page = kEffectPage;
  SetBagControlsVisible(false);
}

// Also drops any search: the full list returns and the search text is cleared, while the selected
// row number survives through FillSetList.
void TCard_System::ShowSetPage() {
  Page = kSetPage;
  std::vector<int32_t> all(Sets.size());
  for (std::size_t i = 0; i < all.size(); ++i)
    all[i] = static_cast<int32_t>(i);
  FillSetList(all);
  SearchEditor->Clear();
  SetBagControlsVisible(true);
}

// Finds sets by the names of their cards, not by the set's own name, matching any part of the name
// after both sides are put in upper case. An empty search leaves the list as it is.
void TCard_System::Search() {
  const std::string wanted = SearchEditor->Text;
  if (wanted.empty())
    return;
  const std::string upper = UpperCase(wanted);
  std::vector<int32_t> found;
  for (std::size_t i = 0; i < Sets.size(); ++i)
    for (std::size_t k = 0; k < TCardSetRec::kCards; ++k) {
      const uint16_t id = Sets[i].Items[k];
      if (id != 0 && UpperCase(CardItemName(id)).find(upper) != std::string::npos) {
        found.push_back(static_cast<int32_t>(i));
        // One matching card is enough; going on would list the same set twice.
        break;
      }
    }
  if (found.empty()) {
    SystemNote(Format("找不到需要%s的套组", wanted));
    // With no match the full list is shown rather than an empty one, so SelectedSet still has
    // something to return.
    for (std::size_t i = 0; i < Sets.size(); ++i)
      found.push_back(static_cast<int32_t>(i));
  }
  FillSetList(found);
  SetList->Selected = 0;
}

void TCard_System::SortBag() {
  // Filled cells come before empty ones, then higher ids first: 10, 0, 30 becomes 30, 10, 0. The
  // stable sort keeps equal cards in their previous order. Only the pointers in BagOrder move.
  std::stable_sort(BagOrder.begin(), BagOrder.end(), [](const TCard_ItemImage *a, const TCard_ItemImage *b) {
    const bool ca = a->ItemId != 0, cb = b->ItemId != 0;
    if (ca != cb)
      return ca;
    return a->ItemId > b->ItemId;
  });
}

void TCard_System::Claim() {
  const int32_t set = SelectedSet();
  if (set < 0)
    return;
  const TCardSetRec &s = Sets[static_cast<std::size_t>(set)];
  if (CardAlbumFlags.IsSetRewardClaimed(s.SetId)) {
    SystemNote("奖励已经领过了");
    return;
  }
  // Checked after the claimed flag, so a claimed set reports that its reward was taken, whatever
  // its cards.
  if (!IsComplete(static_cast<std::size_t>(set))) {
    SystemNote("套卡尚未搜集完成");
    return;
  }
  // The request is the bytes 12 and 4 followed by the SetId from the file, low byte first: id 300
  // is sent as 44, 1.
  std::string r = formkit::Bytes({12, 4});
  PutU16LE(r, s.SetId);
  formkit::Queue(r);
}

void TCard_System::PlaceCard(TCard_ItemImage *cell) {
  const int32_t set = SelectedSet();
  if (set < 0 || !cell)
    return;
  const TCardSetRec &s = Sets[static_cast<std::size_t>(set)];
  const std::string item = CardItemName(cell->ItemId);
  // Position counted from 1, so 0 can mean that the card is not in this set. The loop does not
  // stop at a match, so an id listed at positions 2 and 5 gives 5.
  int32_t place = 0;
  for (std::size_t k = 0; k < TCardSetRec::kCards; ++k)
    if (s.Items[k] == cell->ItemId)
      place = static_cast<int32_t>(k) + 1;
  if (place == 0) {
    SystemNote(Format("%s不属于%s", item, s.Name));
    return;
  }
  if (CardAlbumFlags.IsCardPlaced(set * 16 + place)) {
    SystemNote(Format("%s已经存在于%s中", item, s.Name));
    return;
  }
  LastCell = cell;
  if (!zu_OKCancelForm)
    return;
  // The answer arrives later, when the selection may have changed or the window may be gone. The
  // id is therefore copied into the callback instead of the reference s, and the callback checks
  // Card_System again.
  const uint16_t setId = s.SetId;
  zu_OKCancelForm->AskWithTag(place, Format("你确定要把[%s]加入[%s]", item, s.Name), [setId](bool ok, int32_t k) {
    if (!ok || !Card_System || !Card_System->LastCell || !Card_System->LastCell->BagCell)
      return;
    std::string r = formkit::Bytes({12, 5});
    PutU16LE(r, setId);
    // The position travels as a single byte after the SetId; it comes back from the dialog as the
    // tag passed in above.
    r.push_back(static_cast<char>(k));
    formkit::Queue(r);
  });
}

void TCard_System::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  TGuiCanvas &canvas = GuiCanvas();
  const auto pic = [this](TCardPicture p) { return pictures_[p]; };
  // Showing the window shows every child: the page decides again.
  const bool setPage = Page == kSetPage;
  if (EffectList->Visible == setPage)
    EffectList->SetVisible(!setPage);
  if (BagScroll->Visible != setPage)
    BagScroll->SetVisibleAll(setPage);
  ClaimButton->Visible = setPage;
  SortButton->Visible = setPage;
  if (!setPage)
    SetBagControlsVisible(false);
  canvas.DrawPicture(pic(kCardBG), true, Left, Top);
  canvas.DrawPicture(pic(kCardBr1), true, Left + 10, Top + 10);
  canvas.DrawPicture(pic(kCardF1), true, 82, 123);
  CardDrawText(90, 133, colours::kYellow, "套组名称　　　　　　　　状态");
  // Row texts are rebuilt on each frame because the progress in them comes from the album flags,
  // which can change while the window is open.
  for (std::size_t line = 0; line < LineSets.size(); ++line)
    SetList->Items[line] = SetLine(static_cast<std::size_t>(LineSets[line]));
  const int32_t completed = CompletedSets();
  if (Page == kEffectPage) {
    // Effects whose required number of sets has been reached get the gold colour tag in front.
    // Both sizes bound the loop, since the rows were created from Effects in the constructor.
    for (std::size_t i = 0; i < Effects.size() && i < EffectList->Items.size(); ++i)
      EffectList->Items[i] = (Effects[i].Required <= completed ? "[[[fontcolor=Gold]]]" : "") + EffectLine(Effects[i]);
    canvas.DrawPicture(pic(kCardF3), true, 371, 123);
    CardDrawText(386, 133, colours::kYellow, "完成套组");
    CardDrawText(477, 133, colours::kYellow, "附加效果");
    CardDrawText(530, 487, colours::kYellow, Format("已完成套组：%d/%d", completed, static_cast<int32_t>(Sets.size())),
                 300, kFontLarge);
    if (CardMouseIn(handler, 530, 487, 700, 511))
      CardDrawText(530, 487, 0x07E0, "完成套组以领取奖励成功为基准", 300, kFontSmall, 0xF800);
  }
  const int32_t set = SelectedSet();
  if (Page == kSetPage) {
    canvas.DrawPicture(pic(kCardF2), true, 371, 123);
    CardDrawText(391, 133, colours::kYellow, "套组介绍与内容");
    canvas.DrawPicture(pic(kCardBr3), true, 620, 357);
    CardDrawText(625, 387, colours::kYellow, "奖　励", 20);
    if (set >= 0)
      CardDrawText(391, 163, 0xFFFF, Sets[static_cast<std::size_t>(set)].Description, 350);
    for (int32_t r = 0; r < 4; ++r)
      for (int32_t c = 0; c < 5; ++c)
        canvas.DrawPicture(pic(kCardBox), true, 370 + 40 * c, 355 + 40 * r);
    // Must run before the grid is laid out: it empties and hides all bag cells, so only those
    // placed below become visible and cards scrolled out of view stay hidden.
    ScanCardBag();
    const std::size_t from = static_cast<std::size_t>(std::max(0, 5 * BagScroll->FirstRow));
    // Four rows of five cells are shown, starting at the scrollbar's first row. For j = 7 the cell
    // lands in column 2, row 1, at 450, 395.
    for (std::size_t j = 0; j < 20 && from + j < BagOrder.size(); ++j) {
      TCard_ItemImage *cell = BagOrder[from + j];
      if (cell->ItemId == 0)
        break;
      cell->PlaceAt(370 + 40 * static_cast<int32_t>(j % 5), 355 + 40 * static_cast<int32_t>(j / 5));
      cell->Visible = true;
    }
    // Hidden first, because the selected set may use fewer positions than the one shown before.
    for (TCard_ItemImage *cell : SetCells)
      cell->Visible = false;
    for (TCard_ItemImage *cell : RewardCells)
      cell->Visible = false;
    if (set >= 0) {
      const TCardSetRec &s = Sets[static_cast<std::size_t>(set)];
      for (int32_t k = 1; k <= 14; ++k) {
        const uint16_t id = s.Items[static_cast<std::size_t>(k - 1)];
        if (id == 0)
          continue;
        TCard_ItemImage *cell = SetCells[static_cast<std::size_t>(k - 1)];
        cell->ItemId = id;
        // Seven cards per row, 50 pixels apart: k = 9 lands at 441, 281. The frame drawn below
        // tells placed cards from missing ones, while the icon itself comes later from
        // RenderChildren.
        cell->PlaceAt(391 + 50 * ((k - 1) % 7), 231 + 50 * ((k - 1) / 7));
        const bool placed = CardAlbumFlags.IsCardPlaced(set * 16 + k);
        canvas.DrawPictureRect(pic(placed ? kCardR1 : kCardR2), true, {0, 0, 42, 42}, cell->X, cell->Y);
        cell->Visible = true;
      }
      const std::array<std::pair<uint16_t, uint8_t>, 2> rewards = {
          {{s.Items[14], s.Reward1Count}, {s.Reward2Item, s.Reward2Count}}};
      for (std::size_t i = 0; i < rewards.size(); ++i) {
        if (rewards[i].first == 0)
          continue;
        // Each reward has a fixed row, at 356 and 396, with money at 436, so a missing reward
        // leaves a gap instead of moving the others up.
        const int32_t y = 356 + 40 * static_cast<int32_t>(i);
        canvas.DrawPicture(pic(kCardBox), true, 646, y);
        RewardCells[i]->ItemId = rewards[i].first;
        RewardCells[i]->PlaceAt(648, y + 2);
        RewardCells[i]->Visible = true;
        CardDrawText(688, y + 12, colours::kYellow, "x" + std::to_string(rewards[i].second));
      }
      if (s.Money != 0) {
        canvas.DrawPicture(pic(kCardBox), true, 646, 436);
        canvas.DrawPicture(pic(kCardIc1), true, 648, 438);
        CardDrawText(688, 448, colours::kYellow, "x" + std::to_string(s.Money));
      }
    }
  }
  // Must come before RenderChildren, or the window would take Hover back from the cell or button
  // under the mouse.
  if (PtInRectXY({Left, Top, Left + Width, Top + Height}, handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
  // Drawn after the children so that the claimed picture lies over the reward cells.
  if (Page == kSetPage && set >= 0 && CardAlbumFlags.IsSetRewardClaimed(Sets[static_cast<std::size_t>(set)].SetId))
    canvas.DrawPicture(pic(kCardR3), true, 670, 367);
  // Marks complete sets among the ten visible rows, also on top of the children. Rows are 23
  // pixels apart, so the third visible row is marked at y = 162 + 2 * 23 = 208.
  const int32_t first = SetList->FirstRow();
  for (int32_t line = first; line < first + 10 && line < static_cast<int32_t>(LineSets.size()); ++line) {
    const auto s = static_cast<std::size_t>(LineSets[static_cast<std::size_t>(line)]);
    if (PlacedCount(s) > 0 && IsComplete(s))
      canvas.DrawPicture(pic(kCardTk), true, 282, 162 + 23 * (line - first));
  }
}

} // namespace zu
