// The text renderer: glyph index, colours, glyph caches and the rendering of
// one glyph into its cache cell.
#include "text/zu_tpu_chin.h"

#include <algorithm>

#include "res/zu_graph.h"

namespace zu {

std::array<int32_t, kGlyphKinds> GlyphCacheCapacities{};
std::array<TDirectDrawSurface *, kGlyphKinds> GlyphCacheSurfaces{};
std::unique_ptr<Tzu_Chinese> TextRenderer;

namespace {

constexpr std::array<const char *, kColorTypeCount> kColorNames = {
    "Black",    "NearBlack",  "White",      "Red",     "DarkRed",   "Green",  "DarkGreen",  "Blue",
    "DarkBlue", "Purple",     "DarkPurple", "Pink",    "DarkPink",  "Yellow", "DarkYellow", "Gold",
    "Orange",   "DarkOrange", "Sky",        "DarkSky", "LightGray", "Gray",   "DarkGray"};

// Source row and column of each output row and column of the medium size.
constexpr int kMediumRows[19] = {0, 1, 2, 2, 3, 4, 5, 6, 6, 7, 8, 9, 10, 10, 11, 12, 13, 13, 14};
constexpr int kMediumHalfColumns[10] = {0, 1, 1, 2, 3, 4, 5, 5, 6, 7};
constexpr int kMediumFullColumns[20] = {0, 1, 2, 3, 3, 4, 5, 6, 7, 7, 8, 9, 10, 11, 11, 12, 13, 14, 14, 15};
// The other sizes read row r and column c of their glyph as they are.
constexpr int kSameIndex[24] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};

// The cache surfaces the start-up creates, owned here.
std::array<std::unique_ptr<TDirectDrawSurface>, kGlyphKinds> ownedSurfaces;

// The 1-bit rows of one glyph: `rowBytes` bytes per row, `rows` rows; null
// bits (a glyph outside the loaded font) draw nothing.
struct GlyphBits {
  const uint8_t *bits = nullptr;
  int rowBytes = 0;
  int rows = 0;
};

GlyphBits FontGlyph(const std::vector<uint8_t> &font, std::size_t offset, int rowBytes, int rows) {
  std::size_t size = static_cast<std::size_t>(rowBytes) * rows;
  if (offset + size > font.size())
    return {};
  return {font.data() + offset, rowBytes, rows};
}

// The source glyph of a kind: half-width by byte value, full-width by glyph
// index m. The medium kinds read the small glyph.
GlyphBits SourceGlyph(GlyphKind kind, int32_t glyph) {
  switch (kind) {
  case SmallHalf:
  case MediumHalf:
    return FontGlyph(SmallGlyphFont, static_cast<std::size_t>(glyph) * kSmallHalfBytes, 1, 15);
  case LargeHalf:
    return FontGlyph(LargeGlyphFont, static_cast<std::size_t>(glyph) * kLargeHalfBytes, 2, 24);
  case SmallFull:
  case MediumFull:
    if (glyph < 0 || glyph >= kSmallFullCount)
      return {};
    return FontGlyph(SmallGlyphFont, kSmallFullOffset + static_cast<std::size_t>(glyph) * kSmallFullBytes, 2, 15);
  case LargeFull:
    // The large font ends at 13866: higher indexes show an empty glyph.
    if (glyph < 0 || glyph >= kLargeFullCount)
      return {};
    return FontGlyph(LargeGlyphFont, kLargeFullOffset + static_cast<std::size_t>(glyph) * kLargeFullBytes, 3, 24);
  }
  return {};
}

bool IsFullWidth(GlyphKind kind) { return kind >= SmallFull; }

uint16_t ClampColor(int32_t c) { return (c >= 0xFFFF || c < 0) ? 0xFFFF : static_cast<uint16_t>(c); }

} // namespace

// ---------------------------------------------------------------- colours

std::string_view ColorTypeName(TColorType c) { return kColorNames[static_cast<std::size_t>(c)]; }

