/*
 * Puts together an errand for the pet and sends it as one request. Open reads the learned skills
 * from the pet and picks a mode, SetupMode loads the catalogue or the pet's backpack for it, and
 * CellReleased moves entries to and from Chosen while keeping load, money and counts in step. All
 * this happens in the window's own lists; the role and the session are not changed. SendClick
 * turns Chosen into the request and leaves the errand's WorkKind flag set, while Close clears
 * those flags; both end in TakeAway, which queues the window for freeing.
 */
#include "features/pets/tvex_petlifeskillform.h"

#include <algorithm>

#include "base/clock.h"
#include "base/le.h"
#include "base/pstring.h"
#include "data/session/stage_session.h"
#include "data/settings/zu_gameset.h"
#include "data/tables/zu_itemtable.h"
#include "features/pets/tty_petitemimage.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "gui/widgets/tzu_listbox.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "scene/zu_scene.h"
#include "text/textmode.h"
#include "world/people/tty_pet.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

Tvex_PetLifeSkillForm *vex_PetLifeSkillForm = nullptr;

namespace {

using namespace formkit;

// The errand modes in the window's order: 0 buy, 1 sell, 2 deposit, 3
// repair, 4 deliver, 5 find a person; the life skill of a mode (the request
// kind is the skill + 1).
constexpr int32_t kErrandSkillOfMode[6] = {1, 0, 2, 3, 4, 5};
// Indexed by mode, like the texts sent with a request, whereas the result texts go by request
// kind. Buying is mode 0, skill 1 and kind 2, so the indexes must not be mixed.
const char *const kErrandPhrases[6] = {"去城内购买物品", "去城内贩卖物品", "去钱庄寄放物品",
                                       "去钱庄修复物品", "送东西给朋友",   "找寻朋友"};
const char *const kErrandSentTexts[6] = {"Q宝帮忙购买物品中....", "Q宝帮忙贩卖物品中....", "Q宝帮忙寄放物品中.....",
                                         "Q宝帮忙修复物品中....", "Q宝帮忙送东西中....",   "Q宝帮忙寻人中...."};
// By request kind 1..6: sell, buy, deposit, repair, deliver, find.
const char *const kErrandSuccess[7] = {"",
                                       "Q宝卖掉物品带回来",
                                       "Q宝购买物品回来了。",
                                       "Q宝帮你把物品寄放好了。",
                                       "Q宝帮你把物品修好了。",
                                       "Q宝帮你把物品送出去了。",
                                       ""};
// Slot 0 is a filler that lets kinds 1 to 6 index directly.
const char *const kErrandFailure[7] = {"",
                                       "Q宝没将物品卖掉！",
                                       "Q宝没买到你要的物品！",
                                       "Q宝没帮你寄放物品！",
                                       "Q宝没修理物品！",
                                       "Q宝送东西失败！",
                                       "Q宝找不到你想找的人！"};

// Tenths rounded to a whole number, a half to the even neighbour.
int64_t RoundTenthsHalfEven(int64_t tenths) {
  // 26 gives 3; 25 gives 2 and 35 gives 4, since a half goes to the even number.
  const int64_t whole = tenths / 10, rest = tenths % 10;
  if (rest > 5 || (rest == 5 && whole % 2 != 0))
    return whole + 1;
  return whole;
}

// Null without an own character or a pet following it, so each caller tests the result.
Tty_Pet *ErrandPet() {
  Tzu_Man *own = Tzu_Role::OwnMan();
  return own ? own->Pet.get() : nullptr;
}

int32_t ErrandPrice(uint16_t id) { return zu_ItemTable ? ItemRecordOf(id).price() : 0; }
int32_t ErrandWeight(uint16_t id) { return zu_ItemTable ? ItemRecordOf(id).weight() : 0; }

void ErrandNote(const std::string &text) {
  if (zu_NoteForm)
    zu_NoteForm->AddSystemLine(text, 2);
}

// Extra carries the table price, from which CellReleased works out what the item costs or earns.
Rty_ItemType ErrandEntry(uint16_t id, uint16_t value, uint8_t quality) {
  Rty_ItemType e;
  e.ItemId = id;
  e.Value = value;
  e.Quality = quality;
  e.Extra = ErrandPrice(id);
  e.Text = zu_ItemTable ? ItemRecordOf(id).name() : std::string();
  return e;
}

} // namespace

