// The services that work on one piece of equipment: repair, inlaying and
// knocking out stones, strengthening, drilling holes and swapping a stone
// class. The list keeps per line the piece's name, item id, value word and
// extra byte (LineData, LineValues, LineValues2, LineValues3); every
// handler checks what it can and sends one request for the chosen piece.
#include <string>

#include "base/chat_out.h"
#include "base/le.h"
#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_form.h"
#include "items/windows/thob_inlay.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// The service codes and the stone level or class they carry.
bool IsRepairCode(int32_t code) { return code == 1 || code == 37419; }
bool IsInlayCode(int32_t code) { return code >= 37407 && code <= 37414; }
bool IsKnockOutCode(int32_t code) { return code >= 37415 && code <= 37417; }
bool IsStrengthenCode(int32_t code) { return code >= 37512 && code <= 37515; }

// What the service code asks of a piece.
bool EquipmentQualifies(int32_t code, uint16_t itemId) {
  int32_t value = 0;
  const int32_t level = GemLevelOf(itemId, value);
  if (IsRepairCode(code) || IsKnockOutCode(code))
    return level != 0 && value != 0;
  if (IsInlayCode(code))
    return level == code - 37406 && value != 0;
  if (IsStrengthenCode(code))
    return TRav_Form::StoneClassOf(itemId) == code - 37511;
  return false;
}

// The piece of a 1-based line, false when the line is not in the list.
struct TEquipmentLine {
  uint16_t itemId = 0;
  uint16_t value = 0;
  uint8_t extra = 0;
};
bool EquipmentLineOf(const TRav_Form &f, int32_t index, TEquipmentLine &out) {
  if (index < 0 || index >= static_cast<int32_t>(f.LineValues.size()) ||
      index >= static_cast<int32_t>(f.LineValues2.size()) || index >= static_cast<int32_t>(f.LineValues3.size()))
    return false;
  const auto i = static_cast<std::size_t>(index);
  out = {static_cast<uint16_t>(f.LineValues[i]), static_cast<uint16_t>(f.LineValues2[i]),
         static_cast<uint8_t>(f.LineValues3[i])};
  return out.itemId != 0;
}

std::string EquipmentFields(const TEquipmentLine &e) {
  std::string d;
  PutU16LE(d, e.itemId);
  PutU16LE(d, e.value);
  d += static_cast<char>(e.extra);
  return d;
}

void QueueEquipmentRequest(std::initializer_list<uint8_t> head, const std::string &fields) {
  if (!zu_Commute)
    return;
  std::string r;
  for (uint8_t b : head)
    r += static_cast<char>(b);
  zu_Commute->QueueRequest(r + fields);
}

int32_t HolesOf(uint16_t value) { return (value >> 2) & 3; }

// The byte of the suit-stone record that belongs to a value word, 0 when
// the word has none.
uint8_t SuitEntryByte(uint16_t valueWord, std::size_t at) {
  const int pos = FindSuitEntry(valueWord);
  if (pos < 1 || !zu_ItemTable || pos > zu_ItemTable->suitEntryCount)
    return 0;
  return zu_ItemTable->suitEntries[static_cast<std::size_t>(pos - 1)].u8(at);
}

// The hover panel: the picture Aux1 at the window's right, then either the
// maximum text or the two counts.
void DrawEquipmentPanel(const TRav_Form &f, int32_t have, int32_t most) {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(f.Aux1, true, f.Left + 298, f.Top);
  if (have >= most) {
    canvas.DrawText(kFontSmall, f.Left + 315, f.Top + 30, 0, 31, 0, 168, 16, "已经到该物品最大上限无法使用", true);
    return;
  }
  const std::string now = "目前该装备打洞数: " + IntToStr(have);
  const std::string top = "该装备洞数上限: " + IntToStr(most);
  canvas.DrawText(kFontSmall, f.Left + 312, f.Top + 30, 0, 31, 0, static_cast<int32_t>(now.size()) * 8, 16, now, true);
  canvas.DrawText(kFontSmall, f.Left + 312, f.Top + 60, 0, 31, 0, static_cast<int32_t>(top.size()) * 8, 16, top, true);
}

} // namespace

// The item tables' order of the four strengthening stones.
int32_t TRav_Form::StoneClassOf(uint16_t itemId) { return SpecialItemOrderOf(itemId); }

int32_t TRav_Form::InlaidStonesOf(uint16_t valueWord) { return SuitEntryByte(valueWord, 5); }

int32_t TRav_Form::StoneRoomOf(uint16_t itemId) {
  int32_t value = 0;
  GemLevelOf(itemId, value);
  return value;
}

