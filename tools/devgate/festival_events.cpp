// The festival events of the sample world, by account name:
// Each starts when the client has answered the town's scene-ready message.
// - "quizzer": the ten-question quiz (181 sub-code 15); the answers
//   (request 148/14) are logged.
// - "lanterns": the character is moved to the lantern map 2808; once that
//   stands, the riddle event starts (181/17, 19) with riddles 1..20; a lantern asked for
//   (148/15) gets its riddle (181/22) with the right answer in slot 1, and
//   an answer (148/16) is logged and judged by the client's row rule: the
//   right row closes the lantern with the own character as the winner
//   (181/24 result 1, 181/23), a wrong one is told so (181/24 result 0)
//   and a given-up or timed-out riddle (row 0) leaves the lantern open.
// - "giftburst": a burst of twelve gifts over the town square (184/4).
// - "fireshow": a text firework over the square (177/2) and a gift burst.
// - "clanwar": the clan battle's match list (50/31) with a match the own
//   character opened, unasked; the clan battle's requests are answered for
//   every account (famous_fight.cpp).
// - "qcontest": a question of the quiz contest (50/12); an answer (49/9) is
//   judged (50/13) and answered with the results (50/14). The score query
//   of the command menu (49/10) is answered with twelve questions answered
//   and 350 points (50/15); a prize exchange (49/11) is written down.
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/messages.h"
#include "devgate/wire.h"
#include "devgate/world.h"
#include "features/lottery/quiz_answer_row.h"

