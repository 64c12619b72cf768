/*
 * Loads the event scripts of maps and the texts they show. Constructing the pack opens its
 * packages and unpacks two text collections, which GetText then searches and unscrambles one text
 * at a time. LoadScript replaces the current script: it fetches a map's block, unpacks it and has
 * ReadScript fill three fixed tables of events, conditions and effects. Events refer to the other
 * two tables by index, so a script is accepted only when these indices fit; otherwise the tables
 * are left empty. Records are reused from script to script, which is why each is cleared before it
 * is filled.
 */
#include "scene/tdul_eventpack.h"

#include <zlib.h>

#include <algorithm>

#include "base/errors.h"
#include "base/le.h"
#include "base/pstring.h"
#include "data/tfilelog.h"
#include "platform/msgbox.h"
#include "res/lzss.h"
#include "res/zu_file.h"
#include "scene/tdul_check.h"
#include "world/map/scene_package.h"

namespace zu {

std::unique_ptr<TDul_EventPack> Dul_Event;

// ---- TDul_War ----

TDul_War::TDul_War() : Texts1(1), Texts2(1) {}

// The event indices go to -1 because 0 is a valid index. Both text lists end up empty, whereas a
// newly constructed war holds one default entry in each.
void TDul_War::Clear() {
  Byte4 = 0;
  Value = 0;
  Byte12 = 0;
  Byte13 = 0;
  Texts1.clear();
  Texts2.clear();
  Value22 = 0;
  Enemies.clear();
  WinEvent = -1;
  LoseEvent = -1;
}

void TDul_War::Assign(const TDul_War &source) { *this = source; }

// ---- TDul_Effect ----

void TDul_Effect::Clear() {
  ItemEntries.clear();
  Kind = 0;
  AttrEntries.clear();
  Option1 = 0;
  Option2 = 0;
  War.Clear();
  Value1 = 0;
  Value2 = 0;
  SkillEntries.clear();
  TargetScene = -1;
  TargetX = 0;
  TargetY = 0;
  TargetByte = 0;
  Value3 = -1;
  Value4 = -1;
  Flag13 = true;
  IntList1.clear();
  IntList2.clear();
  Pairs.clear();
}

// Copies the whole record first, Index included, and sets EventIndex afterwards because the copy
// would overwrite it.
void TDul_Effect::AssignFrom(const TDul_Effect &source, int32_t eventIndex) {
  *this = source;
  EventIndex = eventIndex;
}

// ---- TDul_Event, TDul_Condition ----

void TDul_Event::Clear() {
  Conditions.clear();
  Status = true;
  Label.fill(0);
  Effects.clear();
}

// These defaults matter after loading too: ScriptReader fills only the fields that belong to the
// condition's kind, and the others keep what is set here.
void TDul_Condition::Clear() {
  Extra = 0;
  Kind = 0;
  FromTime.fill(255);
  ToTime.fill(255);
  Worn.fill(0);
  Compare = -1;
  SubKind = 0;
  Compare2 = -1;
  Value = 0;
  Mode = -1;
  Value2 = 0;
  ItemChecks.clear();
  AttrChecks.clear();
  SkillChecks.clear();
}

template <typename T, int32_t N> size_t TDul_TableOf<T, N>::Checked(int32_t index) {
  if (index < 0 || index >= N)
    throw ERangeError("script record " + IntToStr(index) + " outside 0.." + IntToStr(N - 1));
  return static_cast<size_t>(index);
}

// The member template is defined in this source file, so other files can link against it only for
// the types instantiated here. A table of another type or size needs its own line.
template class TDul_TableOf<TDul_Effect, 3200>;
template class TDul_TableOf<TDul_Condition, 2048>;
template class TDul_TableOf<TDul_Event, 2048>;

// Looks at the first effect only: a scene change that comes later in the list is not found. A
// result of 0 stands for no scene change.
int32_t TDul_EventTable::GetSceneChangeTarget(int32_t eventIndex) const {
  if (eventIndex < 0 || eventIndex >= kCapacity || !EffectSource)
    return 0;
  const TDul_Event &e = Item(eventIndex);
  // An event without effects leads nowhere.
  if (e.Effects.empty() || e.Effects[0] < 0 || e.Effects[0] >= TDul_EffectTable::kCapacity)
    return 0;
  const TDul_Effect &first = EffectSource->Item(e.Effects[0]);
  return first.Kind == 3 ? first.TargetScene : 0;
}

// ---- texts ----

std::string UnscrambleText(const std::string &text) {
  std::string out = text;
  const size_t n = text.size();
  // Positions count from 1 in the stored form: position i is index i - 1.
  if (n % 2 == 1) {
    // Bytes at even indices swap ends and are XORed with the key; those at odd indices stay. With
    // five bytes, out[0], out[2] and out[4] come from text[4], text[2] and text[0]. Reading from
    // text and not from out keeps bytes already written from being used again.
    for (size_t i = 1; i <= n; i += 2)
      out[i - 1] = static_cast<char>(static_cast<uint8_t>(text[n - i]) ^ kEventTextKey);
  } else {
    // With an even length the pairs are written from both ends. Six bytes swap 0 with 5 and 2 with
    // 3, while 1 and 4 stay as they are. In both branches a second pass restores the input.
    for (size_t i = 1; i <= n / 2; i += 2) {
      out[i - 1] = static_cast<char>(static_cast<uint8_t>(text[n - i]) ^ kEventTextKey);
      out[n - i] = static_cast<char>(static_cast<uint8_t>(text[i - 1]) ^ kEventTextKey);
    }
  }
  return out;
}

std::string MapEntryName(int32_t mapNumber) {
  std::string s = IntToStr(mapNumber);
  // Map 7 gives "0007"; a number of four or more digits is left as it is.
  while (s.size() < 4)
    s.insert(s.begin(), '0');
  return s;
}

namespace {

// The unpacked texts are held in memory for the whole world stage; a larger
// announced size is refused rather than allocated.
constexpr uint32_t kMaxTextBytes = 64u << 20;
// A script body larger than this is refused (the largest fill the tables
// with a few megabytes).
constexpr int32_t kMaxScriptBytes = 16 << 20;

std::unique_ptr<Tzu_MrgFile> OpenEventPackage(const std::string &path) {
  return OpenScenePackage(path, "TDul_EventPack");
}

// A null package, an unknown name and an entry without bytes all give an empty vector; LoadScript
// relies on this to fall back to its second package.
std::vector<uint8_t> EntryOf(Tzu_MrgFile *package, const std::string &name) {
  if (!package)
    return {};
  const int32_t entry = package->IndexOf(name);
  return entry < 0 ? std::vector<uint8_t>() : package->ReadEntry(entry);
}

// Inflates a gzip member or a zlib stream into exactly `size` bytes.
bool Inflate(const uint8_t *packed, size_t packedSize, std::string &out, size_t size) {
  out.assign(size, '\0');
  z_stream z{};
  // Window bits of 15 plus 32 make zlib detect a gzip or zlib header by itself.
  if (inflateInit2(&z, 15 + 32) != Z_OK)
    return false;
  z.next_in = const_cast<Bytef *>(packed);
  z.avail_in = static_cast<uInt>(packedSize);
  z.next_out = reinterpret_cast<Bytef *>(out.data());
  z.avail_out = static_cast<uInt>(size);
  // The whole output buffer is there from the start, so one Z_FINISH call must reach the end of
  // the stream. A stream that is cut short or longer than announced ends with another code and is
  // refused.
  int rc = inflate(&z, Z_FINISH);
  const size_t produced = size - z.avail_out;
  inflateEnd(&z);
  return rc == Z_STREAM_END && produced == size;
}

// Reads the script's lists; every count is checked against the bytes left.
struct ScriptReader {
  ByteReader r;
  // recordSize is the smallest size a record can have, and it must not be 0. With 100 bytes left
  // and records of 26, at most 3 are accepted, since 4 would need 104. This bounds the resize in
  // List before any memory is taken.
  bool Count(int32_t &n, size_t recordSize) {
    n = r.i32();
    if (!r.ok() || n < 0 || static_cast<size_t>(n) > r.remaining() / recordSize) {
      r.skip(r.remaining() + 1); // marks the reader as failed
      return false;
    }
    return true;
  }
  // A counted list of records of `recordSize` bytes each, read by `read`.
  template <typename T, typename F> bool List(std::vector<T> &v, size_t recordSize, F read) {
    int32_t n = 0;
    if (!Count(n, recordSize))
      return false;
    v.resize(static_cast<size_t>(n));
    for (T &e : v)
      read(e);
    return r.ok();
  }
  bool Ints(std::vector<int32_t> &v) {
    return List(v, 4, [this](int32_t &x) { x = r.i32(); });
  }
  bool IdValues(std::vector<TDul_IdValue> &v) {
    return List(v, 6, [this](TDul_IdValue &e) {
      e.id = r.u16();
      e.value = r.i32();
    });
  }
  bool Skills(std::vector<TDul_SkillEntry> &v) {
    return List(v, 10, [this](TDul_SkillEntry &e) {
      e.id = r.u16();
      e.level = r.u32();
      e.spare = r.u32();
    });
  }
  // Tagged lists until the tag 255: 0 items, 1 martial arts, 2 attributes.
  bool Tagged(std::vector<TDul_IdValue> &items, std::vector<TDul_SkillEntry> &skills,
              std::vector<TDul_IdValue> &attrs) {
    // Every pass consumes at least the tag byte, so the loop ends at 255 or when the data runs
    // out. A tag that comes twice replaces the earlier list, because List resizes and refills the
    // vector.
    for (;;) {
      const uint8_t tag = r.u8();
      if (!r.ok())
        return false;
      if (tag == 255)
        return true;
      if ((tag == 0 && !IdValues(items)) || (tag == 1 && !Skills(skills)) || (tag == 2 && !IdValues(attrs)))
        return false;
    }
  }
  bool WarTexts(std::vector<TDul_WarText> &v) {
    return List(v, 15, [this](TDul_WarText &t) {
      t.b0 = r.u8();
      t.w1 = r.i16();
      t.v3 = r.i32();
      t.v7 = r.i32();
      t.v11 = r.i32();
    });
  }
  bool Enemies(std::vector<TDul_WarEnemy> &v) {
    return List(v, 26, [this](TDul_WarEnemy &e) {
      e.id = r.i16();
      const uint8_t len = r.u8();
      e.name = r.bytes(20);
      // The name takes up 20 bytes whatever its length, so all are read and then cut: a length of
      // 5 keeps five bytes, and 30 is held to 20.
      e.name.resize(std::min<size_t>(len, 20));
      e.b23 = r.u8();
      e.b24 = r.u8();
      e.b25 = r.u8();
    });
  }

