/*
 * Runs the control panel of the own ship: its eight commands, sail trim, gun loading and aiming,
 * crew jobs and chat line. Clicks are checked against the own character's job and the ship's
 * state, then go out as SendShip messages; commands that need a target first start a cursor pick
 * whose callback comes back to the panel. Sail steps change SailSetting, the wind sector turns
 * that into PendingSetting, and confirming sends its angle. ComputeMastPower fills Masts from the
 * Crew slots and has to run before ComputePower reads them. Crew slots and ammunition kinds count
 * from 1, and a RoleId of 0 marks an empty slot.
 */
#include "features/sea/trav_ctrlboat.h"

#include "features/sea/sailing_kit.h"

#include <cstdlib>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/errors.h"
#include "base/le.h"
#include "base/pstring.h"
#include "features/sea/trav_allotwork.h"
#include "features/sea/trav_ammunition.h"
#include "features/sea/trav_boat.h"
#include "features/sea/trav_boatmanager.h"
#include "features/sea/trav_boatmenutemp.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_addbutton.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/chat/zu_chatchannels.h"
#include "hud/commands/zu_commandform.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/hud_world.h"
#include "items/windows/trav_bonus.h"
#include "net/requests/zu_msgsender.h"
#include "scene/tdul_draw.h"
#include "scene/zu_scene.h"
#include "text/textmode.h"
#include "world/children/trav_childmanager.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

std::unique_ptr<TRav_CtrlBoat> Rav_CtrlBoat;

// Indexed by sail setting 1..16; entry 0 only fills the gap. Settings are 22.5 degrees apart,
// rounded, starting at 90, so 5 is 180 and 13 is 0. Adding or subtracting 8 therefore turns a sail
// by half a circle, which LeeSailSetting relies on.
const std::array<uint16_t, 17> SailAngles = {0,   90,  113, 135, 158, 180, 203, 225, 248,
                                             270, 293, 315, 338, 0,   23,  45,  68};
// Indexed by ship kind. Entry 0 is also the fallback for kinds above 8, which get no base power.
const std::array<int32_t, 9> ShipKindBasePower = {0, 50, 55, 60, 70, 80, 90, 55, 50};
const std::array<const char *, 9> SupplyItemNames = {"",       "粮食",   "水手",   "雷火弹", "迅雷弹",
                                                     "火鸟弹", "天弓弹", "火炎弹", "霹雳弹"};

using namespace sailing;

namespace {

// Percent sines of 0..90 degrees, as the power model has always used them.
constexpr std::array<uint8_t, 91> kSine = {0,  2,  3,  5,  7,  9,  10, 12, 14, 16, 17, 19, 21, 22, 24, 26, 28, 29, 31,
                                           33, 34, 36, 37, 39, 41, 42, 44, 45, 47, 48, 50, 52, 53, 54, 56, 57, 59, 60,
                                           62, 63, 64, 66, 67, 68, 69, 71, 72, 73, 74, 75, 77, 78, 79, 80, 81, 82, 83,
                                           84, 85, 86, 87, 87, 88, 89, 90, 91, 91, 92, 93, 93, 94, 96, 96, 96, 96, 97,
                                           97, 97, 98, 98, 98, 99, 99, 99, 99, 99, 99, 99, 99, 99, 100};

// One setting for each wind sector 0..7. Opposite sectors share a value because each default lies
// along the wind's line: sectors 2 and 6, around 270 and 90 degrees, both take setting 1, which is
// 90 degrees.
constexpr std::array<int32_t, 8> kSectorDefaultSetting = {5, 3, 1, 15, 5, 3, 1, 15};

const char *const kCommandHints[8] = {"肉搏", "起锚", "扬帆", "援助", "分配", "用水手划", "修复", "登岸"};
const char *const kCommandPictures[8] = {"seaf61", "seaf62", "seaf60", "seaf59",
                                         "seaf58", "seaf57", "seaf73", "seaf70"};
constexpr TPoint kCommandPlaces[8] = {{137, 78}, {177, 78}, {217, 78}, {539, 78},
                                      {579, 78}, {619, 78}, {182, 36}, {212, 36}};

bool Sailing() { return Rav_BoatManager && Rav_BoatManager->Sailing; }

// Gives 0 without a scene controller, so the checks for a particular scene simply don't match.
int32_t SceneNumber() { return zu_SceneCtrl ? zu_SceneCtrl->SceneNo : 0; }

Tzu_Button *MakeButton(Tzu_Form *owner, int32_t x, int32_t y, int32_t w, int32_t h, const std::string &picture,
                       std::function<void()> click) {
  auto *b = new Tzu_Button(owner);
  b->SetBounds(x, y, w, h);
  b->Picture = Canvas().PictureIndex(picture);
  b->OnClick = std::move(click);
  return b;
}

} // namespace

// Only the call that creates the panel registers it and takes the focus; later calls just return
// the existing one. The reference is good until CloseAndFree.
TRav_CtrlBoat &OpenShipControlPanel() {
  if (!Rav_CtrlBoat) {
    Rav_CtrlBoat = std::make_unique<TRav_CtrlBoat>();
    if (zu_MenuHandler)
      zu_MenuHandler->RegisterForm(Rav_CtrlBoat.get());
    Rav_CtrlBoat->TakeFocus();
  }
  return *Rav_CtrlBoat;
}

