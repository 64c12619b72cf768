// The sprite entries of the three families (body, part and figure sets),
// their names and packages, and the three budgeted caches that keep one
// direction of a set unpacked per slot.
#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "base/error_log.h"
#include "base/le.h"
#include "res/lzss.h"
#include "res/tmainrole.h"
#include "res/zu_file.h"

namespace zu {

namespace {

// Turns a request for a body, part or figure in one action and direction into a slot number of the
// matching cache. The loaders try a hint table first, then LoadSet walks the slots, and on a miss
// the entry name is built and looked up in a package. A found entry passes through PlanDirection
// and Unpack, figures also through ColourFigureSet, and the cache is then trimmed if its total
// exceeds its budget. Slots, cursors and totals are shared state, and a trim can move slots, so a
// slot number may go stale with the next load or free in the same cache.
struct BodyKindInfo {
  int32_t kind;
  int package; // field index in Tmainrole::Packages
  // BodyEntryName appends the action number to this and to the shadow name, so both stop right
  // after ".cp".
  const char *body;
  const char *shadow;
  // Prefix of the part entries: the part code, ".cp" and the action number follow it.
  const char *part;
  // Two characters long, so that with a four-character part code it fills the six characters
  // PaletteKey keeps.
  const char *paletteKey;
  bool male;
  bool standardised;
};

// The kinds have gaps (9 to 20, 25 to 128, 135 to 146), so a row is found by search and not by
// index. GetPartCode tests kinds by range, so a new row needs its conditions looked at too.
constexpr BodyKindInfo kBodyKinds[] = {
    {1, 0, "role\\m10000.cp", "role\\b10s.cp", "role\\m1", "M1", true, false},
    {2, 1, "role\\m20000.cp", "role\\b20s.cp", "role\\m2", "M2", true, false},
    {3, 2, "role\\m30000.cp", "role\\b30s.cp", "role\\m3", "M3", true, false},
    {4, 3, "role\\m40000.cp", "role\\b40s.cp", "role\\m4", "M4", true, false},
    {5, 4, "role\\m50000.cp", "role\\b50s.cp", "role\\m5", "M5", true, true},
    {6, 5, "role\\m60000.cp", "role\\b60s.cp", "role\\m6", "M6", true, false},
    {7, 6, "role\\m70000.cp", "role\\b70s.cp", "role\\m7", "M7", true, false},
    {8, 7, "role\\m80000.cp", "role\\b80s.cp", "role\\m8", "M8", true, false},
    {9, 8, "role\\m90000.cp", "role\\b90s.cp", "role\\m9", "M9", true, false},
    {20, 9, "role\\b10000.cp", "role\\b100s.cp", "role\\B1", "B1", true, true},
    {21, 10, "role\\b20000.cp", "role\\b100s.cp", "role\\B2", "B2", true, true},
    {22, 11, "role\\b30000.cp", "role\\b100s.cp", "role\\B3", "B3", true, true},
    {23, 12, "role\\b40000.cp", "role\\b100s.cp", "role\\B4", "B4", true, true},
    {24, 13, "role\\b50000.cp", "role\\b100s.cp", "role\\B5", "B5", true, true},
    {25, 14, "role\\b60000.cp", "role\\b100s.cp", "role\\B6", "B6", true, true},
    {128, 15, "role\\g10000.cp", "role\\g10s.cp", "role\\g1", "G1", false, false},
    {129, 16, "role\\g20000.cp", "role\\g20s.cp", "role\\g2", "G2", false, false},
    {130, 17, "role\\g30000.cp", "role\\g30s.cp", "role\\g3", "G3", false, false},
    {131, 18, "role\\g40000.cp", "role\\g40s.cp", "role\\g4", "G4", false, true},
    {132, 19, "role\\g50000.cp", "role\\g50s.cp", "role\\g5", "G5", false, false},
    {133, 20, "role\\g60000.cp", "role\\g60s.cp", "role\\g6", "G6", false, false},
    {134, 21, "role\\g70000.cp", "role\\g70s.cp", "role\\g7", "G7", false, false},
    {135, 22, "role\\g80000.cp", "role\\g80s.cp", "role\\g8", "G8", false, false},
    {146, 23, "role\\f10000.cp", "role\\b100s.cp", "role\\F1", "F1", false, true},
    {147, 24, "role\\f20000.cp", "role\\b100s.cp", "role\\F2", "F2", false, true},
    {148, 25, "role\\f30000.cp", "role\\b100s.cp", "role\\F3", "F3", false, true},
    {149, 26, "role\\f40000.cp", "role\\b100s.cp", "role\\F4", "F4", false, true},
    {150, 27, "role\\f50000.cp", "role\\b100s.cp", "role\\F5", "F5", false, true},
    {151, 28, "role\\f70000.cp", "role\\b100s.cp", "role\\F7", "F7", false, true},
};

constexpr int kHorsePackage = 64;

// Returns a pointer into the static table, which stays valid, or null for an unknown kind; callers
// use the null as their check of the kind.
const BodyKindInfo *KindInfo(int32_t kind) {
  for (const BodyKindInfo &k : kBodyKinds)
    if (k.kind == kind)
      return &k;
  return nullptr;
}

// For these kinds actions 8 and 9 are read from the package at kHorsePackage instead of the kind's
// own. Only the package changes: the entry name is built as for other actions.
bool Rides(int32_t kind, int32_t action) {
  return (action == 8 || action == 9) && ((kind >= 1 && kind <= 5) || (kind >= 128 && kind <= 131));
}

// Null means the action is outside 1 to 6, and FigureEntryName then gives no name. Action 5, for
// example, picks "w-s".
const char *FigureSuffix(int32_t action) {
  static const char *const suffixes[] = {"w", "s", "a", "", "w-s", "s-s"};
  return action >= 1 && action <= 6 ? suffixes[action - 1] : nullptr;
}

// Body kind 4 wearing an "MB" part swaps actions 2 and 3.
int32_t PartAction(int32_t kind, std::string_view partCode, int32_t action) {
  if (kind == 4 && partCode.find("MB") != std::string_view::npos) {
    if (action == 2)
      return 3;
    if (action == 3)
      return 2;
  }
  return action;
}

// Slots store the action in a uint8_t. A larger value would be cut on storing, and the slot would
// then answer for a different action.
bool FitsByte(int32_t v) { return v >= 0 && v <= 255; }

// Upper limit for the record count of an entry; it sizes the directory buffer on the stack in
// PlanDirection.
constexpr int32_t kScratchRecords = 201;
constexpr int32_t kMaxFrameSide = Tmainrole::kWorkSide;

} // namespace

// Maps variants of a part to one standard look: "MB0305" becomes "MA0100" and "WC0203" becomes
// "WC0100". The W group keeps its own second letter, and codes with other beginnings, or shorter
// than two characters, come back unchanged.
std::string StandardPartCode(std::string_view code) {
  const std::string_view two = code.substr(0, std::min<size_t>(2, code.size()));
  if (two == "MA" || two == "MB" || two == "MC")
    return "MA0100";
  if (two == "PA" || two == "PB" || two == "PC" || two == "PD")
    return "PA0100";
  if (two == "WA" || two == "WB" || two == "WC" || two == "WD" || two == "WE" || two == "WF")
    return std::string(two) + "0100";
  return std::string(code);
}

// Pads to at least four digits: 7 gives "0007" and 12345 stays as it is. Negative ids are not
// padded, as zeros would land before the minus sign.
std::string PadFigureId(int32_t figureId) {
  std::string s = std::to_string(figureId);
  if (figureId >= 0 && s.size() < 4)
    s.insert(0, 4 - s.size(), '0');
  return s;
}

// Kind 1 with action 3 gives role\m10000.cp3, or role\b10s.cp3 for the shadow. An unknown kind
// gives an empty name.
std::string Tmainrole::BodyEntryName(int32_t bodyKind, int32_t action, bool shadow) {
  const BodyKindInfo *k = KindInfo(bodyKind);
  if (!k)
    return {};
  return std::string(shadow ? k->shadow : k->body) + std::to_string(action);
}

// Kind 1, code "MA01" and action 3 give role\m1MA01.cp3. The code has to be the four-character one
// from GetPartCode, without the colour digits.
std::string Tmainrole::PartEntryName(int32_t bodyKind, std::string_view partCode, int32_t action) {
  const BodyKindInfo *k = KindInfo(bodyKind);
  if (!k || partCode.empty())
    return {};
  return std::string(k->part) + std::string(partCode) + ".cp" + std::to_string(action);
}

// Kind 1 with "MA01" gives "M1MA01". The cut to six characters drops anything beyond that, such as
// colour digits, so the colours of a part share one key.
std::string Tmainrole::PaletteKey(int32_t bodyKind, std::string_view partCode) {
  const BodyKindInfo *k = KindInfo(bodyKind);
  if (!k)
    return {};
  return (std::string(k->paletteKey) + std::string(partCode)).substr(0, 6);
}

// Figure 42 with action 5 gives role\0042w-s.cp. Ids of zero or less and actions outside 1 to 6
// give an empty name.
std::string Tmainrole::FigureEntryName(int32_t figureId, int32_t action) {
  const char *suffix = FigureSuffix(action);
  if (!suffix || figureId <= 0)
    return {};
  return "role\\" + PadFigureId(figureId) + suffix + ".cp";
}

// The first package holding an entry wins, so the order decides which version of a figure is shown
// when several have it. Each path must be spelt exactly as in PackagePaths(), because the field
// index is found by comparing strings.
const std::array<std::string, Tmainrole::kFigurePackages> &Tmainrole::FigureSearchOrder() {
  static const std::array<std::string, kFigurePackages> order = {
      "role\\npc11.mrg", "role\\NPC08.mrg", "role\\NPC06.mrg",  "role\\npc09.mrg",  "role\\npc07.mrg",
      "role\\NPC05.mrg", "role\\NPC04.mrg", "role\\NPC03.mrg",  "role\\NPC02.mrg",  "role\\NPC.mrg",
      "role\\npc12.mrg", "role\\npc10.mrg", "role\\npc13.mrg",  "pic\\npc14.mrg",   "role\\npc15.mrg",
      "role\\npc16.mrg", "role\\npc17.mrg", "role\\npc18.mrg",  "role\\npc19.mrg",  "role\\npc20.mrg",
      "role\\npc21.mrg", "role\\npc22.mrg", "role\\npc101.mrg", "role\\npc102.mrg", "role\\npc23.mrg",
      "role\\npc24.mrg", "role\\npc25.mrg", "role\\npc26.mrg",  "role\\npc27.mrg",  "role\\npc28.mrg",
      "role\\npc29.mrg", "role\\npc30.mrg", "role\\npc31.mrg",  "role\\npc32.mrg",  "role\\npc33.mrg"};
  return order;
}

// Gives the path of the kind's own package even for the riding actions, which BodyPackage takes
// from another one.
std::string Tmainrole::BodyPackagePath(int32_t bodyKind) {
  const BodyKindInfo *k = KindInfo(bodyKind);
  return k ? PackagePaths()[k->package] : std::string();
}

// The package stays owned by Packages. The result is null for an unknown kind and also when the
// package's field holds nothing, so callers test it before use.
Tzu_MrgFile *Tmainrole::BodyPackage(int32_t bodyKind, int32_t action) const {
  const BodyKindInfo *k = KindInfo(bodyKind);
  if (!k)
    return nullptr;
  return (Rides(bodyKind, action) ? Packages[kHorsePackage] : Packages[k->package]).get();
}

// Splits an item's look code into a four-character part code, which is returned, and a colour
// number. "MA0105" gives "MA01" and colour 5; on a standardised kind "MB0305" first becomes
// "MA0100" and so gives "MA01" and colour 0.
std::string Tmainrole::GetPartCode(uint16_t itemId, int32_t bodyKind, int32_t &colour) const {
  // A kind outside these ranges, even an unknown one, is treated as female here; the callers check
  // the kind themselves.
  const bool male = (bodyKind >= 1 && bodyKind <= 9) || (bodyKind >= 20 && bodyKind <= 25);
  const bool standardised =
      bodyKind == 5 || bodyKind == 131 || (bodyKind >= 20 && bodyKind <= 25) || (bodyKind >= 146 && bodyKind <= 151);
  const ItemLook &look = ItemLookCodes[itemId];
  std::string code = male ? look.male : look.female;
  if (standardised)
    code = StandardPartCode(code);
  // An item with a look for one sex only shows that look on the other. The result is empty only if
  // both codes are.
  if (code.empty())
    code = male ? look.female : look.male;
  colour = 0;
  // A five-character code has a single colour digit. Shorter codes leave the colour at 0.
  if (code.size() >= 5) {
    const std::string digits = code.substr(4, 2);
    int32_t v = 0;
    bool ok = true;
    for (char c : digits) {
      if (c < '0' || c > '9') {
        ok = false;
        break;
      }
      v = v * 10 + (c - '0');
    }
    // One character that is not a digit voids the whole number, so no half-read colour gets out.
    colour = ok ? v : 0;
  }
  return code.substr(0, std::min<size_t>(4, code.size()));
}

// Looks the key up in the palette table and stores the index of the first match in the slot. It
// has to run after the load, since loading resets the slot.
void Tmainrole::FindRolePalette(int32_t partSlot, std::string_view key) {
  if (partSlot < 0 || partSlot >= PartSetCache.kUsed)
    return;
  int32_t &record = PartSetCache.Slots[partSlot].paletteRecord;
  // Record 0 doubles as the fallback when no name matches, so a part always has a record number.
  record = 0;
  for (int32_t i = 0; i < PaletteCount; ++i)
    if (RolePaletteTable[i].name == key) {
      record = i;
      return;
    }
}

namespace {

// The validated directory of one direction of an entry.
struct DirectionPlan {
  std::array<SpriteFrameRecord, 20> records{};
  int32_t frames = 0;
  int32_t packedStart = 0; // in the data area
  int32_t packedCount = 0;
  int64_t pixelBytes = 0;
  int32_t dataStart = 0; // entry offset of the data area
  std::array<uint16_t, 256> palette{};
};

// Reads and checks the directory: every count, size and offset must hold,
// else the entry counts as missing.
bool PlanDirection(Tzu_MrgFile &package, int32_t entry, int32_t direction, int32_t maxFrames, DirectionPlan &plan) {
  const int32_t size = package.GetSize(entry);
  // An entry starts with a 4-byte record count and 256 palette words of 2 bytes, 516 bytes in all,
  // and anything shorter cannot be read.
  if (size < 516 || direction < 0 || direction > 7)
    return false;
  uint8_t head[516];
  if (package.ReadAt(entry, head, 516, 0) != 516)
    return false;
  const int32_t n = static_cast<int32_t>(GetU32LE(head));
  // The count is checked as a signed number, so a huge unsigned value turns negative and fails
  // here, before it sizes a read into the fixed directory buffer.
  if (n < 8 || n > kScratchRecords)
    return false;
  // The records are shared out evenly over eight directions, and a remainder is ignored. With
  // maxFrames 15, 120 records give 15 frames and pass, while 128 give 16 and are refused.
  // maxFrames must not exceed the 20 records a plan holds.
  const int32_t perDirection = n / 8;
  if (perDirection > maxFrames)
    return false;
  // The 12-byte records follow the head, then the packed data: 80 records put the data at 516 +
  // 960 = 1476.
  plan.dataStart = 516 + 12 * n;
  if (plan.dataStart > size)
    return false;
  for (int i = 0; i < 256; ++i)
    plan.palette[i] = GetU16LE(head + 4 + 2 * i);
  uint8_t dir[12 * kScratchRecords];
  if (package.ReadAt(entry, dir, 12 * n, 516) != 12 * n)
    return false;
  const int32_t dataSize = size - plan.dataStart;
  const int32_t first = direction * perDirection;
  // Records hold only where a frame ends, so a frame starts where the one before it ended. With 10
  // frames per direction, direction 2 starts at record 20 and takes its start from the end offset
  // of record 19; direction 0 starts at 0.
  int32_t previousEnd = first == 0 ? 0 : static_cast<int32_t>(GetU32LE(dir + 12 * (first - 1) + 8));
  if (previousEnd < 0 || previousEnd > dataSize)
    return false;
  plan.packedStart = previousEnd;
  plan.pixelBytes = 0;
  for (int32_t k = 0; k < perDirection; ++k) {
    const uint8_t *r = dir + 12 * (first + k);
    SpriteFrameRecord &rec = plan.records[k];
    rec.x = static_cast<int16_t>(GetU16LE(r));
    rec.y = static_cast<int16_t>(GetU16LE(r + 2));
    rec.width = GetU16LE(r + 4);
    rec.height = GetU16LE(r + 6);
    rec.endOffset = static_cast<int32_t>(GetU32LE(r + 8));
    // End offsets may not run backwards or past the data, which keeps each packed size at zero or
    // more and inside the buffer Unpack reads. Equal offsets are allowed and mean an empty stream.
    if (rec.endOffset < previousEnd || rec.endOffset > dataSize || rec.width > kMaxFrameSide ||
        rec.height > kMaxFrameSide)
      return false;
    previousEnd = rec.endOffset;
    // Summed in 64 bits, as it adds up the full sizes of all frames of the direction.
    plan.pixelBytes += int64_t{rec.width} * rec.height;
  }
  plan.frames = perDirection;
  plan.packedCount = previousEnd - plan.packedStart;
  return true;
}

} // namespace

namespace {

// Unpacks a validated direction into a slot. A frame whose stream is short
// is zero-filled to its full size, so later frames stay where they belong.
// False when a frame's packed stream held fewer pixels than its size.
template <typename Slot>
bool Unpack(Tzu_MrgFile &package, int32_t entry, const DirectionPlan &plan, Slot &slot, int32_t &total) {
  // Holds the packed bytes of this direction only; the other seven are not read.
  std::vector<uint8_t> packed(static_cast<size_t>(plan.packedCount));
  if (plan.packedCount > 0)
    package.ReadAt(entry, packed.data(), plan.packedCount, plan.dataStart + plan.packedStart);
  // At least one byte is allocated, so a direction whose frames have no pixels still gets a buffer
  // and not a null pointer.
  slot.pixels = std::make_unique<uint8_t[]>(static_cast<size_t>(std::max<int64_t>(plan.pixelBytes, 1)));
  // EmptySlot later subtracts this same number from the total, so it must not change while the
  // slot is filled.
  slot.byteSize = static_cast<int32_t>(plan.pixelBytes);
  total += slot.byteSize;
  uint8_t *write = slot.pixels.get();
  int32_t read = 0;
  int32_t previousEnd = plan.packedStart;
  bool whole = true;
  for (int32_t k = 0; k < plan.frames; ++k) {
    const SpriteFrameRecord &rec = plan.records[k];
    const int32_t packedSize = rec.endOffset - previousEnd;
    const int32_t frameBytes = int32_t{rec.width} * rec.height;
    const int32_t got = LzssDecode(packedSize, packed.data() + read, write, frameBytes);
    whole = whole && got == frameBytes;
    // The write position moves on by the full frame size whatever was decoded, so the rest must be
    // filled here: make_unique already zeroed the buffer, but the decoder may have written to it.
    std::memset(write + got, 0, static_cast<size_t>(frameBytes - got));
    slot.frames[k] = rec;
    slot.framePtrs[k] = write;
    write += frameBytes;
    read += packedSize;
    previousEnd = rec.endOffset;
  }
  slot.frameCount = plan.frames;
  return whole;
}

// Applies the set's palette to all its frames once (see FigureSetSlot).
void ColourFigureSet(FigureSetSlot &slot) {
  const size_t n = static_cast<size_t>(slot.byteSize);
  slot.colours = std::make_unique<uint16_t[]>(std::max<size_t>(n, 1));
  const uint8_t *in = slot.pixels.get();
  uint16_t *out = slot.colours.get();
  for (size_t k = 0; k < n; ++k)
    out[k] = slot.palette[in[k]];
  // A frame starts at the same pixel offset in both buffers: one at index byte 600 begins at
  // colour 600.
  for (int32_t f = 0; f < slot.frameCount; ++f)
    slot.colourPtrs[f] = out + (slot.framePtrs[f] - in);
  // The frames packed, back to back.
  std::size_t rows = 0;
  for (int32_t f = 0; f < slot.frameCount; ++f)
    rows += slot.frames[f].height;
  // One array serves all frames, with as many entries as the frames have rows together; each frame
  // points at its own run in it.
  slot.extents = std::make_unique<RowExtent[]>(std::max<std::size_t>(rows, 1));
  RowExtent *next = slot.extents.get();
  uint32_t packedCount = 0;
  // The packed count is handed from frame to frame and not restarted, and so ends as the size of
  // the one buffer all frames share.
  for (int32_t f = 0; f < slot.frameCount; ++f) {
    const SpriteFrameRecord &rec = slot.frames[f];
    packedCount = FindRowExtents(slot.colourPtrs[f], rec.width, rec.height, 0, next, packedCount);
    slot.packedFrames[f].rows = next;
    next += rec.height;
  }
  slot.packed = std::make_unique_for_overwrite<uint16_t[]>(std::max<std::size_t>(packedCount, 1));
  for (int32_t f = 0; f < slot.frameCount; ++f) {
    const SpriteFrameRecord &rec = slot.frames[f];
    PackRows(slot.colourPtrs[f], rec.width, rec.height, slot.packedFrames[f].rows, slot.packed.get());
    // Every frame gets the start of the shared buffer, in line with the count that runs on through
    // all the frames.
    slot.packedFrames[f].pixels = slot.packed.get();
  }
  // The frame pointers aim into the index buffer, so they are cleared along with it and none is
  // left dangling.
  slot.framePtrs = {};
  slot.pixels.reset();
}

// Takes the slot's bytes off the total before the reset wipes byteSize. An empty slot is left
// alone, so calling this twice does not subtract twice.
template <typename Slot> void EmptySlot(Slot &slot, int32_t &total) {
  if (slot.Empty())
    return;
  total -= slot.byteSize;
  slot = Slot{};
}

// Brings the cache within its budget after a load into the cursor's slot.
template <typename Cache> void Trim(Cache &cache) {
  const int32_t u = Cache::kUsed;
  const int32_t c = cache.Cursor;
  auto &s = cache.Slots;
  // Eviction starts right after the cursor, with the slot the round robin would replace next. The
  // freshly loaded slot at the cursor is not evicted.
  for (int32_t i = c + 1; i < u; ++i) {
    EmptySlot(s[i], cache.Total);
    if (cache.Total <= cache.Budget) {
      // Closes the gap left by the evicted slots, because LoadSet stops its walk at the first
      // empty slot. With 8 slots, cursor 2 and eviction up to slot 4, slots 5 to 7 move to 3 to 5,
      // and 6 and 7 are cleared. Raw frame pointers survive the move, as the heap buffers only
      // change owner.
      std::move(s.begin() + i + 1, s.begin() + u, s.begin() + c + 1);
      for (int32_t k = c + u - i; k < u; ++k)
        s[k] = {};
      return;
    }
  }
  // Reached when everything behind the cursor is gone and the total is still too high; now the
  // slots before it go, from the front.
  for (int32_t i = 0; i < c; ++i) {
    EmptySlot(s[i], cache.Total);
    if (cache.Total <= cache.Budget) {
      std::move(s.begin() + i + 1, s.begin() + c + 1, s.begin());
      for (int32_t k = c - i; k <= c; ++k)
        s[k] = {};
      // The loaded set moves forward too, and the cursor follows it. With cursor 5 and eviction up
      // to slot 1, slots 2 to 5 become 0 to 3 and the cursor is 3.
      cache.Cursor = c - i - 1;
      return;
    }
  }
  // Only the loaded set is left. It is kept at slot 0 even if it exceeds the budget alone, so the
  // caller still gets what it asked for.
  if (c != 0) {
    s[0] = std::move(s[c]);
    s[c] = {};
  }
  cache.Cursor = 0;
}

// Damaged entries already named in the error log, by package, so a figure
// asked for every frame is named once. Bounded: past the limit nothing more
// is named.
constexpr size_t kMaxDamagedSpriteNotes = 256;
// Never destroyed: a bank held in a static goes at exit, possibly after
// this table would have.
std::map<const Tzu_MrgFile *, std::set<int32_t>> &DamagedSpriteNotes() {
  static auto *notes = new std::map<const Tzu_MrgFile *, std::set<int32_t>>;
  return *notes;
}
// Counts over the whole run: forgetting a package's notes does not lower it.
size_t gDamagedSpriteNoteCount = 0;

void NoteDamagedSpriteEntry(const Tzu_MrgFile &package, int32_t entry, const char *why) {
  // The limit is tested first, so the table stops growing once it is reached. Notes are kept by
  // entry, not direction, so an entry damaged in several directions is named once, with the first
  // reason found.
  if (gDamagedSpriteNoteCount >= kMaxDamagedSpriteNotes || !DamagedSpriteNotes()[&package].insert(entry).second)
    return;
  ++gDamagedSpriteNoteCount;
  LogError("role sprites: entry " + package.NameOf(entry) + " of " + package.FileName() + " is damaged: " + why +
           (gDamagedSpriteNoteCount == kMaxDamagedSpriteNotes ? " (later damaged entries are not named)" : ""));
}

// The shared load: find the key, else pick the cursor's slot, validate the
// entry, then replace the slot. Answers the slot or -1.
template <typename Cache, typename Match, typename Locate, typename Store>
int32_t LoadSet(Cache &cache, int32_t direction, int32_t maxFrames, bool keepPalette, Match match, Locate locate,
                Store store, int64_t &entriesRead) {
  const int32_t u = Cache::kUsed;
  bool empty = false;
  for (int32_t i = 0; i < u; ++i) {
    if (match(cache.Slots[i]))
      return i;
    // Walking on is pointless after an empty slot, as filled ones lie in front. The cursor moves
    // here and the new set goes into this slot without evicting another.
    if (cache.Slots[i].Empty()) {
      cache.Cursor = i;
      empty = true;
      break;
    }
  }
  // With every slot full, the cursor goes round in a ring and the slot it reaches is replaced,
  // whatever its last use.
  if (!empty)
    cache.Cursor = (cache.Cursor + 1) % u;
  Tzu_MrgFile *package = nullptr;
  // The lookup by name runs only once no slot has matched, so a hit costs no search in a package.
  const int32_t entry = locate(package);
  if (entry < 0 || !package)
    return -1;
  DirectionPlan plan;
  if (!PlanDirection(*package, entry, direction, maxFrames, plan)) {
    NoteDamagedSpriteEntry(*package, entry, "its frame table does not hold together; the figure is left out");
    return -1;
  }
  ++entriesRead;
  // The old set is given up only now, after the directory has been checked, so a missing or
  // damaged entry does not cost a good set.
  auto &slot = cache.Slots[cache.Cursor];
  EmptySlot(slot, cache.Total);
  store(slot);
  // The number of the load marks the slot's content. Hints compare it to notice that a slot has
  // since been refilled or that another set has moved into it.
  slot.serial = static_cast<uint32_t>(entriesRead);
  if (keepPalette) {
    // Lets the template accept slot types without a palette member; for those the assignment is
    // not compiled.
    if constexpr (requires { slot.palette; })
      slot.palette = plan.palette;
  }
  // A short stream is noted, but the set stays loaded and usable, unlike one with a bad directory.
  if (!Unpack(*package, entry, plan, slot, cache.Total))
    NoteDamagedSpriteEntry(*package, entry, "a frame's pixels end early; the rest of the frame is left blank");
  return -2; // loaded: the caller finishes (palette record, trim)
}

} // namespace

namespace {

// The hint of a set's key (never 0 for a valid key), by its hashed key.
template <typename Hints> auto &SetHintOf(Hints &hints, uint64_t key) {
  return hints[static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - 9))];
}

