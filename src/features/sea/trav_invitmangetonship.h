// The boarding invitations: before a ship with guest seats puts out its
// captain picks players on the map, sees who agreed, can send them off
// again, and goes on to the job allotment or, without guests, to the
// question whether to sail.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_Man;

class TRav_InvitManGetOnShip : public Tzu_Form {
public:
  TRav_InvitManGetOnShip();
  ~TRav_InvitManGetOnShip() override;

  uint8_t SeatCount = 0;
  std::vector<std::string> Agreed;
  Tzu_Button *ConfirmButton = nullptr, *AllOffButton = nullptr;

  // The guest seats of a ship kind.
  static uint8_t SeatsOfKind(uint8_t kind);
  // A shape byte of a merchant.
  static bool IsMerchantShape(uint8_t shape);

  void Open();
  static void CloseAndFree();
  void OnPlayerPicked();
  // The checks of an invitation of a picked character; false when it was
  // refused (the line is shown).
  bool InviteCharacter(const Tzu_Man &man);
  void OnSendOffAnswer(bool yes, const std::string &name);
  void OnConfirm();
  void Proceed();
  void OnSailAnswer(bool yes);
  void SendAllOff();
  void AddName(const std::string &name);
  void RemoveName(const std::string &name);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  uint8_t ShipKind() const;
  int32_t background_ = -1;
};

extern std::unique_ptr<TRav_InvitManGetOnShip> Rav_InvitManGetOnShip;

// Creates, registers and opens the window unless one exists.
void OpenInvitManGetOnShip();

} // namespace zu
