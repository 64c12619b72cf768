#include "fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iconv.h>
#include <memory>

#include "platform/codepage.h"
#include "text/charset.h"
#include "text/tgbbig5convert.h"
#include "text/zu_tpu_chin.h"

namespace zu::mkdata {

namespace {

// One code point of a double-byte code, 0 when the code set lacks it.
class Decoder {
public:
  explicit Decoder(const char *codeSet) : cd_(iconv_open("UTF-32LE", codeSet)) {}
  ~Decoder() {
    if (cd_ != reinterpret_cast<iconv_t>(-1))
      iconv_close(cd_);
  }
  uint32_t operator()(uint16_t code) {
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      return 0;
    char in[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    unsigned char out[8] = {};
    char *src = in, *dst = reinterpret_cast<char *>(out);
    std::size_t srcLeft = 2, dstLeft = sizeof out;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd_, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1) || srcLeft != 0 || dstLeft != 4)
      return 0;
    uint32_t cp = out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<uint32_t>(out[3]) << 24);
    if (cp >= 0xE000 && cp <= 0xF8FF)
      return 0; // private use: nothing to draw
    return cp;
  }

private:
  iconv_t cd_;
};

struct FtLibrary {
  FT_Library lib = nullptr;
  FtLibrary() { FT_Init_FreeType(&lib); }
  ~FtLibrary() {
    if (lib)
      FT_Done_FreeType(lib);
  }
};
struct FtFace {
  FT_Face face = nullptr;
  ~FtFace() {
    if (face)
      FT_Done_Face(face);
  }
};

// Draws one character into a 1-bit glyph of `width` x `height` pixels
// (`rowBytes` per row) at `dest`, on the baseline `baseline`; the glyph is
// moved up or down when it would leave the box. A glyph wider than the box
// is cut at its right edge, or with `squeeze` narrowed to the box: the
// columns around its middle are merged, so that no stroke is lost.
void DrawChar(FT_Face face, uint32_t cp, int width, int height, int rowBytes, int baseline, uint8_t *dest,
              bool squeeze = false) {
  if (cp == 0 || FT_Load_Char(face, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0)
    return;
  const FT_Bitmap &bm = face->glyph->bitmap;
  if (bm.pixel_mode != FT_PIXEL_MODE_MONO || bm.rows == 0 || bm.width == 0)
    return;
  int rows = static_cast<int>(bm.rows);
  int top = baseline - face->glyph->bitmap_top;
  if (top + rows > height)
    top = height - rows;
  if (top < 0)
    top = 0;
  int left = std::max(0, face->glyph->bitmap_left);
  const int cols = static_cast<int>(bm.width);
  const bool narrow = squeeze && cols > width;
  const int drawn = narrow ? width : cols;
  if (left + drawn > width)
    left = std::max(0, width - drawn);
  // A narrow letter or sign of a half-width cell (i, l, the stops) stands in
  // the middle of its cell, as in a fixed-pitch face: at the face's own left
  // bearing it leaves a gap after it that reads as a blank ("xi aogui").
  if (squeeze && 2 * cols <= width)
    left = (width - cols) / 2;
  for (int r = 0; r < rows && top + r < height; ++r) {
    const uint8_t *src = bm.buffer + static_cast<std::ptrdiff_t>(r) * bm.pitch;
    for (int c = 0; c < cols; ++c)
      if (src[c >> 3] & (0x80 >> (c & 7))) {
        // Each source column to the box column under its centre.
        const int x = left + (narrow ? (2 * c + 1) * width / (2 * cols) : c);
        if (x < width)
          dest[(top + r) * rowBytes + (x >> 3)] |= static_cast<uint8_t>(0x80 >> (x & 7));
      }
  }
}

// Draws one letter, digit or sign of the large font into a half-width glyph
// of `width` x `height` pixels at `dest`, on the baseline `baseline`. The
// proportional letters of the face the characters come from are up to twice
// as wide as a half-width cell at this size, and narrowing them merged their
// strokes into blots; its monochrome rendering gave strokes of one pixel in
// some letters and two in others. So the glyph comes from the fixed-pitch
// face, whose letters are drawn for a cell this wide: its outline fitted to
// the pixel grid, rendered with coverage and set where a pixel is at least
// half covered, which keeps every stroke two pixels wide. A glyph wider than
// the box (or than `maxInk`) is rendered narrower until it fits, and centred.
// False when the face has no outline for it.
bool DrawHalfWidthOutline(FT_Face face, uint32_t cp, int width, int height, int rowBytes, int baseline, uint8_t *dest,
                          int maxInk = 0) {
  if (maxInk <= 0 || maxInk > width)
    maxInk = width;
  for (int xSize = height; xSize >= height / 2; --xSize) {
    if (FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(xSize), static_cast<FT_UInt>(height)) != 0 ||
        FT_Load_Char(face, cp, FT_LOAD_NO_BITMAP | FT_LOAD_FORCE_AUTOHINT | FT_LOAD_TARGET_NORMAL) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
      return false;
    const FT_Bitmap &bm = face->glyph->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY)
      return false;
    const int rows = static_cast<int>(bm.rows), cols = static_cast<int>(bm.width);
    auto inked = [&](int r, int c) { return bm.buffer[static_cast<std::ptrdiff_t>(r) * bm.pitch + c] >= 128; };
    int first = cols, last = -1;
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c)
        if (inked(r, c)) {
          first = std::min(first, c);
          last = std::max(last, c);
        }
    if (last < 0)
      return true; // a sign with no ink at this size
    const int ink = last - first + 1;
    if (ink > maxInk)
      continue;
    int left = xSize == height ? face->glyph->bitmap_left + first : (width - ink) / 2;
    left = std::clamp(left, 0, width - ink);
    int top = baseline - face->glyph->bitmap_top;
    top = std::clamp(top, 0, std::max(0, height - rows));
    for (int r = 0; r < rows && top + r < height; ++r)
      for (int c = first; c <= last; ++c)
        if (inked(r, c)) {
          const int x = left + c - first;
          dest[(top + r) * rowBytes + (x >> 3)] |= static_cast<uint8_t>(0x80 >> (x & 7));
        }
    return true;
  }
  return false;
}

