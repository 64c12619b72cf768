#include "mkdata/martial_arts.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "base/le.h"

namespace zu::mkdata {

namespace {

struct TArt {
  int32_t id;
  uint8_t category;
  float a, b, c;
  // Type 1, 3 or 4 would put the art among the special techniques (特殊技巧)
  // too, beside its category's page: the sample's arts are all ordinary.
  uint8_t type = 0, klass = 2, group = 0;
  // The battle's inner-power options the art allows (bit n - 1 for option n).
  uint16_t options = 0;
};

void PutFloat(std::string &s, std::size_t at, float v) {
  uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  SetU32LE(&s[at], bits);
}

} // namespace

std::string MartialArtAttributes() {
  // Power a x level^b + c; for a movement skill a is read, rounded, as its
  // movement kind.
  const TArt arts[] = {{1001, 1, 1.5f, 1.1f, 10.0f},
                       {1101, 2, 1.8f, 1.1f, 12.0f},
                       // The manual's spear art: without its record the
                       // martial-arts window would leave it off every page.
                       {1102, 2, 1.9f, 1.1f, 13.0f},
                       {kSampleMovementSkill, 6, 3.0f, 1.0f, 0},
                       // The arts of the martial-arts window and the teacher: an
                       // inner art kept off the inner-force page, a sword art, a
                       // unique art (group 1) and a blade art of class 1. The
                       // inner art, equipped for battle, allows the inner
                       // power's six ways.
                       {2203, 6, 1.2f, 1.0f, 5.0f, 0, 2, 0, 0x3F},
                       {2501, 3, 2.0f, 1.1f, 15.0f, 0, 2, 0},
                       {5507, 1, 3.0f, 1.2f, 30.0f, 0, 2, 1},
                       {1202, 1, 1.6f, 1.1f, 11.0f, 0, 1, 0},
                       // A breathing art of the inner force, practised alone.
                       {1203, 6, 1.2f, 1.0f, 4.0f, 0, 0, 0},
                       // Two gentle arts, weak enough to found a self-made
                       // art on: a blade art and a sword art.
                       {1205, 1, 0.1f, 0.5f, 20.0f, 0, 0, 0},
                       {2505, 3, 0.1f, 0.5f, 20.0f, 0, 0, 0},
                       // The arts the two kinds of talisman need: without
                       // their records the martial-arts window of a role
                       // that knows them shows no arts at all. The paper
                       // charms' art among the formations, the icy palm
                       // among the fighting arts.
                       {3607, 11, 1.5f, 1.1f, 10.0f, 0, 2, 0},
                       {1337, 12, 1.8f, 1.1f, 12.0f, 0, 2, 0}};
  std::string out;
  PutU16LE(out, static_cast<uint16_t>(std::size(arts)));
  for (const TArt &art : arts) {
    std::string r(77, '\0');
    SetU32LE(&r[0], static_cast<uint32_t>(art.id));
    r[4] = 1;
    r[7] = static_cast<char>(art.category);
    PutFloat(r, 28, art.a);
    PutFloat(r, 32, art.b);
    PutFloat(r, 36, art.c);
    r[72] = static_cast<char>(art.type);
    r[73] = static_cast<char>(art.klass);
    r[76] = static_cast<char>(art.group);
    SetU16LE(&r[64], art.options);
    out += r;
  }
  return out;
}

// Each art's name says its category (1 blade, 2 spear, 3 sword ...), as the
// martial-arts window shows it on that category's page.
std::string MartialArtNames() {
  const std::pair<int32_t, std::string> names[] = {{1001, "五虎断门刀"},
                                                   // The sample role's other arts, known at entry
                                                   // until the town's own table replaces them: the
                                                   // practice list shows them by name.
                                                   {1002, "追风刀法"},
                                                   {1003, "柳叶刀法"},
                                                   {1049, "破军刀法"},
                                                   {1101, "岳家枪法"},
                                                   {1102, "杨家枪法"},
                                                   {kSampleMovementSkill, "草上飞"},
                                                   {2203, "易筋心法"},
                                                   {2501, "流云剑法"},
                                                   {5507, "霸王绝学"},
                                                   {4023, "九阳神功"},
                                                   {3827, "金钟罩"},
                                                   {1202, "开山刀法"},
                                                   {1203, "吐纳功"},
                                                   {1205, "断水刀法"},
                                                   {2505, "清风剑法"},
                                                   // The art the fragments and the bound books teach:
                                                   // the refusal to practise them names it.
                                                   {kSampleBookArt, "长拳"},
                                                   // The arts the two kinds of talisman need (the
                                                   // paper charms and the icy ones): a command
                                                   // refused for want of them names the first.
                                                   {3607, "灵符术"},
                                                   {3616, "天罡符法"},
                                                   {1331, "寒冰诀"},
                                                   {1337, "玄冰掌"},
                                                   // The fifteen basic arts as the windows show them: record k is 8001
                                                   // + k, except that the parrying art (record 13) is shown as 8015 and
                                                   // the hidden weapons (record 14) as 8014.
                                                   {8001, "基本刀法"},
                                                   {8002, "基本枪法"},
                                                   {8003, "基本剑法"},
                                                   {8004, "基本鞭法"},
                                                   {8005, "基本棍法"},
                                                   {8006, "基本内功"},
                                                   {8007, "基本刺术"},
                                                   {8008, "基本身法"},
                                                   {8009, "基本毒术"},
                                                   {8010, "基本医术"},
                                                   {8011, "基本阵法"},
                                                   {8012, "搏击格斗"},
                                                   {8013, "闪躲纵跃"},
                                                   {8015, "拆招卸力"},
                                                   {8014, "基本暗器"}};
  std::string out;
  PutU16LE(out, static_cast<uint16_t>(std::size(names)));
  for (const auto &[id, name] : names) {
    std::string r(35, '\0');
    SetU32LE(&r[0], static_cast<uint32_t>(id));
    r[4] = static_cast<char>(name.size());
    r.replace(5, name.size(), name);
    out += r;
  }
  return out;
}

} // namespace zu::mkdata
