/*
 * Sends requests to expel a member from the player's organisation and to handle bounties. The
 * expel window turns a typed name into a role id where the client knows the player, checks the
 * membership and office, then sends the request and closes. The bounty handle asks for a name and
 * then an amount in two prompts, keeping the name in a field between them. Its callbacks reach it
 * through the global, so an answer that comes after its end is dropped.
 */
#include "hud/dialogs/tvex_expelgang.h"

#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "scene/zu_scene.h"
#include "text/textmode.h"
#include "world/registries/tzu_orgmanager.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

TVex_ExpelGang *Vex_ExpelGang = nullptr;
std::unique_ptr<TQI_PrizeHunterHandle> QI_PrizeHunterHandle;

namespace {

using namespace formkit;

// Screen coordinates. The right edge at 542 lies 4 pixels beyond the window's, which is at 300 +
// 238 = 538.
constexpr TRect kMemberLink{350, 350, 542, 362};

} // namespace

// ---- TVex_ExpelGang ----

TVex_ExpelGang::TVex_ExpelGang() {
  SetBounds(300, 200, 238, 200);
  SetBorderWidth(8);
  Picture = GuiCanvas().PictureIndex("add003");
  NameEditor = MakeEditor<Tzu_Editor>(this, 30, 45, 140, 32, "yes003", 16);
  NameEditor->OnEnter = [this](uint16_t &, TShiftState) { Confirm(); };
  const bool simplified = IsSimplifiedText(false);
  OKButton = MakeButton<Tzu_Button>(this, 30, 92, 48, 20, simplified ? "flw002s" : "flw002");
  OKButton->OnClick = [this] { Confirm(); };
  CancelButton = MakeButton<Tzu_Button>(this, 112, 92, 48, 20, simplified ? "flw003s" : "flw003");
  CancelButton->OnClick = [this] { Close(); };
  // Cleared with each new window; ListMembers sets it to 1 just before its request.
  if (zu_SceneCtrl)
    zu_SceneCtrl->ExpelFlag = 0;
}

TVex_ExpelGang::~TVex_ExpelGang() {
  if (Vex_ExpelGang == this)
    Vex_ExpelGang = nullptr;
}

void TVex_ExpelGang::Open() {
  Focus(NameEditor);
  Modal(true, this);
}

void TVex_ExpelGang::Close() {
  if (closed_)
    return;
  closed_ = true;
  formkit::CloseAndFreeWindow(this, Vex_ExpelGang);
}

bool TVex_ExpelGang::InMemberLink(int32_t x, int32_t y) { return kMemberLink.Contains(x, y); }

void TVex_ExpelGang::ListMembers() {
  if (zu_SceneCtrl)
    zu_SceneCtrl->ExpelFlag = 1;
  if (zu_MsgSender)
    zu_MsgSender->SendExpelGang();
  Close();
}

// An empty name closes the window without a request. After a refusal with a note it stays open, so
// another name can be typed.
void TVex_ExpelGang::Confirm() {
  const std::string name = NameEditor->Text;
  if (name.empty()) {
    Close();
    return;
  }
  const int32_t index = zu_PlayerManager ? zu_PlayerManager->IndexOfName(name) : -1;
  const Tzu_Player *p = index >= 0 ? zu_PlayerManager->GetPlayer(index) : nullptr;
  // A player the client does not know is sent as id 0 with the name; a known one goes out further
  // down as an id with empty text.
  if (!p) {
    // The result message names the person by this text.
    if (zu_SceneCtrl)
      zu_SceneCtrl->TargetName = name;
    if (zu_MsgSender)
      zu_MsgSender->SendExpelMember(0, name);
    Close();
    return;
  }
  const int32_t ownOrg = zu_Role ? zu_Role->GetOrgId() : 0;
  if (p->orgId != ownOrg) {
    SystemNote("此人不是帮内人");
    return;
  }
  const Tzu_Organization *org = zu_OrgManager ? zu_OrgManager->FindOrg(ownOrg) : nullptr;
  if (!org)
    return; // an organisation the client does not know: nothing is sent
  // Officer slots 1 to 15 are compared and slot 0 is not. A match means the person holds an
  // office, and the request is refused.
  for (int32_t i = 1; i <= 15; ++i)
    if (org->officers[i].roleId == p->roleId) {
      SystemNote("此人不是帮众");
      return;
    }
  if (zu_MsgSender)
    zu_MsgSender->SendExpelMember(p->roleId, "");
  Close();
}

