#include "features/trade/tvex_kdraw.h"

#include <algorithm>

#include "battle/engine/tro_timers.h"
#include "features/homes/tkvex_cachepic.h"
#include "features/homes/tmox_homehandle.h"
#include "features/homes/tvex_kbuildingnpc.h"
#include "features/trade/layout_scroll.h"
#include "features/trade/tvex_homeworkform.h"
#include "hud/chat/tzu_noteform.h"
#include "net/requests/zu_msgsender.h"
#include "platform/files.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "scene/tqi_scenehandle.h"
#include "scene/zu_scene.h"

namespace zu {

std::unique_ptr<TVEX_KDraw> VEX_KDraw;

namespace {

struct HomeCell {
  int8_t x, y;
};

const char *const kHomeGroupNames[TVEX_KDraw::kGroups] = {
    "大型置物柜", "小型木柜",   "大型书柜", "书架",     "收购摊",   "贩卖摊",   "雕花木纹床", "木板床",
    "桧木装饰柜", "武器装饰柜", "锦缎屏风", "木制屏风", "红桧木桌", "杉松木桌", "红桧木椅",   "杉松木椅",
    "镜子",       "熊皮地毯",   "格纹地毯", "翠绿瓷器", "柳树春秋", "围棋盘"};

bool HomeCellInGrid(int32_t x, int32_t y) { return x >= 0 && x < 300 && y >= 0 && y < 300; }

// The first-floor stairs of the house types that have them (x from, x to,
// y from, y to).
bool HomeStairRect(int32_t type, TCellRect &r) {
  switch (type) {
  case 1:
  case 2:
    r = {17, 24, 18, 25};
    return true;
  case 7:
  case 8:
    r = {22, 18, 23, 19};
    return true;
  case 12:
  case 13:
    r = {18, 26, 20, 29};
    return true;
  case 17:
  case 18:
    r = {24, 19, 27, 21};
    return true;
  default:
    return false;
  }
}

bool HomeRectsMeet(const TCellRect &a, const TCellRect &b) {
  return a.Left <= b.Right && b.Left <= a.Right && a.Top <= b.Bottom && b.Top <= a.Bottom;
}

TCellRect HomeFootprint(int32_t x, int32_t y, int32_t fx, int32_t fy) { return {x - fx + 1, y - fy + 1, x, y}; }

uint8_t CurrentHouseType() { return mox_homeHandle ? mox_homeHandle->CurrentType : 0; }

} // namespace

TVEX_KDraw::TVEX_KDraw() : TKDrawLayer(1024) {
  HitList.fill(-1);
  if (FileExists(DataRoot + "Pic\\Vex_Kbjs.pkb"))
    LoadPkbFiles();
  CachePic = std::make_unique<TKVEX_CachePic>(*this);
  VEX_KBuildingNPC = std::make_unique<TVEX_KBuildingNPC>();
  // The cell markers and the stair decorations keep colour 0 clear.
  const auto keyed = [](std::shared_ptr<Tzu_Mem8bit> picture) {
    if (picture) {
      picture->SetTransparent(true);
      picture->SetColorKey(0);
    }
    return picture;
  };
  MarkStrip = keyed(LoadMrgPicture8("pic\\HomeObj.mrg", "Mark12"));
  const char *const decorations[4] = {"210902", "210903", "210906", "210904"};
  for (std::size_t i = 0; i < 4; ++i)
    Decorations[i] = keyed(LoadMrgPicture8("pic\\Scene6.mrg", decorations[i]));
  uint16_t first = 1;
  for (int32_t g = 0; g < kGroups; ++g) {
    const uint8_t kinds = g < 18 ? 4 : g == 18 ? 2 : 1;
    Groups[static_cast<std::size_t>(g)] = {first, kinds, 0};
    first = static_cast<uint16_t>(first + kinds);
  }
}

TVEX_KDraw::~TVEX_KDraw() {
  VEX_KBuildingNPC.reset();
  CachePic.reset();
}

void TVEX_KDraw::LoadPkbFiles() {
  PkbLoaded = Pkb.LoadFiles({"Pic\\Vex_Kbjs.pkb", "Vex_Kbjs.pkb"}, {"pic\\Vex_Kcbs.pkb", "Vex_Kcbs.pkb"}, true);
}

bool TVEX_KDraw::ReadKindEntry(uint16_t kind) { return TakeKindEntry(*this, kind, true); }

int32_t TVEX_KDraw::GroupOfKind(int32_t kind) {
  if (kind >= 1 && kind <= 72)
    return (kind - 1) / 4;
  if (kind == 73 || kind == 74)
    return 18;
  if (kind >= 75 && kind <= 77)
    return kind - 56;
  return -1;
}

const char *TVEX_KDraw::GroupName(int32_t group) { return group >= 0 && group < kGroups ? kHomeGroupNames[group] : ""; }

void TVEX_KDraw::SelectFurnitureKind(uint16_t kind) {
  CurrentKind = kind;
  const int32_t g = GroupOfKind(kind);
  GroupFirstKind = g >= 0 ? Groups[static_cast<std::size_t>(g)].FirstKind : 0;
  Variant = g >= 0 ? static_cast<uint8_t>(kind - GroupFirstKind) : 0;
  if (kind == 0) {
    PlacementFlag = FootX = FootY = 0;
    Parts.clear();
    return;
  }
  ReadKindEntry(kind);
}

void TVEX_KDraw::RotateCurrentKind() {
  const int32_t g = GroupOfKind(GroupFirstKind);
  if (g < 0)
    return;
  const uint8_t k = Groups[static_cast<std::size_t>(g)].Kinds;
  if (k == 0)
    return;
  Variant = static_cast<uint8_t>((Variant + 1) % k);
  const uint16_t first = GroupFirstKind;
  SelectFurnitureKind(static_cast<uint16_t>(first + Variant));
}

// ---- the house floor ----

int32_t TVEX_KDraw::TableOfScene(int32_t scene) {
  int32_t t = 0;
  if (scene / 1000 == 23)
    t = 2 * (scene % 100);
  else if (scene / 1000 == 24)
    t = 2 * (scene % 100) + 1;
  return t < TVEX_KBuildingNPC::kTables ? t : -1;
}

uint8_t TVEX_KDraw::StyleOfType(int32_t type, uint8_t current) {
  switch (type) {
  case 1:
  case 2:
  case 7:
  case 8:
    return 1;
  case 3:
  case 4:
  case 5:
  case 6:
  case 9:
  case 10:
  case 11:
    return 4;
  case 12:
  case 13:
  case 17:
  case 18:
    return 5;
  case 14:
  case 15:
  case 16:
  case 19:
  case 20:
    return 7;
  default:
    return current;
  }
}

int32_t TVEX_KDraw::CurrentScene() { return zu_SceneCtrl ? zu_SceneCtrl->SceneNo : 0; }

void TVEX_KDraw::SetupHouseFloor(int32_t n) {
  Style = StyleOfType(CurrentHouseType(), Style);
  UpperDoor = mox_homeHandle ? mox_homeHandle->GetUpperDoorState(static_cast<uint16_t>(n)) : 0;
  const int32_t d = n % 100;
  const bool odd = n % 2 != 0;
  TCellRect r;
  const char *name = "";
  if (n / 1000 == 23 && d < 37) {
    r = {17, 18, 23, 25};
    name = !odd ? "23002" : Style == 4 ? "23004" : "23001";
  } else if (n / 1000 == 23) {
    r = Style == 4 ? TCellRect{17, 19, 24, 25} : TCellRect{16, 18, 23, 24};
    name = !odd ? "24002" : Style == 4 ? "24004" : "24001";
  } else if (n / 1000 == 24 && d < 25) {
    r = odd ? TCellRect{18, 19, 27, 29} : TCellRect{19, 19, 26, 29};
    name = !odd ? "23006" : Style == 7 ? "23007" : "23005";
  } else if (n / 1000 == 24) {
    r = odd ? TCellRect{17, 19, 27, 28} : TCellRect{18, 21, 28, 28};
    name = !odd ? "24006" : Style == 7 ? "24007" : "24005";
  }
  PlaceRect = WalkRect = r;
  if (QI_SceneHandle && *name) {
    QI_SceneHandle->LoadScene(name);
    gx = QI_SceneHandle->SceneWidth / 96 * 96;
    gy = QI_SceneHandle->SceneHeight / 32 * 32;
  }
  if (VEX_KBuildingNPC)
    VEX_KBuildingNPC->LoadFloorIntoLayer();
}

// ---- the draw lists ----

void TVEX_KDraw::AddDrawEntry(uint16_t picture, int32_t x, int32_t y, int32_t list, int16_t slot) {
  AddSortedEntry(picture, x, y, list, slot, [this, picture] {
    return CachePic && picture <= 0x7FFF ? CachePic->Picture(CachePic->GetSlot(static_cast<int16_t>(picture))).Width
                                         : 0;
  });
}

void TVEX_KDraw::AddKindParts(int32_t x, int32_t y, int32_t slot) {
  const int32_t list = KindBlocksWalking(CurrentKind) ? 1 : 0;
  for (const TPkbKindPart &p : Parts) {
    const int64_t px = int64_t{x} + p.OffsetX, py = int64_t{y} + p.OffsetY;
    if (px >= 0 && px < 300 && py >= 0 && py < 300)
      AddDrawEntry(p.PictureId, static_cast<int32_t>(px), static_cast<int32_t>(py), list, static_cast<int16_t>(slot));
  }
}

void TVEX_KDraw::AddFloorPiece(int32_t x, int32_t y) {
  if (!HomeCellInGrid(x, y) || !VEX_KBuildingNPC)
    return;
  const int32_t slot =
      VEX_KBuildingNPC->AddFloorRecord(CurrentKind, x, y, KindBlocksWalking(CurrentKind) ? 1 : 0, FootX, FootY);
  if (slot >= 0)
    AddKindParts(x, y, slot);
}

// ---- drawing ----

void TVEX_KDraw::DrawGround(int32_t viewX, int32_t viewY) {
  if (!QI_SceneHandle)
    return;
  const int32_t scene = CurrentScene();
  const int32_t down = scene % 2 != 0 && scene / 1000 != 23 ? 35 : 15;
  static TPTarray unused;
  int32_t count = 0;
  QI_SceneHandle->DrawGroundAndListElements(viewX, viewY + down, count, unused);
}

const std::vector<int32_t> &TVEX_KDraw::Draw(int32_t viewX, int32_t viewY) {
  BeginPass(viewX, viewY);
  CameraCell(viewX, viewY, CameraX, CameraY);
  DrawGround(viewX, viewY);
  for (int32_t i = 0; i < ListCounts[0]; ++i) {
    const TKDrawListEntry &e = Lists[0][static_cast<std::size_t>(i)];
    DrawPicture(viewX, viewY, e.X, e.Y, 0, e.Picture, 0, 0, e.Slot);
  }
  standing_.clear();
  for (int32_t i = 0; i < ListCounts[1]; ++i)
    standing_.push_back(i);
  DrawDecoration(viewX, viewY);
  return standing_;
}

void TVEX_KDraw::DrawDecoration(int32_t viewX, int32_t viewY) {
  if (CurrentScene() % 2 == 0 || UpperDoor != 2 || !ScenePicture)
    return;
  int32_t which = -1, x = 0, y = 0;
  switch (CurrentHouseType()) {
  case 1:
  case 2:
    which = 0, x = 685, y = 210;
    break;
  case 7:
  case 8:
    which = 2, x = 64, y = 198;
    break;
  case 12:
  case 13:
    which = 3, x = 847, y = 61;
    break;
  case 17:
  case 18:
    which = 1, x = 180, y = 47;
    break;
  default:
    return;
  }
  if (const auto &pic = Decorations[static_cast<std::size_t>(which)])
    ScenePicture->Draw(x - viewX, y - viewY, *pic, true);
}

void TVEX_KDraw::DrawObject(int32_t viewX, int32_t viewY, int32_t entry, int32_t effect, int32_t effectRow) {
  if (entry < 0 || entry >= ListCounts[1] || !VEX_KBuildingNPC)
    return;
  const TKDrawListEntry &e = Lists[1][static_cast<std::size_t>(entry)];
  if (e.Slot < 0 || e.Slot >= kSlots)
    return;
  const uint8_t state = VEX_KBuildingNPC->Record(e.Slot).State;
  if (state == 0)
    DrawPicture(viewX, viewY, e.X, e.Y, 1, e.Picture, effect, effectRow, e.Slot);
  else if (state == 1 || state == 2)
    DrawPicture(viewX, viewY, e.X, e.Y, 1, 916, 0, 0, 0);
}

int32_t TVEX_KDraw::DrawPicture(int32_t viewX, int32_t viewY, int32_t x, int32_t y, int32_t seeThrough, int32_t picture,
                                int32_t effect, int32_t effectRow, int32_t slot) {
  if (!CachePic || picture < 0 || picture > 0x7FFF)
    return -1;
  return CachePic->DrawPicture(viewX, viewY, x, y, seeThrough, picture, effect, effectRow, slot);
}

// ---- the walk grid ----

void TVEX_KDraw::MarkRecordFootprints(const std::array<TFurnitureRec, kSlots> &table) {
  for (const TFurnitureRec &r : table) {
    if (r.Kind == 0 || r.Layer != 1)
      continue;
    for (int32_t cx = r.X - r.FootX + 1; cx <= r.X; ++cx)
      for (int32_t cy = r.Y - r.FootY + 1; cy <= r.Y; ++cy)
        if (cx >= 0 && cy >= 0 && cx < kBands * 8 && cy < kBandBytes)
          SetCellBlocked(cx, cy, 1);
  }
}

void TVEX_KDraw::RebuildWalkGrid() {
  Fill(0xFF);
  for (int32_t x = std::max(0, WalkRect.Left); x <= std::min(299, WalkRect.Right); ++x)
    for (int32_t y = std::max(0, WalkRect.Top); y <= std::min(299, WalkRect.Bottom); ++y)
      SetCellBlocked(x, y, 0);
  MarkFixedBlocksFloor();
  if (VEX_KBuildingNPC)
    MarkRecordFootprints(VEX_KBuildingNPC->Current());
}

void TVEX_KDraw::RebuildEditGrid() {
  Fill(0xFF);
  for (int32_t x = std::max(0, WalkRect.Left); x <= std::min(299, WalkRect.Right); ++x)
    for (int32_t y = std::max(0, WalkRect.Top); y <= std::min(299, WalkRect.Bottom); ++y)
      SetCellBlocked(x, y, 0);
  MarkFixedBlocksEdit();
  if (VEX_KBuildingNPC)
    MarkRecordFootprints(VEX_KBuildingNPC->Working);
}

void TVEX_KDraw::MarkFixedBlocksFloor() {
  const int32_t n = CurrentScene(), d = n % 100;
  const bool odd = n % 2 != 0;
  const auto open = [this](std::initializer_list<HomeCell> cells, std::size_t first = 0, std::size_t count = 99) {
    std::size_t i = 0;
    for (const HomeCell &c : cells) {
      if (i >= first && i < first + count)
        SetCellBlocked(c.x, c.y, 0);
      ++i;
    }
  };
  const auto block = [this](std::initializer_list<HomeCell> cells) {
    for (const HomeCell &c : cells)
      SetCellBlocked(c.x, c.y, 1);
  };
  if (n / 1000 == 23) {
    if (d < 37 && odd) {
      open({{24, 22}});
      if (UpperDoor == 1)
        open({{16, 24}});
    } else if (d < 37) {
      open({{24, 25}});
    } else if (odd) {
      if (Style == 4) {
        open({{21, 26}});
      } else {
        open({{21, 25}});
        if (UpperDoor == 1)
          open({{22, 17}});
      }
    } else {
      open({{23, 25}});
    }
  } else if (n / 1000 == 24 && odd) {
    if (d < 25) {
      open({{28, 23}, {28, 24}});
      if (Style != 7) {
        block({{18, 25}, {18, 26}, {19, 26}, {19, 27}, {20, 27}, {18, 28}, {18, 29}, {19, 29}, {20, 29}});
        const std::initializer_list<HomeCell> path = {{17, 26}, {16, 25}, {15, 25}, {14, 25}, {13, 25}, {13, 24},
                                                      {14, 24}, {13, 23}, {12, 22}, {12, 21}, {11, 20}, {11, 19}};
        if (UpperDoor == 1)
          open(path);
        else if (UpperDoor == 2)
          open(path, 0, 10);
      }
    } else {
      open({{21, 29}, {22, 29}});
      if (Style != 7) {
        block({{23, 19}, {24, 19}, {24, 20}, {24, 21}, {25, 21}, {26, 19}, {26, 20}, {27, 19}, {27, 20}, {27, 21}});
        const std::initializer_list<HomeCell> path = {{24, 18}, {23, 17}, {23, 16}, {22, 16}, {22, 15}, {22, 14},
                                                      {21, 14}, {20, 14}, {19, 13}, {18, 12}, {17, 12}};
        if (UpperDoor == 1)
          open(path);
        else if (UpperDoor == 2)
          open(path, 0, 8);
      }
    }
  }
}

void TVEX_KDraw::MarkFixedBlocksEdit() {
  const int32_t n = CurrentScene(), d = n % 100;
  const bool odd = n % 2 != 0;
  const auto block = [this](std::initializer_list<HomeCell> cells) {
    for (const HomeCell &c : cells)
      SetCellBlocked(c.x, c.y, 1);
  };
  if (n / 1000 == 23 && odd && Style == 1) {
    if (d < 37)
      block({{17, 24}, {17, 25}, {18, 24}, {18, 25}});
    else
      block({{22, 18}, {22, 19}, {23, 18}, {23, 19}});
  } else if (n / 1000 == 24 && Style == 5) {
    if (d < 25 && odd)
      block({{18, 26},
             {18, 27},
             {19, 27},
             {20, 28},
             {19, 28},
             {18, 28},
             {18, 29},
             {19, 29},
             {19, 26},
             {20, 29},
             {20, 26},
             {20, 27}});
    else if (d < 25)
      block({{19, 27}, {19, 28}, {19, 29}});
    else if (odd)
      block({{24, 19},
             {25, 19},
             {25, 20},
             {26, 20},
             {26, 21},
             {27, 21},
             {24, 20},
             {24, 21},
             {25, 21},
             {26, 19},
             {27, 19},
             {27, 20}});
    else
      block({{26, 21}, {27, 21}, {28, 21}});
  }
}

void TVEX_KDraw::DrawBlockedOverlay(int32_t viewX, int32_t viewY) {
  if (!MarkStrip || !ScenePicture)
    return;
  const TRect frame = Bounds(0, 33, 96, 33);
  for (int32_t x = CameraX - 200; x <= CameraX + 200; ++x)
    for (int32_t y = CameraY - 200; y <= CameraY + 200; ++y) {
      int32_t mx = 0, my = 0;
      CellToMapPoint(x, y, mx, my);
      const int32_t sx = mx - viewX - 48, sy = my - viewY - 16;
      // Cells wholly off the screen are left out before the blocked test.
      if (sx <= -96 || sx >= 800 || sy <= -33 || sy >= 600)
        continue;
      if (IsGridCellBlocked(x, y))
        ScenePicture->DrawRect(sx, sy, *MarkStrip, frame, true);
    }
}

// ---- layout editing ----

void TVEX_KDraw::RequestLayoutEdit(uint8_t index) {
  const int32_t scene = CurrentScene();
  if (scene / 1000 != 23 && scene / 1000 != 24) {
    SystemNote("需在家中才能布置");
    return;
  }
  if (index < 23 && zu_MsgSender)
    zu_MsgSender->SendFurnishCommand(1);
}

bool TVEX_KDraw::OverlapsPlaced(int32_t x, int32_t y) const {
  if (!VEX_KBuildingNPC)
    return false;
  const TCellRect foot = HomeFootprint(x, y, FootX, FootY);
  const uint8_t layer = PlacementFlag == 7 ? 0 : 1;
  for (const TFurnitureRec &r : VEX_KBuildingNPC->Working)
    if (r.Kind != 0 && r.Layer == layer && HomeRectsMeet(foot, HomeFootprint(r.X, r.Y, r.FootX, r.FootY)))
      return true;
  return false;
}

bool TVEX_KDraw::CanPlaceAt(int32_t x, int32_t y) {
  if (PlacementFlag == 2 || PlacementFlag == 3) {
    RotateCurrentKind();
    return false;
  }
  const TCellRect foot = HomeFootprint(x, y, FootX, FootY);
  if (FootX > 0 && FootY > 0 && (!PlaceRect.Holds(foot.Left, foot.Top) || !PlaceRect.Holds(foot.Right, foot.Bottom)))
    return false;
  if (OverlapsPlaced(x, y))
    return false;
  TCellRect stairs;
  if (CurrentScene() % 2 != 0 && FootX > 0 && FootY > 0 && HomeStairRect(CurrentHouseType(), stairs) &&
      HomeRectsMeet(foot, stairs))
    return false;
  return true;
}

bool TVEX_KDraw::PlaceCurrentKindAt(int32_t x, int32_t y) {
  if (!HomeCellInGrid(x, y) || !CanPlaceAt(x, y) || !VEX_KBuildingNPC)
    return false;
  const bool firstFloor = CurrentScene() % 2 != 0;
  int32_t *stallCounter = nullptr;
  if (CurrentKind >= 17 && CurrentKind <= 20) {
    if (!firstFloor) {
      SystemNote("二楼不能布置收购摊");
      return false;
    }
    if (BuyingStalls >= 1) {
      SystemNote("一楼收购摊只能布置一个");
      return false;
    }
    stallCounter = &BuyingStalls;
  } else if (CurrentKind >= 21 && CurrentKind <= 24) {
    if (!firstFloor) {
      SystemNote("二楼不能布置贩卖摊");
      return false;
    }
    if (SellingStalls >= 1) {
      SystemNote("一楼贩卖摊只能布置一个");
      return false;
    }
    stallCounter = &SellingStalls;
  }
  if (VEX_KBuildingNPC->WorkingCount >= kSlots) {
    SystemNote("布置物不能超过120件物品");
    return false;
  }
  if (!VEX_HomeWorkForm || !VEX_HomeWorkForm->TakeFromStore(CurrentKind)) {
    SelectFurnitureKind(0);
    return false;
  }
  // The stall counts only once the piece really stands.
  if (stallCounter)
    ++*stallCounter;
  const int32_t slot = VEX_KBuildingNPC->AddWorkingRecord(CurrentKind, x, y, FootX, FootY);
  if (slot >= 0)
    AddKindParts(x, y, slot);
  if (GridOverlay)
    RebuildEditGrid();
  return true;
}

void TVEX_KDraw::CollectPiecesAt(int32_t x, int32_t y) {
  HitList.fill(-1);
  HitCount = 0;
  if (!VEX_KBuildingNPC)
    return;
  for (int32_t s = 0; s < kSlots; ++s) {
    const TFurnitureRec &r = VEX_KBuildingNPC->Working[static_cast<std::size_t>(s)];
    if (r.Kind != 0 && HomeFootprint(r.X, r.Y, r.FootX, r.FootY).Holds(x, y))
      HitList[static_cast<std::size_t>(HitCount++)] = s;
  }
}

void TVEX_KDraw::DeletePieceAt(int32_t x, int32_t y) {
  CollectPiecesAt(x, y);
  for (int32_t i = 0; i < HitCount; ++i) {
    const int32_t s = HitList[static_cast<std::size_t>(i)];
    const TFurnitureRec &r = VEX_KBuildingNPC->Working[static_cast<std::size_t>(s)];
    if (VEX_HomeWorkForm && !VEX_HomeWorkForm->IsDeletable(r.Kind, r.X, r.Y)) {
      SystemNote("此家俱内尚有物品,不能删除");
      continue;
    }
    VEX_KBuildingNPC->RemoveWorkingRecord(s);
    VEX_KBuildingNPC->LoadWorkingIntoLayer();
    if (GridOverlay)
      RebuildEditGrid();
    return;
  }
}

void TVEX_KDraw::PickUpPieceAt(int32_t x, int32_t y) {
  CollectPiecesAt(x, y);
  for (int32_t i = 0; i < HitCount; ++i) {
    const int32_t s = HitList[static_cast<std::size_t>(i)];
    const TFurnitureRec &r = VEX_KBuildingNPC->Working[static_cast<std::size_t>(s)];
    if (VEX_HomeWorkForm && !VEX_HomeWorkForm->IsDeletable(r.Kind, r.X, r.Y)) {
      SystemNote("此家俱内尚有物品,不能编辑");
      continue;
    }
    const uint16_t kind = r.Kind;
    if (VEX_HomeWorkForm)
      VEX_HomeWorkForm->State = 3;
    VEX_KBuildingNPC->RemoveWorkingRecord(s);
    VEX_KBuildingNPC->LoadWorkingIntoLayer();
    SelectFurnitureKind(kind);
    if (GridOverlay)
      RebuildEditGrid();
    return;
  }
}

void TVEX_KDraw::UndoToSnapshot() {
  if (!VEX_KBuildingNPC)
    return;
  VEX_KBuildingNPC->RestoreSnapshot();
  VEX_KBuildingNPC->LoadWorkingIntoLayer();
  if (GridOverlay)
    RebuildEditGrid();
  if (VEX_HomeWorkForm)
    VEX_HomeWorkForm->Refresh();
}

void TVEX_KDraw::SendLayout() {
  RebuildEditGrid();
  std::string text;
  if (VEX_KBuildingNPC)
    for (const TFurnitureRec &r : VEX_KBuildingNPC->Working)
      if (r.Kind != 0) {
        text += static_cast<char>(r.Kind & 0xFF);
        text += static_cast<char>(r.X & 0xFF);
        text += static_cast<char>(r.Y & 0xFF);
      }
  if (BuyingStalls > 0)
    --BuyingStalls;
  if (SellingStalls > 0)
    --SellingStalls;
  if (zu_MsgSender)
    zu_MsgSender->SendFurnishLayout(text);
}

void TVEX_KDraw::ScrollAtEdges() { LayoutScrollAtEdges(MouseX, MouseY, gx, gy, ViewX, ViewY); }

void TVEX_KDraw::ScrollByKey(int32_t direction) { LayoutScrollByKey(direction, ViewX, ViewY); }

void TVEX_KDraw::DrawAllLists() {
  for (std::size_t l = 0; l < 3; ++l)
    for (int32_t i = 0; i < ListCounts[l]; ++i) {
      const TKDrawListEntry &e = Lists[l][static_cast<std::size_t>(i)];
      DrawPicture(ViewX, ViewY, e.X, e.Y, 0, e.Picture, 0, 0, e.Slot);
    }
}

void TVEX_KDraw::DrawCursorPiece() {
  int32_t cx = 0, cy = 0;
  ScreenToCell(MouseX, MouseY, cx, cy);
  if (DrawEditMarker(VEX_HomeWorkForm ? VEX_HomeWorkForm->State : 0, cx, cy))
    return;
  if (CurrentKind == 0)
    return;
  const bool placeable = CanPlaceAt(cx, cy);
  for (const TPkbKindPart &p : Parts)
    DrawPicture(ViewX, ViewY, cx + p.OffsetX, cy + p.OffsetY, 2, p.PictureId, placeable ? 0 : 1, 0, 0);
  CursorPlaceable = placeable ? 1 : 0;
}

void TVEX_KDraw::DrawEditMode(int32_t viewX, int32_t viewY) {
  BeginPass(viewX, viewY);
  ScrollAtEdges();
  CameraCell(ViewX, ViewY, CameraX, CameraY);
  DrawGround(ViewX, ViewY);
  DrawAllLists();
  if (PlacementActive)
    DrawCursorPiece();
  if (GridOverlay)
    DrawBlockedOverlay(ViewX, ViewY);
}

void TVEX_KDraw::EditStep() {
  LayoutEditStep(*this, VEX_HomeWorkForm ? VEX_HomeWorkForm->State : 0, [this] { SelectFurnitureKind(0); });
}

void TVEX_KDraw::EditPress(int32_t button) {
  LayoutEditPress(*this, PlacementActive != 0, button, [] {
    if (VEX_KBuildingNPC)
      VEX_KBuildingNPC->TakeSnapshot();
  });
}

void TVEX_KDraw::EditRelease(int32_t button) { LayoutEditRelease(*this, button); }

} // namespace zu
