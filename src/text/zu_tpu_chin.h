// The client's bitmap fonts and its text renderer.
//
// A glyph set is two font files: a small font (half-width glyphs 8 x 15,
// full-width 16 x 15) and a large one (half-width glyphs of 16 stored columns
// drawn 12 wide, full-width 24 x 24), both in Big5 order, every byte masked
// with one fixed value. There are two sets, traditional (.twn) and simplified
// (.jpc), with the same layout; only one is in memory at a time.
//
// Tzu_Chinese draws GBK text with them in three sizes (small, medium scaled
// up from the small font, large) and three styles (plain, outlined,
// shadowed). Each rendered glyph stays in a glyph cache keyed on the glyph,
// style, colours and glyph set: as a small memory picture and as a cell of a
// shared cache surface, so a cached glyph costs one rectangle copy.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/surface.h"

namespace zu {

class Tzu_PlainPic;

// ---------------------------------------------------------------- font files

inline constexpr std::size_t kSmallFontBytes = 421140;
inline constexpr std::size_t kLargeFontBytes = 1010712;
inline constexpr int kSmallHalfBytes = 15;     // 15 rows of 1 byte
inline constexpr int kSmallFullBytes = 30;     // 15 rows of 2 bytes
inline constexpr int kLargeHalfBytes = 48;     // 24 rows of 2 bytes
inline constexpr int kLargeFullBytes = 72;     // 24 rows of 3 bytes
inline constexpr int kSmallFullOffset = 3840;  // 256 x 15
inline constexpr int kLargeFullOffset = 12288; // 256 x 48
inline constexpr int kSmallFullCount = 13910;  // glyph indexes 0..13909
inline constexpr int kLargeFullCount = 13867;  // glyph indexes 0..13866
// Every byte of every font file is stored combined with this value.
inline constexpr uint8_t kGlyphFontMask = 0xA5;

// The loaded glyph set: 1 traditional, 0 simplified.
extern uint16_t FontSet;
// The unmasked images of the loaded set (exactly kSmallFontBytes and
// kLargeFontBytes bytes), empty before the first load.
extern std::vector<uint8_t> SmallGlyphFont;
extern std::vector<uint8_t> LargeGlyphFont;

// "font\tatpc1.twn" and so on, relative to the data root: set 1 names the
// traditional files, any other value the simplified ones.
std::string GlyphFontFileName(uint16_t set, bool large);
// What keeps a glyph set from loading, for the player: a sentence naming the
// first font file of the set that is missing or too short; empty when both
// files are in order.
std::string GlyphFontProblem(const std::string &dataRoot, uint16_t set);
// The unmasked image of `size` bytes from a font file's bytes. A file shorter
// than `size` raises EInOutError unless `shortAllowed`, when the missing
// glyphs stay blank; bytes past `size` are ignored.
std::vector<uint8_t> GlyphFontImage(std::string_view fileBytes, std::size_t size, bool shortAllowed);
// Masking and unmasking are the same exclusive or.
void MaskGlyphFont(std::vector<uint8_t> &bytes);

// Loads the set FontSet names from the data root: the large file first, then
// the small one. Raises EInOutError for a missing or unreadable file or one
// shorter than its size (a short simplified small file is accepted, the rest
// stays blank); the set loaded before is kept whole in that case.
void LoadFontFiles();
// The same from another data folder (tests, tools).
void LoadFontFilesFrom(const std::string &dataRoot);

// Switches to the glyph set of `mode` (1 traditional, anything else
// simplified) and stores the mode in GameSetting.ini. The new set is read
// completely before the old one is released: when it cannot be read, the old
// set, FontSet and the text mode stay as they were, the error log says why,
// and the result is false. With no set loaded yet (the start-up) the error
// (EInOutError) goes to the caller.
bool SwitchFontSet(uint16_t mode);

// The font unit's start: FontSet from the text mode, then LoadFontFiles.
void InitializeFonts();
// Releases the images (the unit's end).
void FreeFontFiles();

// ---------------------------------------------------------------- colours

// The 23 named text colours; the rich-text markup names colours by them.
enum class TColorType : uint8_t {
  Black,
  NearBlack,
  White,
  Red,
  DarkRed,
  Green,
  DarkGreen,
  Blue,
  DarkBlue,
  Purple,
  DarkPurple,
  Pink,
  DarkPink,
  Yellow,
  DarkYellow,
  Gold,
  Orange,
  DarkOrange,
  Sky,
  DarkSky,
  LightGray,
  Gray,
  DarkGray,
};
inline constexpr int kColorTypeCount = 23;

// RGB565 values in enumeration order.
inline constexpr std::array<uint16_t, kColorTypeCount> ColorTypeValues = {
    0x0000, 0x0841, 0xFFFF, 0xF800, 0xA800, 0x07E0, 0x0540, 0x001F, 0x0015, 0xF81F, 0xA815, 0xFD55,
    0xAD55, 0xFFE0, 0xAD60, 0xFE04, 0xFC00, 0xAAA0, 0x07FF, 0x0575, 0xC618, 0x8410, 0x528A};

constexpr uint16_t ColorOf(TColorType c) { return ColorTypeValues[static_cast<std::size_t>(c)]; }
// "Black", "NearBlack", ... as the enumeration names them.
std::string_view ColorTypeName(TColorType c);
// The outline colour drawn around text of a font colour: the darker partner
// of the eleven colours that have one, else the font colour itself.
uint16_t OutlineColorOf(uint16_t fontColor);

// ---------------------------------------------------------------- glyph caches

// The six glyph kinds, one cache each, in this order.
enum GlyphKind : int { SmallHalf, MediumHalf, LargeHalf, SmallFull, MediumFull, LargeFull };
inline constexpr int kGlyphKinds = 6;

struct GlyphKindInfo {
  int32_t advance;         // plain and shadowed
  int32_t advanceOutlined; // outlined
  int32_t height;          // glyph box height
  int32_t bitmapWidth;     // columns of the glyph bitmap
  int32_t cellWidth;       // bitmap + 2
  int32_t cellHeight;      // height + 2
  int32_t room;            // slots the renderer holds at most
};
inline constexpr std::array<GlyphKindInfo, kGlyphKinds> GlyphKinds = {{
    {8, 9, 15, 8, 10, 17, 100},
    {10, 11, 19, 10, 12, 21, 100},
    {12, 13, 24, 16, 18, 26, 100},
    {16, 18, 15, 16, 18, 17, 800},
    {20, 22, 19, 20, 22, 21, 400},
    {24, 26, 24, 24, 26, 26, 240},
}};
inline constexpr int kCellsPerRow = 20;

// Slots per cache, set by the start-up before the renderer is created.
extern std::array<int32_t, kGlyphKinds> GlyphCacheCapacities;
// The cache surfaces (20 cells per row, colour key 0), created and freed by
// the start-up; null where a kind has none.
extern std::array<TDirectDrawSurface *, kGlyphKinds> GlyphCacheSurfaces;

// The start-up's part for the glyph caches: capacities and surfaces by the
// detail level (0, 1 or 2). The medium kinds get caches of their own (100
// and 400 slots) at every level, so the medium size works.
void CreateGlyphCacheSurfaces(int detailLevel);
void FreeGlyphCacheSurfaces();

struct GlyphCacheSlot {
  uint16_t code = 0xFFFF; // 0xFFFF: empty
  uint8_t style = 0;
  uint16_t backColor = 0;
  uint16_t fontColor = 0;
  uint16_t fontSet = 0;
  uint64_t lastUse = 0; // the look-up that last found or filled it
  std::unique_ptr<Tzu_PlainPic> picture;
};

// ---------------------------------------------------------------- renderer

inline constexpr uint16_t kSingleByteGlyph = 0xFFDC;
inline constexpr uint16_t kNoGlyph = 0xFFFE;
inline constexpr uint16_t kShadowColor = 0x1082;
inline constexpr int kBlock2Start = 13094;

class Tzu_Chinese {
public:
  Tzu_Chinese();
  ~Tzu_Chinese();
  Tzu_Chinese(const Tzu_Chinese &) = delete;
  Tzu_Chinese &operator=(const Tzu_Chinese &) = delete;

