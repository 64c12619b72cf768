// The rented safe box and the storage box of the account "safebox". After
// the world entry the server gives the role enough money and offers the
// safe box (185/34); the bag holds the small storage box (37122), whose use
// opens the storage box's choice list. Applying (153/36) keeps the code and opens the storing
// window (185/40); a fee query (153/39) is quoted at 5 a piece (185/37); a
// stored record (153/37) leaves the bag with the money paid (185/35) and the
// box's list follows (185/36). A take-out (153/38) with the right code gives
// the pieces back (185/38); a wrong code is told (191/102). The end of the
// rental (153/44) empties the box, and then the treasure box lists its two
// treasures (188/79). The storage box lists its records on 49/122 (169/177),
// gives pieces back on 49/120 (169/178) and takes deposits on 49/121
// (169/179), for the safe-box account and every other account that keeps
// a storage box (storage_box.h). The treasure box (158/65 deposit, 158/66 take-out) keeps up to
// five pieces of a kind; the account carries two pearls and a piece of jade
// to deposit, which leave the bag (message 11) or come back into it
// (message 36) on the answer, which the line of the result follows (188/80
// or 81, which closes the box's window) and the box's list again (188/79),
// so that the box stands open with what it now holds (a kind taken out to
// its last piece no longer among them).
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "devgate/feature.h"
#include "devgate/storage_box.h"
#include "devgate/wire.h"

