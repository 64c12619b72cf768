#include "features/growth/tzu_infoform2.h"

#include <algorithm>

#include "base/pstring.h"
#include "battle/tro.h"
#include "features/growth/tzu_infoform.h"
#include "features/growth/tzu_randompath.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_label.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "world/role/zu_role.h"
#include "world/role/zu_role_stallstate.h"
#include "world/role/zu_role_workstate.h"

namespace zu {

std::unique_ptr<Tzu_InfoForm2> zu_InfoForm2;

namespace {

constexpr uint16_t kCaption = 0xFFE0, kValue = 0xFFFF;

void SetValue(Tzu_FixedLabel *l, const std::string &text) {
  if (l)
    l->SetCaption(text);
}

} // namespace

Tzu_InfoForm2::Tzu_InfoForm2() {
  SetBounds(150, 30, 523, 458);
  Picture = GuiCanvas().PictureIndex("inf007");
  WanderPath = std::make_unique<Tzu_RandomPath>();
  WanderPath->Speed = 0.004f;
  WanderPath->Start();

  PrevButton = formkit::MakeButton<Tzu_Button>(this, 267, 95, 36, 20, "arr201");
  PrevButton->OnClick = [this] { PrevPage(); };
  NextButton = formkit::MakeButton<Tzu_Button>(this, 340, 95, 36, 20, "arr202");
  NextButton->OnClick = [this] { NextPage(); };
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 432, 70, 16, 16, "cls002");
  CloseButton->OnClick = [] {
    if (RO_Fight)
      RO_Fight->CancelPendingCommand();
  };
  for (Tzu_Button *b : {PrevButton, NextButton, static_cast<Tzu_Button *>(CloseButton)}) {
    b->SetEnabled(true);
    b->SetVisible(true);
  }
  NameLabel = new Tzu_FixedLabel(this);
  NameLabel->SetBounds(71, 202, 128, 15);
  NameLabel->SetFontColor(kValue);
  NameLabel->SetBackColor(0);
  NameLabel->SetAlignment(1);
  NameLabel->SetVisible(true);