// The widest ink of a glyph DrawHalfWidthOutline draws unnarrowed, 0 when
// it has none.
int HalfWidthInk(FT_Face face, uint32_t cp, int height) {
  std::vector<uint8_t> probe(static_cast<std::size_t>(height) * 4, 0);
  if (!DrawHalfWidthOutline(face, cp, 32, height, 4, height * 3 / 4, probe.data()))
    return 0;
  int first = 32, last = -1;
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < 32; ++c)
      if (probe[static_cast<std::size_t>(r * 4 + (c >> 3))] & (0x80 >> (c & 7))) {
        first = std::min(first, c);
        last = std::max(last, c);
      }
  return last < 0 ? 0 : last - first + 1;
}

// Picks the bitmap strike of `height` pixels when the face has one, else
// scales the outlines to that height.
bool SetHeight(FT_Face face, int height) {
  for (int i = 0; i < face->num_fixed_sizes; ++i)
    if (face->available_sizes[i].height == height)
      return FT_Select_Size(face, i) == 0;
  return FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(height)) == 0;
}

int Baseline(FT_Face face, int height) {
  int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
  int descender = static_cast<int>(-(face->size->metrics.descender >> 6));
  if (ascender <= 0 || ascender + descender <= 0)
    return height * 4 / 5;
  return std::clamp(height * ascender / (ascender + descender), 1, height - 1);
}

} // namespace

uint16_t Big5CodeOfGlyph(int m) {
  auto code = [](int lead, int column) {
    int trail = column < 63 ? 0x40 + column : 0xA1 + (column - 63);
    return static_cast<uint16_t>((lead << 8) | trail);
  };
  if (m >= 0 && m <= 5400)
    return code(0xA4 + m / 157, m % 157);
  if (m >= 5401 && m < kBlock2Start)
    return code(0xC9 + (m - 5401) / 157, (m - 5401) % 157);
  if (m >= kBlock2Start && m < 13502)
    return code(0xA1 + (m - kBlock2Start) / 157, (m - kBlock2Start) % 157);
  if (m >= 13502 && m <= 13783)
    return static_cast<uint16_t>(((0xC6 + (m - 13502) / 94) << 8) | (0xA1 + (m - 13502) % 94));
  return 0;
}

