/*
 * Loads three count-prefixed record tables and decodes two lists from server answers. The file
 * tables share one reader that copies whole records; each manager then adds its own step: effect
 * texts become number pairs, the highest reward day is found, or place names are converted. The
 * sync lists live in globals that a decoder replaces as a whole, while the flags in TRole_SyncInfo
 * tell whether an answer has arrived since the last Reset.
 */
#include "data/tables/zu_effecttable.h"

#include <algorithm>
#include <array>

#include "base/pstring.h"
#include "data/tables/zu_datafile.h"
#include "net/netcommon.h"
#include "net/nettext.h"
#include "platform/files.h"
#include "text/tgbbig5convert.h"

namespace zu {

std::vector<SyncPair> zu_SyncPairs;
std::vector<THob_Bracket> zu_SyncBrackets;
std::unique_ptr<TEffectTBManager> EffectTBManager;
std::unique_ptr<TDayLoginItemTBManager> DayLoginItemTBManager;
std::unique_ptr<TPlugIn_Common> PlugIn_Common;

namespace {

// The position in this list is the code written into the effect records, so the order must not
// change: "AddMaxLife" is 5.
const std::array<const char *, 29> kKeywords{
    "nil",
    "NewKuangBaoDan",
    "SuperKuangBaoDan",
    "NewTieJiaDan",
    "SuperTieJiaDan",
    "AddMaxLife",
    "AddNowLife",
    "ChangeBody",
    "AddFightExpRate",
    "AddPotentRate",
    "JinGeTieMa",
    "LiuYangZhengQi",
    "ChangeTrainWuGongState",
    "AddTrainWuGongExp",
    "ResistCondition",
    "OddsResistLv",
    "OddsResistValue",
    "ReliefDamageValue",
    "ReliefDamageRate",
    "ReliefDamageMaxValue",
    "KaiTypeAddDefendValue",
    "KaiTypeAddAttackValue",
    "Wugon_HuaXueValue",
    "Wugon_HuaXueRate",
    "Wugon_HuaneiValue",
    "Wugon_HuaneiRate",
    "CheckMaxLife",
    "CheckPlayTime",
    "CheckPlayTimeLowTo",
};

// Field `index` (from 1) of `text` split at `sep`; empty past the last one.
std::string_view Field(std::string_view text, char sep, int index) {
  // Each pass drops one field with its separator: for "a;b;c" and index 3, two passes leave "c".
  for (int i = 1; i < index; ++i) {
    auto at = text.find(sep);
    if (at == std::string_view::npos)
      return {};
    text.remove_prefix(at + 1);
  }
  return text.substr(0, text.find(sep));
}

// A count-prefixed file of fixed records: an int32 count, then the records.
// The count is bounded by the records the file really holds.
template <typename Rec> std::vector<Rec> ReadCountedRecords(std::string_view file) {
  std::vector<Rec> out;
  if (file.size() < 4)
    return out;
  int32_t count = static_cast<int32_t>(GetU32LE(file.data()));
  std::size_t whole = (file.size() - 4) / Rec::kSize;
  // The sign is tested before the cast, since a negative count would turn into a huge unsigned one
  // and let every record in. A 100-byte file of 16-byte records holds 6 whole ones, so a count of
  // 10 gives 6.
  std::size_t n = count <= 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(count), whole);
  out.resize(n);
  for (std::size_t i = 0; i < n; ++i)
    out[i].assign(file.data() + 4 + i * Rec::kSize);
  return out;
}

// 193, 6 and the list asked for (1 the pairs, 2 the brackets).
std::string SyncListRequest(int32_t list) {
  TNetCommon_Write w;
  w.WriteCode(193);
  w.WriteByte(6);
  w.WriteByte(list);
  return w.GetData();
}

} // namespace

std::size_t EffectRecord::textOffset(int list) {
  static const std::size_t offsets[4] = {652, 913, 1169, 1425};
  if (list < 1 || list > 4)
    throw ERangeError("effect list " + std::to_string(list));
  return offsets[list - 1];
}

// A pair takes 8 bytes, the code and then the value, so pair 3 of list 2 lies at 1761 + 24 = 1785.
// The starts are not evenly spaced: four bytes separate lists 2 and 3.
std::size_t EffectRecord::pairOffset(int list, int i) {
  static const std::size_t offsets[4] = {1697, 1761, 1829, 1893};
  if (list < 1 || list > 4 || i < 0 || i > 7)
    throw ERangeError("effect pair outside its list");
  return offsets[list - 1] + 8 * static_cast<std::size_t>(i);
}

std::string EffectRecord::listText(int list) const { return shortString(textOffset(list), list == 1 ? 260 : 255); }

// An unknown word gets 0, the same code as "nil", so callers can't tell the two apart.
int TEffectTBManager::KeywordCode(std::string_view text) {
  for (std::size_t i = 0; i < kKeywords.size(); ++i)
    if (text == kKeywords[i])
      return static_cast<int>(i);
  return 0;
}

// Parses each list text into the pair area of the same record. "AddMaxLife:50;AddNowLife:20"
// becomes (5, 50) and (6, 20) with a count of 2. Items after the eighth are ignored.
void TEffectTBManager::LoadFrom(std::string_view file) {
  records_ = ReadCountedRecords<EffectRecord>(file);
  for (EffectRecord &r : records_) {
    for (int list = 1; list <= 4; ++list) {
      // The fields below are views into this string, so it has to outlive them.
      std::string text = r.listText(list);
      int count = 0;
      for (int i = 1; i <= 8; ++i) {
        std::string_view item = Field(text, ';', i);
        // An empty item ends the list even when more text follows: "AddMaxLife:50;;AddNowLife:20"
        // gives one pair.
        if (item.empty())
          break;
        int code = KeywordCode(Field(item, ':', 1)) & 0x7F;
        int32_t value = StrToIntDef(Field(item, ':', 2), 0);
        std::size_t at = EffectRecord::pairOffset(list, count);
        r.setI32(at, code);
        r.setI32(at + 4, value);
        ++count;
      }
      // The four counts sit side by side from 1681. Pair places beyond the count keep the file's
      // bytes, so readers must stop at the count.
      r.setI32(1681 + 4 * static_cast<std::size_t>(list - 1), count);
    }
  }
}

