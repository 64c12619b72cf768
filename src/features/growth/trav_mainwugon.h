// The self-made martial-art window: creating an art alone or with a partner,
// the challenge fight and the hand-over to the light stage.
// TODO(TRav_MainWugon): only what the self-made-art messages call; the
// window itself (lists, buttons, drawing) is not built, so nothing creates
// it yet.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace zu {

class TRav_MainWugon {
public:
  // Mode 1 alone, 3 the self-challenge, 4 the combined-skill challenge;
  // variant 1 the initiator's side, 2 the partner's, -1 none.
  TRav_MainWugon(int32_t mode, int32_t variant) : Mode(mode), Variant(variant) {}

  int32_t Mode = 0;
  int32_t Variant = -1;
  bool Visible = true;
  uint8_t FightStep = 0; // 1 once the challenge fight was won
  std::string StartData; // the 8 bytes the challenge starts with
  std::string LastData;  // what the server last handed over
  void FightStepDone() { FightStep = 1; }
  void TakeData(const std::string &data) { LastData = data; }
  void Start(const std::string &data) { StartData = data; }
  // The answer of "请邀请合体技对象": no cancels the creation (request
  // 150/10); yes waits for the partner to be picked.
  void AskPartner(bool ok, int32_t tag);
  uint8_t PartnerPickPending = 0;
};

extern std::unique_ptr<TRav_MainWugon> Rav_MainWugon;

// Closes the window: with `cancel`, before the challenge was won, the
// challenge's own side (mode 3, or mode 4 on the initiator's side) cancels
// the creation with request 150/10. Nothing without a window.
void CloseMainWugon(bool cancel = true);

} // namespace zu
