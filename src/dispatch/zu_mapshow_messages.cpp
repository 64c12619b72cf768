// Firework shows on the map (message 177): a single firework at a map
// point, text fireworks at a point or over the own character, and the
// timed shows with a pattern.
#include "base/pascal_random.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "dispatch/zu_payload.h"
#include "features/lottery/trav_fire.h"
#include "scene/tparticlesystem.h"
#include "shell/zu_stage.h"
#include "world/zu_man.h"
#include "world/zu_mapctrl.h"

namespace zu {

namespace {

// A text firework in the first free place (none when all ten are taken).
void PlaceTextFirework(int32_t mode, int32_t x, int32_t y, const std::string &text, int32_t colour) {
  const int32_t place = CharFireSlots.FirstFree();
  if (place < 0)
    return;
  if (ParticleSystem) {
    // Over the own character the burst grows with the text: 8 rockets for
    // each started 32 bytes, at most 32.
    const size_t n = text.size();
    const int32_t count = mode == 1 ? 8 : n < 32 ? 8 : n < 64 ? 16 : n < 96 ? 24 : 32;
    ParticleSystem->BurstAt(x, y, 0, count);
  }
  auto fire = std::make_unique<TRav_LetCharFire>();
  fire->Slot = place;
  fire->PrepareLayout(mode, x, y, text);
  fire->BuildTextParticles(colour, mode);
  CharFireSlots.TextLengths[static_cast<size_t>(place)] = static_cast<int32_t>(text.size());
  CharFireSlots.Fires[static_cast<size_t>(place)] = std::move(fire);
  CharFireSlots.Active = true;
}

} // namespace

void Tzu_StageCtrl::OnMapShow(const std::string &p) {
  const uint8_t sub = PayloadU8(p, 0);
  if (!zu_MapCtrl)
    return;
  Tzu_MapCtrl &view = *zu_MapCtrl;
  view.FireworkPattern = 0;
  const auto showFromStart = [&view] {
    view.ShowRunning = 1;
    view.ShowStep = 0;
  };
  switch (sub) {
  case 1: {
    const int32_t x = PayloadI32(p, 1), y = PayloadI32(p, 5);
    const uint8_t kind = PayloadU8(p, 9), spread = PayloadU8(p, 10);
    view.ShowRunning = 1;
    view.ShowStep = 1000;
    view.StartFireworks(x - view.ViewX, y - view.ViewY, kind, spread);
    break;
  }
  case 2: {
    const int32_t x = PayloadI32(p, 1), y = PayloadI32(p, 5);
    const uint8_t colour = PayloadU8(p, 9);
    PayloadU8(p, 10);
    PlaceTextFirework(1, x, y, p.substr(11), colour);
    break;
  }
  case 3:
    if (const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr)
      PlaceTextFirework(2, own->GetX(), own->GetY(), p.substr(1), 5);
    break;
  case 4:
    showFromStart();
    break;
  case 5:
    view.FireworkPattern = PayloadU8(p, 10);
    showFromStart();
    break;
  case 6:
    view.FireworkPattern = static_cast<uint8_t>(1 + Random(3));
    showFromStart();
    break;
  default:
    break;
  }
}

void RegisterMapShowHandlers(TMessageTable &table) { table.Register(177, "OnMapShow", &Tzu_StageCtrl::OnMapShow); }

} // namespace zu
