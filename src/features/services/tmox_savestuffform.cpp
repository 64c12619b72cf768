/*
 * Stores items from the own bags through two windows that share one chain of steps. A slot click
 * passes the checks of the base class, which copies the entry's item, value and quality into the
 * window. The safe-box window then sends a fee request and goes on in FeeQuoted once the quote
 * arrives, while the storage-box window asks the player at once. Both end in ConfirmStore, which
 * builds the outgoing records from those copied fields and the quality groups. SinglePiece is
 * shared by both windows, and the porter's state lives in mox_HighLevelSkill, so a change to
 * either reaches beyond one window.
 */
#include "features/services/tmox_savestuffform.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/pstring.h"
#include "data/settings/zu_gameset.h"
#include "data/tables/zu_itemtable.h"
#include "features/services/tmox_highlevelskill.h"
#include "features/trade/transferable.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_listbox.h"
#include "gui/widgets/tzu_tabbutton.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_form.h"
#include "hud/lists/zu_listkit.h"
#include "hud/system/zu_formkit.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "net/requests/zu_msgsender.h"
#include "text/textmode.h"
#include "world/role/zu_role.h"

namespace zu {

// These globals own the windows. The prompts find a window through them, and closing hands
// ownership on to the form queue.
std::unique_ptr<Tmox_SaveStuffForm> mox_SaveStuffForm;
std::unique_ptr<Tvex_SaveStuffForm> vex_SaveStuffForm;
// Set at the click and read again when the quote or the answer comes back, to choose between one
// piece and a typed count.
uint8_t SinglePiece = 0;

namespace {

constexpr uint16_t kStuffBeltPouch = 40943;
constexpr int32_t kStuffPorterBatch = 50;
constexpr int32_t kStuffByteCount = 255;
// The money that must remain after a porter's fee: with a fee of 500, a role with 1499 is turned
// down and one with 1500 passes.
constexpr int64_t kStuffPorterMoneyLeft = 1000;

int32_t StuffUsedEntries(int32_t bag) { return BagGridUsedEntries(bag); }

std::string StuffTabPicture(int32_t n) { return TextModePictureName("tab00" + std::to_string(n)); }

// Low byte first: 40943 is 0x9FEF and goes out as EF 9F.
void StuffPut16(std::string &s, int32_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>((v >> 8) & 0xFF));
}

// Gives 6 bytes with a one-byte count and 7 with a two-byte count. The short form keeps just the
// low 8 bits, so 256 would leave as 0; callers must hold the count to 255 before they choose it.
std::string StuffRecordBytes(const TStuffRecord &r, bool wordCount) {
  std::string s;
  StuffPut16(s, r.ItemId);
  StuffPut16(s, r.ItemValue);
  s.push_back(static_cast<char>(r.Quality));
  if (wordCount)
    StuffPut16(s, r.Count);
  else
    s.push_back(static_cast<char>(r.Count));
  return s;
}

Tmox_HighLevelSkill *StuffPorter() { return mox_HighLevelSkill.get(); }
// True implies that the porter object exists, which the code that dereferences StuffPorter()
// relies on.
bool StuffPorterActive() { return StuffPorter() && StuffPorter()->porterMode != 0; }

// Leaves porterList as it is; CloseAndFree empties the list itself when the hiring fails.
void StuffStopPorter() {
  if (Tmox_HighLevelSkill *h = StuffPorter()) {
    h->porterTime = 0;
    h->porterMode = 0;
  }
}

// Without a porter object the list counts as not full here and as empty in StuffPorterListEmpty,
// so the plain storing path needs no check of its own.
bool StuffPorterListFull() {
  const Tmox_HighLevelSkill *h = StuffPorter();
  return h && std::all_of(h->porterList.begin(), h->porterList.end(), [](const auto &e) { return e.itemId != 0; });
}

bool StuffPorterListEmpty() {
  const Tmox_HighLevelSkill *h = StuffPorter();
  return !h || std::all_of(h->porterList.begin(), h->porterList.end(), [](const auto &e) { return e.itemId == 0; });
}

// A prompt's answer reaches the window through its global: the window may
// be gone by the time the player answers.
template <class Form>
std::function<void(bool, int32_t)> AnswerTo(std::unique_ptr<Form> &global, void (Form::*answer)(bool, int32_t)) {
  // Captures the global and not the window. The global outlives every prompt, so the reference
  // stays valid, and an answer that finds it null is dropped.
  return [&global, answer](bool ok, int32_t value) {
    if (global)
      (global.get()->*answer)(ok, value);
  };
}

// Frees the window held in `global` after the frame, when it is `window`.
template <class Form> void FreeHeld(std::unique_ptr<Form> &global, const TSaveStuffFormBase *window) {
  // release() empties the global at once although the window itself lives until the queue is
  // worked off. From then on late answers find no window, and a new opening creates a fresh one.
  if (global.get() == window)
    formkit::QueueFree(global.release());
}

// The window held in `global`, created and registered while missing.
template <class Form> Form &HeldWindow(std::unique_ptr<Form> &global) {
  // An open window is reused with its fields as they stand. Registering passes a bare pointer; the
  // global stays the owner.
  if (!global) {
    global = std::make_unique<Form>();
    formkit::Register(global.get());
  }
  return *global;
}

} // namespace

