/*
 * Lets the player pick one of ten steps of inner force, held as a percentage in SelectedRatio.
 * OpenInpowerForm loads the current value before the window is queued, a left click replaces it,
 * and Confirm passes it on. Render notes the mouse position before drawing because Paint needs it
 * for the hover colours. Clicks and drawing share ChoiceRect, so a choice is hit where it is
 * drawn.
 */
#include "features/growth/tzu_inpowerform.h"

#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "world/role/zu_role.h"

namespace zu {

std::unique_ptr<Tzu_InpowerForm> zu_InpowerForm;

const std::array<const char *, 10> Tzu_InpowerForm::kRatioNames = {"一成功力", "二成功力", "三成功力", "四成功力",
                                                                   "五成功力", "六成功力", "七成功力", "八成功力",
                                                                   "九成功力", "十成功力"};

Tzu_InpowerForm::Tzu_InpowerForm() {
  SetBounds(290, 220, 238, 200);
  SetBorderWidth(8);
  UseFrameStyle3();
  Picture = GuiCanvas().PictureIndex("add003");
  ConfirmButton = formkit::MakeButton<Tzu_ModalButton>(this, 50, 155, 48, 20, "yes001");
  ConfirmButton->OnClick = [this] { Confirm(); };
  CancelButton = formkit::MakeButton<Tzu_ModalButton>(this, 135, 155, 48, 20, "yes002");
  for (Tzu_Button *b : {static_cast<Tzu_Button *>(ConfirmButton), static_cast<Tzu_Button *>(CancelButton)}) {
    b->SetEnabled(true);
    b->SetVisible(true);
  }
}

Tzu_InpowerForm::~Tzu_InpowerForm() = default;

void Tzu_InpowerForm::Open() { SelectedRatio = zu_Role ? zu_Role->NeiliUsage : 0; }

// Odd choices stand in the left column, even ones 110 pixels to the right, two to a row of 20
// pixels. Choice 7 gives row (7 - 1) / 2 = 3 and column 0, so its corner is Left + 20, Top + 105.
TRect Tzu_InpowerForm::ChoiceRect(int32_t i) const {
  const int32_t r = (i - 1) / 2, c = i % 2 == 1 ? 0 : 110;
  return Bounds(Left + 20 + c, Top + 45 + 20 * r, 96, 16);
}

void Tzu_InpowerForm::LeftDown(TShiftState, int32_t x, int32_t y) {
  for (int32_t i = 1; i <= 10; ++i)
    if (ChoiceRect(i).Contains(x, y)) {
      SelectedRatio = static_cast<uint8_t>(10 * i);
      return;
    }
}

void Tzu_InpowerForm::Confirm() {
  // An unchanged value sends nothing. The range test also guards the name lookup below: 70 gives
  // index 70 / 10 - 1 = 6, while 0 would give -1.
  if (!zu_Role || SelectedRatio == zu_Role->NeiliUsage || SelectedRatio < 10 || SelectedRatio > 100)
    return;
  if (zu_MsgSender)
    zu_MsgSender->SendInnerForce(SelectedRatio);
  if (zu_NoteForm)
    zu_NoteForm->AddSystemLine(std::string("设定内力为") + kRatioNames[SelectedRatio / 10 - 1], 0);
  zu_Role->NeiliUsage = SelectedRatio;
}

void Tzu_InpowerForm::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, true, Left, Top);
  c.DrawText(kFontSmall, Left + 20, Top + 25, 0, 0x0841, 0, 96, 18, "设定内力成数", true);
  for (int32_t i = 1; i <= 10; ++i) {
    const TRect r = ChoiceRect(i);
    const bool hover = r.Contains(mouseX_, mouseY_);
    // Hover wins over the selection. With SelectedRatio 0 no choice matches, since i starts at 1.
    const uint16_t colour = hover ? 0x001F : (i == SelectedRatio / 10 ? 0xF800 : 0x0841);
    const uint16_t back = hover ? 0x07E0 : 0;
    c.DrawText(kFontSmall, r.Left, r.Top, 0, colour, back, 128, 18, kRatioNames[static_cast<std::size_t>(i - 1)], true);
  }
}

void Tzu_InpowerForm::Render(Tzu_MenuHandler &handler) {
  mouseX_ = handler.MouseX;
  mouseY_ = handler.MouseY;
  RenderWindow(handler);
}

void OpenInpowerForm() {
  if (!zu_InpowerForm) {
    zu_InpowerForm = std::make_unique<Tzu_InpowerForm>();
    formkit::Register(zu_InpowerForm.get());
  }
  zu_InpowerForm->Open();
  formkit::QueueShow(zu_InpowerForm.get());
}

} // namespace zu
