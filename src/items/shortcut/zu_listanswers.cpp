// Answers of the lists, prompts and questions that item uses and a few
// commands open: the place memory of the memory-teleport item, the sparring
// invitation, the guessing cursor's time-out, the tool-group exchange and the
// secret manual read from the bag. None keeps state of its own.
#include <array>
#include <string>

#include "base/le.h"
#include "data/session/stage_session.h"
#include "data/tables/zu_itemtable.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_cursor.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/trav_textinputform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_form.h"
#include "items/zu_itemcommon.h"
#include "net/requests/zu_msgsender.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// The position of a row matters: the chosen list line n refers to row n - 1 and is sent to the
// server as n + 2. Reordering the rows would therefore request another group.
struct TToolGroup {
  const char *name;
  std::array<uint16_t, 4> tools; // 0 ends the row
};

// The advanced-skill tool groups the exchange list offers, in its order.
const std::array<TToolGroup, 27> kToolGroups = {{
    {"进阶渔夫工具组", {45317, 45318, 45319, 45320}}, {"进阶猎人工具组", {45322, 45323, 45324, 0}},
    {"进阶厨师工具组", {45349, 45350, 0, 0}},         {"进阶日系农夫工具组", {45321, 45328, 0, 0}},
    {"进阶月系农夫工具组", {45321, 45329, 0, 0}},     {"进阶星系农夫工具组", {45321, 45330, 0, 0}},
    {"进阶日系工匠工具组", {45351, 45340, 0, 0}},     {"进阶月系工匠工具组", {45352, 45341, 0, 0}},
    {"进阶星系工匠工具组", {45353, 45342, 0, 0}},     {"进阶日系裁缝工具组", {45337, 45340, 0, 0}},
    {"进阶月系裁缝工具组", {45338, 45341, 0, 0}},     {"进阶星系裁缝工具组", {45339, 45342, 0, 0}},
    {"进阶日系铸剑工具组", {45343, 45340, 0, 0}},     {"进阶月系铸剑工具组", {45344, 45341, 0, 0}},
    {"进阶星系铸剑工具组", {45345, 45342, 0, 0}},     {"进阶日系打铁工具组", {45331, 45334, 0, 0}},
    {"进阶月系打铁工具组", {45332, 45335, 0, 0}},     {"进阶星系打铁工具组", {45333, 45336, 0, 0}},
    {"进阶日系织布工具组", {45325, 45334, 45346, 0}}, {"进阶月系织布工具组", {45326, 45335, 45347, 0}},
    {"进阶星系织布工具组", {45327, 45336, 45348, 0}}, {"进阶日系采矿工具组", {45308, 45311, 45312, 0}},
    {"进阶月系采矿工具组", {45309, 45311, 45355, 0}}, {"进阶星系采矿工具组", {45310, 45311, 45356, 0}},
    {"进阶日系伐木工具组", {45313, 45316, 45354, 0}}, {"进阶月系伐木工具组", {45314, 45357, 45354, 0}},
    {"进阶星系伐木工具组", {45315, 45358, 45354, 0}},
}};

// The exchange voucher every tool group is paid with.
constexpr uint16_t kToolVoucher = 58239;

} // namespace

// ---- TRav_Form ----

void TRav_Form::OnMemoryTeleportChosen(int32_t line) {
  if (line == 1) {
    // The place is checked before the question is asked, so a place that cannot be remembered
    // never reaches the answer handler.
    if (!Tzu_Role::CanRememberPlace(items::SceneNumber())) {
      items::SystemLine("无法记忆这个地点");
      return;
    }
    if (zu_OKCancelForm)
      zu_OKCancelForm->AskWithTag(1, "您想记忆这个地点吗？", OnRememberPlaceAnswer);
  } else if (line == 2) {
    if (zu_MsgSender)
      zu_MsgSender->SendCategory153Code(32, 0);
  }
}

