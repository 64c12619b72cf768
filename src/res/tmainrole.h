// The role-sprite bank: everything needed to draw characters, followers,
// NPCs and objects from their 8-bit sprite sets. It holds the role palettes,
// the role packages, the item look codes, the sprite work surface and three
// budgeted caches of unpacked sprite sets (one direction of one action
// each), and composes roles (body, worn parts, shadow) and figures.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "res/expanded_frames.h"
#include "res/res_hooks.h"
#include "res/tselmem8bit.h"
#include "res/zu_graph.h"

namespace zu {

class Tzu_MrgFile;
class TDirectDrawSurface;
class TDXDraw;

// One frame of a sprite entry's directory (12 bytes in the file).
struct SpriteFrameRecord {
  int16_t x = 0;
  int16_t y = 0;
  uint16_t width = 0;
  uint16_t height = 0;
  int32_t endOffset = 0;
};

// The frames of one direction of a set, unpacked back to back.
template <int Frames> struct SpriteSetFrames {
  static constexpr int kFrames = Frames;
  std::array<SpriteFrameRecord, Frames> frames{};
  std::unique_ptr<uint8_t[]> pixels;
  std::array<const uint8_t *, Frames> framePtrs{};
  int32_t byteSize = 0;
  int32_t frameCount = 0; // frames actually loaded; later records are unused
  // Which load of the bank filled the set (0: none); the frames kept
  // expanded (TExpandedFrames) are found by it.
  uint32_t serial = 0;
};

struct BodySetSlot : SpriteSetFrames<15> {
  uint8_t bodyKind = 0; // 0: empty
  uint8_t action = 0;
  uint8_t direction = 0;
  uint8_t shadow = 0;
  std::array<uint16_t, 256> palette{};
  bool Empty() const { return bodyKind == 0; }
};

struct PartSetSlot : SpriteSetFrames<15> {
  uint8_t bodyKind = 0; // 0: empty
  uint8_t action = 0;
  uint8_t direction = 0;
  std::string partCode; // at most 4 characters
  int32_t paletteRecord = 0;
  bool Empty() const { return bodyKind == 0; }
};

// A figure set carries its own palette, so its frames are turned into RGB565
// once when the set is loaded (`colours`; the 8-bit pixels are then let go)
// and an untinted figure is drawn straight from them. The budget counts
// one byte per pixel, the size of the sets' own frames.
struct FigureSetSlot : SpriteSetFrames<20> {
  int32_t figureId = 0; // 0: empty
  uint8_t action = 0;
  uint8_t direction = 0;
  std::array<uint16_t, 256> palette{};
  std::unique_ptr<uint16_t[]> colours;
  std::array<const uint16_t *, 20> colourPtrs{};
  // The frames packed for the transparent 0 (PackedRows), made with the
  // colours: a figure is drawn from them, its transparent surroundings
  // neither read nor held in the processor's caches.
  std::unique_ptr<RowExtent[]> extents;
  std::unique_ptr<uint16_t[]> packed;
  std::array<PackedRows, 20> packedFrames{};
  bool Empty() const { return figureId == 0; }
};

// A cache of sets: the slots in use always form one run from slot 0.
template <typename Slot, int Used, int TableSize> struct TSpriteSetCache {
  static constexpr int32_t kUsed = Used;
  std::vector<Slot> Slots = std::vector<Slot>(TableSize);
  int32_t Cursor = 0; // the slot loaded last
  int32_t Total = 0;  // bytes of unpacked pixels held
  int32_t Budget = 0; // bytes the cache should hold at most
};

// A role palette: a name and six colour variants of 256 RGB565 colours.
struct RolePalette {
  static constexpr size_t kFileSize = 3079;
  std::string name; // upper case, at most 6 characters
  std::array<std::array<uint16_t, 256>, 6> variants{};
};

// An item's two look codes (up to six characters each, upper case).
struct ItemLook {
  std::string female;
  std::string male;
};

// The look codes by item id. A data set gives a look to a few thousand of
// the 65,536 ids, so only those are held; every other id answers an empty
// look.
class TItemLookTable {
public:
  const ItemLook &operator[](uint16_t itemId) const {
    const auto it = looks_.find(itemId);
    return it == looks_.end() ? kNoLook : it->second;
  }
  // The look of an id for writing (held from now on).
  ItemLook &Entry(uint16_t itemId) { return looks_[itemId]; }
  std::size_t HeldCount() const { return looks_.size(); }

private:
  static inline const ItemLook kNoLook{};
  std::unordered_map<uint16_t, ItemLook> looks_;
};

// Where the bank reads its files. The default reads below the data root;
// tests hand in packages and files held in memory.
struct TRoleBankSource {
  std::function<std::unique_ptr<Tzu_MrgFile>(const std::string &path)> openPackage;
  // A whole file, or nothing when it does not exist.
  std::function<std::optional<std::string>(const std::string &path)> readFile;
  std::function<bool(const std::string &path)> fileExists;
  // The look codes of the item table (empty: no table).
  std::function<std::vector<ItemLookEntry>()> itemLooks;
  static TRoleBankSource DataFolder();
};

// The standard code of a look code's group ("MC0203" -> "MA0100"); codes of
// other groups are returned as they are.
std::string StandardPartCode(std::string_view lookCode);
// A figure id as at least four decimal digits (7 -> "0007").
std::string PadFigureId(int32_t figureId);
// Fills the four-entry layer order (0 body, 1..3 the parts) of a body kind;
// directions 8 and above leave it as it was.
void RoleLayerOrder(int32_t bodyKind, int32_t direction, std::array<int32_t, 4> &order);

class Tmainrole {
public:
  static constexpr int kPaletteRecords = 561;
  static constexpr int kPackageCount = 65;
  static constexpr int kFigurePackages = 35;
  static constexpr int kWorkSide = 700;

