/*
 * Parses cursor files, single-image or animated RIFF, into ARGB frames plus a list of timed steps,
 * keeps them in numbered slots and shows one slot through SDL. A file is parsed completely before
 * its slot is touched, so a bad one leaves the earlier cursor in place. SetCursorShape selects a
 * slot and shows its first step; AnimateCursor must then be called repeatedly with a millisecond
 * clock to advance it. SDL cursors are made from the frames only once a window exists, so loading
 * and selecting also work headless.
 */
#include "platform/cursor.h"

#include <algorithm>
#include <map>
#include <memory>

#include "base/le.h"
#include "platform/files.h"
#include "platform/sdl_detail.h"

namespace zu {

namespace {

constexpr int32_t kMaxSide = 256;
constexpr uint32_t kMaxFrames = 256;
constexpr uint32_t kMaxSteps = 1024;

// The readers do no bounds check of their own; a caller must have covered the range with Has
// first.
struct Bytes {
  std::string_view d;
  // Compares by subtraction because off + n could wrap around for sizes taken from a file. With 10
  // bytes, off 8 and n 4, the test is 4 <= 2 and fails.
  bool Has(std::size_t off, std::size_t n) const { return off <= d.size() && n <= d.size() - off; }
  uint16_t U16(std::size_t off) const { return GetU16LE(d.data() + off); }
  uint32_t U32(std::size_t off) const { return GetU32LE(d.data() + off); }
  uint8_t U8(std::size_t off) const { return static_cast<uint8_t>(d[off]); }
};

// One device-independent bitmap of an icon directory entry: the colour rows
// (1, 4, 8, 24 or 32 bits, bottom-up) followed by the 1-bit AND mask.
bool ParseDib(std::string_view dib, int32_t hotX, int32_t hotY, TCursorImage &img) {
  Bytes b{dib};
  if (!b.Has(0, 40))
    return false;
  const uint32_t headerSize = b.U32(0);
  const int32_t width = static_cast<int32_t>(b.U32(4));
  // The stored height counts the colour rows and the mask rows together, so a 32 pixel high cursor
  // says 64. Zero, odd and negative values are refused below.
  const int32_t doubleHeight = static_cast<int32_t>(b.U32(8));
  const uint16_t bpp = b.U16(14);
  const uint32_t compression = b.U32(16);
  uint32_t colorsUsed = b.U32(32);
  if (headerSize < 40 || headerSize > dib.size() || compression != 0)
    return false;
  if (width <= 0 || width > kMaxSide || doubleHeight <= 0 || doubleHeight > 2 * kMaxSide || doubleHeight % 2 != 0)
    return false;
  const int32_t height = doubleHeight / 2;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)
    return false;
  uint32_t paletteSize = 0;
  if (bpp <= 8) {
    // Zero or an excessive count means the full palette: 4 bits with a count of 0 gives 16
    // entries, 64 bytes.
    paletteSize = colorsUsed == 0 || colorsUsed > (1u << bpp) ? (1u << bpp) : colorsUsed;
  }
  const std::size_t paletteOff = headerSize;
  const std::size_t xorOff = paletteOff + std::size_t{paletteSize} * 4;
  // Rows are padded to whole 4-byte units: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32 = 8
  // units, 32 bytes.
  const std::size_t xorStride = ((static_cast<std::size_t>(width) * bpp + 31) / 32) * 4;
  const std::size_t andStride = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
  const std::size_t andOff = xorOff + xorStride * static_cast<std::size_t>(height);
  // The palette lies before xorOff, so this check covers the palette reads as well.
  if (!b.Has(xorOff, xorStride * static_cast<std::size_t>(height)))
    return false;
  // Some 32-bit cursors leave the mask out; their alpha decides alone.
  const bool hasMask = b.Has(andOff, andStride * static_cast<std::size_t>(height));
  if (!hasMask && bpp != 32)
    return false;
  img.width = width;
  img.height = height;
  // SDL refuses a colour cursor whose hot spot lies outside the image.
  img.hotX = std::clamp(hotX, 0, width - 1);
  img.hotY = std::clamp(hotY, 0, height - 1);
  img.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  bool anyAlpha = false;
  for (int32_t row = 0; row < height; ++row) {
    const std::size_t src = xorOff + xorStride * static_cast<std::size_t>(height - 1 - row);
    const std::size_t mask = andOff + andStride * static_cast<std::size_t>(height - 1 - row);
    for (int32_t x = 0; x < width; ++x) {
      uint32_t argb = 0;
      const auto ux = static_cast<std::size_t>(x);
      if (bpp == 32) {
        argb = b.U32(src + ux * 4);
        anyAlpha = anyAlpha || (argb >> 24) != 0;
      } else if (bpp == 24) {
        argb = 0xFF000000u | b.U8(src + ux * 3) | (b.U8(src + ux * 3 + 1) << 8) | (b.U8(src + ux * 3 + 2) << 16);
      } else {
        const std::size_t bit = ux * bpp;
        const uint8_t byte = b.U8(src + bit / 8);
        // The leftmost pixel sits in the highest bits. With 4 bits and x = 3, bit is 12, so byte 1
        // is shifted by 8 - 4 - 4 = 0 and its low half is the index.
        const uint32_t index = (byte >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
        // An index past the palette leaves the pixel 0, fully transparent.
        if (index < paletteSize)
          argb = 0xFF000000u | (b.U32(paletteOff + std::size_t{index} * 4) & 0xFFFFFFu);
      }
      const bool transparent = hasMask && ((b.U8(mask + ux / 8) >> (7 - ux % 8)) & 1);
      // For 32 bits the mask has to wait: whether the image uses alpha at all is known only after
      // the last pixel.
      if (bpp != 32 && transparent)
        argb = 0;
      img.pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + ux] = argb;
    }
  }
  // A 32-bit image without any alpha is opaque where the mask says so.
  if (bpp == 32 && !anyAlpha) {
    for (int32_t row = 0; row < height; ++row) {
      const std::size_t mask = andOff + andStride * static_cast<std::size_t>(height - 1 - row);
      for (int32_t x = 0; x < width; ++x) {
        const auto ux = static_cast<std::size_t>(x);
        uint32_t &p = img.pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + ux];
        const bool transparent = hasMask && ((b.U8(mask + ux / 8) >> (7 - ux % 8)) & 1);
        p = transparent ? 0 : (p | 0xFF000000u);
      }
    }
  }
  return true;
}

