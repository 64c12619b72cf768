/*
 * Runs the errands of the escort agency and the post office: delivering a carried job item,
 * consigning goods, collecting goods and taking jobs. A consignment goes from ChooseItem, through
 * QuantityEntered if a number is asked for, to ConfirmConsign, ConsignAnswer, NameEntered and
 * SendConsignment. Between these steps a window's answer is awaited, so the callbacks look the
 * handle up in its global again instead of keeping a pointer. Mode tells CloseWindows which window
 * belongs to the errand. Several paths end by resetting the global, which deletes the running
 * object, so no member may be touched after that.
 */
#include "features/social/tqi_bodygaurdhandle.h"

#include <algorithm>
#include <initializer_list>

#include "base/code_sets.h"
#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "features/social/tqi_bodygaurdforms.h"
#include "features/social/tqi_bodygaurdlistbox.h"
#include "features/trade/transferable.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/trav_textinputform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/dialogs/tzu_talkform.h"
#include "hud/system/zu_formkit.h"
#include "items/inventory/tzu_itemform.h"
#include "net/requests/zu_msgsender.h"
#include "text/gbk_cut.h"
#include "world/people/zu_car.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

// The global owns the errand, and resetting it ends the errand. Members compare it with this
// before they reset it, so a handle that has been replaced cannot end its successor.
std::unique_ptr<TQI_BodyGaurdHandle> QI_BodyGaurdHandle;
std::unique_ptr<TQI_PostOfficeHandle> QI_PostOfficeHandle;
// The units picked for a consignment, held as parallel vectors: one index is one unit, so an
// insertion must go to the same place in all of them.
TEscortUnits EscortUnits;
uint8_t EscortCountMode = 1;

namespace {

void AllowInventory() {
  if (zu_CommandForm)
    zu_CommandForm->InventoryAllowed = 1;
}

void Line(const std::string &text) {
  if (zu_NoteForm)
    zu_NoteForm->AddSystemLine(text, 0);
}

// Each pair is a first and a last id. IsPostJobItem holds the ids left out here between 47001 and
// 47163, such as 47073 to 47084, so no item counts as a job item of both trades. New ids must keep
// the two sets apart.
bool IsEscortJobItem(uint16_t id) {
  return InRanges(id, {{47001, 47072},
                       {47085, 47138},
                       {47147, 47161},
                       {47163, 47163},
                       {51019, 51054},
                       {51204, 51209},
                       {51283, 51320},
                       {51501, 51501}});
}

bool IsPostJobItem(uint16_t id) { return InRanges(id, {{47073, 47084}, {47139, 47146}, {47162, 47162}}); }

// The first used entry of the bags, in order, whose item passes the test.
bool FindInBags(std::initializer_list<int32_t> bags, bool (*test)(uint16_t), TJobItem &found) {
  if (!zu_Role)
    return false;
  for (int32_t bag : bags)
    for (int32_t i = 0; i < zu_Role->UsedCount[bag] && i < kBagEntries; ++i) {
      const TRoleItemEntry &e = zu_Role->Bags[bag][i];
      // Entries within the used range can still have id 0 and are passed over. The result is
      // written only on a match, so a failed search leaves the earlier value of found in place.
      if (e.ItemId != 0 && test(e.ItemId)) {
        found = {e.ItemId, e.Value, e.Extra};
        return true;
      }
    }
  return false;
}

// Gives 0 for below, 1 for equal and 2 for above. A caller that tests for 0 therefore lets the
// exact threshold pass: 100 against 100 gives 1.
int32_t Compare(uint32_t value, uint32_t threshold) { return value == threshold ? 1 : value > threshold ? 2 : 0; }

// The escort boss asks in the dialogue window; the answer goes to the
// handle that asked while it is still the errand's.
void AskBoss(const std::string &question, const std::vector<std::string> &answers,
             void (TQI_BodyGaurdHandle::*onAnswer)(int32_t)) {
  if (!zu_TalkForm)
    return;
  Tzu_TalkForm &talk = *zu_TalkForm;
  talk.ClearDialogue();
  // The member is called on whichever handle is in the global when the answer arrives; if the
  // errand has ended by then, the answer is dropped.
  talk.ShowWithHandler([onAnswer](int32_t answer) {
    if (QI_BodyGaurdHandle)
      (QI_BodyGaurdHandle.get()->*onAnswer)(answer);
  });
  talk.SetSpeakerName("镖局老板");
  for (std::size_t i = 0; i < answers.size(); ++i)
    talk.SetAnswer(static_cast<int32_t>(i), answers[i]);
  talk.SetMessageText(question);
}

} // namespace

