#include "mkdata/travel_pictures.h"

#include <cmath>
#include <filesystem>
#include <numbers>

#include "mkdata/glow_strips.h"
#include "mkdata/look_pictures.h"
#include "mkdata/sample.h"
#include "platform/files.h"

namespace zu::mkdata {

namespace fs = std::filesystem;

std::string LeapRiseGlow() {
  return Strip(150, 15, GlowRamp(12, 150, 220, 255), [](int f, double x, double y) {
    const double r = std::hypot(x, y * 2.2);
    const double ring = 18 + f * 3.5;
    const double d = std::abs(r - ring);
    if (d > 7 && r > 14)
      return -1.0;
    return d <= 7 ? 1 - d / 7 : 0.5 * (1 - r / 14);
  });
}

namespace {

// A burst of sparks flying out and fading over `frames` frames.
std::string Burst(int size, int frames, int r, int g, int b) {
  return Strip(size, frames, GlowRamp(12, r, g, b), [size, frames](int f, double x, double y) {
    const double t = static_cast<double>(f + 1) / frames;
    const double dist = std::hypot(x, y);
    const double reach = size * 0.48 * t;
    const double a = std::atan2(y, x);
    const double ray = std::pow(std::abs(std::cos(6 * a)), 8);
    const double core = dist < size * 0.12 * (1 - t) ? 1 - t : -1.0;
    if (dist > reach)
      return core;
    const double v = ray * (1 - t * 0.8) * (dist / std::max(reach, 1.0));
    return v < 0.08 ? core : std::max(v, core);
  });
}

// The sample travel table: four ways of travel and the 75 places, by the
// categories the destination prompt offers, one after the other: 22 towns
// and villages, 21 schools, 8 headquarters cities, 9 practice caves and 15
// famous places. The sample's own places with a map stand among them by
// the names the client's scene table gives them, so that a player types
// what the map's title shows.
std::string TravelIni() {
  static const char *const kPlaces[75] = {
      // towns and villages
      "临江城", "洛阳城", "长安城", "扬州城", "苏州城", "开封城", "成都城", "大理城", "襄阳城", "泉州城", "杭州城",
      "福州城", "北京城", "兰州城", "桂林城", "江陵城", "牛家村", "白马镇", "风陵渡", "青石镇", "柳溪村", "落霞渡",
      // schools
      "少林寺", "武当山", "峨嵋山", "华山派", "丐帮总舵", "昆仑派", "崆峒派", "青城派", "点苍派", "天山派", "明教",
      "唐门", "全真教", "古墓派", "桃花岛", "逍遥派", "星宿派", "雪山派", "恒山派", "泰山派", "衡山派",
      // headquarters cities
      "洛阳总坛", "长安总坛", "扬州总坛", "开封总坛", "成都总坛", "大理总坛", "泉州总坛", "北京总坛",
      // practice caves
      "蝙蝠洞", "白骨洞", "万蛇窟", "寒冰洞", "烈火洞", "幽冥谷", "毒龙潭", "古剑冢", "迷魂林",
      // famous places
      "落霞野原", "岳阳楼", "滕王阁", "寒山寺", "灵隐寺", "西湖", "泰山顶", "华山论剑台", "光明顶", "绝情谷", "侠客岛",
      "断肠崖", "雁门关", "玉门关", "嘉峪关"};
  std::string ini = "[Kinds]\r\n0=凌波微步\r\n1=梯云纵\r\n2=神行符\r\n3=踏雪无痕\r\n[Places]\r\n";
  for (int i = 1; i <= 75; ++i)
    ini += std::to_string(i) + "=" + kPlaces[i - 1] + "\r\n";
  return ini;
}

} // namespace

bool WriteTravelData(const std::string &clientFolder, std::string &error) {
  const fs::path root(clientFolder);
  std::error_code ec;
  fs::create_directories(root / "data", ec);
  // The literals are GBK already (the execution character set): the table is
  // written as it stands.
  const std::string ini = TravelIni();
  // Each file is written in a statement of its own: the pictures' lists
  // built inside one chain of && made the compiler doubt their lifetimes.
  bool ok = WritePackage((root / "pic" / "KongFu4.mrg").string(), {{"242", Burst(180, 16, 255, 200, 90)}});
  ok = WritePackage((root / "pic" / "KongFu.mrg").string(),
                    {{"002", Burst(150, 12, 140, 200, 255)}, {"117", AuraPicture(2)}, {"076", AuraPicture(3)}}) &&
       ok;
  ok = WriteWholeFile((root / "data" / "travel.ini").string(), ini) && ok;
  if (!ok)
    error = "cannot write the travel leap's pictures and table";
  return ok;
}

} // namespace zu::mkdata
