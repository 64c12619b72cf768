// The two scrolling list windows of the mail writing window: the friends,
// picked as recipients of an ordinary mail, and the saved mails, whose body
// a click copies into the writing window. Both are modal while open and
// freed by their close button.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_ScrollButton;

// What the two windows share: the rows, the scroll controls and the modal
// opening and closing.
class TMailListWindow : public Tzu_Form {
public:
  TMailListWindow(int32_t rowsPerPage, int32_t upTop, int32_t thumbTop, int32_t thumbMin, int32_t thumbMax);

  const int32_t RowsPerPage;
  int32_t ItemCount = 0;
  int32_t FirstRow = 0; // always 0
  int32_t RowsShown = 0;
  int32_t Top0 = 0; // the first shown item
  int32_t Selected = -1;
  int32_t TrackPicture = -1;
  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Button *UpButton = nullptr;
  Tzu_Button *DownButton = nullptr;
  Tzu_ScrollButton *Thumb = nullptr;

  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void PlaceThumb();
  // Releases the modal lock, unregisters and queues the window for freeing,
  // then the member's own closing step.
  void CloseAndFree();

  void Render(Tzu_MenuHandler &handler) override;

protected:
  // Count, rows shown, focus and modal.
  void ShowItems(int32_t count);
  virtual void DrawRows() = 0;
  virtual void Closed() = 0;

private:
  bool closed_ = false;
};

class Tmox_FriListForm : public TMailListWindow {
public:
  Tmox_FriListForm();
  ~Tmox_FriListForm() override;

  std::vector<std::string> Names;

  // The friends of the per-role settings, every selection flag cleared.
  void Fill();
  // The line without the whole entry "name," (the first one equal to the
  // name); unchanged when the name is not one of its entries.
  static std::string RemoveRecipient(const std::string &line, const std::string &name);
  // A click on a name: toggles the name as a recipient.
  void RowClicked(int32_t item);

  void Paint() override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

protected:
  void DrawRows() override;
  void Closed() override;
};

class Tmox_MailListForm : public TMailListWindow {
public:
  Tmox_MailListForm();
  ~Tmox_MailListForm() override;

  uint8_t Mode = 1; // 1 ordinary, 2 organisation, 3 school, 4 confession
  int32_t LastIndex = -1;

  void Open(uint8_t mode);
  void RowClicked(int32_t item);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

protected:
  void DrawRows() override;
  void Closed() override;
};

// The friend list's selection flags (one per name, recreated at each fill).
extern std::vector<uint8_t> FriendListMarks;
extern Tmox_FriListForm *Mox_FriListForm;
extern Tmox_MailListForm *Mox_MailListForm;

} // namespace zu