// Keeps the order of the rewards, since a clicked row is used as an index into JobRewards. Amounts
// up to 1000 get a space in front: 800 gives "报酬 800 元的工作", 1500 gives "报酬1500 元的工作".
std::vector<std::string> JobListLines(const std::vector<int32_t> &rewards) {
  std::vector<std::string> lines;
  for (int32_t amount : rewards)
    lines.push_back(std::string("报酬") + (amount <= 1000 ? " " : "") + IntToStr(amount) + " " + "元的工作");
  return lines;
}

// Pads the item name to 25 bytes so that the senders line up: a name of 10 bytes gets 15 spaces,
// one of 25 or more gets none. A sender of up to 10 bytes is shown whole; a longer one is cut with
// a limit of 10 and marked with "..".
std::string GoodsLine(const std::string &itemName, const std::string &sender) {
  std::string line = itemName;
  if (line.size() <= 24)
    line.append(25 - line.size(), ' ');
  return line + (sender.size() >= 11 ? CutGbkText(sender, 10) + ".." : sender);
}

// The units and the count mode are globals that outlive a handle, so a new errand resets them or
// it would start with the last one's picks.
TQI_BodyGaurdHandle::TQI_BodyGaurdHandle(uint8_t mode) : Mode(mode) {
  EscortUnits.Clear();
  EscortCountMode = 1;
}

// Bag 3 is searched before bag 5, and the hit stays in JobItem, from which DeliverJobItem builds
// its request.
bool TQI_BodyGaurdHandle::FindJobItem() { return FindInBags({3, 5}, IsEscortJobItem, JobItem); }

// With a job item found, the request goes out and the handle lives on; without one the errand ends
// here.
void TQI_BodyGaurdHandle::DeliverJobItem() {
  if (FindJobItem()) {
    if (zu_MsgSender)
      zu_MsgSender->SendEscortDeliver(JobItem.ItemId, JobItem.Value, JobItem.Quality);
    return;
  }
  Line("您的身上没有打工物品");
  if (QI_BodyGaurdHandle.get() == this)
    QI_BodyGaurdHandle.reset(); // frees this handle: nothing may follow
}

void TQI_BodyGaurdHandle::RequestReceivableGoods() {
  if (zu_MsgSender)
    zu_MsgSender->SendEscortReceivable();
  // From here on CloseWindows takes the goods window as the one belonging to this errand.
  Mode = 2;
}

void TQI_BodyGaurdHandle::OpenConsignForm() {
  EscortUnits.Clear();
  // An earlier window is queued for freeing, not deleted at once. Its destructor leaves the global
  // alone once the new window is in it.
  formkit::CloseAndQueueFree(QI_BodyGaurdItemForm);
  QI_BodyGaurdItemForm = new TQI_BodyGaurdItemForm();
  if (zu_MenuHandler) {
    zu_MenuHandler->RegisterForm(QI_BodyGaurdItemForm);
    zu_MenuHandler->SetFormVisible(QI_BodyGaurdItemForm, true);
  } else {
    QI_BodyGaurdItemForm->SetVisible(true);
  }
  QI_BodyGaurdItemForm->Fill();
  if (zu_MenuHandler)
    zu_MenuHandler->SetModal(true, QI_BodyGaurdItemForm);
}

// Keeps the lowest quality at the front. A unit that is not lower goes to index 1, so the units
// behind the front follow no order: qualities 5, 3, 4, 9 give 5, then 3 5, then 3 4 5, then 3 9 4
// 5.
void AddEscortUnit(uint16_t itemId, uint16_t value, uint8_t quality) {
  TEscortUnits &u = EscortUnits;
  const std::size_t at = u.ItemIds.empty() ? 0 : quality < u.Qualities.front() ? 0 : 1;
  u.ItemIds.insert(u.ItemIds.begin() + static_cast<long>(at), itemId);
  u.Values.insert(u.Values.begin() + static_cast<long>(at), value);
  u.Qualities.insert(u.Qualities.begin() + static_cast<long>(at), quality);
}

