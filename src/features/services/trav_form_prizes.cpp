// The prize exchange, the weapon class of weapon making, the attribute
// points of a weapon, the art tied to its burst attribute and forgetting an
// attribute. The choice lists fill the window; each pick asks a question
// whose tag carries the line, and the yes answer sends request 49 or opens
// the next list of the chain. Aux1 and the per-line lists stay in the
// window after it closed, so the answer still finds them.
#include <array>
#include <string>

#include "base/le.h"
#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_form.h"
#include "hud/lists/zu_choicelists.h"
#include "items/inventory/zu_itemrules.h"
#include "net/zu_commute.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

const std::array<uint16_t, 10> TRav_Form::kPrizeItems{11176, 14091, 12177, 13101, 18116,
                                                      15115, 27173, 25082, 20085, 22093};
const std::array<uint16_t, 2> TRav_Form::kPrizeItemChoices{58591, 58592};
const std::array<const char *, 6> TRav_Form::kWeaponClassTexts{"制作『爪』类武器", "制作『刀』类武器",
                                                               "制作『枪』类武器", "制作『剑』类武器",
                                                               "制作『鞭』类武器", "制作『棍』类武器"};

namespace {

// The attribute character of lines 1..11 of the attribute list.
const std::array<const char *, 11> kPrizeAttrLetters{"视", "隐", "召", "唤", "爆", "回", "吸", "补", "攻", "防", "反"};
constexpr int32_t kPrizeTagBase = 30;
constexpr uint8_t kPrizeBurstCode = 11;

std::string PrizeItemName(uint16_t id) { return zu_ItemTable ? ItemRecordOf(id).name() : std::string(); }

// Request 49 ("1"), a sub-code and its fields.
void PrizeSend(uint8_t subCode, const std::string &fields) {
  if (zu_Commute)
    zu_Commute->QueueRequest(std::string{'1', static_cast<char>(subCode)} + fields);
}
std::string PrizeByte(int32_t v) { return std::string(1, static_cast<char>(static_cast<uint8_t>(v))); }
std::string PrizeWord(int32_t v) {
  std::string s;
  PutU16LE(s, static_cast<uint16_t>(v));
  return s;
}

uint16_t PrizeWornWeaponValue() { return zu_Role ? zu_Role->Worn[6].Value : 0; }
uint16_t PrizeWornWeaponId() { return zu_Role ? zu_Role->Worn[6].ItemId : 0; }

// A ninth point of burst on the worn special weapon: the tenth fixes the
// art, so the player is warned first.
bool PrizeBurstNeedsWarning() {
  const uint16_t id = PrizeWornWeaponId();
  if (id < 15901 || id > 15906)
    return false;
  const uint16_t key = PrizeWornWeaponValue();
  for (int32_t slot = 1; slot <= 2; ++slot) {
    const TSpecialWeaponAttr r = SpecialWeaponAttrRecord(slot);
    if (r.recordId != key)
      continue;
    return (r.attrKind1 == kPrizeBurstCode && r.attrValue1 == 9) ||
           (r.attrKind2 == kPrizeBurstCode && r.attrValue2 == 9);
  }
  return false;
}

// The attribute of line t (1..11): lines 1..4 are codes 1..4, the others
// codes 11..17; burst opens the list of arts instead of sending.
void PrizeApplyAttribute(const TRav_Form &f, int32_t t) {
  const int32_t code = t <= 4 ? t : t + 6;
  if (code == kPrizeBurstCode)
    OpenChoiceListByKind(0, 7, IntToStr(f.Aux1));
  else
    PrizeSend(0x36, PrizeByte(code) + PrizeWord(f.Aux1));
}

} // namespace

void TRav_Form::ChoosePrize(int32_t line) {
  if (line < 1 || line > static_cast<int32_t>(kPrizeItems.size()) || !zu_OKCancelForm)
    return;
  zu_OKCancelForm->AskWithTag(line + kPrizeTagBase,
                              "\n确定选择「" + PrizeItemName(kPrizeItems[static_cast<std::size_t>(line - 1)]) + "」",
                              [this](bool ok, int32_t tag) { ConfirmPrize(ok, tag); });
}

void TRav_Form::ConfirmPrize(bool ok, int32_t tag) {
  const int32_t prize = tag - kPrizeTagBase;
  if (!ok || prize < 1 || prize > static_cast<int32_t>(kPrizeItems.size()))
    return;
  // A character on the server's special-role list picks once more.
  const int32_t own = OwnRoleId();
  if (own != 0 && zu_PlayerManager && zu_PlayerManager->IsEffectHolder(own))
    OpenChoiceListByKind(0, 4, IntToStr(prize));
  else
    PrizeSend(0x32, PrizeByte(prize));
}

void TRav_Form::ChoosePrizeItem(int32_t line) {
  if (line < 1 || line > static_cast<int32_t>(kPrizeItemChoices.size()) || !zu_OKCancelForm)
    return;
  zu_OKCancelForm->AskWithTag(line + kPrizeTagBase,
                              "\n确定选择「" + PrizeItemName(kPrizeItemChoices[static_cast<std::size_t>(line - 1)]) +
                                  "」",
                              [this](bool ok, int32_t tag) { ConfirmPrizeItem(ok, tag); });
}

void TRav_Form::ConfirmPrizeItem(bool ok, int32_t tag) {
  const int32_t choice = tag - kPrizeTagBase;
  if (!ok || choice < 1 || choice > static_cast<int32_t>(kPrizeItemChoices.size()))
    return;
  PrizeSend(0x32, PrizeByte(Aux1));
  PrizeSend(0x34, PrizeByte(choice));
}

