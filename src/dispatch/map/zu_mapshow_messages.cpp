// Firework shows on the map (message 177): a single firework at a map
// point, text fireworks at a point or over the own character, and the
// timed shows with a pattern. With them the small requests of the map and
// its windows: the top-ten boards (57), the server's lists (115, 121, 144),
// the price of resting (139) and the data-file check value (142).
#include "base/pascal_random.h"
#include "base/pstring.h"
#include "data/tables/data_checksums.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_listunit.h"
#include "hud/lists/zu_listwindow.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_payload.h"
#include "scene/tdul_eventpack.h"
#include "scene/tparticlesystem.h"
#include "scene/zu_scene.h"
#include "world/map/trav_fire.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"

namespace zu {

namespace {

// A text firework in the first free place (none when all ten are taken).
void PlaceTextFirework(int32_t mode, int32_t x, int32_t y, const std::string &text, int32_t colour) {
  if (CharFireSlots.FirstFree() < 0 || !IsMapPixelInRange(x, y))
    return;
  if (ParticleSystem) {
    // Over the own character the burst grows with the text: 8 rockets for
    // each started 32 bytes, at most 32.
    const size_t n = text.size();
    const int32_t count = mode == 1 ? 8 : n < 32 ? 8 : n < 64 ? 16 : n < 96 ? 24 : 32;
    ParticleSystem->BurstAt(x, y, 0, count);
  }
  StartTextFirework(mode, x, y, text, colour);
}

// A field that may run past the payload's end gives the bytes there are.
std::string ShortField(const std::string &p, std::size_t at, std::size_t n) {
  return at >= p.size() ? std::string() : p.substr(at, n);
}

int64_t ShortI64(const std::string &p, std::size_t at) {
  const std::string b = ShortField(p, at, 8);
  uint64_t v = 0;
  for (std::size_t i = 0; i < b.size(); ++i)
    v |= static_cast<uint64_t>(static_cast<uint8_t>(b[i])) << (8 * i);
  return static_cast<int64_t>(v);
}

constexpr std::size_t kBoardEntries = 10;

} // namespace

void TStageHandlers::OnTopTenBoard(const std::string &p) {
  if (Rav_TenBoard)
    return;
  const uint8_t kind = PayloadU8(p, 0);
  // An unknown board raises before the window exists.
  auto *board = new TRav_TenBoard(kind);
  Rav_TenBoard = board;
  if (zu_MenuHandler)
    zu_MenuHandler->RegisterForm(board);
  std::size_t at = 1;
  for (std::size_t i = 0; i < kBoardEntries; ++i) {
    if (at >= p.size()) {
      board->Names[i].clear();
      board->Values[i] = 0;
      continue;
    }
    const std::size_t length = static_cast<uint8_t>(p[at]);
    board->Names[i] = ShortField(p, at + 1, length);
    at += 1 + length;
    board->Values[i] = ShortI64(p, at);
    at += 8;
  }
  board->Show();
}

void TStageHandlers::OnRestPrice(const std::string &p) {
  const int32_t price = PayloadI32(p, 0);
  if (zu_OKCancelForm)
    zu_OKCancelForm->AskWithTag(0, "休息要花银两 " + IntToStr(price) + " ," + "要休息吗?", [](bool ok, int32_t tag) {
      if (zu_SceneCtrl)
        zu_SceneCtrl->AnswerEffectQuestion(ok, tag);
    });
  if (Dul_Event)
    Dul_Event->CloseFight = true;
}

void TStageHandlers::OnCheckValueRequest(const std::string &p) {
  const uint8_t method = PayloadU8(p, 0);
  if (zu_MsgSender)
    zu_MsgSender->SendDataChecksum(method, DataFileChecksums(method));
}

void TStageHandlers::OnMapShow(const std::string &p) {
  const uint8_t sub = PayloadU8(p, 0);
  if (!zu_MapCtrl)
    return;
  Tzu_MapCtrl &view = *zu_MapCtrl;
  view.FireworkPattern = 0;
  const auto showFromStart = [&view] {
    view.ShowRunning = 1;
    view.ShowStep = 0;
  };
  switch (sub) {
  case 1: {
    const int32_t x = PayloadI32(p, 1), y = PayloadI32(p, 5);
    const uint8_t kind = PayloadU8(p, 9), spread = PayloadU8(p, 10);
    if (!IsMapPixelInRange(x, y))
      break;
    view.ShowRunning = 1;
    view.ShowStep = 1000;
    view.StartFireworks(x - view.ViewX, y - view.ViewY, kind, spread);
    break;
  }
  case 2: {
    const int32_t x = PayloadI32(p, 1), y = PayloadI32(p, 5);
    const uint8_t colour = PayloadU8(p, 9);
    PayloadU8(p, 10);
    PlaceTextFirework(1, x, y, p.substr(11), colour);
    break;
  }
  case 3:
    if (const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr)
      PlaceTextFirework(2, own->GetX(), own->GetY(), p.substr(1), 5);
    break;
  case 4:
    showFromStart();
    break;
  case 5:
    view.FireworkPattern = PayloadU8(p, 10);
    showFromStart();
    break;
  case 6:
    view.FireworkPattern = static_cast<uint8_t>(1 + Random(3));
    showFromStart();
    break;
  default:
    break;
  }
}

void RegisterMapShowHandlers(TMessageTable &table) {
  table.Register(177, "OnMapShow", &TStageHandlers::OnMapShow);
  table.Register(57, "OnTopTenBoard", &TStageHandlers::OnTopTenBoard);
  table.Register(139, "OnRestPrice", &TStageHandlers::OnRestPrice);
  table.Register(142, "OnCheckValueRequest", &TStageHandlers::OnCheckValueRequest);
  // The bounty list, the game masters online and the mentor list.
  for (uint8_t id : {uint8_t{115}, uint8_t{121}, uint8_t{144}})
    table.Register(id, "OpenListWindowForReply", [](TStageHandlers &, uint8_t source, const std::string &p) {
      OpenListWindowForReply(source, 0, p);
    });
}

} // namespace zu
