// Drawing the world changes nothing: the town's frame (ground, people
// walking, NPCs, the chat window and the control bar, an open window) drawn
// twice in a row at the same time gives the same pixels both times and
// leaves the people, the NPCs, the own character, the scene, the map view and
// the windows as the first drawing left them. Whatever moves does so in the
// frame's step, so a frame that is not drawn misses nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/clock.h"
#include "features/growth/tqi_kfmanager.h"
#include "features/growth/tzu_cachepictures.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "platform/surface.h"
#include "scene/zu_scene.h"
#include "shell/stage/frame_rest.h"
#include "support/live_world.h"
#include "world/map/trav_cashgift.h"
#include "world/map/trav_fire.h"
#include "world/map/zu_gditem.h"
#include "world/map/zu_mapctrl.h"
#include "world/npcs/zu_npc.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

uint64_t PureDrawMix(uint64_t h, const void *p, std::size_t n) {
  const auto *b = static_cast<const unsigned char *>(p);
  for (std::size_t i = 0; i < n; ++i)
    h = (h ^ b[i]) * 0x100000001B3ull;
  return h;
}

// The bytes of the world's moving parts and of the shown windows: any field
// a drawing advanced shows as a changed sum.
struct PureDrawState {
  std::vector<uint64_t> parts;
  std::vector<std::string> names;
  void Add(const std::string &name, const void *p, std::size_t n) {
    names.push_back(name);
    parts.push_back(PureDrawMix(0xCBF29CE484222325ull, p, n));
  }
};

PureDrawState PureDrawTake() {
  PureDrawState s;
  if (zu_ManManager)
    for (int32_t i = 0; i < Tzu_ManManager::kSlots; ++i)
      if (const Tzu_Man *m = zu_ManManager->GetMan(i))
        s.Add("man " + std::to_string(m->RoleId), m, sizeof(Tzu_Man));
  if (zu_NPCManager)
    for (int32_t i = 0; i < zu_NPCManager->UsedCount; ++i)
      if (const Tzu_NPC *n = zu_NPCManager->Get(i))
        s.Add("npc " + std::to_string(n->id), n, sizeof(Tzu_NPC));
  if (zu_Role)
    s.Add("own role", zu_Role.get(), sizeof(*zu_Role));
  if (zu_SceneCtrl)
    s.Add("scene", zu_SceneCtrl.get(), sizeof(*zu_SceneCtrl));
  if (zu_MapCtrl) {
    // The firework show, its rockets and the wedding pictures' flight.
    const Tzu_MapCtrl &map = *zu_MapCtrl;
    s.Add("firework ages", map.FireworkAges.data(), sizeof(map.FireworkAges));
    s.Add("show step", &map.ShowStep, sizeof(map.ShowStep));
    for (const TFireworkSlot &slot : map.Fireworks)
      for (const auto &rocket : slot.Rockets)
        s.Add("rocket", rocket.get(), sizeof(TRav_Fire));
    s.Add("rising pairs", map.RisingPairs.data(), sizeof(map.RisingPairs));
    s.Add("finale pair", map.FinalePair.data(), sizeof(map.FinalePair));
    s.Add("closing pairs", map.ClosingPairs.data(), sizeof(map.ClosingPairs));
    const uint8_t phases[] = {map.FinalePhase, map.ClosingPhase};
    s.Add("banner phases", phases, sizeof(phases));
    s.Add("banner frame", &map.BannerFrame, sizeof(map.BannerFrame));
  }
  if (Rav_LetCashGift)
    for (const auto &gift : Rav_LetCashGift->Gifts)
      if (gift)
        s.Add("cash gift", gift.get(), sizeof(TRav_CashGift));
  if (zu_GdItemManager)
    s.Add("ground items", &zu_GdItemManager->liveCount, sizeof(zu_GdItemManager->liveCount));
  if (zu_NoteForm) {
    const std::size_t lines[] = {zu_NoteForm->systemLines.size(), zu_NoteForm->SystemQueue.size()};
    s.Add("system lines", lines, sizeof(lines));
  }
  if (zu_CommandForm)
    s.Add("partner greeted", &zu_CommandForm->partnerGreeted, sizeof(zu_CommandForm->partnerGreeted));
  if (zu_MenuHandler) {
    const Tzu_MenuHandler &m = *zu_MenuHandler;
    s.Add("hover", &m.Hover, sizeof(m.Hover));
    for (int32_t i = 0; i < m.Forms.Count(); ++i)
      if (const Tzu_GrBasic *w = m.Forms.Get(i); w && w->Visible)
        s.Add("window " + std::to_string(i), w, sizeof(Tzu_GrBasic));
  }
  return s;
}

constexpr int32_t kPureDrawWalker = 20001; // the sample's passer-by

class WorldDrawPure : public test::LiveWorld {
protected:
  WorldDrawPure() : LiveWorld(40000, true) {}

