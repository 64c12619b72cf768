/*
 * Draws and runs the twenty lanterns of the riddle event. One handler owns them, and its
 * CollectVisible puts those near the view on the map's draw list; each lantern animates itself,
 * glows while open and claims the mouse hover. SetRiddles, OpenLantern, ShowAnswer and
 * CloseLantern change the state that Click and DrawTexts read. Click itself only notes the
 * lantern's number and asks the server.
 */
#include "features/lottery/trav_festivalgames.h"

#include <algorithm>

#include "base/clock.h"
#include "data/tables/zu_itemtable.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "net/requests/zu_msgsender.h"
#include "res/pixels.h"
#include "res/startup_pictures.h"
#include "res/tzu_cachepicdb.h"
#include "res/zu_graph.h"
#include "res/zu_lightmask.h"
#include "scene/zu_scene.h"
#include "text/zu_tpu_chin.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

std::unique_ptr<TRav_GuessLightHandler> Rav_GuessLightHandler;

// Entry 0 belongs to lantern 1. The constructor gives the first eleven one picture and the rest
// another, so moving an entry can change its look.
const std::array<TLanternPosition, 20> LanternPositions = {{
    {103, 760},  {213, 723},  {323, 677},  {447, 633},  {551, 597},  {655, 562},  {751, 528},
    {843, 497},  {928, 469},  {1022, 441}, {1114, 418}, {1256, 405}, {1326, 435}, {1405, 457},
    {1487, 485}, {1582, 516}, {1902, 636}, {2326, 785}, {2701, 913}, {2799, 945},
}};

namespace {

bool OnLanternMap() { return zu_SceneCtrl && zu_SceneCtrl->SceneNo == TRav_GuessLightHandler::kMap; }

TRect FrameRect(int32_t frame) {
  return Rect(0, frame * TRav_GuessLight::kHeight, TRav_GuessLight::kWidth, (frame + 1) * TRav_GuessLight::kHeight);
}

} // namespace

// ---- one lantern ----------------------------------------------------------------------

void TRav_GuessLight::DrawLantern(int32_t cameraX, int32_t cameraY) {
  // A late draw still moves on by one frame only. Frame runs 0 to 4 and Phase flips between 0 and
  // 1, so the pair repeats after ten steps.
  if (TicksBetween(AnimTime, zu_NowTime) > 250) {
    AnimTime = zu_NowTime;
    Frame = Frame >= 4 ? 0 : Frame + 1;
    Phase = Phase == 0 ? 1 : 0;
  }
  if (Picture >= 0 && zu_CachePicDB && ScenePicture)
    zu_CachePicDB->DrawRectToPicture(Picture, *ScenePicture, X - cameraX, Y - cameraY, FrameRect(Frame), true);
}

// Drawing comes first because it may advance Frame and Phase, which the glow and the hit test then
// use.
void TRav_GuessLight::DrawAndHover(int32_t cameraX, int32_t cameraY, Tzu_MenuHandler *handler) {
  DrawLantern(cameraX, cameraY);
  if (Open)
    StampGlow(1, X - cameraX + 45, Y - cameraY + 90);
  if (!handler)
    return;
  const int32_t sx = X - cameraX, sy = Y - cameraY;
  const int32_t mx = handler->MouseX, my = handler->MouseY;
  // Tests the pixel of the frame on show: at frame 2, a point 50 below the top is picture row 50 +
  // 408 = 458. Where lanterns overlap, the last one tested gets the hover.
  if (mx >= sx && mx < sx + kWidth && my >= sy && my < sy + kHeight && zu_CachePicDB &&
      zu_CachePicDB->HitTest(Picture, mx - X + cameraX, my - Y + cameraY + Frame * kHeight))
    handler->Hover = this;
}

void TRav_GuessLight::StampGlow(int32_t light, int32_t px, int32_t py) const {
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  // Stamps nothing unless the own character is in the loaded scene and a light map exists. Phase
  // picks between two masks, so the glow flickers with the animation.
  if (!zu_SceneCtrl || !own || zu_SceneCtrl->SceneNo != own->Scene || light < 1 || light > 4 || !LightMap ||
      !LightMap->Pixels)
    return;
  StampLightMask(LightMasks[static_cast<std::size_t>(light - 1)][Phase == 1 ? 1 : 0], px, py, true);
}

void TRav_GuessLight::Click() {
  if (!Rav_GuessLightHandler || Rav_GuessLightHandler->RiddleOpen || !Open || !OnLanternMap())
    return;
  Rav_GuessLightHandler->CurrentLantern = static_cast<uint8_t>(Number);
  if (zu_MsgSender)
    zu_MsgSender->SendCategory148Command(15, 0, Number, std::string());
}

void TRav_GuessLight::DrawTexts(int32_t cameraX, int32_t cameraY) const {
  if (!TextRenderer || !ScenePicture)
    return;
  const int32_t x = X - cameraX, y = Y - cameraY;
  // Counts rows of 16 bytes, rounded up: a riddle of 40 bytes takes (40 + 15) / 16 = 3 rows, which
  // puts the answer at 100, the answerer at 120 and the prize at 140.
  const int32_t n = (static_cast<int32_t>(RiddleText.size()) + 15) / 16;
  const auto line = [&](int32_t dy, uint16_t back, int32_t width, const std::string &text) {
    TextRenderer->DrawTextToPicture(x, y + dy, 0, 0xFFFF, back, width, 18, text, *ScenePicture, false);
  };
  line(40, 0x001F, 128, RiddleText);
  line(40 + 20 * n, 0xF800, 128, AnswerText);
  if (AnswerText.empty())
    return;
  line(60 + 20 * n, 0x001F, 240, "答对者：" + AnswererName);
  line(80 + 20 * n, 0x0540, 240, "奖品：" + PrizeName);
}

