// Characters on the map: one character (Tzu_Man), everyone on the map
// (Tzu_ManManager, slot 0 the own character) and the small helpers of the
// character unit (facings, free spots, item kinds, blank codes, item links).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/checked_array.h"
#include "base/tobject.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "world/map/tflashpicmanager.h"
#include "world/map/zu_gditem.h"

namespace zu {

class Tzu_Car;
class Tzu_Group;
class Tzu_Horse;
class Tzu_Player;
class Tty_Pet;

// A worn item that shows on the body.
struct TEquipLook {
  uint16_t itemId = 0;
  uint16_t value = 0;
  uint8_t quality = 0;
};

// Where one organisation emblem of a name plate stands: the headquarters
// slot 1..9 and the picture's top-left on the screen.
struct TEmblemPlace {
  int32_t slot = 0;
  int32_t x = 0, y = 0;
};

// A point the lift-off circles through.
struct TLiftPoint {
  uint16_t x = 0;
  uint16_t y = 0;
};

// One person on the map: the own character, every other player in view and
// the figures that borrow a player's shape. The server reports positions and
// destinations; the character walks there frame by frame.
class Tzu_Man : public TObject {
public:
  Tzu_Man();
  // Frees the followers, the horse and the overlay drawers; the character is
  // no longer the hover nor the cursor's object.
  ~Tzu_Man() override;

  // ---- identity and records ------------------------------------------------
  // Binds the known-player record of the id (added when missing).
  void SetRoleId(int32_t id);
  // Read the 90-byte appear record / 48-byte state record from the front of
  // the payload and remove it. A payload shorter than the record raises
  // ERangeError and leaves both the payload and the character unchanged.
  void LoadFromAppearRecord(std::string &payload);
  void LoadFromStateRecord(std::string &payload);
  // The basic record: names, scene, x, y; facing 4, standing.
  void LoadFromRecord(const std::string &record);

  int32_t GetX() const { return X; }
  int32_t GetY() const { return Y; }
  void SetX(int32_t v) { X = v; }
  void SetY(int32_t v) { Y = v; }
  void SetScene(uint16_t v) { Scene = v; }
  void SetGroundFlag(uint8_t v) { GroundFlag = v; }

  std::string GetName() const;
  std::string GetSecondName() const;
  void SetName(const std::string &name);
  std::string GetDisplayName() const;
  uint8_t GetLook() const;
  uint8_t GetShape() const;
  void SetLook(uint8_t v);
  void SetShape(uint8_t v);
  int32_t GetFighterValue() const;
  // The character's life maximum: the own role's for the own character,
  // otherwise the known-player record's (0 without one).
  int32_t GetMaxLife() const;
  bool IsOwn() const;
  // True while walking (animation kind 1).
  bool IsWalking() const { return Anim == 1; }

