// Chat lines and notices of the sample world: after world entry a player
// nearby becomes known, says a line on each channel, a trade line and the
// notices of the day follow, and the player takes a nickname and waves.
// The drinking match's account hears none of it: the chat window shows its
// lines over the match, right where the rival's gauge stands.
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/messages.h"
#include "devgate/registries.h"

namespace devgate {

namespace {

constexpr int32_t kSpeaker = 20002; // "青衫客" of the people on the map
constexpr uint32_t kFirstLineMs = 1500;

// Message 4: channel, sender, no item links, text.
std::string ChatLine(uint8_t channel, int32_t sender, const std::string &text) {
  std::string p(1, static_cast<char>(channel));
  zu::PutI32LE(p, sender);
  p += '\0';
  return p + text;
}

void Talk(Session &s) {
  if (Starts(s, "contest"))
    return;
  uint32_t at = kFirstLineMs;
  auto next = [&](uint8_t id, const std::string &payload) {
    s.SendAfter(at, id, payload);
    at += 150;
  };
  // The speaker's record carries what the town's registry told of him (his
  // school, organisation and party, and for the head of 白虎堂 that he is
  // one of its officers): a bare record would take them all away.
  next(64, TownPersonRecord(s, kSpeaker));
  const struct {
    uint8_t channel;
    const char *text;
  } lines[] = {{1, "各位好"},   {2, "天下太平"}, {3, "悄悄话"},   {4, "师门集合"},
               {5, "帮会议事"}, {6, "队伍出发"}, {7, "天气不错"}, {8, "收购药材"}};
  for (const auto &l : lines)
    next(4, ChatLine(l.channel, kSpeaker, l.text));
  next(4, ChatLine(1, 100, "欢迎来到蓝屿"));
  next(120, "上好铁剑一把");
  next(20, Notice(1, "今日双倍经验"));
  next(20, Notice(3, "系统存档中....请稍待..."));
  next(20, Notice(3, "系统存档结束"));
  next(20, Notice(13, "春风送暖"));
  // The nickname stays his: the appearance records that show him again
  // after a change of map carry it.
  s.After(at, [](Session &t) {
    std::string nick;
    zu::PutI32LE(nick, kSpeaker);
    TakeTownNickname(t, kSpeaker, "剑客");
    t.Send(21, nick + "剑客");
  });
  at += 150;
  std::string wave;
  zu::PutI32LE(wave, kSpeaker);
  zu::PutI32LE(wave, s.roleId);
  wave += '\3';
  next(19, wave);
}

} // namespace

DEVGATE_FEATURE(ChatLines) { OnWorldEntered(Talk); }

} // namespace devgate
