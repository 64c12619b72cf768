/*
 * Builds one small scene with three people and writes it as three packages: the scene record, the
 * people and their events. The entries share the scene number as their name, which ties them
 * together. Events, effects and people are added in the same order, and each person carries the
 * event of his own number, so a new one has to be added to all three lists in step.
 */
#include "mkdata/shark_pool.h"

#include <filesystem>
#include <vector>

#include "base/le.h"
#include "mkdata/sample.h"
#include "support/event_builders.h"
#include "support/res_builders.h"
#include "support/scene20_builders.h"

namespace zu::mkdata {

namespace fs = std::filesystem;

bool WriteSharkPool(const std::string &clientFolder, std::string &error) {
  const fs::path root(clientFolder);
  test::SceneRecordSpec pool;
  pool.ground = "1234";
  // The size is in pixels and the grid in cells of 20: 1200 / 60 and 900 / 45. The people's pixel
  // positions are divided by the same 20 below.
  pool.width = 1200;
  pool.height = 900;
  pool.rows = 45;
  pool.cols = 60;
  std::vector<test::MrgEntry> scenes = {{std::to_string(kSharkPoolScene), test::BuildSceneRecord(pool)}};
  // Events 0..2: adopt a shark, look after it, enter the fish arena.
  test::ScriptBuilder script;
  script.Event({}, {0}).Event({}, {1}).Event({}, {2});
  script.Effect(test::ScriptBuilder::FirstSetCommand(146));
  script.Effect(test::ScriptBuilder::FirstSetCommand(147));
  script.Effect(test::ScriptBuilder::FirstSetCommand(148));
  const std::vector<test::ObjectSpec> people = {
      test::Object(0, kSharkMerchantX / 20, kSharkMerchantY / 20, kSharkMerchantNpc, 2, 48, 64, {0}, "鲨鱼商人"),
      test::Object(1, kSharkKeeperX / 20, kSharkKeeperY / 20, kSharkKeeperNpc, 2, 48, 64, {1}, "鲨鱼饲养员"),
      test::Object(2, kFishArenaStewardX / 20, kFishArenaStewardY / 20, kFishArenaStewardNpc, 2, 48, 64, {2},
                   "斗鱼场管事")};
  std::vector<test::MrgEntry> npcs = {
      {std::to_string(kSharkPoolScene), test::LzssEncodeLiterals(test::BuildObjectBody("pool", people), true)}};
  std::vector<test::MrgEntry> events = {
      {std::to_string(kSharkPoolScene), test::LzssEncodeLiterals(script.Body(), true)}};
  // The first failure skips the remaining packages, and those already written stay on disk.
  if (!WritePackage((root / "dat" / "WSG7.dat").string(), std::move(scenes)) ||
      !WritePackage((root / "pic" / "NpcMrg2.mrg").string(), std::move(npcs)) ||
      !WritePackage((root / "pic" / "EvtMrg2.mrg").string(), std::move(events))) {
    error = "cannot write the shark pool";
    return false;
  }
  return true;
}

} // namespace zu::mkdata