// ---- the slots ----

Tmox_ItemImageForStrongBox::Tmox_ItemImageForStrongBox(TSaveStuffFormBase *owner, int32_t column, int32_t row)
    : TBagGridCell(owner, column, row) {}

void Tmox_ItemImageForStrongBox::MouseLeave() {
  Hover.Leave();
  if (zu_MenuHandler)
    zu_MenuHandler->SetPopup(nullptr);
}

void Tmox_ItemImageForStrongBox::LeftDown(TShiftState shift, int32_t x, int32_t y) {
  auto &form = *static_cast<TSaveStuffFormBase *>(Parent);
  // A porter already carrying three items refuses before the icon moves.
  if (form.PorterListRefuses()) {
    SystemNote("脚夫要送物品已超过上限3个物品");
    return;
  }
  // Read before the base handler runs, so that the decision rests on the slot as it was when
  // pressed.
  const bool empty = Empty;
  Tzu_Image::LeftDown(shift, x, y);
  // A click here stores and does not drag, so the icon is switched off after the base handler has
  // had its turn.
  if (zu_Cursor)
    zu_Cursor->DragIconShown = 0;
  if (!empty)
    form.SlotLeftClick(*this);
}

// Passes empty slots on as well; TakeClickedItem sorts them out.
void Tmox_ItemImageForStrongBox::RightDown(TShiftState, int32_t, int32_t) {
  static_cast<TSaveStuffFormBase *>(Parent)->SlotRightClick(*this);
}

// ---- the shared window ----

TSaveStuffFormBase::TSaveStuffFormBase() {
  Tzu_Form::SetBounds(150, 30, 625, 414);
  ID = 1;
  Visible = true;
  TGuiCanvas &canvas = GuiCanvas();
  picture_ = canvas.PictureIndex("frm004");
  BuildGrid(
      StuffTabPicture, [this] { SelectBag(); },
      [this](int32_t c, int32_t r) { return new Tmox_ItemImageForStrongBox(this, c, r); }, 166 - 2 * 20);
  CloseButton = new Tzu_CloseButton(this);
  CloseButton->Picture = canvas.PictureIndex("cls002");
  CloseButton->SetBounds(440, 65, 16, 16);
  CloseButton->Visible = true;
  CloseButton->Enabled = true;
  // Closing goes through CloseAndFree, which settles the porter and frees the window. Hiding alone
  // would leave both undone.
  CloseButton->HideOwnerOnRelease = false;
  // The virtual call is resolved at the click, when the derived window is complete, not here in
  // the base constructor.
  CloseButton->OnClick = [this] { CloseAndFree(); };
  UpdateScrollRanges();
}

TSaveStuffFormBase::~TSaveStuffFormBase() = default;

// The mode is replaced on each opening, so a reused window does not keep the porter mode of its
// last use.
void TSaveStuffFormBase::Open(uint8_t mode) {
  PorterMode = mode;
  SetVisible(true);
  formkit::Focus(this);
  formkit::Modal(true, this);
}

void TSaveStuffFormBase::UpdateScrollRanges() {
  CountRows(true);
  ShowScrollRange();
}

// The tab is marked first, because the scroll range belongs to the bag that is current afterwards.
void TSaveStuffFormBase::SelectBag() {
  MarkCurrentTab();
  UpdateScrollRanges();
}