void TRav_Form::OnSparringWayChosen(int32_t line) {
  if (line == 1) {
    if (zu_Cursor && zu_CommandForm) {
      zu_Cursor->SetShape(1);
      // The shape and the challenge mode are set before picking starts, so both are in place when
      // the callback runs.
      zu_CommandForm->ChallengeMode = 0;
      zu_Cursor->BeginTargetPick([] {
        // The callback runs later and captures nothing, so it looks for the command form again.
        if (zu_CommandForm)
          zu_CommandForm->PickSparTarget();
      });
    }
  } else if (line == 2) {
    // The callback keeps a pointer to this form, which has to outlive the prompt.
    OpenNamePrompt(2)->AskText("请输入对方姓名",
                               [this](bool ok, const std::string &name) { OnSparringNameEntered(ok, name); });
  }
}

void TRav_Form::OnSparringNameEntered(bool ok, const std::string &name) {
  // Cancelling ends silently, while confirming an empty name is answered with a line.
  if (!ok)
    return;
  if (name.empty()) {
    items::SystemLine("姓名不可为空白");
    return;
  }
  // The look-up ignores the letter case.
  const int32_t index = zu_PlayerManager ? zu_PlayerManager->IndexOfName(name) : -1;
  // A missing player manager also gives index -1, so it ends in the same line as an unknown name
  // and is not dereferenced here.
  const Tzu_Player *p = index >= 0 ? zu_PlayerManager->GetPlayer(index) : nullptr;
  if (!p) {
    items::SystemLine("输入名称错误或玩家不在线上");
    return;
  }
  // The role ids are compared, so the spelling of the typed name plays no part.
  if (zu_Role && p->roleId == zu_Role->RoleId) {
    items::SystemLine("切磋对象不能是自己");
    return;
  }
  // The merchant test needs the player's figure. When none is found the test is skipped and the
  // invitation still goes out.
  if (zu_ManManager)
    if (const Tzu_Man *m = zu_ManManager->GetMan(zu_ManManager->IndexOfId(p->roleId));
        m && items::IsMerchantFigure(m->GetLook())) {
      items::SystemLine("无法与商人进行切磋");
      return;
    }
  if (zu_CommandForm)
    zu_CommandForm->InviteToSpar(p->roleId, false);
}

// The index counts from 0 here, whereas OnToolGroupChosen receives a line counted from 1.
void TRav_Form::DrawToolGroupItems(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(kToolGroups.size()))
    return;
  int32_t position = 0;
  for (uint16_t tool : kToolGroups[static_cast<size_t>(index)].tools) {
    if (tool == 0)
      break;
    // Each tool is 20 pixels below the one before, so the third is drawn at Top + 160.
    GuiCanvas().DrawText(kFontSmall, Left + 220, Top + 120 + 20 * position, 0, 0x07FF, 0, 150, 20,
                         ItemRecordOf(tool).name(), true);
    ++position;
  }
}

void TRav_Form::OnToolGroupChosen(int32_t line) {
  if (line < 1 || line > static_cast<int32_t>(kToolGroups.size()) || !zu_OKCancelForm)
    return;
  // Builds one question from the tool names, separated by commas, stopping at the first 0 in the
  // row.
  std::string question = "确定要兑换";
  bool first = true;
  for (uint16_t tool : kToolGroups[static_cast<size_t>(line - 1)].tools) {
    if (tool == 0)
      break;
    if (!first)
      question += ",";
    question += ItemRecordOf(tool).name();
    first = false;
  }
  question += "?";
  zu_OKCancelForm->AskWithTag(line + 2, question,
                              [this](bool ok, int32_t tag) { OnToolGroupExchangeAnswered(ok, tag); });
}

void TRav_Form::OnToolGroupExchangeAnswered(bool ok, int32_t tag) {
  if (!ok || !zu_MsgSender)
    return;
  // The payload is six bytes: the voucher id, a 16-bit 0, the byte 200 and the tag. Id 58239 goes
  // out low byte first, as 7F E3.
  std::string data;
  PutU16LE(data, kToolVoucher);
  PutU16LE(data, 0);
  PutU8(data, 200);
  PutU8(data, static_cast<uint8_t>(tag));
  zu_MsgSender->SendCategory163Command(18, data);
}

// ---- Tzu_CommandForm ----

void Tzu_CommandForm::OnSecretManualAnswered(bool ok, int32_t entryIndex) {
  // Refusing the question, or having no role, sends nothing and leaves the manual unused.
  if (ok && zu_Role)
    zu_Role->SendUseItem(3, entryIndex, 0);
}

} // namespace zu