// A .cur/.ico file: the first image of its directory.
bool ParseIconFile(std::string_view data, TCursorImage &img) {
  Bytes b{data};
  if (!b.Has(0, 6) || b.U16(0) != 0)
    return false;
  const uint16_t type = b.U16(2);
  const uint16_t count = b.U16(4);
  if ((type != 1 && type != 2) || count == 0 || !b.Has(6, 16))
    return false;
  // Only type 2, a cursor, carries a hot spot in these two fields; an icon gets the top left
  // corner.
  const int32_t hotX = type == 2 ? b.U16(10) : 0;
  const int32_t hotY = type == 2 ? b.U16(12) : 0;
  const uint32_t size = b.U32(14);
  const uint32_t offset = b.U32(18);
  if (!b.Has(offset, size))
    return false;
  return ParseDib(data.substr(offset, size), hotX, hotY, img);
}

// Walks the RIFF chunks, collecting frames, rates and sequence in whatever order they come, and
// builds the steps only after the walk. On failure `out` may hold some frames already;
// ParseCursorFile empties it.
bool ParseAni(std::string_view data, TCursorFile &out) {
  Bytes b{data};
  if (!b.Has(0, 12) || data.substr(8, 4) != "ACON")
    return false;
  // The RIFF size leaves out the 8 bytes of its own tag and length. A size larger than the data is
  // cut to what is there.
  const std::size_t riffEnd = std::min<std::size_t>(data.size(), std::size_t{b.U32(4)} + 8);
  uint32_t frameCount = 0, stepCount = 0, defaultRate = 0;
  bool haveHeader = false;
  std::vector<uint32_t> rates, sequence;
  auto readList = [&](std::size_t off, std::size_t n, std::vector<uint32_t> &v) {
    v.clear();
    for (std::size_t i = 0; i + 4 <= n && v.size() < kMaxSteps; i += 4)
      v.push_back(b.U32(off + i));
  };
  std::size_t pos = 12;
  while (pos + 8 <= riffEnd) {
    const std::string_view id = data.substr(pos, 4);
    const std::size_t size = b.U32(pos + 4);
    const std::size_t body = pos + 8;
    // The loop condition guarantees body <= riffEnd, so the subtraction cannot wrap.
    if (size > riffEnd - body)
      return false;
    if (id == "anih" && size >= 36) {
      frameCount = b.U32(body + 4);
      stepCount = b.U32(body + 8);
      defaultRate = b.U32(body + 28);
      haveHeader = true;
    } else if (id == "rate") {
      readList(body, size, rates);
    } else if (id == "seq ") {
      readList(body, size, sequence);
    } else if (id == "LIST" && size >= 4 && data.substr(body, 4) == "fram") {
      std::size_t p = body + 4;
      const std::size_t end = body + size;
      while (p + 8 <= end && out.frames.size() < kMaxFrames) {
        const std::size_t n = b.U32(p + 4);
        if (n > end - (p + 8))
          return false;
        if (data.substr(p, 4) == "icon") {
          TCursorImage img;
          if (!ParseIconFile(data.substr(p + 8, n), img))
            return false;
          out.frames.push_back(std::move(img));
        }
        p += 8 + n + (n & 1);
      }
    }
    // Chunks start at even offsets: a body of 5 bytes takes up 6.
    pos = body + size + (size & 1);
  }
  if (!haveHeader || out.frames.empty() || frameCount == 0 || frameCount > kMaxFrames)
    return false;
  if (stepCount == 0 || stepCount > kMaxSteps)
    stepCount = static_cast<uint32_t>(out.frames.size());
  const uint32_t rate = defaultRate == 0 ? 1 : defaultRate;
  for (uint32_t i = 0; i < stepCount; ++i) {
    // Without a sequence the steps run through the frames in order. A frame number out of range
    // falls back to the step number modulo the frames: with 3 frames, step 4 shows frame 1.
    uint32_t frame = i < sequence.size() ? sequence[i] : i;
    if (frame >= out.frames.size())
      frame = static_cast<uint32_t>(i % out.frames.size());
    const uint32_t j = i < rates.size() && rates[i] != 0 ? rates[i] : rate;
    out.steps.push_back({frame, j});
  }
  return true;
}

