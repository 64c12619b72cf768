// The cross-server ranking window: the ranking list (mode 0), the player
// search by server and name (mode 1) and the personal records (mode 2).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_Editor;
class Tzu_ScrollButton;

// One 59-byte result record.
struct TCrossRankRec {
  bool Used = false;
  std::string Server, Player;
  int32_t Rank = 0, Wins = 0, Losses = 0;
};

// The ranking table as the server last sent it (records 1..1000).
extern std::vector<TCrossRankRec> CrossRankTable;

class TVex_WCGHistoryForm : public Tzu_Form {
public:
  static constexpr std::size_t kRecordBytes = 59;

  TVex_WCGHistoryForm();
  ~TVex_WCGHistoryForm() override;

  uint8_t Mode = 0;
  std::vector<std::string> RowTexts, Servers, ServerList, Players;
  std::vector<int32_t> Ranks, Wins, Losses;
  int32_t VisibleRows = 14, FirstRow = 0, RowCount = 0;
  int32_t SelectedServer = -1;
  int32_t SearchResult = -2; // -2 nothing searched, -1 not found
  int32_t HoverRow = -1;
  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Button *UpButton = nullptr, *DownButton = nullptr, *SearchButton = nullptr;
  Tzu_ScrollButton *Thumb = nullptr;
  Tzu_Editor *NameEditor = nullptr;

  static TCrossRankRec ParseRecord(const std::string &bytes, std::size_t at);
  // Message 50: 59 the ranking table (u16 count, records), 68 the personal
  // records (u16 count, records). Counts are bounded by the payload.
  static void OnRanking(const std::string &p);
  static void OnRecords(const std::string &p);
  static TVex_WCGHistoryForm &Ensure();
  void ShowRanking(uint8_t mode, int32_t limit);
  void ShowRecords(int32_t count, const std::string &payload);
  // The server list of server.ini: the part of each line before its first
  // "*", cut to 5 bytes. A missing file gives no servers and a line.
  void ReadServerList();
  void Search();
  void ScrollBy(int32_t delta);
  static void CloseAndFree();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  void ClearLists();
  void AddRow(const std::string &text, const TCrossRankRec &r, int32_t rank);
  int32_t Lowest() const { return Mode == 1 ? 204 : 320; }
  void PlaceThumb();
  int32_t background_ = -1, editorFrame_ = -1;
};

extern TVex_WCGHistoryForm *Vex_WCGHistoryForm;

} // namespace zu
