/*
 * Draws a framed box whose height follows the number of text lines it holds. A caller takes the
 * window from ShowAtrFormOnDemand, fills Lines and LineCount, then calls ShowLines, which sizes
 * and shows it. Paint applies the same limit to the line count as ShowLines, so text and box
 * agree.
 */
#include "hud/tqi_showatrform.h"

#include <algorithm>

#include "gui/gui_canvas.h"
#include "gui/tzu_menuhandler.h"
#include "hud/tzu_dialogs.h"

namespace zu {

TQI_ShowAtrForm *QI_ShowAtrForm = nullptr;

namespace {

constexpr int32_t kLineHeight = 18, kWidth = 260, kTopMargin = 12;
constexpr uint16_t kBack = 0x2104, kEdge = 0x8410, kText = 0xFFFF;

} // namespace

TQI_ShowAtrForm::TQI_ShowAtrForm() {
  SetBounds(270, 150, kWidth, 2 * kTopMargin);
  CloseButton = new Tzu_CloseButton(this);
  CloseButton->SetBounds(kWidth - 22, 4, 16, 16);
  CloseButton->Picture = GuiCanvas().PictureIndex("cls002");
}

TQI_ShowAtrForm::~TQI_ShowAtrForm() {
  // Clearing the global lets ShowAtrFormOnDemand build a new window later instead of returning a
  // freed one.
  if (QI_ShowAtrForm == this)
    QI_ShowAtrForm = nullptr;
}

void TQI_ShowAtrForm::ShowLines() {
  // LineCount is set apart from Lines, so it is held between 0 and the vector's size. Five lines
  // give a height of 24 + 5 * 18 = 114.
  const int32_t shown = std::clamp<int32_t>(LineCount, 0, static_cast<int32_t>(Lines.size()));
  SetBounds(Left, Top, kWidth, 2 * kTopMargin + shown * kLineHeight);
  if (zu_MenuHandler) {
    zu_MenuHandler->SetFormVisible(this, true);
  } else {
    Visible = true;
  }
}

void TQI_ShowAtrForm::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.FillRect(Bounds(Left, Top, Width, Height), kEdge);
  // The inset of 2 on each side leaves the first fill visible as the frame.
  c.FillRect(Bounds(Left + 2, Top + 2, Width - 4, Height - 4), kBack);
  const int32_t shown = std::clamp<int32_t>(LineCount, 0, static_cast<int32_t>(Lines.size()));
  for (int32_t i = 0; i < shown; ++i)
    c.DrawText(kFontSmall, Left + 14, Top + kTopMargin + i * kLineHeight, 0, kText, 0, Width - 40, kLineHeight,
               Lines[static_cast<std::size_t>(i)], true);
}

void TQI_ShowAtrForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

TQI_ShowAtrForm &ShowAtrFormOnDemand() {
  if (!QI_ShowAtrForm) {
    QI_ShowAtrForm = new TQI_ShowAtrForm();
    if (zu_MenuHandler)
      zu_MenuHandler->RegisterForm(QI_ShowAtrForm);
  }
  return *QI_ShowAtrForm;
}

} // namespace zu