namespace devgate {

namespace {

constexpr int32_t kSafeBoxFee = 5;
// 191/102: the server's line on a wrong password or code, so that a
// mistyped code is answered instead of passing over in silence.
constexpr uint8_t kWrongCode = 102;

struct SafeBoxRecord {
  uint16_t itemId = 0, value = 0;
  uint8_t quality = 0;
  uint16_t count = 0;
};

struct SafeBoxKeeping {
  std::string code;
  bool rented = false;
  int64_t money = 5000000;
  std::vector<SafeBoxRecord> box;
  // The treasure box's kinds and counts, and the treasures carried.
  std::vector<std::pair<uint16_t, uint8_t>> jewels{{59201, 2}, {59202, 1}};
  std::vector<std::pair<uint16_t, uint8_t>> carriedJewels{{59201, 2}, {59202, 1}};
};

constexpr uint8_t kJewelMostPieces = 5;
constexpr uint16_t kSmallStorageBox = 37122;

std::string SafeBoxJewel(uint16_t id) { return U16(id) + U16(0) + U8(0); }

// The treasure box (188/79): its kinds with their counts.
std::string JewelBoxList(const SafeBoxKeeping &k) {
  std::string box = U8(79);
  for (const auto &[id, n] : k.jewels)
    box += U16(id) + U8(n);
  return box;
}

bool SafeBoxAccount(const Session &s) { return Starts(s, "safebox"); }

std::string SafeBoxRecordBytes(const SafeBoxRecord &r) {
  return U16(r.itemId) + U16(r.value) + U8(r.quality) + U16(r.count);
}

std::string SafeBoxList(const SafeBoxKeeping &k) {
  std::string p = U8(36);
  for (const SafeBoxRecord &r : k.box)
    p += SafeBoxRecordBytes(r);
  return p;
}

void OfferSafeBox(Session &s) {
  if (!SafeBoxAccount(s))
    return;
  SafeBoxKeeping &k = s.State<SafeBoxKeeping>();
  s.Log("safe box: money set and the box offered");
  // The money comes with an empty deposit answer, then the offer.
  s.Send(185, U8(35) + LeI32(static_cast<int32_t>(k.money)));
  s.Send(185, U8(34));
  // The treasures to deposit into the treasure box, in the fourth bag, and
  // the small storage box, in the third: its use opens the box's choice
  // list, the player's way to the storage box.
  std::string items(9, '\0');
  for (const auto &[id, n] : k.carriedJewels)
    for (uint8_t i = 0; i < n; ++i)
      items += SafeBoxJewel(id);
  items += SafeBoxJewel(kSmallStorageBox);
  s.Send(36, items);
}

// [153][sub][code length][code]...
std::string SafeBoxCodeOf(const Request &r) {
  const std::size_t length = Byte(r, 2);
  return r.bytes.size() >= 3 + length ? r.bytes.substr(3, length) : std::string();
}

bool SafeBoxRequest(Session &s, Request &r) {
  if (!SafeBoxAccount(s))
    return false;
  SafeBoxKeeping &k = s.State<SafeBoxKeeping>();
  const auto u16At = [&](std::size_t at) { return static_cast<uint16_t>(Byte(r, at) | Byte(r, at + 1) << 8); };
  switch (r.sub) {
  case 36:
    k.code = SafeBoxCodeOf(r);
    k.rented = true;
    s.Log("safe box: rented with a code of " + std::to_string(k.code.size()) + " bytes");
    s.Send(185, U8(40));
    return true;
  case 39:
    s.Log("safe box: fee quoted for item " + std::to_string(u16At(2)));
    s.Send(185, U8(37) + U16(u16At(2)) + LeI32(kSafeBoxFee));
    return true;
  case 37: {
    SafeBoxRecord rec{u16At(2), u16At(4), Byte(r, 6), Byte(r, 7)};
    k.money -= int64_t{kSafeBoxFee} * rec.count;
    auto at = std::find_if(k.box.begin(), k.box.end(), [&](const SafeBoxRecord &x) {
      return x.itemId == rec.itemId && x.value == rec.value && x.quality == rec.quality;
    });
    if (at == k.box.end())
      k.box.push_back(rec);
    else
      at->count = static_cast<uint16_t>(at->count + rec.count);
    s.Log("safe box: stored " + std::to_string(rec.count) + " of item " + std::to_string(rec.itemId));
    s.Send(185, U8(35) + LeI32(static_cast<int32_t>(k.money)) + SafeBoxRecordBytes(rec));
    s.Send(185, SafeBoxList(k));
    return true;
  }
  case 38: {
    const std::string code = SafeBoxCodeOf(r);
    const std::size_t at = 3 + code.size();
    if (!k.rented || code != k.code) {
      s.Log("safe box: take-out refused, wrong code");
      s.Send(191, U8(kWrongCode));
      return true;
    }
    SafeBoxRecord rec{u16At(at), u16At(at + 2), Byte(r, at + 4), Byte(r, at + 5)};
    for (SafeBoxRecord &x : k.box)
      if (x.itemId == rec.itemId && x.value == rec.value && x.quality == rec.quality) {
        rec.count = std::min(rec.count, x.count);
        x.count = static_cast<uint16_t>(x.count - rec.count);
      }
    s.Log("safe box: took out " + std::to_string(rec.count) + " of item " + std::to_string(rec.itemId));
    s.Send(185, U8(38) + SafeBoxRecordBytes(rec));
    return true;
  }
  case 44:
    s.Log(SafeBoxCodeOf(r) == k.code ? "safe box: rental ended" : "safe box: end refused, wrong code");
    if (SafeBoxCodeOf(r) != k.code) {
      s.Send(191, U8(kWrongCode));
    } else {
      k.rented = false;
      k.box.clear();
      s.Send(188, JewelBoxList(k));
    }
    return true;
  default:
    return false;
  }
}

std::string StorageBoxRecordBytes(const StorageBoxRecord &r) {
  return U16(r.itemId) + U16(r.value) + U8(r.quality) + U16(r.count);
}

std::string StorageBoxList(const StorageBox &box, uint8_t kind) {
  std::string p = U8(177) + U8(kind);
  for (const StorageBoxRecord &x : box.records)
    p += StorageBoxRecordBytes(x);
  return p;
}

// The storage box: 49/122 lists it, 49/120 takes pieces out, 49/121 puts
// pieces in.
bool StorageBoxRequest(Session &s, Request &r) {
  if (r.sub < 120 || r.sub > 122)
    return false;
  StorageBox &box = s.State<StorageBox>();
  // The safe-box account's box holds three pieces of wood before anything
  // is asked.
  if (!box.kept && SafeBoxAccount(s))
    box = {true, {{30001, 0, 0, 3}}};
  if (!box.kept)
    return false;
  if (r.sub == 121) {
    StorageBoxRecord rec{static_cast<uint16_t>(Byte(r, 3) | Byte(r, 4) << 8),
                         static_cast<uint16_t>(Byte(r, 5) | Byte(r, 6) << 8), Byte(r, 7),
                         static_cast<uint16_t>(Byte(r, 8) | Byte(r, 9) << 8)};
    box.records.push_back(rec);
    s.Log("storage box: deposited " + std::to_string(rec.count) + " of item " + std::to_string(rec.itemId));
    s.Send(169, U8(179) + U8(Byte(r, 2)) + StorageBoxRecordBytes(rec));
    return true;
  }
  if (r.sub == 122) {
    s.Log("storage box: listed");
    s.Send(169, StorageBoxList(box, Byte(r, 2)));
    return true;
  }
  // One piece comes as a byte (a left click), a typed count as 16 bits.
  const uint16_t id = static_cast<uint16_t>(Byte(r, 3) | Byte(r, 4) << 8);
  const uint16_t amount = r.bytes.size() >= 10 ? static_cast<uint16_t>(Byte(r, 8) | Byte(r, 9) << 8) : Byte(r, 8);
  for (StorageBoxRecord &x : box.records)
    if (x.itemId == id) {
      const uint16_t taken = std::min(amount, x.count);
      x.count = static_cast<uint16_t>(x.count - taken);
      s.Log("storage box: took out " + std::to_string(taken) + " of item " + std::to_string(id));
      s.Send(169, U8(178) + U8(Byte(r, 2)) + StorageBoxRecordBytes({x.itemId, x.value, x.quality, taken}));
    }
  return true;
}

// 158/65 deposits and 158/66 takes out: item id (16-bit), count (byte).
// A deposit beyond the five pieces of a kind, of a new kind with all thirty
// kinds taken, or of more pieces than are carried is refused.
bool JewelBoxRequest(Session &s, Request &r) {
  if (!SafeBoxAccount(s) || (r.sub != 65 && r.sub != 66) || r.bytes.size() < 5)
    return false;
  SafeBoxKeeping &k = s.State<SafeBoxKeeping>();
  const uint16_t id = static_cast<uint16_t>(Byte(r, 2) | Byte(r, 3) << 8);
  const uint8_t n = Byte(r, 4);
  auto find = [id](std::vector<std::pair<uint16_t, uint8_t>> &v) {
    return std::find_if(v.begin(), v.end(), [id](const auto &e) { return e.first == id; });
  };
  auto stored = find(k.jewels);
  auto carried = find(k.carriedJewels);
  if (r.sub == 65) {
    const uint8_t in = stored == k.jewels.end() ? 0 : stored->second;
    if (n == 0 || carried == k.carriedJewels.end() || carried->second < n || in + n > kJewelMostPieces ||
        (stored == k.jewels.end() && k.jewels.size() >= 30)) {
      s.Log("treasure box: deposit of " + std::to_string(n) + " of item " + std::to_string(id) + " refused");
      return true;
    }
    if (stored == k.jewels.end())
      k.jewels.emplace_back(id, n);
    else
      stored->second = static_cast<uint8_t>(stored->second + n);
    carried->second = static_cast<uint8_t>(carried->second - n);
    s.Log("treasure box: deposited " + std::to_string(n) + " of item " + std::to_string(id));
    s.Send(11, SafeBoxJewel(id) + U8(n));
    s.Send(188, U8(80) + U16(id) + U8(n));
    s.Send(188, JewelBoxList(k));
    return true;
  }
  if (n == 0 || stored == k.jewels.end() || stored->second < n) {
    s.Log("treasure box: take-out of " + std::to_string(n) + " of item " + std::to_string(id) + " refused");
    return true;
  }
  stored->second = static_cast<uint8_t>(stored->second - n);
  // A kind taken out to its last piece leaves the box: the list has no row
  // of nothing to take.
  if (stored->second == 0)
    k.jewels.erase(stored);
  if (carried == k.carriedJewels.end())
    k.carriedJewels.emplace_back(id, n);
  else
    carried->second = static_cast<uint8_t>(carried->second + n);
  s.Log("treasure box: took out " + std::to_string(n) + " of item " + std::to_string(id));
  std::string items(9, '\0');
  for (uint8_t i = 0; i < n; ++i)
    items += SafeBoxJewel(id);
  s.Send(36, items);
  s.Send(188, U8(81) + U16(id) + U8(n));
  s.Send(188, JewelBoxList(k));
  return true;
}

} // namespace

std::string KeepStorageBox(Session &s, uint8_t kind, std::vector<StorageBoxRecord> records) {
  StorageBox &box = s.State<StorageBox>();
  box = {true, std::move(records)};
  return StorageBoxList(box, kind);
}

DEVGATE_FEATURE(SafeBox) {
  OnFirstSceneReady(OfferSafeBox);
  OnRequest(153, SafeBoxRequest);
  OnRequest(49, StorageBoxRequest);
  OnRequest(158, JewelBoxRequest);
}

} // namespace devgate