  // The full-width glyph index of a Big5 pair, kSingleByteGlyph for a lead
  // below 0x80, kNoGlyph for a pair without a glyph.
  static uint16_t GlyphIndex(int lead, int trail);
  static uint16_t GetGlyphIndex(int lead, int trail) { return GlyphIndex(lead, trail); }

  // Current colours; values outside 0..0xFFFE become 0xFFFF. The outline
  // colour follows the font colour.
  void SetColors(int32_t fontColor, int32_t backColor);
  uint16_t FontColor() const { return fontColor_; }
  uint16_t BackColor() const { return backColor_; }
  uint16_t OutlineColor() const { return outlineColor_; }
  uint8_t Style() const { return style_; }

  // Looks the (code, style) up under the current colours and glyph set.
  // found is the slot or -1; on a miss `next` is the slot to overwrite: an
  // empty one while there are any, then the one unused the longest, so that
  // the text on the screen stays cached while text gone from it gives way.
  // When every slot was used within the last as many look-ups (the text in
  // sight needs more), the cache first grows by a row of cells, up to the
  // kind's room. A cache without capacity finds nothing and offers no slot
  // (next = -1).
  struct SlotLookup {
    int32_t found;
    int32_t next;
  };
  SlotLookup FindGlyphSlot(GlyphKind kind, int32_t code, uint8_t style);
  const GlyphCacheSlot &Slot(GlyphKind kind, int32_t slot) const { return slots_[kind][slot]; }
  int32_t SlotCount(GlyphKind kind) const { return static_cast<int32_t>(slots_[kind].size()); }
  // Cells rendered since the renderer was made: each is a cache miss.
  int64_t CellsRendered() const { return cellsRendered_; }
  // Texts drawn as one kept picture of the whole text (a text drawn again
  // the same way, keyed, with the same colours and layout).
  int64_t TextRunsReused() const;