  // The frame as the game loop composes it, into `frame` (cleared first):
  // the lit scene with its overlays, then the windows over it. The two
  // frames of a comparison are kept for the whole test: a fresh frame of a
  // megabyte each time is mapped and faulted in page by page under the
  // sanitizer, which cost more than the drawing.
  void Compose(TDirectDrawSurface &frame) {
    if (!mainrole)
      DumpScene("first.png"); // loads the sprite bank as the device would
    LoadWindowPictures();
    frame.Fill(0);
    ComposeWithWindows(frame);
  }

  // No text firework of an earlier test in this process: a text firework
  // steps as it is drawn, so its two drawings of a frame differ.
  static void ClearTextFireworks() {
    for (auto &fire : CharFireSlots.Fires)
      fire.reset();
    CharFireSlots.Active = false;
  }

  void PureDrawTown(bool pixels) {
    ClearTextFireworks();
    ASSERT_TRUE(EnterWorld("hero", [] { return zu_ManManager && zu_ManManager->OwnMan && zu_MapCtrl; }));
    ASSERT_TRUE(
        RunUntil([] { return zu_ManManager->IndexOfId(kPureDrawWalker) >= 0 && zu_ManManager->liveCount >= 6; }));
    // People standing, then one walking across the view.
    ExpectPureFrames(20, "the town", pixels);
    ASSERT_TRUE(RunUntil([] {
      const Tzu_Man *w = zu_ManManager->GetMan(zu_ManManager->IndexOfId(kPureDrawWalker));
      return w && w->Anim == 1;
    }));
    ExpectPureFrames(60, "a walker", pixels);
    // The mouse over the ground and over the walker, as a player looks.
    zu_StageCtrl->MouseMove(0, 400, 300);
    ExpectPureFrames(10, "the mouse in the view", pixels);
  }

  // Twenty characters round the own one, each showing a skill effect of
  // the sample's scripts (keyed, or aimed at a target), drawn as the town.
  void PureDrawSkillEffects() {
    ClearTextFireworks();
    ASSERT_TRUE(EnterWorld("hero", [] { return zu_ManManager && zu_ManManager->OwnMan && zu_MapCtrl; }));
    ASSERT_TRUE(RunUntil([] { return zu_ManManager->liveCount >= 6; }));
    const Tzu_Man &own = *zu_ManManager->OwnMan;
    std::vector<Tzu_Man *> people;
    for (int32_t i = 0; i < Tzu_ManManager::kSlots && people.size() < 20; ++i)
      if (Tzu_Man *m = zu_ManManager->GetMan(i); m && m->Scene == own.Scene)
        people.push_back(m);
    for (int32_t id = 31000; people.size() < 20; ++id) {
      Tzu_Man *m = zu_ManManager->GetMan(zu_ManManager->AddMan(id));
      const int32_t k = static_cast<int32_t>(people.size());
      m->Scene = own.Scene;
      m->X = own.X - 300 + 60 * (k % 10);
      m->Y = own.Y - 120 + 90 * (k / 10 % 3);
      people.push_back(m);
    }
    // The martial-art manager comes with the display device, which the
    // in-process client does not open.
    const bool ownsArts = !QI_KFManager;
    if (ownsArts) {
      QI_KFManager = std::make_unique<TQI_KFManager>();
      QI_KFManager->OpenEffectPackages(DataRoot);
      zu_CachePictures = std::make_unique<Tzu_CachePictures>();
    }
    static constexpr uint32_t kScripts[] = {100101, 120201, 250101, 550701, 220301, 700000, 700008, 700010};
    for (std::size_t i = 0; i < people.size(); ++i) {
      people[i]->SkillEffectOn = 1;
      people[i]->SetSkillEffect(0, -40, kScripts[i % std::size(kScripts)], static_cast<uint8_t>(i % 2), zu_NowTime,
                                60000);
    }
    ExpectPureFrames(60, "twenty skill effects", true);
    int32_t playing = 0;
    for (Tzu_Man *m : people)
      playing += m->SkillEffectOn != 0 && m->SkillEffectHandle >= 0;
    EXPECT_EQ(playing, 20);
    if (ownsArts) {
      zu_CachePictures.reset();
      QI_KFManager.reset();
    }
  }

