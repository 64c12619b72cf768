/*
 * Turns a seating record towards the own player, plays emotion records as bubbles and wires the
 * two answers of the leave window; each record's length is checked before its fields are read.
 */
#include "games/table/thob_seats.h"

#include "base/errors.h"
#include "scene/zu_scene.h"
#include "world/zu_worldlinks.h"

namespace zu {

std::array<int32_t, 4> ReadHobSeatIds(const std::string &q, std::size_t at, const char *what) {
  RequirePayload(q, at, 16);
  const int32_t own = OwnRoleId();
  std::array<int32_t, 4> ids{};
  int32_t ownAt = -1;
  for (std::size_t i = 0; i < 4; ++i) {
    ids[i] = PayloadI32(q, at + 4 * i);
    if (ids[i] == own && ownAt < 0)
      ownAt = static_cast<int32_t>(i);
  }
  if (ownAt < 0)
    throw ERangeError(what);
  // The rotation keeps the neighbours in order: ids 7, 9, 4, 2 with own id 4 give ownAt 2 and the
  // result 4, 2, 7, 9.
  std::array<int32_t, 4> turned{};
  for (std::size_t s = 0; s < 4; ++s)
    turned[s] = ids[(static_cast<std::size_t>(ownAt) + s) % 4];
  return turned;
}

void ShowHobEmotions(const std::string &q, const std::function<int32_t(int32_t)> &seatOf, THob_Feeling &feeling) {
  for (std::size_t at = 0; at < q.size(); at += 5) {
    RequirePayload(q, at, 5);
    const int32_t seat = seatOf(PayloadI32(q, at));
    const uint8_t e = PayloadU8(q, at + 4);
    if (seat == 1)
      return;
    if (seat >= 2)
      feeling.ShowBubble(seat, e); // emotions outside 1..9 are ignored there
  }
}

void SetUpHobLeaveConfirm(std::function<bool()> sendLeave) {
  SetUpConfirmWindow(
      [sendLeave = std::move(sendLeave)] {
        // On false nothing below is reached, so this callback neither hides the window nor ends
        // the game.
        if (!sendLeave())
          return;
        SendLeaveNotice();
        if (Hob_MsgForm)
          Hob_MsgForm->Hide();
        if (zu_SceneCtrl)
          zu_SceneCtrl->EndMiniGame();
      },
      [] {
        if (Hob_MsgForm)
          Hob_MsgForm->Hide();
      });
}

} // namespace zu