// Rebuilds ItemGroups with one group per quality, in bag order, and returns the pieces counted.
// Each matching entry is one piece: qualities 3, 5, 3 give the groups 3 x 2 and 5 x 1,
// LowestQuality 3 and the result 3. Without a role, or for a bag outside 1..4, the groups are left
// empty and the result is 0.
int32_t TSaveStuffFormBase::CollectItemGroups(uint16_t itemId, int32_t bag) {
  ItemGroups.clear();
  LowestQuality = 200;
  if (!zu_Role || bag < 1 || bag > 4)
    return 0;
  int32_t found = 0;
  const int32_t used = StuffUsedEntries(bag);
  for (int32_t i = 0; i < used; ++i) {
    const TRoleItemEntry &e = zu_Role->Bags[bag][i];
    if (e.ItemId != itemId || itemId == 0)
      continue;
    LowestQuality = std::min(LowestQuality, e.Extra);
    auto g = std::find_if(ItemGroups.begin(), ItemGroups.end(),
                          [&](const TStuffItemGroup &x) { return x.Quality == e.Extra; });
    if (g == ItemGroups.end()) {
      // An entry that would need a group beyond the limit is not counted either, so the result
      // stays equal to the sum of the group counts that SplitIntoGroups can hand out.
      if (static_cast<int32_t>(ItemGroups.size()) >= kMaxGroups)
        continue;
      ItemGroups.push_back(TStuffItemGroup{e.ItemId, e.Value, e.Extra, 0});
      g = ItemGroups.end() - 1;
    }
    ++g->Count;
    ++found;
  }
  return found;
}

// With groups of 3 and 4 pieces, a count of 5 gives records of 3 and 2. A count of 9 gives 3 and
// 4, and a count of 0 or less gives none.
std::vector<TStuffRecord> TSaveStuffFormBase::SplitIntoGroups(int32_t count) const {
  std::vector<TStuffRecord> out;
  int32_t rest = count;
  for (const TStuffItemGroup &g : ItemGroups) {
    if (rest <= 0)
      break;
    const int32_t take = std::min<int32_t>(rest, g.Count);
    if (take > 0)
      out.push_back(TStuffRecord{g.ItemId, g.ItemValue, g.Quality, take});
    rest -= take;
  }
  return out;
}

bool TSaveStuffFormBase::TakeClickedItem(Tmox_ItemImageForStrongBox &slot, bool leftClick) {
  if (slot.Empty)
    return false;
  // The hover mark goes even if the entry is refused below.
  slot.Hover.hovering = false;
  const TRoleItemEntry *e = ClickedEntry(slot, leftClick);
  if (!e)
    return false;
  // Written after every check has passed, so a refused click leaves the item of the previous one
  // in place.
  ItemId = e->ItemId;
  ItemValue = e->Value;
  Quality = e->Extra;
  return true;
}

// The silent refusals come first, then those with a line, so a click shows no line for a slot that
// holds nothing to store.
const TRoleItemEntry *TSaveStuffFormBase::ClickedEntry(const Tmox_ItemImageForStrongBox &slot, bool leftClick) {
  if (!zu_Role)
    return nullptr;
  // With the view scrolled down by 2 rows, the slot in row 1 and column 3 is entry (2 + 1) x 5 + 3
  // = 18. It must lie within both the bag's fixed size and its used part.
  const int32_t bag = CurrentBag(), index = EntryOf(slot.Column, slot.Row);
  if (index < 0 || index >= kBagEntries || index >= StuffUsedEntries(bag))
    return nullptr;
  const TRoleItemEntry &e = zu_Role->Bags[bag][index];
  // Entries on the shortcut bar stay where they are.
  if (e.ItemId == 0 || e.StateOnly() == 20)
    return nullptr;
  // Asked for a left click alone, which stores this very entry; a right click works on all pieces
  // of the item.
  if (leftClick && RefuseActivatedItem(e.ItemId, e.Value, e.Extra))
    return nullptr;
  if (zu_GameSet && zu_GameSet->IsUnstorableItem(false, e.ItemId)) {
    SystemNote("此物品不可储存");
    return nullptr;
  }
  if (e.ItemId == kStuffBeltPouch && zu_Role->BeltPouchHasItems()) {
    SystemNote("请先卸下霹雳腰包上的东西");
    return nullptr;
  }
  if (ItemRecordOf(e.ItemId).storageClass() == 10 || !IsItemTransferable(e.ItemId, 1)) {
    SystemNote("此物品不可储存");
    return nullptr;
  }
  return &e;
}