  // Records carry no length of their own, so each case must read exactly the bytes of its kind;
  // one field too many or too few shifts everything after it. A kind not listed has no data beyond
  // the kind byte. The caller clears the record first.
  bool Condition(TDul_Condition &c) {
    c.Kind = r.u8();
    switch (c.Kind) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 11:
    case 12:
    case 13:
    case 14:
      c.Extra = r.u8();
      return Tagged(c.ItemChecks, c.SkillChecks, c.AttrChecks);
    case 5:
      c.Extra = r.u8();
      for (int16_t &w : c.Worn)
        w = r.i16();
      break;
    case 6:
      r.read(c.FromTime.data(), 5);
      r.read(c.ToTime.data(), 5);
      break;
    case 7:
      c.Compare = r.i32();
      c.SubKind = r.i32();
      c.Compare2 = r.i32();
      c.Value = r.i32();
      c.Mode = r.i32();
      c.Value2 = r.i32();
      break;
    case 8:
      c.Extra = r.u8();
      return IdValues(c.AttrChecks);
    case 9:
      c.Extra = r.u8();
      break;
    case 10:
    case 20:
      c.SubKind = r.i32();
      break;
    case 15:
      c.SubKind = r.i32();
      c.Value = r.i32();
      c.Value2 = r.i32();
      break;
    case 16:
    case 17:
    case 18:
    case 19:
    case 21:
    case 27:
    case 28:
      c.Value = r.i32();
      c.Value2 = r.i32();
      break;
    case 22:
      c.SubKind = r.i32();
      c.Compare = r.i32();
      c.Value = r.i32();
      break;
    case 23:
    case 24:
    case 25:
    case 26:
      return IdValues(c.AttrChecks);
    case 31:
      c.SubKind = r.i32();
      c.Compare2 = r.i32();
      c.Value = r.i32();
      break;
    case 32:
      c.SubKind = r.i32();
      c.Compare2 = r.i32();
      c.Value = r.i32();
      c.Mode = r.i32();
      c.Value2 = r.i32();
      break;
    default:
      break;
    }
    return r.ok();
  }

