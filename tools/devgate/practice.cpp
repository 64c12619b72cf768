// Self-practice and the client's two answers.
// - "practiser": once the scene stands the gateway asks the client for its
//   challenge answer (188 sub-code 97) and its client code (189 sub-code
//   38); the answers (request 37, request 61 sub-code 7) are compared with
//   the values the gateway was started with and the transcript says whether
//   they match (the values themselves are never written down).
//   Then the role learns the breathing art 1203 (170), has the basic
//   inner force (112 for art 8006) and the art in its inner-force slot (110),
//   learning points, energy and combat experience (123). Every practice
//   request (99) is answered with a step (112: level + 1, proficiency + 25);
//   the third request ends the practice (181 sub-code 4).
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/gateway.h"
#include "devgate/wire.h"

namespace devgate {

namespace {

constexpr uint16_t kBreathingArt = 1203;

struct PracticeState {
  uint16_t level = 10;
  int32_t proficiency = 100;
  int requests = 0;
};

// One attribute record of message 123: the code and the value in the
// client's five-byte integer form (a sign flag and four bytes).
std::string PracticeAttribute(uint8_t code, int32_t value) {
  return std::string(1, static_cast<char>(code)) + zu::Int5ToStr(value);
}

// The step message: learning points, energy, art, level, proficiency.
std::string Step(uint16_t art, uint16_t level, int32_t proficiency) {
  std::string p = U16(90) + U16(200) + U16(art) + U16(level);
  zu::PutI32LE(p, proficiency);
  return p;
}

void AskAnswers(Session &s) {
  s.Send(188, std::string(1, '\x61'));
  s.Send(189, std::string(1, '\x26'));
}

void StartPractiser(Session &s) {
  if (s.account.rfind("practiser", 0) != 0)
    return;
  AskAnswers(s);
  PracticeState &st = s.State<PracticeState>();
  std::string table = U16(kBreathingArt) + U16(st.level);
  zu::PutI32LE(table, st.proficiency);
  // After the sample role's own arts table, which the world entry sends:
  // this one takes its place.
  s.AfterSent(170, [table](Session &t) {
    t.Send(170, table);
    t.Send(112, Step(8006, 50, 500));
    t.Send(123, PracticeAttribute(40, 90) + PracticeAttribute(22, 200) + PracticeAttribute(21, 300) +
                    PracticeAttribute(43, 99999));
    // The art takes the inner-force slot of the equipped arts.
    t.Send(110, std::string(1, '\x05') + U16(kBreathingArt));
    t.Log("practice: role ready");
  });
}

bool ChallengeAnswer(Session &s, Request &r) {
  const Options &o = s.gateway->options();
  const bool ok = r.bytes.size() == 5 && zu::GetU32LE(r.bytes.data() + 1) == o.challengeAnswer;
  s.Log(std::string("answers: challenge answer ") + (ok ? "matches" : "differs"));
  return true;
}

bool ClientCode(Session &s, Request &r) {
  if (r.sub != 7)
    return false;
  std::string code = s.gateway->options().clientCode.substr(0, 7);
  code.resize(7, '\0');
  const bool ok = r.bytes.size() == 15 && r.bytes.substr(2, 7) == code && r.bytes.substr(9) == std::string(6, '\0');
  s.Log(std::string("answers: client code ") + (ok ? "matches" : "differs"));
  return true;
}

bool Practise(Session &s, Request &r) {
  if (s.account.rfind("practiser", 0) != 0 || r.bytes.size() < 3)
    return false;
  const uint16_t art = zu::GetU16LE(r.bytes.data() + 1);
  PracticeState &st = s.State<PracticeState>();
  ++st.requests;
  st.level = static_cast<uint16_t>(st.level + 1);
  st.proficiency += 25;
  s.Log("practice: request " + std::to_string(st.requests) + " for art " + std::to_string(art));
  s.Send(112, Step(art, st.level, st.proficiency));
  if (st.requests == 3) {
    s.Send(181, std::string(1, '\x04'));
    s.Log("practice: ended");
  }
  return true;
}

} // namespace

DEVGATE_FEATURE(Practice) {
  OnSceneReadyAnswered(StartPractiser);
  OnRequest(37, ChallengeAnswer);
  OnRequest(61, ClientCode);
  OnRequest(99, Practise);
}

} // namespace devgate