// On failure the records of an earlier load stay in place.
bool TEffectTBManager::Load(const std::string &path) {
  auto file = ReadWholeFile(path);
  if (!file)
    return false;
  LoadFrom(*file);
  return true;
}

// With duplicate ids the first record wins. The pointer refers into the table and must not be kept
// across a load.
const EffectRecord *TEffectTBManager::FindEffect(int32_t id) const {
  for (const EffectRecord &r : records_)
    if (r.effectId() == id)
      return &r;
  return nullptr;
}

void TDayLoginItemTBManager::LoadFrom(std::string_view file) {
  records_ = ReadCountedRecords<DayLoginRecord>(file);
  // Starting again from 0 keeps a longer, earlier table from leaving its last day behind.
  maxDay_ = 0;
  for (const DayLoginRecord &r : records_)
    maxDay_ = std::max(maxDay_, static_cast<int>(r.day()));
}

bool TDayLoginItemTBManager::Load(const std::string &path) {
  auto file = ReadWholeFile(path);
  if (!file) {
    ShowDataFileMessage("DayLoginItem.Dat Not Found");
    // Unlike the move map, a missing file here also drops what an earlier load brought in.
    records_.clear();
    maxDay_ = 0;
    return true;
  }
  LoadFrom(*file);
  return true;
}

const DayLoginRecord *TDayLoginItemTBManager::FindDay(int32_t day) const {
  // Day 0 means no day, so a record with a zero day is not handed out as a reward.
  if (day == 0)
    return nullptr;
  for (const DayLoginRecord &r : records_)
    if (r.day() == day)
      return &r;
  return nullptr;
}

// For 0x1234, low becomes 0x34 and high 0x12.
void TDayLoginItemTBManager::SplitWord(uint16_t value, uint8_t &low, uint8_t &high) {
  low = static_cast<uint8_t>(value);
  high = static_cast<uint8_t>(value >> 8);
}

void TPlugIn_Common::LoadFrom(std::string_view file) {
  records_ = ReadCountedRecords<MoveMapRecord>(file);
  // The records were just copied from the file, so a repeated load converts each name from its
  // stored form and not from an already converted one.
  for (MoveMapRecord &r : records_)
    r.setShortString(5, 255, SimplifiedSystem ? r.mapName() : TGBBIG5Convert::GbToBig5(r.mapName()));
}

bool TPlugIn_Common::LoadMoveMap(const std::string &path) {
  auto file = ReadWholeFile(path);
  if (!file) {
    ShowDataFileMessage("PlugIn_MoveMap.dat Not Found");
    return true;
  }
  LoadFrom(*file);
  return true;
}

int PairListCount() { return static_cast<int>(zu_SyncPairs.size()); }

std::string TRole_SyncInfo::BuildPairRequest() { return SyncListRequest(1); }

std::string TRole_SyncInfo::BuildBracketRequest() { return SyncListRequest(2); }

// An empty payload changes neither list nor flag, but a count of zero is a real answer: it empties
// the list and sets the flag.
void TRole_SyncInfo::DecodePairs(std::string_view payload) {
  if (payload.empty())
    return;
  TNetCommon_Read r;
  r.SetData(payload);
  uint16_t n = r.ReadWord();
  std::vector<SyncPair> pairs;
  // A count larger than the payload can hold stops at the payload's end.
  for (uint16_t i = 0; i < n && !r.AtEnd(); ++i) {
    SyncPair p;
    p.a = r.ReadWord();
    p.b = r.ReadWord();
    pairs.push_back(p);
  }
  // The global list changes only here, after the loop, so the old pairs stay in place while the
  // new ones are read.
  zu_SyncPairs = std::move(pairs);
  receivedPairs = true;
}

void TRole_SyncInfo::DecodeBrackets(std::string_view payload) {
  if (payload.empty())
    return;
  TNetCommon_Read r;
  r.SetData(payload);
  auto cut = [](std::string s) {
    if (s.size() > 30)
      s.resize(30);
    return s;
  };
  std::vector<THob_Bracket> brackets;
  // The bracket count is one byte, while the series and entry counts inside are 16-bit words.
  // Every level also stops at the payload's end, so an oversized count can't keep the loops
  // running.
  uint8_t nb = r.ReadByte();
  for (uint8_t b = 0; b < nb && !r.AtEnd(); ++b) {
    THob_Bracket bracket;
    bracket.name = cut(r.ReadString());
    uint16_t ns = r.ReadWord();
    for (uint16_t s = 0; s < ns && !r.AtEnd(); ++s) {
      THob_Series series;
      series.name = cut(r.ReadString());
      uint16_t ne = r.ReadWord();
      for (uint16_t e = 0; e < ne && !r.AtEnd(); ++e) {
        THob_SeriesEntry entry;
        entry.a = r.ReadWord();
        entry.b = r.ReadWord();
        series.entries.push_back(entry);
      }
      bracket.series.push_back(std::move(series));
    }
    brackets.push_back(std::move(bracket));
  }
  zu_SyncBrackets = std::move(brackets);
  receivedBrackets = true;
}

// Clears the flags alone; the lists keep their old contents until the next answer replaces them.
void TRole_SyncInfo::Reset() {
  receivedPairs = false;
  receivedBrackets = false;
}

} // namespace zu
