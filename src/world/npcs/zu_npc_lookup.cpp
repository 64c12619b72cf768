// Finding the NPCs of the scene by kind, copies of an NPC placed and taken
// away on the server's word, and the banner NPCs that show who holds the
// contested cities and the union ranking.
#include <array>

#include "world/npcs/zu_npc.h"
#include "world/registries/zu_rankunion.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {

constexpr int32_t kBannerKind = 41288;
constexpr uint16_t kNeutralBanner = 41378;

void SetBannerPicture(Tzu_NPCManager &manager, int32_t number, uint16_t picture) {
  if (picture == 0)
    return;
  if (Tzu_NPC *banner = manager.Get(manager.IndexOfKind(kBannerKind, number)))
    banner->Look = picture;
}

} // namespace

int32_t Tzu_NPCManager::IndexOfKind(int32_t kind, int32_t number) const {
  for (int32_t i = 0; i < UsedCount; ++i) {
    const Tzu_NPC *n = Get(i);
    if (n && n->id == kind && (number == -1 || n->Number == static_cast<uint16_t>(number)))
      return i;
  }
  return -1;
}

int32_t Tzu_NPCManager::IndexOfKindAt(int32_t kind, int32_t x, int32_t y) const {
  for (int32_t i = 0; i < UsedCount; ++i) {
    const Tzu_NPC *n = Get(i);
    if (n && n->id == kind && n->HomeX == x && n->HomeY == y)
      return i;
  }
  return -1;
}

int32_t Tzu_NPCManager::IndexOfNthOfKind(int32_t kind, int32_t n) const {
  int32_t seen = 0;
  for (int32_t i = 0; i < UsedCount; ++i) {
    const Tzu_NPC *npc = Get(i);
    if (npc && npc->id == kind && ++seen == n)
      return i;
  }
  return -1;
}

void NpcPlaceCopy(Tzu_NPCManager &manager, int32_t kind, int32_t x, int32_t y, int32_t mode) {
  if (mode == 2) {
    const int32_t at = manager.IndexOfKindAt(kind, x, y);
    if (at < 0)
      return;
    manager.RemoveAt(at);
    --manager.PlacedCopies;
    return;
  }
  if (mode != 1)
    return;
  const Tzu_NPC *source = manager.Get(manager.IndexOfKind(kind, -1));
  if (!source)
    return;
  // The copy is counted even when the table refuses it, as the server
  // counts what it asked for.
  ++manager.PlacedCopies;
  Tzu_NPC *copy = manager.Get(manager.AddNpc(source->Number, source->id, source->Name.substr(0, 20)));
  if (!copy)
    return;
  copy->X = copy->HomeX = copy->TargetX = copy->WalkStartX = copy->SecondX = x;
  copy->Y = copy->HomeY = copy->TargetY = copy->WalkStartY = copy->SecondY = y;
  copy->Facing = source->Facing;
  copy->WalkMode = source->WalkMode;
  copy->WindowStart = source->WindowStart;
  copy->WindowEnd = source->WindowEnd;
  copy->SetShown(1);
}

void UpdateCityBanners(Tzu_NPCManager &manager) {
  const std::optional<std::array<uint8_t, 3>> contests =
      WorldLinks().contestStates ? WorldLinks().contestStates() : std::nullopt;
  if (!contests)
    return;
  struct Banner {
    int32_t number;
    uint16_t held1, held2;
  };
  static constexpr std::array<Banner, 3> kBanners{{{38, 41385, 41388}, {39, 41386, 41389}, {36, 41387, 41390}}};
  for (std::size_t i = 0; i < kBanners.size(); ++i) {
    const uint8_t state = (*contests)[i];
    const Banner &b = kBanners[i];
    SetBannerPicture(manager, b.number, state == 2 ? b.held2 : state == 1 ? b.held1 : kNeutralBanner);
  }
}

void UpdateUnionBanner(Tzu_NPCManager &manager) {
  if (!zu_RankUnion)
    return;
  Tzu_RankUnion &rank = *zu_RankUnion;
  if (rank.state == 1 || rank.state == 2) {
    rank.lastBannerPicture = rank.state == 2 ? 41390 : 41387;
    SetBannerPicture(manager, 37, rank.lastBannerPicture);
    return;
  }
  // Falling back from a holding state resets the banner once.
  if (rank.lastBannerPicture != 0)
    SetBannerPicture(manager, 37, kNeutralBanner);
  rank.lastBannerPicture = 0;
}

} // namespace zu