TRav_CtrlBoat::TRav_CtrlBoat() {
  SetBorderWidth(0);
  SetBounds(0, 442, 800, 158);
  SetAmmunitionFrame();
  const char *const names[20] = {"seaf37", "seaf77", "seaf38", "seaf39", "seaf40", "seaf41", "seaf42",
                                 "seaf45", "seaf44", "seaf63", "seaf69", "seaf56", "seaf43", "seaf75",
                                 "seaf71", "seaf52", "seaf53", "seaf65", "seaf47", "seaf47s"};
  // The loop is bounded by pics_, so names must have at least as many entries as pics_.
  for (std::size_t i = 0; i < pics_.size(); ++i)
    pics_[i] = Canvas().PictureIndex(names[i]);
  Picture = pics_[0];
  for (int32_t i = 0; i < 8; ++i) {
    auto *b = new Tzu_AddButton(this);
    const int32_t size = i < 6 ? 36 : 25;
    b->SetBounds(kCommandPlaces[i].X, kCommandPlaces[i].Y, size, size);
    b->Picture = Canvas().PictureIndex(kCommandPictures[i]);
    // IDs 1..8 are the command numbers that ExecuteCommand switches on, one above the index in
    // CommandButtons.
    b->ID = i + 1;
    b->SetHint(kCommandHints[i]);
    b->OnClickId = [this](int32_t id) { ExecuteCommand(id); };
    CommandButtons[static_cast<std::size_t>(i)] = b;
  }
  Anchor = 1;
  Furled = 1;
  ChatEditor = seachat::MakeChatLine(this, 232, 137);
  ChannelButton = new TRav_DlgButton(this);
  ChannelButton->ChatEditor = ChatEditor;
  PopupButton = MakeButton(this, 138, 136, 20, 20, "btn001", [this] { OpenChannelPop(); });
  ConfirmButton = MakeButton(this, 284, 109, 19, 19, "seaf52", [this] { ConfirmSailSetting(); });
  CancelButton = MakeButton(this, 489, 112, 19, 19, "seaf54", [this] { CancelSailSetting(); });
  TurnLeftButton = MakeButton(this, 309, 88, 19, 19, "seaf50", [this] { TurnSailLeft(); });
  TurnRightButton = MakeButton(this, 463, 89, 19, 19, "seaf51", [this] { TurnSailRight(); });
  AimButton = MakeButton(this, 68, 69, 35, 17, IsSimplifiedText(false) ? "seaf47s" : "seaf47", [this] { BeginAim(); });
  LoadButton = MakeButton(this, 6, 69, 35, 17, "seaf76", [this] { LoadGun(); });
  PreviousButton = MakeButton(this, 8, 110, 20, 17, "seaf48", [this] { PreviousAmmunition(); });
  NextButton = MakeButton(this, 69, 110, 20, 17, "seaf49", [this] { NextAmmunition(); });
  ElevationEditor = new TRav_Editor(this);
  ElevationEditor->SetBounds(81, 39, 40, 18);
  ElevationEditor->SetFontColor(0xFFE0);
  ElevationEditor->SetInputMode(1);
  ElevationEditor->SetMaxLength(2);
  ElevationEditor->SetText("45");
  WindSector = 0;
  // Raw, confirmed and pending settings start equal at setting 5, so there is nothing to confirm
  // until the sail is first stepped.
  SailSetting = ConfirmedSetting = kSectorDefaultSetting[0];
  PendingSetting = SailSetting;
  // The mask keeps the facing within 0..7 for the table lookup. Without an own ship CompassCode
  // keeps its initial value.
  if (const TRav_Boat *ship = OwnShip())
    CompassCode = FacingCompassTable.at(ship->Facing & 7);
  LoadPartTable();
  for (long i = 1; i <= 7; ++i)
    Crew[i] = TRav_Sailor{};
  CapacitySums = {};
  GroupNames = {"桅杆", "炮台", "修复室", "待命人员", "位置"};
  FlashInterval = 100;
  // The two popups are made without a parent, so the panel owns them and its destructor deletes
  // them.
  ChannelPop = new TRav_ChannelPop(2);
  WorkerPop = new TRav_WorkerPop();
  if (zu_MenuHandler) {
    zu_MenuHandler->RegisterForm(ChannelPop);
    zu_MenuHandler->RegisterForm(WorkerPop);
  }
  AnimateTime = BlinkTime = zu_NowTime;
  Enabled = true;
  SetVisible(true);
}

// Forms leave the menu handler before the popups are deleted, so the handler is not left with
// pointers to freed forms.
TRav_CtrlBoat::~TRav_CtrlBoat() {
  if (zu_MenuHandler) {
    zu_MenuHandler->UnregisterForm(ChannelPop);
    zu_MenuHandler->UnregisterForm(WorkerPop);
    zu_MenuHandler->UnregisterForm(this);
  }
  delete ChannelPop;
  delete WorkerPop;
}

