// The two style pickers: the arrows and thumbs of the child's head and
// body styles (no style 5 or 131), the stall's carpet and keeper style,
// the preview's shapes and what each confirm sends.
#include <string>
#include <vector>

#include "features/services/tvex_faceoffform.h"
#include "gui/widgets/tzu_button.h"
#include "hud/hud_fixture.h"

namespace zu::test {
namespace {

class StylePickers : public HudTest {
protected:
  void TearDown() override {
    FreeStylePickers();
    HudTest::TearDown();
  }
  static TVex_FaceOffForm &child() { return *Vex_FaceOffForm; }
  static TVex_FaceOffForm2 &stall() { return *Vex_FaceOffForm2; }
};

TEST_F(StylePickers, HeadsStepWithinTheirSet) {
  OpenChildStylePicker(128, 128, 5);
  EXPECT_EQ(mh().ModalForm, Vex_FaceOffForm.get());
  EXPECT_EQ(child().Purpose, 5);
  EXPECT_FALSE(child().PrevHead->Enabled);
  EXPECT_TRUE(child().NextHead->Enabled);
  EXPECT_EQ(child().HeadThumb->Left, TVex_FaceOffForm::kHeadThumbLow);
  for (int i = 0; i < 3; ++i)
    child().NextHead->OnClick();
  EXPECT_EQ(child().Head, 131);
  EXPECT_TRUE(child().NextHead->Enabled);
  child().NextHead->OnClick();
  EXPECT_EQ(child().Head, 132);
  EXPECT_FALSE(child().NextHead->Enabled);
  EXPECT_TRUE(child().PrevHead->Enabled);
  EXPECT_EQ(child().HeadThumb->Left, TVex_FaceOffForm::kHeadThumbHigh);
}

TEST_F(StylePickers, BodiesSkipTheMissingStyles) {
  OpenChildStylePicker(1, 4, 0);
  child().NextBody->OnClick();
  EXPECT_EQ(child().Body, 6);
  child().PrevBody->OnClick();
  EXPECT_EQ(child().Body, 4);
  child().Open(1, 132, 0);
  child().PrevBody->OnClick();
  EXPECT_EQ(child().Body, 130);
  child().NextBody->OnClick();
  EXPECT_EQ(child().Body, 132);
  // Dragging onto the place of style 5 gives 4.
  child().Open(1, 1, 0);
  const int32_t lo = TVex_FaceOffForm::kBodyThumbLow, hi = TVex_FaceOffForm::kBodyThumbHigh;
  child().BodyThumb->SetLeft(lo + (hi - lo) * 4 / 7 + 1);
  child().BodyThumbMoved();
  EXPECT_EQ(child().Body, 4);
  child().BodyThumb->SetLeft(hi);
  child().BodyThumbMoved();
  EXPECT_EQ(child().Body, 8);
  EXPECT_FALSE(child().NextBody->Enabled);
}

TEST_F(StylePickers, ConfirmSendsTheAppearanceChangeAndHides) {
  OpenChildStylePicker(2, 3, 0);
  zu_Commute->ClearQueues();
  child().ConfirmButton->OnClick();
  const std::vector<std::string> sent = TakeQueued();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 3), BytesOf({145, 3, 2}));
  EXPECT_EQ(sent[0].back(), 2);
  Frame();
  EXPECT_FALSE(child().Visible);
  EXPECT_EQ(mh().ModalForm, nullptr);
  // Cancel sends nothing; the window stays for the next use.
  OpenChildStylePicker(1, 1, 0);
  child().CancelButton->OnClick();
  EXPECT_TRUE(TakeQueued().empty());
  ASSERT_NE(Vex_FaceOffForm, nullptr);
}

