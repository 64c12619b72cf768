// Small data tables: effects, daily-login rewards, the assistant's move-map
// places, and the two role sync lists the server sends on request.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/zu_record.h"

namespace zu {

// One effect, 1957 bytes as in the effect file, with its four attribute
// lists parsed from their texts at load time.
struct EffectRecord : FixedRecord<1957> {
  int32_t effectId() const { return i32(0); }
  int32_t effectKind() const { return i32(4); }
  std::string name() const { return shortString(74, 255); }
  // List 1..4: the text, the number of pairs (0..8) and pair i (0..7).
  std::string listText(int list) const;
  int32_t pairCount(int list) const { return i32(1681 + 4 * static_cast<std::size_t>(list - 1)); }
  int32_t pairCode(int list, int i) const { return i32(pairOffset(list, i)); }
  int32_t pairValue(int list, int i) const { return i32(pairOffset(list, i) + 4); }

  static std::size_t pairOffset(int list, int i);
  static std::size_t textOffset(int list);
};

class TEffectTBManager {
public:
  // False when the file does not exist.
  bool Load(const std::string &path);
  void LoadFrom(std::string_view file);
  const EffectRecord *FindEffect(int32_t id) const;
  static int KeywordCode(std::string_view text);
  int Count() const { return static_cast<int>(records_.size()); }
  const EffectRecord &At(int i) const { return records_.at(static_cast<std::size_t>(i)); }

private:
  std::vector<EffectRecord> records_;
};

// One daily-login reward, 16 bytes.
struct DayLoginRecord : FixedRecord<16> {
  int32_t day() const { return i32(0); }
  uint16_t itemId() const { return u16(12); }
};

class TDayLoginItemTBManager {
public:
  // A missing file is reported with a message box; the table stays empty and
  // the answer is still true, so the game goes on without the rewards.
  bool Load(const std::string &path);
  void LoadFrom(std::string_view file);
  const DayLoginRecord *FindDay(int32_t day) const;
  int MaxDay() const { return maxDay_; }
  static void SplitWord(uint16_t value, uint8_t &low, uint8_t &high);

private:
  std::vector<DayLoginRecord> records_;
  int maxDay_ = 0;
};

// One place of the assistant's move map, 414 bytes: a group flag (nonzero
// a group header, 0 a place), an index, the name, the scene and x, y.
struct MoveMapRecord : FixedRecord<414> {
  uint8_t groupFlag() const { return u8(0); }
  int32_t index() const { return i32(1); }
  void setIndex(int32_t v) { setI32(1, v); }
  std::string mapName() const { return shortString(5, 255); }
  int32_t scene() const { return i32(261); }
  int32_t x() const { return i32(265); }
  int32_t y() const { return i32(269); }
};

// The assistant's move-map table, empty after creation.
class TPlugIn_Common {
public:
  // Reads the place file; a missing file shows "PlugIn_MoveMap.dat Not
  // Found" and leaves the table as it was. True in both cases.
  bool LoadMoveMap(const std::string &path);
  // The records of a file's bytes: never more than whole records follow
  // the count, none for a negative count.
  void LoadFrom(std::string_view file);
  int Count() const { return static_cast<int>(records_.size()); }
  const MoveMapRecord &At(int i) const { return records_.at(static_cast<std::size_t>(i)); }
  MoveMapRecord &At(int i) { return records_.at(static_cast<std::size_t>(i)); }

private:
  std::vector<MoveMapRecord> records_;
};

// The table of the assistant window, created with it.
extern std::unique_ptr<TPlugIn_Common> PlugIn_Common;

// The sync lists decoded from the server's answers.
struct SyncPair {
  uint16_t a = 0; // the u16 at offset 2 of the 27-byte record
  uint16_t b = 0; // the u16 at offset 25
};
struct THob_SeriesEntry {
  uint16_t a = 0, b = 0;
};
struct THob_Series {
  std::string name; // at most 30 bytes
  std::vector<THob_SeriesEntry> entries;
};
struct THob_Bracket {
  std::string name; // at most 30 bytes
  std::vector<THob_Series> series;
};

extern std::vector<SyncPair> zu_SyncPairs;
extern std::vector<THob_Bracket> zu_SyncBrackets;
int PairListCount();

class TRole_SyncInfo {
public:
  static std::string BuildPairRequest();
  static std::string BuildBracketRequest();
  void DecodePairs(std::string_view payload);
  void DecodeBrackets(std::string_view payload);
  void Reset();

  bool receivedPairs = false;
  bool receivedBrackets = false;
};

extern std::unique_ptr<TEffectTBManager> EffectTBManager;
extern std::unique_ptr<TDayLoginItemTBManager> DayLoginItemTBManager;

} // namespace zu