uint16_t OutlineColorOf(uint16_t fontColor) {
  switch (fontColor) {
  case 0xFFFF:
    return 0x8410;
  case 0xF800:
    return 0xA800;
  case 0x07E0:
    return 0x0540;
  case 0x001F:
    return 0x0015;
  case 0xF81F:
    return 0xA815;
  case 0xFD55:
    return 0xAD55;
  case 0xFFE0:
    return 0xAD60;
  case 0xFC00:
    return 0xAAA0;
  case 0x07FF:
    return 0x0575;
  case 0xC618:
  case 0x8410:
    return 0x528A;
  default:
    return fontColor;
  }
}

// ---------------------------------------------------------------- cache surfaces

void CreateGlyphCacheSurfaces(int detailLevel) {
  struct Level {
    std::array<int32_t, kGlyphKinds> capacities;
  };
  static constexpr Level kLevels[3] = {
      {{100, 100, 40, 360, 400, 40}},
      {{100, 100, 60, 500, 400, 60}},
      {{100, 100, 100, 800, 400, 240}},
  };
  const Level &level = kLevels[std::clamp(detailLevel, 0, 2)];
  for (int k = 0; k < kGlyphKinds; ++k) {
    const GlyphKindInfo &info = GlyphKinds[k];
    int32_t capacity = std::min(level.capacities[k], info.room);
    GlyphCacheCapacities[k] = capacity;
    int32_t rows = (capacity + kCellsPerRow - 1) / kCellsPerRow;
    auto surface = std::make_unique<TDirectDrawSurface>();
    int32_t width = (k == SmallHalf || k == MediumHalf) ? kCellsPerRow * info.cellWidth
                                                        : std::max(360, kCellsPerRow * info.cellWidth);
    surface->SetSize(width, rows * info.cellHeight);
    surface->SetTransparentColor(0);
    GlyphCacheSurfaces[k] = surface.get();
    ownedSurfaces[k] = std::move(surface);
  }
}

void FreeGlyphCacheSurfaces() {
  for (int k = 0; k < kGlyphKinds; ++k) {
    GlyphCacheSurfaces[k] = nullptr;
    ownedSurfaces[k].reset();
  }
}

// ---------------------------------------------------------------- renderer

namespace {

std::unique_ptr<Tzu_PlainPic> MakeGlyphCell(GlyphKind kind) {
  auto cell = std::make_unique<Tzu_PlainPic>();
  cell->SetSize(GlyphKinds[kind].cellWidth, GlyphKinds[kind].cellHeight);
  cell->SetTransparent(true);
  return cell;
}

} // namespace

Tzu_Chinese::Tzu_Chinese() {
  for (int k = 0; k < kGlyphKinds; ++k) {
    int32_t capacity = std::clamp(GlyphCacheCapacities[k], 0, GlyphKinds[k].room);
    // A slot's cell picture is made when a glyph is first rendered into it:
    // most slots of the larger caches never are.
    slots_[k].resize(static_cast<std::size_t>(capacity));
    index_[k].reserve(static_cast<std::size_t>(capacity));
  }
}

Tzu_Chinese::~Tzu_Chinese() = default;

uint16_t Tzu_Chinese::GlyphIndex(int lead, int trail) {
  if (lead < 0x80)
    return kSingleByteGlyph;
  if (lead <= 0xA0)
    return kNoGlyph;
  if (trail < 0x40)
    return kNoGlyph;
  int t = trail <= 0x7E ? trail - 0x40 : trail - 0x62;
  if (lead <= 0xA3)
    return static_cast<uint16_t>(kBlock2Start + (lead - 0xA1) * 157 + t);
  if (lead <= 0xC5 || (lead == 0xC6 && trail < 0xA1))
    return static_cast<uint16_t>((lead - 0xA4) * 157 + t);
  if (lead <= 0xC8)
    return static_cast<uint16_t>(13502 + (lead - 0xC6) * 94 + (trail - 0xA1));
  return static_cast<uint16_t>(5401 + (lead - 0xC9) * 157 + t);
}

