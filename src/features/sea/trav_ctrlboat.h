// The ship control panel: the own ship's crew, ammunition and sea battle.
// TODO(TRav_CtrlBoat): the panel's layout, drawing, its own server messages
// and the sea battle; until then the panel is kept but never registered or
// shown.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/tzu_form.h"

namespace zu {

class TRav_CtrlBoat : public Tzu_Form {
public:
  uint8_t ShipKind = 0;
  std::string FillData;
  std::vector<std::string> Messages; // payloads handed on, sub-code first
  // Units of the ammunition kinds 0..6 and their total.
  std::array<int32_t, 7> Ammunition{};
  int32_t AmmunitionTotal = 0;
  uint8_t ReloadKind = 0; // 0 none
  uint8_t Reloading = 0;
  uint32_t ReloadStart = 0;
  uint8_t ControlBarHidden = 0;
  int32_t BattleOwnId = 0, BattleOtherId = 0;

  // Creates the panel in its global and initialises it.
  static TRav_CtrlBoat &Init();
  void Fill(const std::string &data);
  void HandleServerMessage(const std::string &payload);
  // One unit of the kind (0..6) is used; a kind outside leaves all as it is.
  void UseAmmunition(uint8_t kind);
  void StartReload();
  void StartSeaBattle(int32_t roleId, int32_t secondRoleId);
  // A known player by name becomes the control bar's whisper target and the
  // panel's chat turns to the whisper channel; an unknown name is said so.
  void SetTalkTargetByName(const std::string &name);

  uint8_t Channel = 0; // the panel's chat channel
};

extern std::unique_ptr<TRav_CtrlBoat> Rav_CtrlBoat;

} // namespace zu
