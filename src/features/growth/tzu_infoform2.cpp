#include "features/growth/tzu_infoform2.h"

#include <algorithm>

#include "base/pstring.h"
#include "features/growth/tzu_infoform.h"
#include "features/growth/tzu_randompath.h"
#include "gui/gui_canvas.h"
#include "gui/widgets/tzu_label.h"
#include "world/role/zu_role.h"
#include "world/role/zu_role_stallstate.h"
#include "world/role/zu_role_workstate.h"

namespace zu {

std::unique_ptr<Tzu_InfoForm2> zu_InfoForm2;

namespace {

constexpr uint16_t kCaption = 0xFFE0, kValue = 0xFFFF;

} // namespace

Tzu_InfoForm2::Tzu_InfoForm2() : TInfoFrame(kPages, 3) {
  // Pages 0 and 1 begin as the attribute window's; page 1 goes on with the
  // organisation.
  AddSharedRows();
  int32_t y = 256;
  for (const char *c : {"组织", "组织位阶", "组织头衔", "江湖历练", "娱乐币"}) {
    AddRow(1, 217, y, 64, c, 287, y, 128);
    y += 17;
  }
  // Page 2, the training points.
  AddRow(2, 217, 136, 64, "修练点数", 320, 136, 80);
  // Page 3, the trading skills and the status line.
  AddLabel(3, 297, 136, 32, "等级", kCaption);
  AddLabel(3, 363, 136, 48, "熟练度", kCaption);
  const char *const names[3] = {"交易之道", "经商之道", "炼金术"};
  for (int32_t i = 0; i < 3; ++i) {
    const int32_t rowY = 153 + 17 * i;
    AddLabel(3, 217, rowY, 64, names[i], kCaption);
    SkillRows[static_cast<std::size_t>(i)] = {AddLabel(3, 293, rowY, 32, "", kValue, 2),
                                              AddLabel(3, 335, rowY, 88, "", kValue, 2)};
  }
  AddLabel(3, 217, 204, 208, "-----------状态-----------", kCaption);
  StatusLine = AddLabel(3, 217, 323, 224, "", kCaption);
  ShowPage();
}

Tzu_InfoForm2::~Tzu_InfoForm2() = default;

void Tzu_InfoForm2::Refresh() {
  if (!zu_Role)
    return;
  const Tzu_Role &r = *zu_Role;
  FillSharedValues();
  SetText(Value("修练点数"), IntToStr(zu_RoleWork.TrainingPoints));
  // Trading (codes 172/173), business (the stall's level and experience)
  // and alchemy (the stove's level and experience).
  const std::pair<int64_t, int64_t> skills[3] = {{r.TradingLevel, r.TradingExp},
                                                 {zu_OwnStall.Level, zu_OwnStall.Exp},
                                                 {zu_RoleWork.StoveLevel, zu_RoleWork.StoveExp}};
  for (std::size_t i = 0; i < 3; ++i) {
    SetText(SkillRows[i].level, IntToStr(skills[i].first));
    SetText(SkillRows[i].value, IntToStr(skills[i].second));
  }
  StatusList = InfoStatusList(!GeneralPoisonText.empty(), !ItemPoisonText.empty());
  LastPage = 3;
  // One line: the last status of the list stays.
  StatusLine->SetCaption("");
  for (int32_t code : StatusList)
    StatusLine->SetCaption(InfoStatusText(code, GeneralPoisonText, ItemPoisonText));
  Page = std::clamp(Page, 0, LastPage);
  ShowArrowsAndPage();
}

void Tzu_InfoForm2::SetVisible(bool visible) {
  Tzu_Form::SetVisible(visible);
  if (visible && StatusLine) // not while the window is being built
    ShowArrowsAndPage();
}

void Tzu_InfoForm2::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  PaintCharacterFigure(*this, *WanderPath);
}

} // namespace zu