void TRav_Form::ShowEquipmentChoice(int32_t code) {
  Background = "cwugon2";
  SetBounds(280, 140, 275, 326);
  Aux2 = code;
  if (CloseButton)
    CloseButton->SetBounds(260, 18, 16, 16);
  if (!IsRepairCode(code) && !IsInlayCode(code) && !IsKnockOutCode(code) && !IsStrengthenCode(code))
    return;
  Title = "请选择武器装备";
  if (IsRepairCode(code)) {
    OnChoose = [this](int32_t line) { RepairEquipment(line); };
  } else if (IsInlayCode(code)) {
    OnChoose = [this](int32_t line) { InlayStone(line); };
    OnHover = [this](int32_t index) { ShowStoneSlotInfo(index); };
  } else if (IsKnockOutCode(code)) {
    OnChoose = [this](int32_t line) { KnockOutStone(line); };
  } else {
    OnChoose = [this](int32_t line) { StrengthenEquipment(line); };
  }
  int32_t n = 0;
  if (zu_Role)
    for (int32_t bag = 1; bag <= 4; ++bag)
      for (int32_t i = 0; i < zu_Role->UsedCount[bag]; ++i) {
        const TRoleItemEntry &e = zu_Role->Bags[bag][i];
        // The list keeps at most its slots' worth of pieces.
        if (n >= kSlots || !EquipmentQualifies(code, e.ItemId))
          continue;
        AddLine(ItemRecordOf(e.ItemId).name());
        SlotEntries[n++] = {e.ItemId, e.Value, e.Extra};
      }
  for (int32_t i = 0; i < n; ++i) {
    const TRavSlotEntry &e = SlotEntries[i];
    LineData.push_back(ItemRecordOf(e.ItemId).name());
    LineValues.push_back(e.ItemId);
    LineValues2.push_back(e.Value);
    LineValues3.push_back(e.Extra);
  }
  TitleColor = 2113;
  TitleY = 42;
  LineColor = 31;
  if (Aux1 == 0)
    Aux1 = GuiCanvas().PictureIndex("add004");
  ShowList(2);
  SetLineHeight(20);
  SetFirstLineTop(58);
}

void TRav_Form::RepairEquipment(int32_t line) {
  TEquipmentLine e;
  if (!EquipmentLineOf(*this, line - 1, e))
    return;
  if (e.extra >= ItemRecordOf(e.itemId).maxDurability()) {
    SystemNote("此物品良率完整,无须修复");
    return;
  }
  QueueEquipmentRequest({159, 57}, EquipmentFields(e) + static_cast<char>(Aux2 == 1 ? 1 : 2));
}

void TRav_Form::InlayStone(int32_t line) {
  TEquipmentLine e;
  if (!EquipmentLineOf(*this, line - 1, e))
    return;
  if (InlaidStonesOf(e.value) >= StoneRoomOf(e.itemId)) {
    SystemNote("已经到该物品最大上限无法使用");
    return;
  }
  std::string code;
  PutU16LE(code, static_cast<uint16_t>(Aux2));
  QueueEquipmentRequest({49, 187, 1}, EquipmentFields(e) + code);
}

void TRav_Form::KnockOutStone(int32_t line) {
  TEquipmentLine e;
  if (!EquipmentLineOf(*this, line - 1, e))
    return;
  const std::size_t flagAt = Aux2 == 37415 ? 18 : Aux2 == 37416 ? 14 : 10;
  if (SuitEntryByte(e.value, flagAt) == 0) {
    SystemNote("无法敲除，没有相对应的镶嵌石");
    return;
  }
  std::string code;
  PutU16LE(code, static_cast<uint16_t>(Aux2));
  QueueEquipmentRequest({49, 187, 2}, EquipmentFields(e) + code);
}

void TRav_Form::StrengthenEquipment(int32_t line) {
  TEquipmentLine e;
  if (!EquipmentLineOf(*this, line - 1, e))
    return;
  if (e.value >= 18) {
    SystemNote("已达上限");
    return;
  }
  std::string code;
  PutU16LE(code, static_cast<uint16_t>(Aux2));
  QueueEquipmentRequest({49, 191}, code + EquipmentFields(e));
}

void TRav_Form::SwapStoneClass(int32_t line) {
  TEquipmentLine e;
  if (!EquipmentLineOf(*this, line - 1, e))
    return;
  int32_t set = 0;
  const int32_t grade = EquipmentGradeOf(e.itemId, set);
  if (grade == 0)
    return;
  if (e.extra < ItemRecordOf(e.itemId).maxDurability()) {
    SystemNote("完整物品方可置换");
    return;
  }
  QueueEquipmentRequest({49, 185, static_cast<uint8_t>(grade)}, EquipmentFields(e));
}

void TRav_Form::DrillHole(int32_t line) {
  TEquipmentLine e;
  if (!EquipmentLineOf(*this, line - 1, e))
    return;
  int32_t most = 0;
  if (EquipmentGradeOf(e.itemId, most) == 0)
    return;
  if (HolesOf(e.value) >= most) {
    SystemNote("已经到该物品最大上限无法使用");
    return;
  }
  QueueEquipmentRequest({49, 184}, EquipmentFields(e));
}

void TRav_Form::DrillHoleByTable(int32_t line) {
  TEquipmentLine e;
  if (!EquipmentLineOf(*this, line - 1, e))
    return;
  if (HolesOf(e.value) >= ItemRecordOf(e.itemId).listedGrade()) {
    SystemNote("已经到该物品最大上限无法使用");
    return;
  }
  if (zu_MsgSender)
    zu_MsgSender->SendFeatureRequest81(EquipmentFields(e));
}

void TRav_Form::ShowStoneSlotInfo(int32_t index) {
  TEquipmentLine e;
  if (EquipmentLineOf(*this, index, e))
    DrawEquipmentPanel(*this, InlaidStonesOf(e.value), StoneRoomOf(e.itemId));
}

void TRav_Form::ShowHoleInfo(int32_t index) {
  TEquipmentLine e;
  if (!EquipmentLineOf(*this, index, e))
    return;
  int32_t set = 0;
  const int32_t grade = EquipmentGradeOf(e.itemId, set);
  DrawEquipmentPanel(*this, HolesOf(e.value), grade != 0 ? set : ItemRecordOf(e.itemId).listedGrade());
}

void TRav_Form::ChooseInlayMode(int32_t line) {
  if (line != 1 && line != 2)
    return;
  // Open closes a window that is up and makes it anew in the mode.
  THob_Inlay::Open(line == 1 ? 3 : 4);
}

} // namespace zu