void Tzu_Chinese::SetColors(int32_t fontColor, int32_t backColor) {
  fontColor_ = ClampColor(fontColor);
  backColor_ = ClampColor(backColor);
  outlineColor_ = OutlineColorOf(fontColor_);
}

Tzu_Chinese::SlotLookup Tzu_Chinese::FindGlyphSlot(GlyphKind kind, int32_t code, uint8_t style) {
  std::vector<GlyphCacheSlot> &slots = slots_[kind];
  if (slots.empty())
    return {-1, -1};
  const uint64_t now = ++lookups_[kind];
  const uint64_t key = SlotKey(code, style, backColor_, fontColor_, FontSet);
  SlotMemo &memo = memo_[kind][SlotMemoIndex(key)];
  if (memo.key == key && memo.slot >= 0 && memo.slot < static_cast<int32_t>(slots.size())) {
    GlyphCacheSlot &held = slots[static_cast<size_t>(memo.slot)];
    if (held.code != 0xFFFF && SlotKey(held.code, held.style, held.backColor, held.fontColor, held.fontSet) == key) {
      held.lastUse = now;
      return {memo.slot, -1};
    }
  }
  auto it = index_[kind].find(key);
  if (it != index_[kind].end()) {
    slots[static_cast<size_t>(it->second)].lastUse = now;
    memo = {key, it->second};
    return {it->second, -1};
  }
  if (filled_[kind] < static_cast<int32_t>(slots.size()))
    return {-1, filled_[kind]++};
  auto oldest = std::min_element(slots.begin(), slots.end(), [](const GlyphCacheSlot &a, const GlyphCacheSlot &b) {
    return a.lastUse < b.lastUse;
  });
  if (now - oldest->lastUse <= slots.size() && GrowCache(kind))
    return {-1, filled_[kind]++};
  return {-1, static_cast<int32_t>(oldest - slots.begin())};
}

bool Tzu_Chinese::GrowCache(GlyphKind kind) {
  std::vector<GlyphCacheSlot> &slots = slots_[kind];
  const int32_t size = static_cast<int32_t>(slots.size());
  const int32_t grown = std::min(GlyphKinds[kind].room, size + kCellsPerRow);
  if (grown <= size)
    return false;
  // Cells drawn through the cache surface need their place on it: a surface
  // the start-up made grows with the cache, keeping the cells it holds.
  TDirectDrawSurface *surface = GlyphCacheSurfaces[kind];
  const GlyphKindInfo &info = GlyphKinds[kind];
  const int32_t rows = (grown + kCellsPerRow - 1) / kCellsPerRow;
  if (surface && surface->Height() < rows * info.cellHeight) {
    if (surface != ownedSurfaces[kind].get())
      return false;
    auto larger = std::make_unique<TDirectDrawSurface>();
    larger->SetSize(surface->Width(), rows * info.cellHeight);
    larger->SetTransparentColor(0);
    larger->Draw(0, 0, *surface, false);
    GlyphCacheSurfaces[kind] = larger.get();
    ownedSurfaces[kind] = std::move(larger);
  }
  slots.resize(static_cast<size_t>(grown));
  return true;
}

// Every cell keeps two spare rows and columns past its glyph for the edge
// and the shadow, so the rendering below writes no pixel outside the cell;
// no glyph has more rows or columns than kSameIndex names.
static_assert([] {
  for (const GlyphKindInfo &info : GlyphKinds)
    if (info.cellWidth < info.bitmapWidth + 2 || info.cellHeight < info.height + 2 || info.height > 24 ||
        info.bitmapWidth > 24)
      return false;
  return true;
}());