  // ---- movement ------------------------------------------------------------
  void PlaceAt(int32_t x, int32_t y, uint8_t facing);
  void MoveTo(int32_t x, int32_t y);
  void SetDeckTarget(int32_t x, int32_t y);
  void WalkTo(int32_t x, int32_t y);
  void WalkDeckTo(int32_t x, int32_t y);
  void WalkWithCorrection(int32_t rx, int32_t ry, int32_t x, int32_t y);
  void StopWalking();
  void Leap(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
  void ReanchorStep();
  void SetSpeedLevel(uint8_t level);
  int32_t GetSpeed() const { return Speed; }
  int32_t GetTeamSpeed();
  void SetAnimation(uint8_t kind, uint8_t frame, uint8_t frameCount, uint16_t frameTime);
  void Update();
  void UpdateAboard();
  void UpdateLift(uint32_t t);
  // The landing rules of a lift-off, applied each drawn frame.
  void ApplyLiftLanding();

  // ---- horse and followers -------------------------------------------------
  void Mount();
  void Dismount();
  void MountHorse(uint8_t kind);
  void RemoveHorse();
  void AttachEscortCart(uint32_t kind);
  void AttachMercenary(uint32_t kind, const std::string &name);
  void AttachExtraFollower(uint32_t kind);
  void AttachFigureFollower(uint32_t kind);
  void RemoveEscortCart();
  void RemoveMercenary();
  void RemoveExtraFollower();
  void RemoveFigureFollower();
  void DropChild();

  // ---- states --------------------------------------------------------------
  bool IsFreeToAct() const;
  bool InToolReach(int32_t sx, int32_t sy) const;
  bool InGatherReach(int32_t sx, int32_t sy) const;
  bool InItemReach(int32_t item, int32_t sx, int32_t sy) const;
  // The speech bubble above the character for two seconds; item links in
  // the text become their names (with checkLinks only those the chat window
  // recorded as received).
  void Say(const std::string &text, bool checkLinks);
  void ShowFightIcon();
  // Stands, faces the map point and starts the throwing action (action 4
  // from frame 0, now).
  void StartThrowAction(int32_t x, int32_t y);
  void SetLight(int32_t code);
  void StartItemLight(int32_t item);
  void ClearLight();
  void StartItemEffect(int32_t item);
  void SetSkillEffect(int32_t x, int32_t y, uint32_t id, uint8_t target, uint32_t start, uint32_t duration);

  // ---- drawing (the map view's draw list) ---------------------------------
  void Draw(int32_t vx, int32_t vy);
  void DrawBody(int32_t vx, int32_t vy);
  void DrawBodyAboard(int32_t vx, int32_t vy);
  void DrawLight();
  // The lift-off hearts (with the landing rules each frame) and the mark
  // effect's burst, drawn with the body.
  void DrawLiftPictures(int32_t vx, int32_t vy);
  void DrawBurst(int32_t vx, int32_t vy);
  // The steps of what a drawing of the character shows, taken once a frame
  // around the frame's composition, so that drawing changes nothing.
  void StepBeforeDraw();
  void StepAfterDraw();
  // The skill effect's frame step, once a frame after the drawing, with the
  // view it was drawn in; the screen point its frame is drawn at.
  void StepSkillEffect(int32_t vx, int32_t vy);
  // The head mark of the frame drawn (alternating every 2 s among several).
  void StepHeadMark();
  void SkillEffectPoint(int32_t vx, int32_t vy, int32_t &px, int32_t &py) const;
  // The head mark of this frame from the mark flags (alternating every 2 s
  // when there are several); aboard a ship only the first two flag bytes.
  uint8_t ChooseHeadMark(bool aboard);
  // Crowns, rings and badges of the registry's title and effect holders.
  void DrawHolderPictures(int32_t vx, int32_t vy);

  // ---- name plates and overhead pictures (the map view's overlay passes) ---
  void DrawStateIcon(int32_t vx, int32_t vy);
  void DrawSpeechBubble(int32_t vx, int32_t vy);
  void DrawOverheadEffects(int32_t vx, int32_t vy);
  void DrawNamePlate(int32_t vx, int32_t vy);
  // On the race map while the race is on: the horse of the character's race
  // entry under the plate whose display name stands at y + 18, and for the
  // own racer its sprint mark, speed bar and speed.
  void DrawRaceLines(int32_t left, int32_t y) const;
  void DrawNamePlateInVehicle(int32_t vx, int32_t vy);
  void DrawFightIcon(int32_t vx, int32_t vy);
  // Social action 0..27 toward a role (0 none): the emote picture over the
  // head and the line in the chat; other actions do nothing.
  void PlayEmote(int32_t action, int32_t targetId);
  std::string EmoteLine(int32_t action, int32_t targetId) const;
  static constexpr int32_t kEmoteActions = 28;
  // The name colour of the plate (kill value, then goodness beyond 350) and
  // of the speech bubble (any goodness).
  uint16_t NameColour() const;
  uint16_t BubbleNameColour() const;
  // School name, the title in the school and a special-school title; empty
  // below school 10 or without a known record.
  std::string SchoolLine() const;
  // Craft and grade of a life-skill title 1..110; empty otherwise.
  static std::string LifeSkillTitleText(uint8_t title);
  // The emblems of the headquarters the organisation holds, highest slot
  // first (at most 8, in a vehicle 5); none for organisation 0.
  static std::vector<TEmblemPlace> EmblemPlaces(int32_t orgId, int32_t screenX, int32_t screenY, bool inVehicle);

  // ---- fields (in the order of the character record) -----------------------
  uint8_t MarkShown = 0;
  uint8_t HeadMark = 0; // the mark chosen by the last drawing
  uint32_t MarkChangedAt = 0;
  uint32_t WalkFrameTime = 100;
  uint8_t GroundFlag = 1;
  int32_t BubbleOffsetX = 0, BubbleOffsetY = 0;
  uint8_t BubbleShown = 0;
  uint32_t StateIconAt = 0;
  int32_t StateIconFrame = 0;
  uint32_t BubbleShownAt = 0;
  int32_t X = 0, Y = 0; // the current position (others use GetX, SetX, ...)
  std::string BubbleText;
  int32_t RoleId = 0;
  uint16_t Scene = 0;
  int32_t DestY = 0;
  int32_t Speed = 260;
  int32_t TeamSpeedSent = 0;
  uint32_t StepStartTime = 0;
  uint32_t AnimStartTime = 0;
  int32_t StepStartY = 0;
  uint8_t Anim = 0;
  uint8_t Facing = 0;
  uint8_t Frame = 0;
  uint8_t FrameCount = 8;
  uint16_t FrameTime = 100;
  Tzu_Group *Team = nullptr;
  int32_t TeamTargetId = 0;
  uint8_t IsTeamLeader = 0;
  int32_t Goodness = 0;
  int32_t KillValue = 0;
  int32_t DestX = 0;
  int32_t EmotePicture = 0;
  uint8_t EmoteShown = 0;
  uint32_t EmoteStartedAt = 0;
  int32_t EmoteFrames = 0;
  uint8_t FightIconShown = 0;
  uint32_t FightIconAt = 0;
  int32_t FightIconPicture = 0;
  uint32_t LightStartedAt = 0;
  uint32_t LightDuration = 0;
  int32_t LightKind = 0;
  int32_t StepStartX = 0;
  int32_t DeckX = 0, DeckY = 0;
  float LeapX0 = 0, LeapY0 = 0, LeapZ0 = 0;
  float LeapVX = 0, LeapVY = 0, LeapVZ = 0;
  int32_t LeapPoseTime = 0;
  uint8_t ActionPose = 0;
  uint8_t SkillLeapStepFlag = 0;
  int32_t LiftAnchorX = 0, LiftAnchorY = 0;
  uint32_t SkillLeapStartedAt = 0, SkillLeapElapsed = 0;
  uint8_t SkillLeapOn = 0;
  uint8_t SkillLeapKind = 0; // 0..3: movement skills A and B, the device, skill C
  // The travel leap's animation: the rising glow and the landing burst
  // (empty when not loaded), their frames, the y the leap started at and the
  // y the body is drawn at while it rises.
  uint8_t LandingSoundPlayed = 0;
  std::unique_ptr<Tzu_Mem8bit> RisePicture, LandingPicture;
  uint8_t RiseFrame = 0, LandingFrame = 0;
  int32_t LeapBaseY = 0, LiftY = 0;
  int32_t EffectSteps = 0;
  uint8_t AppearDelay = 0;
  uint32_t AppearedAt = 0;
  Tzu_Player *Player = nullptr;
  CheckedArray<TEquipLook, 1, 3> EquipLook;
  uint8_t StateFlags = 0;
  // The state in the low six bits of the flags (0: free to be targeted, 10:
  // neither body nor plate is drawn); the high bits are marks of their own.
  uint8_t State() const { return StateFlags & 0x3F; }
  uint8_t MarkFlags = 0;
  uint8_t SchoolLookVariant = 0;
  uint8_t LifeSkillTitle = 0;
  // Values the own role mirrors onto its character: qi, the carried bag-5
  // token (1 or 2), two status flag bytes and the effect bytes of conditions
  // 21..27, 15 and 19 (in this order).
  int32_t QiValue = 0;
  uint8_t TokenKind = 0;
  std::array<uint8_t, 2> ConditionFlags{};
  std::array<uint8_t, 9> ConditionEffects{};
  uint8_t SkillEffectOn = 0;
  int32_t SkillEffectX = 0, SkillEffectY = 0;
  uint8_t SkillEffectTarget = 0;
  uint32_t SkillEffectId = 0;
  uint32_t SkillEffectStart = 0;
  uint32_t SkillEffectDuration = 0;
  int32_t SkillEffectHandle = -1; // the loaded effect this frame draws, -1 none
  std::unique_ptr<Tzu_Car> EscortCart;
  std::unique_ptr<Tzu_Car> Mercenary;
  int32_t VehicleNo = 0;
  uint32_t Aboard = 0;
  uint8_t InVehicle = 0;
  std::unique_ptr<Tty_Pet> Pet;
  std::unique_ptr<Tzu_Horse> Horse;
  uint8_t Riding = 0;
  // The head icon a game shows over the character (the guessing answer).
  uint8_t HeadIconOn = 0;
  uint16_t HeadIconValue = 0;
  uint8_t FaceIconPending = 0, FaceIconShown = 0;
  uint32_t FaceIconAt = 0;
  uint8_t SpecialLook = 0;
  uint16_t SpecialLookId = 0;
  std::array<uint8_t, 7> MarkFlags2{};
  uint8_t Mark21 = 0, Mark22 = 0;
  uint8_t HideBody = 0;
  uint8_t AuraOn = 0;
  uint8_t EffectBits = 0;
  uint8_t PrizeFlags = 0; // bit 0: the own character won the zodiac draw
  uint8_t EffectCounter = 0;
  uint8_t EffectKind = 0;
  uint8_t EffectFrameTime = 0;
  uint32_t EffectDuration = 0;
  uint32_t EffectStartedAt = 0;
  // How many pixels above the position the overhead effect stands.
  uint8_t EffectRise = 0;
  std::array<TLiftPoint, 8> LiftPoints{};
  uint8_t LiftFrame = 0;
  uint8_t LiftPoint = 0;
  uint8_t LiftFrameTime = 0;
  uint8_t LiftHeight = 0;
  uint8_t LiftSpeed = 0;
  uint8_t LiftPictures = 0;
  uint32_t LiftFrameAt = 0;
  int32_t LiftDuration = 0;
  uint32_t LiftStartedAt = 0;
  uint8_t LiftLanding = 0;
  uint8_t LiftActive = 0;
  uint8_t BurstKind = 0, ComboKind = 0, RingKind = 0;
  uint8_t HasChild = 0;
  int16_t AuraFrame1 = 0, AuraFrame2 = 0;
  CheckedArray<int16_t, 1, 10> RingFrames;
  std::unique_ptr<Tzu_Car> FigureFollower;
  uint16_t ServerNo = 0;
  std::string ServerName;
  uint8_t EffectRunning = 0;
  std::unique_ptr<Tzu_Car> ExtraFollower;
  // The three flashing overlays, made with the character and drawn at its
  // position after it.
  std::array<TSingleFlashPicDraw, 3> FlashOverlays;
  // Plays an overlay on the first drawer that is free or already plays it;
  // false when all three play others or the overlay cannot be started.
  bool StartOverlay(int32_t id, int32_t seconds);
  // Ends the overlay on the first drawer that holds it.
  bool StopOverlay(int32_t id);
  // The drawer (1..3) holding the overlay, else the third.
  int32_t OverlayDrawerOf(int32_t id) const;
  // Body variants and marks: the companion figure flag, the carried and the
  // attached figure kinds, the head icon kind 1..6 and the time of the last
  // blink of a blinking transform.
  uint8_t CompanionFlag = 0;
  uint8_t CarriedKind = 0;
  uint8_t AttachedKind = 0;
  uint8_t HeadIconKind = 0;
  uint32_t BlinkTime = 0;
  // The three-stage aura (AuraOn while it runs): its pictures, the time of
  // its last step and the three stage counters.
  std::array<std::unique_ptr<Tzu_Mem8bit>, 3> AuraPictures;
  uint32_t AuraTickAt = 0;
  std::array<uint8_t, 3> AuraStages{};
  // The timed overlays 1..7 of the people manager's overlay definitions.
  struct TOverlaySlot {
    uint8_t active = 0;
    uint16_t frame = 0;
    uint8_t once = 0;
    uint32_t tick = 0;
  };
  CheckedArray<TOverlaySlot, 1, 7> OverlaySlots;
  // The last steps of the look decoration (AuraFrame1, AuraFrame2) and of the
  // grade decoration (RingFrames 4..10).
  uint32_t LookDecorationAt = 0, GradeDecorationAt = 0;
  // The stall: bit 3 of the stall flags while the character runs one, the
  // sign flag, the five advertisement lines (at most 20 bytes each), the line
  // shown, the last rotation, the text colour and the stall's map position.
  uint8_t StallFlags = 0;
  uint8_t StallSign = 0;
  std::array<std::string, 5> StallLines;
  uint8_t StallLine = 0;
  uint32_t StallRotatedAt = 0;
  uint16_t StallTextColour = 0xFFFF;
  int32_t StallX = 0, StallY = 0;
  // The third value the scene change carries over (the role's first vital).
  int32_t LookSpare = 0;
  // A lift-off that ended away: the manager removes the character after the
  // frame's step (never inside its own step).
  uint8_t PendingRemoval = 0;

  // The walking interpolation of a point: the new (nx, ny) of a step from
  // (sx, sy) to (ex, ey) after t ms at speed v (followers and hunters walk
  // the same way).
  static void StepPoint(int32_t sx, int32_t sy, int32_t ex, int32_t ey, int32_t v, uint32_t t, int32_t &nx,
                        int32_t &ny);

  // The portable bank: set while the bank was opened through the bank
  // item, with the item's index in bag 3 (each bank request then uses it).
  uint8_t PortableBank = 0;
  int32_t PortableBankIndex = 0;

private:
  // Sets out from (sx, sy) toward (x, y) in the walking pose.
  void WalkFrom(int32_t sx, int32_t sy, int32_t x, int32_t y);
  void TellFollowers(int32_t x, int32_t y, bool petAlways);
  void UpdateFollowers();
};

// The per-frame step of a character's movement-skill effects. Which effects
// a movement skill shows is not known, so it has none to step yet.
inline void ManUpdateMovementEffect(Tzu_Man & /*man*/) {}

// The game master's character display switch (command 19 toggles it). What
// the character drawing does with it is not known, so nothing reads it yet.
extern uint8_t CharacterDisplaySwitch;

// Equipment slots 1, 3 and 6 show on the body in look slots 1, 2 and 3.
void ManSetEquipLook(Tzu_Man &man, int32_t slot, uint16_t itemId, uint16_t value, uint8_t quality);
void ManClearEquipLook(Tzu_Man &man, int32_t slot);
void ManClearEquipLooks(Tzu_Man &man);
// Uses the cursor's command item on another player (cursor actions 11 and
// 18; the item's kind byte): the use request of the item's first carried
// entry, aimed at the player; the entry leaves the bag. False when none is
// carried.
bool UseItemOnPlayer(const Tzu_Man &player, int32_t action, uint8_t kind);
// The role id a command, a click or a fight click on the character selects,
// or -1.
int32_t ManTargetId(const Tzu_Man &man);
int32_t ManClickTargetId(const Tzu_Man &man);
int32_t ManStateTargetId(const Tzu_Man &man);
int32_t ManOwnCommandId(const Tzu_Man &man);

// A shared character picture that is decoded on its first draw: most of them
// (crowns, rings, badges, the flashing overlays) show only over a few
// special characters, and decoding them all with the manager held megabytes
// that a town without those characters never shows. A missing package or
// entry leaves it empty, and it is not looked for again.
class TManPicture {
public:
  // Names where the picture is: an entry of a package below the data root,
  // tried in a second package when the first lacks it; keyed pictures are
  // drawn colour-keyed with key 0.
  void Bind(std::string package, std::string entry, bool keyed, std::string secondPackage = {});
  // The picture, decoded now when this is its first use.
  const Tzu_Mem8bit &Get() const;
  bool Decoded() const { return tried_; }

private:
  std::string package_, secondPackage_, entry_;
  bool keyed_ = false;
  mutable bool tried_ = false;
  mutable Tzu_Mem8bit picture_;
};

// Everyone visible on the map; slot 0 is the own character.
class Tzu_ManManager {
public:
  static constexpr int32_t kSlots = 2800;