// ---- the event ------------------------------------------------------------------------

TRav_GuessLightHandler::TRav_GuessLightHandler() {
  const int32_t lower = zu_CachePicDB ? zu_CachePicDB->IndexOfName("glt002") : -1;
  const int32_t upper = zu_CachePicDB ? zu_CachePicDB->IndexOfName("glt001") : -1;
  for (uint8_t i = 1; i <= kLanterns; ++i) {
    auto lantern = std::make_unique<TRav_GuessLight>();
    lantern->X = LanternPositions[i - 1U].X;
    lantern->Y = LanternPositions[i - 1U].Y;
    lantern->Number = i;
    lantern->Open = true;
    lantern->Picture = i <= 11 ? lower : upper;
    Lanterns[i - 1U] = std::move(lantern);
  }
  ReadQuizFile("lightQAs.dat", Riddles);
}

void TRav_GuessLightHandler::FreeAll() {
  if (!Rav_GuessLightHandler)
    return;
  // Hover is a bare pointer to a lantern, so it is cleared before the reset frees them.
  if (zu_MenuHandler)
    for (const auto &lantern : Rav_GuessLightHandler->Lanterns)
      if (zu_MenuHandler->Hover == lantern.get())
        zu_MenuHandler->Hover = nullptr;
  Rav_GuessLightHandler.reset();
}

void TRav_GuessLightHandler::CollectVisible(int32_t cameraX, int32_t cameraY) {
  if (!OnLanternMap() || !zu_MapCtrl)
    return;
  // The margin of one picture size keeps lanterns that are partly out of view on the left or top.
  // With the camera at x 1000, those from 905 to 1894 pass.
  for (const auto &lantern : Lanterns)
    if (lantern->X >= cameraX - TRav_GuessLight::kWidth && lantern->X < cameraX + 895 &&
        lantern->Y >= cameraY - TRav_GuessLight::kHeight && lantern->Y < cameraY + 744)
      zu_MapCtrl->AddToDrawList(lantern.get(), 0, lantern->X, lantern->Y);
}

std::string TRav_GuessLightHandler::RiddleQuestion(int32_t riddle) const {
  return riddle >= 1 && riddle <= static_cast<int32_t>(Riddles.size())
             ? Riddles[static_cast<std::size_t>(riddle - 1)].Question
             : std::string();
}

std::string TRav_GuessLightHandler::RiddleAnswer(int32_t riddle) const {
  return riddle >= 1 && riddle <= static_cast<int32_t>(Riddles.size())
             ? Riddles[static_cast<std::size_t>(riddle - 1)].Answers[0]
             : std::string();
}

// Two bytes a lantern, low byte first: 0x2C 0x01 is riddle 300. Short data leaves the remaining
// lanterns as they are, and a single byte at the end is ignored.
void TRav_GuessLightHandler::SetRiddles(const std::string &data) {
  for (uint8_t i = 1; i <= kLanterns && 2U * i <= data.size(); ++i) {
    TRav_GuessLight &lantern = *Lanterns[i - 1U];
    const std::size_t at = 2U * (i - 1U);
    const uint16_t riddle =
        static_cast<uint16_t>(static_cast<uint8_t>(data[at]) | (static_cast<uint8_t>(data[at + 1]) << 8));
    lantern.Open = true;
    lantern.RiddleNumber = riddle;
    if (riddle != 0) {
      lantern.RiddleText = RiddleQuestion(riddle);
    } else {
      lantern.Open = false;
      lantern.RiddleText = "已被答过！";
    }
  }
}

void TRav_GuessLightHandler::CloseLantern(uint8_t lantern) {
  if (TRav_GuessLight *l = LanternAt(lantern))
    l->Open = false;
}

void TRav_GuessLightHandler::OpenLantern(uint8_t lantern, uint16_t riddle) {
  TRav_GuessLight *l = LanternAt(lantern);
  if (!l)
    return;
  l->RiddleNumber = riddle;
  l->RiddleText = RiddleQuestion(riddle);
  // DrawTexts shows the answerer and prize whenever AnswerText is filled, so the former texts have
  // to go when a new riddle opens.
  l->AnswerText.clear();
  l->AnswererName.clear();
  l->PrizeName.clear();
  l->Open = true;
}

// Uses the riddle number stored by SetRiddles or OpenLantern, so one of them has to come first.
// The answerer's name keeps its former value when the player is not found.
void TRav_GuessLightHandler::ShowAnswer(uint8_t lantern, int32_t answererId, uint16_t prizeItem) {
  TRav_GuessLight *l = LanternAt(lantern);
  if (!l)
    return;
  l->Open = false;
  l->RiddleText = RiddleQuestion(l->RiddleNumber);
  l->AnswerText = RiddleAnswer(l->RiddleNumber);
  if (zu_PlayerManager)
    if (const Tzu_Player *p = zu_PlayerManager->GetPlayer(zu_PlayerManager->IndexOfId(answererId)))
      l->AnswererName = p->GetName();
  l->PrizeName = zu_ItemTable ? ItemRecordOf(prizeItem).name() : std::string();
  // Only the player who answered gets the notice, kept to 74 bytes.
  if (zu_Role && answererId == zu_Role->RoleId)
    SystemNote(("获得奖品：" + l->PrizeName).substr(0, 74));
}

} // namespace zu
