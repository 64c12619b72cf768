// Map parts: the catalogue of 3600 parts, the slot of a part id, the cache
// of decoded part pictures, the drawing of the four placement lists with
// their frame animation, the parts that follow the state of work zones and
// farm plots, and the pick tests of the work and children's tool cursors.
#include <algorithm>
#include <cstring>

#include "base/le.h"
#include "gui/tzu_cursor.h"
#include "gui/tzu_menuhandler.h"
#include "platform/files.h"
#include "res/zu_file.h"
#include "scene/tdul_draw.h"
#include "scene/zu_scene.h"
#include "shell/tfilelog.h"

namespace zu {

namespace {

constexpr int32_t kCatalogueRecord = 124; // the fixed fields before the two cell arrays

} // namespace

int32_t TDul_Draw::PartSlotOfId(int64_t id) {
  struct Range {
    int64_t first, last, minus;
  };
  static constexpr Range kRanges[] = {{0, 999, 0},        {1000, 1999, 500},  {2000, 2199, 1300},
                                      {2200, 2399, 1450}, {2400, 2599, 1600}, {2600, 2999, 1750},
                                      {3000, 3199, 2100}, {3200, 5839, 2250}, {9990, 9999, 6400}};
  for (const Range &r : kRanges)
    if (id >= r.first && id <= r.last)
      return static_cast<int32_t>(id - r.minus);
  return -1;
}

void TDul_Draw::LoadPartCatalogue() {
  std::string index, records;
  // Without either file the catalogue stays empty: every part is drawn as
  // nothing.
  if (!ReadWholeFile(DataRoot + "pic\\Comt2.Pos", index) || !ReadWholeFile(DataRoot + "Pic\\S02.pak", records)) {
    WriteTraceLog("TDul_Draw: the part catalogue is missing");
    return;
  }
  const auto *ix = reinterpret_cast<const uint8_t *>(index.data());
  const auto *rec = reinterpret_cast<const uint8_t *>(records.data());
  for (size_t at = 0; at + 8 <= index.size(); at += 8) {
    const auto id = static_cast<int32_t>(GetU32LE(ix + at));
    const auto offset = static_cast<int64_t>(static_cast<int32_t>(GetU32LE(ix + at + 4)));
    const int32_t slot = PartSlotOfId(id);
    // Records outside the pack or of ids without a slot are skipped.
    if (slot < 0 || offset < 0 || offset + kCatalogueRecord > static_cast<int64_t>(records.size()))
      continue;
    const uint8_t *r = rec + offset;
    TDul_Com &part = Parts[static_cast<size_t>(slot)];
    const size_t length = std::min<size_t>(r[0], 99);
    std::string name(reinterpret_cast<const char *>(r + 1), length);
    name = name.substr(0, std::min<size_t>(name.find('.'), 20));
    part.PictureName = name;
    part.PartId = static_cast<int32_t>(GetU32LE(r + 100));
    part.Width = GetU16LE(r + 104);
    part.FrameHeight = GetU16LE(r + 106);
    part.AnchorX = GetU16LE(r + 108);
    part.AnchorY = GetU16LE(r + 110);
    part.CatalogueByte1 = r[112];
    part.FrameCount = r[114];
    part.FrameDelay = static_cast<int8_t>(r[116]);
    part.CatalogueByte2 = r[118];
    part.CatalogueValue = static_cast<int32_t>(GetU32LE(r + 119));
    part.SourceRect = TRect{0, 0, part.Width, part.FrameHeight};
  }
}

void TDul_Draw::LoadFarmPictures() {
  static constexpr const char *kFarm[14] = {"DropStone", "farm1", "farm2", "farm3",     "farm4", "farm5", "fruit",
                                            "Mayn",      "My",    "Rice",  "Vigitable", "Ma",    "KTree", "KSTree"};
  for (size_t i = 0; i < FarmPictures.size(); ++i) {
    Tzu_Mem8bit &p = FarmPictures[i];
    if (i < 14)
      LoadSheet(p, ComPackages[10].get(), kFarm[i], 0);
    p.SetTransparent(true);
    p.SetColorKey(0);
  }
  for (size_t i = 0; i < CropPictures.size(); ++i) {
    std::string name;
    if (i <= 3)
      name = std::to_string(44218 + i);
    else if (i <= 6)
      name = std::to_string(55001 + i - 4);
    else if (i <= 27)
      name = std::to_string(55028 + i - 7);
    if (!name.empty())
      LoadSheet(CropPictures[i], CropPackage.get(), name.c_str(), 0);
    CropPictures[i].SetTransparent(true);
    CropPictures[i].SetColorKey(0);
  }
}

void TDul_Draw::DrawList(int32_t list, bool floor) {
  const std::vector<TDul_Placement> &entries = Placements[static_cast<size_t>(list)];
  int32_t drawn = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    const TDul_Placement &p = entries[i];
    if (p.Row < TileY - 4 || p.Row > TileY + PartWindowRows + 4 || p.Column < TileX - 4 ||
        p.Column > TileX + PartWindowCols + 4)
      continue;
    // A placement of an id without a slot names no part.
    const int32_t slot = PartSlotOfId(p.PartId);
    if (slot < 0)
      continue;
    TDul_Com &part = Parts[static_cast<size_t>(slot)];
    const int32_t x = (p.Column - TileX) * kTile - part.AnchorX - OffsetX;
    const int32_t y = (p.Row - TileY) * kTile - part.AnchorY - OffsetY;
    if (floor)
      CurrentEntry = static_cast<int32_t>(i) + 1;
    if (DrawPart(part, x, y, drawn) && floor)
      HitEntry = static_cast<int32_t>(i) + 1;
    ++drawn;
  }
}

