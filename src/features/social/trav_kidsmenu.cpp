/*
 * Draws a grid of twelve command buttons for the player's child and turns a click into one of the
 * commands. LeftDown finds the command with CommandAt, refuses what the child's state or the scene
 * rules out, closes the menu and hands over to RunCommand, which opens a page or list, sends a
 * sub-code or starts a prompt. RunCommand and the two answer handlers are static because the menu
 * may be gone when they run; they reach it only through Rav_KidsMenu. ButtonBox serves both the
 * hit test and the drawing of the faces, so the two cannot drift apart.
 */
#include "features/social/trav_kidsmenu.h"

#include <cmath>

#include "base/le.h"
#include "data/session/stage_links.h"
#include "data/session/stage_session.h"
#include "features/social/trav_childmenu.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/zu_listwindow.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "scene/zu_scene.h"
#include "text/typed_text.h"
#include "world/children/trav_childman.h"
#include "world/children/trav_childmanager.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

TRav_KidsMenu *Rav_KidsMenu = nullptr;

const std::array<const char *, TRav_KidsMenu::kCommands> TRav_KidsMenu::CommandNames{
    "小孩状况", "装备物品", "贩卖物品", "练习技能", "放置物品", "更改名字",
    "技能列表", "购买物品", "战斗辅助", "保留资源", "取出物品", "更换保姆"};

namespace {

// The pitch of 50 leaves 8 rows between buttons 42 high; a click in that gap hits no command.
constexpr int32_t kButtonWidth = 93, kButtonHeight = 42, kButtonPitch = 50;
constexpr int32_t kNannyReach = 150;

// The button box of command 1..12, relative to the menu: the first six in
// the left column, the others in the right one.
TRect ButtonBox(int32_t command) {
  // Command 8 gives i = 1 and the right column, so its box is {175, 130, 268, 172}.
  const int32_t i = (command - 1) % 6;
  const int32_t left = command <= 6 ? 45 : 175;
  return {left, 80 + kButtonPitch * i, left + kButtonWidth, 80 + kButtonPitch * i + kButtonHeight};
}

void KidsLine(const std::string &text) { SystemNote(text); }

// Without a message sender the command is dropped silently.
void SendChild(int32_t sub, const std::string &data) {
  if (zu_MsgSender)
    zu_MsgSender->SendChildCommand(sub, data);
}

} // namespace

TRav_KidsMenu::TRav_KidsMenu() {
  SetBounds(280, 65, 317, 449);
  SetBorderWidth(0);
  TGuiCanvas &c = GuiCanvas();
  FramePicture = c.PictureIndex("lote04");
  TitlePicture = c.PictureIndex("Life01");
  ButtonPicture = c.PictureIndex("Child01");
  CloseButton = new Tzu_CloseButton(this);
  CloseButton->SetBounds(289, 12, 16, 16);
  CloseButton->Picture = c.PictureIndex("cls002");
  // The menu frees itself; nothing is left to hide.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { Close(); };
}

TRav_KidsMenu::~TRav_KidsMenu() {
  // The global is cleared only if it still points here, so a late destruction cannot wipe the
  // pointer to a newer menu.
  if (Rav_KidsMenu == this)
    Rav_KidsMenu = nullptr;
}

void TRav_KidsMenu::FillAndShow() {
  // Without a menu handler there is no focus or modal lock to take, so the menu is merely made
  // visible.
  if (!zu_MenuHandler) {
    SetVisible(true);
    return;
  }
  zu_MenuHandler->SetFocus(this);
  zu_MenuHandler->SetModal(true, this);
}

void TRav_KidsMenu::Close() {
  // The window lives on until it is freed, so a second call can still arrive; the flag keeps the
  // freeing from being started twice.
  if (closed_)
    return;
  closed_ = true;
  formkit::CloseAndFreeWindow(this, Rav_KidsMenu);
}

