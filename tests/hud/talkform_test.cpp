// The NPC dialogue window's portraits: the NPC's picture by its portrait
// number or its figure, the own character's portrait when the player
// speaks, and the lines that carry their own speakers.
#include <algorithm>

#include "data/tables/zu_npctable.h"
#include "hud/dialogs/tzu_talkform.h"
#include "hud_fixture.h"
#include "world/npcs/zu_npc.h"

using namespace zu;
using namespace zu::test;

namespace {

class TalkForm : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    zu_NpcTable = std::make_unique<NpcTable>();
    AddNpc(1, 0, "无名", 0, 900);    // the table's first record
    AddNpc(2, 12, "铁匠", 2, 901);   // with a portrait
    AddNpc(3, 40, "说书人", 0, 902); // only a figure
    talk = new Tzu_TalkForm();
  }
  void TearDown() override {
    delete talk;
    zu_NpcTable.reset();
    HudTest::TearDown();
  }
  static void AddNpc(int index, uint16_t id, const std::string &name, uint16_t portrait, uint16_t figure) {
    NpcTableRecord &r = zu_NpcTable->records.at(static_cast<size_t>(index - 1));
    r.setU16(0, id);
    r.setShortString(2, 20, name);
    r.setU16(23, portrait);
    r.setU16(25, figure);
    zu_NpcTable->count = static_cast<uint16_t>(index - 1);
  }
  // The pictures drawn in the portrait's place.
  std::vector<int32_t> PortraitsDrawn() {
    canvas.Clear();
    talk->Paint();
    std::vector<int32_t> out;
    for (const auto &p : canvas.pictures)
      if (p.x == talk->Left + 50 && p.y == talk->Top + 58)
        out.push_back(p.index);
    return out;
  }

  Tzu_TalkForm *talk = nullptr;
};

TEST_F(TalkForm, AnNpcShowsItsPortraitPictureOrItsFigure) {
  Tzu_NPC smith;
  smith.Portrait = 2;
  smith.Look = 901;
  talk->SetSpeakerNpc(&smith);
  EXPECT_EQ(talk->PortraitPicture, canvas.PictureIndex("s2"));
  EXPECT_EQ(talk->FigureId, 901);
  talk->ShowLines(2, {"", "来打铁吗？"});
  talk->NextLine();
  ASSERT_FALSE(talk->PlayerSpeaks());
  EXPECT_EQ(PortraitsDrawn(), std::vector<int32_t>{canvas.PictureIndex("s2")});

  Tzu_NPC teller;
  teller.Look = 902; // no portrait number: the figure is drawn instead
  talk->SetSpeakerNpc(&teller);
  EXPECT_EQ(talk->PortraitPicture, -1);
  EXPECT_EQ(talk->FigureId, 902);
  EXPECT_TRUE(PortraitsDrawn().empty());

  talk->SetSpeakerNpc(nullptr);
  EXPECT_EQ(talk->PortraitPicture, -1);
  EXPECT_EQ(talk->FigureId, -1);
}

TEST_F(TalkForm, ThePortraitOfAnNpcIdComesFromTheNpcTable) {
  struct Case {
    uint16_t npcId;
    std::string picture; // empty: the figure
    int32_t figure;
  };
  const Case cases[] = {
      {12, "s2", 901}, {40, "", 902}, {77, "", 900}, // not in the table: its first record
  };
  for (const Case &c : cases) {
    talk->SetPortraitFromNpcId(c.npcId);
    EXPECT_EQ(talk->PortraitPicture, c.picture.empty() ? -1 : canvas.PictureIndex(c.picture)) << c.npcId;
    EXPECT_EQ(talk->FigureId, c.figure) << c.npcId;
  }
}

// The own character's portrait: the table by sex, a figure look picks row 4,
// any other look the face number of row 0 (the women's faces from 128).
TEST_F(TalkForm, TheOwnPortraitFollowsSexLookAndFace) {
  struct Case {
    int32_t sex, look, face;
    int32_t table, row, number;
  };
  const Case cases[] = {
      {1, 11, 3, 0, 4, 1},  {2, 138, 130, 1, 4, 1}, {1, 12, 0, 0, 4, 3},   {2, 139, 0, 1, 4, 3}, {1, 13, 0, 0, 4, 5},
      {1, 18, 0, 0, 4, 10}, {2, 140, 0, 1, 4, 5},   {2, 145, 0, 1, 4, 10}, {1, 1, 3, 0, 0, 3},   {2, 129, 130, 1, 0, 3},
      {1, 1, 17, -1, 0, 0}, {2, 1, 127, -1, 0, 0},  {0, 11, 3, -1, 0, 0},
  };
  for (const Case &c : cases) {
    const auto s = Tzu_TalkForm::OwnPortraitSlot(c.sex, c.look, c.face);
    EXPECT_EQ(s.table, c.table) << c.sex << " " << c.look << " " << c.face;
    if (c.table >= 0) {
      EXPECT_EQ(s.row, c.row) << c.look;
      EXPECT_EQ(s.number, c.number) << c.look;
    }
  }
}