  // Loads the shared pictures; all slots empty.
  Tzu_ManManager();
  ~Tzu_ManManager();
  Tzu_ManManager(const Tzu_ManManager &) = delete;
  Tzu_ManManager &operator=(const Tzu_ManManager &) = delete;

  int32_t IndexOfId(int32_t roleId) const;
  // The character at a slot, nil when the slot is outside the used range.
  Tzu_Man *GetMan(int32_t slot) const;
  // The character of a role id, nil when nobody on the map has it.
  Tzu_Man *FindMan(int32_t roleId) const;
  // The slot for a role id: (free, slot) at the first empty slot, (taken,
  // slot) at the first slot holding the id. Searches every used slot for
  // the id before it takes a hole, so one id never gets two characters.
  // Past the last slot it raises ERangeError.
  void FindSlot(int32_t roleId, bool &isFree, int32_t &slot) const;
  // The slot of the id; a new character when it is not held. A 2801st
  // character is refused: logged, ERangeError raised.
  int32_t AddMan(int32_t roleId);
  void RemoveMan(int32_t roleId);
  void SaveOwnAndClear();
  // Keeps the own character's horse (kind, name, food, value, whether he
  // rides it, and the role's horse attack) for the next ReAddOwn, which
  // seats it again; nothing without an own character on a horse.
  void KeepOwnHorse();
  void ReAddOwn(int32_t x, int32_t y);
  int32_t OwnWalkDirection() const;
  void CollectForDrawList(int32_t viewX, int32_t viewY);
  void CollectCartPassengers(int32_t viewX, int32_t viewY);
  void CollectShipPassengers(int32_t viewX, int32_t viewY);
  // The own character's partner stands near it and has not been greeted
  // yet (a box of 130 x 115 pixels each way on kind 0, else 100 x 75).
  bool PartnerComesNear(const Tzu_Man &m, int32_t kind) const;
  // Fills ids[0..count-1]; an id beyond the array raises ERangeError.
  void ListNearbyIds(uint8_t &count, std::vector<int32_t> &ids, int32_t highIndex) const;
  static std::string SanitizeName(const std::string &text);
  static std::string SchoolNameOf(int32_t schoolId);
  static std::string OrgNameOf(int32_t orgId);
  void RefreshSchoolNames();
  void RefreshOrgNames();
  bool CanWalkTo(int32_t roleId);
  bool CanWalkToMan(Tzu_Man *man);
  bool IsCellOccupied(int32_t col, int32_t row) const;
  void Update();
  // Walking the own character (square-cell maps): a click, the party
  // leader's order, and the continuation of a path each frame.
  void WalkToClick16(int32_t x, int32_t y);
  void WalkToClick20(int32_t x, int32_t y);
  void FollowLeader16(int32_t x, int32_t y);
  void FollowLeader20(int32_t x, int32_t y);
  // Walking on the diamond grids of headquarters and house maps (kinds 6
  // and 8): an A* route smoothed by lines of sight into waypoints.
  void WalkOnDiamondMap(int32_t x, int32_t y);
  void FollowLeaderDiamond(int32_t x, int32_t y);
  void ContinuePathWalk();
  // The leap on 16-pixel maps: the reach of the movement skill (0 with the
  // line "轻功等级不足"), the cells within reach, and the leap to a clicked
  // cell (request 159/7 within reach).
  uint8_t LeapReachFromSkill();
  void DrawLeapRange(int32_t vx, int32_t vy);
  void LeapToClick(int32_t x, int32_t y);
  // Forgets a known-player record that is being freed.
  void ForgetPlayer(const Tzu_Player *player);

