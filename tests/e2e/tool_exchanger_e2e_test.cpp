// The town's tool exchanger in the whole client against the local gateway:
// his menu lists the 27 advanced tool groups (NPC command 33 of the second
// set); the line under the mouse names its group's tools beside the list,
// a confirmed line asks whether to exchange the voucher for them, and the
// yes sends the exchange (163/18), for which the gateway takes a voucher
// and gives the tools. A no sends nothing. Frames of the windows are
// written beside the test's data for a look.
#include <gtest/gtest.h>

#include "e2e/town_talk_fixture.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/dialogs/tzu_talkform.h"
#include "hud/lists/trav_form.h"
#include "platform/surface.h"
#include "res/tmainrole.h"
#include "res/zu_graph.h"
#include "support/live_world.h"
#include "world/npcs/zu_npc.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

constexpr int32_t kExchangerX = 31, kExchangerY = 9;
constexpr uint16_t kVoucher = 58239, kCookKnife = 45349, kCookPan = 45350;
constexpr int32_t kCookGroupLine = 3;

class ToolExchangerLive : public test::TownTalkWorld {
protected:
  // The list's own cyan (the tools' colour) inside the area beside the
  // lines where the hovered group's tools are named.
  static int ToolNamePixels() {
    TDirectDrawSurface shown(800, 600);
    ComposeWithWindows(shown);
    const TRav_Form &f = *Rav_Form;
    int n = 0;
    for (int32_t y = f.Top + 120; y < f.Top + 160; ++y)
      for (int32_t x = f.Left + 220; x < f.Left + 360; ++x)
        n += shown.View().row(y)[x] == 0x07FF;
    return n;
  }
  void HoverLine(int32_t line) {
    const TRect r = Rav_Form->LineRect(line - 1);
    zu_MenuHandler->MouseX = r.Left + 2;
    zu_MenuHandler->MouseY = r.Top + 2;
    Frame();
    PaintWindows();
  }
  void OpenGroups() {
    ASSERT_TRUE(TalkTo(kExchangerX, kExchangerY, 2)) << Transcript();
    EXPECT_EQ(zu_TalkForm->Answers[0], "兑换进阶工具");
    Answer(0);
    ASSERT_TRUE(RunUntil([] { return Rav_Form && Rav_Form->Visible; })) << Transcript();
  }
};

// The town's people as the world map draws them (at three-quarter size,
// every frame of their pose over one another), each alone into a picture
// around the exchanger; the pixels they leave inside `box`.
int FigurePixelsIn(const Tzu_NPC &exchanger, const TRect &box, bool others) {
  constexpr uint16_t kBack = 0x4208;
  const int32_t ox = exchanger.X - 200, oy = exchanger.Y - 200;
  Tzu_PlainPic pic;
  pic.SetSize(400, 300);
  pic.Fill(kBack);
  for (int32_t i = 0; i < zu_NPCManager->UsedCount; ++i) {
    const Tzu_NPC *n = zu_NPCManager->Get(i);
    if (!n || (n == &exchanger) == others)
      continue;
    for (int32_t frame = 0; frame < 8; ++frame)
      mainrole->DrawFigureReduced(n->X - ox, n->Y - oy, nullptr, n->Look, n->AnimState == 1 ? 1 : 2, n->Facing, frame,
                                  pic, 0, 0, 1, 0, 0, 0);
  }
  int count = 0;
  for (int32_t y = std::max(box.Top - oy, 0); y < std::min(box.Bottom - oy, pic.Height); ++y)
    for (int32_t x = std::max(box.Left - ox, 0); x < std::min(box.Right - ox, pic.Width); ++x)
      count += pic.At(x, y) != kBack;
  return count;
}

// An NPC's name, as the client writes it: 82 pixels over his feet, from 40
// pixels left of him, 8 pixels a byte and 16 rows high.
TRect NameBox(const Tzu_NPC &n) {
  return TRect{n.X - 40, n.Y - 82, n.X - 40 + 8 * static_cast<int32_t>(n.Name.size()), n.Y - 82 + 16};
}

