// The wishing lanterns, the notice marquee and the resource radar end to
// end, on the test's clock: a "wisher" is moved to the lantern map, sees
// three lanterns glowing with their wishers' names and the notices running
// along the marquee, asks a free lantern for a wish, writes it and sees it
// hung; a "prospector" gets a radar reading close by, watches the radar
// flash and sweep and claims the area, which closes the radar. Frames are
// written beside the test's data for a look.
#include <gtest/gtest.h>

#include "features/services/tdul_zonestoreresform.h"
#include "features/services/tmox_importantmes.h"
#include "features/services/tmox_movingprops.h"
#include "features/services/tmox_radar.h"
#include "features/services/tmox_wishlight.h"
#include "features/services/tmox_wishwindows.h"
#include "features/services/tvex_faceoffform.h"
#include "features/services/valentine_board.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/memos/trav_memo.h"
#include "gui/widgets/tzu_button.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/lists/trav_form.h"
#include "platform/png_dump.h"
#include "platform/surface.h"
#include "res/startup_pictures.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "scene/zu_scene.h"
#include "shell/stage/zu_stage.h"
#include "support/live_world.h"
#include "support/valentine_records.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"

using namespace zu;

namespace {

class WishesAndRadar : public test::LiveWorld {
protected:
  WishesAndRadar() : LiveWorld(30000, true) {}
  // Frames with the windows painted, which the in-process client does only
  // when asked: the marquee takes its scroll step before the windows paint,
  // as in the client's frame, and the radar steps while it is painted.
  template <typename F> bool PaintUntil(F done) {
    LoadWindowPictures();
    TDirectDrawSurface out(800, 600);
    return RunUntil([&] {
      if (mox_ImportantMes && mox_ImportantMes->StepsWithFrame())
        mox_ImportantMes->Step();
      SetGuiTarget(&out);
      zu_MenuHandler->PaintAll();
      SetGuiTarget(nullptr);
      return done();
    });
  }
};

TEST_F(WishesAndRadar, AWishIsWrittenOnAFreeLanternAndHangsThere) {
  // The picture database comes with the display device: the lanterns look
  // their pictures up when the server makes them.
  LoadWindowPictures();
  ASSERT_TRUE(EnterWorld("wisher", [] {
    return mox_WhishLightHandler && zu_SceneCtrl && zu_SceneCtrl->SceneNo == Tmox_WhishLightHandler::kMap &&
           mox_WhishLightHandler->Lantern(24)->HasWish && mox_ImportantMes && mox_ImportantMes->Queue.size() == 2;
  })) << Transcript();
  // The own character stands where its name plate (the title, nickname
  // and name lines from 118 over the feet to 64 over them, 100 wide from
  // 40 left of them) and its figure (48 wide, 64 high over the feet) keep
  // clear of the wishers' names (60 under a lantern's corner, 6 pixels a
  // byte, 18 high), the free lantern 6's included once it is wished on;
  // the names of the lanterns in view lie clear of the chat window.
  {
    ASSERT_NE(zu_NoteForm, nullptr);
    const Tzu_Man &own = *zu_ManManager->OwnMan;
    const auto meets = [](int32_t l, int32_t t, int32_t r, int32_t b, int32_t l2, int32_t t2, int32_t r2, int32_t b2) {
      return l < r2 && l2 < r && t < b2 && t2 < b;
    };
    for (int32_t n : {4, 5, 6, 24}) {
      const Tmox_WishLight &l = *mox_WhishLightHandler->Lantern(n);
      const int32_t right = l.X + 6 * static_cast<int32_t>(std::string("许愿者：不在线上").size());
      EXPECT_FALSE(meets(l.X, l.Y + 60, right, l.Y + 78, own.X - 40, own.Y - 118, own.X + 60, own.Y - 64))
          << "lantern " << n << "'s wisher runs into the own name";
      EXPECT_FALSE(meets(l.X, l.Y + 60, right, l.Y + 78, own.X - 24, own.Y - 64, own.X + 24, own.Y))
          << "lantern " << n << "'s wisher is written over the own figure";
      const int32_t x = l.X - zu_MapCtrl->ViewX, y = l.Y + 60 - zu_MapCtrl->ViewY;
      if (y + 18 < 460) {
        EXPECT_FALSE(meets(x, y, x + right - l.X, y + 18, zu_NoteForm->Left, zu_NoteForm->Top,
                           zu_NoteForm->Left + zu_NoteForm->Width, zu_NoteForm->Top + zu_NoteForm->Height))
            << "lantern " << n << "'s wisher lies under the chat window";
      }
    }
  }
  // The wishers are players the town knows: their names show, not "不在线上".
  EXPECT_EQ(mox_WhishLightHandler->Lantern(4)->WisherName, "青衫客");
  EXPECT_EQ(mox_WhishLightHandler->Lantern(24)->WisherName, "渔娘");
  EXPECT_EQ(mox_WhishLightHandler->Lantern(5)->WishText, "愿考取功名");
  EXPECT_EQ(mox_ImportantMes->LastNotice, "许愿灯每日限许一愿");
  // The first notice runs in from the right, one character at a time.
  ASSERT_TRUE(PaintUntil([] { return mox_ImportantMes->ScrollPos >= 40; })) << mox_ImportantMes->ScrollPos;
  DumpScene("lanterns.png");
  DumpWindows("marquee.png");

  Tmox_WishLight &free = *mox_WhishLightHandler->Lantern(6);
  ASSERT_FALSE(free.HasWish);
  free.Click();
  ASSERT_TRUE(Logged("wishes: lantern 6 asked")) << Transcript();
  ASSERT_TRUE(RunUntil([] { return mox_EditWishMsg != nullptr; })) << Transcript();
  TRav_Memo &memo = *mox_EditWishMsg->WishMemo;
  memo.Lines = {"愿江湖无风波", "愿侠客皆安康"};
  memo.CaretLine = 1;
  memo.CurrentLine = "愿侠客皆安康";
  DumpWindows("wish_editor.png");
  mox_EditWishMsg->OkButton->OnClick();
  ASSERT_TRUE(Logged("wishes: lantern 6 wished 24 bytes")) << Transcript();
  ASSERT_TRUE(RunUntil([&] { return free.HasWish != 0; })) << Transcript();
  EXPECT_EQ(free.WishText, "愿江湖无风波愿侠客皆安康");
  EXPECT_EQ(mox_WhishLightHandler->OwnWish, 1);
  for (int i = 0; i < 5; ++i)
    Frame();
  DumpScene("lantern_wished.png");
  // At night the lanterns that carry a wish glow in the dark (the light
  // masks come with the display device, which the in-process client does
  // not open).
  {
    Tzu_MrgFile masks(DataRoot + "pic\\mask.mrg");
    for (int32_t e = 0; e < 8; ++e)
      LightMasks[static_cast<std::size_t>(e / 2)][static_cast<std::size_t>(e % 2)].LoadFromMrg(masks, e);
  }
  zu_SceneCtrl->SetBrightness(12);
  DumpScene("lanterns_night.png");
  FreeSharedPictures();
  // A second wish the same day is refused; the hung wish can be read.
  mox_WhishLightHandler->Lantern(7)->Click();
  free.Click();
  ASSERT_NE(mox_ReadWishMsg, nullptr);
  DumpWindows("wish_reader.png");
  mox_ReadWishMsg->LeftDown({}, 300, 200);
  Frame();
  EXPECT_EQ(Transcript().find("lantern 7 asked"), std::string::npos);
}

TEST_F(WishesAndRadar, TheRadarFlashesSweepsAndClaimsTheArea) {
  LoadWindowPictures();
  ASSERT_TRUE(EnterWorld("prospector", [] { return mox_Radar != nullptr; })) << Transcript();
  EXPECT_EQ(mox_Radar->Distance, 0);
  EXPECT_EQ(mox_Radar->AreaId, 77);
  ASSERT_TRUE(PaintUntil([] { return mox_Radar->SweepCount >= 3; }));
  DumpWindows("radar_opening.png");
  int frames = 0;
  ASSERT_TRUE(PaintUntil([&] { return mox_Radar->SweepCount >= Tmox_Radar::kOpeningFlashes && ++frames > 5; }));
  DumpWindows("radar_sweep.png");
  ASSERT_TRUE(mox_Radar->ClaimButton->Visible);
  mox_Radar->ClaimButton->OnClick();
  ASSERT_TRUE(Logged("radar: area 77 claimed")) << Transcript();
  ASSERT_TRUE(RunUntil([] { return mox_Radar == nullptr; })) << Transcript();
}

// Giving the search up (放弃, shown beside 占领 while the resource is near)
// closes the radar too: the server lets the area go, and the radar no
// longer flashes and beeps in the corner over the clock's buttons.
TEST_F(WishesAndRadar, GivingTheSearchUpClosesTheRadar) {
  LoadWindowPictures();
  ASSERT_TRUE(EnterWorld("prospector", [] { return mox_Radar != nullptr; })) << Transcript();
  ASSERT_TRUE(PaintUntil([] { return mox_Radar->SweepCount >= Tmox_Radar::kOpeningFlashes; }));
  ASSERT_TRUE(PaintUntil([] { return mox_Radar->GiveUpButton->Visible; }));
  mox_Radar->GiveUpButton->OnClick();
  ASSERT_TRUE(Logged("radar: area 77 given up")) << Transcript();
  ASSERT_TRUE(RunUntil([] { return mox_Radar == nullptr; })) << Transcript();
}

// The other service windows of the sample world as a player sees them:
// the material store, the workers of an area, the confession board with
// its note, and the two style pickers.
TEST_F(WishesAndRadar, TheServiceWindowsAsDrawn) {
  LoadWindowPictures();
  ASSERT_TRUE(EnterWorld("prospector", [] { return mox_Radar != nullptr; })) << Transcript();
  OpenMaterialStore();
  ActiveMaterialForm->StoneUp();
  ActiveMaterialForm->WoodUp();
  Frame();
  DumpWindows("material_store.png");
  ActiveMaterialForm->Close();
  Frame();

  ShowAreaWorkerNames({"青衫客", "白衣侠"});
  Frame();
  DumpWindows("area_workers.png");
  mox_PermitWorkerForm->CloseAndFree();
  Frame();

  const auto rank = [](const std::string &name, const std::string &to, const std::string &content) {
    return test::ValentineRankRecord(88, 30001, name, content, to, "我也喜欢你", "月下之约");
  };
  RecordTables.table563 = {rank("青衫客", "白衣侠", "自从那日在桥边相遇，我便日日思念，愿与你同游江湖，看尽天下风景。"),
                           rank("阿飞", "小红", "愿得一心人，白首不相离。")};
  ValentineMenuChoose(1);
  Rav_Form->OnHover(0);
  Frame();
  DumpWindows("confession_ranking.png");
  Rav_Form->CloseWindow();
  FreeValentNotePop();
  RecordTables = {};
  Frame();

  // The flight of arrows and a trap over the map, and the fog of the fog
  // battle over a battle-coloured ground.
  mox_MovingArrow = std::make_unique<Tmox_MovingArrow>(zu_MapCtrl->ViewX, zu_MapCtrl->ViewY);
  for (auto &a : mox_MovingArrow->Arrows)
    a.x += 150, a.y += 60;
  mox_MovinGjiguan = std::make_unique<Tmox_MovinGjiguan>(5, zu_MapCtrl->ViewX + 400, zu_MapCtrl->ViewY + 350);
  DumpScene("arrows_and_trap.png");
  mox_MovingArrow.reset();
  mox_MovinGjiguan.reset();
  {
    Tmox_MovingPic fog(0, 0);
    for (std::size_t i = 0; i < fog.Fogs.size(); ++i)
      fog.Fogs[i].x = 60 + 180 * static_cast<int32_t>(i), fog.Fogs[i].y = 80 + 90 * static_cast<int32_t>(i);
    TDirectDrawSurface field(800, 600);
    field.Fill(0x3A24);
    fog.Draw(field, 0, 0);
    ASSERT_TRUE(WriteSurfacePng(field, dir + "/fog.png"));
  }

  OpenChildStylePicker(2, 3, 0);
  Frame();
  DumpWindows("child_styles.png");
  Vex_FaceOffForm->Cancel();
  Frame();
  OpenStallStylePicker();
  Vex_FaceOffForm2->NextCarpetClick();
  Frame();
  DumpWindows("stall_styles.png");
  Vex_FaceOffForm2->Cancel();
  Frame();
}

} // namespace
