// The assistant's places tab: the saved places in a tree and the move
// request on a double click.
#include "assistant/plug_in_data.h"
#include "assistant/tform3.h"
#include "data/settings/config.h"
#include "data/tables/zu_effecttable.h"
#include "net/nettext.h"

namespace zu {

namespace {

// Used twice: as the least time between two move requests and as the time the tree stays disabled
// after one.
constexpr uint32_t kMoveThrottleMs = 3000;

} // namespace

void TForm3::BuildPlacesTab() {
  TConvWindow &w = Window;
  int n = 0;
  auto add = [&](ConvKind kind, std::string name, int x, int y, int width, const char *caption) -> TConvControl & {
    // Labels that nobody looks up get running names, T2Label1, T2Label2 and so on, so that each
    // control is still named differently.
    if (name.empty())
      name = "T2Label" + std::to_string(++n);
    TConvControl &c = w.Add(kind, name);
    c.parent = "TabSheet2";
    c.caption = GbToDisplayText(caption);
    c.SetBounds(x, y, width, kind == ConvKind::Button ? 24 : 22);
    return c;
  };
  // Built without the helper, whose fixed heights do not suit a tree.
  TConvControl &tree = w.Add(ConvKind::Tree, "TreeView1");
  tree.parent = "TabSheet2";
  tree.SetBounds(8, 8, 300, 400);
  tree.readOnly = true;
  tree.onDoubleClick = [this] { TreeView1DblClick(); };
  // Controls without behaviour.
  add(ConvKind::Label, "", 320, 10, 0, "目前场景:");
  add(ConvKind::Label, "Label22", 400, 10, 0, "1111");
  add(ConvKind::Label, "", 320, 34, 0, "X轴:");
  add(ConvKind::Label, "Label25", 400, 34, 0, "1111");
  add(ConvKind::Label, "", 320, 58, 0, "Y轴:");
  add(ConvKind::Label, "Label27", 400, 58, 0, "1111");
  add(ConvKind::Edit, "Edit12", 320, 90, 230, "").text = GbToDisplayText("地点说明");
  add(ConvKind::Button, "Button3", 320, 120, 110, "记录此地点");
  const char *axes[] = {"场景:", "X轴:", "Y轴:"};
  const char *edits[] = {"Edit13", "Edit14", "Edit15"};
  for (int k = 0; k < 3; ++k) {
    add(ConvKind::Label, "", 320, 160 + 28 * k, 0, axes[k]);
    add(ConvKind::Edit, edits[k], 370, 158 + 28 * k, 100, "").text = "0";
  }
  add(ConvKind::Button, "Button4", 320, 250, 80, "移动").visible = false;
  add(ConvKind::Button, "Button5", 410, 250, 80, "直接飞").enabled = false;
}

void TForm3::LoadPlaces() {
  if (!PlugIn_Common)
    return;
  // The tree is filled only when records are present; with none it keeps what it showed.
  PlugIn_Common->LoadMoveMap(DataRootFolder() + "dat\\PlugIn_MoveMap.dat");
  if (PlugIn_Common->Count() > 0)
    FillPlaceTree();
}

// Adds one line and one level per record, headers included, so a row number is also the record's
// index. TreeView1DblClick depends on this; leaving a record out would shift the places below it.
void TForm3::FillPlaceTree() {
  TConvControl &tree = Control("TreeView1");
  tree.lines.clear();
  tree.levels.clear();
  tree.itemIndex = -1;
  if (!PlugIn_Common)
    return;
  // Each place hangs under the nearest group header before it; places
  // before the first header stand at the top level.
  bool inGroup = false;
  for (int i = 0; i < PlugIn_Common->Count(); ++i) {
    MoveMapRecord &r = PlugIn_Common->At(i);
    r.setIndex(i);
    if (r.groupFlag() != 0)
      inGroup = true;
    tree.lines.push_back(r.mapName());
    // Header, place, place gives levels 0, 1, 1. Headers themselves stay at level 0.
    tree.levels.push_back(r.groupFlag() == 0 && inGroup ? 1 : 0);
  }
}

void TForm3::TreeView1DblClick() {
  TConvControl &tree = Control("TreeView1");
  const int32_t i = tree.itemIndex;
  if (!PlugIn_Common || i < 0 || i >= PlugIn_Common->Count())
    return;
  const MoveMapRecord &r = PlugIn_Common->At(i);
  // Headers are turned away before the throttle is touched, so a double click on one does not
  // delay the next move.
  if (r.groupFlag() != 0)
    return;
  if (!MoveThrottle.Expired(kMoveThrottleMs))
    return;
  MoveThrottle.Start();
  // The index stamped by FillPlaceTree must still match the row, otherwise the record is not the
  // one the player sees.
  if (r.index() != i)
    return;
  tree.enabled = false;
  SendMoveToPlace(i, r.scene(), r.x(), r.y());
}

// Undoes the disabling done by TreeView1DblClick. It only checks the time when called, so it has
// to be called repeatedly for the tree to come back.
void TForm3::ReenablePlaceTree() {
  TConvControl &tree = Control("TreeView1");
  if (!tree.enabled && MoveThrottle.Expired(kMoveThrottleMs))
    tree.enabled = true;
}

} // namespace zu
