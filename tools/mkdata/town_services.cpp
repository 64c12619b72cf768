#include "mkdata/town_services.h"

#include <algorithm>

#include "base/le.h"

namespace zu::mkdata {

void AddServicePerson(test::ScriptBuilder &script, std::vector<test::ObjectSpec> &objects, const ServiceMenu &menu,
                      const std::string &command, int32_t x, int32_t y, uint16_t look, const char *name) {
  const int32_t event = script.EventCount(), effect = script.EffectCount();
  script.Event({}, {effect});
  script.Effect(test::ScriptBuilder::Menu(menu.asks, {{menu.serve, event + 1}, {menu.leave, -1}}));
  script.Event({}, {effect + 1});
  script.Effect(command);
  objects.push_back(test::Object(test::NextSlot(objects), x, y, look, 2, 48, 64, {event}, name));
}

namespace {

enum TownServiceTextId : uint32_t {
  kLogisticsAsks = 2050,
  kLogisticsGoods,
  kLogisticsRights,
  kServiceLeave,
  kLogisticsGoodsAsks,
  kLogisticsOwnCentre,
  kLogisticsDeposit,
  kLogisticsGrantors,
  kLogisticsRightsAsks,
  kLogisticsAuthorise,
  kLogisticsWithdraw,
  kLogisticsUsers,
  kMaterialAsks,
  kMaterialOrder,
  kSmithAsks,
  kSmithForge,
  kTournamentAsks,
  kTournamentSignUp,
  kTournamentSchedule,
  kTournamentHistory,
  kGuardAsks,
  kGuardSiege,
  kToolExchangerAsks,
  kToolExchangerGroups,
};

// The logistics agent: a first menu (goods or rights), each leading to a
// menu of three services; a service is the logistics command (36) with
// its choice: 1 the own centre, 2 authorise a user, 3 withdraw one,
// 4 the players who authorised the own character, 5 deposit from the
// bank, 6 the authorised users.
void AddLogisticsAgent(test::ScriptBuilder &script, std::vector<test::ObjectSpec> &objects) {
  const int32_t event = script.EventCount(), effect = script.EffectCount();
  script.Event({}, {effect});
  script.Effect(test::ScriptBuilder::Menu(
      kLogisticsAsks, {{kLogisticsGoods, event + 1}, {kLogisticsRights, event + 2}, {kServiceLeave, -1}}));
  script.Event({}, {effect + 1});
  script.Effect(test::ScriptBuilder::Menu(kLogisticsGoodsAsks, {{kLogisticsOwnCentre, event + 3},
                                                                {kLogisticsDeposit, event + 4},
                                                                {kLogisticsGrantors, event + 5},
                                                                {kServiceLeave, -1}}));
  script.Event({}, {effect + 2});
  script.Effect(test::ScriptBuilder::Menu(kLogisticsRightsAsks, {{kLogisticsAuthorise, event + 6},
                                                                 {kLogisticsWithdraw, event + 7},
                                                                 {kLogisticsUsers, event + 8},
                                                                 {kServiceLeave, -1}}));
  const int32_t choices[] = {1, 5, 4, 2, 3, 6};
  for (int32_t i = 0; i < 6; ++i) {
    script.Event({}, {effect + 3 + i});
    script.Effect(test::ScriptBuilder::SecondSetCommand(36, choices[i]));
  }
  objects.push_back(
      test::Object(test::NextSlot(objects), kLogisticsAgentX, kLogisticsAgentY, 1, 2, 48, 64, {event}, "物流商人"));
}

// The material dealer: his menu opens the building-material store (command
// 37 of the first set), which ends his talk when it closes.
void AddMaterialDealer(test::ScriptBuilder &script, std::vector<test::ObjectSpec> &objects) {
  const int32_t event = script.EventCount(), effect = script.EffectCount();
  script.Event({}, {effect});
  script.Effect(test::ScriptBuilder::Menu(kMaterialAsks, {{kMaterialOrder, event + 1}, {kServiceLeave, -1}}));
  script.Event({}, {effect + 1});
  script.Effect(test::ScriptBuilder::FirstSetCommand(37));
  objects.push_back(
      test::Object(test::NextSlot(objects), kMaterialDealerX, kMaterialDealerY, 3, 2, 48, 64, {event}, "建材商人"));
}

// The weapon smith: his menu runs the weapon making (command 142 of the
// first set), which lists the six weapon classes to players who have
// played long enough and carry the materials.
void AddWeaponSmith(test::ScriptBuilder &script, std::vector<test::ObjectSpec> &objects) {
  const int32_t event = script.EventCount(), effect = script.EffectCount();
  script.Event({}, {effect});
  script.Effect(test::ScriptBuilder::Menu(kSmithAsks, {{kSmithForge, event + 1}, {kServiceLeave, -1}}));
  script.Event({}, {effect + 1});
  script.Effect(test::ScriptBuilder::FirstSetCommand(142));
  objects.push_back(
      test::Object(test::NextSlot(objects), kWeaponSmithX, kWeaponSmithY, 4, 2, 48, 64, {event}, "兵器铺老板"));
}

// The tournament host: his menu runs the contest commands of the first
// set: the sign-up (49), the schedule queries with their class (51) and
// the past editions (52).
void AddTournamentHost(test::ScriptBuilder &script, std::vector<test::ObjectSpec> &objects) {
  const int32_t event = script.EventCount(), effect = script.EffectCount();
  script.Event({}, {effect});
  script.Effect(test::ScriptBuilder::Menu(kTournamentAsks, {{kTournamentSignUp, event + 1},
                                                            {kTournamentSchedule, event + 2},
                                                            {kTournamentHistory, event + 3},
                                                            {kServiceLeave, -1}}));
  const int32_t commands[] = {49, 51, 52};
  for (int32_t i = 0; i < 3; ++i) {
    script.Event({}, {effect + 1 + i});
    script.Effect(test::ScriptBuilder::FirstSetCommand(commands[i]));
  }
  objects.push_back(
      test::Object(test::NextSlot(objects), kTournamentHostX, kTournamentHostY, 5, 2, 48, 64, {event}, "比武大会主持"));
}

// The guard of 白虎总坛 (headquarters 2), sent to town by its owners: his
// menu asks the server about the headquarters' siege (command 4 of the
// second set, with the headquarters as its argument), whose answer is his
// talk or the siege times.
void AddHeadquartersGuard(test::ScriptBuilder &script, std::vector<test::ObjectSpec> &objects) {
  AddServicePerson(script, objects, {kGuardAsks, kGuardSiege, kServiceLeave},
                   test::ScriptBuilder::SecondSetCommand(4, 2), kHeadquartersGuardX, kHeadquartersGuardY, 5,
                   "总坛看守员");
}

// The tool exchanger: his menu lists the advanced tool groups a tool
// voucher is exchanged for (command 33 of the second set, argument 3).
void AddToolExchanger(test::ScriptBuilder &script, std::vector<test::ObjectSpec> &objects) {
  AddServicePerson(script, objects, {kToolExchangerAsks, kToolExchangerGroups, kServiceLeave},
                   test::ScriptBuilder::SecondSetCommand(33, 3), kToolExchangerX, kToolExchangerY, 4, "工具兑换商");
}

} // namespace

void AddTownServices(test::ScriptBuilder &script, std::vector<test::ObjectSpec> &objects) {
  AddLogisticsAgent(script, objects);
  AddMaterialDealer(script, objects);
  AddWeaponSmith(script, objects);
  AddTournamentHost(script, objects);
  AddHeadquartersGuard(script, objects);
  AddToolExchanger(script, objects);
}

void AddTownServiceTexts(std::vector<std::pair<uint32_t, std::string>> &texts) {
  texts.insert(texts.end(), {{kLogisticsAsks, "物流中心替客官保管货物，要办什么？"},
                             {kGuardAsks, "白虎总坛由我看管，阁下有何贵干？"},
                             {kGuardSiege, "攻坛事务"},
                             {kToolExchangerAsks, "一张工具兑换券，换一组进阶工具，客官要哪一组？"},
                             {kToolExchangerGroups, "兑换进阶工具"},
                             {kLogisticsGoods, "存取物品"},
                             {kLogisticsRights, "授权事务"},
                             {kServiceLeave, "随便看看"},
                             {kLogisticsGoodsAsks, "要查看、存放还是提领货物？"},
                             {kLogisticsOwnCentre, "查看物流中心"},
                             {kLogisticsDeposit, "存放钱庄物品"},
                             {kLogisticsGrantors, "提领授权物品"},
                             {kLogisticsRightsAsks, "授权给谁，或取消谁的授权？"},
                             {kLogisticsAuthorise, "授权使用人员"},
                             {kLogisticsWithdraw, "取消授权"},
                             {kLogisticsUsers, "查看授权名单"},
                             {kMaterialAsks, "盖房的石头、炭火、钢铁、木材，小店都有。"},
                             {kMaterialOrder, "订购材料"},
                             {kSmithAsks, "小店打造养成武器，材料可带齐了？"},
                             {kSmithForge, "打造养成武器"},
                             {kTournamentAsks, "武林大会比武在即，少侠可有意一试身手？"},
                             {kTournamentSignUp, "报名比武"},
                             {kTournamentSchedule, "查询赛程"},
                             {kTournamentHistory, "历届成绩"}});
}

} // namespace zu::mkdata