// Without the input form nothing is asked and the answer is not called.
void TSaveStuffFormBase::AskCount(std::function<void(bool, int32_t)> answer) {
  if (zu_TextInputForm)
    zu_TextInputForm->AskNumber("您将存入" + FeeItemName + "  请输入数量 1.." + IntToStr(PendingCount), 0,
                                std::move(answer));
}

// With 12 pieces found, 0 is dropped silently, 13 brings the line and 12 goes on. With none found,
// each count from 1 up is refused.
bool TSaveStuffFormBase::CountAccepted(bool ok, int32_t n) {
  formkit::Modal(true, this);
  // Cancel and every count below one store nothing.
  if (!ok || n < 1)
    return false;
  if (n > PendingCount) {
    SystemNote("您没有那么多 " + FeeItemName + " 请重新输入");
    return false;
  }
  return true;
}

// Takes the window out of the modal state and the form list but does not free it; callers follow
// with FreeHeld.
void TSaveStuffFormBase::ReleaseWindow() {
  SinglePiece = 0;
  formkit::Modal(false, this);
  formkit::Unregister(this);
  SetVisible(false);
}

void TSaveStuffFormBase::Paint() {
  if (Visible)
    GuiCanvas().DrawPicture(picture_, true, Left, Top);
}

// ---- the safe-box storage window ----

Tmox_SaveStuffForm::Tmox_SaveStuffForm() = default;
Tmox_SaveStuffForm::~Tmox_SaveStuffForm() = default;

// Needs both the window's own mode and a running porter. After StuffStopPorter it is false even
// though PorterMode keeps its value, so code that needs the earlier answer must read it before
// stopping.
bool Tmox_SaveStuffForm::PorterSetUp() const { return PorterMode != 0 && StuffPorterActive(); }

bool Tmox_SaveStuffForm::PorterListRefuses() const { return PorterSetUp() && StuffPorterListFull(); }

void Tmox_SaveStuffForm::SlotLeftClick(Tmox_ItemImageForStrongBox &slot) {
  if (PorterListRefuses()) {
    SystemNote("脚夫要送物品已超过上限3个物品");
    return;
  }
  if (!TakeClickedItem(slot, true))
    return;
  if (PorterSetUp()) {
    // The porter carries the item's pieces in batches of fifty.
    PendingCount = CollectItemGroups(ItemId, CurrentBag());
    // Rounds down to whole batches: 130 becomes 100 and 51 becomes 50. A count of 50 or less stays
    // as it is.
    if (PendingCount > kStuffPorterBatch)
      PendingCount -= PendingCount % kStuffPorterBatch;
  }
  SinglePiece = 1;
  if (zu_MsgSender)
    zu_MsgSender->SendSafeBoxItem(ItemId, ItemValue, Quality);
}

void Tmox_SaveStuffForm::SlotRightClick(Tmox_ItemImageForStrongBox &slot) {
  if (PorterSetUp() || !TakeClickedItem(slot, false))
    return;
  SinglePiece = 0;
  PendingCount = CollectItemGroups(ItemId, CurrentBag());
  // A typed count may draw on several qualities, so the request carries the lowest one found, not
  // that of the clicked entry.
  if (zu_MsgSender)
    zu_MsgSender->SendSafeBoxItem(ItemId, ItemValue, LowestQuality);
}

// Continues the click that sent the request, so the item fields and SinglePiece must still be
// those of that click. The porter case is tested first because a porter click sets SinglePiece to
// 1 as well.
void Tmox_SaveStuffForm::FeeQuoted(uint16_t itemId, int32_t fee) {
  FeePerPiece = fee;
  FeeItemName = listkit::ItemName(itemId);
  const auto store = AnswerTo(mox_SaveStuffForm, &Tmox_SaveStuffForm::ConfirmStore);
  if (PorterSetUp()) {
    if (zu_OKCancelForm)
      zu_OKCancelForm->AskWithTag(PendingCount, FeeItemName + "请问您愿意储存吗", store);
  } else if (SinglePiece == 1) {
    if (zu_OKCancelForm)
      zu_OKCancelForm->AskWithTag(1, FeeItemName + " 此物品储存的费用共要" + IntToStr(fee) + "元请问您愿意储存吗",
                                  store);
  } else {
    AskCount(AnswerTo(mox_SaveStuffForm, &Tmox_SaveStuffForm::CountEntered));
  }
}