TEST_F(StylePickers, CarpetsStopAtTenAndStylesPickTheirShapes) {
  OpenStallStylePicker();
  EXPECT_EQ(stall().Carpet, 1);
  EXPECT_FALSE(stall().PrevCarpet->Enabled);
  for (int i = 0; i < 8; ++i)
    stall().NextCarpet->OnClick();
  EXPECT_EQ(stall().Carpet, 9);
  stall().NextCarpet->OnClick();
  EXPECT_EQ(stall().Carpet, 10);
  EXPECT_TRUE(stall().NextCarpet->Enabled);
  stall().NextCarpet->OnClick();
  EXPECT_EQ(stall().Carpet, 10);
  EXPECT_FALSE(stall().NextCarpet->Enabled);
  EXPECT_EQ(TVex_FaceOffForm2::StyleShape(8), 18);
  EXPECT_EQ(TVex_FaceOffForm2::StyleShape(9), 138);
  EXPECT_EQ(TVex_FaceOffForm2::StyleShape(16), 145);
}

// Each arrow steps its value until the end of its range, where it turns
// itself off; a step frees the opposite arrow and moves the thumb where
// opening at the new value would put it.
TEST_F(StylePickers, TheStallArrowsStepToTheirEndsAndFreeTheOppositeArrow) {
  OpenStallStylePicker();
  TVex_FaceOffForm2 &s = stall();
  using F = TVex_FaceOffForm2;
  const struct {
    const char *name;
    Tzu_Button *F::*pressed, *F::*opposite;
    Tzu_ScrollButton *F::*thumb;
    uint8_t carpet, style, after;
    bool pressedStaysOn;
  } cases[] = {
      {"next carpet", &F::NextCarpet, &F::PrevCarpet, &F::CarpetThumb, 9, 1, 10, true},
      {"next carpet at ten", &F::NextCarpet, &F::PrevCarpet, &F::CarpetThumb, 10, 1, 10, false},
      {"previous carpet", &F::PrevCarpet, &F::NextCarpet, &F::CarpetThumb, 10, 1, 9, true},
      {"previous carpet at one", &F::PrevCarpet, &F::NextCarpet, &F::CarpetThumb, 1, 1, 1, false},
      {"next style", &F::NextStyle, &F::PrevStyle, &F::StyleThumb, 1, 15, 16, true},
      {"next style at sixteen", &F::NextStyle, &F::PrevStyle, &F::StyleThumb, 1, 16, 16, false},
      {"previous style", &F::PrevStyle, &F::NextStyle, &F::StyleThumb, 1, 16, 15, true},
      {"previous style at one", &F::PrevStyle, &F::NextStyle, &F::StyleThumb, 1, 1, 1, false},
  };
  for (const auto &c : cases) {
    const bool carpet = c.thumb == &F::CarpetThumb;
    s.Open(c.carpet, c.style);
    (s.*c.pressed)->SetEnabled(true);
    (s.*c.opposite)->SetEnabled(false);
    (s.*c.pressed)->OnClick();
    EXPECT_EQ(carpet ? s.Carpet : s.Style, c.after) << c.name;
    EXPECT_EQ(carpet ? s.Style : s.Carpet, carpet ? c.style : c.carpet) << c.name;
    EXPECT_EQ((s.*c.pressed)->Enabled, c.pressedStaysOn) << c.name;
    EXPECT_TRUE((s.*c.opposite)->Enabled) << c.name;
    const int32_t left = (s.*c.thumb)->Left;
    s.Open(carpet ? c.after : c.carpet, carpet ? c.style : c.after);
    EXPECT_EQ((s.*c.thumb)->Left, left) << c.name;
  }
}

TEST_F(StylePickers, TheStallPickerSendsCarpetAndStyle) {
  OpenStallStylePicker();
  stall().Open(3, 12);
  zu_Commute->ClearQueues();
  stall().ConfirmButton->OnClick();
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({160, 45, 3, 12})});
}

TEST_F(StylePickers, ThePreviewCyclesItsActions) {
  TStylePreview quick;
  for (int i = 0; i < 7; ++i) {
    Advance(101);
    quick.Step(4);
  }
  EXPECT_EQ(quick.action, 4);
  EXPECT_EQ(quick.frame, 0);
  TStylePreview slow;
  for (int i = 0; i < 11; ++i) {
    Advance(101);
    slow.Step(1);
  }
  EXPECT_EQ(slow.action, 2);
  Advance(101);
  slow.Step(1);
  EXPECT_GE(slow.action, 4);
  EXPECT_LE(slow.action, 6);
}

} // namespace
} // namespace zu::test