void TDul_Draw::DrawFloorParts() { DrawList(0, true); }
void TDul_Draw::DrawOverParts() { DrawList(2, false); }
void TDul_Draw::DrawTopParts() { DrawList(3, false); }

void TDul_Draw::CollectDepthParts(TDul_ComArray &entries) const {
  const std::vector<TDul_Placement> &list = Placements[1];
  for (size_t i = 0; i < list.size(); ++i) {
    const TDul_Placement &p = list[i];
    if (p.Row >= TileY - 5 && p.Row <= TileY + PartWindowRows + 12 && p.Column >= TileX - 10 &&
        p.Column <= TileX + PartWindowCols + 10)
      entries.push_back(static_cast<int32_t>(i));
  }
}

void TDul_Draw::DrawDepthPart(int32_t viewX, int32_t viewY, int32_t entry, int32_t drawIndex) {
  if (entry < 0 || static_cast<size_t>(entry) >= Placements[1].size())
    return;
  viewX_ = viewX;
  viewY_ = viewY;
  TileX = viewX / kTile;
  OffsetX = viewX % kTile;
  TileY = viewY / kTile;
  OffsetY = viewY % kTile;
  const TDul_Placement &p = Placements[1][static_cast<size_t>(entry)];
  const int32_t slot = PartSlotOfId(p.PartId);
  if (slot < 0)
    return;
  TDul_Com &part = Parts[static_cast<size_t>(slot)];
  DrawPart(part, (p.Column - TileX) * kTile - part.AnchorX - OffsetX, (p.Row - TileY) * kTile - part.AnchorY - OffsetY,
           drawIndex);
}

void TDul_Draw::ClassifyHit() {
  HitKind = -1;
  if (HitPartId == 3544)
    HitKind = 4;
  else if (HitPartId >= 3545 && HitPartId <= 3549)
    HitKind = 1;
  else if (HitPartId >= 3555 && HitPartId <= 3557)
    HitKind = 3;
  else if (HitPartId >= 3558 && HitPartId <= 3571)
    HitKind = 2;
}

void TDul_Draw::AdvanceFrame(TDul_Com &part, int32_t drawIndex) {
  if (part.FrameCount == 0)
    return;
  size_t s = static_cast<size_t>(std::max(drawIndex, 0));
  if (s > 1023)
    s %= 1024;
  int32_t wait = DelayTable[s] + part.FrameDelay;
  if (wait <= 0)
    wait = 2;
  if ((FrameCounter + 1) % wait == 0)
    PhaseTable[s] = static_cast<uint8_t>((PhaseTable[s] + 1) % part.FrameCount);
  const int32_t f = PhaseTable[s] % part.FrameCount;
  part.SourceRect =
      TRect{part.SourceRect.Left, f * part.FrameHeight, part.SourceRect.Left + part.Width, (f + 1) * part.FrameHeight};
}