// Cursors outlive nothing of SDL: once the video subsystem is gone (the
// process is ending) they are left to it.
struct SdlCursorDeleter {
  void operator()(SDL_Cursor *c) const {
    if (c && SDL_WasInit(SDL_INIT_VIDEO))
      SDL_FreeCursor(c);
  }
};
using SdlCursorPtr = std::unique_ptr<SDL_Cursor, SdlCursorDeleter>;

struct Slot {
  TCursorFile file;
  std::vector<SdlCursorPtr> shown; // made when first shown with a window
};

struct State {
  std::map<int32_t, Slot> slots;
  int32_t current = 0;
  // UINT32_MAX matches no frame, so it stands for nothing shown yet.
  uint32_t shownFrame = UINT32_MAX;
  uint32_t animStart = 0;
  bool animStartSet = false;
};

State &S() {
  static State s;
  return s;
}

SDL_Cursor *MakeSdlCursor(const TCursorImage &img) {
  // The surface borrows the pixels of `img` rather than copying them, so `img` must stay alive
  // until the surface is freed. SDL only reads them here, which is why the const_cast is harmless.
  SDL_Surface *surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t *>(img.pixels.data()), img.width,
                                                            img.height, 32, img.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface)
    return nullptr;
  SDL_Cursor *c = SDL_CreateColorCursor(surface, img.hotX, img.hotY);
  SDL_FreeSurface(surface);
  return c;
}

