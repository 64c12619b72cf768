/*
 * Draws the resistance points and the held special weapon's points over the attribute window, and
 * handles their add buttons. Drawing reads the role and the session's weapon records anew and
 * shows the buttons that apply. A resistance click goes from ResistancePointChoose through the
 * confirm dialog to ResistancePointAnswer, which sends the request. The points held in the role
 * are not changed here.
 */
#include "features/services/attribute_panels.h"

#include <string>

#include "base/pstring.h"
#include "data/session/stage_session.h"
#include "features/growth/tzu_infoform.h"
#include "gui/gui_canvas.h"
#include "gui/kits/trav_scrollbar.h"
#include "gui/widgets/tzu_addbutton.h"
#include "gui/widgets/tzu_button.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/zu_choicelists.h"
#include "net/requests/zu_msgsender.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {
namespace attrpanel {

constexpr uint16_t kYellow = 0xFFE0, kWhite = 0xFFFF;

void Put(int32_t x, int32_t y, uint16_t colour, const std::string &text, uint8_t style = 0, int32_t width = 250) {
  GuiCanvas().DrawText(kFontSmall, x, y, style, colour, 0, width, 30, text, true);
}

// Low byte first: bytes 0x34, 0x12 give 0x1234. The record has 24 bytes, so `at` may be 22 at
// most.
uint16_t WordAt(const std::array<uint8_t, 24> &b, std::size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

} // namespace attrpanel
} // namespace

const char *ResistanceName(int32_t resistance) {
  static constexpr const char *kNames[5] = {"抗流血", "抗混乱", "抗麻痹", "抗内伤", "抗一般毒"};
  return resistance >= 1 && resistance <= 5 ? kNames[resistance - 1] : "";
}

void PaintResistancePoints(int32_t leftX) {
  using attrpanel::kWhite;
  using attrpanel::kYellow;
  using attrpanel::Put;
  Put(370, 170, kYellow, "绝技", 1);
  // Resistances count from 1 but the points array from 0. The rows stand 20 apart, from y 195 to y
  // 275.
  for (int32_t i = 1; i <= 5; ++i) {
    Put(380, 175 + 20 * i, kYellow, ResistanceName(i));
    Put(510, 175 + 20 * i, kWhite,
        IntToStr(zu_Role ? zu_Role->SpecialSkillPoints[static_cast<std::size_t>(i - 1)] : 0));
  }
  Put(380, 335, kYellow, "-------------------");
  Put(380, 350, kYellow, "剩余点数");
  Put(leftX, 350, kWhite, IntToStr(zu_Role ? zu_Role->SpecialPointsLeft : 0));
  Put(530, 350, kYellow, zu_Role && zu_Role->ThirdTurnDone ? "/250" : "/210");
}

void DrawResistancePanel(Tzu_InfoForm &window) {
  if (window.ScrollBar)
    window.ScrollBar->SetVisible(true);
  // Slot 0 is passed over, and a button not yet created is null.
  for (std::size_t i = 1; i < InfoDeductButtons.size(); ++i)
    if (InfoDeductButtons[i])
      InfoDeductButtons[i]->SetVisible(true);
  if (window.PrevButton)
    window.PrevButton->SetVisible(true);
  if (window.NextButton)
    window.NextButton->SetVisible(true);
  PaintResistancePoints(506);
}

void DrawWeaponPanel(Tzu_InfoForm &) {
  using attrpanel::kWhite;
  using attrpanel::kYellow;
  using attrpanel::Put;
  if (!zu_Role || !InfoWeaponPointButton)
    return;
  // Without a school the partner page's lines above end earlier, so the
  // weapon lines and their button stand one line lower.
  const int32_t shift = zu_Role->GetFactionId() == 0 ? 17 : 0;
  InfoWeaponPointButton->SetBounds(348, 290 + shift, 15, 15);
  const TRoleEquipSlot &weapon = zu_Role->Worn[6];
  if (weapon.ItemId < 15901 || weapon.ItemId > 15906 || !StageSession())
    return;
  // The worn weapon's Value equals the first word of its record; the first match is drawn and ends
  // the search.
  for (const auto &record : StageSession()->specialWeaponList) {
    const uint16_t value = attrpanel::WordAt(record, 0);
    if (value != weapon.Value)
      continue;
    // Byte 13 holds the unspent points, the word at 18 the proficiency.
    const uint8_t points = record[13];
    Put(368, 302 + shift, kYellow, "熟练值", 0, 200);
    Put(458, 302 + shift, kWhite, IntToStr(attrpanel::WordAt(record, 18)), 0, 200);
    Put(368, 319 + shift, kYellow, "属性点", 0, 200);
    Put(458, 319 + shift, kWhite, IntToStr(points), 0, 200);
    if (points > 0) {
      InfoWeaponPointButton->ID = value;
      InfoWeaponPointButton->SetVisible(true);
    }
    return;
  }
}

void AttributeWeaponAdd(int32_t valueWord) { OpenChoiceListByKind(0, 6, IntToStr(valueWord)); }

void ResistancePointChoose(int32_t button) {
  if (!zu_Role || button < 1 || button > 5 || !zu_OKCancelForm)
    return;
  // With no points in this resistance there is nothing to take back, so no question is asked.
  if (zu_Role->SpecialSkillPoints[static_cast<std::size_t>(button - 1)] == 0)
    return;
  // The button number goes along as the dialog's tag and comes back to ResistancePointAnswer, so
  // nothing has to be remembered in between.
  zu_OKCancelForm->AskWithTag(button, std::string("确定扣除「") + ResistanceName(button) + "」" + "属性" + "的点数",
                              ResistancePointAnswer);
}

void ResistancePointAnswer(bool ok, int32_t button) {
  if (!ok || button < 1 || button > 5 || !zu_MsgSender)
    return;
  // Three bytes: the character '1' is 49 and 0x1D is 29, so resistance 3 sends 49, 29, 3.
  zu_MsgSender->SendRawRequest(std::string{'1', static_cast<char>(0x1D), static_cast<char>(button)});
}

} // namespace zu
