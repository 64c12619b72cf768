/*
 * Handles picks from the shared list window for the safe box, the storage box, the porter, the
 * guns and the owl. A pick that needs a number stores its line in StageStorage, dims the list's
 * highlight and opens a prompt; the answer function reads that line back, checks the number and
 * either proceeds or returns the input to the list. Safe-box picks go on to the code window, while
 * storage-box picks send their request directly.
 */
#include "features/services/storage_lists.h"

#include <string>
#include <vector>

#include "base/chat_out.h"
#include "base/pstring.h"
#include "data/session/stored_items.h"
#include "data/tables/zu_itemtable.h"
#include "features/services/tmox_applystrongbox.h"
#include "features/services/tmox_gunbulletloaded.h"
#include "features/services/tmox_highlevelskill.h"
#include "features/services/tmox_savestuffform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_form.h"
#include "hud/lists/zu_listkit.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// Limit on pieces carried, compared both with the count that leaves out bag 5 and with the count
// of all items.
constexpr int32_t kStorageMostCarried = 300;
constexpr int32_t kStorageByteCount = 255;

// The list gets the input back after a prompt, highlighted again.
void StorageListTakesInputBack() {
  // Modal input goes back only to a list that is still visible; a hidden one merely gets its
  // highlight flag restored.
  if (!Rav_Form)
    return;
  Rav_Form->HoverHighlight = true;
  if (Rav_Form->Visible)
    formkit::Modal(true, Rav_Form);
}

void StorageListWaitsForPrompt() {
  if (Rav_Form)
    Rav_Form->HoverHighlight = false;
}

// Turns a 1-based line into a table entry, or null outside the table, so callers need no bounds
// check of their own.
const TSafeBoxEntry *SafeBoxEntryAt(int32_t entry) {
  if (entry < 1 || entry > TStorageTables::kSafeBoxEntries)
    return nullptr;
  return &StageStorage.SafeBox[entry - 1];
}

const TStoredItem *StorageBoxRecordAt(int32_t line) {
  if (line < 1 || line > TStorageTables::kBoxEntries)
    return nullptr;
  return &StageStorage.Box[line - 1];
}

// Without a role the answer is "too much", which makes callers refuse. The sum is 64-bit: 950
// carried plus 3 pieces of 20 is 1010, too much for a load of 1000.
bool StorageWeightTooMuch(uint16_t itemId, int64_t pieces) {
  if (!zu_Role)
    return true;
  const int64_t unit = ItemRecordOf(itemId).weight();
  return zu_Role->GetCarriedWeight() + unit * pieces > static_cast<int64_t>(zu_Role->GetMaxLoad());
}

// Builds 0x31 0x78, the list's Aux1 byte, item id, value, state and then the amount bytes as the
// caller made them: one byte for a single piece, a word for a typed amount.
void SendStorageBoxTake(const TStoredItem &r, const std::string &amount) {
  std::string q{static_cast<char>(0x31), static_cast<char>(0x78)};
  q.push_back(static_cast<char>(Rav_Form ? Rav_Form->Aux1 : 0));
  q += listkit::WordField(r.ItemId);
  q += listkit::WordField(r.Value);
  q.push_back(static_cast<char>(r.State));
  formkit::Queue(q + amount);
}

} // namespace

void TakeSafeBoxItem(int32_t entry) {
  if (!SafeBoxEntryAt(entry))
    return;
  StageStorage.SafeBoxChoice = entry;
  StorageListWaitsForPrompt();
  OpenApplyStrongBox(Tmox_ApplyStrongBox::kTakeOne);
}

void AskSafeBoxCount(int32_t entry) {
  const TSafeBoxEntry *e = SafeBoxEntryAt(entry);
  if (!e || !zu_TextInputForm)
    return;
  // The prompt returns only a number, so the chosen entry has to be kept here for SetSafeBoxCount.
  StageStorage.SafeBoxChoice = entry;
  StorageListWaitsForPrompt();
  zu_TextInputForm->AskNumber("您将提领" + e->Name + "  请输入数量 1.." + IntToStr(e->Count), 0, SetSafeBoxCount);
}

void SetSafeBoxCount(bool ok, int32_t number) {
  TStorageTables &t = StageStorage;
  t.SafeBoxCount = number;
  const TSafeBoxEntry *e = SafeBoxEntryAt(t.SafeBoxChoice);
  // Cancel, and every count below one, takes nothing.
  if (!ok || number < 1 || !e) {
    StorageListTakesInputBack();
    return;
  }
  // The stock is tested before the one-byte limit: with 400 stored, 500 brings the stock message
  // and 300 the 255 message.
  if (number > e->Count) {
    SystemNote("您没有那么多 " + e->Name + " 请重新输入");
    StorageListTakesInputBack();
    return;
  }
  // The request carries the count in one byte.
  if (number > kStorageByteCount) {
    SystemNote("一次最多提领255个 请重新输入");
    StorageListTakesInputBack();
    return;
  }
  // Reached only with a count from 1 to 255 that the entry can cover.
  OpenApplyStrongBox(Tmox_ApplyStrongBox::kTakeCount);
}