void ShowFrame(Slot *slot, uint32_t frame) {
  if (!detail::CurrentSdlWindow())
    return; // headless: nothing to show
  if (!slot) {
    SDL_SetCursor(SDL_GetDefaultCursor());
    return;
  }
  if (slot->shown.empty()) {
    // A frame SDL could not convert is stored as null, which keeps the indexes equal to the frame
    // numbers; the default cursor is shown for it.
    for (const TCursorImage &img : slot->file.frames)
      slot->shown.emplace_back(MakeSdlCursor(img));
  }
  if (frame < slot->shown.size() && slot->shown[frame])
    SDL_SetCursor(slot->shown[frame].get());
  else
    SDL_SetCursor(SDL_GetDefaultCursor());
}

// Slot 0 stands for the system's default cursor and never has an entry, hence null.
Slot *FindSlot(int32_t slot) {
  auto it = S().slots.find(slot);
  return slot != 0 && it != S().slots.end() ? &it->second : nullptr;
}

} // namespace

bool ParseCursorFile(std::string_view bytes, TCursorFile &out) {
  out = TCursorFile{};
  bool ok;
  if (bytes.size() >= 4 && bytes.substr(0, 4) == "RIFF") {
    ok = ParseAni(bytes, out);
  } else {
    TCursorImage img;
    ok = ParseIconFile(bytes, img);
    if (ok) {
      out.frames.push_back(std::move(img));
      out.steps.push_back({0, 0});
    }
  }
  if (!ok)
    out = TCursorFile{};
  return ok;
}

bool LoadCursorFile(int32_t slot, std::string_view path) {
  std::string bytes;
  if (slot == 0 || !ReadWholeFile(path, bytes))
    return false;
  TCursorFile file;
  if (!ParseCursorFile(bytes, file))
    return false;
  Slot &s = S().slots[slot];
  s.file = std::move(file);
  // ShowFrame builds the SDL cursors only when this list is empty, so it must be cleared or the
  // old images would stay in use.
  s.shown.clear();
  if (S().current == slot) {
    S().shownFrame = UINT32_MAX;
    SetCursorShape(slot);
  }
  return true;
}

bool CursorSlotLoaded(int32_t slot) { return FindSlot(slot) != nullptr; }

void SetCursorShape(int32_t slot) {
  State &st = S();
  st.current = slot;
  // The clock starts at the next AnimateCursor call, so the animation begins with its first step
  // however long ago the shape was set.
  st.animStartSet = false;
  Slot *s = FindSlot(slot);
  const uint32_t frame = s && !s->file.steps.empty() ? s->file.steps[0].frame : 0;
  st.shownFrame = frame;
  ShowFrame(s, frame);
}

int32_t CurrentCursorShape() { return S().current; }

void AnimateCursor(uint32_t nowMs) {
  State &st = S();
  Slot *s = FindSlot(st.current);
  if (!s || s->file.steps.size() < 2)
    return;
  if (!st.animStartSet) {
    st.animStart = nowMs;
    st.animStartSet = true;
  }
  uint64_t cycle = 0;
  // A step of 0 jiffies counts as 1, here and in the search below, so the cycle is never 0 and the
  // modulo is defined.
  for (const auto &step : s->file.steps)
    cycle += std::max<uint32_t>(step.jiffies, 1);
  // A jiffy is 1/60 second. With three steps of 6 jiffies the cycle is 18; after 500 ms, 30 % 18 =
  // 12, and taking off 6 twice leaves 0 in the third step. The unsigned difference also survives a
  // wrap of the millisecond counter.
  uint64_t t = (static_cast<uint64_t>(nowMs - st.animStart) * 60 / 1000) % cycle;
  uint32_t frame = s->file.steps.back().frame;
  for (const auto &step : s->file.steps) {
    const uint32_t j = std::max<uint32_t>(step.jiffies, 1);
    if (t < j) {
      frame = step.frame;
      break;
    }
    t -= j;
  }
  // SDL is called only when the frame changes, not on every turn.
  if (frame != st.shownFrame) {
    st.shownFrame = frame;
    ShowFrame(s, frame);
  }
}

void FreeCursors() {
  State &st = S();
  // The default cursor goes in first, so that none of the cursors freed by the clear is still the
  // active one.
  if (detail::CurrentSdlWindow())
    SDL_SetCursor(SDL_GetDefaultCursor());
  st.slots.clear();
  st.current = 0;
  st.shownFrame = UINT32_MAX;
}

} // namespace zu