  Tmainrole();
  explicit Tmainrole(const TRoleBankSource &source);
  Tmainrole(const Tmainrole &) = delete;
  Tmainrole &operator=(const Tmainrole &) = delete;
  ~Tmainrole();

  // ---- data ----------------------------------------------------------------
  TSpriteSetCache<BodySetSlot, 400, 420> BodySetCache;
  TSpriteSetCache<PartSetSlot, 300, 400> PartSetCache;
  TSpriteSetCache<FigureSetSlot, 300, 550> FigureSetCache;
  // The records read (at most kPaletteRecords; record 0 always). It grows
  // as the files are read: a data set holds a few dozen records, not the
  // 561 the table may take.
  std::vector<RolePalette> RolePaletteTable;
  int32_t PaletteCount = 0;
  Tselmem8bit WorkSurface;
  // The role layers drawn, kept expanded and packed (see TExpandedFrames);
  // off, every layer is expanded as it is drawn (the tests compare the two).
  TExpandedFrames ExpandedFrames;
  bool KeepExpandedFrames = true;
  // In field order: boy01..boy15, girl, girl02..girl08, girl09..girl14, the
  // 35 figure packages, Horse.
  std::array<std::unique_ptr<Tzu_MrgFile>, kPackageCount> Packages;
  TItemLookTable ItemLookCodes;

  // The three budgets in bytes (the start-up sets them by memory class).
  void SetBudgets(int32_t bodySets, int32_t partSets, int32_t figureSets);

  // Fills the look codes from the item table (read once at construction).
  void LoadItemLookCodes();

