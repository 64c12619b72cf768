// Festival sub-codes: message 184 starts a gift burst (4), opens the
// festival quizzes (96, 174, 182, 184) and reports a quiz verdict (97);
// message 188 sub-code 77 with the byte 2 ends the lantern-riddle event;
// message 50 sub-code 86 shows a page of the leader contest in the popup,
// its sub-codes 12 to 15 and 45 the quiz contest, and its sub-codes 31 to
// 37 the clan battle's windows.
#include <cstring>

#include "base/le.h"
#include "base/pstring.h"
#include "dispatch/events/zu_festival_messages.h"
#include "dispatch/zu_handler_families.h"
#include "features/events/tvex_famousfight.h"
#include "features/events/tvex_pop_5.h"
#include "features/events/tvex_stitchqa.h"
#include "features/lottery/trav_festivalgames.h"
#include "hud/chat/tzu_noteform.h"
#include "net/zu_payload.h"
#include "scene/zu_scene.h"
#include "world/map/trav_cashgift.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// The gift burst's mode byte and its 6-byte records (item, drop x, drop y);
// a trailing partial record is ignored, and more than a burst holds are cut.
void OnGiftBurst(const std::string &p) {
  const uint8_t mode = PayloadU8(p, 1);
  std::vector<TCashGiftRecord> records;
  for (std::size_t at = 2; at + 6 <= p.size() && records.size() < TRav_LetCashGift::kMaxGifts; at += 6)
    records.push_back({PayloadU16(p, at), PayloadU16(p, at + 2), PayloadU16(p, at + 4)});
  StartCashGiftBurst(mode, records);
}

// Entries of a length byte and that many bytes, from `at` while whole.
std::vector<std::string> LengthPrefixedTexts(const std::string &p, std::size_t at) {
  std::vector<std::string> texts;
  while (at < p.size()) {
    const std::size_t n = static_cast<uint8_t>(p[at]);
    if (at + 1 + n > p.size())
      break;
    texts.push_back(p.substr(at + 1, n));
    at += 1 + n;
  }
  return texts;
}

// The page byte 0..4 selects the popup's kind 251..255; pages 1 to 3 carry
// the next match, the eight best and the results of past editions.
void OnContestPage(const std::string &p) {
  const uint8_t page = PayloadU8(p, 1);
  if (page > 4)
    return;
  std::vector<std::string> lines;
  std::string when;
  uint16_t held = 0, listed = 0;
  if (page == 1) {
    const uint64_t bits = GetU64LE(PayloadBytes(p, 2, 8).data());
    double dateTime = 0;
    static_assert(sizeof dateTime == sizeof bits);
    std::memcpy(&dateTime, &bits, sizeof dateTime);
    when = Tvex_Pop_5::FormatMatchTime(dateTime);
    lines.push_back(p.substr(10));
  } else if (page == 2) {
    lines = LengthPrefixedTexts(p, 2);
  } else if (page == 3) {
    held = PayloadU16(p, 2);
    listed = PayloadU16(p, 4);
    lines.push_back("比赛已举办 " + IntToStr(held) + " 届");
    lines.push_back(" 第 " + IntToStr(listed) + " 届 比赛成绩");
    int32_t k = 0;
    for (const std::string &entry : LengthPrefixedTexts(p, 6))
      lines.push_back("   " + IntToStr(++k) + " " + entry);
  }
  Tvex_Pop_5 *pop = OpenPop5(0, 251 + page, true);
  if (!pop)
    return;
  pop->PageLines = std::move(lines);
  pop->DateTimeText = when;
  if (page == 3) {
    pop->EditionsHeld = held;
    pop->EditionListed = listed;
  }
}

// The quiz contest (sub-codes 12 to 15 and 45).
bool OnQuizContest(uint8_t sub, const std::string &p) {
  switch (sub) {
  case 12:
    ShowContestQuestion(p.substr(1));
    return true;
  case 13: {
    const uint8_t result = PayloadU8(p, 1);
    if (result == 1)
      SystemNote("答对了");
    else if (result == 2)
      SystemNote("答错了");
    return true;
  }
  case 14:
    ShowContestResults(PayloadU16(p, 1), PayloadU16(p, 3), PayloadI32(p, 5));
    return true;
  case 15:
    ShowContestScore(PayloadI32(p, 1), PayloadI32(p, 5));
    return true;
  case 45: {
    const uint8_t flag = PayloadU8(p, 1);
    const uint16_t scene = zu_SceneCtrl ? zu_SceneCtrl->SceneNo : 0;
    if (!zu_Role)
      return true;
    if (flag == 1 && (scene == 1300 || scene == 2800 || scene == 3300 || scene == 8100))
      zu_Role->QuizChallenge = 1;
    else if (flag == 2)
      zu_Role->QuizChallenge = 0;
    return true;
  }
  default:
    return false;
  }
}

// The clan battle (sub-codes 31 to 37).
bool OnClanBattle(uint8_t sub, const std::string &p) {
  switch (sub) {
  case 31:
    OpenFamousMatchList(p.substr(1));
    return true;
  case 32: {
    const uint8_t result = PayloadU8(p, 1);
    if (result == 1)
      FamousMatchOpened(result, PayloadU8(p, 2), PayloadU16(p, 3));
    else
      FamousMatchOpened(result, 0, 0);
    return true;
  }
  case 33: {
    std::vector<std::pair<int32_t, uint8_t>> members;
    for (std::size_t at = 4; at + 5 <= p.size(); at += 5)
      members.emplace_back(PayloadI32(p, at), PayloadU8(p, at + 4));
    FamousMatchJoined(PayloadU8(p, 1), PayloadU16(p, 2), members);
    return true;
  }
  case 34: {
    const uint8_t result = PayloadU8(p, 1);
    if (result == 1)
      FamousMemberJoined(result, PayloadI32(p, 2), PayloadU8(p, 6));
    else
      FamousMemberJoined(result, 0, 0);
    return true;
  }
  case 35:
    FamousMemberLeft(PayloadI32(p, 1));
    return true;
  case 36:
    FamousFieldChanged(PayloadU16(p, 1));
    return true;
  case 37:
    FamousMatchClosed();
    return true;
  default:
    return false;
  }
}

} // namespace

bool HandleEventWindowReply50(uint8_t sub, const std::string &p) {
  if (sub == 86) {
    OnContestPage(p);
    return true;
  }
  return OnQuizContest(sub, p) || OnClanBattle(sub, p);
}

bool HandleFestivalMessage184(uint8_t sub, const std::string &p) {
  switch (sub) {
  case 4:
    OnGiftBurst(p);
    return true;
  case 96:
    OpenFestivalQuiz(3, p.substr(1));
    return true;
  case 97:
    SystemNote(PayloadU8(p, 1) == 1 ? "答对了" : "答错了");
    return true;
  case 174:
    OpenFestivalQuiz(5, p.substr(1));
    return true;
  case 182:
    OpenFestivalQuiz(6, p.substr(1));
    return true;
  case 184:
    OpenFestivalQuiz(7, p.substr(1));
    return true;
  default:
    return false;
  }
}

bool HandleFestivalMessage188(uint8_t sub, const std::string &p) {
  if (sub != 77)
    return false;
  if (PayloadU8(p, 1) == 2)
    TRav_GuessLightHandler::FreeAll();
  return true;
}

} // namespace zu