  // A firework show, the wedding pictures' flight, a cash gift burst over
  // the square and the own partner coming near (who is greeted): each
  // steps in the frame's step, the drawing only shows them.
  void PureDrawShows() {
    ASSERT_TRUE(EnterWorld("hero", [] { return zu_ManManager && zu_ManManager->OwnMan && zu_MapCtrl; }));
    ASSERT_TRUE(RunUntil([] { return zu_ManManager->liveCount >= 6 && zu_CommandForm; }));
    const Tzu_Man &own = *zu_ManManager->OwnMan;
    Tzu_MapCtrl &map = *zu_MapCtrl;
    // The blessing's own text firework takes off only after the frames
    // below.
    ClearTextFireworks();
    // A show from its first step, as a wedding starts it.
    map.FireworkPattern = 0;
    map.ShowRunning = 1;
    map.FirstShotPending = 1;
    map.ShowStep = 0;
    map.BannerRequested = 1;
    std::vector<TCashGiftRecord> gifts;
    for (int32_t k = 0; k < 6; ++k)
      gifts.push_back({static_cast<uint16_t>(10002 + k % 2), static_cast<uint16_t>(own.X - 150 + 60 * k),
                       static_cast<uint16_t>(own.Y + 40)});
    StartCashGiftBurst(1, gifts);
    // The partner stands beside the own character.
    Tzu_Man *partner = zu_ManManager->GetMan(zu_ManManager->AddMan(31500));
    partner->Scene = own.Scene;
    partner->GroundFlag = 1;
    partner->X = own.X + 60;
    partner->Y = own.Y + 20;
    zu_Role->SpouseId = 31500;
    zu_CommandForm->partnerGreeted = 0;
    // The quick point spending's notice repeats while it lasts.
    zu_CommandForm->quickPointSpending = 1;
    ASSERT_NE(zu_NoteForm, nullptr);
    zu_NoteForm->NoticeTime = zu_NowTime - 60001;
    const int32_t itemsBefore = zu_GdItemManager ? zu_GdItemManager->liveCount : 0;
    ExpectPureFrames(150, "fireworks, wedding pictures, cash gifts and a greeting", true);
    EXPECT_EQ(zu_CommandForm->partnerGreeted, 1) << "the partner was not greeted";
    EXPECT_GT(map.ShowStep, 1) << "the show did not step";
    EXPECT_EQ(map.FinalePhase, 1) << "the wedding pictures did not fly";
    EXPECT_GT(zu_GdItemManager->liveCount, itemsBefore) << "no cash gift landed";
    const auto notices = std::count_if(zu_NoteForm->systemLines.begin(), zu_NoteForm->systemLines.end(),
                                       [](const auto &l) { return l.text == "你现在是快速消点状态下....."; });
    EXPECT_EQ(notices, 1) << "the quick spending's notice did not come once";
  }

  // Frames of the world, each composed twice: the second drawing must find
  // and leave everything as the first left it.
  void ExpectPureFrames(int frames, const std::string &what, bool pixels) {
    // The in-process client installs the game's hooks but not the frame
    // loop's.
    if (!FrameRestHooks.beforeCompose)
      BindFrameRestHooks();
    for (int f = 0; f < frames; ++f) {
      Frame();
      // The frame's own steps around the composition, as the loop takes
      // them.
      FrameRestHooks.beforeFrame();
      FrameRestHooks.beforeCompose();
      const PureDrawState before = PureDrawTake();
      Compose(first_);
      const PureDrawState between = PureDrawTake();
      Compose(second_);
      const PureDrawState after = PureDrawTake();
      FrameRestHooks.afterStageCompose();
      FrameRestHooks.afterWindows();
      ASSERT_EQ(before.names, after.names) << what << ", frame " << f;
      ASSERT_EQ(before.names, between.names) << what << ", frame " << f;
      for (std::size_t i = 0; i < before.parts.size(); ++i) {
        EXPECT_EQ(before.parts[i], between.parts[i]) << what << ", frame " << f << ": " << before.names[i];
        EXPECT_EQ(before.parts[i], after.parts[i]) << what << ", frame " << f << ": " << before.names[i];
      }
      std::size_t differ = 0;
      int32_t left = 800, top = 600, right = -1, bottom = -1;
      const SurfaceView a = first_.View(), b = second_.View();
      for (int32_t y = 0; y < 600; ++y) {
        if (std::memcmp(a.row(y), b.row(y), 800 * 2) == 0)
          continue;
        for (int32_t x = 0; x < 800; ++x)
          if (a.row(y)[x] != b.row(y)[x]) {
            ++differ;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
          }
      }
      if (pixels && differ) {
        ADD_FAILURE() << "differ in " << left << "," << top << " - " << right << "," << bottom;
        // Both drawings for a look.
        WriteSurfacePng(first_, dir + "/first_drawing.png");
        WriteSurfacePng(second_, dir + "/second_drawing.png");
      }
      if (pixels) {
        ASSERT_EQ(differ, 0u) << what << ", frame " << f << ": pixels differ";
      }
    }
  }

  TDirectDrawSurface first_{800, 600}, second_{800, 600};
};

} // namespace

// The people, the NPCs, the own character, the scene and the windows.
TEST_F(WorldDrawPure, TheTownDrawnTwiceChangesNoState) { PureDrawTown(false); }

// The same pixels: the ground's frame counter and the lamps' flames step
// after the drawing, not in it.
TEST_F(WorldDrawPure, TheTownDrawnTwiceGivesTheSamePixels) { PureDrawTown(true); }

// Twenty skill effects playing: they step in the frame's step, once a
// frame, not while drawing.
TEST_F(WorldDrawPure, TwentySkillEffectsDrawnTwiceGiveTheSamePixels) { PureDrawSkillEffects(); }

// The firework show, the wedding pictures, a cash gift burst and a partner's
// greeting step in the frame's step, not while drawing.
TEST_F(WorldDrawPure, ShowsAndGreetingsDrawnTwiceGiveTheSamePixels) { PureDrawShows(); }