void Tzu_Chinese::RenderCell(GlyphKind kind, GlyphCacheSlot &slot, int32_t glyph, int32_t block) {
  const GlyphKindInfo &info = GlyphKinds[kind];
  if (!slot.picture)
    slot.picture = MakeGlyphCell(kind);
  Tzu_PlainPic &pic = *slot.picture;
  const int32_t cellW = info.cellWidth, cellH = info.cellHeight;

  // The cell's ground by style.
  uint16_t ground = style_ == 1 ? backColor_ : 0;
  for (int r = 0; r < cellH; ++r)
    std::fill_n(pic.Row(r), cellW, ground);
  if (style_ == 0)
    for (int r = 0; r < info.height; ++r)
      std::fill_n(pic.Row(r), info.bitmapWidth, backColor_);

  int32_t m = IsFullWidth(kind) && block == 2 ? glyph + kBlock2Start : glyph;
  GlyphBits bits = SourceGlyph(kind, m);
  if (!bits.bits)
    return; // the font has no such glyph (a short file): the cell keeps its ground
  const int *rowMap = kSameIndex, *colMap = kSameIndex;
  if (kind == MediumHalf || kind == MediumFull) {
    rowMap = kMediumRows;
    colMap = kind == MediumHalf ? kMediumHalfColumns : kMediumFullColumns;
  }
  const uint16_t font = fontColor_, outline = outlineColor_, shadow = shadowColor_;
  // An edge pixel takes the edge colour unless a glyph pixel is there; a
  // shadow pixel only where nothing is drawn yet.
  const auto edge = [&](uint16_t &p) {
    if (p != font)
      p = outline;
  };
  const auto shade = [&](uint16_t &p) {
    if (p == 0)
      p = shadow;
  };

  // Bottom row first, rightmost column first, so an edge never covers a
  // glyph pixel drawn before it. The source row and the cell's rows are
  // found once a row: the cells are rendered for every glyph not in the
  // cache.
  for (int r = info.height - 1; r >= 0; --r) {
    const uint8_t *source = bits.bits + rowMap[r] * bits.rowBytes;
    uint16_t *const line = pic.Row(r), *const below = pic.Row(r + 1), *const twoBelow = pic.Row(r + 2);
    for (int c = info.bitmapWidth - 1; c >= 0; --c) {
      const int bit = colMap[c];
      if (!(source[bit >> 3] & (0x80 >> (bit & 7))))
        continue;
      if (style_ == 2) {
        if (below[c + 1] != font)
          below[c + 1] = shadow;
      } else if (style_ == 1) {
        edge(line[c + 1]);
        edge(below[c + 1]);
        edge(below[c]);
        shade(line[c + 2]);
        shade(below[c + 2]);
        shade(twoBelow[c + 2]);
        shade(twoBelow[c]);
        shade(twoBelow[c + 1]);
      }
      line[c] = font;
    }
  }
}

void Tzu_Chinese::CopyCellToCacheSurface(GlyphKind kind, int32_t slot) {
  TDirectDrawSurface *surface = GlyphCacheSurfaces[kind];
  if (!surface || slot < 0 || slot >= static_cast<int32_t>(slots_[kind].size()) ||
      !slots_[kind][static_cast<size_t>(slot)].picture)
    return; // no surface, or a slot that holds no rendered glyph yet
  const GlyphKindInfo &info = GlyphKinds[kind];
  int32_t left = (slot % kCellsPerRow) * info.cellWidth;
  int32_t top = (slot / kCellsPerRow) * info.cellHeight;
  if (left + info.cellWidth > surface->Width() || top + info.cellHeight > surface->Height())
    return; // a surface smaller than its cache has no cell for this slot
  SurfaceView view;
  if (!surface->Lock(view))
    return;
  Tzu_PlainPic &pic = *slots_[kind][slot].picture;
  for (int r = 0; r < info.cellHeight; ++r) {
    const uint16_t *src = pic.Row(r);
    uint16_t *dst = view.row(top + r) + left;
    if (Display555)
      for (int c = 0; c < info.cellWidth; ++c)
        dst[c] = static_cast<uint16_t>(((src[c] >> 6) << 5) | (src[c] & 0x1F));
    else
      std::copy_n(src, info.cellWidth, dst);
  }
  surface->Unlock();
}

