// The command menu's talisman commands on the sample data: a role that has
// not learnt the talisman arts is refused by the name of the art it lacks,
// which the sample's art names hold (without it the line read "等级不足"
// alone). The account "talisman" knows one art of each kind at level 60:
// the undoing commands arm the target pick, and a click on 青衫客 on the map
// sends his role id, which the gateway answers with the inner force spent
// and its line. Frames for a look (build/test-tmp/<test>/): paper_pick.png,
// icy_pick.png.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>

#include "base/le.h"
#include "features/growth/tqi_kfmanager.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "support/live_world.h"
#include "world/people/zu_man.h"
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

// The undoing talismans, as the player plays them: 指令, 武功, the command's
// icon, then a click on the man on the map.
TEST_F(TalismanCommandsLive, TheUndoingTalismansPickAPlayer) {
  constexpr int32_t kQingShan = 20002;
  ASSERT_TRUE(EnterWorld("talisman", [] {
    return zu_Role && zu_CommandForm && zu_ManManager && zu_Role->GetSkillLevel(3607) >= 60 &&
           zu_Role->GetSkillLevel(1337) >= 60 && zu_Role->Neili == 200 && zu_ManManager->IndexOfId(kQingShan) >= 0;
  })) << Transcript();
  // The martial-arts window lists only the arts the attribute table holds a
  // record of (a count, then records of 77 bytes led by the art's id).
  const std::string table = test::ReadFileText(client + "/dat/KFAtr.dat");
  ASSERT_GE(table.size(), 2u);
  const auto has = [&table](uint32_t art) {
    for (std::size_t at = 2; at + 77 <= table.size(); at += 77)
      if (GetU32LE(&table[at]) == art)
        return true;
    return false;
  };
  for (const uint32_t art : {3607u, 1337u})
    EXPECT_TRUE(has(art)) << art;
  WalkInSightOf(kQingShan);
  const struct {
    int32_t position;
    const char *caption, *sent, *said, *picture;
    int32_t neiliAfter;
  } cases[] = {
      {8, "解除护身符", "REQ 148 0c 22 4e 00 00", "系统讯息: 灵符已解除", "paper_pick.png", 160},
      {10, "解除寒冰符", "REQ 148 17 22 4e 00 00", "系统讯息: 寒冰符已解除", "icy_pick.png", 120},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.caption);
    Tzu_CommandForm &menu = *zu_CommandForm;
    zu_MenuHandler->SetFormVisible(&menu, true);
    menu.SelectTab(3);
    ASSERT_EQ(menu.GetCaption(3, c.position), c.caption);
    menu.IconPressed(c.position % Tzu_CommandForm::kColumns, c.position / Tzu_CommandForm::kColumns);
    ASSERT_TRUE(RunUntil([&menu] {
      zu_MenuHandler->PaintAll();
      return !menu.Visible;
    }));
    PickOnMap(kQingShan, c.picture);
    ASSERT_TRUE(Logged(c.sent)) << Transcript();
    EXPECT_TRUE(RunUntil([&c] { return zu_Role->Neili == c.neiliAfter; }));
    EXPECT_TRUE(RunUntil([&c] {
      return std::any_of(zu_NoteForm->chatLines.begin(), zu_NoteForm->chatLines.end(),
                         [&c](const auto &l) { return l.text == c.said; });
    }));
  }
  EXPECT_EQ(zu_CommandForm->RememberedName, "青衫客");
}

} // namespace
