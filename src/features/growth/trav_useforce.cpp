/*
 * Runs the inner-force menu as one modal window owned by Rav_UseForce. OpenUseForce builds,
 * registers and opens it; Open then lays out the optional rows, and RowAt maps screen points to
 * rows for both the hover colour and clicks. LeftDown tests the clicked row against zu_Role and
 * either sends a sub-code or puts a note in the chat. A handled click normally ends in Close,
 * which frees the window, but the point-healing row only hides it and leaves TargetPicked to
 * finish.
 */
#include "features/growth/trav_useforce.h"

#include "base/pstring.h"
#include "features/growth/tqi_kfmanager.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

std::unique_ptr<TRav_UseForce> Rav_UseForce;

namespace {
namespace useforce {

constexpr uint16_t kHealingArt = 1002;
constexpr const char *kRowTexts[8] = {"恢复精",   "恢复气",   "恢复神",   "治内伤",
                                      "施展轻功", "内力冲穴", "内力逼毒", "施展医术"};
constexpr int32_t kRowX[8] = {124, 124, 124, 124, 116, 116, 116, 116};

void Note(const std::string &text) {
  if (zu_NoteForm)
    zu_NoteForm->AddSystemLine(text, 0);
}

std::string ArtName(int32_t id) { return QI_KFManager ? QI_KFManager->GetSkillName(id) : IntToStr(id); }

void Send(int32_t subCode, int64_t target = 0) {
  if (zu_MsgSender)
    zu_MsgSender->SendInnerForceCommand(subCode, target);
}

bool HasHorseWithIt() {
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  return own && own->Horse != nullptr;
}

} // namespace useforce
} // namespace

TRav_UseForce::TRav_UseForce() {
  SetBounds(300, 95, 295, 326);
  SetBorderWidth(8);
  UseFrameStyle2();
  Picture = GuiCanvas().PictureIndex("cwugon2");
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 250, 13, 16, 16, "cls002");
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { Close(); };
  CloseButton->SetEnabled(true);
  CloseButton->SetVisible(true);
}

TRav_UseForce::~TRav_UseForce() = default;

// Rebuilds the row layout from the current skills. With both optional rows, rowA is 8, rowB is 9
// and lastRow is 9; with only the second, rowB moves up to 8. An absent row keeps 100, which RowAt
// cannot return, so LeftDown never matches it.
void TRav_UseForce::Open() {
  rowA = rowB = kAbsent;
  lastRow = 7;
  if (zu_Role) {
    const Tzu_Role &r = *zu_Role;
    if (r.TestSkillLevel(useforce::kHealingArt, 50, 2)) {
      rowA = 8;
      ++lastRow;
    }
    if (r.TestSkillLevel(3803, 10, 2) || r.TestSkillLevel(3843, 10, 2)) {
      rowB = rowA == kAbsent ? 8 : 9;
      ++lastRow;
    }
  }
  SetVisible(true);
  formkit::Focus(this);
  formkit::Modal(true, this);
}

void TRav_UseForce::Close() {
  formkit::CloseAndFreeWindow(this, Rav_UseForce); // frees this window: nothing may follow
}

// Multiplies in 64 bits so that large values cannot overflow before the division, which drops the
// remainder: usage 50 with a maximum of 1000 costs 166.
int32_t TRav_UseForce::InnerForceCost() {
  if (!zu_Role)
    return 0;
  return static_cast<int32_t>(int64_t{zu_Role->NeiliUsage} * zu_Role->NeiliMax / 300);
}

// Falls by 10 for each full ten levels above 50: level 50 needs 60, level 73 needs 40, level 99
// needs 20. Levels outside 50 to 100 give 0.
int32_t TRav_UseForce::HealingNeed(int32_t level) {
  if (level >= 50 && level <= 99)
    return 60 - 10 * ((level - 50) / 10);
  return level == 100 ? 10 : 0;
}

// Rows start 20 pixels apart but cover only 17, both edges included, so the gaps between them give
// -1. Row 2 covers Top + 120 to Top + 136.
int32_t TRav_UseForce::RowAt(int32_t x, int32_t y) const {
  for (int32_t i = 0; i <= lastRow; ++i)
    if (x >= Left + 116 && x <= Left + 204 && y >= Top + 80 + 20 * i && y <= Top + 96 + 20 * i)
      return i;
  return -1;
}

