// What just happened to fighters, as small state codes (239): floating texts
// beside the fighter, strengthening lines on the system line, the fighters'
// state-code bytes, a turn toward another fighter and a horse's flight; and
// the server's refusal of the own fighter's last action (246).
#include <array>

#include "base/chat_out.h"
#include "base/code_sets.h"
#include "battle/engine/tro_fight.h"
#include "battle/tro_receive.h"
#include "text/gbk_cut.h"

namespace zu {

namespace {

// The inner arts of codes 70-83 and the effect each code names (code 73
// has none).
struct InnerArt {
  const char *name;
  const char *tag;
};
constexpr std::array<InnerArt, 14> kInnerArts{{
    {"回春心法", "[回复]"},
    {"凝神诀", "[命中]"},
    {"聚气诀", "[命中]"},
    {"", ""},
    {"破军功", "[倍伤]"},
    {"血影功", "[吸血]"},
    {"怒涛诀", "[狂暴]"},
    {"金钟罩", "[铁甲]"},
    {"明王功", "[无敌]"},
    {"化元大法", "[化血]"},
    {"反震功", "[反伤]"},
    {"五毒心经", "[毒气攻心]"},
    {"化元大法", "[化内]"},
    {"血海诀", "[吸血]"},
}};

// The weapon and fist arts of codes 48-58.
constexpr std::array<const char *, 11> kStrikeArts{"疾风刀法", "流云剑法", "破阵枪法", "伏虎棍法",
                                                   "开山拳法", "穿杨暗器", "追魂刀法", "落英剑法",
                                                   "游龙枪法", "镇岳棍法", "摧心掌法"};

// The two-handed double strike of code 47 (eight bytes).
constexpr const char *kDoubleStrike = "双手连击";

void StartText(std::string &text, int32_t &x, int32_t &y, uint8_t &counter, const std::string &value, const Human &h,
               int32_t dx, int32_t dy) {
  text = value;
  counter = 1;
  x = h.PosX + dx;
  y = h.PosY + dy;
}

void StrengtheningLine(uint8_t code) {
  const InnerArt &art = kInnerArts[code == 44 ? 2 : code == 45 ? 7 : 6];
  const char *effect = code == 44 ? "回补精气神" : code == 45 ? "强化防御效果" : "强化攻击力";
  PrintSystemLine(std::string(art.name) + "." + effect, 2);
}

void PlayerStateCode(TRO_Fight &f, int32_t slot, uint8_t c, const std::string &payload) {
  Human &h = f.Players[slot];
  if (InRange(c, 1, 19))
    StartText(h.FloatText1, h.FloatText1X, h.FloatText1Y, h.FloatText1Counter, "Miss", h, 110, -12);
  else if (c == 47)
    StartText(h.FloatText3, h.FloatText3X, h.FloatText3Y, h.FloatText3Counter, StateCodeText(c), h, 100, 30);
  else if (InRange(c, 48, 58))
    StartText(h.FloatText4, h.FloatText4X, h.FloatText4Y, h.FloatText4Counter, StateCodeText(c), h, 120, 30);
  else if (c == 70 || InRange(c, 74, 83))
    StartText(h.FloatText2, h.FloatText2X, h.FloatText2Y, h.FloatText2Counter, StateCodeText(c), h, 110, -12);
  else if (c == 71 || c == 72)
    StartText(h.FloatText5, h.FloatText5X, h.FloatText5Y, h.FloatText5Counter, StateCodeText(c), h, 120, 0);
  else if (InRange(c, 44, 46))
    StrengtheningLine(c);
  if (c == 17 || c == 19 || InRange(c, 21, 33) || InRange(c, 59, 62))
    h.StateCodeA = c;
  else if (c == 18)
    h.EffectCounter1 = c;
  else if (c == 20) {
    h.TwinHitCode = c;
    h.TwinHitToggle = 0;
  } else if (InRange(c, 34, 46) || c == 73)
    h.StateCodeE = c;
  f.TurnTowardFighter(0, c, payload, slot);
}

void NpcStateCode(TRO_Fight &f, int32_t slot, uint8_t c, const std::string &payload) {
  Human &n = f.Npcs[slot];
  if (InRange(c, 1, 19))
    StartText(n.FloatText1, n.FloatText1X, n.FloatText1Y, n.FloatText1Counter, "Miss", n, 110, -12);
  if (c == 17)
    n.StateCodeA = c;
  else if (c == 18)
    n.EffectCounter1 = c;
  else if (c == 19)
    n.StateCodeC = c;
  else if (c == 20) {
    n.TwinHitCode = c;
    n.TwinHitToggle = 0;
  }
  f.TurnTowardFighter(1, c, payload, slot);
  f.StartHorseFlight(c, slot);
}

} // namespace

std::string StateCodeText(uint8_t code) {
  if (code == 47)
    return kDoubleStrike;
  if (InRange(code, 48, 58))
    return CutGbkText(kStrikeArts[code - 48], 30);
  if (InRange(code, 70, 83)) {
    const InnerArt &art = kInnerArts[code - 70];
    return CutGbkText(std::string(art.name) + art.tag, 30);
  }
  return std::string();
}

void ReceiveStateCodes(TRO_Fight &f, const std::string &payload) {
  for (std::size_t k = 0; k < payload.size() / 5; ++k) {
    const int32_t id = BattleInt32At(payload, 5 * k + 1);
    const uint8_t code = BattleByteAt(payload, 5 * k + 5);
    if (code == 0)
      continue;
    if (id < 100000000) {
      if (const int32_t i = FindPlayerSlot(f, id, f.FighterCapacity, true); i >= 0)
        PlayerStateCode(f, i, code, payload);
    } else if (const int32_t slot = FindNpcSlot(f, id); slot >= 0) {
      NpcStateCode(f, slot, code, payload);
    }
  }
}

void ReceiveRefusal(TRO_Fight &f, const std::string &payload) {
  static const char *const kLines[] = {"精不足,无法使用", "气不足,无法使用", "神不足,无法使用", "内力不足,无法使用",
                                       "使用药品失败"};
  const uint8_t code = BattleByteAt(payload, 1);
  if (code >= 1 && code <= 5)
    PrintSystemLine(kLines[code - 1], 0);
  // A refusal changes no fighter: the next step need not rebuild the list.
  f.MessageSeen = 0;
}

} // namespace zu