void Tmox_SaveStuffForm::CountEntered(bool ok, int32_t n) {
  if (!CountAccepted(ok, n))
    return;
  // The safe box takes the count in one byte.
  if (n > kStuffByteCount) {
    SystemNote("一次最多存入255个 请重新输入");
    return;
  }
  if (zu_OKCancelForm)
    zu_OKCancelForm->AskWithTag(
        n, FeeItemName + " 此物品储存的费用共要" + IntToStr(int64_t{n} * FeePerPiece) + "元请问您愿意储存吗",
        AnswerTo(mox_SaveStuffForm, &Tmox_SaveStuffForm::ConfirmStore));
}

void Tmox_SaveStuffForm::SendStoreRecord(const TStuffRecord &r, bool wordCount) {
  if (zu_MsgSender)
    zu_MsgSender->SendSafeBoxStore(StuffRecordBytes(r, wordCount));
}

// Tells four cases apart, in this order: too little money, an accepted porter load, an accepted
// plain storing, and a declined question. The money check comes first so that nothing is sent for
// a fee the role can't pay.
void Tmox_SaveStuffForm::ConfirmStore(bool ok, int32_t count) {
  const int64_t fee = int64_t{count} * FeePerPiece;
  // Without a role the money counts as 0, so any fee above 0 fails.
  const int64_t money = zu_Role ? zu_Role->Money : 0;
  if (ok && fee > money) {
    // Only a porter being set up has a service to call off.
    const bool porter = PorterSetUp();
    if (porter)
      StuffStopPorter();
    ReleaseWindow();
    SystemNote("您的钱不够喔");
    if (porter && zu_MsgSender)
      zu_MsgSender->SendCancelPorter();
    FreeHeld(mox_SaveStuffForm, this); // frees this window: nothing may follow
    return;
  }
  if (ok && PorterSetUp()) {
    formkit::Modal(true, this);
    if (money - fee < kStuffPorterMoneyLeft) {
      StuffStopPorter();
      SystemNote("您的钱不够喔");
      if (zu_MsgSender)
        zu_MsgSender->SendCancelPorter();
      return;
    }
    // PorterSetUp has shown that the porter object exists.
    Tmox_HighLevelSkill &h = *StuffPorter();
    const TStuffRecord r{ItemId, ItemValue, Quality, PendingCount};
    h.porterTime = zu_NowTime;
    // Takes the first free entry; without the break the item would fill all the free ones.
    for (auto &entry : h.porterList)
      if (entry.itemId == 0) {
        entry.itemId = ItemId;
        entry.value = ItemValue;
        entry.quality = Quality;
        break;
      }
    // A load below fifty is entered in the list but not sent.
    if (PendingCount >= kStuffPorterBatch) {
      if (h.porterMode == 1 && zu_MsgSender)
        zu_MsgSender->SendBankItem(0, ItemId, PendingCount, Quality, ItemValue);
      else if (h.porterMode == 2)
        SendStoreRecord(r, true);
      SystemNote("脚夫正在帮你存放东西");
    }
    return;
  }
  if (ok) {
    formkit::Modal(true, this);
    if (SinglePiece == 1) {
      SendStoreRecord(TStuffRecord{ItemId, ItemValue, Quality, 1}, false);
      return;
    }
    if (count < 1 || count > kStuffByteCount)
      return;
    // The total is at most 255, so each group's share fits the one-byte count.
    for (const TStuffRecord &r : SplitIntoGroups(count))
      SendStoreRecord(r, false);
    return;
  }
  // Declining one item keeps the window open while the porter already has others on the list. With
  // an empty list, or no porter, declining closes the window.
  if (!StuffPorterListEmpty()) {
    formkit::Modal(true, this);
    return;
  }
  StuffStopPorter();
  if (StuffPorter() && StuffPorter()->ServantHired && zu_MsgSender)
    zu_MsgSender->SendCancelPorter();
  ReleaseWindow();
  FreeHeld(mox_SaveStuffForm, this); // frees this window: nothing may follow
}