void TRav_CtrlBoat::CloseAndFree() {
  if (!Rav_CtrlBoat)
    return;
  // Has to come before the reset, because it finds the crew through the panel's own Crew slots.
  // After the reset only globals are touched.
  Rav_CtrlBoat->ClearCrewAboard();
  Rav_CtrlBoat.reset();
  if (zu_Role)
    zu_Role->OnBoat = 0;
  if (zu_ManManager && zu_ManManager->OwnMan)
    zu_ManManager->OwnMan->Aboard = 0;
  if (zu_ControlForm)
    zu_ControlForm->SetVisible(true);
}

void TRav_CtrlBoat::TakeFocus() {
  if (zu_MenuHandler)
    zu_MenuHandler->SetFocus(this);
}

void TRav_CtrlBoat::LoadPartTable() { PartTable = LoadShipPartFile(); }

// Searches the part table in order, so the first record with the code wins; an unknown code gives
// an empty name, and GetPartCapacity gives 0.
std::string TRav_CtrlBoat::GetPartName(uint8_t code) const {
  for (const TShipPartRec &r : PartTable)
    if (r.Code == code)
      return r.Name;
  return std::string();
}

int32_t TRav_CtrlBoat::GetPartCapacity(uint8_t code) const {
  for (const TShipPartRec &r : PartTable)
    if (r.Code == code)
      return r.Load;
  return 0;
}

// A ship carries the role id of its captain. The test against 0 keeps "no role" and "no ship",
// both 0, from matching each other.
bool TRav_CtrlBoat::IsCaptain() const { return OwnRole() != 0 && OwnRole() == ShipId(); }

int32_t TRav_CtrlBoat::ShipId() const { return Rav_BoatManager ? Rav_BoatManager->CurrentShipId : 0; }

int32_t TRav_CtrlBoat::FreeCrewSlot() const {
  for (long i = 1; i <= 7; ++i)
    if (Crew[i].RoleId == 0)
      return static_cast<int32_t>(i);
  return 0;
}

// Role id 0 is refused because it would match the first empty slot. A result of 0 means not in the
// crew, which is possible as slots start at 1.
int32_t TRav_CtrlBoat::CrewSlotOf(int32_t roleId) const {
  for (long i = 1; i <= 7; ++i)
    if (roleId != 0 && Crew[i].RoleId == roleId)
      return static_cast<int32_t>(i);
  return 0;
}

// ---- commands ----

void TRav_CtrlBoat::ExecuteCommand(int32_t command) {
  if (command < 1 || command > 8)
    return;
  // Repair, command 7, is open to the rest of the crew; its own case checks for the repairer's job
  // instead.
  if (command != 7 && !IsCaptain()) {
    SystemNote("你不是船长，无法使用");
    return;
  }
  Tzu_AddButton *button = CommandButtons[static_cast<std::size_t>(command - 1)];
  switch (command) {
  case 1:
    // Melee is barred in this scene only during SeaWarTime, while landing, command 8, is barred
    // there at any time.
    if (SceneNumber() == 9857 && zu_CommandForm && zu_CommandForm->SeaWarTime) {
      SystemNote("海上总坛无法战斗");
      return;
    }
    if (ShipKind == 7) {
      SystemNote("幽灵船不能肉搏");
      return;
    }
    if (zu_Cursor) {
      zu_Cursor->SetShape(1);
      // The panel may be closed before the pick ends, so the callback goes through the global and
      // tests it rather than capturing this.
      zu_Cursor->BeginTargetPick([] {
        if (Rav_CtrlBoat)
          Rav_CtrlBoat->OnMeleeTargetPicked();
      });
    }
    return;
  case 2: {
    const TRav_Boat *ship = OwnShip();
    // Both coordinates at 0 mean that no course was set. A destination with just one of them at 0
    // still counts as a course.
    if (!ship || (ship->DestX == 0 && ship->DestY == 0)) {
      SystemNote("请先点画面，启动行驶方向");
      return;
    }
    Anchor = Anchor ? 0 : 1;
    // The message carries 1 or 2, not the flag itself: 1 when Anchor is now set, 2 when it was
    // cleared.
    SendShip(40, U8(Anchor == 1 ? 1 : 2));
    return;
  }
  case 3:
    Furled = Furled ? 0 : 1;
    // The hint names what the next click will do, so furled sails show the hoisting text. The
    // message value runs opposite to the flag: furled sends 2, set sends 1.
    button->SetHint(Furled ? "扬帆" : "收帆");
    SendShip(41, U8(Furled ? 2 : 1));
    return;
  case 4:
    // Moving means either speed is not 0, as the ship manager counts it: a
    // ship sailing straight along an axis is not moored.
    if (Rav_BoatManager && Rav_BoatManager->IsOwnShipMoving()) {
      SystemNote("请先把船停泊");
      return;
    }
    if (zu_Cursor) {
      zu_Cursor->SetShape(6);
      zu_Cursor->BeginTargetPick([] {
        if (Rav_CtrlBoat)
          Rav_CtrlBoat->OnAidTargetPicked();
      });
    }
    return;
  case 5: {
    bool any = false;
    // Slot 1 is left out, so a ship with only that slot filled has nobody to assign.
    for (long i = 2; i <= 7; ++i)
      any = any || Crew[i].RoleId != 0;
    if (!any) {
      SystemNote("没有船员可以分配工作");
      return;
    }
    OpenAllotWork(2);
    return;
  }
  case 6:
    Rowing = Rowing ? 0 : 1;
    button->SetHint(Rowing ? "无水手划" : "用水手划");
    SendShip(42, U8(Rowing ? 1 : 2));
    return;
  case 7:
    // Repair codes 20..26 become tags 1..7, so code 22 asks with tag 3. The tag comes back in
    // OnRepairAnswer and is sent after the ship id.
    if (OwnRepairer && OwnRepairCode >= 20 && OwnRepairCode <= 26) {
      if (zu_OKCancelForm)
        zu_OKCancelForm->AskWithTag(OwnRepairCode - 19, "你现在要修复船只吗？", [](bool yes, int32_t tag) {
          if (Rav_CtrlBoat)
            Rav_CtrlBoat->OnRepairAnswer(yes, tag);
        });
    } else {
      SystemNote(IsCaptain() ? "船内没有修复室或修复室已满" : "你担任的工作不是修复师");
    }
    return;
  case 8:
    if (SceneNumber() == 9857) {
      SystemNote("特殊场景不能使用此指令");
      return;
    }
    if (zu_Cursor) {
      zu_Cursor->LoadCursorSlot(49, "cursor\\cur54_02.ani");
      zu_Cursor->SetShape(49);
      zu_Cursor->BeginTargetPick([] {
        if (Rav_CtrlBoat)
          Rav_CtrlBoat->OnLandingPointPicked();
      });
    }
    return;
  default:
    return;
  }
}