// The hinted slot when the hint is for this key and its slot still holds
// the load the hint saw; else -1.
template <typename Cache, typename Hint> int32_t HintedSlot(const Cache &cache, const Hint &hint, uint64_t key) {
  if (hint.key != key || hint.slot < 0 || hint.slot >= Cache::kUsed)
    return -1;
  const auto &s = cache.Slots[hint.slot];
  return !s.Empty() && s.serial == hint.serial ? hint.slot : -1;
}

} // namespace

void Tmainrole::LoadBodySet(int32_t bodyKind, int32_t action, int32_t direction, int32_t shadow, int32_t &slot) {
  slot = -1;
  if (!KindInfo(bodyKind) || !FitsByte(action) || direction < 0 || direction > 7 || (shadow != 0 && shadow != 1))
    return;
  // Each value has its own bits, and the lowest bit is set so that a key is never zero. Kind 1,
  // action 3, direction 2 without shadow gives 0x100000321.
  const uint64_t hintKey = 1 | uint64_t(static_cast<uint32_t>(bodyKind)) << 32 | uint64_t(action & 0xFF) << 8 |
                           uint64_t(direction) << 4 | uint64_t(shadow) << 1;
  static_assert(kSetSlotHintBits == 9, "SetHintOf takes 9 bits of the hash");
  SetSlotHint &hint = SetHintOf(bodySlotHints_, hintKey);
  if (const int32_t hinted = HintedSlot(BodySetCache, hint, hintKey); hinted >= 0) {
    slot = hinted;
    return;
  }
  // Failures are not stored as hints, so a set that cannot be loaded is looked for again on the
  // next call.
  LoadBodySetSlot(bodyKind, action, direction, shadow, slot);
  if (slot >= 0)
    hint = {hintKey, BodySetCache.Slots[slot].serial, slot, 0};
}