  // Draws one glyph with the current colours and style. For a half-width
  // kind `glyph` is the byte value; for a full-width kind `block` is 1 (glyph
  // index below 13094) or 2 and `glyph` the index within the block. False
  // when the glyph's box was not drawn at all (no cache for its kind).
  bool RenderGlyphToPicture(int32_t x, int32_t y, bool transparent, Tzu_PlainPic &picture, GlyphKind kind,
                            int32_t glyph, int32_t block = 1);
  bool RenderGlyphToSurface(int32_t x, int32_t y, bool transparent, TDirectDrawSurface &surface, GlyphKind kind,
                            int32_t glyph, int32_t block = 1);
  // Copies a slot's cell picture into its cell of the cache surface.
  void CopyCellToCacheSurface(GlyphKind kind, int32_t slot);

  // Draw a GBK text from (X, Y), breaking lines before a character that would
  // pass X + MaxWidth; the result is the y of the line below the last one.
  int32_t DrawText(int32_t X, int32_t Y, uint8_t Style, int32_t FontColor, int32_t BackColor, int32_t MaxWidth,
                   int32_t LineHeight, std::string_view Text, TDirectDrawSurface &target, bool Transparent);
  int32_t DrawTextMedium(int32_t X, int32_t Y, uint8_t Style, int32_t FontColor, int32_t BackColor, int32_t MaxWidth,
                         int32_t LineHeight, std::string_view Text, TDirectDrawSurface &target, bool Transparent);
  int32_t DrawTextLarge(int32_t X, int32_t Y, uint8_t Style, int32_t FontColor, int32_t BackColor, int32_t MaxWidth,
                        int32_t LineHeight, std::string_view Text, TDirectDrawSurface &target, bool Transparent);
  int32_t DrawTextToPicture(int32_t X, int32_t Y, uint8_t Style, int32_t FontColor, int32_t BackColor, int32_t MaxWidth,
                            int32_t LineHeight, std::string_view Text, Tzu_PlainPic &target, bool Transparent);
  int32_t DrawTextLargeToPicture(int32_t X, int32_t Y, uint8_t Style, int32_t FontColor, int32_t BackColor,
                                 int32_t MaxWidth, int32_t LineHeight, std::string_view Text, Tzu_PlainPic &target,
                                 bool Transparent);