// The target is whatever lies under the pointer when the pick ends. The cast gives null for
// anything but a ship, so such a click does nothing.
void TRav_CtrlBoat::OnMeleeTargetPicked() {
  if (const auto *ship = dynamic_cast<const TRav_Boat *>(zu_MenuHandler ? zu_MenuHandler->Hover : nullptr))
    MeleeTarget(*ship);
}

void TRav_CtrlBoat::MeleeTarget(const TRav_Boat &target) {
  const TRav_Boat *own = OwnShip();
  if (!own)
    return;
  // The reach is a square, not a circle: 100 off on both axes still passes, 101 on either one is
  // refused.
  if (std::abs(own->X - target.X) > 100 || std::abs(own->Y - target.Y) > 100) {
    SystemNote("船只太远，无法肉搏");
    return;
  }
  // Targets of other kinds and the own ship are dropped without a note.
  if (target.Kind >= 1 && target.Kind <= 6 && &target != own)
    SendShip(33, I32(target.Id));
}

void TRav_CtrlBoat::OnAidTargetPicked() {
  if (const auto *ship = dynamic_cast<const TRav_Boat *>(zu_MenuHandler ? zu_MenuHandler->Hover : nullptr))
    AidTarget(*ship);
}

void TRav_CtrlBoat::AidTarget(const TRav_Boat &target) {
  if (&target == OwnShip() || !Rav_BoatManager)
    return;
  // The picked ship is looked up again by id, so a ship the manager no longer lists is ignored and
  // the speeds tested are the listed ones.
  const TRav_Boat *known = Rav_BoatManager->ShipAt(Rav_BoatManager->IndexOfShip(target.Id));
  if (!known)
    return;
  if (known->SpeedX != 0 || known->SpeedY != 0) {
    SystemNote("对方船要在停泊状态");
    return;
  }
  SendShip(43, I32(target.Id));
  if (zu_CommandForm)
    zu_CommandForm->PendingShipValue = target.Id;
}

void TRav_CtrlBoat::OnLandingPointPicked() {
  if (zu_Cursor)
    zu_Cursor->Reset();
  // The mouse position is on screen; adding the view origin makes it a map position. Mouse 300,200
  // with the view at 1000,500 gives 1300,700.
  int32_t x = zu_MenuHandler ? zu_MenuHandler->MouseX : 0, y = zu_MenuHandler ? zu_MenuHandler->MouseY : 0;
  if (zu_MapCtrl) {
    x += zu_MapCtrl->ViewX;
    y += zu_MapCtrl->ViewY;
  }
  LandingPoint(x, y);
}

void TRav_CtrlBoat::LandingPoint(int32_t x, int32_t y) {
  const TRav_Boat *own = OwnShip();
  if (!own)
    return;
  if (std::abs(x - own->X) > 200 || std::abs(y - own->Y) > 200) {
    SystemNote("距离太远，无法登陆");
    return;
  }
  // A landing point must be closed to ships but open to walkers. The walking test takes 16-pixel
  // cells, so x 1300 is looked up in column 81. A point that fails is ignored without a note.
  if (Dul_Draw && Dul_Draw->IsShipBlocked(x, y) && !Dul_Draw->IsCellBlocked(x / 16, y / 16)) {
    SendShip(52, U16(x) + U16(y));
    SystemNote("登岸后，可利用〔指令〕->〔行动〕->〔出海〕按钮出海");
  }
}

