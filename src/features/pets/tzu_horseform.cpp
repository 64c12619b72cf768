/*
 * Puts two windows on screen and turns their OK buttons into server requests. The menu window
 * keeps a chosen option that a click on its text sets, and OK then asks for a new name or a
 * confirmation before anything is sent. The stable window decodes the server's byte string into
 * records, pages through them one at a time, and sends the slot of the record on show. Each window
 * is reached through a global pointer that its destructor clears. The stable list has to be filled
 * before the window is opened, since opening picks the page from it.
 */
#include "features/pets/tzu_horseform.h"

#include <algorithm>

#include "base/clock.h"
#include "base/le.h"
#include "base/shortstring.h"
#include "gui/widgets/tzu_button.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "res/tmainrole.h"
#include "text/typed_text.h"
#include "world/people/zu_horse.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

Tzu_HorseNameForm *zu_HorseNameForm = nullptr;
Tzu_HorseForm *zu_HorseForm = nullptr;

namespace {

using namespace formkit;

constexpr const char *kOptions[2] = {"更改马匹姓名", "丢弃马匹"};

} // namespace

THorseRecord THorseRecord::FromBytes(const std::string &b) {
  THorseRecord r;
  // Data that is too short gives a default record, whose kind 0 has no fee and no figure.
  if (b.size() < kSize)
    return r;
  r.Slot = static_cast<uint8_t>(b[0]);
  r.Kind = static_cast<uint8_t>(b[1]);
  // The name takes a length byte at 2 and up to 14 bytes at 3 to 16, which is why the stamina
  // starts at 17.
  r.Name = ShortStringAt(b, 2, 14);
  r.Stamina = GetU16LE(b.data() + 17);
  r.MaxStamina = GetU16LE(b.data() + 19);
  r.Tameness = static_cast<uint8_t>(b[21]);
  // The record carries no fee, so it is worked out here from the kind read above.
  r.Fee = HorseKindFee(r.Kind);
  return r;
}

int32_t HorseKindFee(uint8_t kind) { return kind >= 1 && kind <= 6 ? 1000 : 0; }

// ---- the horse menu ----

Tzu_HorseNameForm::Tzu_HorseNameForm() {
  SetBounds(290, 180, 238, 210);
  SetBorderWidth(8);
  UseFrameStyle3();
  Picture = GuiCanvas().PictureIndex("add005");
  OKButton = MakeButton<Tzu_ModalButton>(this, 50, 165, 48, 20, "yes001");
  OKButton->OnClick = [this] { OkClick(); };
  CancelButton = MakeButton<Tzu_ModalButton>(this, 135, 165, 48, 20, "yes002");
}

Tzu_HorseNameForm::~Tzu_HorseNameForm() {
  // Only the registered window clears the pointer, so destroying another instance leaves it
  // intact.
  if (zu_HorseNameForm == this)
    zu_HorseNameForm = nullptr;
}

void Tzu_HorseNameForm::Open() { Focus(OKButton); }

void Tzu_HorseNameForm::OkClick() {
  if (Choice == 0) {
    if (zu_TextInputForm)
      zu_TextInputForm->AskText("请输入新名字", [](bool ok, const std::string &name) {
        if (ok && zu_MsgSender)
          zu_MsgSender->SendRenameHorse(TypedTextToServer(name, TypedTextForm::AsTyped));
      });
  } else if (zu_OKCancelForm) {
    zu_OKCancelForm->AskWithTag(0, "确定要丢弃马匹吗？", [](bool ok, int32_t) {
      if (ok && zu_MsgSender)
        zu_MsgSender->SendDiscardHorse();
    });
  }
}

int32_t Tzu_HorseNameForm::OptionAt(int32_t x, int32_t y) const {
  for (int32_t k = 0; k < 2; ++k) {
    // These offsets must match those in Paint. Each strip is 16 high at a pitch of 20, so with Top
    // at 180 the first covers y 225 to 240, and 241 to 244 hits neither option.
    const int32_t left = Left + 40, top = Top + 45 + 20 * k;
    const int32_t right = left + 16 * static_cast<int32_t>(std::char_traits<char>::length(kOptions[k]));
    if (x >= left && x < right && y >= top && y < top + 16)
      return k;
  }
  return -1;
}

void Tzu_HorseNameForm::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  DrawAt(*this, 20, 20, "请选择项目", 0x0841, 200);
  const int32_t hovered = zu_MenuHandler ? OptionAt(zu_MenuHandler->MouseX, zu_MenuHandler->MouseY) : -1;
  for (int32_t k = 0; k < 2; ++k) {
    const int32_t y = Top + 45 + 20 * k;
    if (k == hovered)
      GuiCanvas().DrawText(kFontSmall, Left + 40, y, 0, 0x001F, 0x07E0, 200, 18, kOptions[k], false);
    else
      DrawAt(*this, 40, 45 + 20 * k, kOptions[k], k == Choice ? 0xF800 : 0x0841, 200);
  }
}

void Tzu_HorseNameForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

void Tzu_HorseNameForm::LeftDown(TShiftState, int32_t x, int32_t y) {
  // A click beside the options keeps the earlier choice; nothing is sent until OK.
  if (const int32_t k = OptionAt(x, y); k >= 0)
    Choice = static_cast<uint8_t>(k);
}

// ---- the stable ----

