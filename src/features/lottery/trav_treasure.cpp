/*
 * Turns a treasure location (map, x, y as 16-bit little-endian values) into a modal prompt. Open
 * checks the data, creates the one window and hands over to ShowLocation, which fixes the text and
 * Near. OkClick sends a request that depends on Mode, and both buttons end in Close.
 */
#include "features/lottery/trav_treasure.h"

#include <cstdlib>

#include "base/errors.h"
#include "base/le.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/commands/zu_commandform.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "scene/zu_scene.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

TRav_Treasure *Rav_Treasure = nullptr;

namespace {
// The zone is the distance from this map number: map 9805 reads as zone 5.
constexpr uint16_t kFirstSeaMap = 9800;
// Tested on each axis separately, so the near area is a square reaching 200 either way, not a
// circle.
constexpr int32_t kNearDistance = 200;
} // namespace

TRav_Treasure::TRav_Treasure() {
  Tzu_Form::SetBounds(300, 144, 254, 240);
  SetBorderWidth(8);
  UseFrameStyle2();
  background_ = GuiCanvas().PictureIndex("ash002");
  OKButton = formkit::MakeButton<Tzu_Button>(this, 50, 170, 48, 20, "yes001");
  OKButton->OnClick = [this] { OkClick(); };
  CancelButton = formkit::MakeButton<Tzu_Button>(this, 140, 170, 48, 20, "yes002");
  CancelButton->OnClick = [this] { CancelClick(); };
  for (Tzu_Button *b : {OKButton, CancelButton}) {
    b->Visible = true;
    b->Enabled = true;
  }
}

TRav_Treasure::~TRav_Treasure() {
  if (Rav_Treasure == this)
    Rav_Treasure = nullptr;
}

void TRav_Treasure::Open(const std::string &data, uint8_t mode) {
  if (Rav_Treasure)
    return;
  if (data.size() < 6)
    throw ERangeError("treasure location too short");
  // Only sea maps have a zone; other location data is not shown.
  if (GetU16LE(data.data()) < kFirstSeaMap)
    return;
  Rav_Treasure = new TRav_Treasure();
  formkit::Register(Rav_Treasure);
  Rav_Treasure->ShowLocation(data, mode);
}

// Relies on Open's checks: at least six bytes, and a map not below kFirstSeaMap, or the Zone
// subtraction would wrap.
void TRav_Treasure::ShowLocation(const std::string &data, uint8_t mode) {
  const uint16_t map = GetU16LE(data.data());
  X = GetU16LE(data.data() + 2);
  Y = GetU16LE(data.data() + 4);
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  // Decided once at opening; walking while the prompt is open does not change it.
  Near = own && zu_SceneCtrl && zu_SceneCtrl->SceneNo == map && std::abs(own->GetX() - X) <= kNearDistance &&
         std::abs(own->GetY() - Y) <= kNearDistance;
  Zone = static_cast<uint16_t>(map - kFirstSeaMap);
  LocationText =
      "宝藏深藏于「第" + std::to_string(Zone) + "海域」，座标：(" + std::to_string(X) + "_" + std::to_string(Y) + ") ";
  if (Near)
    LocationText += zu_CommandForm && zu_CommandForm->FestivalFlag ? "，你现在要向节日纪念的先贤献上祭品吗？"
                                                                   : "，你现在要挖宝吗？";
  Mode = mode;
  Visible = true;
  formkit::Focus(this);
  formkit::Modal(true, this);
}

void TRav_Treasure::OkClick() {
  // Away from the spot the prompt is only information, and OK just closes it.
  if (Near && zu_CommandForm) {
    if (Mode == 1) {
      if (zu_Role)
        zu_Role->SendUseItem(3, zu_CommandForm->UsedItemId, 0);
    } else if (zu_MsgSender) {
      // Item id and value, low byte first, then one quality byte: five bytes in all.
      std::string data;
      PutU16LE(data, zu_CommandForm->UsedItemId);
      PutU16LE(data, zu_CommandForm->UsedItemValue);
      data += static_cast<char>(zu_CommandForm->UsedItemQuality);
      zu_MsgSender->SendCategory152Command(9, data);
    }
  }
  Close();
}

void TRav_Treasure::CancelClick() { Close(); }

void TRav_Treasure::Close() {
  // Cleared before the delayed free so that Open can create a new prompt at once; the destructor's
  // comparison then leaves the new pointer alone.
  if (Rav_Treasure == this)
    Rav_Treasure = nullptr;
  formkit::Modal(false, this);
  formkit::Hide(this);
  formkit::Unregister(this);
  // The pressed button belongs to the window: freed at the next frame.
  formkit::QueueFree(this);
}

void TRav_Treasure::Paint() {
  GuiCanvas().DrawPicture(background_, true, Left, Top);
  GuiCanvas().DrawText(kFontSmall, Left + 30, Top + 35, 0, 0x001F, 0, 192, 30, LocationText, true);
}

void TRav_Treasure::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

} // namespace zu