void TRav_CtrlBoat::OnRepairAnswer(bool yes, int32_t tag) {
  if (yes)
    SendShip(23, I32(ShipId()) + U8(tag));
}

// ---- sails ----

void TRav_CtrlBoat::TurnSailLeft() {
  if (!OwnMastWorker || !Sailing())
    return;
  if (Furled) {
    SystemNote("现在是收帆状态");
    return;
  }
  StepSail(-1);
}

void TRav_CtrlBoat::TurnSailRight() {
  if (!OwnMastWorker || !Sailing())
    return;
  if (Furled) {
    SystemNote("现在是收帆状态");
    return;
  }
  StepSail(1);
}

// Steps round the 16 settings, so 1 minus 1 becomes 16. SailSetting keeps the position as stepped
// while PendingSetting holds the side the wind allows; nothing is sent before ConfirmSailSetting.
void TRav_CtrlBoat::StepSail(int32_t delta) {
  SailSetting += delta;
  if (SailSetting < 1)
    SailSetting = 16;
  else if (SailSetting > 16)
    SailSetting = 1;
  PendingSetting = LeeSailSetting(SailSetting);
  SettingPending = 1;
  TakeFocus();
}

// Swaps a setting for its opposite, 8 steps away, when the wind sector calls for the other side.
// In sector 0 setting 7 (225 degrees) becomes 15 (45 degrees), while 5 stays. Each shift keeps
// settings 1..16 in that range, and an unknown sector changes nothing.
int32_t TRav_CtrlBoat::LeeSailSetting(int32_t s) const {
  const auto in = [s](int32_t lo, int32_t hi) { return s >= lo && s <= hi; };
  switch (WindSector) {
  case 0:
    return in(6, 8) ? s + 8 : in(9, 13) ? s - 8 : s;
  case 1:
    return in(4, 8) ? s + 8 : in(9, 11) ? s - 8 : s;
  case 2:
    return in(1, 8) ? s + 8 : s;
  case 3:
    // Setting 16 needs its own case, since its opposite is 8 and adding 8 would leave the range.
    return s == 16 ? 8 : in(1, 7) ? s + 8 : s;
  case 4:
    return in(1, 4) ? s + 8 : in(13, 16) ? s - 8 : s;
  case 5:
    return in(1, 2) ? s + 8 : in(11, 16) ? s - 8 : s;
  case 6:
    return in(9, 16) ? s - 8 : s;
  case 7:
    return in(7, 8) ? s + 8 : in(9, 14) ? s - 8 : s;
  default:
    return s;
  }
}

void TRav_CtrlBoat::ConfirmSailSetting() {
  if (!OwnMastWorker || !Sailing() || !SettingPending)
    return;
  if (Furled) {
    SystemNote("现在是收帆状态");
    return;
  }
  ConfirmedSetting = PendingSetting;
  SettingPending = 0;
  ConfirmButton->Picture = pics_[15];
  // The mast number is derived from the member's job: 1..5 stand as they are, 10..16 and 20..26
  // are counted from 1. Job 12 gives 3, and a job outside these ranges gives 0.
  int32_t mast = 0;
  if (const int32_t slot = CrewSlotOf(OwnRole()); slot != 0) {
    const int32_t job = Crew[slot].Job;
    mast = job >= 1 && job <= 5 ? job : job >= 10 && job <= 16 ? job - 9 : job >= 20 && job <= 26 ? job - 19 : 0;
  }
  // The angle is sent, not the setting number: setting 5 goes out as 180.
  SendShip(17, I32(ShipId()) + U8(mast) + U16(SailAngles.at(static_cast<std::size_t>(ConfirmedSetting))));
  TakeFocus();
}

void TRav_CtrlBoat::CancelSailSetting() {
  if (!OwnMastWorker || !Sailing() || !SettingPending)
    return;
  if (Furled) {
    SystemNote("现在是收帆状态");
    return;
  }
  // ConfirmedSetting holds the value after the wind adjustment. If step 7 was confirmed as 15 in
  // sector 0, a later cancel returns to 15, not 7.
  SailSetting = ConfirmedSetting;
  SettingPending = 0;
  ConfirmButton->Picture = pics_[15];
  TakeFocus();
}

// Cuts the circle into eight sectors of about 45 degrees, numbered downwards as the angle grows: 0
// is sector 0, 45 is 7, 90 is 6. Anything above 360, such as the 65535 that ComputePower treats as
// no wind, gives sector 8.
void TRav_CtrlBoat::SetWindSector(uint16_t w) {
  WindAngle = w;
  if (w <= 23 || (w >= 339 && w <= 360))
    WindSector = 0;
  else if (w <= 68)
    WindSector = 7;
  else if (w <= 113)
    WindSector = 6;
  else if (w <= 158)
    WindSector = 5;
  else if (w <= 203)
    WindSector = 4;
  else if (w <= 248)
    WindSector = 3;
  else if (w <= 293)
    WindSector = 2;
  else if (w <= 338)
    WindSector = 1;
  else
    WindSector = 8;
  // A new wind can move the sail to the other side. SettingPending stays as it is, so a wind
  // change alone doesn't make the setting confirmable.
  PendingSetting = LeeSailSetting(SailSetting);
}

