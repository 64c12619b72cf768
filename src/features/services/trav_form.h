// The shared list window of the services: one window for the whole world
// stage that the choice lists, the server's list replies and the local
// service menus fill with a title, rows and a pick handler. Its close button
// hides it; the window itself lives as long as the window manager.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gui/tzu_form.h"

namespace zu {

class Tzu_CloseButton;
class Tzu_ModalButton;
class TRav_ScrollBar;

class TRav_Form : public Tzu_Form {
public:
  using RowHandler = std::function<void(int32_t row)>;

  TRav_Form();
  ~TRav_Form() override;

  // ---- settings (ResetSettings gives the values after "=") ----
  std::string BackPicture;
  std::string Title, Footer, Footer2;
  uint16_t TitleColor = 31, LineColor = 31, FooterColor = 0xF800, Footer2Color = 0xF800;
  uint8_t LineIndent = 0; // 0 centres every row
  int32_t TitleTop = 30;
  int32_t FooterLeft = 0, FooterTop = 65, Footer2Left = 0, Footer2Top = 65;
  bool LargeTitle = false, HoverHighlight = true, CloseOnPick = true, CloseOnRightPick = true;
  // Picks get the 1-based row; the hover handler the 0-based row under the
  // mouse while the list is drawn.
  RowHandler OnPick, OnRightPick, OnHover;
  int32_t Tag = 0;
  // A second value a list keeps beside Tag (the child shop: the used entries
  // of the child's bags).
  int32_t SecondTag = 0;
  // The value a service list leaves selected; a bag use or the end of a work
  // press clears it, and while it is set the cursor forgets its last command.
  int32_t SelectedValue = 0;

  // ---- rows: entry i of every list belongs to row i ----
  std::vector<std::string> Lines;
  std::vector<int32_t> RowIds, RowValues, RowExtras;
  std::vector<std::string> RowNames;
  bool LockRows = false;
  std::array<uint8_t, 10> RowLocked{}; // rows 1..10
  uint8_t PageMode = 0;                // 0 plain, 1 two coloured zones, 2 four tabs
  int32_t TabIndex = 1;
  std::array<std::pair<std::string, std::string>, 100> ServerList; // name, address
  std::string TabData;
  std::string TargetServer;

  Tzu_ModalButton *OkButton = nullptr;
  Tzu_ModalButton *CancelButton = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;
  TRav_ScrollBar *ScrollBar = nullptr;

  // ---- layout of the shown list ----
  uint8_t ShowMode = 0; // 1 spread over the height, 2 scrolled 20-pixel rows
  int32_t FirstLineTop = 80;
  int32_t LineHeight = 20;

  // Ignored while the window shows; otherwise the bounds, the close button
  // and the scroll bar's place, and the settings reset.
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
  void ResetSettings();
  void AddLine(const std::string &text) { Lines.push_back(text); }
  // Mode 1 or 2; ignored while showing. Takes the focus and the modal lock.
  void ShowList(uint8_t mode);
  void SetLineHeight(int32_t h) { LineHeight = h; }
  void SetFirstLineTop(int32_t top) { FirstLineTop = top; }
  // Moves the scroll bar by (dx, dy) from its place.
  void OffsetScrollBar(int32_t dx, int32_t dy);
  // Clears the row locks, releases the modal lock and hides the window.
  void CloseWindow();
  // The 1-based row under a screen point, 0 when none.
  int32_t RowAt(int32_t x, int32_t y) const;
  // The first row shown (scrolled lists).
  int32_t FirstShownRow() const;
  int32_t ShownRowCount() const;
  // Rebuilds the rows of an exchange tab (1..4) from TabData.
  void FillExchangeTab(int32_t tab);
  // Reads "server.ini" of the data root into ServerList.
  void LoadServerList();
  // The screen rectangle of the tab label t (1..4) in tab mode.
  TRect TabRect(int32_t tab) const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void RightDown(TShiftState shift, int32_t x, int32_t y) override;

  // ---- answers of the item-use lists ----
  // The place-memory list of item 58118: 1 remembers the place, 2 travels.
  void OnMemoryTeleportChosen(int32_t line);
  // The sparring way: 1 picks the player on the map, 2 asks the name.
  void OnSparringWayChosen(int32_t line);
  void OnSparringNameEntered(bool ok, const std::string &name);
  // The tool-group exchange list of 27 rows.
  void DrawToolGroupItems(int32_t index);
  void OnToolGroupChosen(int32_t line);
  void OnToolGroupExchangeAnswered(bool ok, int32_t tag);

private:
  void Pick(int32_t x, int32_t y, bool right);
  TRect RowRect(int32_t shownIndex) const;
};

// The shared list window; created with the other dialogs of the toolkit.
extern TRav_Form *Rav_Form;

// The exchange list of the advanced-skill tool groups (an NPC offers it).
void OpenToolGroupList();

} // namespace zu
