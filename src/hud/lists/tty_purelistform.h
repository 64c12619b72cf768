// The pick-a-row window of the prisons: who is held in a prison and when
// each prisoner comes out. In the rescue mode a pick asks whether to pay
// for the prisoner's freedom; in the view mode it only marks the row.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_ScrollButton;

struct PrisonerRecord {
  int32_t roleId = 0;
  std::string name;        // at most 16 bytes
  int32_t releaseTime = 0; // game time in quarters (ke)
};

class Tty_PureListForm : public Tzu_Form {
public:
  static constexpr uint8_t kRescueMode = 0, kViewMode = 2;
  static constexpr int32_t kVisibleRows = 10;

  Tty_PureListForm();
  ~Tty_PureListForm() override;

  uint8_t Mode = kRescueMode;
  std::vector<PrisonerRecord> Prisoners;
  std::vector<std::string> NameColumn, TimeColumn;
  int32_t RowCount = 0;
  int32_t VisibleRows = 0;
  int32_t ShownRows = 0;
  int32_t ScrollOffset = 0;
  int32_t SelectedRow = -1;
  std::string Title;
  int32_t PrisonMap = 0;
  std::string PickedName;

  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Button *UpButton = nullptr;
  Tzu_Button *DownButton = nullptr;
  Tzu_ScrollButton *Thumb = nullptr;
  int32_t TrackPicture = -1;

  // Builds both columns from the records and shows the window, focused and
  // modal, in `mode`. A shorter list keeps the scroll offset and the
  // selection inside it.
  void Fill(uint8_t mode);
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void PlaceThumb();
  void RescueAnswered(bool ok, int32_t tag);
  int32_t ThumbLowest() const { return 78; }
  int32_t ThumbHighest() const { return Height - 50; }

  // The prison map of an NPC prison kind: 0 for a kind without a prison,
  // -1 for the kinds whose prison has no map of its own.
  static int32_t PrisonMapOfKind(uint8_t kind);
  // "mm月dd日X时q刻" of a game time in quarters.
  static std::string ReleaseTimeText(uint32_t t);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  bool InRow(int32_t i, int32_t x, int32_t y) const;
};

extern Tty_PureListForm *ty_PureListForm;

// The window, created and registered (hidden) on first need.
Tty_PureListForm &PureListForm();
// Frees the list window with the world that opened it.
void FreePureListForm();
// The prison NPC's effect: effect kind 32 sets the rescue mode, 34 the view
// mode; with an NPC (prison kind 0..255) the list of its prison is asked
// for. A prison kind without a map of its own asks for nothing and says so.
void OpenPrisonList(int32_t effectKind, int32_t prisonKind);
// Server message 175: sub-code 1 the prisoner list, 2 the rescue result, 3
// the verdict of the arrest command on the picked player.
void HandlePrisonMessage(const std::string &payload);

} // namespace zu