void Tmainrole::LoadBodySetSlot(int32_t bodyKind, int32_t action, int32_t direction, int32_t shadow, int32_t &slot) {
  const auto match = [&](const BodySetSlot &s) {
    return !s.Empty() && s.bodyKind == bodyKind && s.action == action && s.direction == direction && s.shadow == shadow;
  };
  const auto locate = [&](Tzu_MrgFile *&package) {
    package = BodyPackage(bodyKind, action);
    return package ? package->IndexOf(BodyEntryName(bodyKind, action, shadow == 1)) : -1;
  };
  const auto store = [&](BodySetSlot &s) {
    s.bodyKind = static_cast<uint8_t>(bodyKind);
    s.action = static_cast<uint8_t>(action);
    s.direction = static_cast<uint8_t>(direction);
    s.shadow = static_cast<uint8_t>(shadow);
  };
  const int32_t r = LoadSet(BodySetCache, direction, 15, true, match, locate, store, entriesRead_);
  // Anything but -2 is final: the index of a slot that already held the set, or -1 for a failure.
  // Only a fresh load needs the steps below.
  if (r != -2) {
    slot = r;
    return;
  }
  if (BodySetCache.Total > BodySetCache.Budget)
    TrimBodyCache();
  // Read after the trim, which may have moved the loaded set and the cursor with it.
  slot = BodySetCache.Cursor;
}

