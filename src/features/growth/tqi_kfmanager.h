// The martial-art manager: the tables that describe the arts, the learning
// requirements, and the registry of loaded skill effects with their
// playback.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "features/growth/kf_teaching_tables.h"
#include "features/growth/tqi_kfhandle.h"

namespace zu {

class Tzu_MrgFile;
class Tzu_PlainPic;

// One 77-byte record of dat\KFAtr.dat (the fields the client reads).
struct TKFAtrRec {
  int32_t artId = 0;
  uint8_t aiByte = 0;
  uint8_t categories[3] = {0, 0, 0};
  float powerA = 0; // also the kind selector of the map and battle code
  float powerB = 0;
  float powerC = 0;
  int16_t commandValue = 0;
  uint8_t type = 0;
  uint8_t klass = 0;
  uint8_t group = 0;
};

// One 35-byte record of dat\KFName.dat: a 4-digit art id and its name.
struct TKFNameRec {
  int32_t artId = 0;
  std::string name; // at most 30 bytes
};

// One 86-byte record of dat\KFLearn.dat: what a character needs to learn a
// table art.
struct TKFLearnRec {
  uint16_t artId = 0;
  uint16_t school = 0; // 0 any school
  uint8_t sexRule = 0; // 0 male, 1 female, 2 some arts not castrated, 3 castrated
  int16_t goodEvilLow = 0, goodEvilHigh = 0;
  uint8_t excludedLifeSkill = 0;
  std::array<uint8_t, 3> lifeSkillKinds{}, lifeSkillLevels{};
  std::array<uint8_t, 2> basicKinds{};
  std::array<uint16_t, 2> basicLevels{};
  std::array<uint16_t, 3> artIds{}, artLevels{};
  std::array<uint8_t, 8> attrKinds{};
  std::array<int32_t, 8> attrValues{};
  int32_t itemLow = 0, itemHigh = 0;
};

// An effect slot of the registry: which effect (-1 free) for which owner,
// its presentation code, and the index of its loaded effect in the handle
// list (kept in the slot, so the two never drift apart).
struct TKFEffectSlot {
  int32_t EffectId = -1;
  int32_t Owner = 0;
  int32_t Code = -1;
  int32_t HandleIndex = -1;
};

class TQI_KFManager {
public:
  TQI_KFManager();
  ~TQI_KFManager();
  TQI_KFManager(const TQI_KFManager &) = delete;
  TQI_KFManager &operator=(const TQI_KFManager &) = delete;

  // Reads the name table below the data root. A missing file leaves it
  // empty (every table art then has an empty name); a file shorter than its
  // count is refused whole.
  void LoadNameTable(const std::string &root);
  bool ReadNameTable(const std::string &bytes);
  // Reads the attribute table below the data root; false when the file does
  // not exist (the start-up halts then). A damaged file leaves it empty.
  bool LoadAttrTable(const std::string &root);
  // Reads the attribute table from the file's bytes; false (an empty table
  // and a log line) when the length does not match the count.
  bool ReadAttrTable(const std::string &bytes);
  // Reads the learning table below the data root; a missing file leaves it
  // empty (every art passes the check) after a message box.
  void LoadLearnTable(const std::string &root);
  bool ReadLearnTable(const std::string &bytes);
  // The learning check of a table art: `text` stays empty when the own
  // character may learn it, else it holds the first refusal.
  void CheckLearnable(int32_t id, std::string &text) const;
  // 4- and 6-digit ids (the key of a 6-digit id being id / 100): the index
  // of the art's attribute record. 5- and 7-digit ids: the category
  // (counted from 0) of the self-created art. -1 when there is none; callers
  // test the id's class before they use the result as an index.
  int32_t FindSkillAttrIndex(int32_t id) const;
  // Bytes 76, 73 and 72 of a table art's record: 0 when the table has no
  // record; for an id of neither 4 nor 6 digits 7, 3 and 0.
  uint8_t GetSkillGroup(int32_t id) const;
  uint8_t GetSkillClass(int32_t id) const;
  uint8_t GetSkillType(int32_t id) const;
  // The power a x level^b + c of a table art; -1 when the table has no
  // record of it.
  double GetSkillPower(int32_t id, int32_t level) const;
  // The category + 1 of a self-created art (a 7-digit id is divided by 100
  // first); 0 when there is none.
  int32_t GetCreatedArtCategory(int32_t id) const;
  // Whether a text is already the name of a table art or of a self-created
  // art (compared byte for byte).
  bool IsArtNameTaken(const std::string &name) const;
  // The attribute record of a table art (4- or 6-digit id), null when the
  // table has none.
  const TKFAtrRec *FindSkillAttr(int32_t id) const;

