#include "mkdata/school_data.h"

#include <filesystem>
#include <vector>

#include "base/le.h"
#include "mkdata/paint_kit.h"
#include "mkdata/pictures.h"
#include "mkdata/sample.h"
#include "platform/surface.h"
#include "support/res_builders.h"

namespace zu::mkdata {

namespace {

constexpr uint16_t kSchoolInk = RGB565(70, 40, 20), kSchoolWood = RGB565(150, 100, 50),
                   kSchoolWoodLight = RGB565(200, 150, 80), kSchoolPaper = RGB565(236, 224, 196),
                   kSchoolNight = RGB565(30, 40, 70), kSchoolRed = RGB565(160, 40, 30);
// The face of the organisation's rules background, which the school's rules
// window shares.
constexpr uint16_t kSchoolRulesFace = RGB565(150, 125, 85);

// A box strip of two frames side by side (normal, then hovered), each
// 88 x 24 with one empty column between them.
std::string SchoolBoxStrip() {
  TDirectDrawSurface s(177, 24);
  s.Fill(0);
  FramedBox(s, 0, 0, 88, 24, kSchoolInk, kSchoolWood);
  FramedBox(s, 89, 0, 88, 24, kSchoolInk, kSchoolWoodLight);
  return SurfacePicture(s);
}

// A tab picture with its caption in place (two frames: normal, pressed).
std::string SchoolTab(const std::string &label) { return Button(148, 28, label); }

// A dark list frame with a thin gold edge.
std::string SchoolFrame(int32_t w, int32_t h) {
  TDirectDrawSurface s(w, h);
  s.Fill(0);
  FramedBox(s, 0, 0, w, h, RGB565(200, 170, 90), kSchoolNight);
  return SurfacePicture(s);
}

// A dark board for the windows that write light text straight onto their
// background (the members list, the notes' title list, the clan battle's
// fighter and role choices): a wooden edge, a red band and a dark face with
// faint grain.
std::string SchoolBoard(int32_t w, int32_t h) {
  TDirectDrawSurface s(w, h);
  const uint16_t face = RGB565(40, 32, 26);
  FramedBox(s, 0, 0, w, h, kSchoolWood, face);
  for (int32_t y = 12; y < h - 3; y += 6)
    s.FillRect(Rect(3, y, w - 3, y + 1), RGB565(48, 39, 31));
  s.FillRect(Rect(3, 3, w - 3, 8), kSchoolRed);
  return SurfacePicture(s);
}

// A light memo sheet with an ink edge, for dark writing on it.
std::string SchoolMemo(int32_t w, int32_t h) {
  TDirectDrawSurface s(w, h);
  s.Fill(0);
  FramedBox(s, 0, 0, w, h, kSchoolInk, RGB565(246, 238, 214));
  return SurfacePicture(s);
}

// An entry frame: a sunken field of 166 x 31, the right end at 150..166.
// Its face is dark: the editors laid on it write their red digits on black.
std::string SchoolEntryFrame() {
  TDirectDrawSurface s(166, 31);
  s.Fill(0);
  FramedBox(s, 0, 4, 166, 23, kSchoolWoodLight, RGB565(8, 8, 8));
  return SurfacePicture(s);
}

// The school rules' title, laid over the spot where the organisation's
// rules window, whose background the school's shares, has its own title.
std::string SchoolRulesTitle() {
  TDirectDrawSurface s(120, 24);
  s.Fill(kSchoolRulesFace);
  DrawCaption(s, Rect(0, 0, 120, 24), "门派规范", RGB565(240, 220, 160));
  return SurfacePicture(s);
}

// The child's portrait: a round face with two buns (girls) or one topknot.
std::string ChildPortrait(bool girl, int32_t look) {
  TDirectDrawSurface s(64, 72);
  s.Fill(0);
  const uint16_t coat = girl ? RGB565(220, 90, 120) : RGB565(60, 120, 200);
  paint::Box(s, 12, 44, 40, 26, coat);
  paint::Oval(s, 32, 30, 17, 18, RGB565(250, 214, 180));
  paint::Oval(s, 25, 28, 2, 2, kSchoolInk);
  paint::Oval(s, 39, 28, 2, 2, kSchoolInk);
  paint::Stroke(s, 27, 38, 37, 38, kSchoolRed, 2);
  if (girl) {
    paint::Oval(s, 16, 12, 7, 7, kSchoolInk);
    paint::Oval(s, 48, 12, 7, 7, kSchoolInk);
  } else {
    paint::Oval(s, 32, 9, 6, 6, kSchoolInk);
  }
  paint::Box(s, 4 + 6 * (look % 8), 66, 4, 4, RGB565(250, 220, 60));
  return SurfacePicture(s);
}

void PutShort(std::string &record, std::size_t at, const std::string &text) {
  record[at] = static_cast<char>(text.size());
  record.replace(at + 1, text.size(), text);
}

struct HelpPage {
  std::string title;
  std::vector<std::pair<std::string, uint8_t>> choices;
  std::string example;
};

} // namespace

std::string SchoolHelpFile() {
  const std::vector<HelpPage> pages = {
      {"门派与师徒指引：请选择你想了解的事项",
       {{"门派是什么？", 2}, {"开创门派要有哪些条件？", 3}, {"我已明白，打开门派指令", 0}},
       "掌门：一派之主，掌理门派大小事@师兄：协助掌门分担四项指令@门人：门派的正式弟子@门派见习生尚未正式入派的弟子"},
      {"门派是由玩家开创的武林团体，门人可以互相切磋武艺。",
       {{"门派有掌门、师兄姊与门派人员", 1}, {"回到第一页", 1}, {"我已明白，打开门派指令", 0}},
       "掌门：一派之主，掌理门派大小事@师兄：协助掌门分担四项指令@门人：门派的正式弟子@门派见习生尚未正式入派的弟子"},
      {"开创门派需要的条件",
       {{"名声与江湖历练各三千以上", 1}, {"实战经验八百万以上，十位徒弟支持", 1}, {"准备好了，打开门派指令", 0}},
       "条件：名声三千@历练：江湖历练三千@设立：金五百万两@自创武功至少一套"},
  };
  std::string file;
  PutU32LE(file, static_cast<uint32_t>(pages.size()));
  for (const HelpPage &p : pages) {
    std::string r(1799, '\0');
    PutShort(r, 1, p.title);
    for (std::size_t i = 0; i < p.choices.size(); ++i) {
      PutShort(r, 257 + 256 * i, p.choices[i].first);
      r[1537 + i] = static_cast<char>(p.choices[i].second);
    }
    PutShort(r, 1543, p.example);
    file += r;
  }
  return file;
}

std::vector<std::pair<std::string, std::string>> SmallHeadPictures() {
  std::vector<std::pair<std::string, std::string>> p;
  for (int32_t look = 0; look <= 8; ++look) {
    p.emplace_back("hbd10" + std::to_string(look), ChildPortrait(false, look));
    p.emplace_back("hgd10" + std::to_string(look), ChildPortrait(true, look));
  }
  p.emplace_back("hbd10", ChildPortrait(false, 9));
  p.emplace_back("hgd10", ChildPortrait(true, 9));
  return p;
}

bool WriteSchoolData(const std::string &clientFolder, std::string &error) {
  namespace fs = std::filesystem;
  const fs::path root(clientFolder);
  std::vector<test::MrgEntry> p = {
      {"myteam06", SchoolBoxStrip()},      {"myteam01", SchoolTab("门派规范")}, {"myteam02", SchoolTab("门派规范")},
      {"myteam09", SchoolTab("门派处罚")}, {"myteam10", SchoolTab("门派处罚")}, {"myteam03", SchoolRulesTitle()},
      {"myteam04", SchoolRulesTitle()},    {"myteam05", SchoolFrame(322, 30)},  {"market06", SchoolEntryFrame()},
      {"merc02", SchoolBoard(599, 422)},   {"teach01", SchoolBoard(750, 408)},  {"teach04", SchoolMemo(285, 93)}};
  if (!WriteSharedPictures((root / "pic" / "menu10.mrg").string(), std::move(p), error))
    return false;
  if (!WriteDataFile(root / "dat" / "Simulate.dat", SchoolHelpFile(), error))
    return false;
  return true;
}

} // namespace zu::mkdata