// Adds one unit for each used entry with the same id and value, whatever its quality, and returns
// how many were added. A missing role or a bag outside 1 to 5 gives 0. Stopping at 255 keeps the
// result within the uint8_t UnitCount.
int32_t TQI_BodyGaurdHandle::CollectUnits(int32_t bag, uint16_t itemId, uint16_t value) {
  if (!zu_Role || bag < 1 || bag > 5)
    return 0;
  int32_t added = 0;
  for (int32_t i = 0; i < zu_Role->UsedCount[bag] && i < kBagEntries && added < 255; ++i) {
    const TRoleItemEntry &e = zu_Role->Bags[bag][i];
    if (e.ItemId == itemId && e.Value == value) {
      AddEscortUnit(e.ItemId, e.Value, e.Extra);
      ++added;
    }
  }
  return added;
}

void TQI_BodyGaurdHandle::ChooseItem(int32_t bag, uint16_t itemId, uint8_t quality, uint16_t value) {
  if (!IsItemTransferable(itemId, 0)) {
    Line("此物品不可托送");
    return;
  }
  // Set before either path goes on, because ConfirmConsign takes the fee from ChosenItem.
  ChosenItem = {itemId, value, quality};
  if (RefuseActivatedItem(itemId, value, quality))
    return;
  if (EscortCountMode == 2) {
    EscortUnits.Clear();
    // The units are collected before the question so that it can name the upper limit. UnitCount
    // holds that limit until QuantityEntered lowers it.
    UnitCount = static_cast<uint8_t>(CollectUnits(bag, itemId, value));
    const std::string name = zu_ItemTable ? ItemRecordOf(itemId).name() : std::string();
    if (zu_TextInputForm)
      zu_TextInputForm->AskNumber("请输入要托" + name + "的数量" + "1-" + IntToStr(UnitCount), 0,
                                  [](bool ok, int32_t n) {
                                    if (QI_BodyGaurdHandle)
                                      QI_BodyGaurdHandle->QuantityEntered(ok, n);
                                  });
    return;
  }
  UnitCount = 1;
  EscortUnits.Clear();
  AddEscortUnit(itemId, value, quality);
  ConfirmConsign();
}

void TQI_BodyGaurdHandle::QuantityEntered(bool ok, int32_t n) {
  // The item window is made modal again first, since it stays open when the entry is cancelled or
  // the money is short.
  if (zu_MenuHandler && QI_BodyGaurdItemForm)
    zu_MenuHandler->SetModal(true, QI_BodyGaurdItemForm);
  if (!ok || n < 1) {
    EscortUnits.Clear(); // the window stays for another pick
    return;
  }
  // Only a smaller number changes the count: with 12 units found, 5 gives 5 and 300 leaves 12. The
  // number is then between 1 and 254, so the cast loses nothing.
  if (n < UnitCount)
    UnitCount = static_cast<uint8_t>(n);
  ConfirmConsign();
}

// A price of 12345 gives 617, while 1999 gives 99 and is raised to 100. The 64-bit product keeps a
// high price from overflowing, and without an item table the fee is 100.
int32_t TQI_BodyGaurdHandle::ConsignFee(uint16_t itemId) {
  const int32_t price = zu_ItemTable ? ItemRecordOf(itemId).price() : 0;
  // Five percent, cut to a whole number, never below 100.
  return std::max<int32_t>(static_cast<int32_t>(int64_t{price} * 5 / 100), 100);
}