  // Follows the same rule as Condition: the kind byte fixes the layout, and fields that are not
  // read keep their cleared values. The order of the reads is the stored order and cannot be
  // rearranged.
  bool Effect(TDul_Effect &e) {
    e.Kind = r.u8();
    switch (e.Kind) {
    case 1:
    case 21:
      return Ints(e.IntList1);
    case 2:
      e.War.Value = r.i32();
      e.War.WinEvent = r.i32();
      e.War.LoseEvent = r.i32();
      e.War.Byte4 = r.u8();
      e.War.Byte12 = r.u8();
      if (!Enemies(e.War.Enemies))
        return false;
      e.War.Byte13 = r.u8();
      e.War.Value22 = r.i32();
      return WarTexts(e.War.Texts1) && WarTexts(e.War.Texts2);
    case 3:
      e.TargetScene = r.i32();
      e.TargetX = r.i32();
      e.TargetY = r.i32();
      e.TargetByte = r.u8();
      break;
    case 4:
    case 5:
      e.Option1 = r.u8();
      e.Option2 = r.u8();
      return Tagged(e.ItemEntries, e.SkillEntries, e.AttrEntries);
    case 9:
      e.Value2 = r.i32();
      return List(e.Pairs, 8, [this](TDul_Pair &p) {
        p.textId = r.i32();
        p.eventIndex = r.i32();
      });
    case 10:
    case 14:
    case 18:
    case 19:
    case 20:
    case 22:
    case 23:
      e.Value2 = r.i32();
      break;
    case 11:
    case 36:
      e.Value1 = r.i32();
      break;
    case 13:
      e.Value3 = r.i32();
      e.Value4 = r.i32();
      // The stored byte is inverted: 0 means true, which is also the value Clear gives.
      e.Flag13 = r.u8() == 0;
      break;
    case 16:
      return Ints(e.IntList2);
    case 25:
    case 26:
      e.Value2 = r.i32();
      // These kinds borrow the two event indices of the war record; its other fields stay cleared.
      e.War.WinEvent = r.i32();
      e.War.LoseEvent = r.i32();
      break;
    case 27:
    case 34:
      // Value2 is stored before Value1 here, the reverse of kinds 29, 30, 31 and 35.
      e.Value2 = r.i32();
      e.Value1 = r.i32();
      break;
    case 28:
      return IdValues(e.AttrEntries);
    case 29:
    case 30:
    case 31:
    case 35:
      e.Value1 = r.i32();
      e.Value2 = r.i32();
      break;
    case 32:
      e.Value2 = r.i32();
      return Ints(e.IntList2);
    default:
      break;
    }
    return r.ok();
  }
};

} // namespace