  // The one-line width of a text in pixels (no conversion, no wrapping).
  int32_t TextWidth(std::string_view Text, uint8_t Style) const;
  int32_t TextWidthMedium(std::string_view Text, uint8_t Style) const;
  int32_t TextWidthLarge(std::string_view Text, uint8_t Style) const;

  // Copies the raw bits of one glyph, whose last byte lies at LastByteOffset
  // of the font, into Bits (72 bytes): kind 1 small full-width (30 bytes), 2
  // small half-width (15), 3 large full-width (72), 4 large half-width (48);
  // any other kind, or an offset outside the font, copies nothing.
  void GetGlyphBits(uint8_t *Bits, int32_t LastByteOffset, uint8_t Kind) const;

private:
  enum class Size { Small, Medium, Large };
  struct Target;
  // Texts drawn onto surfaces and pictures again and again are kept as
  // pictures: keyed ones, and opaque ones of one line.
  struct TextRunCache;
  struct TextRunCacheDeleter {
    void operator()(TextRunCache *cache) const;
  };
  std::unique_ptr<TextRunCache, TextRunCacheDeleter> runs_;
  bool DrawKeptRun(Size size, int32_t X, int32_t Y, uint8_t Style, int32_t FontColor, int32_t BackColor,
                   int32_t MaxWidth, int32_t LineHeight, std::string_view Text, const Target &target, bool Transparent,
                   int32_t &result);
  int32_t Walk(Size size, int32_t X, int32_t Y, uint8_t Style, int32_t FontColor, int32_t BackColor, int32_t MaxWidth,
               int32_t LineHeight, std::string_view Text, const Target &target, bool Transparent);
  int32_t Measure(Size size, std::string_view Text, uint8_t Style) const;
  // The slot holding the glyph under the current key, rendered on a miss;
  // -1 when the kind has no cache.
  int32_t PrepareGlyph(GlyphKind kind, int32_t code, int32_t glyph, int32_t block);
  void RenderCell(GlyphKind kind, GlyphCacheSlot &slot, int32_t glyph, int32_t block);
  // Adds a row of cells to a full cache (and to its surface when the
  // start-up made it); false when the kind has no room left.
  bool GrowCache(GlyphKind kind);

  static uint64_t SlotKey(int32_t code, uint8_t style, uint16_t back, uint16_t font, uint16_t set) {
    return static_cast<uint64_t>(static_cast<uint16_t>(code)) | (static_cast<uint64_t>(style) << 16) |
           (static_cast<uint64_t>(back) << 24) | (static_cast<uint64_t>(font) << 40) |
           (static_cast<uint64_t>(set & 0xFF) << 56);
  }

  // A small direct-mapped memo in front of the index: the slot a key was
  // last found in, checked against the slot's own key before it is trusted,
  // so the glyphs of the text in sight are found without hashing into the
  // map every frame.
  struct SlotMemo {
    uint64_t key = ~uint64_t{0};
    int32_t slot = -1;
  };
  static constexpr std::size_t kSlotMemoSize = 1024;
  static std::size_t SlotMemoIndex(uint64_t key) {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 54) & (kSlotMemoSize - 1);
  }

  std::array<std::vector<GlyphCacheSlot>, kGlyphKinds> slots_;
  std::array<std::array<SlotMemo, kSlotMemoSize>, kGlyphKinds> memo_{};
  // The slot of every key held, per cache. Keys are unique among the slots
  // (a key is written only after a miss), so this finds exactly the slot a
  // scan in slot order would.
  std::array<std::unordered_map<uint64_t, int32_t>, kGlyphKinds> index_;
  // Slots filled so far, and the look-ups made, per cache.
  std::array<int32_t, kGlyphKinds> filled_{};
  std::array<uint64_t, kGlyphKinds> lookups_{};
  int64_t cellsRendered_ = 0;
  uint16_t fontColor_ = 0xFFFF;
  uint16_t backColor_ = 0;
  uint16_t shadowColor_ = kShadowColor;
  uint16_t outlineColor_ = 0x8410;
  uint8_t style_ = 0;
};

// The single renderer, created and freed by the start-up's surface steps.
extern std::unique_ptr<Tzu_Chinese> TextRenderer;

} // namespace zu
