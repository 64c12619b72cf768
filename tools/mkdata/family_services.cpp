#include "mkdata/family_services.h"

#include <algorithm>

#include "base/le.h"

namespace zu::mkdata {

namespace {

enum FamilyServiceTextId : uint32_t {
  kMidwifeAsks = 2100,
  kMidwifeServe,
  kMidwifeLeave,
  kMatchmakerAsks,
  kMatchmakerBoard,
  kMatchmakerLeave,
};

// An NPC command of the first set (effect kind 19).
std::string FirstSetCommand(int32_t command) {
  std::string s(1, '\x13');
  PutI32LE(s, command);
  return s;
}

// An NPC command of the second set (effect kind 27): command, argument.
std::string SecondSetCommand(int32_t command, int32_t argument) {
  std::string s(1, '\x1B');
  PutI32LE(s, command);
  PutI32LE(s, argument);
  return s;
}

uint16_t NextSlot(const std::vector<test::ObjectSpec> &objects) {
  uint16_t slot = 0;
  for (const test::ObjectSpec &o : objects)
    slot = std::max<uint16_t>(slot, static_cast<uint16_t>(o.slot + 1));
  return slot;
}

// One person whose menu's first answer runs `command` and whose second
// leaves.
void AddServicePerson(test::ScriptBuilder &script, std::vector<test::ObjectSpec> &objects, uint32_t asks,
                      uint32_t serve, uint32_t leave, const std::string &command, int32_t x, int32_t y, uint16_t look,
                      const char *name) {
  const int32_t event = script.EventCount(), effect = script.EffectCount();
  script.Event({}, {effect});
  script.Effect(test::ScriptBuilder::Menu(asks, {{serve, event + 1}, {leave, -1}}));
  script.Event({}, {effect + 1});
  script.Effect(command);
  objects.push_back(test::Object(NextSlot(objects), x, y, look, 2, 48, 64, {event}, name));
}

} // namespace

void AddFamilyServices(test::ScriptBuilder &script, std::vector<test::ObjectSpec> &objects) {
  // The midwife's services are the second set's command 32; the
  // confession board the first set's 208.
  AddServicePerson(script, objects, kMidwifeAsks, kMidwifeServe, kMidwifeLeave, SecondSetCommand(32, 0), kMidwifeX,
                   kMidwifeY, 6, "产婆");
  AddServicePerson(script, objects, kMatchmakerAsks, kMatchmakerBoard, kMatchmakerLeave, FirstSetCommand(208),
                   kMatchmakerX, kMatchmakerY, 3, "月老");
}

void AddFamilyServiceTexts(std::vector<std::pair<uint32_t, std::string>> &texts) {
  texts.insert(texts.end(), {{kMidwifeAsks, "接生育婴，老身样样在行，客官有何吩咐？"},
                             {kMidwifeServe, "产婆服务"},
                             {kMidwifeLeave, "随便看看"},
                             {kMatchmakerAsks, "千里姻缘一线牵，少侠可有心上人？"},
                             {kMatchmakerBoard, "告白公布栏"},
                             {kMatchmakerLeave, "随便看看"}});
}

} // namespace zu::mkdata
