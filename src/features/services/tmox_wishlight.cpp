/*
 * Keeps the lanterns of one map: draws and animates them, finds the one under the mouse and
 * records the wishes the server reports. HandleWishLightMessage188 creates or replaces the handler
 * and passes wishes to SetWish. The HasWish flag set there then decides whether a lantern glows,
 * shows a name and opens for reading. A click on a free lantern only sends a request; the editor
 * opens when message 188/76 arrives.
 */
#include "features/services/tmox_wishlight.h"

#include <utility>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/error_log.h"
#include "features/services/tmox_wishwindows.h"
#include "gui/manager/tzu_menuhandler.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_payload_reader.h"
#include "res/startup_pictures.h"
#include "res/tzu_cachepicdb.h"
#include "res/zu_graph.h"
#include "res/zu_lightmask.h"
#include "scene/zu_scene.h"
#include "text/zu_tpu_chin.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"

namespace zu {

// Created by message 188/77 and emptied by Clear, so its users test it for null.
std::unique_ptr<Tmox_WhishLightHandler> mox_WhishLightHandler;

namespace {

struct TWishLightPlace {
  int32_t x, y;
};

// Entry n - 1 is lantern n, the number exchanged with the server, so the order must stay. Lanterns
// 21 to 36 repeat the x of 1 to 16, each 180 lower: lantern 1 is at y 720, lantern 21 at 900.
constexpr TWishLightPlace kWishLightPlaces[Tmox_WhishLightHandler::kLanterns] = {
    {103, 720},  {213, 683},  {323, 637},  {447, 593},  {551, 557},  {655, 522},  {751, 488},  {843, 457},
    {928, 429},  {1022, 401}, {1114, 378}, {1256, 365}, {1326, 395}, {1405, 417}, {1487, 445}, {1582, 476},
    {1902, 636}, {2326, 785}, {2701, 913}, {2799, 945}, {103, 900},  {213, 863},  {323, 817},  {447, 773},
    {551, 737},  {655, 702},  {751, 668},  {843, 637},  {928, 609},  {1022, 581}, {1114, 558}, {1256, 545},
    {1326, 575}, {1405, 597}, {1487, 625}, {1582, 656}};

bool OnWishLightMap() { return zu_SceneCtrl && zu_SceneCtrl->SceneNo == Tmox_WhishLightHandler::kMap; }

// Lanterns 1-11 and 21-31 hang lower ("glt002"), the others higher.
bool LowerWishLight(int32_t n) { return (n >= 1 && n <= 11) || (n >= 21 && n <= 31); }

std::string WisherNameOf(int32_t id) {
  const Tzu_Player *p = zu_PlayerManager ? zu_PlayerManager->GetPlayer(zu_PlayerManager->IndexOfId(id)) : nullptr;
  return p ? p->GetName() : std::string("不在线上");
}

} // namespace

Tmox_WishLight::Tmox_WishLight(int32_t number, int32_t x, int32_t y, int32_t picture)
    : X(x), Y(y), Number(number), Picture(picture) {}

void Tmox_WishLight::Draw(int32_t cameraX, int32_t cameraY) {
  // One call advances at most one step, however long the pause was. Frame runs 0 to 4 and
  // BlinkPhase flips between 0 and 1 on the same tick.
  if (zu_NowTime - FrameTime > 250) {
    FrameTime = zu_NowTime;
    Frame = Frame >= 4 ? 0 : Frame + 1;
    BlinkPhase = BlinkPhase >= 1 ? 0 : 1;
  }
  // The frames are stacked vertically in one picture: frame 2 is copied from rows 408 up to 612.
  if (Picture >= 0 && zu_CachePicDB && ScenePicture)
    zu_CachePicDB->DrawRectToPicture(Picture, *ScenePicture, X - cameraX, Y - cameraY,
                                     TRect{0, kHeight * Frame, kWidth, kHeight * Frame + kHeight}, true);
}

// Draw comes first because it may flip BlinkPhase, which StampLight reads. A null handler means
// drawing without a hit test.
void Tmox_WishLight::DrawAndHitTest(int32_t cameraX, int32_t cameraY, Tzu_MenuHandler *handler) {
  if (!OnWishLightMap())
    return;
  Draw(cameraX, cameraY);
  if (HasWish)
    StampLight(1, X - cameraX + 45, Y - cameraY + 90);
  if (!handler)
    return;
  const int32_t sx = X - cameraX, sy = Y - cameraY;
  const int32_t mx = handler->MouseX, my = handler->MouseY;
  // The hit test reads the first frame: the offset counts from the
  // picture's top.
  if (mx >= sx && mx < sx + kWidth && my >= sy && my < sy + kHeight && zu_CachePicDB &&
      zu_CachePicDB->HitTest(Picture, mx - sx, my - sy))
    handler->Hover = this;
}

// Masks count from 1, so mask 1 in BlinkPhase 1 reads LightMasks[0][1]; the glow flickers in step
// with the lantern's frames. Nothing is stamped unless the current scene is also the own
// character's scene.
void Tmox_WishLight::StampLight(int32_t mask, int32_t x, int32_t y) const {
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  if (!zu_SceneCtrl || !own || zu_SceneCtrl->SceneNo != own->Scene || mask < 1 || mask > 4 || !LightMap ||
      !LightMap->Pixels)
    return;
  StampLightMask(LightMasks[static_cast<std::size_t>(mask - 1)][BlinkPhase == 1 ? 1 : 0], x, y, true);
}

void Tmox_WishLight::DrawWisherName(int32_t cameraX, int32_t cameraY) const {
  if (!HasWish || !TextRenderer || !ScenePicture)
    return;
  TextRenderer->DrawTextToPicture(X - cameraX, Y - cameraY + 60, 0, 0xFFFF, 0x001F, 240, 18, "许愿者：" + WisherName,
                                  *ScenePicture, false);
}

// The order matters: a lantern with a wish is tested first, so a player who has already wished can
// still read the others. Otherwise the number goes out as a single byte, which 1 to 36 fit.
void Tmox_WishLight::Click() {
  if (HasWish) {
    OpenWishReader(Number);
    return;
  }
  if (mox_WhishLightHandler && mox_WhishLightHandler->OwnWish) {
    SystemNote("你今天许过愿了");
    return;
  }
  if (zu_MsgSender)
    zu_MsgSender->SendMakeWish(std::string(1, static_cast<char>(Number)));
}

// The two picture indices are looked up once and shared. Without the picture cache they are -1,
// which Draw skips. Lantern 11 gets the lower picture, lantern 12 the upper one.
Tmox_WhishLightHandler::Tmox_WhishLightHandler() {
  const int32_t lower = zu_CachePicDB ? zu_CachePicDB->IndexOfName("glt002") : -1;
  const int32_t upper = zu_CachePicDB ? zu_CachePicDB->IndexOfName("glt001") : -1;
  for (int32_t n = 1; n <= kLanterns; ++n) {
    const TWishLightPlace &p = kWishLightPlaces[n - 1];
    Lanterns[static_cast<std::size_t>(n - 1)] =
        std::make_unique<Tmox_WishLight>(n, p.x, p.y, LowerWishLight(n) ? lower : upper);
  }
}

void Tmox_WhishLightHandler::AddToDrawList(int32_t cameraX, int32_t cameraY) {
  if (!OnWishLightMap() || !zu_MapCtrl)
    return;
  // The margin of one lantern size at the left and top keeps partly visible lanterns: with the
  // camera at x 1000, X from 905 to 1894 passes.
  for (const auto &l : Lanterns)
    if (l->X >= cameraX - Tmox_WishLight::kWidth && l->X < cameraX + 895 && l->Y >= cameraY - Tmox_WishLight::kHeight &&
        l->Y < cameraY + 744)
      zu_MapCtrl->AddToDrawList(l.get(), 0, l->X, l->Y);
}

void Tmox_WhishLightHandler::DrawWisherNames(int32_t cameraX, int32_t cameraY) const {
  if (!OnWishLightMap())
    return;
  // The same limits as in AddToDrawList; change both together, or names and lanterns would no
  // longer match.
  for (const auto &l : Lanterns)
    if (l->X >= cameraX - Tmox_WishLight::kWidth && l->X < cameraX + 895 && l->Y >= cameraY - Tmox_WishLight::kHeight &&
        l->Y < cameraY + 744)
      l->DrawWisherName(cameraX, cameraY);
}

bool Tmox_WhishLightHandler::SetWish(int32_t wisherId, uint8_t number, const std::string &text) {
  Tmox_WishLight *l = Lantern(number);
  if (!l) {
    LogError("wishing lantern " + std::to_string(number) + " outside 1..36");
    return false;
  }
  // The name is looked up once, at the report. A wisher who comes online later keeps the
  // placeholder until the wish is reported again.
  l->WisherName = WisherNameOf(wisherId);
  l->WishText = text;
  l->HasWish = 1;
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  if (own && wisherId == own->RoleId)
    OwnWish = 1;
  return true;
}

void Tmox_WhishLightHandler::Clear() {
  if (!mox_WhishLightHandler)
    return;
  // Hover may point at a lantern about to be destroyed, so it is cleared before the reset;
  // otherwise it would dangle.
  if (zu_MenuHandler)
    for (const auto &l : mox_WhishLightHandler->Lanterns)
      if (zu_MenuHandler->Hover == l.get())
        zu_MenuHandler->Hover = nullptr;
  mox_WhishLightHandler.reset();
}

bool HandleWishLightMessage188(uint8_t sub, const std::string &payload) {
  TPayloadReader r(payload);
  switch (sub) {
  // A single wish: its text is whatever remains of the payload, so number and wisher must be read
  // first.
  case 74: {
    const int32_t wisher = r.Int32();
    const uint8_t number = r.Byte();
    if (mox_WhishLightHandler)
      mox_WhishLightHandler->SetWish(wisher, number, r.Rest());
    return true;
  }
  // Many wishes in a row, so each text is a ShortString with its own end. All three fields are
  // read even without a handler, since the loop ends only when the reader is empty.
  case 75:
    while (!r.Empty()) {
      const int32_t wisher = r.Int32();
      const uint8_t number = r.Byte();
      const std::string text = r.ShortString();
      if (mox_WhishLightHandler)
        mox_WhishLightHandler->SetWish(wisher, number, text);
    }
    return true;
  case 76:
    if (mox_WhishLightHandler)
      mox_WhishLightHandler->WishByte = r.Byte();
    OpenWishEditor();
    return true;
  // Byte 1 keeps an existing handler with its wishes. A value other than 1 or 2 drops it first, so
  // the new one starts with empty lanterns and OwnWish at 0.
  case 77: {
    const uint8_t what = r.Byte();
    if (what == 2)
      return false;
    if (what != 1)
      Tmox_WhishLightHandler::Clear();
    if (!mox_WhishLightHandler)
      mox_WhishLightHandler = std::make_unique<Tmox_WhishLightHandler>();
    return true;
  }
  default:
    return false;
  }
}

} // namespace zu
