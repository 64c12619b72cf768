#include "mkdata/hq_donation_data.h"

#include <filesystem>
#include <vector>

#include "mkdata/pictures.h"
#include "mkdata/sample.h"
#include "platform/surface.h"
#include "support/res_builders.h"

namespace zu::mkdata {

namespace {

// name, id, kind, category, poison target, durability, type, price, weight, icon, description
const ItemRecordFields kHqDonationItems[] = {
    {"石料", 44001, 34, 0, 0, 0, 2, 60, 1, 30002, "修筑总坛用的石料"},
    {"精钢", 44008, 34, 0, 0, 0, 2, 60, 1, 30002, "修筑总坛用的精钢"},
    {"木料", 44152, 34, 0, 0, 0, 2, 30, 1, 30001, "修筑总坛用的木料"},
    {"上等炭火", 44168, 34, 0, 0, 0, 2, 300, 1, 30003, "总坛熔炉用的炭火"},
    {"当归", 55004, 20, 0, 0, 0, 2, 40, 1, 44151, "可存入药箱的药材"},
    {"人参", 40805, 20, 0, 0, 0, 2, 90, 1, 44151, "可存入药箱的药材"},
    {"淬锋短刀", 12010, 1, 6, 1, 100, 1, 300, 3, 10001, "可以涂毒的短刀"},
    {"铁蒺藜", 31010, 20, 0, 2, 0, 2, 30, 1, 30002, "可以涂毒的暗器"},
    {"断肠散", 46001, 20, 0, 0, 0, 2, 200, 1, 20001, "涂在兵器上的毒药"},
    {"七步倒", 43001, 20, 0, 0, 0, 2, 200, 1, 20001, "涂在暗器上的毒粉"},
    {"毒钵", 45016, '#', 0, 0, 0, 2, 500, 1, 30002, "调毒涂毒用的钵"},
};

constexpr uint16_t kHqPoisonFace = RGB565(70, 110, 60);
constexpr int32_t kPoisonTabFace = 48;

} // namespace

std::span<const ItemRecordFields> HqDonationItemFields() { return kHqDonationItems; }

bool WriteHqDonationPictures(const std::string &clientFolder, std::string &error) {
  const std::filesystem::path pic = std::filesystem::path(clientFolder) / "pic";
  std::vector<test::MrgEntry> p;
  // The poisoning title and its tabs (the classes of what is combined).
  // The title stands on the shared dark pane in the orange of the other
  // windows' titles, on a transparent ground.
  TDirectDrawSurface titleSurface(180, 24);
  titleSurface.Fill(0);
  DrawCaption(titleSurface, Bounds(0, 0, 180, 24), "涂毒", RGB565(255, 192, 32));
  const std::string title = SurfacePicture(titleSurface);
  p.push_back({"psn002", title});
  p.push_back({"psn002s", title});
  const std::pair<const char *, const char *> tabs[] = {
      {"psn004", "兵器"}, {"psn005", "兵器毒"}, {"psn003", "暗器"}, {"psn006", "暗器毒"}};
  for (const auto &[key, label] : tabs) {
    // Two frames side by side: the tab at rest and selected. The tabs are
    // 56 wide but stand 50 apart, so each draws a face of 48 and leaves its
    // right end see-through: the next tab starts two pixels after it.
    TDirectDrawSurface s(112, 20);
    s.Fill(0);
    for (int32_t frame = 0; frame < 2; ++frame) {
      FramedBox(s, 56 * frame, 0, kPoisonTabFace, 20, RGB565(30, 40, 24),
                frame == 0 ? kHqPoisonFace : RGB565(140, 180, 90));
      DrawCaption(s, TRect{56 * frame, 0, 56 * frame + kPoisonTabFace, 20}, label, RGB565(250, 250, 230));
    }
    const std::string strip = SurfacePicture(s);
    p.push_back({key, strip});
    p.push_back({std::string(key) + "s", strip});
  }
  if (!WritePackage((pic / "menu10.mrg").string(), std::move(p))) {
    error = "cannot write the poisoning pictures";
    return false;
  }
  return true;
}

} // namespace zu::mkdata
