// The windows' backgrounds are framed panels, their buttons three-state
// buttons with a label, the editors' fields sunken blocks.
#include "mkdata/account_pictures.h"

#include <utility>
#include <vector>

#include "mkdata/mark_pictures.h"
#include "mkdata/pictures.h"
#include "mkdata/sample.h"
#include "support/res_builders.h"

namespace zu::mkdata {

bool WriteAccountPictures(const std::string &clientFolder, std::string &error) {
  std::vector<test::MrgEntry> p;
  auto add = [&p](const char *name, std::string bytes) { p.push_back({name, std::move(bytes)}); };
  // Both panes stand behind many windows, so they carry no window's title of
  // their own, and every window on them writes dark: light paper. On this
  // one the player-name list (the organisation merge's and the lantern's)
  // writes near-black rows and its choice blue, the password change and the
  // reward choices near-black labels and rows, the example pop-up, the
  // Valentine notes, the pet skills and the item choice of 37300 blue rows
  // and captions; the headquarters' booking writes blue, red and near-black
  // and its white choices on their own sunken boxes.
  add("add007", Paper(254, 300));
  // The inner-force ratio and the month, nursery and battle-aid lists
  // near-black, blue or magenta, the expulsion, rental and area-worker forms
  // blue and red.
  add("add003", Paper(238, 200));
  add("m9_001", Button(48, 20, "清除"));
  add("m9_002", Button(48, 20, "送出"));
  add("Mcd001", Button(128, 64, "ATM转帐"));
  add("Mcd003", Button(128, 64, "线上储值"));
  add("mcdfresh", Button(66, 28, "刷新"));
  for (const char *b : {"flw002", "flw002s"})
    add(b, Button(48, 20, "确定"));
  for (const char *b : {"flw003", "flw003s"})
    add(b, Button(48, 20, "取消"));
  for (test::MrgEntry &e : MarkPictureEntries())
    p.push_back(std::move(e));
  const std::string path = clientFolder + "/pic/menu10.mrg";
  if (!WritePackage(path, std::move(p))) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

} // namespace zu::mkdata
