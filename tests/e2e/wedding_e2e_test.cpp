// Marriage and weddings end to end: the whole client against the local
// gateway, on the test's clock. The account "wedding" accepts a first
// proposal, lets a second one run out its five minutes, books a slot of the
// wedding hall, chooses the couple's gifts, sends an invitation and reads
// the card; then it sends a flower and a sky lantern to 青衫客 on the map.
// Frames for a look (build/test-tmp/<test>/): proposal.png, timetable.png,
// gifts.png, invited.png, card.png, flower.png, lantern.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "base/clock.h"
#include "features/social/trav_askmarry.h"
#include "features/social/trav_bookwedding.h"
#include "features/social/trav_invitations.h"
#include "features/social/trav_wedgift.h"
#include "features/social/tty_airlightform.h"
#include "features/social/tty_giveflowerform.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "platform/system.h"
#include "support/live_world.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

constexpr int32_t kQing = 20002, kXing = 20001;

class WeddingLive : public test::LiveWorld {
protected:
  // The five minutes of the second proposal pass without a request from
  // the client's side of the test.
  WeddingLive() : LiveWorld(120000, true) {}

  static bool Chatted(const std::string &start) {
    const auto &lines = zu_NoteForm->chatLines;
    return std::any_of(lines.begin(), lines.end(), [&](const auto &l) { return l.text.rfind(start, 0) == 0; });
  }
  static void GiveBag3(int slot, uint16_t id) {
    TRoleItemEntry &e = zu_Role->Bags[3][slot];
    e = {};
    e.ItemId = id;
    e.Value = 1;
    zu_Role->UsedCount[3] = std::max(zu_Role->UsedCount[3], slot + 1);
  }
};