void Tmox_SaveStuffForm::CloseAndFree() {
  ReleaseWindow();
  if (StuffPorterActive()) {
    Tmox_HighLevelSkill &h = *StuffPorter();
    // The list is filled from the front, so its first entry tells whether anything was set up.
    if (h.porterList[0].itemId != 0) {
      SystemNote("脚夫运送物品设定完成 雇用成功");
    } else {
      StuffStopPorter();
      h.porterList.fill({});
      if (zu_MsgSender)
        zu_MsgSender->SendCancelPorter();
      SystemNote("脚夫运送物品尚未设定完成 雇用失败");
    }
  }
  FreeHeld(mox_SaveStuffForm, this); // frees this window: nothing may follow
}

// ---- the storage-box deposit window ----

Tvex_SaveStuffForm::Tvex_SaveStuffForm() = default;
Tvex_SaveStuffForm::~Tvex_SaveStuffForm() = default;

// No quote is awaited here, so the item's name is looked up and the question asked within the
// click.
void Tvex_SaveStuffForm::SlotLeftClick(Tmox_ItemImageForStrongBox &slot) {
  if (!TakeClickedItem(slot, true))
    return;
  FeeItemName = listkit::ItemName(ItemId);
  SinglePiece = 1;
  PendingCount = 1;
  if (zu_OKCancelForm)
    zu_OKCancelForm->AskWithTag(PendingCount, FeeItemName + "请问您愿意储存吗",
                                AnswerTo(vex_SaveStuffForm, &Tvex_SaveStuffForm::ConfirmStore));
}

void Tvex_SaveStuffForm::SlotRightClick(Tmox_ItemImageForStrongBox &slot) {
  // Not while the safe-box window sets up a porter.
  if (StuffPorterActive() && mox_SaveStuffForm && mox_SaveStuffForm->PorterMode != 0)
    return;
  if (!TakeClickedItem(slot, false))
    return;
  FeeItemName = listkit::ItemName(ItemId);
  SinglePiece = 0;
  PendingCount = CollectItemGroups(ItemId, CurrentBag());
  AskCount(AnswerTo(vex_SaveStuffForm, &Tvex_SaveStuffForm::CountEntered));
}

// No limit of 255 applies, because these records carry the count in two bytes.
void Tvex_SaveStuffForm::CountEntered(bool ok, int32_t n) {
  if (CountAccepted(ok, n) && zu_OKCancelForm)
    zu_OKCancelForm->AskWithTag(n, FeeItemName + " 请问您愿意储存吗",
                                AnswerTo(vex_SaveStuffForm, &Tvex_SaveStuffForm::ConfirmStore));
}

void Tvex_SaveStuffForm::ConfirmStore(bool ok, int32_t count) {
  formkit::Modal(true, this);
  if (!ok)
    return;
  // Keeps the box number within 0..2; without the list form it is box 0.
  const int32_t kind = Rav_Form ? std::clamp(Rav_Form->Aux1, 0, 2) : 0;
  std::vector<TStuffRecord> records;
  if (SinglePiece == 1)
    records.push_back(TStuffRecord{ItemId, ItemValue, Quality, 1});
  else if (count >= 1 && count <= PendingCount)
    records = SplitIntoGroups(count); // each group gives only its share of the count
  // One message per quality group: three leading bytes, the last being the box, and a 7-byte
  // record, 10 bytes together.
  for (const TStuffRecord &r : records)
    formkit::Queue(std::string{static_cast<char>(0x31), static_cast<char>(0x79), static_cast<char>(kind)} +
                   StuffRecordBytes(r, true));
}

void Tvex_SaveStuffForm::CloseAndFree() {
  ReleaseWindow();
  FreeHeld(vex_SaveStuffForm, this); // frees this window: nothing may follow
}

// A mode other than 0 has an effect only while a porter is active; otherwise the window stores as
// usual.
void OpenSaveStuffForm(uint8_t mode) { HeldWindow(mox_SaveStuffForm).Open(mode); }

void OpenStorageBoxDeposit() { HeldWindow(vex_SaveStuffForm).Open(0); }

} // namespace zu
