// The claim bag: up to 50 entries the server keeps ready for the player to
// collect, each an item and a count. The handle keeps a copy of them, asks
// for a fresh list (at most once a minute, and only with 20 places free)
// and claims one entry at a time; the claim window shows them.
#pragma once

#include <cstdint>
#include <memory>

#include "base/checked_array.h"
#include "net/qitime.h"

namespace zu {

class TNetCommon_Read;
class TQI_BackFormReciveObj;

// One claim-bag entry, 16 bytes on the wire.
struct TClaimEntryRec {
  uint32_t EntryId = 0;
  uint32_t Reserved = 0;
  uint32_t ItemCode = 0;
  uint32_t Count = 0;
  bool Used() const { return EntryId != 0 && ItemCode != 0; }
};

class TQI_BackHandle {
public:
  static constexpr int32_t kPlaces = 50;
  static constexpr int32_t kMinFreeToRefresh = 20;
  static constexpr uint32_t kRefreshIntervalMs = 60000;

  // Empty, the first opening refreshing; makes and registers the claim
  // window.
  TQI_BackHandle();
  // Frees the claim window with the handle.
  ~TQI_BackHandle();
  TQI_BackHandle(const TQI_BackHandle &) = delete;
  TQI_BackHandle &operator=(const TQI_BackHandle &) = delete;

  int32_t HeldCount = 0;
  CheckedArray<TClaimEntryRec, 1, kPlaces> Entries{};
  uint8_t FirstOpen = 1;
  TqiTime_New RefreshTimer;
  TQI_BackFormReciveObj *Window = nullptr; // owned

  int32_t FreePlaces() const { return kPlaces - HeldCount; }
  void Reset();
  void Open();
  void Refresh();
  void SendRefresh(int32_t freePlaces);
  void SendClaim(uint32_t entryId, int32_t line);
  void FillList();
  // Message 93/1 code 1 and code 3, the reader after the code.
  void ReceiveList(TNetCommon_Read &reader);
  void ReceiveClaimed(TNetCommon_Read &reader);
  void Close();
};

// The claim bag of the current stay in the world; nullptr outside it.
extern std::unique_ptr<TQI_BackHandle> QI_BackHandle;

} // namespace zu