// The price plus a tenth, worked in tenths to stay in integers: 15 gives 165 tenths and so 16, 25
// gives 275 and so 28.
int64_t PetErrandBuyCost(int64_t price) { return RoundTenthsHalfEven(price * 11); }
// Seven tenths of the price: 5 gives 35 tenths and so 4, 15 gives 105 and so 10.
int64_t PetErrandSaleProceeds(int64_t price) { return RoundTenthsHalfEven(price * 7); }
// A kind outside 1 to 6 gives an empty text instead of reading past the table.
const char *PetErrandSuccessText(int32_t kind) { return kind >= 1 && kind <= 6 ? kErrandSuccess[kind] : ""; }
const char *PetErrandFailureText(int32_t kind) { return kind >= 1 && kind <= 6 ? kErrandFailure[kind] : ""; }

// Only builds the controls; OpenPetLifeSkillForm sets the scroll ranges and calls Open afterwards.
// Closing goes through Close, so the close button must not hide the window by itself.
Tvex_PetLifeSkillForm::Tvex_PetLifeSkillForm() {
  SetBounds(130, 10, 469, 465);
  TGuiCanvas &canvas = GuiCanvas();
  picture_ = canvas.PictureIndex("pad027");
  editorFrame_ = canvas.PictureIndex("yes003");
  modeIcons_ = canvas.PictureIndex("pad026");
  CloseButton = MakeButton<Tzu_CloseButton>(this, 430, 36, 16, 20, "cls002");
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { Close(); };
  SendButton = MakeButton<Tzu_Button>(this, 110, 396, 77, 34, "pad020");
  SendButton->OnClick = [this] { SendClick(); };
  CancelButton = MakeButton<Tzu_Button>(this, 312, 396, 77, 34, "pad021");
  CancelButton->OnClick = [this] { CancelClick(); };
  PrevModeButton = MakeButton<Tzu_Button>(this, 226, 150, 35, 20, "arr201");
  PrevModeButton->OnClick = [this] { PrevModeClick(); };
  NextModeButton = MakeButton<Tzu_Button>(this, 226, 176, 35, 20, "arr202");
  NextModeButton->OnClick = [this] { NextModeClick(); };
  FriendButton = MakeButton<Tzu_Button>(this, 411, 67, 17, 20, "ivt005");
  FriendButton->OnClick = [this] { FriendButtonClick(); };
  // The editor gets no picture of its own; Paint draws its frame in the two modes that ask for a
  // name.
  NameEditor = new Tzu_Editor(this);
  NameEditor->SetBounds(280, 61, 140, 32);
  NameEditor->SetMaxLength(16);
  NameEditor->SetFontColor(0xFFE0);
  NameEditor->SetBackColor(0);
  NameEditor->OnEnter = [this](uint16_t &, TShiftState) { SendClick(); };
  for (int32_t c = 0; c < kColumns; ++c)
    for (int32_t r = 0; r < kShownRows; ++r) {
      auto *left = new Tty_PetItemImage(this, Tty_PetItemImage::kLifeSkill, Tty_PetItemImage::kLifeSkill, c, r, 0);
      left->SetBounds(68 + 40 * c, 106 + 40 * r, 36, 36);
      // The cell carries its grid number, 0 on the left and 1 on the right, so the right cells can
      // share this handler.
      left->OnDrop = [this](Tzu_Image *cell, TObject *) {
        auto *p = static_cast<Tty_PetItemImage *>(cell);
        CellReleased(p->GridId, p->Column, p->Row);
      };
      LeftCells[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] = left;
      auto *right = new Tty_PetItemImage(this, Tty_PetItemImage::kLifeSkillB, Tty_PetItemImage::kLifeSkillB, c, r, 1);
      right->SetBounds(276 + 40 * c, 106 + 40 * r, 36, 36);
      right->OnDrop = left->OnDrop;
      RightCells[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] = right;
    }
  auto scroll = [this](int32_t x) {
    auto *bar = new Tzu_ScrollBar(this);
    bar->UpPicture = GuiCanvas().PictureIndex("scr001");
    bar->DownPicture = GuiCanvas().PictureIndex("scr002");
    bar->ThumbPicture = GuiCanvas().PictureIndex("seaf04");
    bar->TrackLength = 237 - 2 * 20;
    bar->SetBounds(x, 101, 26, 237);
    return bar;
  };
  // The bars only store the top row; CellEntry adds it when a cell is looked up.
  LeftScroll = scroll(195);
  LeftScroll->OnChange = [this] { LeftTop = LeftScroll->Position; };
  RightScroll = scroll(400);
  RightScroll->OnChange = [this] { RightTop = RightScroll->Position; };
  for (int32_t i = 0; i < Children.Count(); ++i) {
    Children.Get(i)->Visible = true;
    Children.Get(i)->Enabled = true;
  }
}