  // The level of an art (id compared unchanged) in the own character's
  // learned arts, 0 when it is not learnt or there is no own character.
  static int32_t GetOwnSkillLevel(int32_t id);
  // The effect stage of an art: the 6-digit effect id is art x 100 + stage.
  // The own variant counts started tens of the own learnt level (1 when not
  // learnt); the other counts full tens of the given level (an id above 9999
  // is divided by 100 first). Arts without stages are always at stage 1.
  static int32_t GetOwnArtStage(int32_t art);
  static int32_t GetArtStageAtLevel(int32_t art, int32_t level);

  // The master-and-apprentice tables.
  TTeachingTables Teaching;
  std::vector<TKFAtrRec> Attrs;
  std::vector<TKFNameRec> Names;
  std::vector<TKFLearnRec> Learns;

  static constexpr int32_t kSelfCreatedCapacity = 50;

  struct TCreatedArtRec {
    uint16_t artId = 0;
    std::array<uint8_t, 4> moves{};
    std::string name;
    uint8_t category = 0; // counted from 0
    uint8_t spare = 0;    // the record's byte 3, kept only
    uint8_t sound = 0;    // the sound choice 1..120
  };

  // The self-created arts in use, in their order.
  std::vector<TCreatedArtRec> SelfCreatedArts;
  // The 24-byte created-art record of the server: art id (u16), category
  // (u8), a spare byte, the four light components, the sound choice and the
  // name (a length byte and at most 14 bytes). A longer length is cut.
  static constexpr std::size_t kCreatedArtRecordSize = 24;
  static TCreatedArtRec ReadCreatedArtRecord(const std::string &record);

  // The partners of combined skills: role id and two values each; the
  // server's count is a byte, so at most 255 are kept.
  struct TArtPartner {
    int32_t roleId = 0;
    uint16_t valueA = 0, valueB = 0;
  };
  static constexpr std::size_t kArtPartnerCapacity = 255;
  std::vector<TArtPartner> ArtPartners;

  // The display name of a martial art: 4- and 6-digit ids (a 6-digit id is
  // the art id x 100 + its stage) from the name table, 5- and 7-digit ids
  // from the self-created arts; empty for an id that names nothing.
  std::string GetSkillName(int32_t artId) const;
  // The name of a fixed special move (550000..552999) from FixedMoveNames;
  // empty for an id of that range that names no move.
  std::string GetFixedMoveName(int32_t id) const;
  // The place of a fixed special move's name in FixedMoveNames, -1 for an
  // id that names none: family id / 100 - 5500, move id mod 100.
  static int32_t FixedMoveIndex(int32_t id);

  // The names of the fixed special moves, most written as the art's name,
  // 之 and the move's name. The client carries no texts for them yet; until
  // they are supplied such a move has no name.
  static constexpr std::size_t kFixedMoveCount = 140;
  std::array<std::string, kFixedMoveCount> FixedMoveNames;

  // ---- skill effects ----

  static constexpr int32_t kScriptPackages = 10;
  static constexpr int32_t kPicturePackages = 9;
  static constexpr int32_t kSlots = 2001;
  static constexpr int32_t kRing = 2000;

  // Opens dat\KKF.dat, KKF2..10 and pic\KongFu.mrg, KongFu2..9 below the
  // root (a missing package is read as empty; a game master is told).
  void OpenEffectPackages(const std::string &root);
  // Packages held in memory (tests, benchmarks): index 0 is package 1.
  void SetScriptPackage(int32_t number, std::unique_ptr<Tzu_MrgFile> package);
  void SetPicturePackage(int32_t number, std::unique_ptr<Tzu_MrgFile> package);
  Tzu_MrgFile *ScriptPackage(int32_t number) const;
  Tzu_MrgFile *PicturePackage(int32_t number) const;

