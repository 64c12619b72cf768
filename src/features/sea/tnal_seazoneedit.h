// Laying out the defence of the sea zone (scene 9857) before a sea war: the
// placement model with its facilities on a 16-pixel grid (ground, size and
// overlap rules, the two fixed sluice gates) and the edit window that lists
// the organisation's stock of facility items and switches between adding
// and demolishing. The finished layout goes to the server as request 166/1.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;

// Left, top, right and bottom in map pixels.
struct TSZ_Rect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

class TNAL_SZ_Element {
public:
  // The facility record as the server and the layout request carry it.
  uint8_t Kind = 0;
  uint16_t X = 0, Y = 0;
  int32_t HitPoints = 0;
  uint16_t Picture = 0;
  uint8_t Type = 0;
  TSZ_Rect Footprint{};

  // The 9-byte record.
  std::string Record() const;
  void Draw(int32_t viewX, int32_t viewY) const;
};

class TNAL_SeaZoneEdit {
public:
  static constexpr int32_t kColumns = 801, kRows = 594, kMaxElements = 1000;
  // The map point rules of a new facility (inclusive).
  static constexpr int32_t kAreaLeft = 400, kAreaRight = 11280, kAreaTop = 200, kAreaBottom = 7200;
  // Gate 1 and gate 2: their fixed anchors and the footprint (bottom, right)
  // they are found by.
  static constexpr int32_t kGate1X = 5344, kGate1Y = 5584, kGate2X = 4816, kGate2Y = 5966;

  TNAL_SeaZoneEdit();

  uint8_t Changed = 0;
  uint8_t Refusal = 0;
  uint8_t Placing = 0;
  uint8_t Type = 0;
  // Ascending by footprint bottom, then footprint right.
  std::vector<std::unique_ptr<TNAL_SZ_Element>> Elements;
  std::vector<uint8_t> Grid; // kColumns x kRows, 1 = taken
  uint8_t ButtonDown = 0;
  int32_t MouseX = 0, MouseY = 0;
  int32_t AnchorX = 0, AnchorY = 0;
  TSZ_Rect Footprint{};
  uint8_t Mode = 0; // 0 add, 1 demolish
  int32_t Selected = -1;
  // The ground under a cell (column and row of 16 pixels, and the map
  // pixel); empty: the map's ship-blocking and walk grids decide.
  std::function<bool(int32_t column, int32_t row, int32_t x, int32_t y)> SeaCellTest, LandCellTest;

  int32_t Count() const { return static_cast<int32_t>(Elements.size()); }
  bool CellTaken(int32_t column, int32_t row) const;

  // ---- tables ----
  static uint16_t PictureOfType(uint8_t type);
  static uint8_t KindOfType(uint8_t type);
  static uint8_t TypeOfKind(uint8_t kind);
  static int32_t FullHitPoints(uint8_t type);
  static bool IsUndamaged(const TNAL_SZ_Element &e);
  static uint16_t PictureOfKind(int32_t hitPoints, uint8_t kind);
  // Rows and columns of a picture's footprint (0 x 0 for others).
  static void FootprintSize(uint16_t picture, int32_t &rows, int32_t &columns);
  static bool FootprintMask(uint16_t picture, int32_t row, int32_t column);
  // Calls visit(column, row, x, y) for each grid cell that the footprint of
  // `picture` laid at `r` covers ((x, y) the cell's map point) while visit
  // returns true; false when a visit stopped the walk.
  template <class Visit> static bool EachFootprintCell(uint16_t picture, const TSZ_Rect &r, Visit visit);
  static TSZ_Rect FootprintRect(int32_t x, int32_t y, uint8_t type);
  // Stock row of a type, -1 for type 1 and others.
  static int32_t StockRowOfType(uint8_t type);