Tzu_HorseForm::Tzu_HorseForm() {
  SetBounds(120, 50, 599, 422);
  SetBorderWidth(8);
  UseFrameStyle3();
  Picture = GuiCanvas().PictureIndex("alf001");
  OKButton = MakeButton<Tzu_ModalButton>(this, 165, 350, 56, 30, "saf001");
  OKButton->OnClick = [this] { OkClick(); };
  CancelButton = MakeButton<Tzu_ModalButton>(this, 365, 350, 56, 30, "saf002");
  PrevButton = MakeButton<Tzu_Button>(this, 30, 310, 25, 25, "map011");
  PrevButton->OnClick = [this] { PrevPageClick(); };
  NextButton = MakeButton<Tzu_Button>(this, 545, 310, 25, 25, "map012");
  NextButton->OnClick = [this] { NextPageClick(); };
}

Tzu_HorseForm::~Tzu_HorseForm() {
  if (zu_HorseForm == this)
    zu_HorseForm = nullptr;
}

void Tzu_HorseForm::SetHorses(const std::string &data) {
  Horses.clear();
  // Stops at the fourth horse and ignores an incomplete tail: 50 bytes give two records and leave
  // 6 unread.
  for (std::size_t at = 0; at + THorseRecord::kSize <= data.size() && Horses.size() < kMaxHorses;
       at += THorseRecord::kSize)
    Horses.push_back(THorseRecord::FromBytes(data.substr(at, THorseRecord::kSize)));
  FirstPage = 0;
  // The size is made signed before the subtraction, so an empty list gives -1, raised to 0, and
  // not a huge unsigned value.
  LastPage = std::max<int32_t>(0, static_cast<int32_t>(Horses.size()) - 1);
  Page = 0;
}

void Tzu_HorseForm::Open() {
  Page = FirstPage;
  Focus(OKButton);
}

const THorseRecord *Tzu_HorseForm::Shown() const {
  // Null when the list is empty. The pointer goes into Horses, so it must not be kept across
  // SetHorses.
  return Page >= 0 && Page < static_cast<int32_t>(Horses.size()) ? &Horses[static_cast<std::size_t>(Page)] : nullptr;
}

void Tzu_HorseForm::OkClick() {
  const THorseRecord *h = Shown();
  if (!h)
    return;
  // The fee is tested for being non-negative before the unsigned cast. Money equal to the fee is
  // enough: 1000 passes for a fee of 1000. Without a role the check is skipped and the request
  // still goes out.
  if (h->Fee >= 0 && zu_Role && zu_Role->Money < static_cast<uint32_t>(h->Fee)) {
    if (zu_NoteForm)
      zu_NoteForm->AddSystemLine("钱不够", 0);
    return;
  }
  if (zu_MsgSender)
    zu_MsgSender->SendHorseWindowChoice(h->Slot);
}

void Tzu_HorseForm::PrevPageClick() {
  if (Page > FirstPage)
    --Page;
}

void Tzu_HorseForm::NextPageClick() {
  if (Page < LastPage)
    ++Page;
}

void Tzu_HorseForm::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  constexpr const char *kTitle[4] = {"领", "取", "马", "匹"};
  for (int32_t i = 0; i < 4; ++i)
    GuiCanvas().DrawText(kFontLarge, Left + 136 + 100 * i, Top + 20, 1, 0xFFE0, 0, 24, 24, kTitle[i], true);
  const THorseRecord *h = Shown();
  if (!h)
    return;
  const std::pair<const char *, std::string> rows[5] = {{"马匹姓名", h->Name},
                                                        {"目前体力", std::to_string(h->Stamina)},
                                                        {"最大体力", std::to_string(h->MaxStamina)},
                                                        {"领取费用", std::to_string(h->Fee)},
                                                        {"驯服度", std::to_string(h->Tameness)}};
  for (int32_t i = 0; i < 5; ++i) {
    DrawAt(*this, 80, 100 + 30 * i, rows[i].first, 0xFFE0, 200, 20);
    DrawAt(*this, 160, 100 + 30 * i, rows[i].second, 0xFFFF, 300, 20);
  }
  const std::string page = std::to_string(Page + 1) + "/" + std::to_string(LastPage + 1);
  // Moves the start left by 8 pixels a character so that the text ends at 515: "1/4" starts at
  // 491.
  DrawAt(*this, 515 - 8 * static_cast<int32_t>(page.size()), 90, page, 0xFFFF, 200, 20);

  // Steps at most one frame per paint, cycling through 0 to 6, and only while a horse is shown.
  if (zu_NowTime - LastAnimStep > 150) {
    LastAnimStep = zu_NowTime;
    AnimFrame = AnimFrame >= 6 ? 0 : AnimFrame + 1;
  }
  int32_t figure = Tzu_Horse::FigureOfKind(static_cast<uint8_t>(h->Kind - 1));
  const Tzu_Man *own = Tzu_Role::OwnMan();
  // The player's own shape selects the figure: shapes 6 to 8 and 132 to 134 use the one six places
  // further on.
  if (const uint8_t shape = own ? own->GetShape() : 0; (shape >= 6 && shape <= 8) || (shape >= 132 && shape <= 134))
    figure += 6;
  if (mainrole && GuiTarget() && h->Kind >= 1 && h->Kind <= 6)
    mainrole->DrawFigureToSurface(500, 320, figure, 1, 3, AnimFrame, *GuiTarget(), TRect{0, 0, 800, 600}, 0);
}

void Tzu_HorseForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

void OpenHorseNameForm() { formkit::EnsureWindow(zu_HorseNameForm).Open(); }

void ShowStableList(const std::string &data) {
  // Filling comes first because Open takes its page from FirstPage, which SetHorses resets; a
  // window already open therefore returns to the first horse.
  formkit::EnsureWindow(zu_HorseForm).SetHorses(data);
  zu_HorseForm->Open();
}

} // namespace zu
