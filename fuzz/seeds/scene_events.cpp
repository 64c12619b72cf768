// Seeds of the event target: a script with dialogues, a door, a menu and
// plain effects behind conditions; a text entry; trigger-object bodies in
// tiles and in scene cells, with NPCs, hunters and walk-in areas.
#include <string>

#include "seed_writer.h"
#include "support/event_builders.h"

using namespace zu;
using test::ScriptBuilder;

int main(int argc, char **argv) {
  if (argc != 2)
    return 2;
  int failed = 0;
  ScriptBuilder script;
  script.Condition(ScriptBuilder::Plain(1))
      .Effect(ScriptBuilder::Dialogue({1, 2}))
      .Effect(ScriptBuilder::Door(100, 10, 12, 2))
      .Effect(ScriptBuilder::Menu(3, {{4, 1}, {5, 2}}))
      .Effect(ScriptBuilder::Plain(7))
      .Event({0}, {0, 1}, 1)
      .Event({}, {2, 3}, 0);
  failed |= seeds::Write(argv[1], "script", std::string(1, '\0') + script.Body());
  failed |= seeds::Write(argv[1], "texts",
                         std::string(1, '\1') + test::BuildTextEntry({{1, "hello"}, {2, "你好"}, {3, "where to?"}}));
  std::vector<test::ObjectSpec> objects = {test::Object(0, 5, 6, 301, 0, 2, 2, {0}, "guard"),
                                           test::Object(1, 8, 2, 302, 1, 3, 1, {1}),
                                           test::Object(2, 1, 1, 303, 3, 0, 0, {}, "hunter")};
  objects[2].check1Selector = 1;
  objects[2].check1Mode = 2;
  objects[2].check1Value = 30;
  failed |= seeds::Write(argv[1], "objects_tiles", std::string(1, '\2') + test::BuildObjectBody("TownMap", objects));
  failed |= seeds::Write(argv[1], "objects_cells", std::string(1, '\2') + test::BuildObjectBody("Scene", objects));
  return failed;
}