bool RenderGlyphSet(uint16_t set, const FontSource &source, std::vector<uint8_t> &small, std::vector<uint8_t> &large,
                    std::string &error) {
  FtLibrary ft;
  FtFace face;
  if (!ft.lib || FT_New_Face(ft.lib, source.path.c_str(), source.faceIndex, &face.face) != 0) {
    error = "cannot open font " + source.path;
    return false;
  }
  FtFace halfFace;
  if (source.halfWidthFaceIndex != source.faceIndex &&
      FT_New_Face(ft.lib, source.path.c_str(), source.halfWidthFaceIndex, &halfFace.face) != 0)
    halfFace.face = nullptr;
  small.assign(kSmallFontBytes, 0);
  large.assign(kLargeFontBytes, 0);

  Decoder big5("CP950"), hkscs("BIG5-HKSCS"), gbk("CP936");
  // The GB2312 characters the renderer draws on each Big5 code.
  std::vector<std::vector<uint16_t>> drawnOn(0x10000);
  for (int lead = 0xA1; lead <= 0xF7; ++lead)
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
      const auto gb = static_cast<uint16_t>(lead << 8 | trail);
      const uint16_t code = GbToBig5Code(static_cast<uint8_t>(lead), static_cast<uint8_t>(trail));
      if (code != gb)
        drawnOn[code].push_back(gb);
    }
  // The character each full-width glyph shows in this set.
  std::vector<uint32_t> chars(kSmallFullCount, 0);
  for (int m = 0; m < kSmallFullCount; ++m) {
    uint16_t code = Big5CodeOfGlyph(m);
    if (code == 0)
      continue;
    uint32_t cp = big5(code);
    if (cp == 0)
      cp = hkscs(code);
    if (set != 1) {
      // The simplified set holds the simplified form the tables give, but
      // where the text drawn on this code is another character (乾 of 乾坤,
      // whose simplified form by the table is 干, or 幺, 捱, 钜), that
      // character: the glyph shows what the text says.
      std::string pair = CodeToPair(code);
      int k = Big5PairIndex(pair);
      uint16_t form = k >= 0 && k < kBig5ToGbSize ? Big5ToGbTable[k] : kNoCounterpart;
      const std::vector<uint16_t> &texts = drawnOn[code];
      if (!texts.empty() && std::find(texts.begin(), texts.end(), form) == texts.end())
        form = texts.front();
      if (form != kNoCounterpart) {
        uint32_t s = gbk(form);
        if (s != 0)
          cp = s;
      }
    }
    chars[m] = cp;
  }

  struct Size {
    std::vector<uint8_t> &image;
    int height, halfWidth, halfRowBytes, halfBytes, fullWidth, fullRowBytes, fullBytes, fullOffset, fullCount;
  } sizes[] = {
      {small, 15, 8, 1, kSmallHalfBytes, 16, 2, kSmallFullBytes, kSmallFullOffset, kSmallFullCount},
      {large, 24, 12, 2, kLargeHalfBytes, 24, 3, kLargeFullBytes, kLargeFullOffset, kLargeFullCount},
  };
  for (Size &s : sizes) {
    if (!SetHeight(face.face, s.height)) {
      error = "cannot size font " + source.path;
      return false;
    }
    int baseline = Baseline(face.face, s.height);
    // A half-width glyph fills its advance but for its last column: letters
    // and digits side by side, or beside a character, would touch otherwise.
    // The small size takes the face's own bitmaps; the large one draws the
    // fixed-pitch face's outlines, where the file has that face.
    const bool outlines = &s.image == &large && halfFace.face != nullptr;
    for (int b = 0x21; b <= 0x7E; ++b) {
      uint8_t *dest = s.image.data() + b * s.halfBytes;
      if (outlines && b == '0') {
        // The face's zero carries a slash, which at this size runs into
        // its sides as blots: the letter O narrowed to the digits' width
        // reads as the digit.
        const int digitInk = HalfWidthInk(halfFace.face, '2', s.height);
        if (DrawHalfWidthOutline(halfFace.face, 'O', s.halfWidth - 1, s.height, s.halfRowBytes, baseline, dest,
                                 digitInk))
          continue;
      }
      if (outlines && DrawHalfWidthOutline(halfFace.face, static_cast<uint32_t>(b), s.halfWidth - 1, s.height,
                                           s.halfRowBytes, baseline, dest))
        continue;
      DrawChar(face.face, static_cast<uint32_t>(b), s.halfWidth - 1, s.height, s.halfRowBytes, baseline, dest, true);
    }
    for (int m = 0; m < s.fullCount; ++m)
      DrawChar(face.face, chars[m], s.fullWidth, s.height, s.fullRowBytes, baseline,
               s.image.data() + s.fullOffset + static_cast<std::ptrdiff_t>(m) * s.fullBytes);
  }
  return true;
}

