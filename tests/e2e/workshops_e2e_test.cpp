// The two furnaces end to end on the sample data and the test's clock: an
// "alchemist" account uses the alchemy furnace from its bag, reads the
// notes, opens the furnace, picks the first grade and asks for two pieces;
// each piece is finished 300 s after the server started it and its pill
// lands in the bag, the second piece following the first. Then the crystal
// refining furnace takes two crystals, burns five seconds and reports
// them. Frames are written beside the data (workshops_*.png).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/clock.h"
#include "features/services/tdul_compos.h"
#include "features/services/tmox_goldstoveform.h"
#include "features/services/tmox_highlevelskill.h"
#include "features/services/tmox_stonemaker.h"
#include "gui/kits/trav_grid.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_form.h"
#include "items/inventory/tzu_itemform.h"
#include "platform/system.h"
#include "support/live_world.h"
#include "support/png_read.h"
#include "support/process.h"
#include "world/role/zu_role.h"
#include "world/role/zu_role_workstate.h"

using namespace zu;

namespace {

constexpr uint16_t kCinnabar = 44157, kFirstPill = 61532;

class Workshops : public test::LiveWorld {
protected:
  Workshops() : LiveWorld(90000, true) {}

  int32_t Noted(const std::string &what) const {
    const std::string t = Transcript();
    int32_t n = 0;
    for (std::size_t at = t.find(what); at != std::string::npos; at = t.find(what, at + 1))
      ++n;
    return n;
  }
  // One piece: the server starts it, the finish request leaves no sooner
  // than 300 s later, and the result brings the pill.
  // `since`: a clock before the piece was asked for.
  void RunPiece(int32_t piece, const std::string &compose, uint32_t since) {
    Tmox_GoldStoveForm &w = *mox_GoldStoveForm;
    ASSERT_TRUE(RunUntil([&] { return Noted(compose) == piece; })) << Transcript();
    ASSERT_TRUE(RunUntil([&] { return w.TimerStart > since; })) << Transcript();
    const uint32_t started = w.TimerStart;
    // Most of the piece's time passes at once (the gateway's clock with
    // the client's); the rest frame by frame.
    AdvanceManualTickCount(started + 299000 - zu_NowTime);
    Frame();
    EXPECT_EQ(Noted("workshops: finish"), piece - 1);
    if (piece == 2)
      DumpWindows("workshops_furnace_burning.png");
    ASSERT_TRUE(RunUntil([&] { return !w.MayFinish; }));
    EXPECT_GE(zu_NowTime - started, 300000u);
    ASSERT_TRUE(RunUntil([&] { return zu_Role->CountItem(kFirstPill) == piece; })) << Transcript();
    EXPECT_EQ(Noted("workshops: finish"), piece);
    EXPECT_EQ(zu_NoteForm->systemLines.back().text, "得到一级丹");
  }
};

TEST_F(Workshops, TheAlchemyFurnaceMakesTwoPillsAndTheCrystalFurnaceRefines) {
  ASSERT_TRUE(EnterWorld("alchemist1", [] { return zu_Role && zu_ItemForm && zu_TextInputForm && zu_NoteForm; }));
  ASSERT_TRUE(RunUntil([] { return zu_Role->CountItem(kCinnabar) == 4 && zu_RoleWork.StoveMode == 2; }))
      << Transcript();
  LoadWindowPictures();

  // The notes, then the furnace.
  UseFromBag(58256);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([] { return mox_ExplainForm && mox_ExplainForm->Visible; }));
  DumpWindows("workshops_notes.png");
  {
    // The notes are written in pure blue: their pane, left of the first
    // note's text, is light enough for them to read.
    test::RgbPicture shot;
    ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(dir + "/workshops_notes.png"), shot));
    const auto pane = shot.At(mox_ExplainForm->Left + 20, mox_ExplainForm->Top + 60);
    const auto linear = [](uint8_t c) {
      const double v = c / 255.0;
      return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const double lightness = 0.2126 * linear(pane.r) + 0.7152 * linear(pane.g) + 0.0722 * linear(pane.b);
    EXPECT_GE((lightness + 0.05) / (0.0722 + 0.05), 2.5) << int(pane.r) << "," << int(pane.g) << "," << int(pane.b);
  }
  mox_ExplainForm->OkButton->OnClick();
  ASSERT_TRUE(RunUntil([] { return mox_GoldStoveForm && mox_GoldStoveForm->Visible && !mox_ExplainForm; }));
  Tmox_GoldStoveForm &w = *mox_GoldStoveForm;
  EXPECT_EQ(w.ModeTitle, "<<炼丹>> ");

  // The grade list; the first grade's materials show on hover.
  w.RecipeButton->OnClick();
  Frame();
  ASSERT_TRUE(Rav_Form->Visible);
  const TRect first = Rav_Form->LineRect(0);
  zu_MenuHandler->SetMousePos(first.Left + 2, first.Top + 2);
  DumpWindows("workshops_grades.png");
  Rav_Form->LeftDown(0, first.Left + 2, first.Top + 2);
  ASSERT_TRUE(RunUntil([] { return zu_TextInputForm->Visible; }));
  EXPECT_EQ(zu_TextInputForm->Prompt, "目前身上有4份原料可以合成「一级丹」，你要系统自动帮你合成吗？");
  DumpWindows("workshops_count.png");
  zu_TextInputForm->Editor->SetText("2");
  const uint32_t asked = zu_NowTime;
  zu_TextInputForm->PressConfirm();
  // The pressed button hides the prompt when the frame draws it, a
  // moment after the press.
  EXPECT_TRUE(RunUntil([] {
    zu_MenuHandler->PaintAll();
    return !zu_TextInputForm->Visible;
  }));

  const std::string compose =
      "workshops: compose record " + std::to_string(EnsureComPosTable().RecordNumberOf(kFirstPill));
  EXPECT_EQ(zu_Cursor->Shape, Tmox_GoldStoveForm::kCursorSlot);
  RunPiece(1, compose, asked);
  ASSERT_FALSE(HasFatalFailure());
  // The result asks for the next piece.
  RunPiece(2, compose, zu_NowTime);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(mox_HighLevelSkill->RemainingCount, 0);
  EXPECT_EQ(w.TimerStart, 0u);
  EXPECT_EQ(zu_Cursor->CommandMode, 0);
  ASSERT_TRUE(RunUntil([] { return zu_Role->CountItem(kCinnabar) == 2; }));
  // Frames in which no third record may leave: the span is what is checked.
  for (int i = 0; i < 20; ++i)
    Frame();
  EXPECT_EQ(Noted("workshops: compose record"), 2);
  w.CloseButton->OnClick();
  Frame();
  EXPECT_EQ(mox_GoldStoveForm, nullptr);

  // The crystal furnace: both crystals dragged from the bag view.
  UseFromBag(45032);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([] { return mox_StoneMaker && mox_StoneMaker->Visible; }));
  Tmox_StoneMaker &m = *mox_StoneMaker;
  m.ID = 2; // the goods page
  m.BagGrid->TabClicked();
  zu_MenuHandler->PaintAll();
  auto bagImage = [&m](uint16_t id) -> TRav_GridImage * {
    for (int32_t i = 0; i < m.BagGrid->CellCount(2); ++i)
      if (m.BagGrid->Cell(2, i)->itemId == id)
        return m.BagGrid
            ->CellImages[static_cast<size_t>(i % m.BagGrid->Columns)][static_cast<size_t>(i / m.BagGrid->Columns)];
    return nullptr;
  };
  ASSERT_NE(bagImage(36031), nullptr);
  m.BagGrid->CellDropped(bagImage(36031), m.FirstSlot->CellImages[0][0]);
  zu_MenuHandler->PaintAll();
  m.BagGrid->CellDropped(bagImage(36051), m.SecondSlot->CellImages[0][0]);
  zu_MenuHandler->PaintAll();
  ASSERT_EQ(m.SlotItems[0], 36031);
  ASSERT_EQ(m.SlotItems[1], 36051);
  DumpWindows("workshops_refine_ready.png");
  m.RefineButton->OnClick();
  ASSERT_TRUE(RunUntil([this] { return Noted("workshops: refine start") == 1; })) << Transcript();
  const uint32_t started = m.RefineStart;
  // The animation runs while the window is drawn.
  int32_t frames = 0;
  ASSERT_TRUE(RunUntil([&] {
    if (++frames == 40)
      DumpWindows("workshops_refining.png");
    else
      zu_MenuHandler->PaintAll();
    return m.RefineStart == 0;
  }));
  EXPECT_GT(zu_NowTime - started, 5000u);
  ASSERT_TRUE(RunUntil([this] { return Noted("workshops: refine result 36031 36051 0") == 1; })) << Transcript();
  ASSERT_TRUE(RunUntil([] { return zu_Role->CountItem(44025) == 1 && zu_Role->CountItem(36031) == 0; }));
  // The window's bag view follows the bag: the refined crystal shows in it
  // and the spent crystals do not come back.
  const auto viewHolds = [&m](uint16_t id) {
    for (int32_t page = 0; page < m.BagGrid->PageCount(); ++page)
      for (int32_t i = 0; i < m.BagGrid->CellCount(page); ++i)
        if (m.BagGrid->Cell(page, i)->itemId == id)
          return true;
    return false;
  };
  EXPECT_TRUE(viewHolds(44025));
  EXPECT_FALSE(viewHolds(36031));
  EXPECT_FALSE(viewHolds(36051));
  EXPECT_EQ(zu_Cursor->CommandMode, 0);
  m.CloseButton->OnClick();
  Frame();
  EXPECT_EQ(mox_StoneMaker, nullptr);
}

} // namespace
