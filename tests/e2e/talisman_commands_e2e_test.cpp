// The command menu's talisman commands on the sample data: a role that has
// not learnt the talisman arts is refused by the name of the art it lacks,
// which the sample's art names hold (without it the line read "等级不足"
// alone).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>

#include "features/growth/tqi_kfmanager.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "support/live_world.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

class TalismanCommandsLive : public test::LiveWorld {
protected:
  // The system lines holding `text`, shown or still waiting to be.
  static std::size_t TimesSaid(const std::string &text) {
    if (!zu_NoteForm)
      return 0;
    const auto same = [&text](const auto &l) { return l.text == text; };
    return static_cast<std::size_t>(
        std::count_if(zu_NoteForm->systemLines.begin(), zu_NoteForm->systemLines.end(), same) +
        std::count_if(zu_NoteForm->SystemQueue.begin(), zu_NoteForm->SystemQueue.end(), same));
  }
};

TEST_F(TalismanCommandsLive, ARoleWithoutTheArtsIsRefusedByTheArtsName) {
  ASSERT_TRUE(EnterWorld("hero", [] { return zu_Role && zu_CommandForm; })) << Transcript();
  const bool ownArtTables = !QI_KFManager;
  if (ownArtTables) {
    QI_KFManager = std::make_unique<TQI_KFManager>();
    QI_KFManager->LoadNameTable(client + "/");
  }
  // 指令, 武功: the paper talismans' making and undoing, then the icy ones'.
  const struct {
    int32_t command;
    const char *line;
  } cases[] = {{3007, "灵符术等级不足"}, {3008, "灵符术等级不足"}, {3009, "寒冰诀等级不足"}, {3010, "寒冰诀等级不足"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.command);
    const std::size_t before = TimesSaid(c.line);
    zu_CommandForm->RunCommand(c.command);
    EXPECT_TRUE(RunUntil([&c, before] { return TimesSaid(c.line) > before; }));
  }
  if (ownArtTables)
    QI_KFManager.reset();
}

} // namespace
