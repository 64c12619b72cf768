// Map parts: the catalogue of 3600 parts, the slot of a part id, the cache
// of decoded part pictures, the drawing of the four placement lists with
// their frame animation, the parts that follow the state of work zones and
// farm plots, and the pick tests of the work and children's tool cursors.
#include <algorithm>
#include <cstring>
#include <string>

#include "base/clock.h"
#include "base/le.h"
#include "data/tfilelog.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "platform/files.h"
#include "res/zu_file.h"
#include "scene/scene_links.h"
#include "scene/tdul_draw.h"
#include "scene/zu_scene.h"
#include "scene/zu_world_rest.h"
#include "world/children/trav_childmanager.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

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
  int32_t taken = 0, named = 0, outside = 0, repeated = 0, offTile = 0, firstOffTile = -1;
  std::vector<bool> seen(Parts.size(), false);
  for (size_t at = 0; at + 8 <= index.size(); at += 8) {
    const auto id = static_cast<int32_t>(GetU32LE(ix + at));
    const auto offset = static_cast<int64_t>(static_cast<int32_t>(GetU32LE(ix + at + 4)));
    const int32_t slot = PartSlotOfId(id);
    // Records of ids without a slot are skipped; so are records outside the
    // pack, which only a damaged pack or index gives.
    if (slot < 0)
      continue;
    if (offset < 0 || offset + kCatalogueRecord > static_cast<int64_t>(records.size())) {
      ++outside;
      continue;
    }
    if (seen[static_cast<size_t>(slot)])
      ++repeated;
    seen[static_cast<size_t>(slot)] = true;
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
    // A part's anchor lies inside its picture, which thus covers its own
    // tile: an anchor beyond the picture's size (bits flipped in it) would
    // draw the part away from its place.
    if (part.AnchorX > part.Width || part.AnchorY > part.FrameHeight) {
      if (offTile++ == 0)
        firstOffTile = id;
    }
    ++taken;
    named += part.PictureName.empty() ? 0 : 1;
  }
  // An index whose every entry is refused, or records that name no picture,
  // would leave every house of the town out without a word.
  if (index.size() >= 8 && taken == 0)
    WriteErrorLog("TDul_Draw: pic\\Comt2.Pos is damaged: none of its " + std::to_string(index.size() / 8) +
                  " entries names a part record; the parts are left out");
  else if (taken > 0 && named == 0)
    WriteErrorLog("TDul_Draw: Pic\\S02.pak is damaged: none of its part records names a picture; the parts are left "
                  "out");
  if (outside > 0)
    WriteErrorLog("TDul_Draw: Pic\\S02.pak is damaged: " + std::to_string(outside) +
                  " entries of pic\\Comt2.Pos point past its end; those parts are left out");
  if (offTile > 0)
    WriteErrorLog("TDul_Draw: Pic\\S02.pak is damaged: the records of " + std::to_string(offTile) +
                  " parts (the first: part " + std::to_string(firstOffTile) +
                  ") anchor their picture outside it, off their own tile");
  // An index names each part once: the same part again and again is an
  // index overwritten (zeroed, say), which would draw one part everywhere.
  if (repeated > 0)
    WriteErrorLog("TDul_Draw: pic\\Comt2.Pos is damaged: " + std::to_string(repeated) +
                  " of its entries name a part named before");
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

template <typename Each> void TDul_Draw::EachPlacedPart(int32_t list, Each each) const {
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
    each(i, p, static_cast<size_t>(slot), drawn);
    ++drawn;
  }
}