namespace devgate {

namespace {

constexpr uint16_t kLanternMap = 2808;
constexpr uint16_t kLanternPrize = 10001;

// Twelve gifts in a ring around the square; mode 1 flies them in from above.
std::string GiftBurst() {
  std::string p(1, '\4');
  p += '\1';
  for (int i = 0; i < 12; ++i) {
    zu::PutU16LE(p, static_cast<uint16_t>(10001 + i % 3));
    zu::PutU16LE(p, static_cast<uint16_t>(kSampleTownX - 150 + 30 * (i % 6) + 10 * (i / 6)));
    zu::PutU16LE(p, static_cast<uint16_t>(kSampleTownY + 40 + 40 * (i / 6)));
  }
  return p;
}

// How far the events of a session have come: each starts once the client
// answers a scene-ready message, so nothing it sends races the loading of
// the map it is meant for.
struct FestivalState {
  bool started = false;     // the town stood: the account's event began
  bool riddlesSent = false; // the lantern map stood: its riddles were sent
  // The seed of the riddles' answer rows: the own character's maximum
  // vitals as the role block gave them (精, 气 and 神).
  int64_t riddleSeed = 0;
};

// The right answer's slot code in every riddle the sample asks.
constexpr uint8_t kRiddleSlot = 1;

void StartEvents(Session &s) {
  FestivalState &state = s.State<FestivalState>();
  if (state.started) {
    // The lantern map stands: the riddle event starts on it.
    if (Starts(s, "lanterns") && !state.riddlesSent) {
      state.riddlesSent = true;
      s.Send(181, std::string(1, '\x11'));
      std::string riddles(1, '\x13');
      for (uint16_t r = 1; r <= 20; ++r)
        zu::PutU16LE(riddles, r);
      s.Send(181, riddles);
    }
    return;
  }
  state.started = true;
  if (Starts(s, "quizzer")) {
    s.Log("festival: the ten-question quiz");
    s.Send(181, std::string("\x0F\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A", 11));
  } else if (Starts(s, "lanterns")) {
    s.Log("festival: the lantern riddles");
    const std::string change = SceneChange(kLanternMap, 560, 700);
    s.Send(8, change);
    s.Send(49, "");
  } else if (Starts(s, "giftburst")) {
    s.Log("festival: a gift burst");
    s.Send(184, GiftBurst());
  } else if (Starts(s, "clanwar")) {
    s.Log("festival: the clan battle's matches");
    std::string list(1, '\x1F');
    for (uint8_t match : {2, 5}) {
      list += static_cast<char>(match);
      zu::PutI32LE(list, match == 2 ? s.roleId : 0);
      list += std::string{'\1', '\2', '\0'};
      list += static_cast<char>(match == 5 ? 1 : 0);
    }
    s.Send(50, list);
  } else if (Starts(s, "qcontest")) {
    s.Log("festival: the quiz contest");
    std::string q(1, '\x0C');
    for (const char *text : {"元宵节吃什么？", "汤圆", "粽子", "月饼", "饺子"}) {
      q += static_cast<char>(std::string(text).size());
      q += text;
    }
    s.Send(50, q);
  } else if (Starts(s, "fireshow")) {
    s.Log("festival: a text firework and a gift burst");
    s.Send(177, TextFirework(kSampleTownX, kSampleTownY + 60, 2, "元宵快乐"));
    s.Send(184, GiftBurst());
  }
}

// Request 148: 14 the quiz's answers, 15 a lantern asked for, 16 a riddle's
// answer.
bool FestivalRequest(Session &s, Request &r) {
  if (r.sub == 14) {
    s.Log("quiz answers " + UpperHex(r.bytes.substr(2)));
    return true;
  }
  if (r.sub == 15 && r.bytes.size() >= 3) {
    const uint8_t lantern = static_cast<uint8_t>(r.bytes[2]);
    s.Log("lantern " + std::to_string(lantern) + " asked");
    std::string riddle(1, '\x16');
    riddle += static_cast<char>(lantern);
    riddle += static_cast<char>(kRiddleSlot);
    s.Send(181, riddle);
    return true;
  }
  if (r.sub == 16 && r.bytes.size() >= 4) {
    const uint8_t lantern = static_cast<uint8_t>(r.bytes[2]), row = static_cast<uint8_t>(r.bytes[3]);
    s.Log("lantern " + std::to_string(lantern) + " answered " + std::to_string(row));
    // Given up or run out of time: the lantern stays for another guess.
    if (row == 0)
      return true;
    const bool right = row == zu::QuizAnswerRow(s.State<FestivalState>().riddleSeed, kRiddleSlot);
    s.Send(181, std::string("\x18") + static_cast<char>(right ? 1 : 0));
    if (!right)
      return true;
    std::string won(1, '\x17');
    won += static_cast<char>(lantern);
    zu::PutI32LE(won, s.roleId);
    zu::PutU16LE(won, kLanternPrize);
    s.Send(181, won);
    return true;
  }
  return false;
}

// Request 49: 9 a contest answer, 10 the contest score, 11 its prize
// exchange.
bool EventRequest(Session &s, Request &r) {
  if (r.sub == 9 && r.bytes.size() >= 3 && Starts(s, "qcontest")) {
    const uint8_t answer = static_cast<uint8_t>(r.bytes[2]);
    s.Log("contest answer " + std::to_string(answer));
    s.Send(50, std::string{'\x0D', static_cast<char>(answer == 1 ? 1 : 2)});
    std::string results(1, '\x0E');
    zu::PutU16LE(results, answer == 1 ? 1 : 0);
    zu::PutU16LE(results, answer == 1 ? 0 : 1);
    zu::PutI32LE(results, 7);
    zu::PutI32LE(results, 0);
    s.Send(50, results);
    return true;
  }
  if (r.sub == 10 && Starts(s, "qcontest")) {
    std::string score(1, '\x0F');
    zu::PutI32LE(score, 12);
    zu::PutI32LE(score, 350);
    s.Send(50, score);
    return true;
  }
  if (r.sub == 11 && r.bytes.size() >= 6 && Starts(s, "qcontest")) {
    const auto word = [&](std::size_t at) {
      return static_cast<uint8_t>(r.bytes[at]) | static_cast<uint8_t>(r.bytes[at + 1]) << 8;
    };
    s.Log("contest prize exchange: price " + std::to_string(word(2)) + " count " + std::to_string(word(4)));
    return true;
  }
  return false;
}

} // namespace

DEVGATE_FEATURE(FestivalEvents) {
  OnRoleBlock([](Session &s, std::string &block) {
    if (block.size() >= 14)
      s.State<FestivalState>().riddleSeed = static_cast<int64_t>(zu::GetU16LE(block.data())) +
                                            static_cast<int32_t>(zu::GetU32LE(block.data() + 4)) +
                                            zu::GetU16LE(block.data() + 12);
  });
  OnSceneReadyAnswered(StartEvents);
  OnRequest(148, FestivalRequest);
  OnRequest(49, EventRequest);
}

} // namespace devgate
