#include "mkdata/pet_keeper.h"

#include <algorithm>

#include "base/le.h"

namespace zu::mkdata {

namespace {

enum PetKeeperTextId : uint32_t {
  kPetKeeperAsks = 1431,
  kPetKeeperBuy,
  kPetKeeperLeave,
  kPetKeeperClaim,
  kPetKeeperTrain = 2010
};

} // namespace

void AddPetKeeper(test::ScriptBuilder &script, std::vector<test::ObjectSpec> &objects) {
  const int32_t event = script.EventCount(), effect = script.EffectCount();
  script.Event({}, {effect});
  script.Effect(test::ScriptBuilder::Menu(
      kPetKeeperAsks,
      {{kPetKeeperBuy, event + 1}, {kPetKeeperTrain, event + 2}, {kPetKeeperClaim, event + 3}, {kPetKeeperLeave, -1}}));
  // The NPC commands: 38 opens the pet shop unless the own Q-pet slots
  // forbid a purchase; 80 offers the life skills that the following pet may
  // develop; 43 asks for the boarded pets, to claim one, unless none is
  // boarded or a pet already follows.
  script.Event({}, {effect + 1});
  script.Effect(test::ScriptBuilder::FirstSetCommand(38));
  script.Event({}, {effect + 2});
  script.Effect(test::ScriptBuilder::FirstSetCommand(80));
  script.Event({}, {effect + 3});
  script.Effect(test::ScriptBuilder::FirstSetCommand(43));
  objects.push_back(test::Object(test::NextSlot(objects), kPetKeeperX, kPetKeeperY, 6, 2, 48, 64, {event}, "宠物商人"));
}

void AddPetKeeperTexts(std::vector<std::pair<uint32_t, std::string>> &texts) {
  texts.insert(texts.end(), {{kPetKeeperAsks, "小店的Q宝乖巧伶俐，客官要买一只吗？"},
                             {kPetKeeperBuy, "购买Q宝"},
                             {kPetKeeperTrain, "Q宝修行生活技能"},
                             {kPetKeeperClaim, "领取寄养的Q宝"},
                             {kPetKeeperLeave, "随便看看"}});
}

} // namespace zu::mkdata