TEST_F(WeddingLive, AProposalABookingGiftsAnInvitationAFlowerAndALantern) {
  ASSERT_TRUE(EnterWorld("wedding", [] { return true; }));
  DumpWindows("start.png");

  // The first proposal is accepted.
  ASSERT_TRUE(RunUntil([] { return Rav_AskMarry != nullptr; }));
  EXPECT_EQ(Rav_AskMarry->ProposerId, kQing);
  EXPECT_NE(Rav_AskMarry->Question.find("青衫客"), std::string::npos);
  DumpWindows("proposal.png");
  Rav_AskMarry->AcceptClick();
  ASSERT_TRUE(Logged("wedding: answer 20002 1"));

  // The second one is left alone until it refuses itself.
  ASSERT_TRUE(RunUntil([] { return Rav_AskMarry != nullptr; }));
  EXPECT_EQ(Rav_AskMarry->ProposerId, kXing);
  const uint32_t opened = Rav_AskMarry->OpenedAt;
  // Most of the answer time passes at once (the gateway's clock follows the
  // client's); its last second frame by frame.
  AdvanceManualTickCount(opened + TRav_AskMarry::kAnswerTimeMs - 1000 - zu_NowTime);
  Frame();
  EXPECT_NE(Rav_AskMarry, nullptr) << "the question stands until its time is up";
  ASSERT_TRUE(RunUntil([&] { return zu_NowTime - opened > TRav_AskMarry::kAnswerTimeMs; }));
  EXPECT_FALSE(LoggedNow("wedding: answer 20001"));
  DumpWindows("refused.png");
  ASSERT_TRUE(Logged("wedding: answer 20001 2"));

  // The timetable follows; a slot of the fourth day is booked.
  ASSERT_TRUE(RunUntil([] { return Rav_BookWedding != nullptr; }));
  TRav_BookWedding &hall = *Rav_BookWedding;
  EXPECT_EQ(hall.Slots[2][1].booker, "青衫客");
  DumpWindows("timetable.png");
  hall.LeftDown({}, hall.Left + 104 + 72 * 3 + 10, hall.Top + 124 + 42 * 2 + 10);
  ASSERT_EQ(zu_OKCancelForm->Question, "预约金2000两，确定要预约吗？");
  hall.BookAnswer(true);
  const int32_t slotTime = hall.SlotTime(3, 2);
  hall.OkClick();
  ASSERT_TRUE(Logged("wedding: booked " + std::to_string(slotTime)));

  // The booking's success opens the gifts: the iron sword and the sandals.
  ASSERT_TRUE(RunUntil([] { return Rav_WedGift != nullptr; }));
  TRav_WedGift &gifts = *Rav_WedGift;
  EXPECT_EQ(zu_Role->Money, 12345u - 2000u);
  gifts.BagCellReleased(0, 0);
  gifts.BagCellReleased(1, 0);
  DumpWindows("gifts.png");
  gifts.OkClick();
  ASSERT_TRUE(Logged("wedding: gifts 10001 "));
  ASSERT_TRUE(RunUntil([] {
    const auto &lines = zu_NoteForm->systemLines;
    return std::any_of(lines.begin(), lines.end(), [](const auto &l) { return l.text == "设定抽奖礼品成功"; });
  }));

  // The gifts set, the gateway hands over the fifty invitation cards the
  // system line tells of; with them the command sends one.
  ASSERT_TRUE(RunUntil([] { return zu_Role->CountItem(kInvitationCardItem) == 50; }));
  zu_CommandForm->RunCommand(8009);
  ASSERT_NE(Rav_SendInvitation, nullptr);
  Rav_SendInvitation->NameEditor->SetText("青衫客");
  Rav_SendInvitation->OkClick();
  ASSERT_TRUE(Logged("wedding: invitations to 青衫客"));
  ASSERT_TRUE(RunUntil([] { return Rav_RcvInvit != nullptr && Rav_ReadInvit != nullptr; }));
  EXPECT_EQ(Rav_RcvInvit->Names, std::vector<std::string>{"青衫客"});
  EXPECT_EQ(Rav_ReadInvit->Booker, zu_Role->GetName());
  // The card names the two gifts the couple chose, the third slot empty.
  EXPECT_EQ(Rav_ReadInvit->Gifts, (std::array<std::string, 3>{"铁剑", "草鞋", "无"}));
  DumpWindows("card.png");
  Rav_ReadInvit->LeftDown({}, 0, 0);
  Rav_RcvInvit->CloseAndFree();
  Frame();
  DumpWindows("invited.png");

  // A flower to 青衫客, picked on the map with the mouse on his figure once
  // he is in view.
  ASSERT_TRUE(RunUntil([] { return zu_ManManager->IndexOfId(kQing) >= 0; }));
  WalkInSightOf(kQing);
  GiveBag3(11, 40305);
  OpenFlowerWindow(40305);
  Frame();
  ASSERT_NE(ty_GiveFlowerForm, nullptr);
  ty_GiveFlowerForm->PhraseListClick();
  Frame();
  ty_GiveFlowerForm->PickPhrase(2);
  Frame();
  DumpWindows("flower.png");
  ty_GiveFlowerForm->PickPlayerClick();
  PickOnMap(kQing, "flower_pick.png");
  ASSERT_TRUE(Logged("wedding: flower 40305 to 20002"));
  EXPECT_TRUE(Chatted("<情>" + zu_Role->GetName() + ": 青衫客,"));
  EXPECT_TRUE(LoggedNow("REQ 2 0b"));

  // A sky lantern with a sample wish, to the same character.
  GiveBag3(12, 40498);
  OpenSkyLanternWindow(40498);
  Frame();
  ASSERT_NE(ty_AirLightForm, nullptr);
  ty_AirLightForm->SubjectEditor->SetText("平安");
  ty_AirLightForm->WishListClick();
  Frame();
  DumpWindows("lantern_list.png");
  ty_AirLightForm->PickWish(0);
  Frame();
  DumpWindows("lantern.png");
  ty_AirLightForm->PickPlayerClick();
  PickOnMap(kQing, "lantern_pick.png");
  ASSERT_TRUE(Logged("wedding: lantern 40498 to 20002 subject 平安    "));
  EXPECT_TRUE(Chatted("<愿>" + zu_Role->GetName() + ": 青衫客,"));
  EXPECT_TRUE(LoggedNow("REQ 2 0d"));
}

} // namespace
