// The three windows of the scheduled lines: the ticket window of a
// station's ticket seller (a line, a destination and a ticket kind, then
// the purchase request), the destination window of a standing cart (which
// ticket or pass pays, then the boarding request alone or with the party)
// and the timetable board (arrival times in game double hours and quarters,
// computed on the client).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_ScrollButton;
class TRav_CartTicket;
class TRav_CartGoal;
class TRav_CartSchedule;

// ---- the ticket window ----

// A plain list of the ticket window (lines or kinds).
class TRav_CartTicketPop : public Tzu_PopForm {
public:
  TRav_CartTicketPop(TRav_CartTicket *owner, int32_t left, int32_t textX, int32_t clickX, bool lines);
  TRav_CartTicket *OwnerWindow;
  int32_t TextX, ClickX;
  bool Lines;
  int32_t Selected = -1;
  std::vector<std::string> Rows;
  int32_t Background = -1;
  // The row under a screen point, -1 when none.
  int32_t RowAt(int32_t x, int32_t y) const;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};
using TRav_CartTicketPop1 = TRav_CartTicketPop;
using TRav_CartTicketPop3 = TRav_CartTicketPop;

// The scrolling destination list of the ticket and destination windows.
class TRav_CartDestPop : public TRav_PopForm {
public:
  TRav_CartDestPop(int32_t left, int32_t top, int32_t textX, int32_t clickX);
  int32_t TextX, ClickX;
  std::vector<std::string> Rows;
  int32_t Background = -1;
  std::function<void()> OnPick;
  void CreateScrollControls() override;
  int32_t RowAt(int32_t x, int32_t y) const;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};
using TRav_CartTicketPop2 = TRav_CartDestPop;
using TRav_CartGoalPop = TRav_CartDestPop;

class TRav_CartTicket : public Tzu_Form {
public:
  TRav_CartTicket();
  ~TRav_CartTicket() override;

  std::string StationCaption;
  int32_t CaptionOffset = 0;
  Tzu_Button *BuyButton = nullptr;
  Tzu_Button *CancelButton = nullptr;
  Tzu_Button *LineDropButton = nullptr;
  Tzu_Button *DestDropButton = nullptr;
  Tzu_Button *KindDropButton = nullptr;
  uint8_t Station = 0;
  std::vector<std::string> Destinations;
  int32_t Price = 0;
  TRav_CartTicketPop *LineList = nullptr;
  TRav_CartDestPop *DestList = nullptr;
  TRav_CartTicketPop *KindList = nullptr;
  int32_t ListKind = 0;
  int32_t Background = -1;

  void OpenAtStation(uint8_t station);
  // The line of a line-list row at the window's station (0 none).
  int32_t LineOfRow(int32_t row) const;
  void SelectLine(uint8_t station);
  void UpdatePrice();
  void Buy();
  void Cancel() { Close(); }
  void DropLines();
  void DropDestinations();
  void DropKinds();
  void Close();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  int32_t shownLine_ = -1; // the line row whose lists are filled
};

// ---- the destination window ----

class TRav_CartGoal : public Tzu_Form {
public:
  TRav_CartGoal();
  ~TRav_CartGoal() override;

  int32_t FieldPicture = -1;
  int32_t Background = -1;
  Tzu_Button *YesButton = nullptr;
  Tzu_Button *NoButton = nullptr;
  Tzu_Button *DropButton = nullptr;
  std::string StationCaption;
  std::vector<std::string> DestinationNames;
  std::vector<int32_t> DestinationPositions;
  uint8_t Line = 0;
  uint8_t CurrentPosition = 0;
  uint8_t Station = 0;
  int32_t CartId = 0;
  uint16_t TicketItem = 0;
  uint16_t TicketValue = 0;
  uint8_t TicketQuality = 0;
  uint8_t PassDestination = 0;
  TRav_CartDestPop *DestList = nullptr;

  void OpenForCart(int32_t cartId, uint8_t line, uint8_t station);
  void Confirm();
  void Cancel() { Close(); }
  void DropDestinations();
  bool FindTicket(uint8_t destination, uint8_t travellers);
  static int32_t TicketCost(int32_t boarding, int32_t arrival, int32_t travellers);
  void Close();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

// ---- the timetable window ----

class TRav_CartSchedulePop : public Tzu_PopForm {
public:
  explicit TRav_CartSchedulePop(TRav_CartSchedule *owner);
  TRav_CartSchedule *OwnerWindow;
  Tzu_Button *PageUpButton = nullptr;
  Tzu_Button *PageDownButton = nullptr;
  uint8_t Page = 0;
  std::vector<std::string> Queries;
  int32_t Selected = 0;
  int32_t Background = -1;

  int32_t RowAt(int32_t x, int32_t y) const;
  void PageUp();
  void PageDown();
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};

class TRav_CartSchedule : public Tzu_Form {
public:
  TRav_CartSchedule();
  ~TRav_CartSchedule() override;

  int32_t TrackPicture = -1;
  int32_t FieldPicture = -1;
  int32_t Background = -1;
  Tzu_Button *UpButton = nullptr;
  Tzu_Button *DownButton = nullptr;
  Tzu_Button *DropButton = nullptr;
  int32_t RowCount = 0;
  int32_t FirstRow = 0;
  int32_t VisibleRows = 0;
  int32_t ScrollOffset = 0;
  Tzu_ScrollButton *Thumb = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;
  uint8_t Station = 0;
  uint8_t OwnRow = 0;
  TRav_CartSchedulePop *QueryList = nullptr;
  std::string Title;
  std::string Note;
  std::vector<std::string> StationTexts;
  std::vector<std::string> TimeTexts;
  uint8_t Shown = 0;

  bool AtFerryPort() const { return Station >= 14 && Station <= 16; }
  void OpenAtStation(uint8_t station);
  // A query row picked in the list.
  void ChooseQuery(int32_t index);
  void ShowLoopDeparture(int32_t index);
  void ShowLine(int32_t n);
  void FillLine1Rows(int32_t departureShi) { FillLoopRows(1, departureShi); }
  void FillLine2Rows(int32_t departureShi) { FillLoopRows(2, departureShi); }
  void ResetScroll();
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void PlaceThumb();
  void DropQueries();
  void Close();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  void FillLoopRows(int line, int32_t departureShi);
};

extern TRav_CartTicket *Rav_CartTicket;
extern TRav_CartGoal *Rav_CartGoal;
extern TRav_CartSchedule *Rav_CartSchedule;

// The openers: each makes its window only while its global is empty.
void OpenCartTicket(uint8_t station);
void OpenCartGoal(int32_t cartId, uint8_t line, uint8_t station);
void OpenCartSchedule(uint8_t station);
// Frees whichever of the three windows is open (leaving the world).
void FreeCartWindows();

// The current shi of the game calendar (0..11).
int32_t CartCurrentShi();
// The ticket value word: boarding position, travellers, arrival position.
inline int32_t CartTicketBoarding(uint16_t v) { return (v >> 3) & 0x1F; }
inline int32_t CartTicketTravellers(uint16_t v) { return (v >> 8) & 0x07; }
inline int32_t CartTicketArrival(uint16_t v) { return (v >> 11) & 0x1F; }

} // namespace zu
