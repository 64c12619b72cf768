/*
 * Draws the chat window's popup menu and carries out the clicked item. LeftDown turns the click
 * into an item number through ItemAt, and RunItem passes it on to the list additions, the colour
 * list, the line copy or InviteSender. The menu keeps no sender of its own but reads PopupSender
 * from the chat window, so that must be set before an item that needs it runs. InviteSender goes
 * through a chain of refusals, then either leaves a team's invitation to the command form or sends
 * the single one itself.
 */
#include "hud/chat/trav_notepop.h"
#include "hud/hud_windows.h"

#include "gui/gui_canvas.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/trav_chatsettings.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/commands/zu_commandform_helpers.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/requests/zu_msgsender.h"
#include "scene/zu_scene.h"
#include "world/people/zu_group.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

TRav_NotePop *Rav_NotePop = nullptr;

namespace {

using commandform::MerchantValue;
using commandform::Own;

struct PopItem {
  const char *text;
  int32_t highlightRight; // window x, the highlight's right edge
};

constexpr PopItem kPopItems[TRav_NotePop::kItems] = {
    {"设成拒听者", 87}, {"设成好友", 71}, {"设定字型颜色", 103}, {"邀请对方切磋", 135}, {"复制", 135}};

constexpr int32_t kTextLeft = 7;
constexpr int32_t kFirstTop = 12;
constexpr int32_t kStep = 18;
// Every item's click band is 80 pixels wide, whatever its highlight.
constexpr int32_t kClickRight = 87;

int32_t SceneNow() { return commandform::SceneNumber(); }

} // namespace

TRav_NotePop::TRav_NotePop() {
  ID = 2;
  SetBounds(50, 150, 105, 109);
  Picture = GuiCanvas().PictureIndex("org009");
}

int32_t TRav_NotePop::ItemAt(int32_t x, int32_t y) const {
  const int32_t wx = x - Left, wy = y - Top;
  if (wx < kTextLeft || wx >= kClickRight)
    return 0;
  // Items count from 1, and 0 means none. Item 3 takes the window rows 48 to 65: 12 + 18 * 2 up
  // to, but not including, 12 + 18 * 3.
  for (int32_t i = 1; i <= kItems; ++i)
    if (wy >= kFirstTop + kStep * (i - 1) && wy < kFirstTop + kStep * i)
      return i;
  return 0;
}

void TRav_NotePop::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, false, Left, Top);
  for (int32_t i = 0; i < kItems; ++i) {
    const int32_t top = kFirstTop + kStep * i;
    const bool lit = PtInRectXY({Left + kTextLeft, Top + top, Left + kPopItems[i].highlightRight, Top + top + 16},
                                handler.MouseX, handler.MouseY);
    c.DrawText(kFontSmall, Left + kTextLeft, Top + top, 0, lit ? 0x07E0 : 0x0841, lit ? 0xF800 : 0, Width, 15,
               kPopItems[i].text, !lit);
  }
  // The whole window counts as hovered, its margins included, not just the items.
  if (PtInRectXY({Left, Top, Left + Width, Top + Height}, handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

void TRav_NotePop::LeftDown(TShiftState, int32_t x, int32_t y) { RunItem(ItemAt(x, y)); }

void TRav_NotePop::RunItem(int32_t item) {
  // ItemAt's 0 for a click beside the items ends here.
  if (item < 1 || item > kItems || !zu_NoteForm)
    return;
  // A pending cursor command leaves only the two list additions.
  if (zu_Cursor && zu_Cursor->CommandMode != 0 && item > 2)
    return;
  Tzu_NoteForm &note = *zu_NoteForm;
  switch (item) {
  case 1:
    // Only a positive id names a sender; without one the click does nothing.
    if (note.PopupSender > 0)
      AddRefusedFromPopup();
    break;
  case 2:
    if (note.PopupSender > 0)
      AddFriendFromPopup();
    break;
  case 3:
    OpenSetNoteColor();
    break;
  case 4:
    InviteSender();
    break;
  default:
    note.CopyLineToClipboard();
    break;
  }
}

void TRav_NotePop::InviteSender() {
  const int32_t scene = SceneNow();
  // The scene checks come first, so a forbidden scene is reported even when there is no sender to
  // invite.
  if ((scene >= 1741 && scene <= 1743) || scene == 6457) {
    SystemNote("特殊场景不能使用此指令");
    return;
  }
  if (OneOf(scene, {1206, 2106, 2206, 2446, 2505, 3102, 4103, 4306, 4385, 5102, 5202, 6460, 6461, 6462, 17108})) {
    SystemNote("此场景不能使用此指令");
    return;
  }
  if (zu_SceneCtrl && zu_SceneCtrl->RefuseInSpecialScene(2))
    return;
  // The amusement hall stops the invitation silently while it is open.
  if (HudWindowExists("casino"))
    return;
  // So does the fish-arena lobby.
  if (HudWindowShown("fish arena"))
    return;
  const int32_t sender = zu_NoteForm ? zu_NoteForm->PopupSender : 0;
  if (sender <= 0)
    return;
  const Tzu_Man *own = Own();
  if (own && own->Team) {
    const Tzu_Group &team = *own->Team;
    // Only the leader may invite for a team; the role ids are compared, and a team without a
    // leader refuses too.
    if (!team.Leader || team.Leader->RoleId != own->RoleId) {
      SystemNote("你不是队长");
      return;
    }
    if (zu_ManManager)
      if (const Tzu_Man *m = zu_ManManager->GetMan(zu_ManManager->IndexOfId(sender));
          m && MerchantValue(m->GetLook())) {
        SystemNote("无法与商人进行切磋");
        return;
      }
    if (team.Count != 0) {
      // A team with members never reaches the single invitation below: it returns even when the
      // player is unknown and nothing was sent. A team whose count is 0 goes on as a single
      // player.
      if (zu_PlayerManager && zu_PlayerManager->FindPlayer(sender) && zu_CommandForm)
        zu_CommandForm->InviteToSpar(sender, false);
      return;
    }
  }
  // The single invitation: a waiting notice the player can only cancel,
  // whose Cancel or running out withdraws the invitation.
  std::string text = "等待对方回应中";
  // Only a player without a team is told of the extra cost in this scene; a leader whose team
  // counts 0 gets the plain text.
  if (scene == 2807 && !(own && own->Team))
    text += "，需扣除一张生死帖";
  if (Rav_OKCancelForm) {
    Rav_OKCancelForm->ShowSeconds = 1;
    // Captures nothing and looks the command form up when the answer comes, because that form may
    // be gone by then.
    Rav_OKCancelForm->AskTimed(0, text, 60, [](bool ok, int32_t tag) {
      if (zu_CommandForm)
        zu_CommandForm->OnSparringWaitAnswered(ok, tag);
    });
    if (Rav_OKCancelForm->OKButton)
      Rav_OKCancelForm->OKButton->Visible = false;
    if (Rav_OKCancelForm->CancelButton)
      Rav_OKCancelForm->CancelButton->Left = 70;
  }
  // Sent even when there was no form to show the notice on.
  if (zu_MsgSender)
    zu_MsgSender->SendContestCommand(20, commandform::I32(sender));
  // The invitation now waits for its answer, as the command menu's does.
  if (zu_Role)
    zu_Role->waitingAnswer = true;
}

} // namespace zu