int32_t TRav_KidsMenu::CommandAt(int32_t x, int32_t y) const {
  for (int32_t command = 1; command <= kCommands; ++command) {
    const TRect b = ButtonBox(command);
    if (PtInRectXY({Left + b.Left, Top + b.Top, Left + b.Right, Top + b.Bottom}, x, y))
      return command;
  }
  return 0;
}

void TRav_KidsMenu::LeftDown(TShiftState, int32_t x, int32_t y) {
  const int32_t command = CommandAt(x, y);
  if (command == 0)
    return;
  // With no child known, travelling is false and the state below counts as 0, so only the scene
  // test can still refuse a command.
  const TRav_ChildMan *child = Rav_ChildManager ? Rav_ChildManager->OwnChild : nullptr;
  const bool travelling = child && (child->VehicleNo != 0 || child->Aboard != 0);
  const bool onFerry = zu_SceneCtrl && zu_SceneCtrl->SceneNo == 1802;
  // While the child travels or the scene is 1802, only commands 1, 2, 6 and 7 pass. Command 2 can
  // still be refused by the state test that follows.
  if ((travelling || onFerry) && command != 1 && command != 2 && command != 6 && command != 7) {
    KidsLine("目前状态，无法使用此指令");
    Close();
    return;
  }
  const uint8_t state = child ? child->State : 0;
  // States 1 to 7 block these six commands; state 7 differs only in the text, which tells the
  // player what to stop first.
  if ((command == 2 || command == 3 || command == 5 || command == 8 || command == 11 || command == 12) && state >= 1 &&
      state <= 7) {
    KidsLine(state == 7 ? "请先停止小孩做技能状态" : "目前状态，无法使用此指令");
    Close();
    return;
  }
  // The rename needs the menu until its answer arrives, and OnNameEntered closes it then. For the
  // others the menu closes first, so what they open does not come up under its modal lock.
  if (command != 6)
    Close();
  RunCommand(command);
}

void TRav_KidsMenu::RunCommand(int32_t command) {
  switch (command) {
  case 2:
  case 3:
  case 11:
    if (Rav_ChildManager)
      Rav_ChildManager->CompactBags();
    // Command numbers and page numbers differ: 2 opens page 3, 3 opens page 4 and 11 opens page 6,
    // each after the bags have been compacted.
    OpenChildMenu(command == 2 ? 3 : command == 3 ? 4 : 6);
    return;
  case 1:
  case 5:
  case 10:
    // These pages need no compacting: 1 opens page 1, 5 opens page 5 and 10 opens page 7.
    OpenChildMenu(command == 1 ? 1 : command == 5 ? 5 : 7);
    return;
  case 4:
    OpenListWindowForReply(255, 112, std::string());
    return;
  case 8:
    OpenListWindowForReply(255, 111, std::string());
    return;
  case 9:
    OpenListWindowForReply(255, 113, std::string());
    return;
  case 6:
    if (Rav_KidsMenu)
      Rav_KidsMenu->SetVisible(false);
    if (zu_TextInputForm)
      zu_TextInputForm->AskText("请输入小孩的名字", [](bool ok, const std::string &text) { OnNameEntered(ok, text); });
    return;
  case 7:
    SendChild(13, std::string());
    return;
  case 12:
    if (zu_Cursor) {
      zu_Cursor->SetShape(6);
      // The callback gets no argument, so OnNannyPicked reads the target from the menu handler's
      // Hover.
      zu_Cursor->BeginTargetPick([] { OnNannyPicked(); });
    }
    return;
  default:
    return;
  }
}

void TRav_KidsMenu::OnNameEntered(bool ok, const std::string &text) {
  // A cancelled or empty entry gives no message and only closes the menu. If the name check is not
  // installed, a name counts as unacceptable and nothing is sent.
  if (ok && !text.empty()) {
    if (StageLinks().isAcceptableName && StageLinks().isAcceptableName(text))
      SendChild(12, TypedTextToServer(text, TypedTextForm::AsTyped));
    else
      KidsLine("请输入适当的文字");
  }
  if (Rav_KidsMenu)
    Rav_KidsMenu->Close();
}

