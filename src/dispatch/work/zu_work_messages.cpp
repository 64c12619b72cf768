// The gathering messages: a work step's goods or failure (100), the zones'
// resources (101, 109), sowing (102), the farm plots (103, 108) and the wear
// of the held tool (105).
#include <initializer_list>
#include <string>

#include "assistant/tform3.h"
#include "base/clock.h"
#include "base/error_log.h"
#include "base/errors.h"
#include "data/tables/zu_itemtable.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "features/services/tdul_work.h"
#include "features/services/tmox_highlevelskill.h"
#include "gui/manager/tzu_cursor.h"
#include "hud/chat/tzu_noteform.h"
#include "net/zu_payload.h"
#include "scene/tdul_draw.h"
#include "scene/zu_scene.h"
#include "text/gbk_cut.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// Gives an empty name while the item table is absent, so the lines built from it still appear,
// only without the name.
std::string ItemName(uint16_t id) { return zu_ItemTable ? ItemRecordOf(id).name() : std::string(); }

void RefreshToolSlot() {
  if (zu_Role && zu_Cursor)
    zu_Role->RefreshShortcutSlot(zu_Cursor->ShortcutSlot);
}

// The server names a zone by kind (1 trees, 2 waters, 3 mines) and number,
// and a farm plot by its number 1..20: one outside its table is ignored
// with a log line.
bool ZoneKnown(uint8_t message, uint8_t kind, uint8_t zone) {
  // An unknown kind gets size 0, so the range test below fails for each zone number. Zones count
  // from 1, which makes zone 0 unknown too.
  const int32_t size = kind == 1   ? TDul_Work::kTreeZones
                       : kind == 2 ? TDul_Work::kWaterZones
                       : kind == 3 ? TDul_Work::kMineZones
                                   : 0;
  if (zone >= 1 && zone <= size)
    return true;
  LogError("message " + std::to_string(message) + ": no work zone " + std::to_string(kind) + "/" +
           std::to_string(zone));
  return false;
}

// Takes a wide integer because OnPlotContents passes its own running counter, not a payload byte.
bool PlotKnown(uint8_t message, int32_t plot) {
  if (plot >= 1 && plot <= TDul_Work::kPlots)
    return true;
  LogError("message " + std::to_string(message) + ": no farm plot " + std::to_string(plot));
  return false;
}

// Goods of these ids are another feature's and ignored here.
bool IgnoredProduct(uint16_t id) {
  // Six runs of five ids, both ends included: 11184 is ignored, 11185 is handled.
  return (id >= 11180 && id <= 11184) || (id >= 12181 && id <= 12185) || (id >= 13105 && id <= 13109) ||
         (id >= 14095 && id <= 14099) || (id >= 15119 && id <= 15123) || (id >= 18120 && id <= 18124);
}

// A count above 0 means goods were won; 0 means the step failed. Either way ApplyWorkResult gets
// the skill, level and experience, so a failed step still updates them. An ignored product or a
// bad skill index leaves before that.
void OnWorkResult(const std::string &p) {
  const uint16_t item = PayloadU16(p, 0);
  const uint8_t count = PayloadU8(p, 2), skill = PayloadU8(p, 3), level = PayloadU8(p, 4);
  const int32_t experience = PayloadI32(p, 5);
  if (IgnoredProduct(item) || !Dul_Work)
    return;
  // The skill index names one of the eleven base life skills.
  if (skill > 10) {
    LogError("message 100: no base life skill " + std::to_string(skill));
    return;
  }
  if (count != 0) {
    SystemNote(CutGbkText("得到 " + ItemName(item), 69));
    Dul_Work->ApplyWorkResult(item, count, skill, level, experience);
    // The slot is redrawn only when the cursor has shape 0.
    if (zu_Cursor && zu_Cursor->Shape == 0)
      RefreshToolSlot();
    // Automatic farming sows the next seed once the step is over.
    if (zu_Role && zu_Role->AutoWorkType == 1 && zu_Role->WorkPhase == 0)
      zu_Role->RestartAutoWork(1);
    return;
  }
  // Kinds with a failure line of their own are done here. Kind 4 has none when it reaches the next
  // branch, and there the cursor's own WorkKind separates gathering seeds from farming.
  if (const char *line = GatherFailureLine(Dul_Work->WorkKind)) {
    SystemNote(line);
  } else if (Dul_Work->WorkKind == 4) {
    if (zu_Cursor && zu_Cursor->WorkKind == 4) {
      SystemNote("采集种子失败");
    } else {
      SystemNote("耕种失败");
      if (zu_Role) {
        // In a failed farming step the item id picks how automatic work goes on: 44201 calls
        // ContinueAutoWork, other ids call RestartAutoWork.
        if (item == 44201)
          zu_Role->ContinueAutoWork(true);
        else
          zu_Role->RestartAutoWork(1);
      }
    }
  } else {
    SystemNote("工作失败");
    if (Form3 && Form3->HasCraftRecipe())
      Form3->CountFailure();
  }
  Dul_Work->ApplyWorkResult(0, 0, skill, level, experience);
}

