#include "mkdata/family_services.h"

#include "mkdata/town_services.h"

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

// A bag-3 good, spent by the board when the letter is posted.
const ItemRecordFields kFamilyServiceItems[] = {
    {"告白信", kConfessionLetter, 20, 0, 0, 0, 2, 1000, 1, 30001, "向心上人告白的信笺，月老刊登告白时收取"},
};

} // namespace

void AddFamilyServices(test::ScriptBuilder &script, std::vector<test::ObjectSpec> &objects) {
  // The midwife's services are the second set's command 32; the
  // confession board the first set's 208.
  AddServicePerson(script, objects, {kMidwifeAsks, kMidwifeServe, kMidwifeLeave},
                   test::ScriptBuilder::SecondSetCommand(32, 0), kMidwifeX, kMidwifeY, 6, "产婆");
  AddServicePerson(script, objects, {kMatchmakerAsks, kMatchmakerBoard, kMatchmakerLeave},
                   test::ScriptBuilder::FirstSetCommand(208), kMatchmakerX, kMatchmakerY, 3, "月老");
}

void AddFamilyServiceTexts(std::vector<std::pair<uint32_t, std::string>> &texts) {
  texts.insert(texts.end(), {{kMidwifeAsks, "接生育婴，老身样样在行，客官有何吩咐？"},
                             {kMidwifeServe, "产婆服务"},
                             {kMidwifeLeave, "随便看看"},
                             {kMatchmakerAsks, "千里姻缘一线牵，少侠可有心上人？"},
                             {kMatchmakerBoard, "告白公布栏"},
                             {kMatchmakerLeave, "随便看看"}});
}

std::span<const ItemRecordFields> FamilyServiceItemFields() { return kFamilyServiceItems; }

} // namespace zu::mkdata
