/*
 * Builds the inventory window and keeps its cells, tabs and scroll bar in step with the role's
 * bags. The form's ID doubles as the current tab and selects the TopRow and MaxTopRow entries
 * behind the scroll bar, whose position ScrollChanged writes back. Open compacts the bags,
 * recomputes the pages and picks the layout; Paint then places the pouch row by that layout.
 * CreateItemWindows and FreeItemWindows bound the lifetime of the window and its tooltip.
 */
#include "items/inventory/tzu_itemform.h"

#include <algorithm>

#include "base/chat_out.h"
#include "base/errors.h"
#include "data/session/life_skill_state.h"
#include "data/settings/zu_gameset.h"
#include "data/tables/zu_itemtable.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_listbox.h"
#include "gui/widgets/tzu_tabbutton.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/zu_listwindow.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "items/item_battle_links.h"
#include "items/zu_itemcommon.h"
#include "text/textmode.h"
#include "world/role/zu_role.h"

namespace zu {

// Owned through CreateItemWindows and FreeItemWindows; null whenever the window does not exist, so
// users test it first.
Tzu_ItemForm *zu_ItemForm = nullptr;

namespace {

// The places of layout 2 (tall, no pouch); layout 1 moves the tabs, cells,
// scroll bar and sort button 13 up and the equipment 35 up.
constexpr std::array<TPoint, 8> kEquipPlaces = {TPoint{322, 129}, TPoint{371, 132}, TPoint{379, 220}, TPoint{325, 249},
                                                TPoint{327, 188}, TPoint{399, 177}, TPoint{398, 260}, TPoint{392, 300}};

constexpr uint16_t kYellow = 0xFFE0;
constexpr uint16_t kNearBlack = 0x0841;
constexpr const char *kBagLabel = "百纳袋";

// Without a role nothing counts as held, which makes UpdateLayout fall back to layout 2.
bool HoldsItem(uint16_t itemId) { return zu_Role && zu_Role->CompareItemCount(itemId, 0, 1); }

} // namespace

const std::string &EquipSlotName(int32_t slot) {
  static const std::array<std::string, 9> kNames = {"头盔", "颈",   "衣服", "披风", "左手",
                                                    "右手", "护腕", "戒子", "靴子"};
  // Slots count from 1, so slot 1 reads kNames[0] and slot 9 reads kNames[8]; 0 and 10 throw.
  if (slot < 1 || slot > 9)
    throw ERangeError("equipment slot out of range");
  return kNames[static_cast<size_t>(slot - 1)];
}

// ---- construction ----

Tzu_ItemForm::Tzu_ItemForm() {
  SetBounds(150, 30, 523, 458);
  Enabled = true;
  Picture = GuiCanvas().PictureIndex("frm004");
  // ID is the current tab, counted from 1. It has to agree with the tab button selected in the
  // loop below, which is the first one.
  ID = 1;

  static const char *const kTabs[4] = {"tab001", "tab002", "tab003", "tab004"};
  static const char *const kTabsSimplified[4] = {"tab001s", "tab002s", "tab003s", "tab004s"};
  const bool simplified = IsSimplifiedText(false);
  for (int32_t i = 0; i < 4; ++i) {
    auto *tab = new Tzu_TabButton(this);
    tab->ID = i + 1;
    tab->Visible = true;
    tab->Picture = GuiCanvas().PictureIndex(simplified ? kTabsSimplified[i] : kTabs[i]);
    // TabClicked receives no tab number and reads the form's ID, so ID must already hold the new
    // tab when this runs.
    tab->OnClick = [this] { TabClicked(); };
    tab->SetSelected(i == 0);
    TabButtons[static_cast<size_t>(i)] = tab;
  }
  for (int32_t n = 0; n < 20; ++n) {
    auto *cell = new Tzu_ItemImage(this);
    // Bag cells count from 0, unlike the tabs, because CellDblClicked uses its argument as an
    // index into BagCells.
    cell->ID = n;
    cell->OnDblClick = [this](int32_t id) { CellDblClicked(id); };
    cell->OnDrop = [this](Tzu_Image *source, TObject *target) { BagCellDropped(source, target); };
    BagCells[static_cast<size_t>(n)] = cell;
  }
  // kEquipSlots, EquipCells and kEquipPlaces run in parallel: index k means the same cell in all
  // three, so a change of order must be made in each.
  for (size_t k = 0; k < kEquipSlots.size(); ++k) {
    auto *cell = new Tzu_EquipImage(this);
    cell->ID = kEquipSlots[k];
    cell->Visible = true;
    cell->Enabled = true;
    cell->OnDrop = [this](Tzu_Image *source, TObject *target) { EquipCellDropped(source, target); };
    EquipCells[k] = cell;
  }
  for (int32_t j = 0; j < 7; ++j) {
    auto *cell = new TRav_PocketImage(this);
    cell->ID = j;
    cell->Visible = true;
    cell->Enabled = true;
    cell->OnDrop = [this](Tzu_Image *source, TObject *target) { PouchCellDropped(source, target); };
    PouchCells[static_cast<size_t>(j)] = cell;
  }

  ScrollBar = new Tzu_ScrollBar(this);
  ScrollBar->Visible = true;
  ScrollBar->UpPicture = GuiCanvas().PictureIndex("scr001");
  ScrollBar->DownPicture = GuiCanvas().PictureIndex("scr002");
  ScrollBar->ThumbPicture = GuiCanvas().PictureIndex("scr003");
  ScrollBar->ArrowWidth = 18;
  ScrollBar->ArrowHeight = 20;
  ScrollBar->ThumbWidth = 24;
  ScrollBar->ThumbLength = 20;
  ScrollBar->TrackWidth = 10;
  ScrollBar->TrackLength = 110;
  ScrollBar->ArrowStep = 1;
  ScrollBar->PageStep = 4;
  ScrollBar->OnChange = [this] { ScrollChanged(); };

  SortButton = new Tzu_Button(this);
  SortButton->Visible = true;
  SortButton->Picture = GuiCanvas().PictureIndex("scr009");
  SortButton->OnClick = [] {
    if (zu_Role)
      zu_Role->SortBags();
  };

  CloseButton = new Tzu_CloseButton(this);
  CloseButton->SetBounds(432, 70, 16, 16);
  CloseButton->Visible = true;
  CloseButton->Picture = GuiCanvas().PictureIndex("cls002");
  CloseButton->OnClick = [this] { CloseClicked(); };

  BagButton = new Tzu_Button(this);
  BagButton->Picture = GuiCanvas().PictureIndex("btn176");
  BagButton->OnClick = [this] { BagButtonClicked(); };
  BagButton->OnMouseEnter = [this] { BagHintOn(); };
  BagButton->OnMouseLeave = [this] { BagHintOff(); };

  // This must follow the creation of the tabs, cells, scroll bar and sort button, since it
  // dereferences all of them.
  ArrangeEquipSlots(2);
  // The pouch cells stay Visible throughout; empty bounds are what take them out of the window in
  // layout 2.
  for (TRav_PocketImage *cell : PouchCells)
    cell->SetBounds(0, 0, 0, 0);
  BagButton->SetBounds(260, 345, 36, 36);
}

Tzu_ItemForm::~Tzu_ItemForm() {
  // Only the instance the global points to clears it, so destroying another form leaves the global
  // alone.
  if (zu_ItemForm == this)
    zu_ItemForm = nullptr;
}

// Callers subtract 1 and index arrays with the result, so an ID outside 1 to 4 throws here instead
// of reaching them.
int32_t Tzu_ItemForm::CurrentTab() const {
  if (ID < 1 || ID > 4)
    throw ERangeError("inventory tab out of range");
  return ID;
}

// Bags count from 1. Bag 0 turns into a huge index after the cast, which at() rejects with an
// exception.
int32_t Tzu_ItemForm::TopRowOf(int32_t bag) const { return TopRow.at(static_cast<size_t>(bag - 1)); }

// ---- layout and pages ----

void Tzu_ItemForm::ArrangeEquipSlots(int32_t layout) {
  // An unknown layout number leaves every position as it was.
  if (layout != 1 && layout != 2)
    return;
  // In layout 1 the tabs move from 139 to 126, and the first equipment cell from 129 to 94.
  const int32_t up = layout == 1 ? 13 : 0;
  const int32_t equipUp = layout == 1 ? 35 : 0;
  TabTop = 139 - up;
  for (int32_t i = 0; i < 4; ++i)
    TabButtons[static_cast<size_t>(i)]->SetBounds(28 + 50 * (i + 1), TabTop, 56, 20);
  // Five cells to a row, 40 pixels apart: in layout 2, cell 7 is column 2 of row 1 and lands at x
  // 161, y 203.
  for (int32_t n = 0; n < 20; ++n)
    BagCells[static_cast<size_t>(n)]->SetBounds(81 + 40 * (n % 5), 163 - up + 40 * (n / 5), 36, 36);
  for (size_t k = 0; k < EquipCells.size(); ++k)
    EquipCells[k]->SetBounds(kEquipPlaces[k].X, kEquipPlaces[k].Y - equipUp, 36, 36);
  ScrollBar->SetBounds(281, 159 - up, 26, 166);
  SortButton->SetBounds(288, 143 - up, 12, 12);
  SortButton->SetCaption("s");
  // The caption sits at the button's left edge, bottom-aligned.
  SortButton->CaptionX = SortButton->Left;
  SortButton->CaptionY = SortButton->Top + SortButton->Height - SortButton->GlyphHeight;
}

// Reads the Layout that UpdateLayout stored, and Paint calls it each time, so a layout change
// moves the pouch row at the next drawing.
void Tzu_ItemForm::PlacePouchRow() {
  if (Layout == 1) {
    for (int32_t j = 0; j < 7; ++j)
      PouchCells[static_cast<size_t>(j)]->SetBounds(119 + 40 * j, 335, 36, 36);
    BagButton->SetBounds(410, 337, 36, 36);
  } else {
    for (TRav_PocketImage *cell : PouchCells)
      cell->SetBounds(0, 0, 0, 0);
    BagButton->SetBounds(260, 345, 36, 36);
  }
}

void Tzu_ItemForm::UpdatePages() {
  const int32_t map = items::OwnMap();
  // Tabs 3 and 4 are not offered on these two maps. The switch comes first so that the scroll
  // range set at the end belongs to the tab actually shown.
  if ((map == 1750 || map == 1751) && (ID == 3 || ID == 4))
    ID = 1;
  for (int32_t bag = 1; bag <= 4; ++bag) {
    // UsedCount is indexed by the bag number from 1, while the row arrays start at 0. The clamp
    // keeps a bad count from producing a negative or oversized row total.
    const int32_t used = zu_Role ? std::clamp(zu_Role->UsedCount[bag], 0, kBagEntries) : 0;
    // Rounds up to whole rows of five: 11 used entries make 3 rows, so the top row may go up to 2,
    // which leaves the last row alone at the top. An empty bag gives 0.
    const int32_t rows = (used + 4) / 5;
    int32_t &maxTop = MaxTopRow[static_cast<size_t>(bag - 1)];
    maxTop = std::max(rows - 1, 0);
    int32_t &top = TopRow[static_cast<size_t>(bag - 1)];
    // When a bag has shrunk, its remembered scroll position is pulled back to the last row that
    // still exists.
    top = std::min(top, maxTop);
  }
  const int32_t tab = CurrentTab();
  ScrollBar->SetRange(0, MaxTopRow[static_cast<size_t>(tab - 1)], TopRow[static_cast<size_t>(tab - 1)]);
}

// Holding the belt pouch selects layout 1, with its own picture and room for the pouch row.
// Picture, cell positions and Layout must change together, or the cells would no longer fit the
// drawn frame.
void Tzu_ItemForm::UpdateLayout() {
  if (HoldsItem(kBeltPouch)) {
    Picture = GuiCanvas().PictureIndex("Nfrm004");
    ArrangeEquipSlots(1);
    Layout = 1;
  } else {
    Picture = GuiCanvas().PictureIndex("frm004");
    ArrangeEquipSlots(2);
    Layout = 2;
  }
}

void Tzu_ItemForm::UpdateAidFlag() { HasStrengthenAid = zu_Role && zu_Role->CountItem(kStrengthenAid) > 0; }

// The bags are compacted before UpdatePages reads their used counts, so the scroll ranges describe
// the bags as they are after that call. Each of role, menu handler and life skill state may be
// absent, and its step is then skipped.
void Tzu_ItemForm::Open() {
  if (zu_Role)
    zu_Role->CompactBags();
  UpdatePages();
  if (zu_MenuHandler)
    zu_MenuHandler->SetFocus(this);
  // A window hidden by its close button may still hold the focus, which the
  // focus change then leaves as it is.
  if (!Visible)
    SetVisible(true);
  // The command menu is hidden when the inventory opens, so the two do not stay up together.
  if (zu_MenuHandler && zu_CommandForm && zu_CommandForm->Visible)
    zu_MenuHandler->SetFormVisible(zu_CommandForm.get(), false);
  // The other character windows (a state window and its kin) are not part of
  // this client: there is nothing else to hide.
  UpdateLayout();
  UpdateAidFlag();
  if (LifeSkillState()) {
    LifeSkillState()->RecalcEquipAttackDefence(0);
    LifeSkillState()->RecalcEquipExtraBonuses(0);
  }
}

void Tzu_ItemForm::TabClicked() {
  const int32_t tab = CurrentTab();
  // Compares against the tab read before UpdatePages, which may still move ID back to 1.
  for (Tzu_TabButton *b : TabButtons)
    b->SetSelected(b->ID == tab);
  UpdatePages();
  ScrollBar->SetRange(0, MaxTopRow[static_cast<size_t>(CurrentTab() - 1)],
                      TopRow[static_cast<size_t>(CurrentTab() - 1)]);
}

// Each tab keeps its own top row, so coming back to a tab restores where it was scrolled.
void Tzu_ItemForm::ScrollChanged() { TopRow[static_cast<size_t>(CurrentTab() - 1)] = ScrollBar->Position; }

void Tzu_ItemForm::CellDblClicked(int32_t cell) {
  // Remembers the item for CanPutRememberedOnBar; at() throws for a cell number outside the grid.
  RememberedItemId = BagCells.at(static_cast<size_t>(cell))->GetEntry().itemId;
}

bool Tzu_ItemForm::CanPutRememberedOnBar() { return CanPutOnShortcutBar(RememberedItemId); }

// Puts up to count matching bag entries on the shortcut bar, one PutOnShortcutBar call for each. A
// cancelled dialog, a count of 0 or less, or a missing role changes nothing.
void Tzu_ItemForm::ShortcutCountEntered(bool ok, int32_t count) {
  if (!ok || count <= 0 || !zu_Role)
    return;
  count = std::min(count, CurrentCount);
  // The item bar's own page, not the command bar's: binding may spread over
  // several pages, and the bar comes back to the one it showed.
  const uint16_t shownPage = zu_GameSet ? zu_GameSet->shortcutSlotPage : 1;
  // An item that belongs to none of the bags 1 to 4 binds nothing, yet the shortcut page is still
  // stored and reloaded below.
  const int32_t bag = Tzu_Role::BagOfItem(CurrentItemId);
  if (bag >= 1 && bag <= 4) {
    // For these items the id alone is not enough: value and quality must also equal the remembered
    // ones, so a different piece with the same id is passed over.
    const bool exact = (bag == 1 || bag == 2) && SpecialItemClassOf(CurrentItemId) == 1;
    const int32_t used = std::clamp(zu_Role->UsedCount[bag], 0, kBagEntries);
    int32_t bound = 0;
    // Ends at the wanted number or at the end of the bag. Asking for 5 with only 3 free matches
    // binds 3.
    for (int32_t i = 0; i < used && bound < count; ++i) {
      const TRoleItemEntry &e = zu_Role->Bags[bag][i];
      if (exact && (e.ItemId != CurrentItemId || e.Value != CurrentValue || e.Extra != CurrentQuality))
        continue;
      const uint8_t state = e.StateOnly();
      // An entry normally has to be in state 0; bag 3 also accepts state 4.
      const bool free = bag == 3 ? (state == 0 || state == 4) : state == 0;
      if (free && e.ItemId == CurrentItemId) {
        zu_Role->PutOnShortcutBar(bag, i);
        ++bound;
      }
    }
  }
  // The order matters: store the page that binding ended on, set the page number back, then load
  // that page. Resetting the number first would make the store run under the wrong page.
  zu_Role->StoreShortcutPage();
  if (zu_GameSet)
    zu_GameSet->shortcutSlotPage = shownPage;
  zu_Role->LoadShortcutPage();
}

void Tzu_ItemForm::CloseClicked() { CancelFightCommand(); }

void Tzu_ItemForm::BagButtonClicked() {
  // The bag is checked again on the click, because it may have left the inventory since the button
  // was last shown.
  if (!HoldsItem(kHundredPatchBag))
    return;
  const int32_t map = items::OwnMap();
  // On these two maps the click only produces a system line, and the inventory stays open.
  if (map == 1744 || map == 1755) {
    items::SystemLine("特殊场景不能使用此物品");
    return;
  }
  OpenListWindowForReply(255, 121, std::string());
  if (zu_MenuHandler)
    zu_MenuHandler->QueueHide(this);
}

// ---- showing and drawing ----

void Tzu_ItemForm::SetVisible(bool visible) {
  Tzu_Form::SetVisible(visible);
  // The button is hidden first and shown again only while the bag is held, so it never appears
  // merely because the window does.
  BagButton->SetVisible(false);
  if (HoldsItem(kHundredPatchBag))
    BagButton->SetVisible(visible);
}

void Tzu_ItemForm::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  if (HintShown != 0) {
    const TRect b = BagButton->ScreenRect();
    // size() counts bytes, not characters: if the label is nine bytes long in UTF-8, the box is 8
    // * 9 + 4 = 76 pixels wide.
    const int32_t width = 8 * static_cast<int32_t>(std::string(kBagLabel).size()) + 4;
    GuiCanvas().FillRect(Bounds(b.Left, b.Top + 38, width, 19), kYellow);
    GuiCanvas().DrawText(kFontSmall, b.Left, b.Top + 38, 0, kNearBlack, 0, width, 19, kBagLabel, true);
  }
  PlacePouchRow();
}

