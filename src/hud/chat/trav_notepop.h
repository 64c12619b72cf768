// The popup a right click on a chat line opens: refuse to hear the line's
// sender, make the sender a friend, set the chat colours, invite the sender
// to a sparring duel, or copy the line's message.
#pragma once

#include <cstdint>

#include "gui/widgets/tzu_form.h"

namespace zu {

class TRav_NotePop : public Tzu_PopForm {
public:
  static constexpr int32_t kItems = 5;

  TRav_NotePop();

  // The item (1..5) whose click band holds the screen point, 0 for none.
  int32_t ItemAt(int32_t x, int32_t y) const;
  // Runs an item on the chat window's recorded line.
  void RunItem(int32_t item);
  // The sparring invitation to the recorded line's sender.
  void InviteSender();

  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};

// The popup; the chat window creates and frees it.
extern TRav_NotePop *Rav_NotePop;

// The popup's list additions on the chat window's recorded sender: the
// refused players (their file read afresh) and the friends (from the
// per-role lists); the file is written at once.
void AddRefusedFromPopup();
void AddFriendFromPopup();

} // namespace zu