  // ---- effects and lift-off ------------------------------------------------
  // The item-hit and skill-hit effects of the character in a slot (0..2799,
  // else ERangeError) with the current effect variant.
  void StartItemHitEffect(int32_t slot);
  void StartSkillHitEffect(int32_t slot);
  // The mark effect of the character of a role id (nothing when not held).
  void StartMarkEffect(int32_t roleId);
  void StopMarkEffect(int32_t slot);
  // The eight points the lift-off circles through around (x, y), on the
  // ground plane of the scene projection (a point outside 0..65535 raises
  // ERangeError).
  void ComputeLiftPoints(int32_t slot, int32_t x, int32_t y);
  // One character takes the lift-off pose and waits for its partner.
  void StartLift(int32_t slot);
  // The two characters rise together (the one already in the pose leads).
  void JoinLift(int32_t roleA, int32_t roleB);
  // Both come down, or the lift-off stops at once when one was not lifting.
  void EndLift(int32_t roleA, int32_t roleB);
  // Clears the lift-off bit and every lift-off field.
  void StopLift(int32_t slot);

  // ---- state ---------------------------------------------------------------
  std::array<std::unique_ptr<Tzu_Man>, kSlots> slots;
  int32_t usedCount = 0;
  int32_t liveCount = 0;
  Tzu_Man *OwnMan = nullptr;
  // The slot of the selected character, -1 for none; the end of a field
  // battle clears it.
  int32_t SelectedMan = -1;