  // Page 0, as the attribute window's.
  AddRow(0, 217, 136, 32, "性别", 257, 136, 16);
  AddRow(0, 325, 136, 32, "生日", 365, 136, 64);
  AddRow(0, 217, 153, 32, "外号", 257, 153, 128);
  AddRow(0, 217, 170, 64, "精/精Max", 247, 187, 176);
  AddRow(0, 217, 204, 64, "气/气Max", 247, 221, 176);
  AddRow(0, 217, 238, 64, "神/神Max", 247, 255, 176);
  AddRow(0, 217, 272, 128, "内力/内力Max", 247, 289, 176);
  AddRow(0, 217, 306, 128, "负重/负重Max", 247, 323, 176);
  // Page 1, the attributes and the organisation.
  AddRow(1, 217, 136, 48, "饱食度", 277, 136, 32);
  AddRow(1, 217, 153, 48, "饮水度", 277, 153, 32);
  int32_t y = 170;
  for (const char *c : {"金钱", "臂力", "胆识", "悟性", "福缘"}) {
    AddRow(1, 217, y, 32, c, 267, y, 80);
    y += 17;
  }
  y = 187;
  for (const char *c : {"定力", "机敏", "根骨"}) {
    AddRow(1, 300, y, 32, c, 340, y, 72, 1);
    y += 17;
  }
  AddRow(1, 300, 238, 32, "名声", 340, 238, 72, 2);
  y = 256;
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

Tzu_FixedLabel *Tzu_InfoForm2::AddLabel(int32_t page, int32_t x, int32_t y, int32_t width, const std::string &caption,
                                        uint16_t colour, uint8_t align) {
  return labels_.Add(this, page, x, y, width, caption, colour, align);
}

Tzu_FixedLabel *Tzu_InfoForm2::AddRow(int32_t page, int32_t x, int32_t y, int32_t width, const std::string &caption,
                                      int32_t valueX, int32_t valueY, int32_t valueWidth, uint8_t align) {
  return labels_.AddRow(this, page, x, y, width, caption, kCaption, valueX, valueY, valueWidth, kValue, align);
}

Tzu_FixedLabel *Tzu_InfoForm2::Value(const std::string &caption) const { return labels_.Value(caption); }

void Tzu_InfoForm2::Refresh() {
  if (!zu_Role)
    return;
  const Tzu_Role &r = *zu_Role;
  NameLabel->SetCaption(r.GetName());
  for (const auto &[caption, text] : InfoBasicTexts())
    SetValue(Value(caption), text);
  SetValue(Value("饱食度"), IntToStr(r.Satiety));
  SetValue(Value("饮水度"), IntToStr(r.Hydration));
  SetValue(Value("金钱"), IntToStr(int64_t{r.Money}));
  SetValue(Value("臂力"), IntToStr(r.ArmStrength));
  SetValue(Value("胆识"), IntToStr(r.Courage));
  SetValue(Value("悟性"), IntToStr(r.Insight));
  SetValue(Value("福缘"), IntToStr(r.Fortune));
  SetValue(Value("定力"), IntToStr(r.Composure));
  SetValue(Value("机敏"), IntToStr(r.Agility));
  SetValue(Value("根骨"), IntToStr(r.Constitution));
  SetValue(Value("名声"), IntToStr(int64_t{r.Fame}));
  if (std::array<std::string, 3> org; InfoOrgTexts(org)) {
    SetValue(Value("组织"), org[0]);
    SetValue(Value("组织位阶"), org[1]);
    SetValue(Value("组织头衔"), org[2]);
  }
  SetValue(Value("江湖历练"), IntToStr(int64_t{r.JianghuExp}));
  SetValue(Value("娱乐币"), IntToStr(int64_t{r.PlayCoins}));
  SetValue(Value("修练点数"), IntToStr(zu_RoleWork.TrainingPoints));
  // Trading (codes 172/173), business (the stall's level and experience)
  // and alchemy (the stove's level and experience).
  const std::pair<int64_t, int64_t> skills[3] = {{r.TradingLevel, r.TradingExp},
                                                 {zu_OwnStall.Level, zu_OwnStall.Exp},
                                                 {zu_RoleWork.StoveLevel, zu_RoleWork.StoveExp}};
  for (std::size_t i = 0; i < 3; ++i) {
    SetValue(SkillRows[i].level, IntToStr(skills[i].first));
    SetValue(SkillRows[i].value, IntToStr(skills[i].second));
  }
  StatusList = InfoStatusList(!GeneralPoisonText.empty(), !ItemPoisonText.empty());
  LastPage = 3;
  // One line: the last status of the list stays.
  StatusLine->SetCaption("");
  for (int32_t code : StatusList)
    StatusLine->SetCaption(InfoStatusText(code, GeneralPoisonText, ItemPoisonText));
  Page = std::clamp(Page, 0, LastPage);
  PrevButton->SetVisible(Page != 0);
  NextButton->SetVisible(Page != LastPage);
  ShowPage();
}

void Tzu_InfoForm2::NextPage() {
  Page = std::min(Page + 1, LastPage);
  PrevButton->SetVisible(true);
  NextButton->SetVisible(Page != LastPage);
  ShowPage();
}

void Tzu_InfoForm2::PrevPage() {
  Page = std::max(Page - 1, 0);
  NextButton->SetVisible(true);
  PrevButton->SetVisible(Page != 0);
  ShowPage();
}

void Tzu_InfoForm2::ShowPage() {
  for (int32_t p = 0; p < kPages; ++p)
    for (Tzu_FixedLabel *l : labels_.Page(p))
      l->SetVisible(p == Page);
}

void Tzu_InfoForm2::SetVisible(bool visible) {
  Tzu_Form::SetVisible(visible);
  if (!visible || !StatusLine) // not while the window is being built
    return;
  PrevButton->SetVisible(Page != 0);
  NextButton->SetVisible(Page != LastPage);
  ShowPage();
}

void Tzu_InfoForm2::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  PaintCharacterFigure(*this, *WanderPath);
}

void Tzu_InfoForm2::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  if (GuiCanvas().PictureHitTest(Picture, handler.MouseX - Left, handler.MouseY - Top))
    handler.Hover = this;
  RenderChildren(handler);
}

} // namespace zu
