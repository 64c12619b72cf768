// The grantor list of the logistics centre: a picked grantor's small menu,
// taking items from his centre or removing him from the list.
#include <string>

#include "features/services/tmox_highlevelskill.h"
#include "hud/lists/trav_form.h"
#include "net/requests/zu_msgsender.h"

namespace zu {

namespace {

// The name the grantor list showed on line `line` (1..20); empty for any
// other line or without the life-skill state.
std::string GrantorNameOfLine(int32_t line) {
  if (!mox_HighLevelSkill || line < 1 || line > static_cast<int32_t>(mox_HighLevelSkill->grantorNames.size()))
    return std::string();
  return mox_HighLevelSkill->grantorNames[static_cast<std::size_t>(line - 1)];
}

} // namespace

void TRav_Form::ChooseAuthoriser(int32_t line) {
  if (line < 1 || line > 20)
    return;
  if (Visible)
    CloseWindow();
  SetBounds(300, 200, 194, 133);
  Aux3 = line;
  Background = "add009";
  Title = "请选择";
  TitleColor = 1397;
  TitleLarge = true;
  TitleY = 22;
  LineColor = 31;
  OnChoose = [this](int32_t action) { ChooseAuthoriserAction(action); };
  AddLine("领取物品");
  AddLine("删除授权人");
  ShowList(1);
  SetLineHeight(26);
  SetFirstLineTop(66);
}

void TRav_Form::ChooseAuthoriserAction(int32_t line) {
  const std::string name = GrantorNameOfLine(Aux3);
  // A grantor the list no longer holds is asked for by nobody.
  if (name.empty() || !zu_MsgSender)
    return;
  if (line == 1)
    zu_MsgSender->SendFeatureRequest45(name);
  else if (line == 2)
    zu_MsgSender->SendFeatureRequest73(name);
}

} // namespace zu