namespace {
// Unregistered before it is deleted so the register keeps no pointer to it. The pointer is then
// cleared, which lets Close and the destructor both call this.
void FreeFriendPop(Tvex_PetLifeSkillForm &w) {
  if (!w.FriendPop)
    return;
  Unregister(w.FriendPop);
  delete w.FriendPop;
  w.FriendPop = nullptr;
}
// The window leaves the modal lock, the register and the screen and its
// global, and is freed after the frame: one of its own buttons may have
// closed it.
void TakeAway(Tvex_PetLifeSkillForm &w) {
  Modal(false, &w);
  Unregister(&w);
  QueueHide(&w);
  if (vex_PetLifeSkillForm == &w)
    vex_PetLifeSkillForm = nullptr;
  QueueFree(&w);
}
} // namespace

// SendClick leaves through TakeAway without freeing the friend list, so an open one is freed here.
Tvex_PetLifeSkillForm::~Tvex_PetLifeSkillForm() {
  FreeFriendPop(*this);
  if (vex_PetLifeSkillForm == this)
    vex_PetLifeSkillForm = nullptr;
}

// The value is the last top row: 74 for the catalogue, and 28 for a list of 34 rows, which leaves
// six below it. Mode 5 shows no items. Mode has to be set before the call.
void Tvex_PetLifeSkillForm::ResetLeftScroll() {
  LeftTop = 0;
  LeftScroll->SetRange(0, Mode == 0 ? 74 : Mode == 5 ? 1 : 28, 0);
}

void Tvex_PetLifeSkillForm::ResetRightScroll() {
  RightTop = 0;
  RightScroll->SetRange(0, 28, 0);
}

// Load is not reset here; LoadPetBag counts it anew.
void Tvex_PetLifeSkillForm::ClearLists() {
  Catalogue = TCatalogue{};
  LeftList = TList{};
  Chosen = TList{};
  LeftCount = ChosenCount = 0;
  PetMoney = MoneyTotal = 0;
  NameEditor->SetText("");
}

// A skill counts as learned once it has experience. If the pet already has an errand flag, the
// window opens in that mode, the first in window order winning; otherwise it opens in mode 0. Both
// must be settled before SetupMode, which reads HasSkill and Mode.
void Tvex_PetLifeSkillForm::Open() {
  ClearLists();
  Load = 0;
  Mode = 0;
  const Tty_Pet *pet = ErrandPet();
  for (int32_t m = 0; m < 6; ++m)
    HasSkill[static_cast<std::size_t>(m)] =
        pet && pet->LifeSkillExp[static_cast<std::size_t>(kErrandSkillOfMode[m])] > 0 ? 1 : 0;
  if (pet)
    for (int32_t m = 0; m < 6; ++m)
      if (pet->WorkKind[static_cast<std::size_t>(kErrandSkillOfMode[m])] != 0) {
        Mode = static_cast<uint8_t>(m);
        break;
      }
  SetupMode();
  Focus(this);
  Modal(true, this);
}

