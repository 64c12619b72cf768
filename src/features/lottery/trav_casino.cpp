#include "features/lottery/trav_casino.h"

#include "scene/zu_scene.h"

namespace zu {

std::unique_ptr<TRav_Casino> Rav_Casino;

int32_t TRav_Casino::GameOfKind(uint8_t kind) {
  static constexpr int32_t kGames[7] = {0, 36, 37, 38, 39, 55, 56};
  return kind <= 6 ? kGames[kind] : 0;
}

void TRav_Casino::UnseatPlayer(uint8_t kind, uint8_t table, int32_t roleId) {
  if (kind != Kind || table < 1 || table > 96 || roleId == 0)
    return;
  std::vector<int32_t> &seats = Tables[table].Seats;
  for (size_t i = 1; i < seats.size(); ++i)
    if (seats[i] == roleId)
      seats[i] = 0;
}

void TRav_Casino::StartTableGame(uint8_t kind, uint8_t table) {
  // TODO(TRav_Casino): the hall's window, its table pages and seating
  // (messages 184/32 to 184/37) fill the records and the joined table; the
  // hall is freed after the start.
  if (kind != Kind || table == 0 || table != JoinedTable || table > 96 || !zu_SceneCtrl)
    return;
  const int32_t game = GameOfKind(kind);
  if (!game)
    return;
  const TCasinoTable &t = Tables[table];
  zu_SceneCtrl->gameTableNumber = table;
  zu_SceneCtrl->TableSeats = t.Seats;
  zu_SceneCtrl->TableTimeValue = t.TimeLimit;
  zu_SceneCtrl->TableStakeKind = t.ChipKind;
  zu_SceneCtrl->StartMiniGame(game);
}

} // namespace zu