  // ---- sprite files --------------------------------------------------------
  // The part code (up to 4 characters, empty when the item has no look) and
  // the colour number (0..99) of an item worn on a body kind.
  std::string GetPartCode(uint16_t itemId, int32_t bodyKind, int32_t &colour) const;
  // The palette record whose name equals key (record 0 when none).
  void FindRolePalette(int32_t partSlot, std::string_view key);
  // The package of a body kind's sets in an action (null for an unknown kind).
  Tzu_MrgFile *BodyPackage(int32_t bodyKind, int32_t action) const;
  // Entry names of the three families ("" for an unknown kind or action).
  static std::string BodyEntryName(int32_t bodyKind, int32_t action, bool shadow);
  static std::string PartEntryName(int32_t bodyKind, std::string_view partCode, int32_t action);
  static std::string PaletteKey(int32_t bodyKind, std::string_view partCode);
  static std::string FigureEntryName(int32_t figureId, int32_t action);
  // The package holding a body kind's own sets ("" for an unknown kind).
  static std::string BodyPackagePath(int32_t bodyKind);
  // The package order in which a figure entry is searched.
  static const std::array<std::string, kFigurePackages> &FigureSearchOrder();
  // Every package path in field order.
  static const std::array<std::string, kPackageCount> &PackagePaths();

  // ---- caches --------------------------------------------------------------
  // Each answers the slot holding the set (loading it first when needed), or
  // -1 when the set does not exist or its entry is damaged.
  void LoadBodySet(int32_t bodyKind, int32_t action, int32_t direction, int32_t shadow, int32_t &slot);
  void LoadPartSet(int32_t bodyKind, int32_t action, int32_t direction, int32_t itemId, int32_t &slot, int32_t &colour);
  void LoadFigureSet(int32_t figureId, int32_t action, int32_t direction, int32_t &slot);
  void FreeBodySlot(int32_t slot);
  void FreePartSlot(int32_t slot);
  void FreeFigureSlot(int32_t slot);
  void TrimBodyCache();
  void TrimPartCache();
  void TrimFigureCache();
  // True when some figure package holds an entry of the figure in any of
  // its six actions (the answer is kept per figure).
  bool HoldsFigure(int32_t figureId);
  // Entries read since creation (for tests and measurements).
  int64_t EntriesRead() const { return entriesRead_; }

  // ---- roles ---------------------------------------------------------------
  void DrawRole(int32_t x, int32_t y, TObject *tag, int32_t bodyKind, int32_t action, int32_t direction, int32_t frame,
                std::array<uint16_t, 3> &partCodes, Tzu_PlainPic &picture, int32_t tintCode, uint8_t hideBody,
                uint8_t shadowOn, uint8_t partsOn, uint8_t shadowKind, uint8_t lift);
  void DrawRoleReduced(int32_t x, int32_t y, TObject *tag, int32_t bodyKind, int32_t action, int32_t direction,
                       int32_t frame, std::array<uint16_t, 3> &partCodes, Tzu_PlainPic &picture, int32_t tintCode,
                       uint8_t hideBody, uint8_t shadowOn, uint8_t partsOn, uint8_t shadowKind, uint8_t lift);
  void DrawRoleToSurface(int32_t x, int32_t y, int32_t bodyKind, int32_t action, int32_t direction, int32_t frame,
                         std::array<uint16_t, 3> &partCodes, TDXDraw &device, const TRect &clipRect, int32_t tintCode,
                         uint8_t hideBody);
  // The same onto a given surface.
  void DrawRoleToSurface(int32_t x, int32_t y, int32_t bodyKind, int32_t action, int32_t direction, int32_t frame,
                         std::array<uint16_t, 3> &partCodes, TDirectDrawSurface &surface, const TRect &clipRect,
                         int32_t tintCode, uint8_t hideBody);
  // Replaces a figure-body kind by its figure id.
  static void FigureForBodyKind(int32_t &bodyKind);