void TDul_Draw::DrawList(int32_t list, bool floor) {
  EachPlacedPart(list, [this, floor](size_t i, const TDul_Placement &p, size_t slot, int32_t drawn) {
    TDul_Com &part = Parts[slot];
    const int32_t x = (p.Column - TileX) * kTile - part.AnchorX - OffsetX;
    const int32_t y = (p.Row - TileY) * kTile - part.AnchorY - OffsetY;
    if (floor)
      CurrentEntry = static_cast<int32_t>(i) + 1;
    const TWorldPieceDrawing piece(&p);
    if (DrawPart(part, x, y, drawn) && floor)
      HitEntry = static_cast<int32_t>(i) + 1;
  });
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
  const TWorldPieceDrawing piece(&p);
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

// A drawn part's slot in the phase and delay tables: its place in the
// frame's draw order, wrapping at the tables' size.
size_t TDul_Draw::PhaseSlot(int32_t drawIndex) {
  const size_t s = static_cast<size_t>(std::max(drawIndex, 0));
  return s > 1023 ? s % 1024 : s;
}

// How many frames a part's picture stands before its next step.
int32_t TDul_Draw::StepWait(const TDul_Com &part, size_t slot) const {
  const int32_t wait = DelayTable[slot] + part.FrameDelay;
  return wait <= 0 ? 2 : wait;
}

void TDul_Draw::AdvanceFrame(TDul_Com &part, int32_t drawIndex) {
  if (part.FrameCount == 0)
    return;
  const size_t s = PhaseSlot(drawIndex);
  const int32_t wait = StepWait(part, s);
  // Outside a frame's drawing (BeginDrawing) the phases step in place.
  std::array<uint8_t, 1024> &phases = DrawnPhasesTaken ? DrawnPhases : PhaseTable;
  if ((FrameCounter + 1) % wait == 0)
    phases[s] = static_cast<uint8_t>((phases[s] + 1) % part.FrameCount);
  const int32_t f = phases[s] % part.FrameCount;
  part.SourceRect =
      TRect{part.SourceRect.Left, f * part.FrameHeight, part.SourceRect.Left + part.Width, (f + 1) * part.FrameHeight};
}

namespace {

// The crop picture of a sown item id: an index into the farm pictures, or
// (at 100 and above) 100 + an index into the crop pictures.
int32_t CropPictureOf(uint16_t c) {
  if ((c >= 16121 && c <= 16125) || c == 44201 || c == 44231 || (c >= 59601 && c <= 59630) ||
      (c >= 59634 && c <= 59663) || (c >= 59667 && c <= 59696))
    return 9; // "Rice"
  switch (c) {
  case 44202:
    return 8; // "My"
  case 44203:
    return 6; // "fruit"
  case 44204:
    return 11; // "Ma"
  case 44205:
    return 7; // "Mayn"
  case 44211:
    return 10; // "Vigitable"
  case 44229:
    return 100 + 6;
  default:
    break;
  }
  if (c >= 44218 && c <= 44221)
    return 100 + (c - 44218);
  if (c >= 44222 && c <= 44228)
    return 100 + (c - 44222);
  if (c >= 55001 && c <= 55003)
    return 100 + (c - 54997);
  if (c >= 55028 && c <= 55048)
    return 100 + (c - 55021);
  return 0; // "DropStone"
}

} // namespace

void TDul_Draw::DrawWorkState(TDul_Com &part, int32_t x, int32_t y) {
  const Tzu_Man *own = Tzu_Role::OwnMan();
  const int32_t scene = own ? own->Scene : 0;
  Tzu_PlainPic &target = Scene();
  auto drawWhole = [&target](int32_t px, int32_t py, const Tzu_Mem8bit &pic) {
    target.DrawRect(px, py, pic, TRect{0, 0, pic.Width, pic.Height}, true);
  };
  if (scene / 100 == 95) {
    // A farm plot shows its crop stage and its crop.
    const std::optional<std::pair<uint8_t, uint16_t>> plot =
        SceneLinks().farmPlot ? SceneLinks().farmPlot(CurrentEntry) : std::nullopt;
    if (!plot)
      return;
    const auto [stage, seedId] = *plot;
    if (stage == 0 || stage >= FarmPictures.size())
      return;
    drawWhole(x, y, FarmPictures[stage]);
    const int32_t crop = CropPictureOf(seedId);
    drawWhole(x + 24, y, crop >= 100 ? CropPictures.at(static_cast<size_t>(crop - 100)) : FarmPictures.at(crop));
    part.HiddenThisFrame = 1;
    return;
  }
  const bool map16 = zu_SceneCtrl && zu_SceneCtrl->Kind == skMap16;
  const int32_t mapX = x + (zu_MapCtrl ? zu_MapCtrl->ViewX : 0);
  const int32_t mapY = y + (zu_MapCtrl ? zu_MapCtrl->ViewY : 0);
  // The zone of the part's kind and whether its resource is there.
  auto zone = [&](int32_t kind, bool &available) {
    available = false;
    return map16 && SceneLinks().workZoneAt ? SceneLinks().workZoneAt(mapX, mapY, kind, available) : -1;
  };
  bool available = false;
  if (part.PartId >= 3545 && part.PartId <= 3549) {
    // A felled tree shows its stump.
    zone(1, available);
    if (!available) {
      drawWhole(x + 48, y + 144, FarmPictures[part.PartId <= 3547 ? 12 : 13]);
      part.HiddenThisFrame = 1;
    }
  } else if (part.PartId >= 3555 && part.PartId <= 3557) {
    // A worked-out mine shows its stones.
    if (zone(3, available) > 0 && !available) {
      drawWhole(x, y + 24, FarmPictures[0]);
      part.HiddenThisFrame = 1;
    }
  } else if (part.PartId >= 3558 && part.PartId <= 3571) {
    // Fished-out water shows nothing.
    if (scene != 9804 && zone(2, available) > 0 && !available)
      part.HiddenThisFrame = 1;
  }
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
    bool found = false;
    for (auto &package : ComPackages) {
      const int32_t entry = package->IndexOf(part.PictureName);
      if (entry < 0)
        continue;
      package->Seek(entry, 0);
      s.Picture->LoadFromMrg(*package, entry);
      s.Picture->SetTransparent(true);
      s.Picture->SetColorKey(0);
      found = true;
      break;
    }
    // The catalogue gives the size of the part's picture and its frames
    // (stacked one below the other): a record whose width or frames do not
    // match the picture it names draws cut or empty frames. A picture that
    // did not decode is its package's fault and is named there.
    if (found && s.Picture->Width > 0 && !part.PictureMissingLogged) {
      const int32_t frames = part.FrameCount == 0 || part.FrameCount == 255 ? 1 : part.FrameCount;
      if (s.Picture->Width != part.Width || part.FrameHeight <= 0 || s.Picture->Height / part.FrameHeight != frames) {
        part.PictureMissingLogged = true;
        WriteErrorLog("TDul_Draw: the record of part " + std::to_string(part.PartId) + " in Pic\\S02.pak gives " +
                      std::to_string(frames) + " frames of " + std::to_string(part.Width) + " x " +
                      std::to_string(part.FrameHeight) + ", which its picture \"" + part.PictureName + "\" (" +
                      std::to_string(s.Picture->Width) + " x " + std::to_string(s.Picture->Height) + ") does not hold");
      }
    }
    // A part whose picture no package holds draws nothing, not the picture
    // the slot held before; its catalogue record is named once.
    if (!found) {
      s.Picture->Free();
      if (!part.PictureMissingLogged) {
        part.PictureMissingLogged = true;
        WriteErrorLog("TDul_Draw: the record of part " + std::to_string(part.PartId) +
                      " in Pic\\S02.pak names the picture \"" + part.PictureName + "\", which no part package holds");
      }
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
      ChildWorkKind = Rav_ChildManager ? Rav_ChildManager->WorkKind : 0;
      return true;
    }
  }
  HitKind = -1;
  ChildWorkKind = -1;
  return hit;
}