  // Loads the effect when needed and returns the index to step; `kind` tells
  // the caller how to present it. Owner tag 0 on the map, the fighter's
  // index + 1000 from the battle AI, the fighter's index from the battle
  // screen.
  int32_t LoadSkillEffect(int32_t id, int32_t &kind, int32_t owner);
  // The slot holding the effect for the owner, or -1 after reserving one.
  int32_t FindEffectSlot(int32_t id, int32_t owner);
  static int32_t GetEffectScriptId(int32_t id);
  int32_t AdjustEffectKind(int32_t id, int32_t kind) const;
  // The four light-component texts of a created art ("1" and each component
  // byte as three digits); empty texts when there is no such art.
  std::array<std::string, 4> GetCreatedArtEffectParts(int32_t artId) const;
  // Frees every loaded effect and slot and empties the picture cache.
  void ResetEffects();
  // Sets the handle count and the ring position back: every loaded effect
  // and slot is freed, the pictures stay cached.
  void ClearEffectCounters();
  // One step of a loaded effect between source and target; true at the end
  // of a pass, after which the effect starts again from frame 0. The plain
  // step draws additively, the keyed one with the colour key (the map).
  bool DrawEffectStep(int32_t sx, int32_t sy, int32_t tx, int32_t ty, int32_t handle);
  bool DrawEffectStepKeyed(int32_t sx, int32_t sy, int32_t tx, int32_t ty, int32_t handle);
  // The two halves of a frame of the calls above, for the frame loop: the
  // drawing changes nothing; the step (once a frame, after the drawing)
  // plays the frame's sounds and advances, and answers as they do.
  void DrawEffectFrame(int32_t sx, int32_t sy, int32_t tx, int32_t ty, int32_t handle, bool keyed);
  bool StepEffectFrame(int32_t sx, int32_t sy, int32_t tx, int32_t ty, int32_t handle, bool keyed);
  // The speed factor for a fighter from the speed list.
  void UpdateEffectSpeed(int32_t fighterId);
  static bool IsOnScreen(int32_t x, int32_t y);
  // The loaded effect at an index, null for an index outside the list.
  TQI_KFHandle *Handle(int32_t index) const;
  int32_t HandleCount() const { return static_cast<int32_t>(Handles.size()) + 1; }
  int32_t RingPosition() const { return ringPos_; }
  const TKFEffectSlot &Slot(int32_t i) const { return Slots.at(static_cast<std::size_t>(i)); }

  // Where effects draw: the picture composed for the screen (the scene
  // picture when null).
  Tzu_PlainPic *Canvas = nullptr;
  Tzu_PlainPic *Target() const;
  // Effect sounds go through the client's sound player with its repeat
  // guard; tests listen here instead.
  std::function<void(const std::string &wave)> SoundHook;
  void PlayEffectSound(const std::string &wave) const;
  // The per-role full-effects setting (on without settings).
  static bool FullEffects();

  // The effect speed factor (0..10, 10 normal), the server's speed list and
  // the fighter it applies to.
  uint8_t SpeedFactor = 10;
  struct TEffectSpeed {
    int32_t FighterId = 0;
    uint16_t Kind = 0, Value = 0;
  };
  std::vector<TEffectSpeed> EffectSpeeds;
  int32_t SpeedFighterId = 0;

  // The art shows above fighters: (role id, frame counter), id 0 free.
  std::array<std::pair<int32_t, int32_t>, 500> ShowEntries{};

  std::array<TKFEffectSlot, kSlots> Slots;
  std::vector<std::unique_ptr<TQI_KFHandle>> Handles;
  // Set while a loaded effect came from packages 3..10 or was assembled:
  // presentation code 9 then gives kind 5.
  bool LastReadFromUpperPackage = false;

private:
  // The index of the attribute record of a table art (4- or 6-digit id),
  // -1 for any other id or when the table has none.
  int32_t TableAttrIndex(int32_t id) const;
  // The self-created art with the id (5 digits), null when none.
  const TCreatedArtRec *FindCreatedArt(int32_t key) const;
  // Appends a new handle and returns its index.
  int32_t AddHandle();
  // Assembles the effect of a created art (7-digit id) into a new handle.
  int32_t AssembleCreatedArtEffect(int32_t id);

  std::array<std::unique_ptr<Tzu_MrgFile>, kScriptPackages> scriptPackages_;
  std::array<std::unique_ptr<Tzu_MrgFile>, kPicturePackages> picturePackages_;
  int32_t ringPos_ = 0;
  int32_t lastReserved_ = -1;
};

// Loads an action's skill effect for the owner tag and gives its range
// shape (the presentation kind); without the manager the shape stays as
// given. The battle reads its actions' shapes through it.
int32_t EffectRangeShape(int32_t art, int32_t shape, int32_t owner);

// The position (counted from 1) of the last occurrence of the one-character
// text `ch` in the text's first 255 characters, 0 when it does not occur;
// other subsystems cut a package path's base name with it.
int32_t LastCharPosition(const std::string &ch, const std::string &text);

// The effect speed override (setting\Setting.ini [KongFuFSPLV]): when 0 or
// more it replaces the speed factor at every frame advance.
int32_t EffectSpeedOverride();

extern std::unique_ptr<TQI_KFManager> QI_KFManager;

} // namespace zu
