// The martial-arts tournament as the server would run it, for every account
// (the "orgwar" account's own feature answers its schedule queries first):
// a sign-up (155/1) is answered with a competition account and a password
// made for it (169/1; the transcript withholds them); the schedule queries
// (155/3: class, kind 1 the own schedule, 2 a player's next match and 4 a
// player's results with the name, 3 the last eight) with the sample
// tournament's answers (169/5); the past editions (155/4: edition, class)
// with the ranking of the edition asked, the latest for 0 (169/6).
#include <cstring>
#include <random>
#include <string>

#include "devgate/feature.h"
#include "devgate/wire.h"

namespace devgate {

namespace {

constexpr uint16_t kEditionsHeld = 3;
// Days from 30 December 1899: the twentieth of December 2026, noon, and the
// next day's afternoon.
constexpr double kFirstMatch = 46376.5, kSecondMatch = 46377.625;

std::string DateTime(double days) {
  std::string s(8, '\0');
  std::memcpy(s.data(), &days, 8);
  return s;
}

std::string Field(std::string text) {
  text.resize(10, ' ');
  return text;
}

// A competition password of ten letters and digits, made for the sign-up.
std::string CompetitionPassword() {
  static const char kChars[] = "abcdefghjkmnpqrstuvwxyz23456789";
  std::random_device device;
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kChars - 2);
  std::string p;
  for (int i = 0; i < 10; ++i)
    p += kChars[pick(device)];
  return p;
}

bool Tournament(Session &s, Request &r) {
  if (r.sub == 1) {
    s.Log("tournament: signed up");
    s.Send(169, U8(1) + Field("BW" + std::to_string(s.roleId)) + Field(CompetitionPassword()));
    return true;
  }
  if (r.sub == 3 && r.bytes.size() >= 4 && !Starts(s, "orgwar")) {
    const uint8_t kind = Byte(r, 3);
    const std::string name = r.bytes.substr(4);
    s.Log("tournament: class " + std::to_string(Byte(r, 2)) + " query " + std::to_string(kind) +
          (name.empty() ? "" : " " + name));
    std::string answer = U8(5) + U8(0) + U8(kind);
    if (kind == 1)
      answer += Str8("青衫客") + DateTime(kFirstMatch) + DateTime(0) + DateTime(kSecondMatch);
    else if (kind == 2)
      // The opponent is 行者, or 青衫客 for 行者 himself: nobody meets
      // himself in a match.
      answer += Str8(name) + DateTime(kFirstMatch) + (name == "行者" ? "青衫客" : "行者");
    else if (kind == 3)
      for (const char *n : {"青衫客", "行者", "剑客", "药师", "渔娘", "镖头", "说书人", "少侠"})
        answer += Str8(n);
    else if (kind == 4)
      answer += Str8(name) + U8(3) + U8(1) + U8(2) + U8(1);
    else
      answer = U8(5) + U8(0) + U8(0);
    s.Send(169, answer);
    return true;
  }
  if (r.sub == 4 && r.bytes.size() >= 4) {
    uint16_t edition = Word(r, 2);
    s.Log("tournament: edition " + std::to_string(edition));
    if (edition == 0)
      edition = kEditionsHeld;
    std::string answer = U8(6) + U16(kEditionsHeld) + U16(edition);
    if (edition <= kEditionsHeld)
      for (const char *n : {"青衫客", "行者", "剑客", "药师"})
        answer += Str8(n);
    s.Send(169, answer);
    return true;
  }
  return false;
}

} // namespace

DEVGATE_FEATURE(TournamentHost) { OnRequest(155, Tournament); }

} // namespace devgate