  // Walking the own character.
  int32_t PathWalkState = -1;
  int32_t PathTargetX = 0, PathTargetY = 0;
  int32_t PathWindowCol = 0, PathWindowRow = 0;
  int32_t PathCellSize = 16;
  uint8_t LeapMode = 0;
  uint8_t LeapReach = 0;

  // Values carried over a scene change.
  int32_t SavedSpeed = 0;
  int32_t SavedLightKind = 0;
  uint32_t SavedLightStartedAt = 0, SavedLightDuration = 0;
  int32_t SavedSkillEffectX = 0, SavedSkillEffectY = 0;
  uint8_t SavedSkillEffectTarget = 0;
  uint32_t SavedSkillEffectId = 0, SavedSkillEffectStart = 0, SavedSkillEffectDuration = 0;
  uint32_t SavedCartKind = 0, SavedMercenaryKind = 0, SavedPetKind = 0;
  std::string SavedPetName;
  // The kept horse.
  uint8_t HorseKept = 0;
  uint8_t KeptHorseKind = 0;
  std::string KeptHorseName;
  uint16_t KeptHorseFood = 0;
  int32_t KeptHorseValue = 0;
  uint8_t KeptRoleByte = 0;
  uint8_t KeptRiding = 0;

  int32_t EffectVariant = 0;