void OnResourceAmounts(const std::string &p) {
  if (!Dul_Work)
    return;
  // Records are six bytes: kind, zone and a four-byte amount. A cut record at the end is not read.
  for (std::size_t at = 0; at + 6 <= p.size(); at += 6) {
    const uint8_t kind = PayloadU8(p, at), zone = PayloadU8(p, at + 1);
    // The unsigned cast lets one test refuse negative amounts as well: -1 becomes 4294967295,
    // above 65535. The test comes before the zone check, and records already applied stay applied.
    const uint32_t amount = static_cast<uint32_t>(PayloadI32(p, at + 2));
    if (amount > 65535)
      throw ERangeError("zone amount " + std::to_string(amount));
    if (!ZoneKnown(101, kind, zone))
      continue;
    const uint16_t value = static_cast<uint16_t>(amount);
    Dul_Work->SetZoneState(kind, zone, value);
    if (value == 0) {
      // At amount 0 the work is stopped first, then automatic work is told to continue, and the
      // tool slot is refreshed last.
      Dul_Work->StopWork();
      if (zu_Role && zu_Role->AutoWorkType != 0)
        zu_Role->ContinueAutoWork(true);
      RefreshToolSlot();
    }
  }
}

void OnSowing(const std::string &p) {
  const int32_t player = PayloadI32(p, 0);
  const uint8_t plot = PayloadU8(p, 4);
  const uint16_t seed = PayloadU16(p, 5);
  const uint8_t action = PayloadU8(p, 7);
  if (!Dul_Work)
    return;
  // Only actions 1 and 3 use the plot, so a failure answer still shows its line whatever plot
  // number it carries.
  if ((action == 1 || action == 3) && !PlotKnown(102, plot))
    return;
  if (action == 1) {
    Dul_Work->SowPlot(player, plot, seed);
    // Plots sown by others are updated too, but only the own character's sowing moves automatic
    // work on and shows a line.
    if (zu_Role && player == zu_Role->RoleId) {
      zu_Role->RestartAutoWork(2);
      SystemNote(CutGbkText("种下" + ItemName(seed), 68));
    }
  } else if (action == 3) {
    Dul_Work->MarkPlotFlag(player, plot);
  } else {
    SystemNote("播种失败!");
  }
}

void OnPlotStates(const std::string &p) {
  if (!Dul_Work)
    return;
  // Pairs of plot and state. An unknown plot skips its own pair only, and an odd last byte is
  // ignored.
  for (std::size_t at = 0; at + 2 <= p.size(); at += 2)
    if (PlotKnown(103, PayloadU8(p, at)))
      Dul_Work->SetPlotState(PayloadU8(p, at), PayloadU8(p, at + 1));
}

void OnPlotContents(const std::string &p) {
  if (!Dul_Work)
    return;
  // Record n describes plot n; records beyond the twentieth name no plot.
  int32_t plot = 1;
  // The plot number comes from the position: bytes 0 to 3 are plot 1, bytes 4 to 7 plot 2. The
  // first number past the table ends the loop, since later ones would be out of range too, so just
  // one line is logged.
  for (std::size_t at = 0; at + 4 <= p.size(); at += 4, ++plot) {
    if (!PlotKnown(108, plot))
      return;
    Dul_Work->SetPlotFromList(static_cast<uint8_t>(plot), PayloadU8(p, at), PayloadU16(p, at + 1),
                              PayloadU8(p, at + 3));
  }
}

void OnResourceGroups(const std::string &p) {
  if (!Dul_Work)
    return;
  std::size_t at = 0;
  while (at + 2 <= p.size()) {
    const uint8_t kind = PayloadU8(p, at), n = PayloadU8(p, at + 1);
    at += 2;
    // A group is a kind and a count, then that many zone and amount pairs: 1, 2, 3, 50, 4, 60 sets
    // zones 3 and 4 of kind 1 to 50 and 60. The position also moves past unknown zones, which
    // keeps the next group's header aligned.
    for (uint8_t i = 0; i < n; ++i, at += 2) {
      const uint8_t zone = PayloadU8(p, at), amount = PayloadU8(p, at + 1);
      if (ZoneKnown(109, kind, zone))
        Dul_Work->SetZoneState(kind, zone, amount);
    }
  }
}

// The advanced life-skill tools; a broken one is replaced from the bag.
bool IsAdvancedTool(uint16_t code) {
  switch (code) {
  case 45204:
  case 45211:
  case 45251:
  case 45259:
  case 45266:
  case 45302:
  case 45311:
  case 45318:
  case 45354:
    return true;
  default:
    return false;
  }
}

// The work run ends: no cursor work, no work-target detection, idle.
void EndWorkRun() {
  // Each object is tested by itself, so the others are still reset when one is absent.
  if (Dul_Work)
    Dul_Work->ResetWork();
  if (zu_Cursor)
    zu_Cursor->SetShape(0);
  if (Dul_Draw)
    Dul_Draw->WorkPickMode = 0;
  if (zu_Role)
    zu_Role->WorkPhase = 0;
}