// The exchanger's name lies over no one's figure and his figure under no
// one's name: a tile right of the headquarters guard and one down, his name
// ran across the guard's legs and sword. The players standing about (the
// apothecary and the fisherwoman on the road east of the square) keep
// their figures, some 60 pixels over their feet, out of his name too.
TEST_F(ToolExchangerLive, HisNameAndFigureClearTheTownsPeople) {
  ASSERT_TRUE(LiveClient::EnterWorld("tooler", [] {
    return zu_NPCManager && zu_ManManager && zu_ManManager->FindMan(20005);
  })) << Transcript();
  DumpScene("town.png"); // (which brings the sprite bank)
  ASSERT_NE(mainrole, nullptr);
  const Tzu_NPC *exchanger = nullptr;
  for (int32_t i = 0; i < zu_NPCManager->UsedCount && !exchanger; ++i)
    if (const Tzu_NPC *n = zu_NPCManager->Get(i); n && n->Name == "工具兑换商")
      exchanger = n;
  ASSERT_NE(exchanger, nullptr);
  EXPECT_EQ(exchanger->X, kExchangerX * 48);
  EXPECT_EQ(exchanger->Y, kExchangerY * 48);
  const TRect name = NameBox(*exchanger);
  EXPECT_EQ(FigurePixelsIn(*exchanger, name, true), 0) << "his name over another's figure";
  for (int32_t i = 0; i < zu_NPCManager->UsedCount; ++i) {
    const Tzu_NPC *n = zu_NPCManager->Get(i);
    if (n && n != exchanger) {
      EXPECT_EQ(FigurePixelsIn(*exchanger, NameBox(*n), false), 0) << "his figure under the name of " << n->Name;
    }
  }
  for (int32_t id = 20001; id <= 20005; ++id) {
    const Tzu_Man *m = zu_ManManager->FindMan(id);
    if (!m)
      continue;
    const TRect figure{m->X - 16, m->Y - 60, m->X + 16, m->Y};
    const bool crosses =
        figure.Left < name.Right && name.Left < figure.Right && figure.Top < name.Bottom && name.Top < figure.Bottom;
    EXPECT_FALSE(crosses) << "his name over the figure of " << m->GetName();
  }
}

TEST_F(ToolExchangerLive, AToolGroupIsExchangedForAVoucher) {
  ASSERT_TRUE(LiveClient::EnterWorld("tooler", [] { return zu_Role && zu_Role->CountItem(kVoucher) == 2; }))
      << Transcript();
  LoadWindowPictures();

  OpenGroups();
  TRav_Form &f = *Rav_Form;
  EXPECT_EQ(f.Title, "请选择工具组");
  ASSERT_EQ(f.Lines.size(), 27u);
  EXPECT_EQ(f.Lines[kCookGroupLine - 1], "进阶厨师工具组");

  // The hovered line names its tools beside the list.
  zu_MenuHandler->MouseX = zu_MenuHandler->MouseY = 0;
  Frame();
  PaintWindows();
  EXPECT_EQ(ToolNamePixels(), 0) << "no tools named with no line under the mouse";
  HoverLine(kCookGroupLine);
  EXPECT_EQ(f.MarkedLine, kCookGroupLine - 1);
  EXPECT_GT(ToolNamePixels(), 0) << "the cook's tools named beside the list";
  DumpWindows("tools_1_hover.png");
  HoverLine(1);
  EXPECT_EQ(f.MarkedLine, 0);
  EXPECT_GT(ToolNamePixels(), 0) << "the fisher's tools named beside the list";

  // A no to the question sends nothing.
  ChooseLine(kCookGroupLine);
  ASSERT_TRUE(RunUntil([] { return zu_OKCancelForm && zu_OKCancelForm->Visible; }));
  EXPECT_EQ(zu_OKCancelForm->Question, "确定要兑换进阶厨刀,进阶炒锅?");
  DumpWindows("tools_2_question.png");
  PressButton(zu_OKCancelForm->CancelButton);
  EXPECT_FALSE(zu_OKCancelForm->Visible);

  // The yes: a voucher goes, the cook's knife and pan come.
  OpenGroups();
  ChooseLine(kCookGroupLine);
  ASSERT_TRUE(RunUntil([] { return zu_OKCancelForm && zu_OKCancelForm->Visible; }));
  PressButton(zu_OKCancelForm->OKButton);
  ASSERT_TRUE(Logged("tools: exchanged group 3")) << Transcript();
  ASSERT_TRUE(RunUntil([] { return zu_Role->CountItem(kCookKnife) == 1 && zu_Role->CountItem(kCookPan) == 1; }))
      << Transcript();
  EXPECT_EQ(zu_Role->CountItem(kVoucher), 1);
  // The no before it sent nothing: the yes made the only exchange.
  const std::string t = Transcript();
  EXPECT_EQ(t.find("tools: exchanged"), t.rfind("tools: exchanged"));
  DumpWindows("tools_3_exchanged.png");
}

} // namespace