void BoxTakeOne(int32_t line) {
  const TStoredItem *r = StorageBoxRecordAt(line);
  // An emptied line is ignored without a message.
  if (!r || r->Count == 0 || !zu_Role)
    return;
  if (zu_Role->CountItemsWithoutBag5() > kStorageMostCarried || StorageWeightTooMuch(r->ItemId, 1)) {
    SystemNote("空间或负重不足");
    StorageListTakesInputBack();
    return;
  }
  // One piece more must still fit among everything carried.
  if (zu_Role->CountAllItems() + 1 > kStorageMostCarried) {
    // With 299 pieces carried one more is accepted; with 300 it is refused.
    PrintSystemLine("空间不足", 2);
    StorageListTakesInputBack();
    return;
  }
  StageStorage.SelectedBoxLine = line;
  SendStorageBoxTake(*r, std::string(1, '\x01'));
  if (Rav_Form)
    Rav_Form->HoverHighlight = true;
}

void BoxAskAmount(int32_t line) {
  const TStoredItem *r = StorageBoxRecordAt(line);
  if (!r || !zu_TextInputForm)
    return;
  // BoxAmountAnswer finds its record through this line, so it must be set before the prompt opens.
  StageStorage.SelectedBoxLine = line;
  StorageListWaitsForPrompt();
  zu_TextInputForm->AskNumber("您将提领" + r->Name + "  请输入数量 1.." + IntToStr(r->Count), 0, BoxAmountAnswer);
}

void BoxAmountAnswer(bool ok, int32_t amount) {
  // Cancel first: a cancelled prompt is never refused for space.
  const TStoredItem *r = StorageBoxRecordAt(StageStorage.SelectedBoxLine);
  if (!ok || amount < 1 || !r || !zu_Role) {
    StorageListTakesInputBack();
    return;
  }
  // Space is tested before weight and stock, so an amount that breaks several limits reports only
  // the first. Each refusal falls through to the end, where the list takes the input back.
  if (zu_Role->CountItemsWithoutBag5() > kStorageMostCarried) {
    SystemNote("空间或负重不足");
  } else if (zu_Role->CountAllItems() + static_cast<int64_t>(amount) > kStorageMostCarried) {
    PrintSystemLine("空间不足", 2);
  } else if (StorageWeightTooMuch(r->ItemId, amount)) {
    SystemNote("空间或负重不足");
  } else if (amount > r->Count) {
    SystemNote("您没有那么多 " + r->Name + " 请重新输入");
  } else {
    // The total has passed the 300 limit by now, so the amount fits the 16-bit field.
    SendStorageBoxTake(*r, listkit::WordField(static_cast<uint16_t>(amount)));
    if (Rav_Form)
      Rav_Form->HoverHighlight = true;
    return;
  }
  StorageListTakesInputBack();
}

void ChoosePorterStorage(int32_t line) {
  if (line != 1 && line != 2)
    return;
  if (line == 2 && !(mox_HighLevelSkill && mox_HighLevelSkill->safeBoxRented)) {
    SystemNote("你没有保险箱");
    return;
  }
  // Set before the storage window opens, so the mode is already in place when OpenSaveStuffForm
  // runs.
  if (mox_HighLevelSkill)
    mox_HighLevelSkill->porterMode = static_cast<uint8_t>(line);
  OpenSaveStuffForm(1);
}

void OpenGunChoiceList() {
  if (!Rav_Form || !zu_CommandForm)
    return;
  TRav_Form &f = listkit::Place({300, 200, 194, 183, "add009"});
  f.Title = "请选择欲装填枪枝";
  f.TitleY = 20;
  std::vector<std::string> rows;
  int32_t n = 0;
  // The printed number counts up with the rows, so it equals the line's 1-based place in the list.
  for (const Tzu_CommandForm::TGunRecord &gun : zu_CommandForm->Guns)
    rows.push_back(IntToStr(++n) + "." + listkit::ItemName(gun.ItemId));
  for (const std::string &row : rows)
    f.AddLine(row);
  f.LineColor = 2113;
  f.OnChoose = ChooseGunToLoad;
  f.ShowList(1);
}

void ChooseOwlErrand(int32_t line) {
  if (line < 1 || line > 4 || !mox_HighLevelSkill)
    return;
  uint8_t &errand = mox_HighLevelSkill->owlErrand;
  const bool atHome = errand == 0 || errand == 4;
  if (line <= 3) {
    if (!atHome) {
      SystemNote("你的枭已经在外面罗");
      return;
    }
    SystemNote("枭出去罗");
  } else {
    if (atHome) {
      SystemNote("你的枭又没有出去");
      return;
    }
    SystemNote("枭回来罗");
  }
  // The local state changes at once, without waiting for a server reply, and the next pick is
  // judged by it.
  errand = static_cast<uint8_t>(line);
  if (zu_MsgSender)
    zu_MsgSender->SendOwlCommand(line);
}

} // namespace zu