void TDul_Draw::DrawWorkState(TDul_Com &part, int32_t x, int32_t y) {
  (void)part;
  (void)x;
  (void)y;
  // TODO(TDul_Work.FindWorkZone): the farm plots of scenes 95xx show their
  // crop stage, felled trees their stumps, worked-out mines their stones and
  // fished-out waters nothing; until the work zones exist every part shows
  // its own picture.
}

void TDul_Draw::TrimPartCache() {
  int64_t total = 0;
  for (const TCacheSlot &s : CacheSlots)
    if (s.PartId != -1 && s.Picture)
      total += int64_t{s.Picture->Width} * s.Picture->Height * 2;
  for (int32_t k = 1; k < kCacheSlots && total > CacheBudget; ++k) {
    TCacheSlot &s = CacheSlots[static_cast<size_t>((NextCacheSlot + k) % kCacheSlots)];
    if (s.PartId == -1)
      continue;
    total -= int64_t{s.Picture->Width} * s.Picture->Height * 2;
    s.Picture = std::make_unique<Tzu_Mem8bit>();
    s.Picture->SetTransparent(true);
    s.Picture->SetColorKey(0);
    s.PartId = -1;
  }
}

bool TDul_Draw::DrawPart(TDul_Com &part, int32_t x, int32_t y, int32_t drawIndex) {
  HitPartId = -1;
  part.HiddenThisFrame = 0;
  bool hit = false;
  if (part.FrameCount != 255)
    AdvanceFrame(part, drawIndex);
  if (part.PartId >= 3544 && part.PartId <= 3571)
    DrawWorkState(part, x, y);
  Tzu_PlainPic &scene = Scene();
  Tzu_Mem8bit *picture = nullptr;
  for (TCacheSlot &s : CacheSlots)
    if (s.PartId == part.PartId) {
      picture = s.Picture.get();
      break;
    }
  if (picture) {
    if (!part.HiddenThisFrame)
      scene.DrawRect(x, y, *picture, part.SourceRect, true);
  } else {
    const int32_t slot = NextCacheSlot;
    TCacheSlot &s = CacheSlots[static_cast<size_t>(slot)];
    s.PartId = part.PartId;
    for (auto &package : ComPackages) {
      const int32_t entry = package->IndexOf(part.PictureName);
      if (entry < 0)
        continue;
      package->Seek(entry, 0);
      s.Picture->LoadFromMrg(*package, entry);
      s.Picture->SetTransparent(true);
      s.Picture->SetColorKey(0);
      break;
    }
    picture = s.Picture.get();
    if (!part.HiddenThisFrame)
      scene.DrawRect(x, y, *picture, part.SourceRect, true);
    TrimPartCache();
    NextCacheSlot = (slot + 1) % kCacheSlots;
  }
  const int32_t px = (zu_MenuHandler ? zu_MenuHandler->MouseX : 0) - x;
  const int32_t py = (zu_MenuHandler ? zu_MenuHandler->MouseY : 0) - y;
  const bool inside = px >= 0 && py >= 0 && px < part.Width && py < part.FrameHeight;
  if (WorkPickMode == 1) {
    if (HitKind != -1)
      return false;
    if (inside && !picture->PixelEquals(px, py, 0)) {
      HitPartId = part.PartId;
      ClassifyHit();
      return true;
    }
  }
  if (ChildPickMode == 1 && ChildWorkKind == -1 && inside) {
    if (picture->PixelEquals(px, py, 0)) {
      if (zu_Cursor)
        zu_Cursor->SetShape(64);
    } else {
      HitPartId = part.PartId;
      ClassifyHit();
      if (zu_Cursor)
        zu_Cursor->SetShape(67);
      ChildTargetValid = 1;
      // TODO(TRav_ChildManager): the children's manager's selected work kind.
      ChildWorkKind = 0;
      return true;
    }
  }
  HitKind = -1;
  ChildWorkKind = -1;
  return hit;
}

} // namespace zu