void Tmainrole::LoadPartSet(int32_t bodyKind, int32_t action, int32_t direction, int32_t itemId, int32_t &slot,
                            int32_t &colour) {
  slot = -1;
  colour = 0;
  if (itemId < 0 || itemId > 65535)
    return;
  // Values that do not fit their bits in the key could pass for another set's, so they go round
  // the hints. The call is still made because it works out the colour, which the caller gets even
  // when no slot comes back.
  if (bodyKind < 0 || bodyKind > 255 || !FitsByte(action) || direction < 0 || direction > 7) {
    LoadPartSetSlot(bodyKind, action, direction, itemId, slot, colour);
    return;
  }
  const uint64_t hintKey = 1 | uint64_t(static_cast<uint32_t>(itemId)) << 32 | uint64_t(bodyKind) << 16 |
                           uint64_t(action & 0xFF) << 8 | uint64_t(direction) << 4;
  SetSlotHint &hint = SetHintOf(partSlotHints_, hintKey);
  if (const int32_t hinted = HintedSlot(PartSetCache, hint, hintKey); hinted >= 0) {
    slot = hinted;
    // The colour belongs to the item and not to the slot: items "MA0101" and "MA0105" share the
    // slot for "MA01". The hint therefore carries it, which spares taking the code apart again.
    colour = hint.colour;
    return;
  }
  LoadPartSetSlot(bodyKind, action, direction, itemId, slot, colour);
  if (slot >= 0)
    hint = {hintKey, PartSetCache.Slots[slot].serial, slot, colour};
}