// Drops all the errand flags, as nothing was sent. SendClick does not come through here, because
// its flag has to last.
void Tvex_PetLifeSkillForm::Close() {
  FreeFriendPop(*this);
  ClearLists();
  HasSkill.fill(0);
  if (Tty_Pet *pet = ErrandPet())
    pet->WorkKind.fill(0);
  TakeAway(*this);
}

// Hides the friend button first, so only the modes that need it turn it on again. For a skill not
// learned it stops before loading anything, which leaves the lists empty.
void Tvex_PetLifeSkillForm::SetupMode() {
  FriendButton->Enabled = false;
  FriendButton->Visible = false;
  FriendShown = false;
  if (!HasSkill[Mode])
    return;
  NameShown = Mode >= 4;
  switch (Mode) {
  case 0:
    FillCatalogue();
    // The left grid shows the catalogue in this mode. The backpack is loaded for Load and
    // PetMoney, which the checks on a purchase need.
    LoadPetBag();
    NameEditor->Visible = false;
    MoneyTotal = 0;
    break;
  case 1:
    LoadPetBag();
    NameEditor->Visible = false;
    break;
  case 2:
  case 3:
    LoadPetBag();
    ErrandNote("提醒！请确认宠物身上有足够的金额于钱庄 寄放&修复");
    NameEditor->Visible = false;
    break;
  // Delivering needs the backpack as well as a name, finding a person only the name; hence the
  // fall through.
  case 4:
    LoadPetBag();
    [[fallthrough]];
  default:
    NameEditor->Visible = true;
    Focus(NameEditor);
    FriendButton->Visible = true;
    FriendButton->Enabled = true;
    FriendShown = true;
    break;
  }
}

void Tvex_PetLifeSkillForm::LoadPetBag() {
  LeftCount = 0;
  Load = 0;
  LeftList = TList{};
  if (StageSession()) {
    // The pet's backpack, cell after cell, fills the 3 x 34 list row by row.
    int32_t i = 0;
    for (const auto &page : StageSession()->petBackpack)
      for (const auto &cell : page) {
        const uint16_t id = GetU16LE(cell.data());
        // Places beyond the list are passed over, so a longer backpack cannot write outside it.
        if (i < kColumns * kRows && id != 0) {
          LeftList[static_cast<std::size_t>(i % kColumns)][static_cast<std::size_t>(i / kColumns)] =
              ErrandEntry(id, GetU16LE(cell.data() + 2), cell[4]);
          ++LeftCount;
          Load += ErrandWeight(id);
        }
        // Empty cells count too, so each item keeps its place: i = 7 goes to column 7 % 3 = 1, row
        // 7 / 3 = 2.
        ++i;
      }
  }
  // A negative amount is raised to 0 first; cast to unsigned, -1 would become 4294967295.
  PetMoney = zu_Role ? static_cast<uint32_t>(std::max(zu_Role->GetPetMoney(), 0)) : 0;
}