void TVex_ExpelGang::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  DrawAt(*this, 20, 20, "请输入要开除的帮众名称", 0x001F, 264, 12);
  const bool over = zu_MenuHandler && InMemberLink(zu_MenuHandler->MouseX, zu_MenuHandler->MouseY);
  GuiCanvas().DrawText(kFontSmall, kMemberLink.Left, kMemberLink.Top, 0, over ? 0x001F : 0xF800, 0, 192, 12,
                       "列出所有帮众名单", true);
}

void TVex_ExpelGang::Render(Tzu_MenuHandler &handler) {
  // A hidden window must not claim the mouse through Hover below.
  if (!Visible)
    return;
  RenderWindow(handler);
  // The link lies outside the window: the window takes the press there.
  if (InMemberLink(handler.MouseX, handler.MouseY))
    handler.Hover = this;
}

void TVex_ExpelGang::LeftDown(TShiftState, int32_t x, int32_t y) {
  if (InMemberLink(x, y))
    ListMembers();
}

// ---- TQI_PrizeHunterHandle ----

TQI_PrizeHunterHandle::TQI_PrizeHunterHandle() {
  NumberPrompt = new Tzu_TextInputForm();
  Register(NumberPrompt);
}

TQI_PrizeHunterHandle::~TQI_PrizeHunterHandle() {
  // The prompt is owned here: it gives up its modal state and registration before it is deleted.
  Modal(false, NumberPrompt);
  Unregister(NumberPrompt);
  delete NumberPrompt;
  // The object is already being destroyed, so the pointer is released; a reset would delete it a
  // second time.
  if (QI_PrizeHunterHandle.get() == this)
    (void)QI_PrizeHunterHandle.release();
}

void TQI_PrizeHunterHandle::ApplyLicence() {
  if (!zu_Role)
    return;
  if (zu_Role->PkValue > 0) {
    SystemNote("您的PK值需为零");
    return;
  }
  // The count is capped at the bag's size to keep the loop inside the array.
  const int32_t used = std::min(zu_Role->UsedCount[3], kBagEntries);
  for (int32_t i = 0; i < used; ++i)
    if (zu_Role->Bags[3][i].ItemId == 40147) {
      SystemNote("您身上已经有赏金猎人执照了");
      return;
    }
  if (zu_MsgSender)
    zu_MsgSender->SendBountyLicence();
}

void TQI_PrizeHunterHandle::AskBounty() {
  // The lambda captures nothing and looks the handle up again when the answer arrives.
  if (zu_TextInputForm)
    zu_TextInputForm->AskText("请输入悬赏对象姓名", [](bool ok, const std::string &name) {
      if (QI_PrizeHunterHandle)
        QI_PrizeHunterHandle->OnTargetName(ok, name);
    });
}

void TQI_PrizeHunterHandle::OnTargetName(bool ok, const std::string &name) {
  if (!ok)
    return;
  // Kept in a field because the amount arrives in a later callback, which sends both together.
  TargetName = name;
  NumberPrompt->AskNumber("请输入悬赏金额", 0, [](bool ok2, int32_t amount) {
    if (QI_PrizeHunterHandle)
      QI_PrizeHunterHandle->OnAmount(ok2, amount);
  });
}

void TQI_PrizeHunterHandle::OnAmount(bool ok, int32_t amount) {
  if (!ok || amount < 0)
    return; // not a number: the prompt passes -1
  Amount = amount;
  const uint32_t money = zu_Role ? zu_Role->Money : 0;
  // The cast relies on negatives being gone: -1 would turn into 4294967295 and be reported as too
  // little money. An amount equal to the money passes, and without a role the money counts as 0.
  if (money >= static_cast<uint32_t>(amount)) {
    if (zu_MsgSender)
      zu_MsgSender->SendBountyPost(TargetName, amount);
  } else {
    SystemNote("您的钱不够喔");
  }
}

// ---- openers ----

void OpenExpelGang() { formkit::EnsureWindow(Vex_ExpelGang).Open(); }

// Created on first use, and again after the earlier one is gone. AskBounty depends on this global
// being set when its answers come in.
TQI_PrizeHunterHandle &PrizeHunterHandle() {
  if (!QI_PrizeHunterHandle)
    QI_PrizeHunterHandle = std::make_unique<TQI_PrizeHunterHandle>();
  return *QI_PrizeHunterHandle;
}

} // namespace zu