namespace {

Lettering currentLettering = Lettering::Simplified;

// The face the lines are drawn with. The sample pictures draw hundreds of
// labels: it stays open for the run instead of being loaded again for each.
FT_Face LineFace(const FontSource &source) {
  static FtLibrary ft;
  static FtFace face;
  static std::string openPath;
  static int openIndex = -1;
  if (!ft.lib)
    return nullptr;
  if (face.face == nullptr || openPath != source.path || openIndex != source.faceIndex) {
    if (face.face)
      FT_Done_Face(face.face);
    face.face = nullptr;
    openPath = source.path;
    openIndex = source.faceIndex;
    if (FT_New_Face(ft.lib, source.path.c_str(), source.faceIndex, &face.face) != 0)
      face.face = nullptr;
  }
  return face.face;
}

std::vector<uint32_t> CodePoints(const std::string &utf8) {
  std::vector<uint32_t> cps;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<uint8_t>(utf8[i]);
    const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    uint32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
    for (int k = 1; k < n && i + static_cast<std::size_t>(k) < utf8.size(); ++k)
      cp = (cp << 6) | (static_cast<uint8_t>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
    cps.push_back(cp);
    i += static_cast<std::size_t>(n);
  }
  return cps;
}

void AppendUtf8(std::string &out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

} // namespace

void SetLettering(Lettering lettering) { currentLettering = lettering; }

Lettering CurrentLettering() { return currentLettering; }

std::string LetteredText(const std::string &utf8, const FontSource &source) {
  if (currentLettering == Lettering::Simplified)
    return utf8;
  // The conversion the client makes of a text leaving in Big5: phrase-aware
  // (发 of 头发 is 髮, of 发出 發), so the picture says what the traditional
  // mode's own texts would.
  const std::string big5 = TGBBIG5Convert::GbToBig5(Utf8ToGbk(utf8));
  const std::vector<uint32_t> from = CodePoints(utf8), to = CodePoints(ConvertCodePage(big5, CP_BIG5, CP_UTF8));
  if (from.size() != to.size())
    return utf8; // a conversion that does not go character by character: the words stay
  FT_Face face = LineFace(source);
  std::string out;
  for (std::size_t k = 0; k < from.size(); ++k) {
    // A character Big5 lacks comes back as '?', and one the font lacks
    // would draw as nothing: the simplified form is still the word.
    const bool lost = to[k] == '?' && from[k] != '?';
    const bool undrawn = face && FT_Get_Char_Index(face, to[k]) == 0;
    AppendUtf8(out, lost || undrawn ? from[k] : to[k]);
  }
  return out;
}

TextLineMask RenderTextLine(const std::string &utf8, int height, const FontSource &source) {
  TextLineMask out;
  FT_Face face = LineFace(source);
  if (face == nullptr || !SetHeight(face, height))
    return out;
  // The code points of the line as the current lettering writes it.
  const std::vector<uint32_t> cps = CodePoints(LetteredText(utf8, source));
  // Each character in a cell of its advance; a double-byte one is as wide
  // as the line is high, a single-byte one half that.
  std::vector<int> widths;
  for (uint32_t cp : cps)
    widths.push_back(cp < 0x80 ? height / 2 + 1 : height);
  for (int w : widths)
    out.width += w;
  out.height = height;
  const int rowBytes = (out.width + 7) / 8;
  std::vector<uint8_t> bits(static_cast<std::size_t>(rowBytes * height), 0);
  const int baseline = Baseline(face, height);
  int x = 0;
  for (std::size_t k = 0; k < cps.size(); ++k) {
    // Drawn into its own cell, then copied to its place in the line. A
    // single-byte one keeps the last column of its cell empty, as the
    // client's font does, so that letters and digits side by side ("GM",
    // "X1") do not touch; a wider letter is narrowed to the rest.
    const int w = widths[k], cellBytes = (w + 7) / 8;
    const bool half = cps[k] < 0x80;
    std::vector<uint8_t> cell(static_cast<std::size_t>(cellBytes * height), 0);
    DrawChar(face, cps[k], half ? w - 1 : w, height, cellBytes, baseline, cell.data(), half);
    for (int r = 0; r < height; ++r)
      for (int c = 0; c < w; ++c)
        if (cell[static_cast<std::size_t>(r * cellBytes + (c >> 3))] & (0x80 >> (c & 7))) {
          const int px = x + c;
          bits[static_cast<std::size_t>(r * rowBytes + (px >> 3))] |= static_cast<uint8_t>(0x80 >> (px & 7));
        }
    x += w;
  }
  out.ink.resize(static_cast<std::size_t>(out.width * height));
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < out.width; ++c)
      out.ink[static_cast<std::size_t>(r * out.width + c)] =
          (bits[static_cast<std::size_t>(r * rowBytes + (c >> 3))] & (0x80 >> (c & 7))) != 0;
  return out;
}

bool WriteFontFiles(const std::string &dataFolder, const FontSource &source, std::string &error) {
  std::filesystem::path folder = std::filesystem::path(dataFolder) / "font";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  for (uint16_t set : {uint16_t{0}, uint16_t{1}}) {
    std::vector<uint8_t> small, large;
    if (!RenderGlyphSet(set, source, small, large, error))
      return false;
    for (bool isLarge : {false, true}) {
      std::vector<uint8_t> &image = isLarge ? large : small;
      MaskGlyphFont(image);
      std::string name = GlyphFontFileName(set, isLarge).substr(5); // after "font\"
      std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char *>(image.data()), static_cast<std::streamsize>(image.size()));
      if (!out) {
        error = "cannot write " + (folder / name).string();
        return false;
      }
    }
  }
  return true;
}

} // namespace zu::mkdata