void Tmainrole::LoadPartSetSlot(int32_t bodyKind, int32_t action, int32_t direction, int32_t itemId, int32_t &slot,
                                int32_t &colour) {
  const std::string code = GetPartCode(static_cast<uint16_t>(itemId), bodyKind, colour);
  if (code.empty())
    return;
  // Swapped before the slots are searched, so a slot is filed under the action whose entry it
  // holds. The hint key in LoadPartSet keeps the action asked for.
  action = PartAction(bodyKind, code, action);
  if (!KindInfo(bodyKind) || !FitsByte(action) || direction < 0 || direction > 7)
    return;
  const auto match = [&](const PartSetSlot &s) {
    return !s.Empty() && s.bodyKind == bodyKind && s.action == action && s.direction == direction && s.partCode == code;
  };
  const auto locate = [&](Tzu_MrgFile *&package) {
    package = BodyPackage(bodyKind, action);
    return package ? package->IndexOf(PartEntryName(bodyKind, code, action)) : -1;
  };
  const auto store = [&](PartSetSlot &s) {
    s.bodyKind = static_cast<uint8_t>(bodyKind);
    s.action = static_cast<uint8_t>(action);
    s.direction = static_cast<uint8_t>(direction);
    s.partCode = code;
  };
  const int32_t r = LoadSet(PartSetCache, direction, 15, false, match, locate, store, entriesRead_);
  if (r != -2) {
    slot = r;
    return;
  }
  // Done before the trim, while the cursor still names the slot just filled; the record then moves
  // with the slot.
  FindRolePalette(PartSetCache.Cursor, PaletteKey(bodyKind, code));
  if (PartSetCache.Total > PartSetCache.Budget)
    TrimPartCache();
  slot = PartSetCache.Cursor;
}