// ---- whether the next drawing would look otherwise --------------------------
// A frame over an unchanged ground need not draw it. The frame counter steps
// every frame (KeepDrawnPhases) whether the ground is drawn or not, so a
// frame that does not draw it misses no step of its animations.
namespace {
bool GroundRestWaterCode(int32_t code) { return code == 80 || code == 90 || code == 98; }
} // namespace

bool TDul_Draw::PartStepsNow(int32_t partId, int32_t drawIndex) const {
  const int32_t slot = PartSlotOfId(partId);
  if (slot < 0)
    return false;
  const TDul_Com &part = Parts[static_cast<size_t>(slot)];
  // A still picture, or one of a single frame, keeps its look.
  if (part.FrameCount == 255 || part.FrameCount <= 1)
    return false;
  return (FrameCounter + 1) % StepWait(part, PhaseSlot(drawIndex)) == 0;
}

bool TDul_Draw::WholeGroundStepsNow(const std::vector<std::pair<int32_t, int32_t>> &depthParts,
                                    std::vector<const TDul_Placement *> &stepping) const {
  // Flowing grounds move with the counter; the picking modes find what is
  // under the mouse as they draw.
  if (MazeMode || WorkPickMode || ChildPickMode)
    return true;
  // The water's phase, where water shows (the tiles RenderTiles draws).
  bool water = false;
  for (int32_t y = TileY; y <= TileY + 12 && !water; ++y)
    for (int32_t x = TileX; x <= TileX + 17 && !water; ++x)
      water = CellByte(x, y, 2) == 0 && GroundRestWaterCode(CellByte(x, y, 0));
  if (water) {
    if (UseCoast2 ? TicksBetween(PhaseTime, zu_NowTime) > 1200 : (FrameCounter % 20) / 7 != WaterPhase)
      return true;
  }
  // The parts of the floor, over and top lists, numbered as DrawList numbers
  // the drawn ones.
  for (const int32_t list : {0, 2, 3})
    EachPlacedPart(list, [this, &stepping](size_t, const TDul_Placement &p, size_t, int32_t drawn) {
      // The worked grounds show their state as they are drawn.
      if ((p.PartId >= 3544 && p.PartId <= 3571) || PartStepsNow(p.PartId, drawn))
        stepping.push_back(&p);
    });
  // The depth parts, numbered by their places in the map's draw list.
  for (const auto &[entry, drawIndex] : depthParts) {
    if (entry < 0 || static_cast<size_t>(entry) >= Placements[1].size())
      continue;
    const TDul_Placement &p = Placements[1][static_cast<size_t>(entry)];
    if ((p.PartId >= 3544 && p.PartId <= 3571) || PartStepsNow(static_cast<int32_t>(p.PartId), drawIndex))
      stepping.push_back(&p);
  }
  return false;
}

