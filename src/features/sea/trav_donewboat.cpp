/*
 * Lists six kinds of ship, shows what the kind under the mouse costs, and on a click checks those
 * requirements, asks for a name and sends the building request. ShownKind selects the details that
 * are painted and checked; ChosenRow, one-based and negative when nothing is chosen, pins
 * ShownKind so that hovering no longer changes it. FillAndOpen has to run after construction,
 * since it builds the rows that drawing and clicking both use. The name prompt answers later
 * through the global pointer, and a successful answer sends the request, closes this window and
 * goes on to the ship building one.
 */
#include "base/chat_out.h"
#include "base/pstring.h"
#include "data/session/stage_links.h"
#include "data/session/stage_session.h"
#include "data/tables/zu_itemtable.h"
#include "features/sea/sailing_kit.h"
#include "features/sea/trav_buildship.h"
#include "features/sea/trav_shipwindows.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "text/typed_text.h"
#include "world/role/zu_role.h"

namespace zu {

using namespace sailing;

// Owns the window while it is open. CloseAndFree releases it, so a null pointer means there is no
// window to act on.
std::unique_ptr<TRav_DoNewBoat> Rav_DoNewBoat;

namespace {

// Unused material slots carry id 0 and get an empty name, as does every id while the item table is
// not there.
std::string NewBoatItemName(uint16_t id) { return zu_ItemTable && id != 0 ? ItemRecordOf(id).name() : std::string(); }

void DrawDetail(const Tzu_Form &w, int32_t x, int32_t y, const std::string &text, uint16_t colour) {
  formkit::PutText(kFontSmall, w.Left + x, w.Top + y, 0, colour, 0xFC00, 256, 18, text);
}

} // namespace

TRav_DoNewBoat::TRav_DoNewBoat(uint8_t windowMode) : WindowMode(windowMode) {
  SetBounds(180, 100, 489, 331);
  SetBorderWidth(0);
  background_ = Canvas().PictureIndex("seaf09");
  Picture = background_;
  KindPicture = Canvas().PictureIndex("seaf36");
  CloseButton = new Tzu_CloseButton(this);
  CloseButton->SetBounds(463, 3, 23, 23);
  CloseButton->Picture = Canvas().PictureIndex("seaf08");
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [] { CloseAndFree(); };
  // Names are looked up once, here, so the item table should be loaded before the window is
  // created.
  LoadKindRequirements();
  Enabled = true;
  SetVisible(true);
}

TRav_DoNewBoat::~TRav_DoNewBoat() = default;

// Turns the numbered fields of the build table into arrays and narrows them: money to 16 bits, the
// other figures to 8. A table value above 65535 or 255 respectively would lose its upper bits.
void TRav_DoNewBoat::LoadKindRequirements() {
  for (std::size_t k = 0; k < 6; ++k) {
    const TShipBuildRequirement &src = ShipBuildRequirements[k];
    Requirement &r = Requirements[k];
    r.Money = static_cast<uint16_t>(src.Money);
    const int32_t ids[3] = {src.Material1, src.Material2, src.Material3};
    const int32_t counts[3] = {src.Count1, src.Count2, src.Count3};
    for (std::size_t m = 0; m < 3; ++m) {
      r.Materials[m].ItemId = static_cast<uint16_t>(ids[m]);
      r.Materials[m].Name = NewBoatItemName(r.Materials[m].ItemId);
      r.Materials[m].Count = static_cast<uint8_t>(counts[m]);
    }
    r.Fishing = static_cast<uint8_t>(src.Fishing);
    r.Craftsman = static_cast<uint8_t>(src.Craftsman);
    r.Durability = static_cast<uint8_t>(src.Durability);
    r.Passengers = static_cast<uint8_t>(src.Passengers);
  }
}

void TRav_DoNewBoat::FillAndOpen() {
  // Cleared first so that a second call does not list the kinds twice. In a mode other than 1 the
  // lists stay empty, and no row can be hovered or clicked.
  KindNames.clear();
  XOffsets.clear();
  if (WindowMode == 1) {
    for (int32_t k = 1; k <= 6; ++k) {
      KindNames.push_back(ShipKindName(k));
      // Centres the name in a column 200 pixels wide, counting 8 pixels per byte of text: a name
      // of 6 bytes starts at (200 - 48) / 2 = 76.
      XOffsets.push_back((200 - 8 * static_cast<int32_t>(KindNames.back().size())) / 2);
    }
    RowPitch = 26;
    RowTop = 90;
  }
  formkit::Focus(this);
  formkit::Modal(true, this);
}

void TRav_DoNewBoat::CloseAndFree() {
  if (!Rav_DoNewBoat)
    return;
  // The global is emptied before anything else, so a second call returns at once. The window goes
  // to QueueFree instead of being deleted here because the call can come from its own close button
  // or from OnNameEntered.
  TRav_DoNewBoat *w = Rav_DoNewBoat.release();
  formkit::Modal(false, w);
  formkit::Hide(w);
  formkit::QueueFree(w);
}

// Returns a zero-based row, or -1 beside the names. The rectangle must match the one in Render, or
// clicks would miss the highlighted text; row 2 starts at Top + 90 + 52.
int32_t TRav_DoNewBoat::RowAt(int32_t x, int32_t y) const {
  int32_t found = -1;
  for (std::size_t i = 0; i < KindNames.size(); ++i) {
    const int32_t left = Left + XOffsets[i];
    const int32_t top = Top + RowTop + RowPitch * static_cast<int32_t>(i);
    if (Within(x, y, left, top, left + 8 * static_cast<int32_t>(KindNames[i].size()), top + 16))
      found = static_cast<int32_t>(i);
  }
  return found;
}

// Judges ShownKind, not ChosenRow, so the caller has to set it first. The first requirement that
// fails posts its note and ends the check, so the player sees one reason at a time.
bool TRav_DoNewBoat::MeetsRequirements() {
  if (ShownKind < 1 || ShownKind > 6)
    return false;
  const Requirement &r = Requirements[static_cast<std::size_t>(ShownKind - 1)];
  // Money is kept in units of ten thousand: 5 stands for 50000. Even the largest 16-bit value,
  // 655350000 after scaling, fits the unsigned 32-bit product.
  if (OwnMoney() < static_cast<uint32_t>(r.Money) * 10000u) {
    SystemNote("钱不够");
    return false;
  }
  for (std::size_t m = 0; m < 3; ++m) {
    const Material &mat = r.Materials[m];
    // The second and third materials are optional and skipped when their id is 0; the first is
    // checked in every case.
    if (m > 0 && mat.ItemId == 0)
      continue;
    if (!zu_Role || !zu_Role->CompareItemCount(mat.ItemId, 0, mat.Count)) {
      SystemNote(mat.Name + "数量不够");
      return false;
    }
  }
  if (OwnBaseSkillLevel(10) < r.Fishing) {
    SystemNote("捕鱼技能等级不足");
    return false;
  }
  if (OwnBaseSkillLevel(2) < r.Craftsman) {
    SystemNote("工匠技能等级不足");
    return false;
  }
  return true;
}

void TRav_DoNewBoat::LeftDown(TShiftState, int32_t x, int32_t y) {
  const int32_t row = RowAt(x, y);
  if (row < 0)
    return;
  ChosenRow = row + 1;
  // The check is on the kind under the mouse, which is the clicked one.
  ShownKind = static_cast<int8_t>(ChosenRow);
  if (!MeetsRequirements()) {
    // Drops the choice, so the next Render lets the mouse select the shown kind again.
    ChosenRow = -1;
    return;
  }
  if (zu_TextInputForm)
    zu_TextInputForm->AskText("请为你的「" + KindNames[static_cast<std::size_t>(row)] + "」命名",
                              [](bool ok, const std::string &text) {
                                // Looks the window up again instead of capturing it, because it
                                // may have been closed before the answer arrives.
                                if (Rav_DoNewBoat)
                                  Rav_DoNewBoat->OnNameEntered(ok, text);
                              });
}

// Cancelling drops the choice and makes this window modal again. Empty or unacceptable text sends
// nothing and leaves ChosenRow as it is.
void TRav_DoNewBoat::OnNameEntered(bool ok, const std::string &text) {
  if (!ok) {
    ChosenRow = -1;
    formkit::Modal(true, this);
    return;
  }
  if (text.empty())
    return;
  // Without a name checker installed, every name is refused.
  if (!StageLinks().isAcceptableName || !StageLinks().isAcceptableName(text)) {
    SystemNote("请输入适当的文字");
    return;
  }
  const int32_t kind = ChosenRow;
  if (zu_CommandForm)
    zu_CommandForm->PendingShipValue = kind;
  // The payload is the kind as one byte, 1 to 6, followed by the name. It has to be built before
  // CloseAndFree, which gives the window up.
  SendShip(1, U8(kind) + TypedTextToServer(text, TypedTextForm::AsTyped));
  CloseAndFree(); // frees this window
  EnsureBuildShip();
}

void TRav_DoNewBoat::Paint() {
  Canvas().DrawPicture(background_, true, Left, Top);
  if (ShownKind < 1 || ShownKind > 6)
    return;
  const int32_t k = ShownKind;
  // The pictures stand side by side, 170 pixels each: kind 3 cuts x from 340 to 510.
  Canvas().DrawPictureRect(KindPicture, true, TRect{170 * (k - 1), 0, 170 * k, 105}, Left + 150, Top + 85);
  const Requirement &r = Requirements[static_cast<std::size_t>(k - 1)];
  formkit::PutText(kFontSmall, Left + 220, Top + 57, 0, 0x07E0, 0, 256, 18, "【所需材料与技能等级】");
  DrawDetail(*this, 185, 183, "金钱：", 0xFFE0);
  DrawDetail(*this, 233, 183, IntToStr(r.Money) + "万", 0xFFFF);
  DrawDetail(*this, 185, 203, "木材：", 0xFFE0);
  DrawDetail(*this, 233, 203, r.Materials[0].Name + " " + IntToStr(r.Materials[0].Count), 0xFFFF);
  if (r.Materials[1].Count != 0)
    DrawDetail(*this, 233, 223, r.Materials[1].Name + " " + IntToStr(r.Materials[1].Count), 0xFFFF);
  if (r.Materials[2].Count != 0) {
    DrawDetail(*this, 185, 253, "铁：", 0xFFE0);
    DrawDetail(*this, 217, 253, r.Materials[2].Name + " " + IntToStr(r.Materials[2].Count), 0xFFFF);
  }
  DrawDetail(*this, 335, 92, "捕鱼：", 0xFFE0);
  DrawDetail(*this, 383, 92, IntToStr(r.Fishing) + " 级", 0xFFFF);
  // Without a craftsman requirement the durability and passenger lines move up to 112 and 132,
  // leaving no gap; with one they stand at 132 and 152.
  int32_t y = 112;
  if (r.Craftsman != 0) {
    DrawDetail(*this, 335, 112, "工匠：", 0xFFE0);
    DrawDetail(*this, 383, 112, IntToStr(r.Craftsman) + " 级", 0xFFFF);
    y = 132;
  }
  DrawDetail(*this, 335, y, "船耐久度：", 0xFFE0);
  DrawDetail(*this, 415, y, IntToStr(r.Durability), 0xFFFF);
  DrawDetail(*this, 335, y + 20, "限乘人数：", 0xFFE0);
  DrawDetail(*this, 415, y + 20, IntToStr(r.Passengers) + "人", 0xFFFF);
}

void TRav_DoNewBoat::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  // Painting comes before the mouse is tested, so the details belong to the row found in the
  // previous frame. Only then is ShownKind cleared, and the loop below sets it again if a row is
  // hovered.
  Paint();
  if (ChosenRow < 0)
    ShownKind = -1;
  for (std::size_t i = 0; i < KindNames.size(); ++i) {
    const int32_t x = Left + XOffsets[i];
    const int32_t y = Top + RowTop + RowPitch * static_cast<int32_t>(i);
    const bool over =
        Within(handler.MouseX, handler.MouseY, x, y, x + 8 * static_cast<int32_t>(KindNames[i].size()), y + 16);
    if (over) {
      formkit::PutText(kFontSmall, x, y, 0, 0x07FF, 0x0015, 256, 18, KindNames[i]);
      if (ChosenRow < 0)
        ShownKind = static_cast<int8_t>(i + 1);
    } else {
      formkit::PutText(kFontSmall, x, y, 0, 0x0015, 0, 256, 18, KindNames[i]);
    }
    // The chosen row is drawn again in the highlight colours, over its plain text, so it stays
    // marked when the mouse leaves it.
    if (static_cast<int32_t>(i) + 1 == ChosenRow)
      formkit::PutText(kFontSmall, x, y, 0, 0x07FF, 0x0015, 256, 18, KindNames[i]);
  }
  if (Within(handler.MouseX, handler.MouseY, Left, Top, Left + Width, Top + Height))
    handler.Hover = this;
  RenderChildren(handler);
}

} // namespace zu
