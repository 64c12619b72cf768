#include "mkdata/trade_pictures.h"

#include <filesystem>
#include <vector>

#include "mkdata/list_scroll_picture.h"
#include "mkdata/pictures.h"
#include "mkdata/sample.h"
#include "platform/surface.h"
#include "support/res_builders.h"

namespace zu::mkdata {

namespace fs = std::filesystem;

namespace {

constexpr uint16_t kTradeEdge = RGB565(150, 110, 50);
constexpr uint16_t kTradeFace = RGB565(44, 36, 28);
constexpr uint16_t kTradeWell = RGB565(24, 20, 16);

// A window face with 36 x 36 wells at the given places.
struct Wells {
  int32_t left, top, columns, rows;
};
std::string Frame(int32_t w, int32_t h, const char *title, std::initializer_list<Wells> wells, int32_t titleX = 20) {
  TDirectDrawSurface s(w, h);
  FramedBox(s, 0, 0, w, h, kTradeEdge, kTradeFace);
  for (const Wells &g : wells)
    for (int32_t c = 0; c < g.columns; ++c)
      for (int32_t r = 0; r < g.rows; ++r)
        FramedBox(s, g.left + 40 * c - 1, g.top + 40 * r - 1, 38, 38, kTradeEdge, kTradeWell);
  DrawText(s, titleX, 8, title, 0xFFFF);
  return SurfacePicture(s);
}

// A two-frame button strip (normal, pressed).
std::string Button(int32_t w, int32_t h, const char *caption) {
  TDirectDrawSurface s(2 * w, h);
  for (int32_t f = 0; f < 2; ++f) {
    FramedBox(s, w * f, 0, w, h, kTradeEdge, f == 1 ? RGB565(200, 140, 40) : RGB565(90, 60, 30));
    DrawCaption(s, Bounds(w * f, 0, w, h), caption, 0xFFFF);
  }
  return SurfacePicture(s);
}

std::string NumberBox() {
  TDirectDrawSurface s(90, 22);
  FramedBox(s, 0, 0, 90, 22, kTradeEdge, kTradeWell);
  return SurfacePicture(s);
}

} // namespace

bool WriteTradePictures(const std::string &clientFolder, std::string &error) {
  const std::string trade = Frame(549, 433, "交易", {{295, 79, 2, 6}, {404, 79, 2, 6}, {56, 134, 5, 4}});
  // The shop stands over the chat window, whose system line runs across
  // the top left of the screen above every window: its title sits in the
  // middle, clear of that line.
  const std::string shop = Frame(737, 408, "商店", {{72, 128, 5, 4}, {320, 128, 5, 4}, {572, 71, 2, 6}}, 352);
  const fs::path path = fs::path(clientFolder) / "pic" / "menu9.mrg";
  if (!WritePackage(path.string(), {{"frm005", trade},
                                    {"frm005s", trade},
                                    {"saf001", Button(56, 30, "确定")},
                                    {"saf002", Button(56, 30, "取消")},
                                    {"NumBx", NumberBox()},
                                    // The trade's money, training-point and amusement-coin buttons.
                                    {"sil001", Button(38, 23, "银两")},
                                    {"sil001s", Button(38, 23, "银两")},
                                    {"TrainP", Button(76, 23, "修练点数")},
                                    {"TrainP_s", Button(76, 23, "修练点数")},
                                    {"Hob_Coin", Button(76, 23, "娱乐币")},
                                    {"Hob_Coins", Button(76, 23, "娱乐币")},
                                    {"buy001", shop},
                                    {"buy001s", shop},
                                    // The shop's confirm and clear buttons and its buy and sell tabs.
                                    // The second button also refuses a marriage proposal, cancels a
                                    // wedding booking and leaves a quiz: it reads as a cancel.
                                    {"Buy002", Button(56, 30, "确定")},
                                    {"Buy003", Button(56, 30, "取消")},
                                    {"Buy004", Button(56, 30, "买入")},
                                    {"Buy004s", Button(56, 30, "买入")},
                                    {"Buy005", Button(56, 30, "卖出")},
                                    {"Buy005s", Button(56, 30, "卖出")},
                                    // The stable window shares the OK and NO buttons.
                                    {"alf001", LargeListPanel()}})) {
    error = "cannot write the trade, shop and stable pictures";
    return false;
  }
  return true;
}

} // namespace zu::mkdata
