// The characters in view: message 2 brings characters with their full
// appearance, message 6 the walks of other characters.
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "dispatch/zu_payload.h"
#include "shell/zu_stage.h"
#include "world/zu_man.h"

namespace zu {

namespace {
constexpr std::size_t kAppearEntry = 4 + 2 + 90;
constexpr std::size_t kWalkRecord = 12;
} // namespace

void Tzu_StageCtrl::OnCharactersShown(const std::string &payload) {
  if (!zu_ManManager)
    return;
  // Only whole entries are read; a cut trailing entry is dropped.
  for (std::size_t at = 0; payload.size() - at >= kAppearEntry; at += kAppearEntry) {
    const int32_t roleId = PayloadI32(payload, at);
    const uint16_t scene = PayloadU16(payload, at + 4);
    int32_t slot = -1;
    try {
      slot = zu_ManManager->AddMan(roleId);
    } catch (const ERangeError &) {
      continue; // the table is full: this entry's record is skipped
    }
    Tzu_Man *man = zu_ManManager->GetMan(slot);
    if (!man)
      continue;
    man->SetScene(scene);
    std::string record = payload.substr(at + 6, 90);
    man->LoadFromAppearRecord(record);
    if (scene == 3345) {
      man->SpecialLook = 1;
      man->SpecialLookId = 10102;
    }
  }
}

void Tzu_StageCtrl::OnWalks(const std::string &payload) {
  if (!zu_ManManager)
    return;
  for (std::size_t at = 0; payload.size() - at >= kWalkRecord; at += kWalkRecord) {
    try {
      const int32_t roleId = PayloadI32(payload, at);
      // TODO(integrity probes): the server's probe records are answered by
      // the client's integrity check.
      Tzu_Man *man = zu_ManManager->GetMan(zu_ManManager->IndexOfId(roleId));
      if (!man || man == zu_ManManager->OwnMan)
        continue;
      man->WalkWithCorrection(PayloadU16(payload, at + 4), PayloadU16(payload, at + 6), PayloadU16(payload, at + 8),
                              PayloadU16(payload, at + 10));
    } catch (const std::exception &) {
      // One record's failure leaves the others.
    }
  }
}

void RegisterPeopleHandlers(TMessageTable &table) {
  table.Register(2, "OnCharactersShown",
                 [](Tzu_StageCtrl &c, uint8_t, const std::string &p) { c.OnCharactersShown(p); });
  table.Register(6, "OnWalks", [](Tzu_StageCtrl &c, uint8_t, const std::string &p) { c.OnWalks(p); });
}

} // namespace zu
