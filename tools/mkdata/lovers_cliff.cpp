#include "mkdata/lovers_cliff.h"

#include <filesystem>
#include <vector>

#include "mkdata/sample.h"
#include "support/event_builders.h"
#include "support/res_builders.h"
#include "support/scene20_builders.h"

namespace zu::mkdata {

namespace fs = std::filesystem;

namespace {

enum LoversCliffTextId : uint32_t {
  kElderWord = 2400,
  kElderBlessing,
  kElderRedThread,
  kElderLeave,
};

} // namespace

bool WriteLoversCliff(const std::string &clientFolder, std::string &error) {
  const fs::path root(clientFolder);
  test::SceneRecordSpec cliff;
  cliff.ground = "1234";
  cliff.width = 1200;
  cliff.height = 900;
  cliff.rows = 45;
  cliff.cols = 60;
  std::vector<test::MrgEntry> scenes = {{std::to_string(kLoversCliffScene), test::BuildSceneRecord(cliff)}};
  // A click on the old man asks whether to tie the red thread (event 0);
  // the tie is NPC command 36, the pick of a player in view, whom the
  // server names back in its question (event 1). The events up to the
  // sacrifice's are off: nothing reaches them.
  test::ScriptBuilder script;
  script.Event({}, {0}).Event({}, {1});
  script.Effect(test::ScriptBuilder::Menu(kElderWord, {{kElderRedThread, 1}, {kElderLeave, -1}}));
  script.Effect(test::ScriptBuilder::FirstSetCommand(36));
  while (script.EventCount() < kSacrificeEvent)
    script.Event({}, {}, 0);
  // The yes: his blessing, then the way back to the town.
  script.Event({}, {2, 3});
  script.Effect(test::ScriptBuilder::Dialogue({-1, kElderBlessing}));
  script.Effect(test::ScriptBuilder::Door(1000, kSacrificeTownX, kSacrificeTownY, 4));
  test::ObjectSpec elder =
      test::Object(0, kCliffElderX / 20, kCliffElderY / 20, kCliffElderNpc, 2, 48, 64, {0}, "月下老人");
  // A click talks to him; walking past does not.
  elder.width = elder.height = 0;
  const std::vector<test::ObjectSpec> people = {elder};
  std::vector<test::MrgEntry> npcs = {
      {std::to_string(kLoversCliffScene), test::LzssEncodeLiterals(test::BuildObjectBody("cliff", people), true)}};
  std::vector<test::MrgEntry> events = {
      {std::to_string(kLoversCliffScene), test::LzssEncodeLiterals(script.Body(), true)}};
  if (!WritePackage((root / "dat" / "WSG7.dat").string(), std::move(scenes)) ||
      !WritePackage((root / "pic" / "NpcMrg2.mrg").string(), std::move(npcs)) ||
      !WritePackage((root / "pic" / "EvtMrg2.mrg").string(), std::move(events))) {
    error = "cannot write the lovers' cliff";
    return false;
  }
  return true;
}

void AddLoversCliffTexts(std::vector<std::pair<uint32_t, std::string>> &texts) {
  texts.insert(texts.end(), {{kElderWord, "姻缘天定，红线一牵，生死相随。"},
                             {kElderBlessing, "好一对有情人！回城去找月老吧。"},
                             {kElderRedThread, "牵红线"},
                             {kElderLeave, "随便看看"}});
}

} // namespace zu::mkdata