// ---- TDul_EventPack ----

TDul_EventPack::TDul_EventPack()
    : CurrentCondition(std::make_unique<TDul_Condition>()), SpareEffect(std::make_unique<TDul_Effect>()) {
  // Points into this same object, so GetSceneChangeTarget works only while the pack lives at this
  // address.
  EventTable.EffectSource = &EffectTable;
  EvtPackage2 = OpenEventPackage("pic\\EvtMrg2.mrg");
  EvtPackage3 = OpenEventPackage("pic\\EvtMrg3.mrg");
  TextPackage = OpenEventPackage("pic\\TextMrg.mrg");
  TextPackage2 = OpenEventPackage("pic\\TextMrg2.mrg");
  const std::vector<uint8_t> text2 = EntryOf(TextPackage2.get(), "Text2");
  if (!text2.empty() && !ReadTexts(text2, TextIndex2, TextData2))
    WriteTraceLog("TDul_EventPack.Create(Text2)! the texts are refused");
  const std::vector<uint8_t> text = EntryOf(TextPackage.get(), "Text");
  if (!text.empty() && !ReadTexts(text, TextIndex, TextData))
    WriteTraceLog("TDul_EventPack.Create(Text)! the texts are refused");
  Dul_Check = std::make_unique<TDul_Check>();
  Busy = Fired = AwaitingServer = CloseFight = false;
  WaitSince = 0;
}