void Tmainrole::LoadFigureSet(int32_t figureId, int32_t action, int32_t direction, int32_t &slot) {
  slot = -1;
  if (figureId <= 0 || action < 1 || action > 6 || direction < 0 || direction > 7)
    return;
  // Every figure drawn asks for its set each frame: the slot that held it
  // last is looked at first, before a walk over the slots (each a cache
  // line or more apart). A set is held by one slot at most, so the slot
  // found either way is the same.
  const uint32_t hintKey =
      (static_cast<uint32_t>(figureId) * 64u + static_cast<uint32_t>(action) * 8u + static_cast<uint32_t>(direction)) *
      2654435761u;
  int32_t &hint = figureSlotHints_[hintKey >> (32 - kFigureSlotHintBits)];
  if (hint >= 0 && hint < FigureSetCache.kUsed) {
    const FigureSetSlot &s = FigureSetCache.Slots[hint];
    // The slot's own key is compared, so a hint that is stale or shared with another figure only
    // leads to the full search.
    if (!s.Empty() && s.figureId == figureId && s.action == action && s.direction == direction) {
      slot = hint;
      return;
    }
  }
  // A figure that no package has (the fallback actions of many figures)
  // would otherwise be searched for by name in every package each frame,
  // and first in every slot of the cache: no slot holds what no package has.
  // The misses met lately are looked at before the set of them (a division
  // and a walk to a node far away): a figure drawn with a fallback action
  // meets its miss in every frame.
  const int64_t missKey = int64_t{figureId} * 8 + action;
  int64_t &missHint = figureMissHints_[(static_cast<uint64_t>(missKey) * 0x9E3779B97F4A7C15ull) >> 56];
  if (missHint == missKey)
    return;
  if (figureMisses_.contains(missKey)) {
    missHint = missKey;
    return;
  }
  FindAndLoadFigureSet(figureId, action, direction, hint, slot);
}

