/*
 * Holds the fixed role table of the role-play fight and the lookups into it. Role numbers start at
 * 1 and rows at 0, so the lookups check the range and then subtract one. The table is constant
 * static data, so the references and pointers handed out stay valid for the whole run.
 */
#include "battle/engine/eminent_fight.h"

#include <array>

#include "base/errors.h"

namespace zu {

// The header's extern declarations give these constants external linkage; a const at namespace
// scope would otherwise be private to its source file.
const char *const kEminentGroupNames[2] = {"青龙会", "白虎堂"};
// The bride's contest's heading (the name, both suitors and the bride) has
// 384 pixels of the large font, twelve a byte: a longer name broke it.
const char *const kEminentContestName = "招亲";
const char *const kEminentBrideName = "柳如烟";

namespace {

// Values follow the field order of Eminent_Fight, and a row's place is its role number less one,
// so reordering rows renumbers roles. Row 9, for example, is role 10: type 5, speed 6, life 15000,
// reach 4.
constexpr std::array<Eminent_Fight, kEminentRoles> kEminentTable = {{
    {"萧长风", 10023, "追风剑法", 2316, 0, 1, 4, 30000, 2000, 0, 5},
    {"秦啸天", 10051, "裂石掌", 3858, 0, 1, 4, 30000, 2000, 0, 5},
    {"沈孤鸿", 10534, "落雁刀", 3867, 0, 1, 4, 30000, 2000, 0, 5},
    {"韩铁衣", 10114, "铁衣拳", 2206, 0, 1, 4, 30000, 2000, 0, 5},
    {"陆青岩", 10015, "青岩剑诀", 3402, 0, 1, 4, 30000, 2000, 0, 5},
    {"欧阳烈", 10390, "烈焰掌", 3873, 0, 1, 4, 30000, 2000, 0, 5},
    {"楚天阔", 10102, "天阔枪法", 2708, 0, 1, 4, 30000, 2000, 0, 5},
    {"石破军", 10086, "金钟罩", 3865, 0, 2, 5, 30000, 2000, 0, 5},
    {"岳山河", 10532, "铁布衫", 3800, 0, 2, 5, 30000, 2000, 0, 5},
    {"唐飞羽", 10416, "漫天花雨", 2107, 0, 5, 6, 15000, 2000, 0, 4},
    {"苏妙手", 10134, "回春术", 3829, 0, 6, 3, 30000, 2000, 0, 5},
    {"孙济世", 10254, "百草诀", 3925, 0, 6, 3, 30000, 2000, 0, 5},
    {"雷震岳", 10558, "奔雷刀", 2808, 0, 1, 4, 30000, 2000, 0, 5},
    {"燕南归", 10049, "归燕剑", 1107, 0, 1, 4, 30000, 2000, 0, 6},
    {"司马昭", 10178, "破阵枪", 3873, 0, 1, 4, 30000, 2000, 0, 6},
    {"风无痕", 10300, "无痕腿", 1703, 0, 1, 4, 30000, 2000, 0, 5},
    {"杜千山", 10162, "开山斧", 1518, 0, 1, 4, 30000, 2000, 0, 5},
    {"郭守义", 10271, "不动如山", 1210, 0, 2, 5, 30000, 2000, 0, 5},
    {"林啸风", 10166, "啸风拳", 3869, 0, 1, 4, 30000, 2000, 0, 6},
    {"冷月霜", 10216, "寒霜针", 2509, 0, 4, 6, 15000, 2000, 0, 4},
    {"花弄影", 10217, "断肠镖", 3833, 0, 4, 6, 15000, 2000, 0, 4},
    {"江少白", 10369, "白虹剑", 3858, 0, 1, 6, 90000, 1500, 0, 7},
    {"展云飞", 10368, "云飞掌", 3862, 0, 1, 6, 90000, 1500, 0, 7},
}};

} // namespace

const Eminent_Fight &EminentRole(int32_t n) {
  if (n < 1 || n > kEminentRoles)
    throw ERangeError("role-play role " + std::to_string(n));
  return kEminentTable[static_cast<std::size_t>(n - 1)];
}

// Unlike EminentRole, this takes any number without throwing: 1 gives row 0, 23 gives row 22, and
// 0 or 24 gives nullptr.
const Eminent_Fight *EminentUnit(int32_t unitType) {
  return unitType >= 1 && unitType <= kEminentRoles ? &kEminentTable[static_cast<std::size_t>(unitType - 1)] : nullptr;
}

std::string EminentRoleTypeText(uint8_t type) {
  static constexpr std::array<const char *, 6> kTypes = {"攻击型",     "防御型",     "暗器攻击型",
                                                         "暗器含毒型", "暗器范围型", "医疗型"};
  return type >= 1 && type <= 6 ? kTypes[type - 1] : "";
}

} // namespace zu