TDul_EventPack::~TDul_EventPack() { Dul_Check.reset(); }

// The entry holds three 32-bit numbers, then n index records of 10 bytes, then the packed stream.
// With n 3, the index spans bytes 12 to 42 and the stream starts at 42. On failure both outputs
// are empty.
bool TDul_EventPack::ReadTexts(const std::vector<uint8_t> &entry, std::vector<RDul_TextEntry> &index,
                               std::string &data) {
  index.clear();
  data.clear();
  ByteReader r(entry.data(), entry.size());
  const uint32_t unpacked = r.u32();
  const uint32_t packed = r.u32();
  const uint32_t n = r.u32();
  if (!r.ok() || unpacked > kMaxTextBytes || n > r.remaining() / 10)
    return false;
  index.resize(n);
  for (RDul_TextEntry &e : index) {
    e.textId = r.u32();
    e.length = r.u16();
    e.offset = r.u32();
  }
  // The packed size is compared with the bytes left first, so Inflate is not told to read past the
  // entry.
  if (packed > r.remaining() || !Inflate(r.cursor(), packed, data, unpacked)) {
    index.clear();
    data.clear();
    return false;
  }
  return true;
}

// TextIndex2 takes precedence over TextIndex, and the first entry with the id wins. An id found
// there with a bad range gives an empty text without a look into the other collection. Negative
// and unknown ids also read as empty.
std::string TDul_EventPack::GetText(int32_t textId) const {
  if (textId < 0)
    return {};
  const auto lookUp = [textId](const std::vector<RDul_TextEntry> &index, const std::string &data, std::string &out) {
    for (const RDul_TextEntry &e : index) {
      if (e.textId != static_cast<uint32_t>(textId))
        continue;
      // A text outside the unpacked data reads as empty.
      if (e.offset > data.size() || e.length > data.size() - e.offset)
        out.clear();
      else
        out = UnscrambleText(data.substr(e.offset, e.length));
      return true;
    }
    return false;
  };
  std::string text;
  if (!lookUp(TextIndex2, TextData2, text))
    lookUp(TextIndex, TextData, text);
  return text;
}

void TDul_EventPack::ClearScript() {
  CurrentCondition->Clear();
  EventTable.ClearUsed();
  ConditionTable.ClearUsed();
  EffectTable.ClearUsed();
}