[[gnu::noinline]] void Tmainrole::FindAndLoadFigureSet(int32_t figureId, int32_t action, int32_t direction,
                                                       int32_t &hint, int32_t &slot) {
  const auto match = [&](const FigureSetSlot &s) {
    return !s.Empty() && s.figureId == figureId && s.action == action && s.direction == direction;
  };
  const int64_t missKey = int64_t{figureId} * 8 + action;
  // Field indexes of the figure packages in search order.
  static const std::array<int, kFigurePackages> searchIndexes = [] {
    std::array<int, kFigurePackages> k{};
    const auto &paths = PackagePaths();
    for (int i = 0; i < kFigurePackages; ++i)
      k[i] = static_cast<int>(std::find(paths.begin(), paths.end(), FigureSearchOrder()[i]) - paths.begin());
    return k;
  }();
  const auto locate = [&](Tzu_MrgFile *&package) -> int32_t {
    const std::string name = FigureEntryName(figureId, action); // only on a miss: the hit path stays allocation-free
    for (int k : searchIndexes) {
      Tzu_MrgFile *p = Packages[k].get();
      if (!p)
        continue;
      const int32_t e = p->IndexOf(name);
      if (e >= 0) {
        package = p;
        return e;
      }
    }
    // At the limit the whole set is dropped along with the hints copied from it. Figures still
    // missing are searched for once more and entered again.
    if (figureMisses_.size() >= kMaxFigureMisses) {
      figureMisses_.clear();
      figureMissHints_.fill(0);
    }
    figureMisses_.insert(missKey);
    return -1;
  };
  const auto store = [&](FigureSetSlot &s) {
    s.figureId = figureId;
    s.action = static_cast<uint8_t>(action);
    s.direction = static_cast<uint8_t>(direction);
  };
  const int32_t r = LoadSet(FigureSetCache, direction, 20, true, match, locate, store, entriesRead_);
  if (r != -2) {
    slot = r;
    // A failure stores -1, which the range check in LoadFigureSet rejects, so the next call does
    // not try a slot in vain.
    hint = r;
    return;
  }
  // Must come before the trim, which can change the cursor. After it the slot holds colours and
  // packed rows in place of palette indexes.
  ColourFigureSet(FigureSetCache.Slots[FigureSetCache.Cursor]);
  if (FigureSetCache.Total > FigureSetCache.Budget)
    TrimFigureCache();
  slot = FigureSetCache.Cursor;
  hint = slot;
}

