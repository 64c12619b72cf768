#include "mkdata/arcade_hosts.h"

#include <string>

namespace zu::mkdata {

namespace {

// An NPC's game command (effect kind 18) with the game's number as its
// choice, which the scene controller runs as that game.
std::string HostGameCommand(int32_t game) {
  std::string s(1, '\x12');
  for (int i = 0; i < 4; ++i)
    s.push_back(static_cast<char>((static_cast<uint32_t>(game) >> (8 * i)) & 0xFF));
  return s;
}

} // namespace

void AddArcadeHosts(test::ScriptBuilder &script, int32_t events, int32_t effects,
                    std::vector<test::ObjectSpec> &objects) {
  const struct {
    int32_t game;
    const char *name;
  } hosts[] = {{23, "泥偶师傅"}, {31, "渡河老人"}, {30, "刺客教头"}, {29, "内功师傅"}, {21, "骰子庄家"},
               {22, "烧饼小贩"}, {11, "捕鱼老翁"}, {32, "画师"},     {12, "果农"},     {13, "养蜂人"}};
  uint16_t slot = static_cast<uint16_t>(objects.size());
  int32_t n = 0;
  for (const auto &h : hosts) {
    script.Event({}, {effects + n});
    script.Effect(HostGameCommand(h.game));
    // A row along the road below the quay, two tiles apart.
    objects.push_back(test::Object(slot++, 4 + 2 * n, 17, 2, 2, 48, 64, {events + n}, h.name));
    ++n;
  }
}

} // namespace zu::mkdata