int32_t TRav_CtrlBoat::SailSettingOfAngle(int32_t a) {
  if (a > 360)
    a -= 360;
  // Takes the setting at or just below the angle: 100 lies between 90 and 113 and gives 1. The
  // loop stops at 11 because the table drops from 338 back to 0 after entry 12; the wrapped
  // settings are tested below.
  for (std::size_t s = 1; s <= 11; ++s)
    if (SailAngles[s] <= a && a < SailAngles[s + 1])
      return static_cast<int32_t>(s);
  if (a >= 338 && a < 360)
    return 12;
  if (a >= 0 && a <= 22)
    return 13;
  if (a >= 23 && a <= 44)
    return 14;
  if (a >= 45 && a <= 67)
    return 15;
  return 16;
}

int32_t TRav_CtrlBoat::DefaultSettingOfSector(int32_t sector) {
  // Sector 8, which SetWindSector uses for angles beyond the circle, falls back to setting 5.
  return sector >= 0 && sector <= 7 ? kSectorDefaultSetting[static_cast<std::size_t>(sector)] : 5;
}

// ---- power ----

double TRav_CtrlBoat::SineOfAngle(int32_t a) {
  if (a == 360)
    a = 0;
  int32_t v = 0;
  // The table covers one quarter and the others mirror it. For 200 the third branch reads entry
  // 20, which is 34, and the result is -0.34. Callers pass an absolute difference, since a
  // negative angle would index outside the table.
  if (a >= 0 && a <= 90)
    v = kSine.at(static_cast<std::size_t>(a));
  else if (a <= 180)
    v = kSine.at(static_cast<std::size_t>(180 - a));
  else if (a <= 270)
    v = -kSine.at(static_cast<std::size_t>(a - 180));
  else if (a <= 359)
    v = -kSine.at(static_cast<std::size_t>(360 - a));
  else
    throw ERangeError("sail angle " + std::to_string(a));
  return v / 100.0;
}

// Rebuilds the mast records from the crew: jobs 1..3 are mast jobs, and the first member holding
// job n fills Masts[n]. Call it after crew, jobs or ship kind change, because ComputePower and
// ComputeMaxPower read the stored records.
void TRav_CtrlBoat::ComputeMastPower() {
  MastCount = 0;
  for (long i = 1; i <= 7; ++i)
    if (Crew[i].RoleId != 0 && Crew[i].Job >= 1 && Crew[i].Job <= 3)
      ++MastCount;
  for (long n = 1; n <= 5; ++n)
    Masts[n] = TRav_MastRecord{};
  Power = 0;
  for (int32_t n = 1; n <= MastCount; ++n) {
    for (long i = 1; i <= 7; ++i) {
      if (Crew[i].RoleId == 0 || Crew[i].Job != n)
        continue;
      // Mast number and position differ by ship kind. Kinds 2 and 7 always use position 2; kinds 4
      // and 6 use position 1 for the first mast and 3 for any other; the rest use the mast's own
      // number.
      int32_t position = n;
      if (ShipKind == 2 || ShipKind == 7)
        position = 2;
      else if (ShipKind == 4 || ShipKind == 6)
        position = n == 1 ? 1 : 3;
      Masts[n] = {Crew[i].RoleId, SailAngles.at(static_cast<std::size_t>(SailSetting)), MastPower[position]};
      break;
    }
    Power += Masts[n].Power;
  }
  // This sum counts each mast in full, whatever the wind; ComputePower later replaces it with the
  // wind-dependent value.
  Power = SeaRound(Power + Sailors * 0.1);
  ComputeMaxPower();
}

void TRav_CtrlBoat::ComputeMaxPower() {
  int32_t sum = 0;
  for (int32_t n = 1; n <= MastCount && n <= 5; ++n)
    sum += Masts[n].Power;
  // The ceiling takes full mast power and the rowers' share even when nobody rows. Ship kind 3
  // with masts worth 30, 40 sailors and no bonus gives 30 + 4 + 60 = 94.
  MaxPower = sum + SeaRound(Sailors * 0.1) + ShipKindBasePower.at(ShipKind <= 8 ? ShipKind : 0) + PartsBonus;
}

void TRav_CtrlBoat::ComputePower() {
  int32_t wind = 0;
  // Furled sails or an unknown wind add nothing. Otherwise each mast gives its power times the
  // sine of its angle to the wind: 30 at 90 degrees gives 30, at 180 gives 0, and at 225 it takes
  // away 21.
  if (!Furled && WindAngle != 65535)
    for (int32_t n = 1; n <= MastCount && n <= 5; ++n)
      wind += SeaRound(SineOfAngle(std::abs(static_cast<int32_t>(WindAngle) - Masts[n].Angle)) * Masts[n].Power);
  const int32_t rowing = Rowing ? SeaRound(Sailors * 0.1) : 0;
  const int32_t base = ShipKindBasePower.at(ShipKind <= 8 ? ShipKind : 0);
  // Without sailors only half the base power counts, so kind 4 falls from 70 to 35. Wind power can
  // be negative, hence the floor at 0 below.
  Power = Sailors == 0 ? wind + SeaRound(base * 0.5) + PartsBonus : wind + rowing + base + PartsBonus;
  if (Power < 0)
    Power = 0;
}

