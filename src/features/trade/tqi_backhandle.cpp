/*
 * Keeps a local copy of the claim entries and drives the claim window from it. Requests leave
 * through QueueClaimRequest as short byte strings and change nothing here; the copy changes when
 * ReceiveList or ReceiveClaimed reads a message, and both then end in FillList unless they return
 * early. Used entries stay packed from place 1 and HeldCount is their number, so HeldCount serves
 * as the loop bound and a list line n, counted from 0, belongs to place n + 1.
 */
#include "features/trade/tqi_backhandle.h"

#include <algorithm>

#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "features/trade/tqi_bankwindows.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_talkform.h"
#include "hud/system/zu_formkit.h"
#include "net/netcommon.h"
#include "net/zu_commute.h"

namespace zu {

std::unique_ptr<TQI_BackHandle> QI_BackHandle;

namespace {

// The lowest byte comes first. The step through uint8_t stops a byte above 127 from being
// sign-extended over the higher bits. The caller must supply four bytes from the given position.
uint32_t U32At(const std::string &bytes, std::size_t at) {
  uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i)
    v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
  return v;
}

void QueueClaimRequest(const std::string &fields) {
  if (zu_Commute)
    zu_Commute->QueueRequest(std::string{static_cast<char>(193), 1} + fields);
}

// The range test comes before the narrowing cast: code 65537 would otherwise turn into 1 and name
// another item.
std::string ItemNameOf(uint32_t code) {
  if (!zu_ItemTable || code == 0 || code > 65535)
    return std::string();
  int index = 0;
  const ItemTableRecord &r = ItemRecordOf(static_cast<uint16_t>(code), index);
  return index == 0 ? std::string() : r.name();
}

} // namespace

TQI_BackHandle::TQI_BackHandle() {
  Reset();
  Window = new TQI_BackFormReciveObj();
  if (zu_MenuHandler)
    zu_MenuHandler->RegisterForm(Window);
}

TQI_BackHandle::~TQI_BackHandle() {
  TQI_BackFormReciveObj *window = Window;
  Window = nullptr;
  formkit::CloseAndQueueFree(window);
}

// FirstOpen and the window are left as they are.
void TQI_BackHandle::Reset() {
  RefreshTimer.Reset();
  HeldCount = 0;
  Entries = {};
}

void TQI_BackHandle::Open() {
  HideTalkForm();
  if (zu_MenuHandler && Window) {
    zu_MenuHandler->RegisterForm(Window);
    zu_MenuHandler->SetFormVisible(Window, true);
    // The window is registered when the world stage is entered, under the
    // bottom bar made after it: without the focus its lower right corner,
    // the count of kinds held, stood under the bar until the list was clicked.
    zu_MenuHandler->SetFocus(Window);
    zu_MenuHandler->SetModal(true, Window);
  }
  // The first opening uses up FirstOpen even when Refresh declines to send; later openings show
  // the local copy without asking the server.
  if (FirstOpen) {
    Refresh();
    FirstOpen = 0;
  } else {
    FillList();
  }
}

void TQI_BackHandle::Refresh() {
  // With 30 entries held, 20 places are free and the request may go; with 31 it is refused before
  // the timer is looked at.
  if (FreePlaces() < kMinFreeToRefresh) {
    SystemNote("背包已有物品,暂时无法刷新");
    return;
  }
  if (RefreshTimer.Expired(kRefreshIntervalMs)) {
    SendRefresh(FreePlaces());
    RefreshTimer.Start();
  } else {
    SystemNote("还未到刷新时间");
  }
}

void TQI_BackHandle::SendRefresh(int32_t freePlaces) {
  if (freePlaces <= 0)
    return;
  QueueClaimRequest(std::string{3, static_cast<char>(freePlaces > kPlaces ? 0 : freePlaces)});
}

void TQI_BackHandle::SendClaim(uint32_t entryId, int32_t line) {
  if (line < 1 || line > kPlaces)
    return;
  // Six bytes in all: the 2, the entry id lowest byte first, then the line counted from 1. Id
  // 0x01020304 goes out as 4, 3, 2, 1.
  std::string f{2};
  for (int i = 0; i < 4; ++i)
    f += static_cast<char>((entryId >> (8 * i)) & 0xFF);
  f += static_cast<char>(line);
  QueueClaimRequest(f);
}