  // ---- figures -------------------------------------------------------------
  void DrawFigureFrame(int32_t x, int32_t y, TObject *tag, int32_t figureId, int32_t action, int32_t direction,
                       int32_t counter, Tzu_PlainPic &picture, int32_t tintCode, int32_t checker);
  void DrawFigureFrameReduced(int32_t x, int32_t y, TObject *tag, int32_t figureId, int32_t action, int32_t direction,
                              int32_t counter, Tzu_PlainPic &picture, int32_t tintCode, int32_t checker);
  void DrawFigure(int32_t x, int32_t y, TObject *tag, int32_t figureId, int32_t action, int32_t direction,
                  int32_t counter, Tzu_PlainPic &picture, int32_t tintCode, int32_t checker, uint8_t mainOn,
                  uint8_t marksOn, uint8_t markKind, uint8_t lift);
  void DrawFigureReduced(int32_t x, int32_t y, TObject *tag, int32_t figureId, int32_t action, int32_t direction,
                         int32_t counter, Tzu_PlainPic &picture, int32_t tintCode, int32_t checker, uint8_t mainOn,
                         uint8_t marksOn, uint8_t markKind, uint8_t lift);
  // An NPC figure 4 pixels higher: the frame taken mod 8 (halved in pose 2
  // except for figure 44093), a facing outside 0..7 as 4.
  void DrawNpcFigure(int32_t x, int32_t y, Tzu_PlainPic &picture, int32_t frame, int32_t facing, int32_t pose,
                     int32_t figureId, TObject *tag);
  void DrawFigureGhostReduced(int32_t x, int32_t y, TObject *tag, int32_t figureId, int32_t action, int32_t direction,
                              int32_t counter, Tzu_PlainPic &picture, int32_t tintCode, uint8_t mainOn,
                              uint8_t marksOn);
  void DrawFigureToSurface(int32_t x, int32_t y, int32_t figureId, int32_t action, int32_t direction, int32_t counter,
                           TDXDraw &device, const TRect &clipRect, int32_t tintCode);
  void DrawFigureToSurface(int32_t x, int32_t y, int32_t figureId, int32_t action, int32_t direction, int32_t counter,
                           TDirectDrawSurface &surface, const TRect &clipRect, int32_t tintCode);
  // Reads the palette files into the palette table, from the first record
  // on (the bank's construction does it; the palette fuzz target reads new
  // files into one bank).
  void LoadPalettes(const TRoleBankSource &source);

private:
  void Build(const TRoleBankSource &source);
  void LoadItemLookCodesFrom(const std::vector<ItemLookEntry> &looks);
  // One role layer at full or reduced size; false when the set is missing.
  template <bool Reduced>
  void DrawRoleLayers(int32_t x, int32_t y, TObject *tag, int32_t bodyKind, int32_t action, int32_t direction,
                      int32_t frame, std::array<uint16_t, 3> &partCodes, Tzu_PlainPic &picture, int32_t tintCode,
                      uint8_t hideBody, uint8_t shadowOn, uint8_t partsOn, uint8_t shadowKind, uint8_t lift);
  // The frame kept under key, expanded (at three-quarter size when
  // reduced, with tint) and kept first when it is not yet; null for a frame
  // the work buffer does not hold.
  const TExpandedFrame *KeptFrame(uint64_t key, int32_t px, int32_t py, const SpriteFrameRecord &rec,
                                  const uint8_t *pixels, const uint16_t *palette, int32_t tint, bool reduced);
  // Draws one role layer from its frame kept expanded (expanding and
  // keeping it first); false when the layer's mode or tint is one the kept
  // frames do not cover, for the caller to expand it anew.
  template <bool Reduced>
  bool DrawKeptLayer(int32_t px, int32_t py, TObject *tag, const uint8_t *pixels, const SpriteFrameRecord &rec,
                     uint32_t setSerial, int32_t frame, const uint16_t *palette, uint32_t paletteId, int32_t mode,
                     int32_t tintCode, Tzu_PlainPic &picture);
  // The same onto a surface, for a layer without tint (a tinted layer
  // answers false, for the caller to expand it anew).
  bool DrawKeptLayerToSurface(int32_t px, int32_t py, const uint8_t *pixels, const SpriteFrameRecord &rec,
                              uint32_t setSerial, int32_t frame, const uint16_t *palette, uint32_t paletteId,
                              int32_t tintCode, TDirectDrawSurface &surface, const TRect &clipRect);
  void DrawFigureForm(bool reduced, int32_t x, int32_t y, TObject *tag, int32_t figureId, int32_t action,
                      int32_t direction, int32_t counter, Tzu_PlainPic &picture, int32_t tintCode, int32_t checker,
                      uint8_t mainOn, uint8_t marksOn, uint8_t markKind, uint8_t lift);
  bool FindFigureSet(int32_t figureId, int32_t &action, int32_t direction, int32_t &frame, int32_t &slot);
  // Whether a figure's shadow sheet shows the very frame its body shows
  // (the sheet missing, its fallback is the body's own set) with the body
  // drawn plain: every pixel of that checkered shadow, drawn at the body's
  // place, is drawn over by the body right after, so it need not be drawn.
  bool ShadowIsBodyFrame(int32_t figureId, int32_t sheet, int32_t action, int32_t direction, int32_t counter,
                         int32_t tintCode, int32_t checker);
  // The loaded set and the frame a figure shows for a running counter (a
  // direction out of 0..7 counts as 4); nullptr when no set holds it.
  const FigureSetSlot *FigureFrameSet(int32_t figureId, int32_t action, int32_t direction, int32_t counter,
                                      int32_t &frame);

