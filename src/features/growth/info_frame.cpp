/*
 * Builds the paged character window and fills it from the own role. Rows are created once and
 * filed by page, their values are later looked up by caption, and turning a page only switches
 * label visibility. AddSharedRows therefore has to run before FillSharedValues for the shared rows
 * to receive their text.
 */
#include "features/growth/info_frame.h"

#include <algorithm>
#include <array>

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

namespace zu {

namespace {

constexpr uint16_t kFrameCaption = 0xFFE0, kFrameValue = 0xFFFF;

} // namespace

// lastPage is a zero-based index, so two pages end at 1. It bounds the paging, while `pages` sizes
// the label store.
TInfoFrame::TInfoFrame(int32_t pages, int32_t lastPage) : LastPage(lastPage), labels_(pages) {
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
  // The handler only cancels a pending battle command; it does not touch the window itself.
  CloseButton->OnClick = [] {
    if (RO_Fight)
      RO_Fight->CancelPendingCommand();
  };
  for (Tzu_Button *b : {PrevButton, NextButton, static_cast<Tzu_Button *>(CloseButton)}) {
    b->SetEnabled(true);
    b->SetVisible(true);
  }
  // Kept outside labels_, so ShowPage never hides it and the name stays up on every page.
  NameLabel = new Tzu_FixedLabel(this);
  NameLabel->SetBounds(71, 202, 128, 15);
  NameLabel->SetFontColor(kFrameValue);
  NameLabel->SetBackColor(0);
  NameLabel->SetAlignment(1);
  NameLabel->SetVisible(true);
}

TInfoFrame::~TInfoFrame() = default;

// Accepts null, so a value whose row was not added is skipped.
void TInfoFrame::SetText(Tzu_FixedLabel *label, const std::string &text) {
  if (label)
    label->SetCaption(text);
}

Tzu_FixedLabel *TInfoFrame::AddLabel(int32_t page, int32_t x, int32_t y, int32_t width, const std::string &caption,
                                     uint16_t colour, uint8_t align) {
  return labels_.Add(this, page, x, y, width, caption, colour, align);
}

Tzu_FixedLabel *TInfoFrame::AddRow(int32_t page, int32_t x, int32_t y, int32_t width, const std::string &caption,
                                   int32_t valueX, int32_t valueY, int32_t valueWidth, uint8_t align) {
  return labels_.AddRow(this, page, x, y, width, caption, kFrameCaption, valueX, valueY, valueWidth, kFrameValue,
                        align);
}

// Each caption is also the key FillSharedValues looks up, so changing one here means changing it
// there. Lines are 17 pixels apart, and the paired Max rows put their value one line lower, as 170
// and 187.
void TInfoFrame::AddSharedRows() {
  AddRow(0, 217, 136, 32, "性别", 257, 136, 16);
  AddRow(0, 325, 136, 32, "生日", 365, 136, 64);
  AddRow(0, 217, 153, 32, "外号", 257, 153, 128);
  AddRow(0, 217, 170, 64, "精/精Max", 247, 187, 176);
  AddRow(0, 217, 204, 64, "气/气Max", 247, 221, 176);
  AddRow(0, 217, 238, 64, "神/神Max", 247, 255, 176);
  AddRow(0, 217, 272, 128, "内力/内力Max", 247, 289, 176);
  AddRow(0, 217, 306, 128, "负重/负重Max", 247, 323, 176);
  AddRow(1, 217, 136, 48, "饱食度", 277, 136, 32);
  AddRow(1, 217, 153, 48, "饮水度", 277, 153, 32);
  int32_t y = 170;
  for (const char *c : {"金钱", "臂力", "胆识", "悟性", "福缘"}) {
    AddRow(1, 217, y, 32, c, 267, y, 80);
    y += 17;
  }
  // The right column restarts level with 臂力 at 187 and takes 187, 204 and 221, which leaves 238,
  // the line of 福缘, for 名声.
  y = 187;
  for (const char *c : {"定力", "机敏", "根骨"}) {
    AddRow(1, 300, y, 32, c, 340, y, 72, 1);
    y += 17;
  }
  AddRow(1, 300, 238, 32, "名声", 340, 238, 72, 2);
}

// Needs zu_Role to be set, as it is dereferenced unchecked.
void TInfoFrame::FillSharedValues() {
  Tzu_Role &r = *zu_Role;
  NameLabel->SetCaption(r.GetName());
  for (const auto &[caption, text] : InfoBasicTexts())
    SetText(Value(caption), text);
  SetText(Value("饱食度"), IntToStr(r.Satiety));
  SetText(Value("饮水度"), IntToStr(r.Hydration));
  SetText(Value("金钱"), IntToStr(int64_t{r.Money}));
  SetText(Value("臂力"), IntToStr(r.ArmStrength));
  SetText(Value("胆识"), IntToStr(r.Courage));
  SetText(Value("悟性"), IntToStr(r.Insight));
  SetText(Value("福缘"), IntToStr(r.Fortune));
  SetText(Value("定力"), IntToStr(r.Composure));
  SetText(Value("机敏"), IntToStr(r.Agility));
  SetText(Value("根骨"), IntToStr(r.Constitution));
  SetText(Value("名声"), IntToStr(int64_t{r.Fame}));
  // These captions are not among the shared rows, so they show only where a page has added them.
  // If InfoOrgTexts returns false, the three labels keep their text.
  if (std::array<std::string, 3> org; InfoOrgTexts(org)) {
    SetText(Value("组织"), org[0]);
    SetText(Value("组织位阶"), org[1]);
    SetText(Value("组织头衔"), org[2]);
  }
  SetText(Value("江湖历练"), IntToStr(int64_t{r.JianghuExp}));
  SetText(Value("娱乐币"), IntToStr(int64_t{r.PlayCoins}));
}

// With LastPage 1, a step from page 0 shows page 1 and hides the next arrow; a further call stays
// at 1.
void TInfoFrame::NextPage() {
  Page = std::min(Page + 1, LastPage);
  PrevButton->SetVisible(true);
  NextButton->SetVisible(Page != LastPage);
  ShowPage();
}

void TInfoFrame::PrevPage() {
  Page = std::max(Page - 1, 0);
  NextButton->SetVisible(true);
  PrevButton->SetVisible(Page != 0);
  ShowPage();
}

// Walks every page, not just the old and new one, so it is right whatever was visible before.
void TInfoFrame::ShowPage() {
  for (int32_t p = 0; p < labels_.Pages(); ++p)
    for (Tzu_FixedLabel *l : labels_.Page(p))
      l->SetVisible(p == Page);
}

// Derives both arrows from Page instead of assuming a step, so it also fits a Page that was set
// directly.
void TInfoFrame::ShowArrowsAndPage() {
  PrevButton->SetVisible(Page != 0);
  NextButton->SetVisible(Page != LastPage);
  ShowPage();
}

void TInfoFrame::Render(Tzu_MenuHandler &handler) { RenderShapedWindow(handler); }

} // namespace zu