  // ---- the layout ----
  // The stored facility list: count u16, then 9-byte records.
  void LoadLayout(const std::string &list);
  void MarkFootprint(uint16_t picture, const TSZ_Rect &r, uint8_t value);
  void MapClick(int32_t x, int32_t y);
  void TryPlace(int32_t x, int32_t y);
  bool CanPlace(int32_t x, int32_t y);
  bool IsSeaCell(int32_t column, int32_t row, int32_t x, int32_t y) const;
  bool IsLandCell(int32_t column, int32_t row, int32_t x, int32_t y) const;
  void ReportRefusal();
  void AddElement();
  void InsertSorted(std::unique_ptr<TNAL_SZ_Element> e);
  void DemolishSelected();
  void RemoveAt(int32_t index);
  void AnswerGateQuestion(bool ok, int32_t tag);
  void PlaceGateAt(int32_t x, int32_t y);
  void RemoveForRepair(int32_t index);
  // The element index of gate 0 (gate 1) or 1 (gate 2), -1 when absent.
  int32_t FindGate(int32_t gate) const;
  void TakeStock(uint8_t type);
  void ReturnStock(uint8_t type);
  // 166/3 when nothing changed, else 166/1 with the layout and the stock.
  void SendLayout(const std::string &stockText);
  void SetMousePos(int32_t x, int32_t y);

  // ---- view ----
  void ScrollRight();
  void ScrollLeft();
  void ScrollDown();
  void ScrollUp();
  void DrawCursor();
  void DrawGhost(int32_t x, int32_t y, int32_t frame);
  void DrawElements(int32_t viewX, int32_t viewY) const;
};

class TSea_Build : public Tzu_Form {
public:
  static constexpr std::array<const char *, 5> kNames = {"炮塔碉堡", "炮台", "水闸门", "大水雷", "小水雷"};

  TSea_Build();
  ~TSea_Build() override;

  Tzu_Button *ConfirmButton = nullptr;
  Tzu_Button *AddButton = nullptr;
  Tzu_Button *DemolishButton = nullptr;
  Tzu_Button *CancelButton = nullptr;
  Tzu_Button *NextButton = nullptr;
  Tzu_Button *PrevButton = nullptr;
  std::array<std::string, 30> Texts;
  uint8_t Page = 0;
  std::array<int32_t, 20> Stock{};
  int32_t SelectedRow = -1;

  void Open();
  void CloseAndFree();
  // Records of 7 bytes: item id u16, three bytes not read, count u16.
  void SetStock(const std::string &payload);
  std::string StockText() const;
  void ChooseFacility(int32_t row);
  void NextPage();
  void PrevPage();
  void AddMode();
  void DemolishMode();
  void Confirm();
  void Cancel();
  // The row under a screen point, -1 for none.
  int32_t RowAt(int32_t x, int32_t y) const;
  void ShowAgain();

  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void RightDown(TShiftState shift, int32_t x, int32_t y) override;
  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void ModalCancel() override {}

private:
  void CopyPage();
};

extern std::unique_ptr<TNAL_SeaZoneEdit> NAL_SeaZoneEdit;
extern TSea_Build *Sea_Build;

// Message 194 sub-code 3 with mode 1: the view moves to the sea zone, the
// scene kind becomes 12 and the stored list is laid out for editing.
void EnterSeaZoneEditing();
// The editor ends: scene kind 1, the model freed.
void LeaveSeaZoneEditMode();
// Request 166/3, then the editor and its window go (the sea war started,
// or the user cancelled).
void CancelSeaZoneEditing();
// Message 194 sub-code 2 without the depot window: the stock of the edit
// window, which is created when missing.
void SetSeaBuildStock(const std::string &payload);
// Scene kind 12's map: the ground, the facilities and the cursor; the
// editing ends when the sea war has started.
void DrawSeaZoneEditing(int32_t viewX, int32_t viewY);
// The input routed to the editor in scene kind 12.
bool SeaZoneEditPress(int32_t button, int32_t x, int32_t y);
void SeaZoneEditRelease();
void SeaZoneEditMove(int32_t x, int32_t y);
bool SeaZoneEditKey(uint16_t key);

} // namespace zu