  std::function<std::vector<ItemLookEntry>()> itemLooks_;
  std::function<bool(const std::string &)> fileExists_;
  int64_t entriesRead_ = 0;
  // Figures (id x 8 + action) that no package holds; the packages are
  // opened once, at construction. Bounded: a full set starts again.
  static constexpr size_t kMaxFigureMisses = 4096;
  std::unordered_set<int64_t> figureMisses_;
  // The misses met lately, by a hash of their keys (0: none; each is in
  // the set, which forgets them all when it starts again).
  std::array<int64_t, 256> figureMissHints_{};
  // The slot each figure set (id, action, direction; hashed) was last found
  // in; checked before use, so a stale one only costs the walk.
  static constexpr int kFigureSlotHintBits = 9;
  std::array<int32_t, size_t{1} << kFigureSlotHintBits> figureSlotHints_ = [] {
    std::array<int32_t, size_t{1} << kFigureSlotHintBits> a{};
    a.fill(-1);
    return a;
  }();
  std::unordered_map<int32_t, bool> figuresHeld_;
  // LoadFigureSet past its hints: the cache's slots, then the packages.
  void FindAndLoadFigureSet(int32_t figureId, int32_t action, int32_t direction, int32_t &hint, int32_t &slot);
  // The same for the body sets (kind, action, direction, shadow) and the
  // worn parts' sets (kind, action, direction, item id): a part's hint keeps
  // the colour its look code gave and the load it found (the slot's
  // serial), so that a crowd drawn each frame neither builds its part codes
  // nor walks the slots. A hint whose slot was emptied or loaded again is
  // not used.
  struct SetSlotHint {
    uint64_t key = 0; // 0: none
    uint32_t serial = 0;
    int32_t slot = -1;
    int32_t colour = 0;
  };
  void LoadBodySetSlot(int32_t bodyKind, int32_t action, int32_t direction, int32_t shadow, int32_t &slot);
  void LoadPartSetSlot(int32_t bodyKind, int32_t action, int32_t direction, int32_t itemId, int32_t &slot,
                       int32_t &colour);
  static constexpr int kSetSlotHintBits = 9;
  std::array<SetSlotHint, size_t{1} << kSetSlotHintBits> bodySlotHints_{};
  std::array<SetSlotHint, size_t{1} << kSetSlotHintBits> partSlotHints_{};
};

// The per-id placement of figures; true for objects and large figures,
// which get no shadow or mark. Offsets are scaled by 3/4 unless fullSize.
bool AdjustFigure(int32_t &x, int32_t &y, int32_t &figureId, int32_t &action, int32_t &direction, int32_t &counter,
                  bool fullSize);
// The frame a figure's sheet shows for a running counter.
int32_t FigureFrameIndex(int32_t figureId, int32_t action, int32_t counter);

// The one bank of the client (created by the start-up, never freed).
extern std::unique_ptr<Tmainrole> mainrole;

} // namespace zu
