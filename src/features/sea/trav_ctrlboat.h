// The ship control panel: while the own character is aboard a ship it
// stands where the control bar stands and is the player's whole interface to
// the ship. The captain gives the eight ship commands, a mast worker sets
// the sails against the wind, a gunner loads, aims and fires, a repairer
// repairs; everybody chats through the panel's line. It holds the crew with
// their jobs, the sail and wind state, the supplies and the power model; the
// ship messages fill and change that state.
//   trav_ctrlboat.cpp           creation, commands, steering, gunnery, chat
//   trav_ctrlboat_paint.cpp     drawing, hover texts and keys
//   trav_ctrlboat_messages.cpp  the ship messages, parts, crew lists, melee
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/checked_array.h"
#include "features/sea/rav_seaboat.h"
#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_AddButton;
class Tzu_Button;
class Tzu_Editor;
class TRav_Editor;
class TRav_TimeBar;
class TRav_DlgButton;
class TRav_ChannelPop;
class TRav_WorkerPop;
class TRav_Boat;

// One crew record; an id of 0 is an empty record.
struct TRav_Sailor {
  int32_t RoleId = 0;
  std::string Name;
  uint8_t Job = 0;
};

// A manned mast: its worker, the sail angle (degrees) and its power.
struct TRav_MastRecord {
  int32_t RoleId = 0;
  uint16_t Angle = 0;
  int32_t Power = 0;
};

// The sail angle of a setting 1..16, in degrees.
extern const std::array<uint16_t, 17> SailAngles; // index 0 unused
// The base power of a ship kind 1..8.
extern const std::array<int32_t, 9> ShipKindBasePower; // index 0 unused
// The supply item names 1..8: provisions, sailors, six ammunition kinds.
extern const std::array<const char *, 9> SupplyItemNames; // index 0 unused

class TRav_CtrlBoat : public Tzu_Form {
public:
  TRav_CtrlBoat();
  ~TRav_CtrlBoat() override;

  // ---- ship ----
  uint8_t ShipKind = 0; // 1..8 once the ship is announced

  // ---- crew ----
  CheckedArray<TRav_Sailor, 1, 7> Crew;       // slot 1 the captain
  CheckedArray<TRav_Sailor, 1, 4> MastList;   // by mast number; Job = sail frame 1..16
  CheckedArray<TRav_Sailor, 1, 7> GunList;    // by gun number; Job = job code
  CheckedArray<TRav_Sailor, 1, 7> RepairList; // by room number; Job = job code
  CheckedArray<TRav_Sailor, 1, 7> StandbyList;
  int32_t StandbyCount = 0;
  // The own role's job.
  uint8_t OwnMastWorker = 0, OwnMastNumber = 0;
  uint8_t OwnGunner = 0, OwnGunCode = 0;
  uint8_t OwnRepairer = 0, OwnRepairCode = 0;
  uint8_t OwnStandby = 0;
  uint8_t CaptainMastJob = 0; // the last assignment gave the captain a mast

  // ---- sails and wind ----
  int32_t SailSetting = 5;      // being chosen, 1..16
  int32_t PendingSetting = 5;   // its lee-corrected value
  int32_t ConfirmedSetting = 5; // sent to the server
  uint8_t SettingPending = 0;
  uint16_t WindAngle = 0; // 65535 no wind
  int32_t WindSector = 0; // 0..7, 8 calm
  uint8_t CompassCode = 1;
  CheckedArray<TRav_MastRecord, 1, 5> Masts;
  int32_t MastCount = 0;
  CheckedArray<int32_t, 1, 3> MastPower;
  CheckedArray<int32_t, 1, 3> SailBooster;
  int16_t PartsBonus = 0;
  std::array<int32_t, 3> CapacitySums{}; // part categories 3, 8, 9
  std::vector<std::string> JobParts;     // part codes of categories 1, 2, 5 as text, sorted
  std::vector<uint8_t> GunParts;         // the category-2 codes in that order
  int32_t GunDeckCount = 0, RepairRoomCount = 0;
  uint16_t DurabilitySum = 0;

  // ---- supplies and counters ----
  uint16_t Provisions = 0, Sailors = 0;
  CheckedArray<uint16_t, 1, 6> Ammunition;
  int32_t ShownProvisions = 0, AmmunitionTotal = 0, ShownSailors = 0, StatusValue = 0;
  int32_t Durability = 0, MaxDurability = 0, ShownDurability = 0;
  int32_t Power = 0, MaxPower = 0;

  // ---- gunnery ----
  int32_t AmmunitionKind = 1; // 1..6
  TRect AmmunitionFrame{};
  uint8_t AmmunitionReady = 0;
  int32_t AimElevation = 45;
  std::unique_ptr<TRav_TimeBar> ReloadBar;
  uint8_t Loading = 0; // a load runs: from the reload message to the shot
  uint8_t GunClass = 0;

  // ---- commands ----
  uint8_t Anchor = 1;
  uint8_t Furled = 1;
  uint8_t Rowing = 0;
  uint8_t AutoSteer = 0;

  // ---- animation and hover ----
  int32_t CompassFrame = 0, WindFrame = 0;
  uint32_t AnimateTime = 0;
  int32_t FlashFrame = 0; // 0 no flash
  uint8_t Flashing = 0;
  uint32_t FlashTime = 0, FlashInterval = 100;
  uint8_t BlinkOn = 0;
  uint32_t BlinkTime = 0;
  uint8_t CrewHover = 0;
  uint32_t CrewHoverStart = 0;

