// The sky-lantern window: a short subject and a wish, typed or picked from
// sample lists, then the recipient clicked on the map (the own character
// too) or typed. The lantern goes out as its own request, the wish as a
// line on the wish channel, and the own chat shows "<愿>".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_Editor;
class Tzu_Label;
class Tzu_ScrollButton;
class Tty_AirLightList;
class Tty_AirLightMemo;

// The client's sample subjects and wishes.
const std::vector<std::string> &LanternSubjects();
const std::vector<std::string> &LanternWishes();

class Tty_AirLightForm : public Tzu_Form {
public:
  static constexpr int32_t kSubjectBytes = 8, kWishShownBytes = 56, kSampleRows = 6;

  Tty_AirLightForm();
  ~Tty_AirLightForm() override;

  std::string RecipientName;
  std::string Subject;
  std::string Wish;
  int32_t ItemId = 0;
  Tzu_Button *PickPlayerButton = nullptr;
  Tzu_Button *TypeNameButton = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Button *SubjectArrow = nullptr;
  Tzu_Button *WishArrow = nullptr;
  Tzu_Button *MemoUp = nullptr;
  Tzu_Button *MemoDown = nullptr;
  Tzu_ScrollButton *MemoThumb = nullptr;
  Tzu_Editor *SubjectEditor = nullptr;
  Tty_AirLightMemo *WishMemo = nullptr;
  Tzu_Label *SubjectLabel = nullptr;
  Tzu_Label *WishLabel = nullptr;
  Tty_AirLightList *SubjectList = nullptr;
  Tty_AirLightList *WishList = nullptr;
  uint8_t SubjectListOpen = 0;
  uint8_t WishListOpen = 0;
  int32_t Overlay1 = -1, Overlay2 = -1;

  void Reset();
  void Open();
  void CloseLists();
  void Hide();
  // The memo's lines, each trimmed and followed by one blank, then trimmed
  // as a whole.
  std::string WishText() const;
  void PickPlayerClick();
  void PickAnswer();
  void TypeNameClick();
  void NameAnswer(bool ok, const std::string &name);
  void ShowWishLine(int32_t roleId);
  void SubjectListClick();
  void WishListClick();
  void PickSubject(int32_t item);
  void PickWish(int32_t item);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void ContentScrolled() override;

private:
  void Send(int32_t roleId);
};

extern Tty_AirLightForm *ty_AirLightForm;

// A lantern item used from the bag or a shortcut slot.
void OpenSkyLanternWindow(uint16_t itemId);

} // namespace zu
