// The rented safe box, the porter who stores items for a fee and the three
// sizes of storage box. The server sends what a box holds as 7-byte records
// (item id, value word, the entry's quality byte, count); the client mirrors
// what went in and out in the bag and shows the contents in the shared list
// window, whose handlers keep the picked line for the answer.
#include "dispatch/trade/zu_safebox_messages.h"

#include <string>

#include "base/errors.h"
#include "base/pstring.h"
#include "data/session/stored_items.h"
#include "data/tables/zu_itemtable.h"
#include "dispatch/stage_handlers.h"
#include "features/services/storage_lists.h"
#include "features/services/tmox_applystrongbox.h"
#include "features/services/tmox_savestuffform.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_form.h"
#include "hud/lists/zu_listkit.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "net/zu_payload_reader.h"
#include "world/role/zu_role.h"
#include "world/role/zu_role_counts.h"

namespace zu {

namespace {

constexpr std::size_t kStoredRecordBytes = 7;
constexpr uint32_t kSafeBoxApplyMoney = 3000000;
constexpr uint16_t kStoredLineColour = 0xFFFF, kStoredTitleColour = 1397, kBoxNameColour = 0xFC00,
                   kBoxKindsColour = 2016;
// 382 wide and 324 high: the scroll bar (23 in from the right edge, down to
// 87 above the bottom) then runs above the count of kinds at (240, 333),
// and the centred title clears the box's name at the left.
constexpr listkit::Placement kStoredItemList{280, 85, 382, 324, "get003"};
const char *const kStorageBoxNames[3] = {"小型置物箱", "大型置物箱", "特大型置物箱"};

struct TStoredRecord {
  uint16_t itemId, value;
  uint8_t quality;
  uint16_t count;
};

TStoredRecord ReadStoredRecord(const std::string &bytes) {
  TPayloadReader r(bytes);
  TStoredRecord rec{};
  rec.itemId = r.Word();
  rec.value = r.Word();
  rec.quality = r.Byte();
  rec.count = r.Word();
  return rec;
}

TStoredItem StoredEntryOf(const TStoredRecord &r) {
  TStoredItem s;
  s.ItemId = r.itemId;
  s.Value = r.value;
  s.State = r.quality;
  s.Count = r.count;
  s.Name = listkit::ItemName(r.itemId);
  if (s.Name.size() > 20)
    s.Name.resize(20);
  return s;
}

// Every record of the rest, at most `limit`; a cut record throws before any
// is handed on.
template <typename Fn> void ForEachStoredRecord(TPayloadReader &r, std::size_t limit, Fn fn) {
  if (r.Left() % kStoredRecordBytes != 0)
    throw ERangeError("item records of " + std::to_string(r.Left()) + " bytes");
  r.ForEachRecord(kStoredRecordBytes, limit, [&](const std::string &b) { fn(ReadStoredRecord(b)); });
}

void RemoveStoredFromBag(const TStoredRecord &r) {
  if (zu_Role)
    zu_Role->RemoveItems(r.itemId, r.value, r.quality, 0, r.count);
}
void AddStoredToBag(const TStoredRecord &r) {
  if (zu_Role)
    AddItemCount(*zu_Role, "AddStoredToBag", r.itemId, r.value, r.quality, r.count);
}

// The tooltip of the stored item under the mouse, left of the list with the
// table's price. It is shown once while the mouse stays on the line: the
// list asks on every frame, and showing it again hides it before it is
// drawn.
void HoverStoredItem(const TStoredItem &item, int32_t index) {
  if (!zu_ItemInfoForm || !Rav_Form || item.ItemId == 0)
    return;
  if (zu_ItemInfoForm->Visible && Rav_Form->MarkedLine == index)
    return;
  zu_ItemInfoForm->ShowItem(item.ItemId, item.Value, item.State, Rav_Form->Left - 100, Rav_Form->Top,
                            ItemRecordOf(item.ItemId).price());
}

// ---- message 185 ----

void ApplyForSafeBox() {
  if (zu_Role && zu_Role->Money >= kSafeBoxApplyMoney) {
    OpenApplyStrongBox(Tmox_ApplyStrongBox::kApply);
    return;
  }
  SystemNote("你的金钱不足 申请保险箱需要300万");
}

void ApplySafeBoxDeposit(TPayloadReader &r) {
  const int32_t money = r.Count("negative money");
  if (zu_Role)
    zu_Role->Money = static_cast<uint32_t>(money);
  ForEachStoredRecord(r, TStorageTables::kSafeBoxEntries, RemoveStoredFromBag);
}

// The safe-box entry (1-based) behind a list line; 0 for none.
int32_t SafeBoxEntryOfLine(int32_t line) {
  if (!Rav_Form || line < 1 || line > static_cast<int32_t>(Rav_Form->LineValues2.size()))
    return 0;
  return Rav_Form->LineValues2[static_cast<std::size_t>(line - 1)] + 1;
}

void ShowSafeBoxItems(TPayloadReader &r) {
  TStorageTables &t = StageStorage;
  int32_t received = 0;
  ForEachStoredRecord(r, TStorageTables::kSafeBoxEntries,
                      [&](const TStoredRecord &rec) { t.SafeBox[received++] = StoredEntryOf(rec); });
  if (!Rav_Form)
    return;
  TRav_Form &f = listkit::Place(kStoredItemList);
  f.Title = "请选择欲提领物品";
  f.TitleColor = kStoredTitleColour;
  f.TitleY = 18;
  f.LineColor = kStoredLineColour;
  f.LineX = 45;
  // The list stays behind the prompts and the code window.
  f.CloseOnChoose = f.CloseOnRightClick = false;
  for (int32_t i = 0; i < received; ++i) {
    const TStoredItem &item = t.SafeBox[i];
    if (item.Count == 0)
      continue;
    f.AddLine(StoredItemLine(item.Name, item.Count));
    f.LineValues.push_back(item.ItemId);
    f.LineValues2.push_back(i);
  }
  // A line's entry is kept beside it: empty entries have no line.
  f.OnChoose = [](int32_t line) { TakeSafeBoxItem(SafeBoxEntryOfLine(line)); };
  f.OnRightClick = [](int32_t line) { AskSafeBoxCount(SafeBoxEntryOfLine(line)); };
  f.OnHover = [](int32_t index) {
    if (Rav_Form && index >= 0 && index < static_cast<int32_t>(Rav_Form->LineValues2.size()))
      HoverStoredItem(StageStorage.SafeBox[Rav_Form->LineValues2[static_cast<std::size_t>(index)]], index);
  };
  f.ShowList(2);
}

void AskPorterStorageFee(TPayloadReader &r) {
  const uint16_t itemId = r.Word();
  const int32_t fee = r.Count("negative storage fee");
  if (mox_SaveStuffForm)
    mox_SaveStuffForm->FeeQuoted(itemId, fee);
}

void ApplySafeBoxWithdrawal(TPayloadReader &r) {
  bool any = false;
  uint16_t last = 0;
  ForEachStoredRecord(r, TStorageTables::kSafeBoxEntries, [&](const TStoredRecord &rec) {
    AddStoredToBag(rec);
    last = rec.count;
    any = true;
  });
  if (any) {
    TStorageTables &t = StageStorage;
    const int32_t line = CheckedIndex(t.SafeBoxChoice, 1, TStorageTables::kSafeBoxEntries, "safe-box line");
    TStoredItem &entry = t.SafeBox[line - 1];
    if (last > entry.Count)
      throw ERangeError("safe-box withdrawal past the stored count");
    // Reported now that the server has taken the code.
    SystemNote("已成功提领出:" + entry.Name + "x " + IntToStr(last));
    entry.Count = static_cast<uint16_t>(entry.Count - last);
    if (entry.Count == 0) {
      entry = TStoredItem{};
    } else if (Rav_Form) {
      // The entry's own line, wherever the empty entries left it.
      for (std::size_t i = 0; i < Rav_Form->LineValues2.size() && i < Rav_Form->Lines.size(); ++i)
        if (Rav_Form->LineValues2[i] == line - 1)
          Rav_Form->Lines[i] = StoredItemLine(entry.Name, entry.Count);
    }
  }
  if (Rav_Form)
    Rav_Form->CloseWindow();
}

void AskSafeBoxRent(TPayloadReader &r) {
  const int32_t rent = r.Count("negative rent");
  if (zu_OKCancelForm)
    zu_OKCancelForm->AskWithTag(rent, "保险箱的月租费将到期 你是否要续缴月租费" + IntToStr(rent) + "元",
                                [](bool ok, int32_t tag) {
                                  if (StageHandlers())
                                    StageHandlers()->AnswerSafeBoxRent(ok, tag);
                                });
}

void OpenPorterStorage() { OpenSaveStuffForm(0); }

// ---- message 169 ----

void WriteBoxKindsCaption(TRav_Form &f, int32_t kinds) {
  f.Note = "目前已存放" + IntToStr(kinds) + "种物品";
  f.NoteColor = kBoxKindsColour;
  f.NoteY = 333;
  f.NoteX = 240;
}

void StorageLineHover(int32_t index) {
  if (index >= 0 && index < TStorageTables::kBoxEntries)
    HoverStoredItem(StageStorage.Box[index], index);
}

} // namespace

std::string StoredItemLine(const std::string &name, uint16_t count) {
  return Format("%-24s", name) + "x " + IntToStr(count);
}

void HandleSafeBoxMessage(TStageHandlers &, uint8_t subCode, const std::string &payload) {
  TPayloadReader r(payload);
  switch (subCode) {
  case 34:
    return ApplyForSafeBox();
  case 35:
    return ApplySafeBoxDeposit(r);
  case 36:
    return ShowSafeBoxItems(r);
  case 37:
    return AskPorterStorageFee(r);
  case 38:
    return ApplySafeBoxWithdrawal(r);
  case 39:
    return AskSafeBoxRent(r);
  case 40:
    return OpenPorterStorage();
  default:
    return;
  }
}

void ShowStorageBoxItems(TStageHandlers &, const std::string &payload) {
  TPayloadReader r(payload);
  const int32_t kind = r.Empty() ? 0 : r.Byte();
  if (r.Left() % kStoredRecordBytes != 0)
    throw ERangeError("storage-box records of " + std::to_string(r.Left()) + " bytes");
  if (r.Left() / kStoredRecordBytes > static_cast<std::size_t>(TStorageTables::kBoxEntries))
    throw ERangeError("more than 100 storage-box records");
  TStorageTables &t = StageStorage;
  t.Box.fill(TStoredItem{});
  int32_t n = 0;
  ForEachStoredRecord(r, TStorageTables::kBoxEntries, [&](const TStoredRecord &rec) {
    // Before the first greater id, behind the equal ones: the sort is
    // stable.
    int32_t at = 0;
    while (at < n && t.Box[at].ItemId <= rec.itemId)
      ++at;
    for (int32_t i = n; i > at; --i)
      t.Box[i] = t.Box[i - 1];
    t.Box[at] = StoredEntryOf(rec);
    ++n;
  });
  CheckedIndex(kind, 0, 2, "storage-box kind");
  t.BoxKinds = n;
  if (!Rav_Form)
    return;
  TRav_Form &f = listkit::Place(kStoredItemList);
  f.Title = "按右键可输入数量";
  f.TitleColor = kStoredTitleColour;
  f.TitleY = 23;
  f.Subtitle = kStorageBoxNames[kind];
  f.SubtitleColor = kBoxNameColour;
  f.SubtitleY = 23;
  f.SubtitleX = 23;
  f.Aux1 = kind;
  if (n > 0) {
    f.Aux3 = n;
    WriteBoxKindsCaption(f, n);
  }
  f.LineColor = kStoredLineColour;
  f.LineX = 45;
  f.CloseOnChoose = f.CloseOnRightClick = false;
  for (int32_t i = 0; i < n; ++i) {
    f.AddLine(StoredItemLine(t.Box[i].Name, t.Box[i].Count));
    f.LineValues.push_back(t.Box[i].ItemId);
  }
  f.OnChoose = BoxTakeOne;
  f.OnRightClick = BoxAskAmount;
  f.OnHover = [](int32_t index) { StorageLineHover(index); };
  f.ShowList(2);
}

void ApplyStorageBoxWithdrawal(TStageHandlers &, const std::string &payload) {
  TPayloadReader r(payload);
  r.Drop(1);
  TStorageTables &t = StageStorage;
  bool any = false;
  uint16_t last = 0;
  ForEachStoredRecord(r, TStorageTables::kSafeBoxEntries, [&](const TStoredRecord &rec) {
    AddStoredToBag(rec);
    const int32_t line = CheckedIndex(t.SelectedBoxLine, 1, TStorageTables::kBoxEntries, "storage-box line");
    SystemNote("已成功提领出:" + t.Box[line - 1].Name + "x " + IntToStr(rec.count));
    last = rec.count;
    any = true;
  });
  if (!any)
    return;
  const int32_t line = CheckedIndex(t.SelectedBoxLine, 1, TStorageTables::kBoxEntries, "storage-box line");
  TStoredItem &entry = t.Box[line - 1];
  if (last > entry.Count)
    throw ERangeError("storage-box withdrawal past the stored count");
  entry.Count = static_cast<uint16_t>(entry.Count - last);
  if (Rav_Form && line <= static_cast<int32_t>(Rav_Form->Lines.size()))
    Rav_Form->Lines[static_cast<std::size_t>(line - 1)] = StoredItemLine(entry.Name, entry.Count);
  if (entry.Count == 0 && t.BoxKinds >= 1 && t.BoxKinds <= TStorageTables::kBoxEntries) {
    --t.BoxKinds;
    if (Rav_Form) {
      Rav_Form->Aux3 = t.BoxKinds;
      WriteBoxKindsCaption(*Rav_Form, t.BoxKinds);
    }
  }
}

void ApplyStorageBoxDeposit(TStageHandlers &, const std::string &payload) {
  TPayloadReader r(payload);
  r.Drop(1);
  ForEachStoredRecord(r, TStorageTables::kSafeBoxEntries, RemoveStoredFromBag);
}

} // namespace zu