void TQI_BackHandle::FillList() {
  if (!Window)
    return;
  Window->List->Clear();
  if (HeldCount == 0) {
    SystemNote("您没有任何物品");
    return;
  }
  for (int32_t i = 1; i <= HeldCount; ++i) {
    const TClaimEntryRec &e = Entries[i];
    // An entry whose item the table does not know is shown by its count
    // only; the list keeps one line per held entry, so a click still finds
    // its entry.
    Window->List->AddLine(Format("%-15s", ItemNameOf(e.ItemCode).c_str()) + " X " + IntToStr(e.Count));
  }
}

void TQI_BackHandle::ReceiveList(TNetCommon_Read &reader) {
  if (Window)
    Window->List->Clear();
  // A zero here leaves the entries alone, and the list is merely filled again from them.
  const uint8_t replace = reader.ReadByte();
  if (replace != 0) {
    Entries = {};
    HeldCount = 0;
    const uint16_t n = reader.ReadWord();
    for (uint16_t k = 0; k < n && !reader.AtEnd(); ++k) {
      std::string bytes = reader.ReadString();
      // Every record becomes exactly 16 bytes, so the four reads below stay inside it however
      // short the string was.
      bytes.resize(16, '\0');
      TClaimEntryRec rec{U32At(bytes, 0), U32At(bytes, 4), U32At(bytes, 8), U32At(bytes, 12)};
      // Item codes beyond the item table's ids are not entries.
      if (!rec.Used() || rec.ItemCode > 65535)
        continue;
      // A record takes the first free place; once all places are used, further ones are dropped
      // and not counted.
      for (int32_t place = 1; place <= kPlaces; ++place)
        if (!Entries[place].Used()) {
          Entries[place] = rec;
          ++HeldCount;
          break;
        }
    }
  }
  FillList();
}

void TQI_BackHandle::ReceiveClaimed(TNetCommon_Read &reader) {
  uint32_t id = 0;
  for (int i = 0; i < 4; ++i)
    id |= static_cast<uint32_t>(reader.ReadByte()) << (8 * i);
  reader.ReadByte();
  if (id == 0 || HeldCount == 0)
    return;
  const TClaimEntryRec *found = nullptr;
  for (int32_t place = 1; place <= kPlaces && !found; ++place)
    if (Entries[place].Used() && Entries[place].EntryId == id)
      found = &Entries[place];
  if (!found)
    return;
  // A copy, because the loop below clears the very place that found points to.
  const TClaimEntryRec claimed = *found;
  const std::string name = ItemNameOf(claimed.ItemCode);
  if (name.empty())
    return;
  int32_t removed = 0;
  for (int32_t place = 1; place <= kPlaces; ++place)
    if (Entries[place].Used() && Entries[place].EntryId == id) {
      Entries[place] = {};
      --HeldCount;
      ++removed;
    }
  if (removed == 0)
    return;
  // The used entries move to the front in their order.
  for (int32_t place = 1; place < kPlaces; ++place) {
    if (Entries[place].Used())
      continue;
    // Closes the gap: if place 1 of three was cleared, 2 moves to 1 and 3 to 2. FillList reads
    // only places 1 to HeldCount and would otherwise miss the last entry.
    for (int32_t later = place + 1; later <= kPlaces; ++later)
      if (Entries[later].Used()) {
        Entries[place] = Entries[later];
        Entries[later] = {};
        break;
      }
  }
  HeldCount = std::max(HeldCount, 0);
  SystemNote(Format("恭喜您领取了%s*%u", name.c_str(), claimed.Count));
  FillList();
}

// The handle, its entries and the window survive, so the next Open can show them again.
void TQI_BackHandle::Close() {
  if (zu_MenuHandler && Window) {
    zu_MenuHandler->QueueHide(Window);
    zu_MenuHandler->SetModal(false, Window);
  }
  HideTalkForm();
}

} // namespace zu
