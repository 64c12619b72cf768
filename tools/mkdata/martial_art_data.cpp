#include "mkdata/martial_art_data.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

#include "base/le.h"
#include "mkdata/pictures.h"
#include "mkdata/sample.h"
#include "platform/surface.h"
#include "support/res_builders.h"
#include "support/text_room.h"

namespace zu::mkdata {

namespace fs = std::filesystem;

namespace {

// A round glow of w x w in an 8-bit picture: a 64-step ramp toward `rgb`
// (each channel 0..31/63/31), bright at the centre, 0 (nothing added) at
// the rim. `frames` glows stacked vertically, each a little smaller.
std::string Glow(int32_t w, int32_t frames, int32_t r, int32_t g, int32_t b) {
  std::vector<uint16_t> palette;
  for (int32_t i = 0; i < 64; ++i)
    palette.push_back(static_cast<uint16_t>((r * i / 63) << 11 | (g * i / 63) << 5 | (b * i / 63)));
  const int32_t h = w * frames;
  std::vector<uint8_t> indexes(static_cast<std::size_t>(w * h), 0);
  for (int32_t f = 0; f < frames; ++f) {
    const double radius = w / 2.0 * (1.0 - 0.5 * f / std::max(frames, 1));
    for (int32_t y = 0; y < w; ++y)
      for (int32_t x = 0; x < w; ++x) {
        const double d = std::hypot(x - w / 2.0, y - w / 2.0) / radius;
        if (d < 1.0)
          indexes[static_cast<std::size_t>((f * w + y) * w + x)] = static_cast<uint8_t>(63 * (1.0 - d));
      }
  }
  return test::BuildPicture8(w, h, w, w, palette, indexes);
}

// The learning window: light paper, so that the dark status texts the
// window writes (learning points, energy, breath and spirit, the school's
// and the master's names) read, each after its label; the two lists are
// dark wells for their light rows.
std::string LearningPanel() {
  const int32_t w = 735, h = 407;
  TDirectDrawSurface s(w, h);
  const uint16_t ink = RGB565(60, 36, 16);
  FramedBox(s, 0, 0, w, h, RGB565(120, 86, 40), RGB565(226, 208, 168));
  s.FillRect(Rect(3, 3, w - 3, 21), RGB565(150, 40, 30));
  DrawCaption(s, Rect(3, 3, w - 3, 21), "学习武功", RGB565(255, 230, 160));
  for (const TRect &list : {Rect(86, 150, 300, 350), Rect(368, 150, 636, 350)})
    FramedBox(s, list.Left, list.Top, list.Right - list.Left, list.Bottom - list.Top, RGB565(120, 86, 40),
              RGB565(12, 12, 12));
  const struct {
    int32_t x, y;
    const char *text;
  } labels[] = {{110, 70, "门派"}, {295, 70, "师父"}, {110, 114, "学习点数"},
                {505, 56, "精"},   {505, 89, "气"},   {505, 122, "神"}};
  for (const auto &l : labels)
    DrawText(s, l.x, l.y - 1, l.text, ink, 14);
  return SurfacePicture(s);
}

} // namespace

std::string MartialArtLearning() {
  std::string out;
  PutU16LE(out, 2);
  // The sword art wants the blade art at level 5 first.
  std::string sword(86, '\0');
  SetU16LE(&sword[1], 2501);
  sword[6] = 4; // no sex rule
  SetU16LE(&sword[7], static_cast<uint16_t>(-2000));
  SetU16LE(&sword[9], 2000);
  SetU16LE(&sword[24], 1001);
  SetU16LE(&sword[30], 5);
  // The blade art of class 1 is taught to one school only.
  std::string blade = sword;
  SetU16LE(&blade[1], 1202);
  SetU16LE(&blade[4], 11);
  SetU16LE(&blade[24], 0);
  SetU16LE(&blade[30], 0);
  return out + sword + blade;
}

std::string EffectScript(uint8_t code, uint8_t leadIn, uint8_t lastFrame) {
  std::string out("\0\0\0", 3);
  PutU8(out, leadIn);
  PutU8(out, code);
  PutU8(out, lastFrame);
  for (int32_t f = 0; f <= lastFrame; ++f) {
    // Each frame shows the glow of its phase: the lead-in the blue one, the
    // strike the gold one, the end the red one, rising as it goes.
    const std::string picture = f <= leadIn ? "1" : f < lastFrame - 1 ? "2" : "3";
    PutU8(out, 1);
    PutU8(out, 0);
    PutU16LE(out, 0);
    PutU16LE(out, static_cast<uint16_t>(-4 * f));
    PutU8(out, 1);
    out += test::TextInRoom(picture, 50);
    PutU16LE(out, 0);
    PutU8(out, 0);
    PutI32LE(out, 0);
    PutI32LE(out, 0);
    PutI32LE(out, 96);
    PutI32LE(out, 96);
  }
  PutU16LE(out, 60);
  out += test::TextInRoom("CLICK", 60);
  out += test::TextInRoom("", 60);
  PutU16LE(out, static_cast<uint16_t>(leadIn + 1));
  PutU16LE(out, static_cast<uint16_t>(-1));
  PutU16LE(out, 0);
  return out;
}

bool WriteMartialArtData(const std::string &clientFolder, std::string &error) {
  const fs::path root(clientFolder);
  // Entry 0 stands in for every script the packages lack; then one script
  // per presentation code (the sample arts' own and 7000cc for the rest).
  std::vector<test::MrgEntry> scripts{{"0", EffectScript(8, 1, 5)},      {"100101", EffectScript(1, 2, 7)},
                                      {"120201", EffectScript(2, 2, 7)}, {"250101", EffectScript(3, 2, 7)},
                                      {"550701", EffectScript(4, 2, 9)}, {"220301", EffectScript(5, 1, 6)}};
  for (uint8_t code : {0, 6, 7, 8, 9, 10, 11, 12, 13})
    scripts.push_back({std::to_string(700000 + code), EffectScript(code, 2, 7)});
  std::vector<test::MrgEntry> pictures{{"1", Glow(96, 1, 8, 24, 31)},
                                       {"2", Glow(96, 1, 31, 50, 6)},
                                       {"3", Glow(96, 1, 31, 16, 8)},
                                       {"048", Glow(150, 17, 31, 40, 10)}};
  std::vector<test::MrgEntry> windows;
  const auto add = [&windows](const std::string &name, std::string bytes) {
    windows.push_back({name, std::move(bytes)});
  };
  // The window shows its pages inside its bounds, its close box at (432, 70)
  // on the panel's top-right corner; the paper list holds the art labels
  // (their markers left of them) and the list's arrows.
  const TRect panel = Rect(80, 62, 456, 404), list = Rect(282, 144, 426, 348);
  // The inner arts and the special techniques share one page picture: its
  // title names both.
  const std::pair<const char *, const char *> pages[] = {
      {"wug001", "刀法"},     {"wug002", "枪法"},     {"wug003", "剑法"},
      {"wug004", "鞭法"},     {"wug005", "棍法"},     {"wug009", "内功 / 特殊技巧"},
      {"wug010", "刺术"},     {"wug011", "轻功"},     {"wug012", "毒术"},
      {"wug013", "医术"},     {"wug015", "阵法"},     {"wug006", "搏击格斗"},
      {"wug007", "闪躲纵跃"}, {"wug008", "拆招卸力"}, {"wug014", "暗器"},
      {"wug036", "绝学"}};
  for (const auto &[name, title] : pages)
    add(name, InsetPanelWithPaperLists(523, 458, panel, std::string("武功 · ") + title, {list}));
  const std::pair<const char *, const char *> tabs[] = {
      {"wug021", "刀"}, {"wug022", "枪"}, {"wug023", "剑"}, {"wug024", "鞭"}, {"wug025", "棍"},
      {"wug029", "内"}, {"wug030", "刺"}, {"wug031", "轻"}, {"wug032", "毒"}, {"wug033", "医"},
      {"wug035", "阵"}, {"wug026", "搏"}, {"wug027", "闪"}, {"wug028", "拆"}, {"wug034", "暗"}};
  for (const auto &[name, label] : tabs) {
    add(name, Button(24, 24, label));
    add(std::string(name) + "s", Button(24, 24, label));
  }
  add("wuspec", Button(24, 24, "特"));
  add("wuonly", Button(24, 24, "绝"));
  add("frm002", InsetPanelWithPaperLists(523, 458, panel, "武功"));
  add("frm002s", InsetPanelWithPaperLists(523, 458, panel, "武功"));
  add("wug041", Marker(10, 12, ">"));
  add("arr003", Button(24, 16, "^"));
  add("arr004", Button(24, 16, "v"));
  add("arr201", Button(36, 20, "<"));
  add("arr202", Button(36, 20, ">"));
  add("arr005", Button(12, 12, "^"));
  add("arr006", Button(12, 12, "v"));
  add("lrn004", LearningPanel());
  add("lrn004s", LearningPanel());
  // The list frame the learning, teaching and school windows write their
  // light rows into: a dark field with a thin edge, no words of its own.
  add("teach07", [] {
    TDirectDrawSurface s(306, 208);
    FramedBox(s, 0, 0, 306, 208, RGB565(200, 170, 90), RGB565(28, 24, 40));
    return SurfacePicture(s);
  }());
  add("lrn001", Button(18, 20, "^"));
  add("lrn002", Button(18, 20, "v"));
  // The lists' thumbs draw their whole picture: one face, not a strip of
  // button states.
  add("lrn003", Knob(24, 20));
  const bool ok = test::WriteFileBytes((root / "dat" / "KFLearn.dat").string(), MartialArtLearning()) &&
                  WritePackage((root / "dat" / "KKF.dat").string(), std::move(scripts)) &&
                  WritePackage((root / "pic" / "KongFu2.mrg").string(), std::move(pictures)) &&
                  WritePackage((root / "pic" / "KongFu6.mrg").string(), {{"383", Glow(180, 17, 31, 63, 20)}}) &&
                  WritePackage((root / "pic" / "KongFu7.mrg").string(), {{"399", Glow(80, 8, 20, 40, 31)}}) &&
                  WritePackage((root / "pic" / "menu5.mrg").string(), std::move(windows));
  if (!ok)
    error = "cannot write the martial-art data";
  return ok;
}

void AddArtsTeacher(test::ScriptBuilder &script, std::vector<test::ObjectSpec> &objects) {
  const int32_t event = script.EventCount(), effect = script.EffectCount();
  script.Event({}, {effect});
  script.Effect(test::ScriptBuilder::Plain(15));
  objects.push_back(test::Object(test::NextSlot(objects), kSampleTeacherX, kSampleTeacherY, kSampleTeacherNpc, 2, 48,
                                 64, {event}, "武馆教头"));
}

} // namespace zu::mkdata
