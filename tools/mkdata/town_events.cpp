#include "mkdata/town_events.h"

#include <filesystem>

#include "support/event_builders.h"
#include "support/res_builders.h"

namespace zu::mkdata {

namespace fs = std::filesystem;

bool WriteTownEvents(const std::string &clientFolder, std::string &error) {
  const fs::path pic = fs::path(clientFolder) / "pic";
  // Events: 0 the innkeeper's talk, 1 the elder's talk once the server
  // agrees (it has a condition), 2 the door to the next town.
  test::ScriptBuilder script;
  script.Event({}, {0}, 0).Event({0}, {1}).Event({}, {2});
  script.Condition(std::string("\x09\x00", 2));
  script.Effect(test::ScriptBuilder::Dialogue({1001, 1002}));
  script.Effect(test::ScriptBuilder::Dialogue({1003}));
  script.Effect(test::ScriptBuilder::Door(kTownDoorScene, 12, 10, 4));
  const std::vector<test::ObjectSpec> objects = {
      test::Object(0, 10, 8, 1, 2, 48, 64, {0}, "店小二"),
      test::Object(1, 6, 9, 2, 2, 48, 64, {1}, "村长"),
      test::Object(2, 14, 4, 3, 0, 96, 48, {2}),
  };
  const std::string text = test::BuildTextEntry(
      {{1001, "客官里边请！"}, {1002, "本店酒菜齐全，价钱公道。"}, {1003, "年轻人，江湖险恶，好自为之。"}});
  // Named entries rather than temporaries in the calls: the sanitizer build
  // of the compiler cannot follow the temporaries' lifetimes and warns.
  const std::vector<test::MrgEntry> npcs{
      {"1000", test::LzssEncodeLiterals(test::BuildObjectBody("town Map", objects), true)}};
  const std::vector<test::MrgEntry> events{{"1000", test::LzssEncodeLiterals(script.Body(), true)}};
  const std::vector<test::MrgEntry> texts{{"Text", text}};
  if (!test::WriteMrgPackage((pic / "NpcMrg2.mrg").string(), npcs) ||
      !test::WriteMrgPackage((pic / "EvtMrg2.mrg").string(), events) ||
      !test::WriteMrgPackage((pic / "TextMrg.mrg").string(), texts)) {
    error = "cannot write the town's events";
    return false;
  }
  return true;
}

} // namespace zu::mkdata