void TRav_UseForce::LeftDown(TShiftState, int32_t x, int32_t y) {
  const int32_t row = RowAt(x, y);
  if (row < 0)
    return;
  clickedRow = static_cast<uint16_t>(row);
  // Modal state is dropped up front because two branches below return without reaching Close.
  formkit::Modal(false, this);
  if (!zu_Role) {
    Close();
    return;
  }
  Tzu_Role &r = *zu_Role;
  // Only compares and sends; nothing is deducted here. A cost equal to the remaining Neili passes.
  const auto costRule = [&r](int32_t subCode) {
    if (InnerForceCost() > r.Neili)
      useforce::Note("内力不足");
    else
      useforce::Send(subCode);
  };
  if (row == 3) {
    if (r.EquippedArts[5] == 0)
      useforce::Note("请在武功灯笼先指定使用内功");
    else
      costRule(6);
  } else if (row == 4) {
    if (useforce::HasHorseWithIt()) {
      useforce::Note("带马时无法使用");
    } else if (r.Neili == 0) {
      useforce::Note("内力不足");
    } else if (r.AdvSkills[7].Level < 10) {
      useforce::Note("轻功等级不足");
    } else if (r.EquippedArts[7] == 1305) {
      // Ownership passes from the global to formkit's queue, so Rav_UseForce is null afterwards
      // and OpenUseForce can build a new menu. The return keeps Close away from the window handed
      // over.
      formkit::Unregister(this);
      if (zu_MsgSender)
        zu_MsgSender->SendCategory153Code(43, 0);
      if (Rav_UseForce.get() == this)
        formkit::QueueFree(Rav_UseForce.release());
      return;
    } else {
      useforce::Send(5);
    }
  } else if (row == 5 || row == 6) {
    costRule(row == 5 ? 7 : 8);
  } else if (row == 7) {
    // The medicine pick checks the own character itself: a healing art
    // equipped, shen and jing, then the cursor waits for a character.
    r.BeginHealTarget();
  } else if (row == rowA) {
    const int32_t need = HealingNeed(r.GetSkillLevel(useforce::kHealingArt));
    if (r.Neili < need) {
      useforce::Note("内力需要 " + IntToStr(need) + " 以上");
    } else if (r.EquippedArts[5] == useforce::kHealingArt) {
      useforce::Send(11);
      useforce::Note("使用" + useforce::ArtName(useforce::kHealingArt) + "治疗气血失调");
      r.Neili -= need;
    } else {
      useforce::Note("尚未装备" + useforce::ArtName(useforce::kHealingArt));
    }
  } else if (row == rowB) {
    if (r.HasSkill(3803) && r.CompareSkillLevel(3803, 1, 10)) {
      useforce::Note("10级以上才能使用");
    } else if (!r.TestSkillLevel(2708, 10, 2)) {
      useforce::Note("必须搭配「" + useforce::ArtName(2708) + "」10级以上");
    } else if (r.EquippedArts[5] != 3803 && r.EquippedArts[5] != 3843) {
      useforce::Note("尚未装备" + useforce::ArtName(3803));
    } else if (r.EquippedArts[6] != 2708) {
      useforce::Note("尚未装备" + useforce::ArtName(2708));
    } else {
      if (zu_Cursor) {
        zu_Cursor->SetShape(6);
        zu_Cursor->BeginTargetPick([] { TRav_UseForce::TargetPicked(); });
      }
      useforce::Note("选择需要医治内伤的人");
      // Hidden, not closed: Render returns early while the window is invisible, so the menu stops
      // claiming Hover and TargetPicked can read the character under the mouse.
      SetVisible(false);
      return;
    }
  } else if (row <= 2) {
    useforce::Send(row + 2);
  }
  Close();
}

// Sends only when the hovered object is a character whose RoleId the player manager lists. With
// any other target the cursor is still reset and the hidden menu closed.
void TRav_UseForce::TargetPicked() {
  Tzu_Man *man = zu_MenuHandler ? dynamic_cast<Tzu_Man *>(zu_MenuHandler->Hover) : nullptr;
  if (man && zu_PlayerManager && zu_PlayerManager->IndexOfId(man->RoleId) != -1)
    useforce::Send(10, man->RoleId);
  if (zu_Cursor)
    zu_Cursor->Reset();
  if (Rav_UseForce)
    Rav_UseForce->Close();
}

void TRav_UseForce::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, true, Left, Top);
  c.DrawText(kFontLarge, Left + 100, Top + 35, 0, 0x0540, 0, 100, 30, "施展内功", true);
}

void TRav_UseForce::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  const int32_t hover = RowAt(handler.MouseX, handler.MouseY);
  const auto draw = [&](int32_t row, int32_t x, int32_t y, const std::string &text) {
    GuiCanvas().DrawText(kFontSmall, Left + x, Top + y, 0, row == hover ? 0x07E0 : 0x001F, 0, 100, 16, text, true);
  };
  for (int32_t i = 0; i < 8; ++i)
    draw(i, useforce::kRowX[i], 80 + 20 * i, useforce::kRowTexts[i]);
  if (rowA != kAbsent)
    draw(rowA, 124, 240, useforce::ArtName(useforce::kHealingArt));
  // Follows the place Open gave the row, in step with RowAt: 80 + 20 * 8 = 240, or 260 for row 9.
  if (rowB != kAbsent)
    draw(rowB, 116, rowA != kAbsent ? 260 : 240, "点穴疗伤");
  if (handler.MouseX >= Left && handler.MouseX < Left + Width && handler.MouseY >= Top && handler.MouseY < Top + Height)
    handler.Hover = this;
  RenderChildren(handler);
}

void OpenUseForce() {
  if (Rav_UseForce)
    return;
  Rav_UseForce = std::make_unique<TRav_UseForce>();
  formkit::Register(Rav_UseForce.get());
  Rav_UseForce->Open();
}

} // namespace zu
