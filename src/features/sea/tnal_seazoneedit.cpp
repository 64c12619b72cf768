/*
 * Edits the sea-zone defence as a sorted list of facilities plus a grid of taken 16-pixel cells,
 * which must change together. EnterSeaZoneEditing creates the model, loads the stored list into it
 * and opens the stock window. Mouse input arrives in screen pixels and gets the map view added; a
 * click then either runs TryPlace, CanPlace and AddElement, or removes the facility that
 * DrawCursor last picked out. Adding and removing also move the item counts kept in Sea_Build.
 * SendLayout writes the list back in the same 9-byte records that LoadLayout reads.
 */
#include "features/sea/tnal_seazoneedit.h"

#include <algorithm>

#include "base/chat_out.h"
#include "base/le.h"
#include "base/pascal_random.h"
#include "features/sea/tmox_seazoneequ.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/requests/zu_msgsender.h"
#include "res/tmainrole.h"
#include "res/zu_graph.h"
#include "scene/tdul_draw.h"
#include "scene/zu_scene.h"
#include "world/map/zu_mapctrl.h"

namespace zu {

// Created by EnterSeaZoneEditing and freed by LeaveSeaZoneEditMode. The input functions below test
// it, so they do nothing while no editing is going on.
std::unique_ptr<TNAL_SeaZoneEdit> NAL_SeaZoneEdit;

namespace {

// The footprint rows of the gate pictures: column ranges taken per row.
struct TSpan {
  // Both ends are included; a From of -1 marks an unused span.
  int8_t From, To;
};
struct TGateRow {
  TSpan A, B;
};
// One entry for each of the 33 rows that FootprintSize gives the gate pictures. A row may have a
// gap: row 11 covers columns 0 to 18 and 33 to 35, leaving 19 to 32 free.
constexpr TGateRow kGateRows[33] = {
    {{-1, -1}, {-1, -1}}, {{-1, -1}, {-1, -1}}, {{16, 17}, {-1, -1}}, {{14, 17}, {-1, -1}}, {{13, 17}, {-1, -1}},
    {{4, 6}, {11, 17}},   {{3, 17}, {-1, -1}},  {{2, 17}, {-1, -1}},  {{0, 17}, {-1, -1}},  {{0, 17}, {-1, -1}},
    {{0, 17}, {-1, -1}},  {{0, 18}, {33, 35}},  {{0, 20}, {32, 35}},  {{0, 22}, {30, 35}},  {{0, 23}, {28, 35}},
    {{2, 25}, {27, 35}},  {{3, 35}, {-1, -1}},  {{5, 35}, {-1, -1}},  {{7, 35}, {-1, -1}},  {{11, 35}, {-1, -1}},
    {{12, 35}, {-1, -1}}, {{14, 35}, {-1, -1}}, {{16, 35}, {-1, -1}}, {{18, 35}, {-1, -1}}, {{19, 35}, {-1, -1}},
    {{21, 35}, {-1, -1}}, {{23, 35}, {-1, -1}}, {{25, 35}, {-1, -1}}, {{25, 35}, {-1, -1}}, {{26, 35}, {-1, -1}},
    {{28, 35}, {-1, -1}}, {{30, 35}, {-1, -1}}, {{31, 35}, {-1, -1}}};

// The fort pictures' rows 7..17.
constexpr TSpan kFortRows[11] = {{2, 15}, {2, 15}, {2, 15}, {1, 16}, {1, 16}, {1, 16},
                                 {1, 15}, {4, 15}, {4, 14}, {5, 12}, {11, 12}};

bool InSpan(TSpan s, int32_t column) { return s.From >= 0 && column >= s.From && column <= s.To; }

// Rounded towards zero to a multiple of 16.
int32_t Down16(int32_t v) { return v / 16 * 16; }

// The right and bottom edges are outside, so x = 6399 is in the first rectangle and x = 6400 is
// not.
bool InSafeRectangles(int32_t x, int32_t y) {
  return (x >= 6200 && x < 6400 && y >= 4400 && y < 4600) || (x >= 7300 && x < 7400 && y >= 4400 && y < 4500);
}

int32_t ViewXNow() { return zu_MapCtrl ? zu_MapCtrl->ViewX : 0; }
int32_t ViewYNow() { return zu_MapCtrl ? zu_MapCtrl->ViewY : 0; }

void ShowBox(const std::string &text) {
  if (zu_MessageForm)
    zu_MessageForm->ShowText(text);
  else
    SystemNote(text);
}

// Picture 0 stands for no facility and draws nothing.
void DrawFacility(uint16_t picture, int32_t x, int32_t y, int32_t tint, int32_t checker) {
  if (picture != 0 && mainrole && ScenePicture)
    mainrole->DrawFigure(x, y, nullptr, picture, 1, 1, 0, *ScenePicture, tint, checker, 1, 1, 0, 0);
}

} // namespace

// ---- elements ----------------------------------------------------------------

std::string TNAL_SZ_Element::Record() const {
  // One byte, two u16 and one i32 make 9 bytes, in the order LoadLayout reads them at offsets 0,
  // 1, 3 and 5. Type, picture and footprint are left out because loading derives them again from
  // kind, position and hit points.
  std::string r(1, static_cast<char>(Kind));
  PutU16LE(r, X);
  PutU16LE(r, Y);
  PutI32LE(r, HitPoints);
  return r;
}

void TNAL_SZ_Element::Draw(int32_t viewX, int32_t viewY) const { DrawFacility(Picture, X - viewX, Y - viewY, 0, 0); }

// ---- tables ------------------------------------------------------------------

TNAL_SeaZoneEdit::TNAL_SeaZoneEdit() : Grid(static_cast<std::size_t>(kColumns) * kRows, 0) {}

uint16_t TNAL_SeaZoneEdit::PictureOfType(uint8_t type) {
  static constexpr uint16_t kPictures[7] = {0, 41192, 41193, 41194, 41201, 41200, 41195};
  return type <= 6 ? kPictures[type] : 0;
}

// Type 1 has a picture and a footprint but kind 0, which TypeOfKind does not turn back into type
// 1.
uint8_t TNAL_SeaZoneEdit::KindOfType(uint8_t type) {
  static constexpr uint8_t kKinds[7] = {0, 0, 50, 60, 30, 40, 20};
  return type <= 6 ? kKinds[type] : 0;
}

// The reverse of KindOfType for types 2 to 6. An unknown kind becomes type 0, which has an empty
// footprint.
uint8_t TNAL_SeaZoneEdit::TypeOfKind(uint8_t kind) {
  switch (kind) {
  case 20:
    return 6;
  case 30:
    return 4;
  case 40:
    return 5;
  case 50:
    return 2;
  case 60:
    return 3;
  default:
    return 0;
  }
}

int32_t TNAL_SeaZoneEdit::FullHitPoints(uint8_t type) {
  static constexpr int32_t kFull[7] = {0, 100, 100, 100, 5000, 2000, 10000};
  return type <= 6 ? kFull[type] : 0;
}

// Only an exact match counts: a type 4 facility with 4999 of 5000 hit points is damaged, and
// RemoveAt then returns no item to the stock.
bool TNAL_SeaZoneEdit::IsUndamaged(const TNAL_SZ_Element &e) { return e.HitPoints == FullHitPoints(e.Type); }

// The picture changes at half and at a tenth of the full hit points. A kind 20 facility with 3000
// of 10000 shows 41197, and with exactly 1000 it shows 41199. Kinds 40, 50 and 60 look the same at
// any damage.
uint16_t TNAL_SeaZoneEdit::PictureOfKind(int32_t hitPoints, uint8_t kind) {
  switch (kind) {
  case 20:
    return hitPoints > 5000 ? 41195 : hitPoints <= 1000 ? 41199 : 41197;
  case 30:
    return hitPoints > 2500 ? 41201 : hitPoints <= 500 ? 41203 : 41202;
  case 40:
    return 41200;
  case 50:
    return 41193;
  case 60:
    return 41194;
  default:
    return 0;
  }
}

// These sizes must agree with the rectangles of FootprintRect divided by 16: type 6 spans 576 by
// 528 pixels, which is 36 columns and 33 rows.
void TNAL_SeaZoneEdit::FootprintSize(uint16_t picture, int32_t &rows, int32_t &columns) {
  rows = columns = 0;
  if (picture == 41192) {
    rows = 6;
    columns = 3;
  } else if (picture == 41193 || picture == 41194) {
    rows = columns = 3;
  } else if (picture >= 41195 && picture <= 41199) {
    rows = 33;
    columns = 36;
  } else if (picture == 41200) {
    rows = 15;
    columns = 9;
  } else if (picture >= 41201 && picture <= 41203) {
    rows = columns = 18;
  }
}

bool TNAL_SeaZoneEdit::FootprintMask(uint16_t picture, int32_t row, int32_t column) {
  int32_t rows = 0, columns = 0;
  FootprintSize(picture, rows, columns);
  // This test also protects the table lookups below. An unknown picture has size 0 x 0 and ends
  // here, so only the gate pictures reach kGateRows.
  if (row < 0 || column < 0 || row >= rows || column >= columns)
    return false;
  if (picture == 41192)
    return row <= 1;
  if (picture == 41193 || picture == 41194)
    return true;
  if (picture == 41200) {
    if (row == 10 || row == 14)
      return column >= 1 && column <= 7;
    return row >= 11 && row <= 13;
  }
  if (picture >= 41201 && picture <= 41203)
    return row >= 7 && InSpan(kFortRows[row - 7], column);
  const TGateRow &g = kGateRows[row];
  return InSpan(g.A, column) || InSpan(g.B, column);
}

// The anchor is snapped to the grid before the offsets are added, and the offsets are multiples of
// 16, so all edges lie on cell borders. Gate 2's anchor (4816, 5966) snaps to (4816, 5952), which
// gives right 5104 and bottom 6160, the values FindGate looks for.
TSZ_Rect TNAL_SeaZoneEdit::FootprintRect(int32_t x, int32_t y, uint8_t type) {
  struct TOffsets {
    int32_t l, t, r, b;
  };
  static constexpr TOffsets kOffsets[7] = {{0, 0, 0, 0},          {-16, -80, 32, 16},    {-16, -32, 32, 16},
                                           {-16, -16, 32, 32},    {-144, -192, 144, 96}, {-64, -208, 80, 32},
                                           {-288, -320, 288, 208}};
  const TOffsets &o = kOffsets[type <= 6 ? type : 0];
  const int32_t x16 = Down16(x), y16 = Down16(y);
  return {x16 + o.l, y16 + o.t, x16 + o.r, y16 + o.b};
}

// The rows follow the order of TSea_Build::kNames, so a change to one needs the same change to the
// other.
int32_t TNAL_SeaZoneEdit::StockRowOfType(uint8_t type) {
  switch (type) {
  case 4:
    return 0;
  case 5:
    return 1;
  case 6:
    return 2;
  case 2:
    return 3;
  case 3:
    return 4;
  default:
    return -1;
  }
}

// ---- the grid and the layout ------------------------------------------------

bool TNAL_SeaZoneEdit::CellTaken(int32_t column, int32_t row) const {
  // Cells off the grid count as taken: nothing is placed there.
  if (column < 0 || row < 0 || column >= kColumns || row >= kRows)
    return true;
  // Cells are stored row by row: column 5 of row 2 is at 2 * 801 + 5 = 1607.
  return Grid[static_cast<std::size_t>(row) * kColumns + static_cast<std::size_t>(column)] != 0;
}

// Only cells set in the picture's mask are visited, not the whole rectangle. A picture without a
// footprint visits nothing and returns true, so CanPlace would accept type 0; MapClick and
// DrawCursor rule that type out beforehand.
template <class Visit> bool TNAL_SeaZoneEdit::EachFootprintCell(uint16_t picture, const TSZ_Rect &r, Visit visit) {
  int32_t rows = 0, columns = 0;
  FootprintSize(picture, rows, columns);
  for (int32_t row = 0; row < rows; ++row)
    for (int32_t column = 0; column < columns; ++column)
      if (FootprintMask(picture, row, column) &&
          !visit(r.Left / 16 + column, r.Top / 16 + row, r.Left + 16 * column, r.Top + 16 * row))
        return false;
  return true;
}

void TNAL_SeaZoneEdit::MarkFootprint(uint16_t picture, const TSZ_Rect &r, uint8_t value) {
  EachFootprintCell(picture, r, [&](int32_t c, int32_t w, int32_t, int32_t) {
    // The server's coordinates may put a footprint partly off the grid.
    if (c >= 0 && w >= 0 && c < kColumns && w < kRows)
      Grid[static_cast<std::size_t>(w) * kColumns + static_cast<std::size_t>(c)] = value;
    return true;
  });
}

void TNAL_SeaZoneEdit::LoadLayout(const std::string &list) {
  // A shorter text has no count, and the unsigned size() - 2 below would wrap.
  if (list.size() < 2)
    return;
  // Never more records than the list holds, nor than the slots.
  const std::size_t count =
      std::min<std::size_t>({GetU16LE(list.data()), (list.size() - 2) / 9, static_cast<std::size_t>(kMaxElements)});
  for (std::size_t i = 0; i < count; ++i) {
    const char *p = list.data() + 2 + 9 * i;
    auto e = std::make_unique<TNAL_SZ_Element>();
    e->Kind = static_cast<uint8_t>(p[0]);
    e->X = GetU16LE(p + 1);
    e->Y = GetU16LE(p + 3);
    e->HitPoints = static_cast<int32_t>(GetU32LE(p + 5));
    e->Type = TypeOfKind(e->Kind);
    e->Picture = PictureOfKind(e->HitPoints, e->Kind);
    e->Footprint = FootprintRect(e->X, e->Y, e->Type);
    // With 10000 hit points PictureOfKind gives the undamaged picture. RemoveAt clears with the
    // same picture, so the same cells are freed again.
    MarkFootprint(PictureOfKind(10000, e->Kind), e->Footprint, 1);
    // The stored order is kept.
    Elements.push_back(std::move(e));
  }
}

bool TNAL_SeaZoneEdit::IsSeaCell(int32_t column, int32_t row, int32_t x, int32_t y) const {
  if (SeaCellTest)
    return SeaCellTest(column, row, x, y);
  // Without a test function, sea is where a ship may pass and walking is blocked. With no Dul_Draw
  // the answer is false, so nothing can be placed.
  return Dul_Draw && !Dul_Draw->IsShipBlocked(x, y) && Dul_Draw->IsCellBlocked(column, row);
}

bool TNAL_SeaZoneEdit::IsLandCell(int32_t column, int32_t row, int32_t x, int32_t y) const {
  if (LandCellTest)
    return LandCellTest(column, row, x, y);
  return Dul_Draw && !Dul_Draw->IsCellBlocked(column, row);
}

// In add mode a click counts only when a facility type is chosen and placing is on; AddElement
// clears both after each placement.
void TNAL_SeaZoneEdit::MapClick(int32_t x, int32_t y) {
  if (Mode == 1)
    DemolishSelected();
  else if (Type != 0 && Placing)
    TryPlace(x, y);
}

// The refusals are tested in order: the element limit, the allowed area, then the single cells.
// The area rules look only at the clicked map point, not at the footprint around it.
void TNAL_SeaZoneEdit::TryPlace(int32_t x, int32_t y) {
  if (Count() >= kMaxElements) {
    SystemNote("防守设施已达上限");
    return;
  }
  const int32_t mx = x + ViewXNow(), my = y + ViewYNow();
  const bool inArea = mx >= kAreaLeft && mx <= kAreaRight && my >= kAreaTop && my <= kAreaBottom;
  if (!inArea || InSafeRectangles(mx, my) || SeaPointInGateAreas(mx, my)) {
    SystemNote("安全区域无法布置");
    return;
  }
  if (CanPlace(x, y)) {
    AddElement();
  } else {
    // A refused click no longer counts as a held button.
    ButtonDown = 0;
    ReportRefusal();
  }
}

// Besides answering, this leaves the anchor and footprint that AddElement takes over, so it must
// run for the same point just before. DrawCursor calls it too and overwrites them. A refused cell
// also sets Refusal.
bool TNAL_SeaZoneEdit::CanPlace(int32_t x, int32_t y) {
  const int32_t mx = x + ViewXNow(), my = y + ViewYNow();
  // The record stores X and Y as u16, so a point outside 0 to 65535 could not be kept.
  if (mx < 0 || my < 0 || mx > 0xFFFF || my > 0xFFFF)
    return false;
  AnchorX = mx;
  AnchorY = my;
  Footprint = FootprintRect(mx, my, Type);
  const uint16_t picture = PictureOfType(Type);
  const bool needsSea = Type == 1 || Type == 2 || Type == 3 || Type == 6;
  return EachFootprintCell(picture, Footprint, [&](int32_t c, int32_t w, int32_t px, int32_t py) {
    // Ground is tested before overlap, and the first failing cell decides the message. Types 4 and
    // 5 need land, the other placeable types sea.
    if (needsSea ? !IsSeaCell(c, w, px, py) : !IsLandCell(c, w, px, py)) {
      Refusal = needsSea ? 2 : 3;
      return false;
    }
    if (CellTaken(c, w)) {
      // Random(2) yields 0 or 1, so one of the last two texts in ReportRefusal is picked.
      Refusal = static_cast<uint8_t>(4 + Random(2));
      return false;
    }
    return true;
  });
}

void TNAL_SeaZoneEdit::ReportRefusal() {
  static constexpr const char *kTexts[6] = {
      "未开放",         "防守设施已达上限",   "该设施只能建设于海洋", "该设施只能建设于陆地",
      "这个地方太小了", "别逆天! 尺寸不合啦!"};
  // Refusal is the index of the text; a value above 5 falls back to text 0. It is cleared
  // afterwards so that it cannot be reported twice.
  SystemNote(kTexts[Refusal <= 5 ? Refusal : 0]);
  Refusal = 0;
}

// Expects Type, the anchor and Footprint to be set, by CanPlace or by PlaceGateAt, and tests
// nothing itself.
void TNAL_SeaZoneEdit::AddElement() {
  auto e = std::make_unique<TNAL_SZ_Element>();
  e->Type = Type;
  e->Kind = KindOfType(Type);
  e->X = static_cast<uint16_t>(AnchorX);
  e->Y = static_cast<uint16_t>(AnchorY);
  e->HitPoints = FullHitPoints(Type);
  e->Picture = PictureOfType(Type);
  e->Footprint = Footprint;
  // The grid has to be marked before the element is moved into the list, since e is empty after
  // that.
  MarkFootprint(e->Picture, e->Footprint, 1);
  InsertSorted(std::move(e));
  // The stock is taken while Type still holds the facility; the next line clears it.
  TakeStock(Type);
  Type = 0;
  Placing = 0;
  Changed = 1;
  if (Sea_Build)
    Sea_Build->ShowAgain();
  AnchorX = AnchorY = 0;
  Footprint = {};
}

// The binary search relies on the list already being ascending by bottom, then right. FindGate
// needs the same order.
void TNAL_SeaZoneEdit::InsertSorted(std::unique_ptr<TNAL_SZ_Element> e) {
  // After the elements of equal bottom and right.
  const auto at =
      std::upper_bound(Elements.begin(), Elements.end(), e,
                       [](const std::unique_ptr<TNAL_SZ_Element> &a, const std::unique_ptr<TNAL_SZ_Element> &b) {
                         return a->Footprint.Bottom != b->Footprint.Bottom ? a->Footprint.Bottom < b->Footprint.Bottom
                                                                           : a->Footprint.Right < b->Footprint.Right;
                       });
  Elements.insert(at, std::move(e));
}

void TNAL_SeaZoneEdit::DemolishSelected() {
  if (Elements.empty() || Selected < 0 || Selected >= Count())
    return;
  // SeaZoneEditPress sets ButtonDown before the click is handled, so a gate cannot be demolished
  // by clicking it. Repairs call RemoveAt directly and do not meet this test.
  if (Elements[static_cast<std::size_t>(Selected)]->Type == 6 && ButtonDown) {
    ShowBox("水闸门仅能新增与修复");
    return;
  }
  RemoveAt(Selected);
  // The index would now point at the following element, so it is dropped until DrawCursor picks
  // again.
  Selected = -1;
}

void TNAL_SeaZoneEdit::RemoveAt(int32_t index) {
  if (index < 0 || index >= Count())
    return;
  // The reference is into the list, so stock and grid are dealt with before the erase ends its
  // life.
  const TNAL_SZ_Element &e = *Elements[static_cast<std::size_t>(index)];
  if (IsUndamaged(e))
    ReturnStock(e.Type);
  // Type 1 has kind 0, for which PictureOfKind gives 0; its own picture is then used to find the
  // cells.
  MarkFootprint(PictureOfKind(10000, e.Kind) != 0 ? PictureOfKind(10000, e.Kind) : e.Picture, e.Footprint, 0);
  Elements.erase(Elements.begin() + index);
  Changed = 1;
}

int32_t TNAL_SeaZoneEdit::FindGate(int32_t gate) const {
  // These are the bottom and right edges that FootprintRect gives for the fixed anchors. Gate 1 at
  // (5344, 5584) yields 5584 + 208 = 5792 and 5344 + 288 = 5632. A change to an anchor or to the
  // type 6 offsets must be repeated here.
  const int32_t bottom = gate == 0 ? 5792 : 6160, right = gate == 0 ? 5632 : 5104;
  const auto at = std::lower_bound(Elements.begin(), Elements.end(), std::pair{bottom, right},
                                   [](const std::unique_ptr<TNAL_SZ_Element> &a, const std::pair<int32_t, int32_t> &k) {
                                     return a->Footprint.Bottom != k.first ? a->Footprint.Bottom < k.first
                                                                           : a->Footprint.Right < k.second;
                                   });
  // Other facilities may share the same bottom and right, so the run of equal elements is searched
  // for one of type 6.
  for (auto it = at; it != Elements.end() && (*it)->Footprint.Bottom == bottom && (*it)->Footprint.Right == right; ++it)
    if ((*it)->Type == 6)
      return static_cast<int32_t>(it - Elements.begin());
  return -1;
}

// Fills in what AddElement expects and skips the area, ground and overlap tests of TryPlace.
void TNAL_SeaZoneEdit::PlaceGateAt(int32_t x, int32_t y) {
  AnchorX = x;
  AnchorY = y;
  Footprint = FootprintRect(x, y, 6);
  Type = 6;
  AddElement();
}

// A damaged gate returns no item to the stock, while the PlaceGateAt that follows takes one if
// there is any, so a repair uses up a gate item.
void TNAL_SeaZoneEdit::RemoveForRepair(int32_t index) {
  RemoveAt(index);
  Type = 6;
}

// One confirmed answer handles at most one gate. A missing gate comes before a damaged one, and
// gate 2 before gate 1, so with both missing the first answer places gate 2 and a second one gate
// 1. A declined answer only resets the mode and the choice.
void TNAL_SeaZoneEdit::AnswerGateQuestion(bool ok, int32_t) {
  if (ok) {
    const int32_t g1 = FindGate(0), g2 = FindGate(1);
    const auto damaged = [this](int32_t i) { return Elements[static_cast<std::size_t>(i)]->HitPoints != 10000; };
    if (g1 < 0 && g2 < 0) {
      PlaceGateAt(kGate2X, kGate2Y);
    } else if (g1 < 0 || g2 < 0) {
      if (g1 >= 0)
        PlaceGateAt(kGate2X, kGate2Y);
      else
        PlaceGateAt(kGate1X, kGate1Y);
    } else if (damaged(g2)) {
      RemoveForRepair(g2);
      PlaceGateAt(kGate2X, kGate2Y);
    } else if (damaged(g1)) {
      RemoveForRepair(g1);
      PlaceGateAt(kGate1X, kGate1Y);
    } else {
      SystemNote("不需新增或修复水闸门");
    }
  }
  Placing = 0;
  Mode = 0;
  Type = 0;
  if (Sea_Build) {
    Sea_Build->SelectedRow = -1;
    Sea_Build->ShowAgain();
  }
}

void TNAL_SeaZoneEdit::TakeStock(uint8_t type) {
  const int32_t row = StockRowOfType(type);
  // The count stops at 0 and does not go negative.
  if (row >= 0 && Sea_Build && Sea_Build->Stock[static_cast<std::size_t>(row)] > 0)
    --Sea_Build->Stock[static_cast<std::size_t>(row)];
}

void TNAL_SeaZoneEdit::ReturnStock(uint8_t type) {
  const int32_t row = StockRowOfType(type);
  if (row >= 0 && Sea_Build)
    ++Sea_Build->Stock[static_cast<std::size_t>(row)];
}

void TNAL_SeaZoneEdit::SendLayout(const std::string &stockText) {
  if (!zu_MsgSender)
    return;
  // Changed is set by AddElement and RemoveAt; loading a layout leaves it at 0.
  if (!Changed) {
    zu_MsgSender->SendCategory166Command(3, std::string());
    return;
  }
  std::string data;
  // The same form LoadLayout reads: two facilities take 2 + 2 * 9 = 20 bytes, and the stock text
  // follows directly.
  PutU16LE(data, static_cast<uint16_t>(Count()));
  for (const auto &e : Elements)
    data += e->Record();
  zu_MsgSender->SendCategory166Command(1, data + stockText);
}

void TNAL_SeaZoneEdit::SetMousePos(int32_t x, int32_t y) {
  MouseX = std::max(0, x);
  MouseY = std::max(0, y);
}

// ---- view ----------------------------------------------------------------------

void TNAL_SeaZoneEdit::ScrollRight() {
  // The view stops at the limit instead of refusing the step: from 11950 it moves to 12016, not
  // 12046.
  if (zu_MapCtrl)
    zu_MapCtrl->ViewX = std::min(zu_MapCtrl->ViewX + 96, 12016);
}
void TNAL_SeaZoneEdit::ScrollLeft() {
  if (zu_MapCtrl)
    zu_MapCtrl->ViewX = std::max(zu_MapCtrl->ViewX - 96, 0);
}
void TNAL_SeaZoneEdit::ScrollDown() {
  if (zu_MapCtrl)
    zu_MapCtrl->ViewY = std::min(zu_MapCtrl->ViewY + 32, 8991);
}
void TNAL_SeaZoneEdit::ScrollUp() {
  if (zu_MapCtrl)
    zu_MapCtrl->ViewY = std::max(zu_MapCtrl->ViewY - 32, 0);
}

void TNAL_SeaZoneEdit::DrawGhost(int32_t x, int32_t y, int32_t) { DrawFacility(PictureOfType(Type), x, y, 0, 1); }

// In demolish mode this does more than draw: it chooses the element that the next click removes,
// so it has to run between a mouse move and the click.
void TNAL_SeaZoneEdit::DrawCursor() {
  const int32_t mx = MouseX + ViewXNow(), my = MouseY + ViewYNow();
  if (Mode == 0) {
    if (Placing && Type != 0 && Type != 6 && mx >= 400 && mx <= 12416 && my >= 200 && my <= 9191) {
      // Placeable: every other pixel left out; refused: tinted.
      const uint8_t refusal = Refusal;
      if (CanPlace(MouseX, MouseY))
        DrawFacility(PictureOfType(Type), MouseX, MouseY, 0, 1);
      else
        DrawFacility(PictureOfType(Type), MouseX, MouseY, 1, 0);
      Refusal = refusal;
    }
    return;
  }
  Selected = -1;
  // DrawElements paints from first to last, so searching backwards finds the facility drawn on
  // top. The whole rectangle counts as a hit, including cells outside the mask.
  for (int32_t i = Count() - 1; i >= 0; --i) {
    const TNAL_SZ_Element &e = *Elements[static_cast<std::size_t>(i)];
    if (mx >= e.Footprint.Left && mx < e.Footprint.Right && my >= e.Footprint.Top && my < e.Footprint.Bottom) {
      Selected = i;
      DrawFacility(e.Picture, e.X - ViewXNow(), e.Y - ViewYNow(), 1, 0);
      return;
    }
  }
}

void TNAL_SeaZoneEdit::DrawElements(int32_t viewX, int32_t viewY) const {
  for (const auto &e : Elements)
    e->Draw(viewX, viewY);
}

// ---- entering and leaving -------------------------------------------------------

void EnterSeaZoneEditing() {
  if (zu_MapCtrl) {
    zu_MapCtrl->ViewX = 6900;
    zu_MapCtrl->ViewY = 3700;
  }
  if (zu_SceneCtrl && zu_SceneCtrl->SceneNo != 9857 && Dul_Draw)
    Dul_Draw->LoadMapGround("9857");
  if (zu_SceneCtrl && zu_SceneCtrl->Kind != 12)
    zu_SceneCtrl->Kind = 12;
  if (!NAL_SeaZoneEdit)
    NAL_SeaZoneEdit = std::make_unique<TNAL_SeaZoneEdit>();
  if (Dul_Draw)
    Dul_Draw->LoadSeaGrid9857();
  // The model must exist by now, and the layout is loaded before the window opens.
  NAL_SeaZoneEdit->LoadLayout(zu_CommandForm ? zu_CommandForm->SeaZoneLayoutText : std::string());
  if (!Sea_Build)
    Sea_Build = new TSea_Build();
  Sea_Build->Open();
}

void LeaveSeaZoneEditMode() {
  if (zu_SceneCtrl)
    zu_SceneCtrl->Kind = 1;
  NAL_SeaZoneEdit.reset();
}

void CancelSeaZoneEditing() {
  // The request goes out first; then the model is freed, and the window last.
  if (zu_MsgSender)
    zu_MsgSender->SendCategory166Command(3, std::string());
  LeaveSeaZoneEditMode();
  if (Sea_Build)
    Sea_Build->CloseAndFree();
}

void DrawSeaZoneEditing(int32_t viewX, int32_t viewY) {
  // Tested before any drawing, since cancelling frees the model used below. The window must exist
  // too, so the cancel request is not sent again once it has gone.
  if (zu_CommandForm && zu_CommandForm->SeaWarTime && Sea_Build) {
    CancelSeaZoneEditing();
    return;
  }
  if (Dul_Draw) {
    // Static, so the same array is handed to DrawGround on each call.
    static TDul_ComArray depthParts;
    Dul_Draw->DrawGround(viewX, viewY, depthParts);
  }
  if (!NAL_SeaZoneEdit)
    return;
  NAL_SeaZoneEdit->DrawElements(viewX, viewY);
  // The cursor comes after the facilities, so that its preview or highlight lies on top of them.
  NAL_SeaZoneEdit->DrawCursor();
}

bool SeaZoneEditPress(int32_t button, int32_t x, int32_t y) {
  if (!NAL_SeaZoneEdit)
    return false;
  if (button == mbLeft) {
    // Set before MapClick, because DemolishSelected reads it to refuse gates.
    NAL_SeaZoneEdit->ButtonDown = 1;
    NAL_SeaZoneEdit->MapClick(x, y);
  } else if (button == mbRight && Sea_Build) {
    Sea_Build->RightDown(0, x, y);
  }
  // While editing, a press of any button counts as handled, even if nothing came of it.
  return true;
}

void SeaZoneEditRelease() {
  if (NAL_SeaZoneEdit)
    NAL_SeaZoneEdit->ButtonDown = 0;
}

void SeaZoneEditMove(int32_t x, int32_t y) {
  if (NAL_SeaZoneEdit)
    NAL_SeaZoneEdit->SetMousePos(x, y);
}

// True means the key was used for scrolling; other keys are left to the caller.
bool SeaZoneEditKey(uint16_t key) {
  if (!NAL_SeaZoneEdit)
    return false;
  switch (key) {
  case VK_RIGHT:
    NAL_SeaZoneEdit->ScrollRight();
    return true;
  case VK_LEFT:
    NAL_SeaZoneEdit->ScrollLeft();
    return true;
  case VK_DOWN:
    NAL_SeaZoneEdit->ScrollDown();
    return true;
  case VK_UP:
    NAL_SeaZoneEdit->ScrollUp();
    return true;
  default:
    return false;
  }
}

} // namespace zu
