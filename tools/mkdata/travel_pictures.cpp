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

// The sample travel table: four ways of travel and 75 places of the
// sample world (the town, its roads and caves).
std::string TravelIni() {
  std::string ini = "[Kinds]\r\n0=凌波微步\r\n1=梯云纵\r\n2=神行符\r\n3=踏雪无痕\r\n[Places]\r\n";
  static const char *const kNames[] = {"小镇", "东门", "西门", "南门", "北门", "渡口", "山洞", "竹林", "茶亭", "古庙"};
  for (int i = 1; i <= 75; ++i)
    ini += std::to_string(i) + "=" + kNames[(i - 1) % 10] + ((i - 1) / 10 ? std::to_string((i - 1) / 10) : "") + "\r\n";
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