  // ---- children ----
  std::array<Tzu_AddButton *, 8> CommandButtons{};
  Tzu_Button *ConfirmButton = nullptr, *CancelButton = nullptr;
  Tzu_Button *TurnLeftButton = nullptr, *TurnRightButton = nullptr;
  Tzu_Button *AimButton = nullptr, *LoadButton = nullptr;
  Tzu_Button *PreviousButton = nullptr, *NextButton = nullptr;
  TRav_Editor *ElevationEditor = nullptr;
  Tzu_Editor *ChatEditor = nullptr;
  TRav_DlgButton *ChannelButton = nullptr;
  Tzu_Button *PopupButton = nullptr;
  TRav_ChannelPop *ChannelPop = nullptr; // owned, registered by the panel
  TRav_WorkerPop *WorkerPop = nullptr;   // owned, registered by the panel
  std::array<std::string, 5> GroupNames;

  // The panel's part table (dat\ShipItem.dat).
  std::vector<TShipPartRec> PartTable;

  // ---- life ----
  // Unregisters and frees the panel in the global: the crew's aboard marks
  // go, the own role leaves the ship and the control bar shows again.
  static void CloseAndFree();
  void TakeFocus();
  void LoadPartTable();
  std::string GetPartName(uint8_t code) const;
  int32_t GetPartCapacity(uint8_t code) const;

  // ---- who is who ----
  bool IsCaptain() const;
  int32_t ShipId() const;
  // The gun number of the own gun deck (0 without one).
  int32_t GunNumber() const { return OwnGunner && OwnGunCode >= 10 ? OwnGunCode - 9 : 0; }
  int32_t FreeCrewSlot() const; // 0 when all seven are used
  int32_t CrewSlotOf(int32_t roleId) const;

  // ---- commands ----
  void ExecuteCommand(int32_t command);
  void OnMeleeTargetPicked();
  void OnAidTargetPicked();
  void OnLandingPointPicked();
  void OnRepairAnswer(bool yes, int32_t tag);
  // The pick handlers' checks on a given target (the pick handlers take the
  // object under the mouse).
  void MeleeTarget(const TRav_Boat &target);
  void AidTarget(const TRav_Boat &target);
  void LandingPoint(int32_t x, int32_t y);

  // ---- sails ----
  void TurnSailLeft();
  void TurnSailRight();
  void StepSail(int32_t delta);
  int32_t LeeSailSetting(int32_t s) const;
  void ConfirmSailSetting();
  void CancelSailSetting();
  void SetWindSector(uint16_t angle);
  static int32_t SailSettingOfAngle(int32_t angle);
  static int32_t DefaultSettingOfSector(int32_t sector);

  // ---- power ----
  static double SineOfAngle(int32_t a);
  void ComputeMastPower();
  void ComputeMaxPower();
  void ComputePower();

  // ---- gunnery ----
  void LoadGun();
  void BeginAim();
  void PreviousAmmunition();
  void NextAmmunition();
  void SelectFirstAmmunition();
  void SetAmmunitionFrame();
  void UseAmmunition(int32_t kind);
  void StartGunFlash();
  bool HasAmmunition() const;

  // ---- default jobs ----
  std::string BuildDefaultJobs() const;
  void SendDefaultJobs();
  void PlaceCrewOnDeck();
  void RememberMooringPoint();
  void MarkCrewAboard();
  void ClearCrewAboard();
  void RemoveFromJobLists(int32_t roleId);

  // ---- chat ----
  void OpenChannelPop();
  void SetChannel(int32_t channel);
  void SelectChannel(int32_t channel);
  void SetTalkTarget(int32_t roleId);
  void SetTalkTargetByName(const std::string &name);

  // ---- server side ----
  void HandleShipMessage(const std::string &payload);
  void LoadShipParts(const std::string &parts);
  void SortCrewByJob();
  void BeginMeleeBattle(int32_t attackerId, int32_t targetId);
  void ResetSupplyCounters();
  static int32_t LandingPointOfZone(int32_t seaScene);
  // The battle map value of a melee between two ship kinds (x 100 is the
  // map number); 0 when the pair has no map.
  static int32_t MeleeMapOf(uint8_t ownKind, uint8_t otherKind);

  // ---- drawing and keys ----
  void Animate();
  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void KeyDown(uint16_t &key, TShiftState shift) override;

private:
  // HandleShipMessage by concern; each takes the whole payload.
  void OnCrewMessage(const std::string &payload);
  void OnSailingMessage(const std::string &payload);
  void OnSupplyMessage(const std::string &payload);
  void ApplySupplies(const std::string &p, std::size_t at);
  void LeaveToLandingScene();
  void SetOwnJob(uint8_t code);
  void ClearOwnJob();
  void PutInList(const TRav_Sailor &s, uint8_t code);
  void DrawHint(int32_t x, int32_t y, const std::string &text, int32_t width = 148);

  std::array<int32_t, 20> pics_{};
};

extern std::unique_ptr<TRav_CtrlBoat> Rav_CtrlBoat;

// Creates the panel when none exists, registers it with the window manager
// and gives it the focus; answers the panel.
TRav_CtrlBoat &OpenShipControlPanel();

} // namespace zu