// Tells whether any action of the figure has an entry in any loaded package, without loading it: a
// damaged entry counts as held. Both answers are remembered, so the search of up to six names runs
// once per figure until the table is cleared.
bool Tmainrole::HoldsFigure(int32_t figureId) {
  if (figureId <= 0)
    return false;
  if (auto known = figuresHeld_.find(figureId); known != figuresHeld_.end())
    return known->second;
  bool held = false;
  for (int action = 1; action <= 6 && !held; ++action) {
    const std::string name = FigureEntryName(figureId, action);
    for (const std::string &path : FigureSearchOrder()) {
      const auto &paths = PackagePaths();
      const auto k = static_cast<std::size_t>(std::find(paths.begin(), paths.end(), path) - paths.begin());
      // The index is checked first because a path not found in PackagePaths() yields its size,
      // which need not be a valid field.
      if (k < Packages.size() && Packages[k] && Packages[k]->IndexOf(name) >= 0) {
        held = true;
        break;
      }
    }
  }
  // Bounded like the misses: the ids come from data files.
  if (figuresHeld_.size() >= kMaxFigureMisses)
    figuresHeld_.clear();
  figuresHeld_.emplace(figureId, held);
  return held;
}

// Numbers out of range, including the -1 of a failed load, are ignored. Hints to the slot need no
// clearing, as they are refused while it is empty and by its new serial after a refill.
void Tmainrole::FreeBodySlot(int32_t slot) {
  if (slot >= 0 && slot < BodySetCache.kUsed)
    EmptySlot(BodySetCache.Slots[slot], BodySetCache.Total);
}
void Tmainrole::FreePartSlot(int32_t slot) {
  if (slot >= 0 && slot < PartSetCache.kUsed)
    EmptySlot(PartSetCache.Slots[slot], PartSetCache.Total);
}
void Tmainrole::FreeFigureSlot(int32_t slot) {
  if (slot >= 0 && slot < FigureSetCache.kUsed)
    EmptySlot(FigureSetCache.Slots[slot], FigureSetCache.Total);
}
// May renumber the slots that remain, so slot numbers obtained before this call must be asked for
// again.
void Tmainrole::TrimBodyCache() { Trim(BodySetCache); }
void Tmainrole::TrimPartCache() { Trim(PartSetCache); }
void Tmainrole::TrimFigureCache() { Trim(FigureSetCache); }

// The bank's packages go with it; their notes go too, so a later package at
// the same address is named afresh.
void ForgetDamagedSpriteNotes(const Tzu_MrgFile *package) { DamagedSpriteNotes().erase(package); }

} // namespace zu
