/*
 * Gives the sample town one NPC with a two-level talk menu, and the words for it. One function
 * appends a run of events and effects to the shared script, then an object that starts the first
 * of them; the other appends the strings. They share only the text ids, so the menus have their
 * words only if a caller uses both.
 */
#include "mkdata/famous_envoy.h"

#include "mkdata/town_services.h"

namespace zu::mkdata {

namespace {

// The ids run on from 2300 to 2310, so a name inserted in the middle renumbers those after it.
enum FamousEnvoyTextId : uint32_t {
  kEnvoyAsks = 2300,
  kEnvoyMatches,
  kEnvoyShop,
  kEnvoyHire,
  kEnvoyWarGold,
  kEnvoyRoles,
  kEnvoyRolesAsk,
  kEnvoyFirstGroup,
  kEnvoySecondGroup,
  kEnvoyBride,
  kEnvoyLeave
};

} // namespace

void AddFamousEnvoy(test::ScriptBuilder &script, std::vector<test::ObjectSpec> &objects) {
  // The counts taken before anything is added serve as the numbers of the first new event and
  // effect; all later numbers are offsets from them, so nothing else may be added in between.
  const int32_t event = script.EventCount(), effect = script.EffectCount();
  // The clan battle's menu is NPC command 37 of the second set, its entry
  // as the argument; the rival groups' fight is command 38 with the group,
  // and the bride's contest command 123 of the first set. The talk window
  // holds six answers, so the role-play fights have a menu of their own.
  const std::vector<std::string> commands = {
      test::ScriptBuilder::SecondSetCommand(37, 1), test::ScriptBuilder::SecondSetCommand(37, 2),
      test::ScriptBuilder::SecondSetCommand(37, 3), test::ScriptBuilder::SecondSetCommand(37, 4),
      test::ScriptBuilder::SecondSetCommand(38, 1), test::ScriptBuilder::SecondSetCommand(38, 2),
      test::ScriptBuilder::FirstSetCommand(123)};
  // The second menu's event follows the seven command events, at event + 8; it is computed early
  // because the first menu already points to it.
  const int32_t roles = event + 1 + static_cast<int32_t>(commands.size());
  script.Event({}, {effect});
  script.Effect(test::ScriptBuilder::Menu(kEnvoyAsks, {{kEnvoyMatches, event + 1},
                                                       {kEnvoyShop, event + 2},
                                                       {kEnvoyHire, event + 3},
                                                       {kEnvoyWarGold, event + 4},
                                                       {kEnvoyRoles, roles},
                                                       {kEnvoyLeave, -1}}));
  // Command i becomes event + 1 + i with the effect of the same offset: i = 4, the first group's
  // fight, is event + 5, as the second menu expects. Reordering the list changes what the answers
  // do.
  for (std::size_t i = 0; i < commands.size(); ++i) {
    script.Event({}, {effect + 1 + static_cast<int32_t>(i)});
    script.Effect(commands[i]);
  }
  script.Event({}, {effect + 1 + static_cast<int32_t>(commands.size())});
  script.Effect(test::ScriptBuilder::Menu(
      kEnvoyRolesAsk,
      {{kEnvoyFirstGroup, event + 5}, {kEnvoySecondGroup, event + 6}, {kEnvoyBride, event + 7}, {kEnvoyLeave, -1}}));
  // Only the first event is tied to the object; the other eight are reached through menu answers.
  objects.push_back(
      test::Object(test::NextSlot(objects), kFamousEnvoyX, kFamousEnvoyY, 4, 2, 48, 64, {event}, "名门使者"));
}

void AddFamousEnvoyTexts(std::vector<std::pair<uint32_t, std::string>> &texts) {
  texts.insert(texts.end(), {{kEnvoyAsks, "名门之战开打啦！少侠要参战、换物，还是扮演名人？"},
                             {kEnvoyMatches, "名门之战"},
                             {kEnvoyShop, "战利金换物"},
                             {kEnvoyHire, "雇用名门高手"},
                             {kEnvoyWarGold, "查询战利金"},
                             {kEnvoyRoles, "扮演名人"},
                             {kEnvoyRolesAsk, "青龙会与白虎堂争锋，擂台上比武招亲，少侠要扮演哪位名人？"},
                             {kEnvoyFirstGroup, "加入青龙会"},
                             {kEnvoySecondGroup, "加入白虎堂"},
                             {kEnvoyBride, "比武招亲"},
                             {kEnvoyLeave, "随便看看"}});
}

} // namespace zu::mkdata