bool TDul_Draw::PartFrameRect(const TDul_Placement &p, TRect &rect) const {
  const int32_t slot = PartSlotOfId(p.PartId);
  if (slot < 0 || (p.PartId >= 3544 && p.PartId <= 3571))
    return false;
  const TDul_Com &part = Parts[static_cast<size_t>(slot)];
  if (part.FrameCount == 255 || part.FrameCount <= 1 || part.Width <= 0 || part.FrameHeight <= 0)
    return false;
  // Every frame is drawn at the part's anchor from a band of its picture
  // this wide and high (cut where the picture ends).
  const int32_t x = (p.Column - TileX) * kTile - part.AnchorX - OffsetX;
  const int32_t y = (p.Row - TileY) * kTile - part.AnchorY - OffsetY;
  rect = {x, y, x + part.Width, y + part.FrameHeight};
  return true;
}

void TDul_Draw::StepPhasesInPlace(const std::vector<std::pair<int32_t, int32_t>> &depthParts) {
  // In the drawing's order, as parts of one slot in the phase table step it
  // one after the other.
  const auto step = [this](size_t slot, int32_t drawIndex) {
    TDul_Com &part = Parts[slot];
    if (part.FrameCount != 255)
      AdvanceFrame(part, drawIndex);
  };
  EachPlacedPart(0, [&step](size_t, const TDul_Placement &, size_t slot, int32_t drawn) { step(slot, drawn); });
  for (const auto &[entry, drawIndex] : depthParts) {
    if (entry < 0 || static_cast<size_t>(entry) >= Placements[1].size())
      continue;
    if (const int32_t slot = PartSlotOfId(Placements[1][static_cast<size_t>(entry)].PartId); slot >= 0)
      step(static_cast<size_t>(slot), drawIndex);
  }
  for (const int32_t list : {2, 3})
    EachPlacedPart(list, [&step](size_t, const TDul_Placement &, size_t slot, int32_t drawn) { step(slot, drawn); });
}

} // namespace zu