void TQI_BodyGaurdHandle::ConfirmConsign() {
  const int32_t fee = ConsignFee(ChosenItem.ItemId);
  // Only one unit's fee is compared; the server charges the rest.
  if (!zu_Role || zu_Role->Money < static_cast<uint32_t>(fee)) {
    Line("您的钱不够喔");
    // The item window is still open here, so the units are dropped and the player can pick again.
    EscortUnits.Clear();
    return;
  }
  // The item window goes before the price question appears, and its global is nulled so that
  // CloseWindows later finds no window to close. The handle itself lives on to receive the answer.
  formkit::CloseAndQueueFree(QI_BodyGaurdItemForm);
  QI_BodyGaurdItemForm = nullptr;
  if (!zu_TalkForm)
    return;
  Tzu_TalkForm &talk = *zu_TalkForm;
  talk.ClearDialogue();
  talk.SetSpeakerName("镖局老板");
  talk.SetPortraitFromNpcId(39009);
  talk.SetAnswer(0, "是");
  talk.SetAnswer(1, "否");
  // Shows the fee for the whole count, multiplied in 64 bits: a fee of 617 for 3 units reads 1851.
  talk.SetMessageText("总共要" + IntToStr(int64_t{fee} * UnitCount) + "元" + "请问您愿意托镖吗?");
  talk.ShowWithHandler([](int32_t answer) {
    if (QI_BodyGaurdHandle)
      QI_BodyGaurdHandle->ConsignAnswer(answer);
  });
}

// Answer 0 is yes and leads to the question for the recipient's name. Any other answer ends the
// errand and allows the inventory again.
void TQI_BodyGaurdHandle::ConsignAnswer(int32_t answer) {
  if (answer != 0) {
    AllowInventory();
    HideTalkForm();
    if (QI_BodyGaurdHandle.get() == this)
      QI_BodyGaurdHandle.reset(); // frees this handle: nothing may follow
    return;
  }
  if (!Rav_TextInputForm) {
    TRav_TextInputForm *prompt = OpenNamePrompt(2);
    prompt->AskText("请输入对方姓名", [](bool ok, const std::string &name) {
      if (QI_BodyGaurdHandle)
        QI_BodyGaurdHandle->NameEntered(ok, name);
    });
  }
  HideTalkForm();
}

// Both branches can free this handle, SendConsignment through its early exits or through
// CloseWindows, so nothing may follow them.
void TQI_BodyGaurdHandle::NameEntered(bool ok, const std::string &name) {
  AllowInventory();
  if (ok) {
    SendConsignment(name);
  } else if (QI_BodyGaurdHandle.get() == this) {
    QI_BodyGaurdHandle.reset(); // frees this handle: nothing may follow
  }
}

void TQI_BodyGaurdHandle::SendConsignment(const std::string &name) {
  if (name.empty()) {
    Line("姓名不可为空白");
    if (QI_BodyGaurdHandle.get() == this)
      QI_BodyGaurdHandle.reset();
    return;
  }
  TEscortUnits &u = EscortUnits;
  if (u.ItemIds.empty()) {
    if (QI_BodyGaurdHandle.get() == this)
      QI_BodyGaurdHandle.reset();
    return;
  }
  if (zu_TalkForm && zu_TalkForm->Visible)
    HideTalkForm();
  const std::size_t take = std::min<std::size_t>(UnitCount, u.ItemIds.size());
  std::size_t runStart = 0;
  // Sends one request per run of neighbouring units of equal quality. The loop goes one step past
  // the last unit so that the final run is sent too. For qualities 3, 3, 5 and a take of 3, i = 1
  // continues, i = 2 sends two units of quality 3, and i = 3 sends one of quality 5.
  for (std::size_t i = 1; i <= take; ++i) {
    if (i < take && u.Qualities[i] == u.Qualities[runStart])
      continue;
    if (zu_MsgSender)
      zu_MsgSender->SendEscortConsign(name, u.ItemIds[runStart], u.Values[runStart], u.Qualities[runStart],
                                      static_cast<int32_t>(i - runStart));
    runStart = i;
  }
  CloseWindows();
}

void TQI_BodyGaurdHandle::ChooseJobKind() {
  if (FindJobItem()) {
    Line("您的身上已经有打工物品");
    CloseWindows();
    return;
  }
  AskBoss("请问您要从事甚么类型的工作", {"镖局包裹", "镖局镖车", "镖局护卫", "取消"},
          &TQI_BodyGaurdHandle::JobKindChosen);
}