// EvtPackage3 takes precedence over EvtPackage2 for the same name. Returns true only if a script
// was found and accepted; after a false result the tables are empty.
bool TDul_EventPack::LoadScript(const std::string &name) {
  EventTable.ClearUsed();
  ConditionTable.ClearUsed();
  EffectTable.ClearUsed();
  std::vector<uint8_t> block = EntryOf(EvtPackage3.get(), name);
  if (block.empty())
    block = EntryOf(EvtPackage2.get(), name);
  bool read = false;
  if (block.empty()) {
    WriteTraceLog("TDul_EventPack.LoadScript(missing)! map=" + name);
    EventTable.Count = ConditionTable.Count = EffectTable.Count = 0;
  } else {
    bool whole = false;
    const std::vector<uint8_t> body = LzssUnpack(block, kMaxScriptBytes, whole);
    if (!whole) {
      ShowMessage("Evt express error");
      WriteTraceLog("TDul_EventPack.LoadScript(express)! map=" + name);
    }
    // Incomplete unpacking is reported but does not stop the load: ReadScript gets what was
    // unpacked and decides whether it holds a full script.
    read = ReadScript(body);
    if (!read)
      WriteTraceLog("TDul_EventPack.LoadScript(refused)! map=" + name);
  }
  // Runs after a failed load as well, so the lists are rebuilt in that case too.
  BuildObjectLists();
  return read;
}

// Reads the three lists in their stored order; once good is false, all later steps are skipped.
// The minimum of 29 bytes for an event is 20 skipped bytes, the status byte and two 4-byte list
// counts. Bytes after the effects are not looked at.
bool TDul_EventPack::ReadScript(const std::vector<uint8_t> &body) {
  ScriptReader s{ByteReader(body.data(), body.size())};
  bool good = true;
  int32_t events = 0, conditions = 0, effects = 0;
  // 1. The events.
  good = s.Count(events, 29) && events <= TDul_EventTable::kCapacity;
  for (int32_t i = 0; good && i < events; ++i) {
    TDul_Event &e = EventTable.Item(i);
    e.Clear();
    s.r.skip(20);
    e.Status = s.r.u8() == 1;
    good = s.Ints(e.Conditions) && s.Ints(e.Effects);
  }
  EventTable.Count = good ? events : 0;
  // 2. The conditions.
  good = good && s.Count(conditions, 1) && conditions <= TDul_ConditionTable::kCapacity;
  for (int32_t j = 0; good && j < conditions; ++j) {
    TDul_Condition &c = ConditionTable.Item(j);
    c.Clear();
    good = s.Condition(c);
  }
  ConditionTable.Count = good ? conditions : 0;
  // 3. The effects.
  good = good && s.Count(effects, 1) && effects <= TDul_EffectTable::kCapacity;
  for (int32_t j = 0; good && j < effects; ++j) {
    TDul_Effect &e = EffectTable.Item(j);
    e.Clear();
    // Set after Clear, which leaves Index alone, so the record does not keep the value of an
    // earlier use.
    e.Index = j;
    good = s.Effect(e);
  }
  EffectTable.Count = good ? effects : 0;
  // Every index an event names lies in its table.
  for (int32_t i = 0; good && i < events; ++i) {
    // This can only be checked now: the events come first in the data, before the number of
    // conditions and effects is known.
    const TDul_Event &e = EventTable.Item(i);
    for (int32_t c : e.Conditions)
      good = good && c >= 0 && c < conditions;
    for (int32_t f : e.Effects)
      good = good && f >= 0 && f < effects;
  }
  if (!good) {
    // The tables may be partly overwritten: they are cleared and left empty.
    EventTable.Count = std::clamp(events, 0, TDul_EventTable::kCapacity);
    // The failed step has already put its count to 0, so the announced sizes are put back for
    // ClearScript, held to the table's capacity, and all three counts return to 0 afterwards.
    ConditionTable.Count = std::clamp(conditions, 0, TDul_ConditionTable::kCapacity);
    EffectTable.Count = std::clamp(effects, 0, TDul_EffectTable::kCapacity);
    ClearScript();
    EventTable.Count = ConditionTable.Count = EffectTable.Count = 0;
  }
  return good;
}

} // namespace zu
