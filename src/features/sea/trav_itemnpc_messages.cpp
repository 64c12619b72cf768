// The server's messages about placed objects: campfires, the roasting
// window, sand castles and the wish tree (message 184) and the resource
// areas (message 189). The payload comes with its sub-code byte first.
#include "base/le.h"
#include "features/sea/trav_barbecue.h"
#include "features/sea/trav_itemnpcmanager.h"
#include "net/zu_payload_reader.h"

namespace zu {

namespace {

void OnCampfireMessage(uint8_t sub, TPayloadReader r) {
  // These two codes place campfires and create the manager if needed. The other codes change
  // existing fires and are dropped when there is no manager.
  if (sub == 20 || sub == 21) {
    TRav_ItemNpcManager &m = EnsureItemNpcManager();
    m.LoadKindPictures(mokCampfire);
    // A record holds the id in four bytes and x and y in two each; code 20 adds content and state,
    // making 10. The 8-byte form keeps the defaults, a big fire without a grill.
    const std::size_t size = sub == 20 ? 10 : 8;
    r.ForEachRecord(size, TRav_ItemNpcManager::kSlots, [&](const std::string &rec) {
      const int32_t id = static_cast<int32_t>(GetU32LE(rec.data()));
      const uint16_t x = GetU16LE(rec.data() + 4), y = GetU16LE(rec.data() + 6);
      uint8_t content = 255, state = 0;
      if (sub == 20) {
        content = static_cast<uint8_t>(rec[8]);
        state = static_cast<uint8_t>(rec[9]);
        // Content 0 in the message means no grill, which the object stores as 255.
        if (content == 0)
          content = 255;
      }
      // A fire already known is left alone, so a repeated list neither duplicates nor resets it.
      if (m.IndexOfObject(id, mokCampfire) < 0)
        m.AddObject(id, mokCampfire, x, y, content, state);
    });
    return;
  }
  if (!Rav_ItemNpcManager)
    return;
  TRav_ItemNpcManager &m = *Rav_ItemNpcManager;
  const int32_t id = r.Int32();
  switch (sub) {
  case 22:
    m.SetCampfireFood(id, 1);
    break;
  case 23:
    m.SetCampfireFire(id, r.Byte());
    break;
  case 24:
    m.SetCampfireFood(id, r.Byte());
    break;
  case 25:
    m.RemoveObject(id, mokCampfire);
    break;
  default:
    break;
  }
}

} // namespace

void HandlePlacedObjectMessage184(const std::string &payload) {
  TPayloadReader whole(payload);
  const uint8_t sub = whole.Byte();
  if (sub >= 20 && sub <= 25)
    return OnCampfireMessage(sub, TPayloadReader(whole.Rest()));
  if (sub >= 26 && sub <= 28)
    return HandleBarbecueMessage(sub, whole.Rest());
  if (sub >= 90 && sub <= 95) {
    TRav_ItemNpcManager &m = EnsureItemNpcManager();
    m.LoadKindPictures(mokSandCastle);
    return m.HandleSandCastleMessage(sub, whole.Rest());
  }
  if (sub == 162) {
    TRav_ItemNpcManager &m = EnsureItemNpcManager();
    m.LoadKindPictures(mokWishTree);
    // Separate declarations fix the reading order; four calls inside the argument list could run
    // in any order and mix up the words.
    const uint16_t w1 = whole.Word(), w2 = whole.Word(), w3 = whole.Word(), w4 = whole.Word();
    return m.AddWishTree(w1, w2, w3, w4);
  }
  if (sub == 163 && Rav_ItemNpcManager) {
    // The sender must be read first, because Rest then yields what follows those four bytes.
    const int32_t sender = whole.Int32();
    Rav_ItemNpcManager->ShowWish(sender, whole.Rest());
  }
}

void HandlePlacedObjectMessage189(const std::string &payload) {
  TPayloadReader whole(payload);
  if (whole.Byte() == 2)
    EnsureItemNpcManager().UpdateResourceAreas(whole.Rest());
}

} // namespace zu