// The order of the answers in ChooseJobKind fixes the kinds: 0, 1 and 2 become 2, 3 and 4, and the
// cancel answer 3 sends nothing. The kind is kept because JobClicked sends it along with the
// reward.
void TQI_BodyGaurdHandle::JobKindChosen(int32_t answer) {
  if (answer < 0 || answer > 2)
    return;
  JobListKind = static_cast<uint8_t>(answer + 2);
  if (zu_MsgSender)
    zu_MsgSender->SendEscortJobList(JobListKind);
}

void TQI_BodyGaurdHandle::ChooseValuableJobKind() {
  if (FindJobItem()) {
    Line("您的身上已经有打工物品");
    return;
  }
  AskBoss("请问您要从事甚么类型的工作", {"镖局镖车", "镖局护卫", "取消"}, &TQI_BodyGaurdHandle::ValuableJobKindChosen);
}

// Here the mapping is not an offset: the first answer is kind 6 and the second kind 5. Answer 2,
// cancel, ends the errand.
void TQI_BodyGaurdHandle::ValuableJobKindChosen(int32_t answer) {
  if (answer == 0 || answer == 1) {
    JobListKind = answer == 0 ? 6 : 5;
    if (zu_MsgSender)
      zu_MsgSender->SendEscortJobList(JobListKind);
  } else if (answer == 2 && QI_BodyGaurdHandle.get() == this) {
    QI_BodyGaurdHandle.reset();
  }
}

int32_t TQI_BodyGaurdHandle::CompareCombatExp(uint32_t threshold) {
  return zu_Role ? Compare(zu_Role->CombatExp, threshold) : 0;
}
int32_t TQI_BodyGaurdHandle::CompareFame(uint32_t threshold) { return zu_Role ? Compare(zu_Role->Fame, threshold) : 0; }
int32_t TQI_BodyGaurdHandle::CompareJianghuExp(uint32_t threshold) {
  return zu_Role ? Compare(zu_Role->JianghuExp, threshold) : 0;
}

// For kind 0 the carried item decides: 2 for item 50522, 1 for 51321 and 0 for neither, going by
// the first hit in bag 3 and then bag 5. Any other kind looks at the character under the mouse and
// gives 2 or 0, never 1.
int32_t TQI_BodyGaurdHandle::EscortState(int32_t kind) {
  if (kind != 0) {
    // Whether the character under the mouse escorts a cart of state 0 or 6.
    const auto *man = zu_MenuHandler ? dynamic_cast<const Tzu_Man *>(zu_MenuHandler->Hover) : nullptr;
    const bool robbable = man && man->EscortCart && (man->EscortCart->Category == 0 || man->EscortCart->Category == 6);
    return robbable ? 2 : 0;
  }
  TJobItem found;
  if (!FindInBags(
          {3, 5}, [](uint16_t id) { return id == 50522 || id == 51321; }, found))
    return 0;
  return found.ItemId == 50522 ? 2 : 1;
}

// The first failed check tells the player its reason and stops. The comparisons give 0 below the
// threshold and also without a role, so a missing role fails at once, while exactly 100000 combat
// experience passes.
bool TQI_BodyGaurdHandle::CanCarryValuable() {
  if (CompareCombatExp(100000) == 0) {
    Line("实战经验不足100000,无法运送贵重镖");
    return false;
  }
  if (CompareFame(100) == 0) {
    Line("名声不足100,无法运送贵重镖");
    return false;
  }
  if (CompareJianghuExp(100) == 0) {
    Line("江湖历练不足100,无法运送贵重镖");
    return false;
  }
  if (EscortState(0) == 1) {
    Line("目前没有贵重镖可供运送...");
    return false;
  }
  return true;
}