// A held tool wore down (the new durability) or broke (0).
void OnToolWear(const std::string &p) {
  // Id, value and old wear together pick out the piece, since several tools of one id may be
  // carried.
  const uint16_t tool = PayloadU16(p, 0), value = PayloadU16(p, 2);
  const uint8_t oldWear = PayloadU8(p, 4), newWear = PayloadU8(p, 5);
  if (!zu_Role)
    return;
  if (newWear != 0) {
    // The bag entry and the shortcut are both updated; changing one alone would leave them with
    // different wear.
    zu_Role->ChangeEntryExtra(tool, value, newWear, oldWear);
    zu_Role->ChangeShortcutExtra(tool, value, newWear, oldWear);
    return;
  }
  // This tool goes without a broken line or a restart of work. The cursor's slot tells where to
  // remove it: 255 means no slot, so state 0 is used, otherwise 20 for the shortcut bar.
  if (tool == 48036) {
    const bool onBar = zu_Cursor && zu_Cursor->ShortcutSlot != 255;
    zu_Role->RemoveItem(tool, value, oldWear, onBar ? 20 : 0);
    if (zu_Cursor) {
      zu_Cursor->Reset();
      zu_Cursor->ShortcutSlot = 255;
    }
    return;
  }
  SystemNote(ItemName(tool) + " 坏掉了!");
  // The states are tried in this order and the loop ends at the first success, so one piece is
  // removed even if equal ones lie elsewhere.
  for (const uint8_t state : std::initializer_list<uint8_t>{4, 0, 20})
    if (zu_Role->RemoveItem(tool, value, oldWear, state) != 0)
      break;
  zu_Role->WorkPhase = 0;
  // A work command waits while the cursor repeats it.
  const bool commandPending = zu_Cursor && zu_Cursor->WorkPhase == 2;
  const ItemTableRecord &record = ItemRecordOf(tool);
  const uint16_t code = record.id();
  // The cursor lets go of the broken tool, except for 45005 or while a command is pending, which
  // the branch further down still needs.
  if (record.kind() == '#' && code != 45005 && !commandPending && zu_Cursor) {
    zu_Cursor->Reset();
    zu_Cursor->ShortcutSlot = 255;
  }
  if (IsAdvancedTool(code)) {
    uint16_t spareValue = 0;
    uint8_t spareWear = 0;
    // The search comes after the removal above, so the broken piece cannot be found as its own
    // spare. It fills in the spare's value and wear for the request.
    if (Tmox_HighLevelSkill::FindToolInBag(code, spareValue, spareWear)) {
      if (zu_Cursor)
        zu_Cursor->SetShape(63);
      if (zu_SceneCtrl) {
        // The step's clock starts again from now, so time spent with the broken tool does not
        // count for the spare.
        zu_SceneCtrl->WorkStart = zu_NowTime;
        zu_SceneCtrl->WorkInProgress = 1;
      }
      if (mox_HighLevelSkill)
        mox_HighLevelSkill->SendWorkRequest(mox_HighLevelSkill->workKind, mox_HighLevelSkill->areaId, code, spareValue,
                                            spareWear);
      return;
    }
    EndWorkRun();
    if (mox_HighLevelSkill) {
      mox_HighLevelSkill->SetActionMode(1);
      mox_HighLevelSkill->updatedRecord = 0;
    }
    return;
  }
  if (commandPending) {
    // No null test is needed: commandPending is true only when the cursor exists. If the work
    // cannot begin again, the phase is cleared so the command does not stay pending.
    if (!zu_Cursor->BeginAdvancedWork(true))
      zu_Cursor->WorkPhase = 0;
    return;
  }
  // For ordinary tools automatic work is tried first, and the run ends only when it does not
  // restart.
  if (!zu_Role->RestartAutoWork(2))
    EndWorkRun();
}

// The handler is a template argument, so the lambda captures nothing. It drops the controller and
// the message number, which is why the handlers write their own number into log lines.
template <void (*Handler)(const std::string &)> TMessageHandler Wrap() {
  return [](TStageHandlers &, uint8_t, const std::string &p) { Handler(p); };
}

} // namespace

// The numbers here must agree with those the handlers pass to ZoneKnown and PlotKnown, or the log
// would name the wrong message.
void RegisterWorkHandlers(TMessageTable &table) {
  table.Register(100, "OnWorkResult", Wrap<OnWorkResult>());
  table.Register(101, "OnResourceAmounts", Wrap<OnResourceAmounts>());
  table.Register(102, "OnSowing", Wrap<OnSowing>());
  table.Register(103, "OnPlotStates", Wrap<OnPlotStates>());
  table.Register(108, "OnPlotContents", Wrap<OnPlotContents>());
  table.Register(109, "OnResourceGroups", Wrap<OnResourceGroups>());
  table.Register(105, "OnToolWear", Wrap<OnToolWear>());
}

} // namespace zu
