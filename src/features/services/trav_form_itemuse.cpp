// The profession tool item: the eleven professions, then the one or two
// tools of the chosen one.
#include <array>
#include <string>

#include "base/chat_out.h"
#include "base/le.h"
#include "data/session/stage_session.h"
#include "features/services/tdul_comchooseform1.h"
#include "features/services/tdul_comchooseform2.h"
#include "hud/lists/trav_form.h"
#include "net/requests/zu_msgsender.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// What a tool line does: nothing, take the tool in hand for work, take it
// for an item target, open the crafting window or the category chooser.
enum class TToolAction { None, Work, ItemTarget, CraftWindow, CategoryChooser };

// A null name marks an unused second place, which ProfessionChoose leaves out of the list. A named
// tool with action None is listed, but picking it does nothing.
struct TProfessionTool {
  const char *name = nullptr;
  TToolAction action = TToolAction::None;
  uint16_t tool = 0;
};

using TProfessionTools = std::array<TProfessionTool, 2>;

// The first index is the profession line minus 1 and the second the tool line minus 1, so the rows
// must stay in the order of the profession list.
const std::array<TProfessionTools, 11> kProfessionTools = {{
    {{{"斧头", TToolAction::Work, 45010}, {"烧炭炉", TToolAction::None, 0}}},
    {{{"锯子", TToolAction::CraftWindow, 45011}, {"刨刀", TToolAction::ItemTarget, 45012}}},
    {{{"纺纱", TToolAction::None, 0}, {"织布", TToolAction::ItemTarget, 45009}}},
    {{{"针线包", TToolAction::CategoryChooser, 45006}, {}}},
    {{{"烤炉", TToolAction::None, 0}, {}}},
    {{{"十字搞", TToolAction::Work, 45007}, {"采砂器", TToolAction::None, 0}}},
    {{{"打铁锤", TToolAction::ItemTarget, 45013}, {}}},
    {{{"打铁锤", TToolAction::ItemTarget, 45013}, {}}},
    {{{"锄头", TToolAction::Work, 45014}, {}}},
    {{{"钓竿", TToolAction::Work, 45001}, {"渔网", TToolAction::Work, 45002}}},
    {{{"锅子", TToolAction::ItemTarget, 45003}, {"蒸笼", TToolAction::ItemTarget, 45004}}},
}};

} // namespace

void TRav_Form::ProfessionChoose(int32_t line) {
  if (line < 1 || line > static_cast<int32_t>(kProfessionTools.size()))
    return;
  // Aux3 holds the bag entry of the item being used. It is copied first and written back below, so
  // it survives whatever the calls in between do to the window. The use is sent as soon as a
  // profession is picked, before any tool is chosen.
  const int32_t entry = Aux3;
  if (zu_Role)
    zu_Role->SendUseItem(3, entry, 0);
  Shown = false;
  SetBounds(300, 200, 194, 133);
  // ToolChoose receives only the tool line, so the profession has to be remembered here for it.
  Aux2 = line;
  Aux3 = entry;
  Background = "add009";
  Title = "工具种类";
  TitleColor = 31;
  LineColor = 0x0841;
  LineX = 25;
  OnChoose = [this](int32_t tool) { ToolChoose(tool); };
  const TProfessionTools &tools = kProfessionTools[static_cast<std::size_t>(line - 1)];
  // The printed number k + 1 equals the list line only because a named tool never follows an
  // unnamed one. A gap in a row would make ToolChoose look up the wrong tool.
  for (std::size_t k = 0; k < tools.size(); ++k)
    if (tools[k].name)
      AddLine(std::to_string(k + 1) + "." + tools[k].name);
  ShowList(1);
  SetFirstLineTop(56);
  SetLineHeight(30);
}

void TRav_Form::ToolChoose(int32_t line) {
  if (Aux2 < 1 || Aux2 > static_cast<int32_t>(kProfessionTools.size()) || line < 1 || line > 2 || !zu_Role)
    return;
  const TProfessionTool &t = kProfessionTools[static_cast<std::size_t>(Aux2 - 1)][static_cast<std::size_t>(line - 1)];
  switch (t.action) {
  case TToolAction::Work:
    zu_Role->BeginWorkCursor(t.tool, 0, 60);
    return;
  case TToolAction::ItemTarget:
    if (zu_MsgSender)
      zu_MsgSender->SendRequest95(t.tool, 0, 60);
    zu_Role->BeginItemTargetCursor(t.tool, 0, 60);
    return;
  case TToolAction::CraftWindow:
  case TToolAction::CategoryChooser:
    // The tool is the role's work item while its window is open.
    zu_Role->WorkItemId = t.tool;
    // The same 0 and 60 go out with request 95 below and must stay in step with it. The three
    // fields are filled before the window opens, so it can already read them.
    zu_Role->WorkItemValue = 0;
    zu_Role->WorkItemExtra = 60;
    if (t.action == TToolAction::CraftWindow)
      OpenCraftWindow(t.tool);
    else
      OpenCraftCategoryChooser(t.tool);
    if (zu_MsgSender)
      zu_MsgSender->SendRequest95(t.tool, 0, 60);
    return;
  case TToolAction::None:
    return;
  }
}

void TRav_Form::AncientAttributeChoose(int32_t line) {
  if ((line != 1 && line != 2) || !zu_Role || !StageSession())
    return;
  const uint16_t worn = zu_Role->Worn[6].Value;
  // The worn weapon's record is the one whose first two bytes equal its value word. If none
  // matches, nothing is sent and the window stays open.
  for (const auto &record : StageSession()->ancientWeaponList) {
    if (GetU16LE(&record[0]) != worn)
      continue;
    const uint8_t code = record[line == 1 ? 9 : 11], level = record[line == 1 ? 10 : 12];
    if (level == 0) {
      SystemNote("尚未设定武器属性");
      return;
    }
    if (level >= 10) {
      SystemNote("该属性等级已达上限");
      return;
    }
    // The request is 0x31 0x72, the worn value, the word 44097 (bytes 41 AC) and the attribute
    // code.
    std::string r("\x31\x72", 2);
    PutU16LE(r, worn);
    PutU16LE(r, 44097);
    r += static_cast<char>(code);
    if (zu_MsgSender)
      zu_MsgSender->SendRawRequest(r);
    CloseWindow();
    return;
  }
}

} // namespace zu
