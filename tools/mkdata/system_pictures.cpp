// The edge buttons are strips of nine frames (normal, hover, pressed and six
// hover-animation shades); the menu buttons three-state buttons with their
// labels; the windows framed panels.
#include "mkdata/system_pictures.h"

#include <utility>
#include <vector>

#include "mkdata/growth_dialogs.h"
#include "mkdata/growth_windows.h"
#include "mkdata/holy_beasts.h"
#include "mkdata/look_pictures.h"
#include "mkdata/mail_pictures.h"
#include "mkdata/pictures.h"
#include "mkdata/sample.h"
#include "mkdata/stall_data.h"
#include "mkdata/wedding_data.h"
#include "platform/surface.h"
#include "support/res_builders.h"

namespace zu::mkdata {

namespace {

// A strip of `frames` frames of w x h: a framed face that brightens frame by
// frame, with its label (a Chinese one written top to bottom, one character
// a line, as the narrow side buttons have room for).
std::string LabelStrip(int32_t w, int32_t h, int32_t frames, const std::string &label) {
  TDirectDrawSurface s(w * frames, h);
  s.Fill(0);
  for (int32_t f = 0; f < frames; ++f) {
    const int32_t shade = 60 + 18 * f;
    FramedBox(s, f * w, 0, w, h, RGB565(230, 200, 120), RGB565(shade, shade / 2 + 20, 30));
    if (label.size() == 4 && static_cast<uint8_t>(label[0]) >= 0x80) {
      for (int32_t k = 0; k < 2; ++k)
        DrawCaption(s, Bounds(f * w, h / 2 - 17 + 18 * k, w, 16), label.substr(static_cast<std::size_t>(2 * k), 2),
                    0xFFFF);
    } else {
      DrawCaption(s, Bounds(f * w, 0, w, h), label, 0xFFFF);
    }
  }
  return SurfacePicture(s);
}

} // namespace

bool WriteSystemPictures(const std::string &clientFolder, std::string &error) {
  std::vector<test::MrgEntry> p;
  auto add = [&p](const std::string &name, std::string bytes) { p.push_back({name, std::move(bytes)}); };
  const char *const sideLabels[5] = {"武功", "人物", "物品", "指令", "系统"};
  for (int i = 0; i < 5; ++i) {
    const int32_t h = i == 4 ? 65 : 61;
    add("yu03" + std::to_string(1 + i), LabelStrip(44, h, 9, sideLabels[i]));
    add(i == 4 ? "yu040" : "yu03" + std::to_string(6 + i), LabelStrip(44, h, 9, sideLabels[i]));
  }
  add("yu013", LabelStrip(24, 24, 2, ">"));
  add("yu012", Marker(12, 12, "<"));
  // The system menu shares the martial-arts window's bounds and close box
  // (432, 70): its panel ends at that box, as theirs.
  add("sys001", InsetPanelWithPaperLists(523, 458, Rect(80, 62, 456, 404), "系统"));
  const char *const menuLabels[10] = {"在线时间", "修改密码", "江湖快报", "音乐开关", "频道设定",
                                      "音效开关", "清除讯息", "游戏设定", "屏幕聊天", "离开游戏"};
  const char *const menuNames[10] = {"sys002", "sys008", "sys004", "sys010", "sys006",
                                     "sys007", "sys003", "sys011", "sys005", "sys009"};
  const char *const menuNamesS[10] = {"add031s", "add037s", "add033s", "add039s", "add035s",
                                      "add036s", "add032s", "add040s", "add034s", "add038s"};
  for (int k = 0; k < 10; ++k) {
    add(menuNames[k], Button(140, 30, menuLabels[k]));
    add(menuNamesS[k], Button(140, 30, menuLabels[k]));
  }
  // Shared by many windows that write their own texts on it: no title.
  add("ash004", Paper(300, 400));
  add("Cwugon2", Panel(295, 326, "音乐"));
  add("market03", Block(202, 185, RGB565(40, 34, 28)));
  // The repair box's bounds reach past what it shows: the panel ends at its
  // close box (600, 20), whose band holds the title; under it the box's name
  // (at (210, 40)), its uses left, the heads at 80, the list (market04 at
  // (100, 100), 290 x 270), its page buttons at 400 and 修理 (to 380).
  add("market02", InsetPanel(640, 414, {.panel = Rect(84, 14, 624, 394), .title = "修理"}));
  add("market04", Block(290, 270, RGB565(30, 40, 60)));
  add("seaf75", Marker(16, 16, "v"));
  add("pad018", Button(17, 20, "^"));
  add("pad019", Button(17, 20, "v"));
  // The repair box and the wish windows share this panel: no baked title.
  add("Beatify", Panel(376, 251, ""));
  for (auto &[name, bytes] : LookMenuPictures())
    add(name, std::move(bytes));
  for (auto &[name, bytes] : MailAndOrgPictures())
    add(name, std::move(bytes));
  for (auto &[name, bytes] : GrowthWindowPictures())
    add(name, std::move(bytes));
  for (auto &[name, bytes] : GrowthDialogPictures())
    add(name, std::move(bytes));
  for (auto &[name, bytes] : HolyBeastPictures())
    add(name, std::move(bytes));
  for (auto &[name, bytes] : WeddingPictures())
    add(name, std::move(bytes));
  for (auto &[name, bytes] : StallPictures())
    add(name, std::move(bytes));
  const std::string path = clientFolder + "/pic/menu8.mrg";
  if (!WritePackage(path, std::move(p))) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

} // namespace zu::mkdata