  // Animation counters with the time of their last step.
  int32_t SixStep = 0;
  uint32_t SixStepAt = 0;
  std::array<int32_t, 3> HolderFrames{5, 5, 5};
  std::array<uint32_t, 3> HolderFramesAt{};
  int32_t UnionFrame = 1;
  uint32_t UnionFrameAt = 0;
  int32_t GodFrame = 0;
  uint32_t GodFrameAt = 0;

  // Shared pictures (decoded on their first draw).
  std::array<int32_t, 8> StateIcons{};
  TManPicture CrownSmall, CrownLarge;
  std::array<TManPicture, 6> RankBadges;
  TManPicture UnionMark;
  // Loaded on first use by the lift-off and the mark effect.
  Tzu_Mem8bit LiftPicturesUpper, LiftPicturesLower;
  Tzu_Mem8bit MarkEffectPicture;
  // The hit effects' pictures by effect kind 1..10 (skill-hit 1..4, item-hit
  // 5..6), loaded on first use.
  std::array<Tzu_Mem8bit, 10> EffectPictures;
  bool ItemHitLoaded = false, SkillHitLoaded = false;
  std::array<TManPicture, 6> GodPictures;
  std::array<TManPicture, 14> FlashPictures;
  std::array<TManPicture, 10> RingPictures; // ring kinds 1..10; 1..3 stay empty
  std::array<TManPicture, 5> SinglePictures;
  struct TFlashSprite {
    TManPicture picture;
    uint8_t frameCount = 0;
    uint8_t state = 0;
    int32_t width = 0, height = 0;
    int32_t frameTime = 0;
  };
  std::array<TFlashSprite, 7> FlashSprites;
  // The six head icon strips (32-pixel frames side by side) and their shared
  // frame, advanced every 200 ms.
  std::array<TManPicture, 6> HeadIconStrips;
  int32_t HeadIconFrame = 0;
  uint32_t HeadIconFrameAt = 0;
  int32_t FirstOrgMarker = -1;
  // The face icon over a character that was greeted.
  int32_t FaceIconPicture = -1;
  Tzu_PlainPic LeapTint;

private:
  void AdvanceCounters();
  void StartToward(int32_t x, int32_t y, bool viaParty);
  void GoStraight(int32_t x, int32_t y, bool viaParty);
  void SquareWalk(int32_t x, int32_t y, int32_t cell, bool follower);
  void DiamondWalk(int32_t x, int32_t y);
};

// A colour-keyed picture of a package entry below the data root; a missing
// package or entry leaves it empty.
void LoadManPicture(const std::string &package, const std::string &entry, Tzu_Mem8bit &picture);

// ---- the travel leap ----
// Starts (on 1) or ends (on 0) a character's leap of a kind 0..3.
void ManStartSkillLeap(Tzu_Man &man, uint8_t on, uint8_t kind);
// The per-frame step of a running leap.
void ManUpdateSkillLeap(Tzu_Man &man);
// Draw a leaping character (animation state 5) instead of its body, in full
// size or at three-quarter size.
void ManDrawSkillLeap(Tzu_Man &man, int32_t vx, int32_t vy);
void ManDrawSkillLeapReduced(Tzu_Man &man, int32_t vx, int32_t vy);
// The 1-based index of a destination name in the travel table, 0 when absent.
int32_t TravelPlaceIndex(const std::string &name);
// The travel table's destination names in table order (index 1 first; an
// entry the data leaves out is empty).
const std::vector<std::string> &TravelPlaceNames();
// The answers of the destination prompt of the travel items 58117 and 48022.
void OnTravelPlaceChosen1(bool confirmed, const std::string &name);
void OnTravelPlaceChosen3(bool confirmed, const std::string &name);
// Yes/no about remembered places: tag 1 remember here, tag 2 travel there.
void OnRememberPlaceAnswer(bool confirmed, int32_t tag);

// ---- body variants and title marks ----
// The body of a transformed character (full size / three-quarter size).
void ManDrawTransformed(Tzu_Man &man, int32_t vx, int32_t vy, int32_t action);
void ManDrawTransformedReduced(Tzu_Man &man, int32_t vx, int32_t vy, int32_t action);
void ManDrawCompanion(Tzu_Man &man, int32_t vx, int32_t vy, int32_t action);
void ManDrawCarriedFigure(Tzu_Man &man, int32_t vx, int32_t vy, int32_t kind, int32_t action);
void ManDrawAttachedFigure(Tzu_Man &man, int32_t vx, int32_t vy, int32_t kind, int32_t action);
void ManDrawHeadIcon(Tzu_Man &man, int32_t vx, int32_t vy, int32_t kind);
// Ranking place 1..4 as a body of its own; reduced 0 full size, 1 reduced.
void ManDrawRankingBody(Tzu_Man &man, int32_t vx, int32_t vy, int32_t place, int32_t reduced, int32_t action);
// The honour lists of the known-player registry.
int32_t ManRankingPlace(const Tzu_Man &man, int32_t roleId);
bool ManInHonourListA(const Tzu_Man &man, int32_t roleId);
bool ManInHonourListB(const Tzu_Man &man, int32_t roleId);
bool OwnInHonourListB(const Tzu_Man &man);
bool ManInLongHonourList(const Tzu_Man &man, int32_t roleId);

// ---- effects, decorations and the stall sign ----
// The per-frame tick of the look and grade decorations and the overlays.
void ManTickDecorations(Tzu_Man &man);
bool ManWearsSpecialLook(const Tzu_Man &man);
bool ManHasGradeDecoration(const Tzu_Man &man);
// Items that may not be worn on scenes 1706..1721.
bool IsSpecialLookItem(int32_t itemId);
// The row 0..2 of the special-look table holding the id, -1 when none.
int32_t SpecialLookRow(int32_t itemId);
void ManLoadSkillAura(Tzu_Man &man);
void ManDrawSkillAura(Tzu_Man &man, int32_t vx, int32_t vy);
// Starts timed overlay 1..7 (once: it ends after one pass).
void ManStartOverlay(Tzu_Man &man, int32_t slot, bool once);
void ManTickOverlays(Tzu_Man &man);
void ManDrawOverlays(Tzu_Man &man, int32_t vx, int32_t vy);
bool ManPlayFlash(Tzu_Man &man, int32_t overlayId, int32_t value);
bool ManStopFlash(Tzu_Man &man, int32_t overlayId);
int32_t ManFlashSlot(const Tzu_Man &man, int32_t overlayId);
void ManDrawStallSign(Tzu_Man &man);

// The characters each frame, and the registry (created by the scene
// controller's world set-up, freed with the world).
extern std::unique_ptr<Tzu_ManManager> zu_ManManager;
// The own character of the people on the map, nil when there is none.
inline Tzu_Man *OwnManOnMap() { return zu_ManManager ? zu_ManManager->OwnMan : nullptr; }

// ---- helpers of the character unit -------------------------------------------

// The facing (0 up, counter-clockwise, 4 toward the viewer) of a step; a
// zero step faces 4.
// The picture name of an emote: "fce00" + (action + 1) up to action 8, else
// "fce0" + (action + 1).
std::string EmotePictureName(int32_t action);
uint8_t DirectionOfStep(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// A free spot at distance d around (x, y), tried in the preference order of
// facing f; false (x, y unchanged) when none is acceptable.
bool FindFreeSpotNear(int32_t x, int32_t y, int32_t d, uint8_t facing, int32_t &outX, int32_t &outY);
// The city of the current scene, -1 when none.
int32_t CurrentCityNumber();
std::string WordToBytes(uint16_t v);
std::string DwordToBytes(uint32_t v);
// The 32-bit value of the four bytes at a 1-based position (ERangeError past
// the end).
uint32_t BytesToDword(const std::string &s, int32_t position);
bool ItemKindInBag1(uint8_t kind);
bool ItemKindInBag2(uint8_t kind);
bool ItemKindInBag3(uint8_t kind);
bool ItemKindInBag4(uint8_t kind);
bool ItemKindInBag5(uint8_t kind);
bool ItemKindIs42(uint8_t kind);
// kind 1: byte a is 0 or a blank; kind 2: (a, b) is one of the 60 blank
// codes; other kinds false. IsBlankCodeOf56 tests the first 56 only.
bool IsBlankCode(int32_t kind, uint8_t a, uint8_t b);
bool IsBlankCodeOf56(uint8_t a, uint8_t b);
int32_t MoodOfValue(int32_t v);
bool FlagIsOne(uint8_t b);
std::string FormatItemLinks(const std::string &text, bool check);

} // namespace zu