// Lines with their own speakers: the player's lines show the player arrow,
// an NPC's line takes that NPC's portrait and name.
TEST_F(TalkForm, SpeakerLinesSwitchPortraitNameAndArrow) {
  talk->SpeakerMode = true;
  talk->ShowSpeakerLines(3, {12, 0, 40}, {"打好了。", "多谢！", "且听下回分解。"});
  canvas.Clear();
  talk->Paint(); // lays the lines out
  EXPECT_EQ(talk->SpeakerName, "铁匠");
  EXPECT_EQ(talk->PortraitPicture, canvas.PictureIndex("s2"));
  EXPECT_FALSE(talk->PlayerSpeaks());
  EXPECT_TRUE(talk->NpcArrow->Visible);
  EXPECT_FALSE(talk->PlayerArrow->Visible);

  talk->NextLine();
  EXPECT_TRUE(talk->PlayerSpeaks());
  EXPECT_TRUE(talk->PlayerArrow->Visible);
  EXPECT_FALSE(talk->NpcArrow->Visible);

  talk->NextLine();
  EXPECT_EQ(talk->SpeakerName, "说书人");
  EXPECT_EQ(talk->PortraitPicture, -1);
  EXPECT_EQ(talk->FigureId, 902);
  EXPECT_TRUE(talk->NpcArrow->Visible);

  talk->NextLine(); // past the last line: closed, speaker mode off
  EXPECT_FALSE(talk->SpeakerMode);
}

// Answers stack under each other: a row per 40 bytes of text, 15 pixels a
// row and 2 between answers; the click on a row hands its 0-based index to
// the handler, the row under the mouse turns red on the last line only.
TEST_F(TalkForm, AnswersStackAndTheClickedRowIsHandedOn) {
  talk->ClearDialogue();
  talk->SetMessageText("要去哪里？");
  talk->SetAnswers(3, {"去客栈", std::string(41, 'a'), "不去了"});
  std::vector<int32_t> chosen;
  talk->ShowWithHandler([&chosen](int32_t i) { chosen.push_back(i); });
  talk->Paint(); // lays the lines out
  const auto &r = talk->AnswerRects;
  EXPECT_EQ(r[0].Top, talk->Top + 230);
  EXPECT_EQ(r[0].Bottom - r[0].Top, 15);
  EXPECT_EQ(r[1].Top, r[0].Bottom + 2);
  EXPECT_EQ(r[2].Top - r[1].Top, 32); // two rows and the gap
  EXPECT_EQ(talk->AnswerCount, 3);
  EXPECT_FALSE(talk->NpcArrow->Visible);
  EXPECT_FALSE(talk->PlayerArrow->Visible);

  talk->UpdateAnswerHighlight(r[1].Left + 3, r[1].Top + 3);
  EXPECT_EQ(talk->AnswerColors[1], 0xF800);
  EXPECT_EQ(talk->AnswerColors[0], 0xFFFF);

  talk->LeftDown(TShiftState{}, r[0].Right + 5, r[0].Top + 1); // beside the rows
  EXPECT_TRUE(chosen.empty());
  talk->LeftDown(TShiftState{}, r[0].Left, r[0].Top);
  EXPECT_EQ(chosen, std::vector<int32_t>{0});
}

// Lines by parity: the even ones are the player's, the odd ones the NPC's;
// empty lines are skipped, and a press with only empty lines left closes.
TEST_F(TalkForm, ParityLinesSkipEmptyOnesAndCloseAfterTheLast) {
  talk->ShowLines(5, {"", "A", "", "B", ""});
  talk->Paint();
  EXPECT_EQ(talk->CurrentLine, 1);
  EXPECT_TRUE(talk->NpcArrow->Visible);
  EXPECT_FALSE(talk->PlayerSpeaks());
  talk->NextLine();
  EXPECT_EQ(talk->CurrentLine, 3);
  EXPECT_TRUE(talk->NpcArrow->Visible);
  EXPECT_FALSE(talk->PlayerArrow->Visible);
  talk->SpeakerMode = true;
  talk->NextLine(); // only an empty line is left: closed
  EXPECT_FALSE(talk->SpeakerMode);
  // The answer rows stay out of reach while the last line is not shown.
  talk->SetAnswers(1, {"好"});
  talk->ShowLines(2, {"甲", "乙"});
  talk->Paint();
  const TRect &row = talk->AnswerRects[0];
  talk->AnswerColors[0] = 0xFFFF;
  talk->UpdateAnswerHighlight(row.Left + 1, row.Top + 1);
  EXPECT_EQ(talk->AnswerColors[0], 0xFFFF);
}

// A speaker dialogue needs its first speaker; without one nothing shows.
TEST_F(TalkForm, SpeakerLinesWithoutASpeakerAreRefused) {
  talk->SpeakerMode = true;
  talk->SetVisible(false);
  talk->ShowSpeakerLines(1, {}, {"无人说话"});
  EXPECT_FALSE(talk->SpeakerMode);
  EXPECT_EQ(talk->LineCount, 0);
  EXPECT_FALSE(talk->Visible);
  EXPECT_FALSE(std::find(mh().ShowQueue.begin(), mh().ShowQueue.end(), talk) != mh().ShowQueue.end());
}

} // namespace