void TRav_KidsMenu::OnNannyPicked() {
  // The cast gives null when the pointer is over nothing or over something other than a Tzu_Man;
  // the pick then ends without a message.
  const auto *picked = dynamic_cast<const Tzu_Man *>(zu_MenuHandler ? zu_MenuHandler->Hover : nullptr);
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  if (!picked || !own)
    return;
  const double dx = static_cast<double>(own->GetX()) - picked->GetX();
  const double dy = static_cast<double>(own->GetY()) - picked->GetY();
  // The distance is cut to a whole number before the comparison: offsets of 100 and 113 give
  // 150.9, which becomes 150 and still passes.
  const auto distance = static_cast<int64_t>(std::sqrt(dx * dx + dy * dy));
  // The spouse test comes before the distance test, so a distant stranger is reported as not being
  // the spouse.
  if (!zu_Role || picked->RoleId != zu_Role->SpouseId) {
    KidsLine("对方不是你的配偶");
    return;
  }
  if (distance > kNannyReach) {
    KidsLine("距离太远");
    return;
  }
  std::string id;
  PutI32LE(id, picked->RoleId);
  SendChild(22, id);
  if (zu_CommandForm)
    zu_CommandForm->NannyId = picked->RoleId;
}

void TRav_KidsMenu::Paint() {
  TGuiCanvas &c = GuiCanvas();
  // A 400-pixel frame: its top 350 rows, then its last 50 rows below them.
  c.DrawPictureRect(FramePicture, true, {0, 0, Width, 350}, Left, Top);
  c.DrawPictureRect(FramePicture, true, {0, 399, Width, 449}, Left, Top + 350);
  c.DrawPictureRect(TitlePicture, true, {0, 0, 150, 34}, Left + 69, Top + 27);
  c.DrawPictureRect(TitlePicture, true, {300, 0, 323, 34}, Left + 219, Top + 27);
  c.DrawText(kFontSmall, Left + 112, Top + 37, 0, 0xFFE0, 0, 250, 30, "小孩功能表", true);
  // Only the plain faces are drawn here; Render adds the hovered face and the labels.
  for (int32_t command = 1; command <= kCommands; ++command) {
    const TRect b = ButtonBox(command);
    c.DrawPictureRect(ButtonPicture, true, {0, 0, kButtonWidth, kButtonHeight}, Left + b.Left, Top + b.Top);
  }
}

void TRav_KidsMenu::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  TGuiCanvas &c = GuiCanvas();
  const int32_t hovered = CommandAt(handler.MouseX, handler.MouseY);
  if (hovered != 0) {
    const TRect b = ButtonBox(hovered);
    // The hovered face lies right of the plain one in the same picture, in columns 93 to 186.
    c.DrawPictureRect(ButtonPicture, true, {kButtonWidth, 0, 2 * kButtonWidth, kButtonHeight}, Left + b.Left,
                      Top + b.Top);
  }
  // The labels come after the hovered face, which would otherwise cover its own text. They start
  // 16 pixels right of and 13 below the button's corner, so these offsets must move together with
  // ButtonBox.
  for (int32_t command = 1; command <= kCommands; ++command) {
    const int32_t i = (command - 1) % 6;
    const int32_t x = Left + (command <= 6 ? 61 : 191), y = Top + 93 + kButtonPitch * i;
    c.DrawText(kFontSmall, x, y, 0, 0x07FF, command == hovered ? 0x001F : 0, 192, 16,
               CommandNames[static_cast<std::size_t>(command - 1)], true);
  }
  if (PtInRectXY({Left, Top, Left + Width, Top + Height}, handler.MouseX, handler.MouseY))
    handler.Hover = this;
  Tzu_Form::Render(handler);
}

} // namespace zu
