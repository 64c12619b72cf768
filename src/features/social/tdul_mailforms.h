// The mailbox window (the list of mails with marks for deleting, reply and
// write buttons) and the reading window (sender, title and body of the mail
// last received). Neither is modal; both are freed when closed.
#pragma once

#include <cstdint>
#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_BirdButton;
class Tzu_Button;
class Tzu_Label;
class Tzu_ScrollButton;
class TDul_Image;
class TDul_ListBox;
class TDul_Memo;

class TDul_ListMailForm : public Tzu_Form {
public:
  static constexpr int32_t kRows = 8;

  TDul_ListMailForm();
  ~TDul_ListMailForm() override;

  Tzu_Label *CountLabel = nullptr;
  Tzu_Label *UnreadLabel = nullptr;
  Tzu_Button *CloseButton = nullptr;
  Tzu_Button *ReplyButton = nullptr;
  Tzu_Button *DeleteButton = nullptr;
  Tzu_Button *WriteButton = nullptr;
  TDul_ListBox *MailList = nullptr;
  Tzu_Button *UpButton = nullptr;
  Tzu_Button *DownButton = nullptr;
  Tzu_ScrollButton *Thumb = nullptr;

  // Rows from the mailbox list, every mark cleared; the labels show the
  // number of mails and of unread ones.
  void Fill();
  void CloseClick();
  void ReplyClick();
  void DeleteClick();
  void WriteClick();
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void PlaceThumb();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

class TDul_ReadMailForm : public Tzu_Form {
public:
  // Takes the sender and title of the first mail being read.
  TDul_ReadMailForm();
  ~TDul_ReadMailForm() override;

  TDul_Image *Image = nullptr;
  Tzu_Label *SenderLabel = nullptr;
  Tzu_Label *TitleLabel = nullptr;
  Tzu_Button *ReplyButton = nullptr;
  Tzu_Button *CloseButton = nullptr;
  TDul_Memo *Memo = nullptr;
  Tzu_ScrollButton *Thumb = nullptr;
  Tzu_Button *UpButton = nullptr;
  Tzu_Button *DownButton = nullptr;

  // Leading and trailing blanks of a name made visible: a blank or zero
  // byte at either end becomes byte 10, a double-byte blank of the blank
  // code table becomes A1 B7.
  static std::string MarkNameEdges(const std::string &name);
  static bool IsBlankChar(const std::string &name, std::size_t at, std::size_t size);

  void ReplyClick();
  void CloseClick();
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void PlaceThumb();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void ContentScrolled() override { PlaceThumb(); }
};

// One each while open; cleared when the window is freed.
extern TDul_ListMailForm *Dul_ListMailForm;
extern TDul_ReadMailForm *Dul_ReadMailForm;

// The handlers' steps: the mailbox window shown from the mailbox list
// (created and registered when missing, focused), and the reading window
// shown for the first mail being read.
void ShowMailbox();
void ShowReadMail();
// The body memo's scrolling of the reading and writing windows: one line up
// or down (the caret keeps its line), the top line from the thumb, and the
// thumb from the top line (false, the thumb untouched, when all lines fit).
void MailMemoScrollUp(TDul_Memo &memo);
void MailMemoScrollDown(TDul_Memo &memo);
void MailMemoThumbMoved(TDul_Memo &memo, const Tzu_ScrollButton &thumb);
bool MailMemoPlaceThumb(const TDul_Memo &memo, Tzu_ScrollButton &thumb);
// The body memo of the reading and writing windows with its scroll thumb
// and arrows, all shown and enabled; the owner sets their events.
struct TMailBody {
  TDul_Memo *Memo = nullptr;
  Tzu_ScrollButton *Thumb = nullptr;
  Tzu_Button *Up = nullptr;
  Tzu_Button *Down = nullptr;
};
TMailBody MakeMailBody(Tzu_GrBasic *owner, const char *thumbPicture);
// The mail body made on window `w` and held in its Memo, Thumb, UpButton and
// DownButton, the thumb and arrows wired to the window's scroll steps.
template <class W> void AttachMailBody(W &w, const char *thumbPicture) {
  const TMailBody body = MakeMailBody(&w, thumbPicture);
  w.Memo = body.Memo;
  w.Thumb = body.Thumb;
  w.Thumb->OnMove = [&w] { w.ThumbMoved(); };
  w.Thumb->OnRelease = [&w] { w.PlaceThumb(); };
  w.UpButton = body.Up;
  w.UpButton->OnClick = [&w] { w.ScrollUp(); };
  w.DownButton = body.Down;
  w.DownButton->OnClick = [&w] { w.ScrollDown(); };
}
// The mail bird of the control bar; nullptr before the bar exists.
Tzu_BirdButton *MailBird();
// Leaving the world frees every mail window at once.
void FreeMailWindows();

} // namespace zu