void TQI_BodyGaurdHandle::CloseWindows() {
  if (QI_BodyGaurdReciveObjForm)
    QI_BodyGaurdReciveObjForm->GoodsShown = 0;
  // In mode 4 the handle outlives this call and only the inventory is allowed again. In the other
  // modes the call ends the errand.
  if (Mode == 4) {
    AllowInventory();
    return;
  }
  Tzu_GrBasic *window = nullptr;
  if (Mode == 1) {
    EscortUnits.Clear();
    window = QI_BodyGaurdItemForm;
    QI_BodyGaurdItemForm = nullptr;
  } else if (Mode == 2) {
    window = QI_BodyGaurdReciveObjForm;
    QI_BodyGaurdReciveObjForm = nullptr;
  } else if (Mode == 3) {
    window = QI_BodyGaurdListCanSendForm;
    QI_BodyGaurdListCanSendForm = nullptr;
  }
  // The window's global was emptied above, so nothing can reach the window through it while it
  // waits to be freed. In a mode other than 1 to 3 the pointer is null here.
  formkit::CloseAndQueueFree(window);
  AllowInventory();
  if (QI_BodyGaurdHandle.get() == this)
    QI_BodyGaurdHandle.reset(); // frees this handle: nothing may follow
}

void TQI_BodyGaurdHandle::ShowJobs() {
  JobListShown = JobListLines(JobRewards);
  // A repeated call replaces the window instead of refilling the old one.
  formkit::CloseAndQueueFree(QI_BodyGaurdListCanSendForm);
  QI_BodyGaurdListCanSendForm = new TQI_BodyGaurdListCanSendForm();
  TQI_BodyGaurdListBox &list = *QI_BodyGaurdListCanSendForm->List;
  list.ClearItems();
  HideTalkForm();
  if (zu_MenuHandler) {
    zu_MenuHandler->RegisterForm(QI_BodyGaurdListCanSendForm);
    zu_MenuHandler->SetFormVisible(QI_BodyGaurdListCanSendForm, true);
    zu_MenuHandler->SetModal(true, QI_BodyGaurdListCanSendForm);
  } else {
    QI_BodyGaurdListCanSendForm->SetVisible(true);
  }
  for (const std::string &line : JobListShown)
    list.AddItem(line);
}

// Only bag 3 is searched, unlike for the escort job items, which may also lie in bag 5.
bool TQI_PostOfficeHandle::FindJobItem() { return FindInBags({3}, IsPostJobItem, JobItem); }

void TQI_PostOfficeHandle::DeliverJobItem() {
  if (FindJobItem()) {
    if (zu_MsgSender)
      zu_MsgSender->SendPostOfficeDeliver(JobItem.ItemId, JobItem.Value, JobItem.Quality);
    return;
  }
  Line("您的身上没有打工物品");
  if (QI_PostOfficeHandle.get() == this)
    QI_PostOfficeHandle.reset(); // frees this handle: nothing may follow
}

// The window is made together with the handle but not shown; ShowJobs fills it, registers it and
// makes it visible.
TQI_PostOfficeHandle::TQI_PostOfficeHandle() {
  formkit::CloseAndQueueFree(QI_PostOfficeWorkForm);
  QI_PostOfficeWorkForm = new TQI_PostOfficeWorkForm();
}

// Takes whatever window the global holds, even one made by another handle, and empties the global
// before queueing the window.
TQI_PostOfficeHandle::~TQI_PostOfficeHandle() {
  TQI_PostOfficeWorkForm *window = QI_PostOfficeWorkForm;
  QI_PostOfficeWorkForm = nullptr;
  formkit::CloseAndQueueFree(window);
}

void TQI_PostOfficeHandle::ShowJobs() {
  if (FindJobItem()) {
    Line("您的身上已经有打工物品");
    return;
  }
  JobListShown = JobListLines(JobRewards);
  // The destructor of another handle can have emptied the global, so the window may have to be
  // made again.
  if (!QI_PostOfficeWorkForm)
    QI_PostOfficeWorkForm = new TQI_PostOfficeWorkForm();
  TQI_PostOfficeListBox &list = *QI_PostOfficeWorkForm->List;
  list.ClearItems();
  HideTalkForm();
  if (zu_MenuHandler) {
    // The window is kept between calls, so it may be registered already; for the same reason the
    // old rows were cleared above.
    if (!zu_MenuHandler->IsRegistered(QI_PostOfficeWorkForm))
      zu_MenuHandler->RegisterForm(QI_PostOfficeWorkForm);
    zu_MenuHandler->SetFormVisible(QI_PostOfficeWorkForm, true);
  } else {
    QI_PostOfficeWorkForm->SetVisible(true);
  }
  for (const std::string &line : JobListShown)
    list.AddItem(line);
}

} // namespace zu