int32_t Tzu_Chinese::PrepareGlyph(GlyphKind kind, int32_t code, int32_t glyph, int32_t block) {
  SlotLookup look = FindGlyphSlot(kind, code, style_);
  if (look.found >= 0)
    return look.found;
  if (look.next < 0)
    return -1; // the kind has no cache: nothing is drawn
  GlyphCacheSlot &slot = slots_[kind][look.next];
  if (slot.code != 0xFFFF)
    index_[kind].erase(SlotKey(slot.code, slot.style, slot.backColor, slot.fontColor, slot.fontSet));
  const uint64_t key = SlotKey(code, style_, backColor_, fontColor_, FontSet);
  index_[kind][key] = look.next;
  memo_[kind][SlotMemoIndex(key)] = {key, look.next};
  slot.code = static_cast<uint16_t>(code);
  slot.style = style_;
  slot.backColor = backColor_;
  slot.fontColor = fontColor_;
  slot.fontSet = FontSet;
  slot.lastUse = lookups_[kind];
  ++cellsRendered_;
  RenderCell(kind, slot, glyph, block);
  CopyCellToCacheSurface(kind, look.next);
  return look.next;
}

namespace {
int32_t CacheCode(GlyphKind kind, int32_t glyph, int32_t block) {
  if (kind < SmallFull)
    return glyph & 0xFF;
  return block == 2 ? glyph + 20000 : glyph;
}
} // namespace

bool Tzu_Chinese::RenderGlyphToPicture(int32_t x, int32_t y, bool transparent, Tzu_PlainPic &picture, GlyphKind kind,
                                       int32_t glyph, int32_t block) {
  if (kind == MediumHalf || kind == MediumFull)
    return false; // pictures take the small and large sizes only
  int32_t slot = PrepareGlyph(kind, CacheCode(kind, glyph, block), glyph, block);
  if (slot < 0)
    return false;
  const GlyphKindInfo &info = GlyphKinds[kind];
  Tzu_PlainPic &cell = *slots_[kind][slot].picture;
  if (transparent)
    cell.SetColorKey(backColor_);
  int32_t width = style_ == 1 ? info.advanceOutlined : info.advance;
  picture.DrawRect(x, y, cell, TRect{0, 0, width, info.height}, transparent);
  return true;
}

bool Tzu_Chinese::RenderGlyphToSurface(int32_t x, int32_t y, bool transparent, TDirectDrawSurface &surface,
                                       GlyphKind kind, int32_t glyph, int32_t block) {
  if (!GlyphCacheSurfaces[kind])
    return false;
  int32_t slot = PrepareGlyph(kind, CacheCode(kind, glyph, block), glyph, block);
  // Taken after the look-up, which may have grown the cache and its surface.
  TDirectDrawSurface *cache = GlyphCacheSurfaces[kind];
  if (slot < 0 || !cache)
    return false;
  const GlyphKindInfo &info = GlyphKinds[kind];
  int32_t left = (slot % kCellsPerRow) * info.cellWidth;
  int32_t top = (slot / kCellsPerRow) * info.cellHeight;
  if (left + info.cellWidth > cache->Width() || top + info.cellHeight > cache->Height())
    return false;
  int32_t width = style_ == 1 ? info.advanceOutlined : info.advance;
  surface.Draw(x, y, zu::Rect(left, top, left + width, top + info.height), *cache, transparent);
  return true;
}

void Tzu_Chinese::GetGlyphBits(uint8_t *Bits, int32_t LastByteOffset, uint8_t Kind) const {
  const std::vector<uint8_t> *font;
  int32_t size;
  switch (Kind) {
  case 1:
    font = &SmallGlyphFont, size = kSmallFullBytes;
    break;
  case 2:
    font = &SmallGlyphFont, size = kSmallHalfBytes;
    break;
  case 3:
    font = &LargeGlyphFont, size = kLargeFullBytes;
    break;
  case 4:
    font = &LargeGlyphFont, size = kLargeHalfBytes;
    break;
  default:
    return;
  }
  int64_t first = static_cast<int64_t>(LastByteOffset) - size + 1;
  if (first < 0 || static_cast<std::size_t>(LastByteOffset) >= font->size())
    return;
  std::copy_n(font->data() + first, size, Bits);
}

} // namespace zu