// ---- gunnery ----

bool TRav_CtrlBoat::HasAmmunition() const {
  for (long k = 1; k <= 6; ++k)
    if (Ammunition[k] != 0)
      return true;
  return false;
}

void TRav_CtrlBoat::LoadGun() {
  if (!OwnGunner || !Sailing() || Loading)
    return;
  if (!HasAmmunition()) {
    SystemNote("弹药用尽了");
    return;
  }
  if (const TRav_Boat *own = OwnShip(); own && SeaIsInSafeArea(own->X, own->Y)) {
    SystemNote("船只在安全区域不能发炮");
    return;
  }
  // An existing bar, finished or not, blocks another load; BeginAim drops it once the gun is
  // ready.
  if (ReloadBar)
    return;
  const int32_t gun = GunNumber();
  if (gun == 0)
    return;
  SendShip(30, I32(ShipId()) + U8(gun) + U8(AmmunitionKind));
}

void TRav_CtrlBoat::BeginAim() {
  if (!OwnGunner || !Sailing())
    return;
  if (!HasAmmunition()) {
    SystemNote("弹药用尽了");
    return;
  }
  // Aiming needs a finished reload and must not be running already, which the aiming cursor's
  // shape 46 shows.
  if ((zu_Cursor && zu_Cursor->Shape == 46) || !ReloadBar || !ReloadBar->Finished)
    return;
  // Dropping the bar uses up the load: LoadGun works again, and a second aim has to wait for a new
  // reload.
  ReloadBar.reset();
  const std::string text = ElevationEditor->Text;
  const int32_t v = StrToIntDef(text, 0);
  // Empty, non-numeric or out-of-range input is replaced in the editor itself, so the player sees
  // the elevation used: 90 turns into 45, while 15 and 85 are kept.
  if (text.empty() || text == "0" || v < 15 || v > 85)
    ElevationEditor->SetText("45");
  AimElevation = StrToIntDef(ElevationEditor->Text, 45);
  if (zu_Cursor) {
    zu_Cursor->LoadCursorSlot(46, "cursor\\cur52_02.ani");
    zu_Cursor->SetShape(46);
    zu_Cursor->BeginTargetPick([] {});
  }
}

void TRav_CtrlBoat::PreviousAmmunition() {
  if (Loading)
    return;
  if (!HasAmmunition()) {
    SystemNote("弹药用尽了");
    return;
  }
  // Skips kinds with no shots left and stops at 1 without wrapping. If no lower kind has any, the
  // selection stays.
  for (int32_t k = AmmunitionKind - 1; k >= 1; --k)
    if (Ammunition[k] != 0) {
      AmmunitionKind = k;
      break;
    }
  SetAmmunitionFrame();
}

void TRav_CtrlBoat::NextAmmunition() {
  if (Loading)
    return;
  if (!HasAmmunition()) {
    SystemNote("弹药用尽了");
    return;
  }
  for (int32_t k = AmmunitionKind + 1; k <= 6; ++k)
    if (Ammunition[k] != 0) {
      AmmunitionKind = k;
      break;
    }
  SetAmmunitionFrame();
}

void TRav_CtrlBoat::SelectFirstAmmunition() {
  // Stays 0 when every kind is used up; AmmunitionKind then keeps its last value.
  AmmunitionReady = 0;
  for (int32_t k = 1; k <= 6; ++k)
    if (Ammunition[k] != 0) {
      AmmunitionKind = k;
      AmmunitionReady = 1;
      break;
    }
  SetAmmunitionFrame();
}

void TRav_CtrlBoat::SetAmmunitionFrame() {
  static constexpr TPoint kFrames[6] = {{70, 0}, {96, 26}, {70, 26}, {122, 26}, {122, 0}, {143, 0}};
  // A kind outside 1..6 is shown as kind 1. Frames are 26 pixels square, so kind 2 covers 96,26 to
  // 122,52.
  const TPoint p = kFrames[(AmmunitionKind >= 1 && AmmunitionKind <= 6 ? AmmunitionKind : 1) - 1];
  AmmunitionFrame = {p.X, p.Y, p.X + 26, p.Y + 26};
}

void TRav_CtrlBoat::UseAmmunition(int32_t kind) {
  if (kind < 0 || kind > 6)
    return;
  // Kind 0 spends a sailor, 1..6 a shot of that kind. A count already at 0 is left alone, since
  // the unsigned counter would wrap round.
  uint16_t &count = kind == 0 ? Sailors : Ammunition[kind];
  if (count == 0)
    return;
  --count;
  --AmmunitionTotal;
  if (count == 0)
    SelectFirstAmmunition();
}

void TRav_CtrlBoat::StartGunFlash() {
  Flashing = 1;
  FlashFrame = 0;
  FlashTime = zu_NowTime;
  FlashInterval = 100;
}

