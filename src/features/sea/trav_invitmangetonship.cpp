/*
 * Runs the captain's invitation window from opening to departure. One instance lives in the global
 * Rav_InvitManGetOnShip, and opening makes it modal. A click on the pick line hides it and hands
 * the mouse to the map until OnPlayerPicked brings it back and sends the invitation. Names enter
 * and leave Agreed through AddName and RemoveName, and OnConfirm uses that list to choose between
 * job allotment and the sailing question. Pick and dialog callbacks look the global up again when
 * they run, since the window can have been freed by then.
 */
#include "features/sea/trav_invitmangetonship.h"

#include <algorithm>

#include "base/chat_out.h"
#include "base/le.h"
#include "base/pstring.h"
#include "features/sea/sailing_kit.h"
#include "features/sea/trav_allotwork.h"
#include "features/sea/trav_boat.h"
#include "features/sea/trav_boatmanager.h"
#include "features/sea/trav_ctrlboat.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/hud_world.h"
#include "net/requests/zu_msgsender.h"
#include "scene/zu_scene.h"
#include "world/people/tty_pet.h"
#include "world/people/zu_man.h"

namespace zu {

using namespace sailing;

std::unique_ptr<TRav_InvitManGetOnShip> Rav_InvitManGetOnShip;

namespace {

Tzu_Button *InviteButton(Tzu_Form *owner, int32_t x, const std::string &picture, std::function<void()> click) {
  auto *b = new Tzu_Button(owner);
  b->SetBounds(x, 270, 48, 20);
  b->Picture = Canvas().PictureIndex(picture);
  b->CaptionColor = 0xFFE0;
  b->OnClick = std::move(click);
  return b;
}

} // namespace

void OpenInvitManGetOnShip() {
  if (Rav_InvitManGetOnShip)
    return;
  Rav_InvitManGetOnShip = std::make_unique<TRav_InvitManGetOnShip>();
  if (zu_MenuHandler)
    zu_MenuHandler->RegisterForm(Rav_InvitManGetOnShip.get());
  // Registration comes first because Open asks the menu handler to focus this form and make it
  // modal.
  Rav_InvitManGetOnShip->Open();
}

TRav_InvitManGetOnShip::TRav_InvitManGetOnShip() {
  SetBorderWidth(0);
  SetBounds(380, 114, 270, 350);
  background_ = Canvas().PictureIndex("ash001");
  Picture = background_;
  ConfirmButton = InviteButton(this, 65, "yes001", [this] { OnConfirm(); });
  AllOffButton = InviteButton(this, 148, "yes002", [this] { SendAllOff(); });
  Enabled = true;
  SetVisible(true);
}

TRav_InvitManGetOnShip::~TRav_InvitManGetOnShip() {
  if (zu_MenuHandler)
    zu_MenuHandler->UnregisterForm(this);
}

uint8_t TRav_InvitManGetOnShip::SeatsOfKind(uint8_t kind) {
  switch (kind) {
  case 2:
  case 7:
    return 1;
  case 3:
    return 3;
  case 4:
    return 4;
  case 5:
  case 6:
    return 6;
  // Kinds not named above, 8 among them, get no seats, so Paint draws no numbered rows.
  default:
    return 0;
  }
}

bool TRav_InvitManGetOnShip::IsMerchantShape(uint8_t shape) { return zu::IsMerchantShape(shape); }

uint8_t TRav_InvitManGetOnShip::ShipKind() const {
  // The managed own ship takes precedence over the control boat; with neither present the kind is
  // 0, which has no seats.
  if (Rav_BoatManager && Rav_BoatManager->OwnShip)
    return Rav_BoatManager->OwnShip->Kind;
  return Rav_CtrlBoat ? Rav_CtrlBoat->ShipKind : 0;
}

void TRav_InvitManGetOnShip::Open() {
  SeatCount = SeatsOfKind(ShipKind());
  if (zu_MenuHandler) {
    zu_MenuHandler->SetFocus(this);
    zu_MenuHandler->SetModal(true, this);
  }
}

void TRav_InvitManGetOnShip::CloseAndFree() {
  if (!Rav_InvitManGetOnShip)
    return;
  // The modal state is lifted while the pointer is still valid; the reset then runs the
  // destructor, which unregisters the form. A member function that calls this must not touch its
  // object afterwards.
  if (zu_MenuHandler)
    zu_MenuHandler->SetModal(false, Rav_InvitManGetOnShip.get());
  Rav_InvitManGetOnShip.reset();
}

void TRav_InvitManGetOnShip::AddName(const std::string &name) { Agreed.push_back(name); }

void TRav_InvitManGetOnShip::RemoveName(const std::string &name) {
  // One matching entry goes per call, and an absent name changes nothing. AddName does not filter
  // duplicates, so a name added twice needs two removals.
  const auto it = std::find(Agreed.begin(), Agreed.end(), name);
  if (it != Agreed.end())
    Agreed.erase(it);
}

void TRav_InvitManGetOnShip::LeftDown(TShiftState, int32_t, int32_t) {
  if (ShipKind() == 8 || !zu_MenuHandler)
    return;
  const int32_t rx = zu_MenuHandler->MouseX - Left, ry = zu_MenuHandler->MouseY - Top;
  if (Within(rx, ry, 25, 55, 89, 71)) {
    if (zu_Cursor) {
      zu_Cursor->SetShape(6);
      zu_Cursor->BeginTargetPick([] {
        if (Rav_InvitManGetOnShip)
          Rav_InvitManGetOnShip->OnPlayerPicked();
      });
    }
    // Modality and visibility are given up together so the map can take the pick; OnPlayerPicked
    // restores both whether or not an invitation goes out.
    zu_MenuHandler->SetModal(false, this);
    SetVisible(false);
    return;
  }
  for (std::size_t n = 1; n <= Agreed.size(); ++n) {
    const std::string &name = Agreed[n - 1];
    // Row n starts at 55 + 25n, so the first name is at 80 and the second at 105. Width is 8
    // pixels per byte: a 6-byte name reaches from 45 to 93. Render uses the same numbers for its
    // highlight.
    const int32_t y = 55 + 25 * static_cast<int32_t>(n);
    if (!Within(rx, ry, 45, y, 45 + 8 * static_cast<int32_t>(name.size()), y + 16))
      continue;
    // The name travels as the tag, so the answer still refers to the same player if rows shift
    // while the question is open.
    if (zu_OKCancelForm)
      zu_OKCancelForm->AskWithTextTag(name, "你是否要请" + name + "下船？", [](bool yes, const std::string &tag) {
        if (Rav_InvitManGetOnShip)
          Rav_InvitManGetOnShip->OnSendOffAnswer(yes, tag);
      });
    return;
  }
}

bool TRav_InvitManGetOnShip::InviteCharacter(const Tzu_Man &man) {
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  if (man.Team) {
    SystemNote("此人在组队状态不能上船");
    return false;
  }
  if (man.Pet) {
    SystemNote("宠物不能带上船");
    return false;
  }
  if (man.Mercenary) {
    SystemNote("佣兵不能带上船");
    return false;
  }
  if (man.EscortCart) {
    SystemNote("运镖不能上船");
    return false;
  }
  if (man.Horse) {
    SystemNote("带马不能上船");
    return false;
  }
  // A missing own character counts as a non-merchant. Both sides must be merchants or both must
  // not be.
  const bool ownMerchant = own && IsMerchantShape(own->GetShape());
  const bool merchant = IsMerchantShape(man.GetShape());
  if (ownMerchant && !merchant) {
    SystemNote("只能邀请商人");
    return false;
  }
  if (!ownMerchant && merchant) {
    SystemNote("不能邀请商人");
    return false;
  }
  return true;
}

void TRav_InvitManGetOnShip::OnPlayerPicked() {
  const auto *man = dynamic_cast<const Tzu_Man *>(zu_MenuHandler ? zu_MenuHandler->Hover : nullptr);
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  std::string name;
  // InviteCharacter stands last because it prints a refusal line; an empty pick, the own character
  // or an unknown name ends the test silently.
  if (man && man != own && KnownPlayerName(man->RoleId, name) && InviteCharacter(*man))
    SendShip(13, I32(man->RoleId));
  SetVisible(true);
  if (zu_MenuHandler)
    zu_MenuHandler->SetModal(true, this);
}

void TRav_InvitManGetOnShip::OnSendOffAnswer(bool yes, const std::string &name) {
  int32_t id = 0;
  if (yes && KnownPlayerId(name, id))
    SendShip(29, I32(id));
  if (zu_MenuHandler)
    zu_MenuHandler->SetModal(true, this);
}

void TRav_InvitManGetOnShip::OnConfirm() {
  if (!Agreed.empty()) {
    Proceed();
    return;
  }
  if (zu_OKCancelForm)
    zu_OKCancelForm->AskWithTag(927, "确定要出海吗？", [](bool yes, int32_t) {
      if (Rav_InvitManGetOnShip)
        Rav_InvitManGetOnShip->OnSailAnswer(yes);
    });
}

void TRav_InvitManGetOnShip::Proceed() {
  if (zu_Cursor)
    zu_Cursor->Reset();
  CloseAndFree(); // frees this window
  OpenAllotWork(1);
}

void TRav_InvitManGetOnShip::OnSailAnswer(bool yes) {
  // The parameter outlasts the window freed here. On yes the default jobs go out before the
  // departure message and are skipped when empty; on no, message 18 with byte 2 goes alone.
  CloseAndFree(); // frees this window
  if (yes) {
    const std::string jobs = Rav_CtrlBoat ? Rav_CtrlBoat->BuildDefaultJobs() : std::string();
    if (!jobs.empty())
      SendShip(15, jobs);
    SendShip(18, std::string(1, '\x01'));
  } else {
    SendShip(18, std::string(1, '\x02'));
  }
}

void TRav_InvitManGetOnShip::SendAllOff() {
  for (const std::string &name : Agreed) {
    int32_t id = 0;
    // A name without a known id gets no message, yet the clear below drops it from the list as
    // well.
    if (!name.empty() && KnownPlayerId(name, id))
      SendShip(29, I32(id));
  }
  Agreed.clear();
}

void TRav_InvitManGetOnShip::Paint() {
  Canvas().DrawPicture(background_, true, Left, Top);
  Canvas().DrawText(kFontLarge, Left + 86, Top + 20, 0, 0x0841, 0, 200, 24, "邀人上船", true);
  for (int32_t n = 1; n <= SeatCount; ++n)
    Canvas().DrawText(kFontSmall, Left + 25, Top + 55 + 25 * n, 0, 0x001F, 0, 20, 15, IntToStr(n) + ".", true);
}

void TRav_InvitManGetOnShip::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  const int32_t rx = handler.MouseX - Left, ry = handler.MouseY - Top;
  for (std::size_t n = 1; n <= Agreed.size(); ++n) {
    const std::string &name = Agreed[n - 1];
    const int32_t y = 55 + 25 * static_cast<int32_t>(n);
    const bool over = Within(rx, ry, 45, y, 45 + 8 * static_cast<int32_t>(name.size()), y + 16);
    Canvas().DrawText(kFontSmall, Left + 45, Top + y, 0, over ? 0xFFFF : 0x001F, 0, 200, 15, name, true);
  }
  if (ShipKind() == 8)
    Canvas().DrawText(kFontSmall, Left + 25, Top + 55, 0, 0x0015, 0, 200, 15, "请独自前往战场", true);
  else
    Canvas().DrawText(kFontSmall, Left + 25, Top + 55, 0, Within(rx, ry, 25, 55, 73, 71) ? 0xFFFF : 0x0015, 0, 200, 15,
                      "点选玩家", true);
  if (Within(handler.MouseX, handler.MouseY, Left, Top, Left + Width, Top + Height))
    handler.Hover = this;
  RenderChildren(handler);
}

} // namespace zu
