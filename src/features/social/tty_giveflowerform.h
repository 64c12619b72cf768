// The flower window: the player writes a love message or picks one of the
// classic love phrases, then names the recipient by clicking a character
// on the map or typing a name. The flower goes out as its own request, the
// message as a line on the love channel, and the own chat shows "<情>".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/memos/tdul_memo.h"
#include "gui/widgets/tzu_form.h"
#include "gui/widgets/tzu_listbox.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_Label;
class Tzu_ScrollButton;
class Tty_GiveFlowerForm;

// The classic love phrases, in table order.
const std::vector<std::string> &LovePhrases();

// The pending love message (the recipient's role id as 4 bytes, then the
// text) and the recipient's name; only the flower window writes them.
extern std::string PendingLoveMessage;
extern std::string PendingLoveRecipient;

// The flower window's memo: a click also tells the window that the phrase
// list no longer counts as open.
class Tty_Memo : public TDul_Memo {
public:
  using TDul_Memo::TDul_Memo;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};

class Tty_ListBox : public Tzu_ListBox {
public:
  static constexpr int32_t kShownBytes = 52, kRowHeight = 18, kRowsShown = 4;
  // Where the list window's arrows and thumb stand, from the list's left.
  static constexpr int32_t kArrowColumn = 433;
  explicit Tty_ListBox(Tzu_GrBasic *owner);
  int32_t FirstShown = 0;

  void Paint() override {}
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};

class Tty_ListBoxForm : public Tzu_Form {
public:
  static constexpr int32_t kPageRows = 3;
  Tty_ListBoxForm();

  Tty_ListBox *List = nullptr;
  Tzu_Button *UpButton = nullptr;
  Tzu_Button *DownButton = nullptr;
  Tzu_ScrollButton *Thumb = nullptr;

  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void PlaceThumb();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState, int32_t, int32_t) override {}
};

class Tty_GiveFlowerForm : public Tzu_Form {
public:
  static constexpr int32_t kMemoRows = 4;

  Tty_GiveFlowerForm();
  ~Tty_GiveFlowerForm() override;

  int32_t FlowerItemId = 0;
  std::string Message;
  uint8_t RecipientMode = 0; // 1 pick on the map, 2 type a name
  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Label *PhraseLabel = nullptr;
  Tzu_Button *ArrowButton = nullptr;
  Tty_ListBoxForm *PhraseList = nullptr;
  uint8_t PhraseListOpen = 0;
  Tty_Memo *Memo = nullptr;
  Tzu_Button *UpButton = nullptr;
  Tzu_Button *DownButton = nullptr;
  Tzu_ScrollButton *Thumb = nullptr;
  Tzu_Button *TypeNameButton = nullptr;
  Tzu_Button *PickPlayerButton = nullptr;

  void Open();
  void CloseAndFree();
  void PhraseListClick();
  void PickPhrase(int32_t index);
  void PickPlayerClick();
  // The map pick's answer: the character under the mouse.
  void PickAnswer();
  void TypeNameClick();
  void NameAnswer(bool ok, const std::string &name);
  // The memo's lines, each trimmed and followed by one blank.
  std::string MemoText() const;
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void PlaceThumb();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  void HideAll();
  void SendFlower(int32_t roleId, const std::string &name);
};

extern Tty_GiveFlowerForm *ty_GiveFlowerForm;

// A flower item used from the bag or a shortcut slot.
void OpenFlowerWindow(uint16_t itemId);
// The own chat's line of a sent flower; the message goes out on channel 11.
void ShowFlowerLoveLine();

} // namespace zu
