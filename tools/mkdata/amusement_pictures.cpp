/*
 * Draws the pictures of the letter trade and the prize ring, and builds the sample item records
 * that both name the prizes and decide which prize tiles are drawn. WriteAmusementPictures is the
 * way in: it gathers the fixed windows and buttons, then the ring's pictures, and packs them into
 * one package. The ring's tiles come from AmusementItemFields, whose list is built at its first
 * use and kept for the run. Each picture is painted on a surface of its own, back to front, so
 * later rectangles cover earlier ones.
 */
#include "mkdata/amusement_pictures.h"

#include <filesystem>
#include <set>
#include <vector>

#include "features/lottery/tvex_laba.h"
#include "mkdata/paint_kit.h"
#include "mkdata/pictures.h"
#include "mkdata/sample.h"
#include "platform/surface.h"
#include "support/res_builders.h"

namespace zu::mkdata {

namespace {

const uint16_t kAmuGold = RGB565(230, 190, 60), kAmuDark = RGB565(50, 30, 20), kAmuRed = RGB565(170, 30, 30);
const uint16_t kAmuPaper = RGB565(236, 226, 196), kAmuWhite = RGB565(250, 250, 250);

// Item names that outlive the fields pointing at them.
std::vector<std::string> &AmusementNames() {
  // A function-local static lives until the program ends, so the plain character pointers in the
  // item records stay good as long as this list is left alone.
  static std::vector<std::string> names;
  return names;
}

// Meant to run once, through AmusementItemFields: a second run would clear the shared names and
// leave the records handed out earlier pointing at freed text.
std::vector<ItemRecordFields> BuildAmusementItems() {
  struct TNamed {
    uint16_t id;
    const char *name;
  };
  static const TNamed kNamed[] = {
      {34110, "金刚宝石"},       {34130, "赤焰宝石"},   {34150, "碧水宝石"},   {34170, "青木宝石"},
      {34190, "紫电宝石"},       {34210, "玄冰宝石"},   {34350, "护心甲片"},   {34310, "铁骨护腕"},
      {34330, "流云靴"},         {34230, "碎星剑穗"},   {34270, "凝神玉佩"},   {34290, "追风头巾"},
      {34250, "琉璃戒指"},       {28292, "大还丹礼盒"}, {28286, "回神丹礼盒"}, {28296, "八宝粥"},
      {28303, "百草膏"},         {28308, "千年人参"},   {28307, "天山雪莲"},   {28301, "九转金丹"},
      {58181, "记忆天书"},       {28170, "铁甲"},       {28205, "金创药散"},   {28168, "护心镜"},
      {58383, "传送符"},         {31081, "正气丹"},     {28202, "杀气不减丹"}, {28291, "醒神香"},
      {28172, "回气丹"},         {44015, "幸运符"},     {28285, "烟花"},       {28173, "金疮膏"},
      {63057, "澜屿对对碰代币"}, {58513, "易筋洗髓丹"}, {37151, "乾坤丹"}};
  static const char *const kGems[] = {"金刚", "赤焰", "碧水", "青木", "紫电", "玄冰"};
  static const char *const kDigits[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
  // Holds strings of its own because the composed names below are temporaries.
  std::vector<std::pair<uint16_t, std::string>> all;
  for (const TNamed &n : kNamed)
    all.emplace_back(n.id, n.name);
  // The gems' codes lie 20 apart and the three essences of a gem follow one another: gem 0 gets
  // 34361 to 34363, gem 5 gets 34461 to 34463.
  for (int g = 0; g < 6; ++g)
    for (int k = 0; k < 3; ++k)
      all.emplace_back(static_cast<uint16_t>(34361 + 20 * g + k), std::string(kGems[g]) + "精华" + kDigits[k]);
  static const char *const kPages[] = {"一",   "二",   "三",   "四",   "五",   "六",   "七",   "八",   "九",   "十",
                                       "十一", "十二", "十三", "十四", "十五", "十六", "十七", "十八", "十九", "二十"};
  // Twenty codes in a row, 45421 to 45440.
  for (int k = 0; k < 20; ++k)
    all.emplace_back(static_cast<uint16_t>(45421 + k), std::string("武学残页") + kPages[k]);
  std::vector<std::string> &names = AmusementNames();
  names.clear();
  // Room for all names at once: if the vector grew during the loop, its strings would move, and
  // the pointers already taken from short ones, whose text lies inside the string object, would
  // dangle.
  names.reserve(all.size());
  std::vector<ItemRecordFields> fields;
  for (const auto &[id, name] : all) {
    names.push_back(name);
    // The records differ in name and code alone; the remaining values set here are the same for
    // all.
    ItemRecordFields f;
    f.name = names.back().c_str();
    f.id = id;
    f.kind = 20;
    f.storageClass = 1;
    f.price = 100;
    f.weight = 1;
    f.icon = 30001;
    fields.push_back(f);
  }
  return fields;
}

// A 56 x 56 prize picture: a coloured tile with the prize's first
// characters.
std::string PrizeTile(uint16_t code, const std::string &label) {
  TDirectDrawSurface s(56, 56);
  // Spreads the codes over shades 60 to 209, so the same code gets the same colour at each run.
  // Code 1 gives 60 + 37 = 97 and a green of 200 - 48 = 152; the green stays within 96 to 170, so
  // neither value overflows its byte.
  const auto shade = static_cast<uint8_t>(60 + (code * 37) % 150);
  s.Fill(kAmuGold);
  s.FillRect(Rect(3, 3, 53, 53), RGB565(shade, static_cast<uint8_t>(200 - shade / 2), 120));
  DrawCaption(s, Rect(0, 14, 56, 42), label, kAmuWhite);
  return SurfacePicture(s);
}

// A strip of two 92 x 41 frames: lit, then dimmed.
std::string TwoFrameButton(const std::string &label) {
  TDirectDrawSurface s(184, 41);
  s.Fill(0);
  // Frame f starts at x = 92 * f. The inner rectangle is 3 pixels smaller on each side, which
  // leaves the first fill showing as a border.
  for (int f = 0; f < 2; ++f) {
    s.FillRect(Rect(92 * f, 0, 92 * f + 92, 41), f ? RGB565(110, 90, 60) : kAmuGold);
    s.FillRect(Rect(92 * f + 3, 3, 92 * f + 89, 38), f ? RGB565(70, 50, 40) : kAmuRed);
    DrawCaption(s, Rect(92 * f, 0, 92 * f + 92, 41), label, kAmuWhite);
  }
  return SurfacePicture(s);
}

// A two-frame strip of w x h: normal, then pressed.
std::string PressStrip(int32_t w, int32_t h, const std::string &label) {
  // Twice the width asked for, since w is the width of one frame: a 70 x 30 button makes a 140 x
  // 30 strip.
  TDirectDrawSurface s(2 * w, h);
  s.Fill(0);
  for (int f = 0; f < 2; ++f) {
    s.FillRect(Rect(w * f, 0, w * f + w, h), f ? RGB565(120, 120, 120) : kAmuGold);
    s.FillRect(Rect(w * f + 2, 2, w * f + w - 2, h - 2), f ? RGB565(80, 80, 80) : RGB565(60, 110, 60));
    DrawCaption(s, Rect(w * f, 0, w * f + w, h), label, kAmuWhite);
  }
  return SurfacePicture(s);
}

std::vector<test::MrgEntry> CharacterPictures() {
  std::vector<test::MrgEntry> p;
  {
    TDirectDrawSurface s(450, 468);
    s.Fill(kAmuDark);
    s.FillRect(Rect(4, 4, 446, 464), kAmuPaper);
    DrawCaption(s, Rect(0, 20, 450, 44), "乐透字兑换", kAmuRed);
    s.FillRect(Rect(20, 58, 300, 86), RGB565(60, 80, 60));
    s.FillRect(Rect(298, 48, 446, 440), RGB565(40, 50, 70));
    s.FillRect(Rect(232, 336, 272, 358), RGB565(60, 80, 60)); // behind the page number
    p.push_back({"lottery1", SurfacePicture(s)});
  }
  p.push_back({"lottery4", Button(18, 16, "<")});
  p.push_back({"lottery5", Button(18, 16, ">")});
  // The reset button draws the cart ticket window's cancel button (Ctg005,
  // pic/menu7.mrg): one picture serves both, so it is made once, there. A
  // copy here, earlier in the lookup, hid it and labelled the ticket
  // window's only way out 重设.
  {
    TDirectDrawSurface s(500, 399);
    s.Fill(kAmuDark);
    s.FillRect(Rect(4, 4, 496, 395), kAmuPaper);
    // No words: the letter trade, the quiz and the child visit all stand on it.
    p.push_back({"clrball3", SurfacePicture(s)});
  }
  {
    TDirectDrawSurface s(181, 201);
    s.Fill(RGB565(245, 240, 220));
    s.FillRect(Rect(0, 0, 181, 2), kAmuDark);
    s.FillRect(Rect(0, 199, 181, 201), kAmuDark);
    p.push_back({"clrball4", SurfacePicture(s)});
  }
  {
    TDirectDrawSurface s(190, 40);
    s.Fill(RGB565(200, 180, 140));
    s.FillRect(Rect(2, 2, 188, 38), RGB565(250, 240, 210));
    p.push_back({"clrball5", SurfacePicture(s)});
  }
  // The same strip goes in under two names.
  for (const char *name : {"clrball6", "clrball7"})
    p.push_back({name, PressStrip(70, 30, "确定")});
  for (const char *name : {"clrball1", "clrball2"})
    p.push_back({name, PressStrip(70, 30, "交易")});
  p.push_back({"log011s", Button(48, 20, "确定")});
  return p;
}

std::vector<test::MrgEntry> RingPictures() {
  std::vector<test::MrgEntry> p;
  {
    TDirectDrawSurface s(522, 480);
    s.Fill(kAmuGold);
    s.FillRect(Rect(8, 8, 514, 472), RGB565(90, 20, 30));
    s.FillRect(Rect(94, 86, 430, 426), RGB565(40, 20, 40));
    DrawCaption(s, Rect(94, 236, 430, 260), "澜屿对对碰", kAmuGold);
    p.push_back({"LabaForm", SurfacePicture(s)});
  }
  p.push_back({"LabaB1", TwoFrameButton("领奖")});
  p.push_back({"LabaB2", TwoFrameButton("小")});
  p.push_back({"LabaB3", TwoFrameButton("大")});
  {
    TDirectDrawSurface s(40, 40);
    s.Fill(0);
    paint::Oval(s, 20, 20, 19, 19, kAmuGold);
    // Painted after the gold oval and 4 pixels smaller in radius, so a gold rim remains.
    paint::Oval(s, 20, 20, 15, 15, kAmuRed);
    DrawCaption(s, Rect(0, 0, 40, 40), "转", kAmuWhite);
    p.push_back({"LabaB4", SurfacePicture(s)});
  }
  {
    TDirectDrawSurface s(64, 64);
    s.Fill(0);
    // Four bars, each 4 pixels thick, make a hollow frame; the inside keeps the 0 of the fill.
    s.FillRect(Rect(0, 0, 64, 4), RGB565(255, 255, 0));
    s.FillRect(Rect(0, 60, 64, 64), RGB565(255, 255, 0));
    s.FillRect(Rect(0, 0, 4, 64), RGB565(255, 255, 0));
    s.FillRect(Rect(60, 0, 64, 64), RGB565(255, 255, 0));
    p.push_back({"LabaB5", SurfacePicture(s)});
  }
  {
    TDirectDrawSurface s(100, 49);
    s.Fill(0);
    s.FillRect(Rect(0, 0, 100, 4), kAmuWhite);
    s.FillRect(Rect(0, 45, 100, 49), kAmuWhite);
    s.FillRect(Rect(0, 0, 4, 49), kAmuWhite);
    s.FillRect(Rect(96, 0, 100, 49), kAmuWhite);
    p.push_back({"LabaB6", SurfacePicture(s)});
  }
  {
    TDirectDrawSurface s(120, 30);
    s.Fill(0);
    DrawCaption(s, Rect(0, 0, 120, 30), "对对碰", kAmuGold);
    p.push_back({"LabaB8", SurfacePicture(s)});
  }
  // The ring's prize pictures, by the names the machine gives each code.
  std::set<std::string> made;
  // Several codes may give one picture name. The first call for a name makes the tile, with that
  // call's colour and label; later calls for it do nothing, so the order of the calls matters.
  const auto add = [&](uint16_t code, const std::string &label) {
    const std::string name = TVex_Laba::CellPicture(code);
    if (made.insert(name).second)
      p.push_back({name, PrizeTile(code, label)});
  };
  // Codes 1 and 4 have no item record in the list, so their labels are given here.
  add(1, "币");
  add(4, "天书");
  // A picture shared by several codes carries the name of the code it is
  // named after.
  for (bool own : {true, false})
    for (const ItemRecordFields &f : AmusementItemFields()) {
      // The first pass takes the items whose picture is named after their own code, the second the
      // rest. By then a shared name is already taken if its own item is listed, and the second
      // pass only fills the names still missing.
      if (own != (TVex_Laba::CellPicture(f.id) == "Lab" + std::to_string(f.id)))
        continue;
      // Counted in bytes: with the GBK literals of this build, 4 bytes are two characters, so 金刚宝石
      // is labelled 金刚. An odd count would cut a character in half.
      const std::string n = f.name;
      add(f.id, n.substr(0, std::min<std::size_t>(n.size(), 4)));
    }
  return p;
}

} // namespace

std::span<const ItemRecordFields> AmusementItemFields() {
  // Built at the first call and never changed afterwards, so the returned span stays valid for
  // callers that keep it.
  static const std::vector<ItemRecordFields> kFields = BuildAmusementItems();
  return kFields;
}

bool WriteAmusementPictures(const std::string &clientFolder, std::string &error) {
  std::vector<test::MrgEntry> all = CharacterPictures();
  for (test::MrgEntry &e : RingPictures())
    all.push_back(std::move(e));
  const std::string path = (std::filesystem::path(clientFolder) / "pic" / "menu3.mrg").string();
  // The error text is set only when writing fails; on success the caller's string is left as it
  // was.
  if (!WritePackage(path, std::move(all))) {
    error = "cannot write the amusement pictures to pic/menu3.mrg";
    return false;
  }
  return true;
}

} // namespace zu::mkdata
