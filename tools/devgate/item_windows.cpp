// The item windows' sample: accounts whose name starts with "elixir" get a
// wood elixir, a self-study token, a calm bead and the strengthening aid
// (62803, which makes the elixir window the full one once the bag has been
// opened) once the town stands, then a quiz question (189/66, question 26 with the bonus) whose
// text offers its three choices; the first answer said in the chat within the
// banner's five seconds is judged with a system notice (20/3). The
// gateway keeps their inner elixir and answers its requests (49/175) with
// the messages 189/69 as the server would; the offline self-study choice
// (49/168) is answered with 189/61. They keep two guardian gods (169/183)
// whose lists (49/172) the gateway notes. Their character has 500 learning
// points (学识, attribute 41, told in 123) to train the elixir's level with;
// a training spends the points it raised the level by. Their character is
// seasoned enough for the token's offline practice of its blade art: basic
// blade 40 and the combat experience of a practised fighter (role block).
#include <algorithm>
#include <array>
#include <bit>
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/wire.h"
#include "net/netcommon.h"

namespace devgate {

namespace {

struct Elixir {
  uint8_t element = 2;
  uint16_t level = 950;
  uint8_t bonus = 59;
  int32_t value = 4990000;
  uint8_t gathered = 0;
  uint8_t strengthen = 3;
  // The learning points that train the level.
  int32_t learningPoints = 500;
};

// Message 123: the learning points (attribute 41) as a value40.
std::string LearningPointsMessage(const Elixir &e) { return std::string(1, '\x29') + zu::Int5ToStr(e.learningPoints); }

bool ElixirAccount(const Session &s) { return s.account.rfind("elixir", 0) == 0; }

// The question carries its choices in its text, on the banner's one line
// (38 bytes with the client's "Q:"), clear of its countdown.
constexpr char kElixirQuizText[] = "刀伤敷哪味药? A.当归 B.砒霜 C.断肠草";

// Whether the quiz question takes an answer now.
struct ElixirQuiz {
  bool open = false;
};

// A line said nearby (request 4: a count of ids, the ids, the item links,
// the text) while the question is open: the first one is judged.
bool QuizAnswer(Session &s, Request &r) {
  ElixirQuiz &quiz = s.State<ElixirQuiz>();
  if (!ElixirAccount(s) || !quiz.open)
    return false;
  std::size_t at = 2 + 4u * Byte(r, 1);
  if (at >= r.bytes.size())
    return false;
  at += 1 + 5u * Byte(r, at);
  if (at > r.bytes.size())
    return false;
  const std::string said = r.bytes.substr(at);
  quiz.open = false;
  const bool right = said == "A" || said == "a" || said == "A.当归" || said == "当归";
  s.Log("quiz answer: " + said + (right ? " (right)" : " (wrong)"));
  s.Send(20, std::string{'\x03'} + (right ? "答对了!获得名声100 江湖历练100" : "答错了,正确答案是A.当归"));
  return false;
}

std::string Msg69(uint8_t code, const std::string &rest) { return std::string{'\x45', static_cast<char>(code)} + rest; }

std::string StateRecord(const Elixir &e) {
  std::string r(29, '\0');
  r[4] = static_cast<char>(e.element);
  zu::SetU16LE(&r[5], e.level);
  r[7] = static_cast<char>(e.bonus);
  zu::SetU32LE(&r[8], static_cast<uint32_t>(e.value));
  r[12] = static_cast<char>(e.gathered);
  r[17] = static_cast<char>(e.strengthen);
  return r;
}

// The role block's basic blade (the first of the fifteen basic arts, a
// level u16 and an experience i32 each) and combat experience: the
// town's blade art (level 12) passes the self-study's base-art test (level
// / 3 at most half the basic art's) and its experience test (level² x 5).
void SeasonStudent(Session &s, std::string &block) {
  if (!ElixirAccount(s) || block.size() < 219)
    return;
  zu::SetU32LE(&block[42], 800000);
  zu::SetU16LE(&block[213], 40);
  zu::SetU32LE(&block[215], 4000);
}

void GiveItems(Session &s) {
  if (!ElixirAccount(s))
    return;
  std::string items;
  for (uint16_t id : {37310, 37368, 37534, 62803}) {
    zu::PutU16LE(items, id);
    zu::PutU16LE(items, 1);
    items += '\0';
  }
  s.Send(36, std::string(9, '\0') + items);
  s.Send(123, LearningPointsMessage(s.State<Elixir>()));
  std::string quiz = "\x42";
  zu::PutU16LE(quiz, 26);
  quiz += '\1';
  quiz += kElixirQuizText;
  s.Send(189, quiz);
  s.State<ElixirQuiz>().open = true;
  // The banner counts five seconds; an answer in flight a moment longer
  // still counts.
  s.After(6000, [](Session &q) { q.State<ElixirQuiz>().open = false; });
  // Two guardian gods (169/183): the rain god of level 3 with a devotion of
  // 60, and the earth god enshrined until a day in 2026.
  std::string gods{'\xb7'};
  for (const auto &[kind, level, devotion, ritual] :
       {std::array<double, 4>{2, 3, 60, 0}, std::array<double, 4>{6, 10, 95, 46368.5}}) {
    std::string god(24, '\0');
    god[0] = static_cast<char>(kind);
    god[1] = static_cast<char>(level);
    god[9] = static_cast<char>(devotion);
    std::string time;
    zu::PutU64LE(time, std::bit_cast<uint64_t>(ritual));
    god.replace(12, 8, time);
    gods += god;
  }
  s.Send(169, gods);
}

bool Answer(Session &s, Request &r) {
  if (!ElixirAccount(s))
    return false;
  if (r.sub == 168) {
    s.Log("offline self-study: art " + std::to_string(Word(r, 2)));
    s.Send(189, std::string{'\x3d', '\x01'});
    return true;
  }
  if (r.sub == 172) {
    // The guardian-god lists: an offering (37284) or a level (37338).
    s.Log("guardian god: item " + std::to_string(Word(r, 2)) + " slot " + std::to_string(Byte(r, 4)));
    return true;
  }
  if (r.sub != 175)
    return false;
  Elixir &e = s.State<Elixir>();
  std::string word;
  switch (Byte(r, 2)) {
  case 2:
    break;
  case 3: {
    const int32_t points = std::min<int32_t>(Word(r, 3), e.learningPoints);
    e.level = static_cast<uint16_t>(e.level + points);
    e.learningPoints -= points;
    zu::PutU16LE(word, e.level);
    s.Send(189, Msg69(3, word));
    s.Send(123, LearningPointsMessage(e));
    return true;
  }
  case 4:
    e.value += Word(r, 3);
    zu::PutI32LE(word, e.value);
    s.Send(189, Msg69(4, word));
    return true;
  case 5:
  case 6:
    e.gathered = Byte(r, 2) == 5 ? 1 : 0;
    break;
  case 8:
    e.strengthen = static_cast<uint8_t>(e.strengthen < 12 ? e.strengthen + 1 : 12);
    s.Send(189, Msg69(8, std::string{'\x01', static_cast<char>(e.strengthen)}));
    return true;
  default:
    return false;
  }
  s.Send(189, Msg69(2, StateRecord(e)));
  return true;
}

} // namespace

DEVGATE_FEATURE(ItemWindows) {
  OnRoleBlock(SeasonStudent);
  OnFirstSceneReady(GiveItems);
  OnRequest(49, Answer);
  OnRequest(4, QuizAnswer);
}

} // namespace devgate
