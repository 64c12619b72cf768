/*
 * Gives the table games one place for what they share, read from the scene controller, the player
 * manager and the menu handler. These globals are tested on use, so a missing one yields 0, an
 * empty value or no action. A table ends through LeaveTable, and its objects go through
 * RetireTableObject into a list that DropRetiredTableObjects empties later, once no call into them
 * is still running.
 */
#include "games/table/table_common.h"

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/pstring.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/wkit/tw_sgame.h"
#include "net/requests/zu_msgsender.h"
#include "res/zu_graph.h"
#include "scene/zu_scene.h"
#include "text/zu_tpu_chin.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"

namespace zu {

std::unique_ptr<TW_SGameMsgForm> SGameMsgForm;

uint8_t TableNumber() { return zu_SceneCtrl ? zu_SceneCtrl->gameTableNumber : 0; }

// Returns a reference, so the case without a scene needs an empty list that outlives the call;
// hence the static.
const std::vector<int32_t> &TableSeats() {
  static const std::vector<int32_t> none;
  return zu_SceneCtrl ? zu_SceneCtrl->TableSeats : none;
}

uint8_t TableTimeValue() { return zu_SceneCtrl ? zu_SceneCtrl->TableTimeValue : 0; }

std::string StakeCurrencyName() {
  const uint8_t kind = zu_SceneCtrl ? zu_SceneCtrl->TableStakeKind : 0;
  if (kind <= 1)
    return "澜屿币";
  if (kind == 2)
    return "娱乐币";
  return "";
}

std::string KnownPlayerName(int32_t roleId) {
  const Tzu_Player *p = zu_PlayerManager ? zu_PlayerManager->FindPlayer(roleId) : nullptr;
  return p ? p->GetName() : std::string();
}

uint8_t KnownPlayerLook(int32_t roleId) {
  const Tzu_Player *p = zu_PlayerManager ? zu_PlayerManager->FindPlayer(roleId) : nullptr;
  return p ? p->look : 0;
}

// The number in the name counts from 1 within its range: look 12 gives 12 - 10 = 2, "bman02", and
// look 130 gives 130 - 127 = 3, "woman03".
std::string PortraitEntry(uint8_t look) {
  if (look >= 1 && look <= 4)
    return Format("man%.2d", look);
  if (look >= 11 && look <= 14)
    return Format("bman%.2d", look - 10);
  if (look >= 128 && look <= 132)
    return Format("woman%.2d", look - 127);
  if (look >= 138 && look <= 142)
    return Format("bwoman%.2d", look - 137);
  return "";
}

void DrawTableText(uint8_t font, int32_t x, int32_t y, uint8_t style, uint16_t colour, uint16_t back, int32_t maxWidth,
                   int32_t lineHeight, const std::string &text, bool transparent) {
  Tzu_PlainPic *work = SGameWorkPicture();
  if (!work || !TextRenderer || text.empty())
    return;
  if (font == 2)
    TextRenderer->DrawTextLargeToPicture(x, y, style, colour, back, maxWidth, lineHeight, text, *work, transparent);
  else
    TextRenderer->DrawTextToPicture(x, y, style, colour, back, maxWidth, lineHeight, text, *work, transparent);
}

void DrawTableTooltip(int32_t x, int32_t y, const std::string &text) {
  // Reckons 8 pixels for a byte of text plus 4 for the margins. Five bytes give 44, so a tooltip
  // asked for at x = 780 would end at 824 and is moved to 756.
  const int32_t w = 8 * static_cast<int32_t>(text.size()) + 4;
  const int32_t left = x + w > 800 ? 800 - w : x;
  DrawTableText(0, left + 2, y + 2, 0, 0x0841, 0xFFE0, w, 19, text, false);
}

bool MouseResting() { return zu_MenuHandler && TicksBetween(zu_MenuHandler->LastMoveTime, zu_NowTime) > 400; }
int32_t TableMouseX() { return zu_MenuHandler ? zu_MenuHandler->MouseX : 0; }
int32_t TableMouseY() { return zu_MenuHandler ? zu_MenuHandler->MouseY : 0; }

void SendLeaveTable() {
  if (zu_MsgSender)
    zu_MsgSender->SendCategory152Command(0xBE, std::string{static_cast<char>(TableNumber()), '\x03'});
}

// The braces build the string from a list of two characters, so the zero byte is kept; a plain
// "\x05\x00" literal would end at it.
void SendLeaveNotice() {
  if (zu_MsgSender)
    zu_MsgSender->SendCategory152Command(0x16, std::string{'\x05', '\x00'});
}

void LeaveTable() {
  SendLeaveTable();
  SendLeaveNotice();
  if (zu_SceneCtrl)
    zu_SceneCtrl->EndMiniGame();
}

namespace {
// Never destroyed: retired objects may outlive the windows they forget
// themselves in, so they are freed only by DropRetiredTableObjects.
std::vector<std::shared_ptr<void>> &Retired() {
  static auto *list = new std::vector<std::shared_ptr<void>>();
  return *list;
}
} // namespace

// A shared_ptr<void> remembers how to destroy the type it was made from, so tables and windows of
// different classes can share one list.
void RetireTableObject(std::shared_ptr<void> object) {
  if (object)
    Retired().push_back(std::move(object));
}

// The list is swapped out before anything is destroyed. A destructor that retires another object
// then adds to the fresh list, not to the one being torn down.
void DropRetiredTableObjects() {
  std::vector<std::shared_ptr<void>> dropped;
  dropped.swap(Retired());
}

void ShowPlayerOut(const std::string &name, uint8_t reason) {
  if (reason == 1)
    SystemNote(name + "筹码不足，无法进行游戏...");
  else if (reason == 2)
    SystemNote(name + "离开游戏");
  else
    SystemNote(name);
}

// Two passes keep the own questions ahead of the opponent's. With equal statuses a matching entry
// is asked twice, once with each text.
void AskGameOverQuestions(std::span<const TGameOverQuestion> questions, uint8_t ownStatus, uint8_t opponentStatus,
                          const std::function<void(const char *)> &ask) {
  for (const TGameOverQuestion &q : questions)
    if (q.status == ownStatus)
      ask(q.own);
  for (const TGameOverQuestion &q : questions)
    if (q.status == opponentStatus)
      ask(q.opponent);
}

} // namespace zu
