/*
 * Keeps the stage's shark record up to date from the care answers and hands the lobby, race and
 * item answers on to the window concerned. Most record changes are followed by a refresh of the
 * shark menu, if it exists. Whether a race object exists decides the way of the race and lobby
 * sub-codes. Offsets into the full payload start at 1, because byte 0 is the sub-code; the windows
 * receive the rest without it.
 */
#include "dispatch/pets/zu_shark_messages.h"

#include "base/chat_out.h"
#include "dispatch/stage_handlers.h"
#include "games/table/hob_menu.h"
#include "games/table/hob_sharkmenu.h"
#include "games/table/hob_sharkrace.h"
#include "gui/manager/tzu_menuhandler.h"
#include "net/zu_payload.h"
#include "scene/zu_scene.h"
#include "text/gbk_cut.h"

namespace zu {

namespace {

void SharkRefreshMenu() {
  if (Hob_SharkMenu)
    Hob_SharkMenu->RefreshTexts();
}

// The training (15) or play (19) report: the new training degree, the
// day's count and the free points. Only a rise is announced; a lower
// degree is stored without a line.
void SharkTrainingReport(TShark_PetInfo &shark, const std::string &p, bool play) {
  const uint16_t degree = PayloadU16(p, 1);
  const uint8_t today = PayloadU8(p, 3), points = PayloadU8(p, 4);
  // The comparison needs the old degree, so it comes before the store: 120 rising to 135 prints
  // 15.
  if (degree > shark.TrainingDegree)
    PrintSystemLine("训练度上升" + std::to_string(degree - shark.TrainingDegree), 0);
  shark.TrainingDegree = degree;
  (play ? shark.GamesToday : shark.TrainingsToday) = today;
  shark.FreePoints = points;
}

void SharkCloseMenu() {
  if (Hob_SharkMenu && Hob_SharkMenu->Visible)
    Hob_SharkMenu->Close();
}

} // namespace

bool SharkMessageDispatch(TStageHandlers &stage, const std::string &p) {
  const uint8_t sub = PayloadU8(p, 0);
  if (sub < 14 || sub > 40)
    return false;
  TShark_PetInfo &shark = stage.Shark;
  const std::string rest = p.substr(1);
  switch (sub) {
  case 14:
    shark.Read(PayloadBytes(p, 1, TShark_PetInfo::kSize));
    SharkRefreshMenu();
    break;
  case 15:
  case 19:
    SharkTrainingReport(shark, p, sub == 19);
    SharkRefreshMenu();
    break;
  case 16:
    shark.Satiety = PayloadU8(p, 1);
    SharkRefreshMenu();
    break;
  case 17:
  case 21:
    // The record is empty after either sub-code, so the menu is closed instead of refreshed.
    shark.Clear();
    SharkCloseMenu();
    break;
  case 18: {
    // The eight bytes are taken before anything is stored, so a throw on a short payload leaves
    // the satiety unchanged.
    const std::string value = PayloadBytes(p, 2, 8);
    shark.Satiety = PayloadU8(p, 1);
    for (std::size_t i = 0; i < 8; ++i)
      shark.Value54[i] = static_cast<uint8_t>(value[i]);
    SharkRefreshMenu();
    break;
  }
  case 20:
    shark.SetName(CutGbkText(rest, 16));
    break;
  case 22: {
    const std::string stats = PayloadBytes(p, 1, 5);
    shark.Strength = static_cast<uint8_t>(stats[0]);
    shark.Speed = static_cast<uint8_t>(stats[1]);
    shark.Stamina = static_cast<uint8_t>(stats[2]);
    shark.Burst = static_cast<uint8_t>(stats[3]);
    shark.FreePoints = static_cast<uint8_t>(stats[4]);
    SharkRefreshMenu();
    break;
  }
  case 28:
    if (!Hob_SharkRace) {
      // The race closes the table menu and the lobby; the server already
      // knows the player left them.
      if (Hob_SharkRaceMenu) {
        if (Hob_SharkRaceMenu->RoomMenu)
          Hob_SharkRaceMenu->RoomMenu->ClosedByServer = 1;
        Hob_SharkRaceMenu->ClosedByServer = 1;
        Hob_SharkRaceMenu->Close();
      }
      if (zu_SceneCtrl)
        zu_SceneCtrl->StartMiniGame(59);
    }
    // Asked again because StartMiniGame may just have created the race. If there is still none,
    // the message is dropped.
    if (Hob_SharkRace)
      Hob_SharkRace->HandleMessage(sub, rest);
    break;
  case 31:
  case 32:
  case 33:
  case 36:
  case 37:
    if (Hob_SharkRace)
      Hob_SharkRace->HandleMessage(sub, rest);
    break;
  case 38:
  case 39:
  case 40:
    if (Hob_SharkMenu && Hob_SharkMenu->Visible)
      Hob_SharkMenu->HandleItemResult(sub, rest);
    break;
  case 23:
  case 24:
  case 25:
  case 26:
  case 27:
  case 29:
  case 30:
  case 34:
  case 35:
    // During a race the lobby's messages are dropped, yet the function still returns true for
    // them.
    if (!Hob_SharkRace)
      SharkRaceMenuWindow().HandleMessage(sub, rest);
    break;
  default:
    break;
  }
  return true;
}

} // namespace zu