// ---- jobs and crew ----

std::string TRav_CtrlBoat::BuildDefaultJobs() const {
  // The tens of a part code give its category, so "23" is category 2. Categories 1, 2 and 5 add
  // jobs 1, 10 and 20, once each however many such parts there are. Without a matching part the
  // result is empty and SendDefaultJobs sends nothing.
  std::string out;
  bool mast = false, gun = false, repair = false;
  for (const std::string &code : JobParts) {
    const int32_t category = StrToIntDef(code, 0) / 10;
    if (category == 1 && !mast) {
      mast = true;
      out += I32(ShipId()) + U8(1);
    } else if (category == 2 && !gun) {
      gun = true;
      out += I32(ShipId()) + U8(10);
    } else if (category == 5 && !repair) {
      repair = true;
      out += I32(ShipId()) + U8(20);
    }
  }
  return out;
}

void TRav_CtrlBoat::SendDefaultJobs() {
  const std::string jobs = BuildDefaultJobs();
  // Defaults go out only while the captain holds no mast job, so they don't replace one already
  // given.
  if (CaptainMastJob == 0 && !jobs.empty())
    SendShip(15, jobs);
}

void TRav_CtrlBoat::PlaceCrewOnDeck() {
  int32_t x = 0, y = 0;
  if (ShipKind == 1 || ShipKind == 2 || ShipKind == 7) {
    x = 790;
    y = 590;
  } else if (ShipKind >= 3 && ShipKind <= 6) {
    x = 560;
    y = 540;
  } else {
    return;
  }
  for (long i = 1; i <= 7; ++i) {
    Tzu_Man *m = ManOf(Crew[i].RoleId);
    // Members with both coordinates set already have a place and stay there; the others are put at
    // the deck point for the ship kind.
    if (!m || (m->X != 0 && m->Y != 0))
      continue;
    m->PlaceAt(x, y, 4);
    // The member's child comes onto the deck beside it.
    if (m->HasChild && Rav_ChildManager)
      Rav_ChildManager->PlaceOnDeckNear(m->RoleId, x, y);
  }
}

void TRav_CtrlBoat::RememberMooringPoint() {
  if (const TRav_Boat *own = OwnShip(); own && Rav_BoatManager) {
    Rav_BoatManager->PrevSteerX = own->X;
    Rav_BoatManager->PrevSteerY = own->Y;
  }
}

// Stamps the crew's figures on the map with the ship id; ClearCrewAboard undoes it, so both have
// to see the same Crew slots. Members without a figure are skipped.
void TRav_CtrlBoat::MarkCrewAboard() {
  for (long i = 1; i <= 7; ++i)
    if (Tzu_Man *m = ManOf(Crew[i].RoleId))
      m->Aboard = static_cast<uint32_t>(ShipId());
}

void TRav_CtrlBoat::ClearCrewAboard() {
  for (long i = 1; i <= 7; ++i)
    if (Tzu_Man *m = ManOf(Crew[i].RoleId))
      m->Aboard = 0;
}

// Empties matching entries where they stand without closing the gaps, so other members keep their
// list positions. The Crew slots are not touched.
void TRav_CtrlBoat::RemoveFromJobLists(int32_t roleId) {
  const auto clear = [roleId](TRav_Sailor &s) {
    if (s.RoleId == roleId)
      s = TRav_Sailor{};
  };
  for (long i = 1; i <= 4; ++i)
    clear(MastList[i]);
  for (long i = 1; i <= 7; ++i) {
    clear(GunList[i]);
    clear(RepairList[i]);
    clear(StandbyList[i]);
  }
}

// ---- chat ----

void TRav_CtrlBoat::OpenChannelPop() {
  if (ChannelPop)
    ChannelPop->PopupAt(ChannelPop->Left, ChannelPop->Top);
}

void TRav_CtrlBoat::SetChannel(int32_t channel) {
  seachat::SetBothChannels(*ChannelButton, channel);
  if (zu_MenuHandler)
    zu_MenuHandler->SetFocus(ChatEditor);
}

void TRav_CtrlBoat::SelectChannel(int32_t channel) { seachat::SelectChannel(*ChannelButton, *ChatEditor, channel); }

// An unknown role id changes nothing. Otherwise the whisper target is stored before the switch to
// the whisper channel, so the channel opens with its target already set.
void TRav_CtrlBoat::SetTalkTarget(int32_t roleId) {
  std::string name;
  if (!KnownPlayerName(roleId, name))
    return;
  if (zu_ControlForm)
    zu_ControlForm->WhisperTarget = roleId;
  if (zu_NoteForm)
    zu_NoteForm->AddChatLine("交谈对象设为 " + name, 3, -1, 1);
  SetChannel(chWhisper);
}

void TRav_CtrlBoat::SetTalkTargetByName(const std::string &name) {
  int32_t id = 0;
  if (!NoteTalkTargetByName(name, 3, id))
    return;
  if (zu_ControlForm)
    zu_ControlForm->WhisperTarget = id;
  SetChannel(chWhisper);
}

} // namespace zu