void TRav_Form::ChooseFirstPrizeItem(int32_t line) {
  if (line < 1 || line > static_cast<int32_t>(kPrizeItemChoices.size()) || !zu_OKCancelForm)
    return;
  zu_OKCancelForm->AskWithTag(line + kPrizeTagBase,
                              "\n确定选择「" + PrizeItemName(kPrizeItemChoices[static_cast<std::size_t>(line - 1)]) +
                                  "」",
                              [this](bool ok, int32_t tag) { ConfirmFirstPrizeItem(ok, tag); });
}

void TRav_Form::ConfirmFirstPrizeItem(bool ok, int32_t tag) {
  const int32_t choice = tag - kPrizeTagBase;
  if (!ok || choice < 1 || choice > static_cast<int32_t>(kPrizeItemChoices.size()))
    return;
  PrizeSend(0x32, PrizeByte(1));
  PrizeSend(0x34, PrizeByte(choice));
}

void TRav_Form::ChooseWeaponClass(int32_t line) {
  if (line < 1 || line > static_cast<int32_t>(kWeaponClassTexts.size()) || !zu_OKCancelForm)
    return;
  zu_OKCancelForm->AskWithTag(line,
                              std::string("确定选择") + kWeaponClassTexts[static_cast<std::size_t>(line - 1)] + "_",
                              [this](bool ok, int32_t tag) { ConfirmWeaponClass(ok, tag); });
}

void TRav_Form::ConfirmWeaponClass(bool ok, int32_t tag) {
  if (ok && tag >= 1 && tag <= static_cast<int32_t>(kWeaponClassTexts.size()))
    PrizeSend(0x35, PrizeByte(tag));
}

void TRav_Form::ChooseWeaponAttribute(int32_t line) {
  if (line < 1 || line > static_cast<int32_t>(kPrizeAttrLetters.size()) || !zu_OKCancelForm)
    return;
  zu_OKCancelForm->AskWithTag(
      line, std::string("确定选择「") + kPrizeAttrLetters[static_cast<std::size_t>(line - 1)] + "」？",
      [this](bool ok, int32_t tag) { ConfirmWeaponAttribute(ok, tag); });
}

void TRav_Form::ConfirmWeaponAttribute(bool ok, int32_t tag) {
  if (!ok || tag < 1 || tag > static_cast<int32_t>(kPrizeAttrLetters.size()))
    return;
  if (tag == 5 && PrizeBurstNeedsWarning()) {
    if (zu_OKCancelForm)
      zu_OKCancelForm->AskWithTag(tag, "投第10点后将无法更换「爆」属性武功！",
                                  [this](bool yes, int32_t t) { ConfirmBurstWarning(yes, t); });
    return;
  }
  PrizeApplyAttribute(*this, tag);
}

void TRav_Form::ConfirmBurstWarning(bool ok, int32_t tag) {
  if (ok && tag >= 1 && tag <= static_cast<int32_t>(kPrizeAttrLetters.size()))
    PrizeApplyAttribute(*this, tag);
}

namespace {

// "确定选择「" + the art line from its third byte (past "n.") + "」？".
std::string PrizeArtQuestion(const TRav_Form &f, int32_t line) {
  const std::string &text = f.Lines[static_cast<std::size_t>(line - 1)];
  return "确定选择「" + (text.size() > 2 ? text.substr(2) : std::string()) + "」？";
}

// The art id of the 0-based tag, -1 when the list has no such line.
int32_t PrizeArtOf(const TRav_Form &f, int32_t tag) {
  return tag >= 0 && tag < static_cast<int32_t>(f.LineValues.size()) ? f.LineValues[static_cast<std::size_t>(tag)] : -1;
}

} // namespace

void TRav_Form::ChooseBurstArt(int32_t line) {
  if (line < 1 || line > static_cast<int32_t>(Lines.size()) || !zu_OKCancelForm)
    return;
  zu_OKCancelForm->AskWithTag(line - 1, PrizeArtQuestion(*this, line),
                              [this](bool ok, int32_t tag) { ConfirmBurstArt(ok, tag); });
}

void TRav_Form::ConfirmBurstArt(bool ok, int32_t tag) {
  const int32_t art = PrizeArtOf(*this, tag);
  if (!ok || art < 0)
    return;
  PrizeSend(0x36, PrizeByte(kPrizeBurstCode) + PrizeWord(Aux1));
  PrizeSend(0x38, PrizeWord(art) + PrizeWord(Aux1));
}

void TRav_Form::ChooseWeaponBurstArt(int32_t line) {
  if (line < 1 || line > static_cast<int32_t>(Lines.size()) || !zu_OKCancelForm)
    return;
  zu_OKCancelForm->AskWithTag(line - 1, PrizeArtQuestion(*this, line),
                              [this](bool ok, int32_t tag) { ConfirmWeaponBurstArt(ok, tag); });
}

void TRav_Form::ConfirmWeaponBurstArt(bool ok, int32_t tag) {
  const int32_t art = PrizeArtOf(*this, tag);
  if (ok && art >= 0)
    PrizeSend(0x74, PrizeWord(art) + PrizeWord(Aux1));
}

void TRav_Form::ChooseForgottenAttribute(int32_t line) {
  if (line < 1 || line > static_cast<int32_t>(LineData.size()) || !zu_OKCancelForm)
    return;
  zu_OKCancelForm->AskWithTag(line - 1, "确定选择「" + LineData[static_cast<std::size_t>(line - 1)] + "」？",
                              [this](bool ok, int32_t tag) { ConfirmForgottenAttribute(ok, tag); });
}

void TRav_Form::ConfirmForgottenAttribute(bool ok, int32_t tag) {
  const int32_t code = PrizeArtOf(*this, tag);
  if (ok && code >= 0)
    PrizeSend(0x76, PrizeWord(PrizeWornWeaponValue()) + PrizeWord(code));
}

} // namespace zu