// Fills row by row. The last row has a single usable cell, and an entry that finds no free cell is
// dropped.
void Tvex_PetLifeSkillForm::AddToCatalogue(const Rty_ItemType &entry) {
  for (int32_t r = 0; r < kCatalogueRows; ++r)
    for (int32_t c = 0; c < (r == kCatalogueRows - 1 ? 1 : kColumns); ++c) {
      Rty_ItemType &cell = Catalogue[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
      if (cell.Empty()) {
        cell = entry;
        return;
      }
    }
}

void Tvex_PetLifeSkillForm::FillCatalogue() {
  Catalogue = TCatalogue{};
  if (!zu_ItemTable)
    return;
  // The records are counted from 1, so the loop includes count itself.
  for (int32_t i = 1; i <= zu_ItemTable->count; ++i) {
    const ItemTableRecord &r = zu_ItemTable->records[static_cast<std::size_t>(i)];
    const uint16_t id = r.id();
    // The item type is the record's byte 176.
    if (!InErrandBuyList(id) || (r.storageClass() != 1 && r.storageClass() != 2))
      continue;
    // Goods for sale have no Value yet and take the full durability as their quality.
    Rty_ItemType e = ErrandEntry(id, 0, r.maxDurability());
    AddToCatalogue(e);
  }
}

// Takes the first free cell, so gaps left by returned items are filled again. The caller raises
// ChosenCount, unlike PutBackLeft, which counts for itself.
void Tvex_PetLifeSkillForm::AddToChosen(const Rty_ItemType &entry) {
  for (int32_t r = 0; r < kRows; ++r)
    for (int32_t c = 0; c < kColumns; ++c) {
      Rty_ItemType &cell = Chosen[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
      if (cell.Empty()) {
        cell = entry;
        return;
      }
    }
}

// The item goes to the first gap, which need not be the place it came from.
void Tvex_PetLifeSkillForm::PutBackLeft(const Rty_ItemType &entry) {
  for (int32_t r = 0; r < kRows; ++r)
    for (int32_t c = 0; c < kColumns; ++c) {
      Rty_ItemType &cell = LeftList[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
      if (cell.Empty()) {
        cell = entry;
        ++LeftCount;
        return;
      }
    }
}

// The same two classes that FillCatalogue admits; without the item table nothing can be sold.
bool Tvex_PetLifeSkillForm::IsSellable(uint16_t itemId) {
  if (!zu_ItemTable)
    return false;
  const uint8_t type = ItemRecordOf(itemId).storageClass();
  return type == 1 || type == 2;
}

// Adds the scroll position to the shown row: with LeftTop 10, row 3 is list row 13. Grid 0 means
// the catalogue in mode 0 and the backpack list in the others; any other grid means Chosen. Null
// stands for a place outside the list, and for every cell in mode 5, which has no items.
const Rty_ItemType *Tvex_PetLifeSkillForm::CellEntry(int32_t grid, int32_t column, int32_t row) const {
  if (column < 0 || column >= kColumns || Mode == 5)
    return nullptr;
  if (grid == 0) {
    const int32_t r = LeftTop + row;
    if (Mode == 0)
      return r >= 0 && r < kCatalogueRows ? &Catalogue[static_cast<std::size_t>(column)][static_cast<std::size_t>(r)]
                                          : nullptr;
    return r >= 0 && r < kRows ? &LeftList[static_cast<std::size_t>(column)][static_cast<std::size_t>(r)] : nullptr;
  }
  const int32_t r = RightTop + row;
  return r >= 0 && r < kRows ? &Chosen[static_cast<std::size_t>(column)][static_cast<std::size_t>(r)] : nullptr;
}

// A left cell adds its item to the errand and a right cell takes it back. The cost and proceeds
// are worked out the same way in both directions, so taking an item back reverses the same amount.
void Tvex_PetLifeSkillForm::CellReleased(int32_t grid, int32_t column, int32_t row) {
  const Rty_ItemType *shown = CellEntry(grid, column, row);
  if (!shown || shown->Empty() || Mode == 5)
    return;
  // Copied because the cell is emptied below while the entry is still needed. The cell belongs to
  // this object, which is not const here, so casting away CellEntry's const is allowed.
  const Rty_ItemType entry = *shown;
  Rty_ItemType &cell = const_cast<Rty_ItemType &>(*shown);
  const int32_t weight = ErrandWeight(entry.ItemId);
  const int64_t cost = PetErrandBuyCost(entry.Extra), proceeds = PetErrandSaleProceeds(entry.Extra);
  if (grid == 0) {
    switch (Mode) {
    case 0:
      if (ChosenCount >= kMaxChosen) {
        ErrandNote("已超过物品上限");
      } else if (PetMoney == 0 || PetMoney < cost) {
        ErrandNote("宠物身上无足够的金额");
      } else if ((zu_Role ? zu_Role->GetPetMaxLoad() : 0) < Load + weight) {
        // Buying adds to the pet's load, so it is tested here; filling the capacity exactly is
        // allowed.
        ErrandNote("欲购买物已超过宠物负重");
      } else {
        Load += weight;
        PetMoney -= static_cast<uint32_t>(cost);
        MoneyTotal += static_cast<uint32_t>(cost);
        ++ChosenCount;
        AddToChosen(entry); // the catalogue keeps its entry
      }
      return;
    case 1:
      if (!IsSellable(entry.ItemId)) {
        ErrandNote("此物品不能贩卖");
        return;
      }
      // Counts the pet's money, the proceeds gathered so far and this item. Widening to 64 bits
      // first keeps the sum from wrapping below the limit.
      if (int64_t{PetMoney} + MoneyTotal + proceeds > kPetMoneyLimit) {
        ErrandNote("宠物金额上限已满,请先提领出宠物身上金额");
        return;
      }
      MoneyTotal += static_cast<uint32_t>(proceeds);
      break;
    default:
      break;
    }
    // In these modes the item leaves the pet, so its load falls, whereas a purchase raises it.
    Load -= weight;
    ++ChosenCount;
    AddToChosen(entry);
    LeftCount = std::max(LeftCount - 1, 0);
    cell = Rty_ItemType{};
    return;
  }
  switch (Mode) {
  // The catalogue kept its entry, so a purchase taken back only frees the cell and returns load
  // and money.
  case 0:
    if (ChosenCount == 0 || MoneyTotal == 0) {
      ErrandNote("您未点选欲购买物");
      return;
    }
    Load -= weight;
    PetMoney += static_cast<uint32_t>(cost);
    // Subtracts at most what is there, since an unsigned total would wrap below 0.
    MoneyTotal -= static_cast<uint32_t>(std::min<int64_t>(cost, MoneyTotal));
    ChosenCount = std::max(ChosenCount - 1, 0);
    cell = Rty_ItemType{};
    return;
  case 1:
    if (LeftCount >= kMaxChosen)
      return;
    MoneyTotal -= static_cast<uint32_t>(std::min<int64_t>(proceeds, MoneyTotal));
    break;
  default:
    if (LeftCount >= kMaxChosen)
      return;
    break;
  }
  // The item is on the pet again, so its weight returns to the load.
  Load += weight;
  ChosenCount = std::max(ChosenCount - 1, 0);
  PutBackLeft(entry);
  cell = Rty_ItemType{};
}

// Five bytes an item, in the layout the pet backpack window also sends, row by row with gaps
// skipped. An empty string tells SendClick that nothing was chosen.
std::string Tvex_PetLifeSkillForm::ChosenItemData() const {
  std::string data;
  for (int32_t r = 0; r < kRows; ++r)
    for (int32_t c = 0; c < kColumns; ++c) {
      const Rty_ItemType &e = Chosen[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
      if (e.Empty())
        continue;
      PutU16LE(data, e.ItemId);
      PutU16LE(data, e.Value);
      data.push_back(static_cast<char>(e.Quality));
    }
  return data;
}

// Takes the skill, not the mode, as WorkKind is indexed by skill.
void Tvex_PetLifeSkillForm::StartErrand(int32_t skill) {
  if (zu_SceneCtrl)
    zu_SceneCtrl->PetValue = static_cast<int32_t>(zu_NowTime); // the outing's start
  if (Tty_Pet *pet = ErrandPet()) {
    pet->WorkKind[static_cast<std::size_t>(skill)] = 1;
    pet->WorkElapsed = 0;
  }
}

// In modes 0 to 3 an empty selection sends nothing and the window still closes. In modes 4 and 5 a
// missing name or item returns early, so the window stays open for another try.
void Tvex_PetLifeSkillForm::SendClick() {
  const int32_t skill = kErrandSkillOfMode[Mode];
  const int32_t kind = skill + 1;
  if (Mode <= 3) {
    const std::string data = ChosenItemData();
    if (!data.empty()) {
      if (zu_MsgSender)
        zu_MsgSender->SendPetLifeSkillCommand(kind, 0, data);
      ErrandNote(kErrandSentTexts[Mode]);
      StartErrand(skill);
    }
  } else {
    const std::string name = NameEditor->Text;
    // The name must belong to a player the client knows, because the request carries that player's
    // role id and not the name. An empty name is not looked up at all.
    const int32_t index = name.empty() || !zu_PlayerManager ? -1 : zu_PlayerManager->IndexOfName(name);
    const Tzu_Player *player = index >= 0 ? zu_PlayerManager->GetPlayer(index) : nullptr;
    if (!player) {
      ErrandNote("名称输入错误，或此人不在线上，请重新输入！");
      NameEditor->SetText("");
      return;
    }
    std::string items;
    if (Mode == 4) {
      items = ChosenItemData();
      if (items.empty()) {
        ErrandNote("你没点选物品");
        return;
      }
    }
    // For mode 5 the item data is empty, as finding a person takes no goods.
    if (zu_MsgSender)
      zu_MsgSender->SendPetLifeSkillCommand(kind, player->roleId, items);
    StartErrand(skill);
    ErrandNote(kErrandSentTexts[Mode]);
  }
  // The errand's flag stays set until its outcome.
  ClearLists();
  TakeAway(*this);
}

// Steps back, with 0 wrapping to 5. The selection is discarded, and Mode changes first because
// ResetLeftScroll and SetupMode both read it.
void Tvex_PetLifeSkillForm::PrevModeClick() {
  Mode = static_cast<uint8_t>(Mode == 0 ? 5 : Mode - 1);
  ClearLists();
  ResetLeftScroll();
  SetupMode();
}

// The same steps forward, with 5 wrapping to 0.
void Tvex_PetLifeSkillForm::NextModeClick() {
  Mode = static_cast<uint8_t>(Mode == 5 ? 0 : Mode + 1);
  ClearLists();
  ResetLeftScroll();
  SetupMode();
}

// The first flag in window order stays and the rest are cleared: if skills 0 and 1 are both set,
// skill 1 remains, since it belongs to mode 0.
void Tvex_PetLifeSkillForm::KeepOneActiveSkill() {
  Tty_Pet *pet = ErrandPet();
  if (!pet)
    return;
  bool kept = false;
  for (int32_t m = 0; m < 6; ++m) {
    uint8_t &flag = pet->WorkKind[static_cast<std::size_t>(kErrandSkillOfMode[m])];
    if (flag != 0 && !kept)
      kept = true;
    else
      flag = 0;
  }
}

void Tvex_PetLifeSkillForm::FriendButtonClick() {
  // Each press makes a fresh list, so names added meanwhile show; the
  // previous one goes.
  FreeFriendPop(*this);
  FriendPop = new Tmox_SearchFriPop();
  FriendPop->OnPick = [this](int32_t index) { PickFriend(index); };
  Register(FriendPop);
  FriendPop->SetItemCount(static_cast<int32_t>(TRav_InvitPop::FriendNames().size()));
  FriendPop->PopupAt(405, 100);
}

// The names are read again here, so the range check also covers a list that has become shorter
// since it was shown.
void Tvex_PetLifeSkillForm::PickFriend(int32_t index) {
  const std::vector<std::string> names = TRav_InvitPop::FriendNames();
  if (index >= 0 && index < static_cast<int32_t>(names.size()))
    SetFriendName(names[static_cast<std::size_t>(index)]);
}

void Tvex_PetLifeSkillForm::SetFriendName(const std::string &name) {
  // The friend's name is GBK, as the known players' names it is looked up in.
  NameEditor->SetText(name);
}

void Tvex_PetLifeSkillForm::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(picture_, true, Left, Top);
  // The icons lie in two rows of 22 pixels, the lower one for simplified text. Mode 3 takes
  // columns 66 to 88.
  const int32_t iconTop = IsSimplifiedText(false) ? 22 : 0;
  canvas.DrawPictureRect(modeIcons_, true, {22 * Mode, iconTop, 22 * Mode + 22, iconTop + 22}, 364, 120);
  // Without a selected pet only the background and the mode icon are drawn, as the texts need its
  // name.
  if (!zu_Role || zu_Role->SelectedPet == 0)
    return;
  const uint16_t blue = 0x001F, violet = 0xF81F;
  auto text = [&](int32_t x, int32_t y, const std::string &t, uint16_t colour, int32_t wrap) {
    canvas.DrawText(kFontSmall, x, y, 0, colour, 0, wrap, 30, t, true);
  };
  text(248, 372, std::string("让 ") + zu_Role->GetPetName() + " " + kErrandPhrases[Mode], blue, 250);
  // A skill not learned gets a notice in place of the mode's figures.
  if (!HasSkill[Mode]) {
    canvas.DrawText(kFontSmall, 318, 52, 1, 0xF800, 0, 250, 30, "<<尚未学会>>", true);
    return;
  }
  switch (Mode) {
  case 0:
    text(202, 81, "宠物:" + IntToStr(PetMoney) + " 两", violet, 200);
    text(438, 81, "所需:" + IntToStr(MoneyTotal), blue, 200);
    break;
  case 1:
    text(210, 81, "宠物装备:", violet, 200);
    text(438, 81, "所得:" + IntToStr(MoneyTotal), blue, 200);
    break;
  case 2:
  case 3:
    text(210, 81, "宠物装备:", violet, 200);
    break;
  case 4:
    canvas.DrawPicture(editorFrame_, true, 400, 71);
    text(210, 81, "宠物装备:", violet, 200);
    text(400, 53, "<<请输入朋友姓名>>", violet, 200);
    break;
  default:
    text(400, 53, "<<请输入朋友姓名>>", violet, 200);
    canvas.DrawPicture(editorFrame_, true, 400, 71);
    break;
  }
}

void Tvex_PetLifeSkillForm::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  KeepOneActiveSkill();
  // The two Shown flags decide on every frame, so code that hides or shows these controls has to
  // set the flags as well.
  NameEditor->Visible = NameShown;
  FriendButton->Visible = FriendShown;
  // The current position is passed along, cut to the mode's last top row, so setting the range on
  // each frame does not send the thumb back to the top.
  LeftScroll->SetRange(0, Mode == 0 ? 74 : Mode == 5 ? 1 : 28, std::min(LeftScroll->Position, Mode == 0 ? 74 : 28));
  RenderWindow(handler);
}

// Does nothing while a window is open, which keeps the current selection. The scroll bars get
// their ranges before Open loads the lists.
void OpenPetLifeSkillForm() {
  if (vex_PetLifeSkillForm)
    return;
  vex_PetLifeSkillForm = new Tvex_PetLifeSkillForm();
  vex_PetLifeSkillForm->ResetLeftScroll();
  vex_PetLifeSkillForm->ResetRightScroll();
  vex_PetLifeSkillForm->Open();
  Register(vex_PetLifeSkillForm);
  QueueShow(vex_PetLifeSkillForm);
  const Tty_Pet *pet = ErrandPet();
  // Skills 4 and 5, delivering and finding, are the ones that need a name. Without either flag the
  // friend button is hidden, and FriendShown with it, or Render would show the button again.
  const bool named = pet && (pet->WorkKind[4] != 0 || pet->WorkKind[5] != 0);
  if (!named) {
    vex_PetLifeSkillForm->FriendButton->Enabled = false;
    vex_PetLifeSkillForm->FriendButton->Visible = false;
    vex_PetLifeSkillForm->FriendShown = false;
  }
}

} // namespace zu
