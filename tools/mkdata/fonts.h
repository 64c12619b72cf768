// Renders the client's glyph font files from a TrueType/OpenType CJK font
// (WenQuanYi Zen Hei by default: its embedded 15-pixel bitmaps for the small
// font, FreeType's monochrome rendering for the large one's characters, and
// the outlines of its fixed-pitch face for the large one's letters and
// digits). The output is the same for the same font file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zu::mkdata {

struct FontSource {
  std::string path = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";
  int faceIndex = 2; // the "Sharp" face, which carries the bitmaps
  // The face whose letters and digits are drawn for a half-width cell (the
  // "Mono" face); `faceIndex` serves when the file has no such face.
  int halfWidthFaceIndex = 1;
};

// The Big5 code whose character glyph index m shows, 0 for the indexes past
// the known blocks.
uint16_t Big5CodeOfGlyph(int m);

// Renders the unmasked images of one glyph set (1 traditional, 0 simplified):
// `small` kSmallFontBytes and `large` kLargeFontBytes bytes. False with a
// message when the font cannot be used.
bool RenderGlyphSet(uint16_t set, const FontSource &source, std::vector<uint8_t> &small, std::vector<uint8_t> &large,
                    std::string &error);

// The forms of the characters the sample's pictures are lettered with. A
// picture with words in it has a twin for each text mode (see
// LetterTraditionalTwins): the simplified twin is lettered with the
// simplified forms the texts are written in, the traditional twin with
// their traditional forms, as the client converts them (TGBBIG5Convert).
enum class Lettering { Simplified, Traditional };
void SetLettering(Lettering lettering);
Lettering CurrentLettering();

// A text (UTF-8) as the current lettering writes it. Traditional lettering
// keeps a character whose traditional form the font or Big5 lacks.
std::string LetteredText(const std::string &utf8, const FontSource &source = {});

// One line of text (UTF-8) rendered at `height` pixels: `width` x `height`
// pixels, true where ink is, in the current lettering. Empty (width 0) when
// the font cannot be used.
struct TextLineMask {
  int width = 0;
  int height = 0;
  std::vector<bool> ink;
};
TextLineMask RenderTextLine(const std::string &utf8, int height, const FontSource &source = {});

// Writes the four masked font files into <dataFolder>/font/ (the folder is
// created when missing).
bool WriteFontFiles(const std::string &dataFolder, const FontSource &source, std::string &error);

} // namespace zu::mkdata
