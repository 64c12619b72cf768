// The master's teaching window: the fifteen basic arts or the master's own
// arts on the left, the teaching list with the offered levels on the right
// and the self-introduction above. Every choice is checked against the
// master's own levels and school; unsent changes stay apart from what the
// server last confirmed until they are sent (153/12, 153/13) or restored.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_TabButton;
class TRav_Memo;
class TRav_ScrollBar;

class Tmox_WuGonTrain : public Tzu_Form {
public:
  // The window edits, sends and restores the first rows only.
  static constexpr int32_t kEditedRows = 31;
  static constexpr int32_t kShownRows = 7;

  Tmox_WuGonTrain();
  ~Tmox_WuGonTrain() override;

  std::vector<std::string> OwnArtNames; // in slot order, built at creation
  std::vector<int32_t> OwnArtSlots;     // the slot of each name
  int32_t SelectedRow = 0;
  uint8_t AllSent = 0;

  TRav_Memo *IntroMemo = nullptr;
  TRav_ScrollBar *LeftBar = nullptr, *RightBar = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Button *SendButton = nullptr, *RestoreButton = nullptr;
  Tzu_TabButton *BasicTab = nullptr, *OwnTab = nullptr;

  // The current tab: 1 basic arts, 2 own arts.
  int32_t Tab() const { return ID; }

  void Open();
  void CloseAndFree();
  void SelectTab(int32_t id);
  void SendTeachSettings();
  void RestoreTeachList();
  void TeachLevelEntered(bool ok, int32_t value);
  // The server's list has replaced the rows: the right list follows it, and
  // in a window already open it is checked as an opening checks it.
  void FollowTeachList();

  // A left click on entry k of the left list (basic index on tab 1, the
  // k-th own art on tab 2), on an entry of the right list, and a right
  // click on an entry of the right list.
  void AddBasicArt(int32_t k);
  void AddOwnArt(int32_t entry);
  void ChooseTeachRow(int32_t entry);
  void RemoveTeachRow(int32_t entry);

  std::string BasicArtRowText(int32_t k) const;
  std::string OwnArtRowText(int32_t entry) const;
  std::string TeachRowText(int32_t row) const;
  // The memo's text: its lines, each followed by CR LF.
  std::string MemoText() const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void RightDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  bool Opened = false;

  void RestoreRows();
  void TeachCountChanged(bool toEnd);
  void VerifyRows();
  int32_t FirstFreeRow() const;
  bool NameListed(const std::string &name) const;
  // The entry of a list's shown row at height y; -1 between the rows and
  // past the list's end.
  int32_t ShownEntryAt(const TRav_ScrollBar &bar, int32_t y) const;
  // The entry of the left or right list under a screen point, -1 for none.
  int32_t LeftEntryAt(int32_t x, int32_t y) const;
  int32_t RightEntryAt(int32_t x, int32_t y) const;
};

extern std::unique_ptr<Tmox_WuGonTrain> mox_WuGonTrain;

// The message handlers' side: the window is created when missing, without
// registering or showing it; the right list follows the teaching count.
Tmox_WuGonTrain &EnsureWuGonTrain();
void WuGonTrainFollowCount();
// The service list's side: created when missing, registered and opened.
void OpenWuGonTrain();

} // namespace zu