TRect Tzu_ItemForm::OpaqueArea() const {
  if (!Visible)
    return {};
  // The rectangle is relative to the picture, so it is shifted by the window's corner. An empty
  // one is returned as it is, not as an empty area at some offset.
  const TRect r = GuiCanvas().PictureOpaqueRect(Picture);
  return r.IsEmpty() ? TRect{} : TRect{Left + r.Left, Top + r.Top, Left + r.Right, Top + r.Bottom};
}

void Tzu_ItemForm::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  const int32_t map = items::OwnMap();
  // Repeats the test from UpdatePages on each drawing, so entering one of these maps with the
  // window open also leaves tabs 3 and 4.
  if ((map == 1750 || map == 1751) && (ID == 3 || ID == 4))
    ID = 1;
  Paint();
  // Hover is set before the base class renders, so whatever that call assigns to it takes
  // precedence over the form.
  if (PtInRectXY({Left, Top, Left + Width, Top + Height}, handler.MouseX, handler.MouseY))
    handler.Hover = this;
  Tzu_Form::Render(handler);
}

// ---- the activated-item guard ----

// ---- the world stage's windows ----

void CreateItemWindows() {
  // An existing window is kept, so a repeated call neither leaks it nor registers it twice.
  if (!zu_ItemForm) {
    zu_ItemForm = new Tzu_ItemForm();
    if (zu_MenuHandler)
      zu_MenuHandler->RegisterForm(zu_ItemForm);
  }
  if (!zu_ItemInfoForm) {
    zu_ItemInfoForm = new Tzu_ItemInfoForm();
    if (zu_MenuHandler)
      zu_MenuHandler->RegisterForm(zu_ItemInfoForm);
  }
}

void FreeItemWindows() {
  // The list copies both pointers up front, so the loop is not disturbed when the form's
  // destructor clears zu_ItemForm.
  for (Tzu_Form *w : std::initializer_list<Tzu_Form *>{zu_ItemForm, zu_ItemInfoForm}) {
    if (!w)
      continue;
    // Unregistering has to come before the delete, or the menu handler could be left with a
    // pointer to a destroyed form.
    if (zu_MenuHandler)
      zu_MenuHandler->UnregisterForm(w);
    delete w;
  }
  zu_ItemForm = nullptr;
  zu_ItemInfoForm = nullptr;
}

} // namespace zu
