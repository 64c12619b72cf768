/*
 * Draws the recharge windows' pictures on surfaces in memory and returns them as named package
 * entries. Nothing is written to disk here; the caller has to put the entries into a package.
 */
#include "mkdata/recharge_pictures.h"

#include <filesystem>
#include <vector>

#include "mkdata/pictures.h"
#include "platform/surface.h"
#include "support/res_builders.h"

namespace zu::mkdata {

namespace fs = std::filesystem;

namespace {

constexpr uint16_t kRechargeEdge = RGB565(160, 130, 80);
constexpr uint16_t kRechargeFace = RGB565(236, 226, 200);

// The light paper the three windows draw their texts on.
std::string Background() {
  TDirectDrawSurface s(260, 240);
  FramedBox(s, 0, 0, 260, 240, kRechargeEdge, kRechargeFace);
  // The second frame sits 3 pixels in on all sides, hence 260 - 6 and 240 - 6.
  FramedBox(s, 3, 3, 254, 234, RGB565(200, 180, 140), kRechargeFace);
  return SurfacePicture(s);
}

// A two-frame button strip (normal, pressed) in the channel's colour.
std::string RechargeButton(int32_t w, int32_t h, const char *caption, uint16_t face) {
  TDirectDrawSurface s(2 * w, h);
  for (int32_t f = 0; f < 2; ++f) {
    // The pressed frame is amber whatever the channel's colour, so face only shows in frame 0. For
    // a width of 48 the strip is 96 wide and the pressed frame starts at x = 48.
    FramedBox(s, w * f, 0, w, h, RGB565(40, 40, 40), f == 1 ? RGB565(240, 180, 40) : face);
    DrawCaption(s, Bounds(w * f, 0, w, h), caption, 0xFFFF);
  }
  return SurfacePicture(s);
}

std::string Entry() {
  TDirectDrawSurface s(172, 32);
  FramedBox(s, 0, 0, 172, 32, kRechargeEdge, RGB565(16, 16, 16));
  return SurfacePicture(s);
}

} // namespace

std::vector<test::MrgEntry> RechargePictureEntries() {
  return {{"add002", Background()},
          {"dianka", RechargeButton(48, 20, "点卡", RGB565(150, 90, 30))},
          {"an_zhifubao", RechargeButton(65, 20, "支付宝", RGB565(20, 110, 220))},
          {"an_weixin", RechargeButton(48, 20, "微信", RGB565(30, 160, 60))},
          {"shuaxin", RechargeButton(48, 20, "刷新", RGB565(120, 120, 120))},
          {"cwugon26", Entry()}};
}

} // namespace zu::mkdata
