/*
 * Turns holy beast and guardian god payloads into stored state. Beasts live in StageHolyBeasts,
 * indexed by headquarters number minus one, and both beast handlers write there: one replaces
 * branch, level and appearance, the other only the experience, which it also copies to the open
 * form. Guardian gods are kept apart, in ManGuardianLinks by character id.
 */
#include "dispatch/pets/zu_holybeast_messages.h"

#include "data/session/holy_beasts.h"
#include "dispatch/stage_handlers.h"
#include "features/growth/tvex_newholy.h"
#include "net/zu_payload_reader.h"
#include "world/people/zu_man.h"
#include "world/people/zu_man_gods.h"

namespace zu {

void ApplyHolyBeastRecords(TStageHandlers &, const std::string &payload) {
  TPayloadReader r(payload);
  while (!r.Empty()) {
    const int32_t z = CheckedIndex(r.Byte(), 1, 8, "holy beast headquarters");
    const auto branch = static_cast<uint8_t>(CheckedIndex(r.Byte(), 0, 3, "holy beast branch"));
    const uint8_t level = r.Byte();
    // The three bytes are read before the beast is touched; headquarters 8 lands in entry 7.
    THolyBeast &b = StageHolyBeasts[static_cast<std::size_t>(z - 1)];
    b.Branch = branch;
    b.Level = level;
    b.Appearance = HolyBeastAppearance(z, branch, level);
  }
}

void ApplyHolyBeastExperience(TStageHandlers &, const std::string &payload) {
  TPayloadReader r(payload);
  (void)r.Int32();
  const int32_t experience = r.Int32();
  const int32_t z = OwnHeadquarters();
  if (z < 1)
    return;
  StageHolyBeasts[static_cast<std::size_t>(z - 1)].Experience = experience;
  if (vex_NewHoly)
    vex_NewHoly->Experience = experience;
}

void ApplyGuardianGodLinks(uint8_t subCode, const std::string &payload) {
  TPayloadReader r(payload);
  while (r.Left() >= 5) {
    const int32_t id = r.Int32();
    const uint8_t kind = r.Byte();
    // Both fields are already consumed here, so skipping an unknown character keeps the next pair
    // aligned.
    if (!zu_ManManager || !zu_ManManager->FindMan(id))
      continue;
    // Kinds outside 1..6 name no god.
    const uint8_t god = kind >= 1 && kind <= 6 ? kind : 0;
    TGuardianLinks &links = ManGuardianLinks[id];
    if (subCode == 184)
      links.FollowerGodKind = god;
    else
      links.PossessingGodKind = god;
  }
}

} // namespace zu
