// The preview scene of a self-made art's light and its control window.
#include <algorithm>
#include <vector>

#include "base/pstring.h"
#include "data/zu_sound.h"
#include "features/growth/trav_lightform.h"
#include "features/growth/trav_mainwugon.h"
#include "features/growth/trav_wugonpop.h"
#include "features/services/tmox_importantmes.h"
#include "games/table/vextime.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/system/tzu_sysform.h"
#include "hud/system/zu_formkit.h"
#include "res/tijl_jpgtobmp.h"
#include "res/tmainrole.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "scene/zu_scene.h"
#include "text/textmode.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

// The scene and its control window live as a pair: constructing the scene creates the window when
// it is missing, and ClosePreview takes both down.
std::unique_ptr<TVEX_EditLight> VEX_EditLight;
std::unique_ptr<TVEX_KFDemo> VEX_KFDemo;

namespace {

constexpr int32_t kBackdropWidth = 1200, kBackdropHeight = 600;
constexpr int32_t kTargetFigure = 10507, kTargetAction = 2;

// The backdrop "g10002": a 1200 x 600 JPEG of "pic\SceneBG.mrg"; an entry
// that is missing or does not decode leaves the picture black.
void LoadBackdrop(Tzu_PlainPic &backdrop) {
  backdrop.SetSize(kBackdropWidth, kBackdropHeight);
  backdrop.Fill(0);
  Tzu_MrgFile package("pic\\SceneBG.mrg");
  const int32_t index = package.IndexOf("g10002");
  TIJL_JpgToBmp jpeg;
  if (index < 0 || !jpeg.Open(index, package))
    return;
  // A larger picture is cropped to the backdrop and a smaller one leaves the rest black. The row
  // buffer uses the decoder's own row length, which the conversion to 16-bit colour needs again.
  const int32_t w = std::min(jpeg.Width(), kBackdropWidth), h = std::min(jpeg.Height(), kBackdropHeight);
  std::vector<uint8_t> rows(static_cast<std::size_t>(TIJL_JpgToBmp::RowBytes(w)) * static_cast<std::size_t>(h));
  if (!jpeg.DecodeRegion(rows.data(), {0, 0, w, h}))
    return;
  Tzu_PlainPic decoded;
  decoded.SetSize(w, h);
  TIJL_JpgToBmp::BitmapToRgb565(rows.data(), w, h, TIJL_JpgToBmp::RowBytes(w), decoded.Row(0));
  backdrop.Draw(0, 0, decoded, false);
}

// The effect picture of a light from "pic\KongFu6.mrg", else "pic\KongFu7.mrg".
bool LoadEffect(Tzu_Mem8bit &picture, int32_t light) {
  const std::string name = TVEX_EditLight::EffectName(light);
  for (const char *path : {"pic\\KongFu6.mrg", "pic\\KongFu7.mrg"}) {
    Tzu_MrgFile package(path);
    const int32_t index = package.IndexOf(name);
    if (index < 0)
      continue;
    package.Seek(index, 0);
    // The first package that has the name decides: if the picture fails to load there, the second
    // package is not tried.
    return picture.LoadFromMrg(package, index);
  }
  return false;
}

// Hides or shows the system buttons and the notice marquee together. The preview hides them when
// it is built, and ClosePreview brings them back unless it returns to the light stage.
void QueueEdgeWindows(bool show) {
  for (Tzu_SysButton *b : zu_SysButtons)
    if (b)
      (show ? formkit::QueueShow : formkit::QueueHide)(b);
  QueueNoticeMarquee(show);
}

Tzu_Man *ManOfId(int32_t id) {
  if (!zu_ManManager)
    return nullptr;
  const int32_t slot = zu_ManManager->IndexOfId(id);
  return slot >= 0 ? zu_ManManager->GetMan(slot) : nullptr;
}

} // namespace

// ---- the preview scene ----

TVEX_EditLight::TVEX_EditLight() {
  Backdrop = std::make_unique<Tzu_PlainPic>();
  LoadBackdrop(*Backdrop);
  if (zu_SceneCtrl) {
    // The current kind is saved before it is overwritten, because ClosePreview may have to put it
    // back.
    zu_SceneCtrl->SavedKind = zu_SceneCtrl->Kind;
    zu_SceneCtrl->Kind = skLightEditor;
  }
  // This runs while OpenLightPreview is still assigning the scene, so VEX_EditLight is null here
  // and the window must not rely on it yet. It is registered before the handler is asked to show
  // it.
  if (!VEX_KFDemo) {
    VEX_KFDemo = std::make_unique<TVEX_KFDemo>();
    formkit::Register(VEX_KFDemo.get());
    if (zu_MenuHandler)
      zu_MenuHandler->SetFormVisible(VEX_KFDemo.get(), true);
  }
  QueueEdgeWindows(false);
  Gauge = std::make_unique<Tzu_Mem8bit>();
  Gauge->SetTransparent(true);
  Gauge->SetColorKey(0);
  Tzu_MrgFile fight("FightPic\\FightPic.mrg");
  Gauge->LoadSpriteFromMrg(fight, "chip2");
}

TVEX_EditLight::~TVEX_EditLight() = default;

// Pads the number to three digits after a leading 1, so light 7 is "1007".
std::string TVEX_EditLight::EffectName(int32_t light) { return "1" + Format("%.3d", light); }

// Scales Qi to a bar of 0 to 36 pixels: 500 of 1000 gives 18. Values above the maximum stay at 36,
// and a maximum of zero or less gives 0 instead of a division by zero.
int32_t TVEX_EditLight::QiGaugeLength(int64_t qi, int64_t maxQi) {
  if (maxQi <= 0)
    return 0;
  return static_cast<int32_t>(std::clamp<int64_t>(36 * qi / maxQi, 0, 36));
}

// Loads four effects and rewinds the scene. Flag 1, or a missing timer, creates the pictures and
// the timer; otherwise the existing ones are loaded over. The result is false if any effect
// failed.
bool TVEX_EditLight::Load(int32_t firstId, int32_t secondId, const std::array<uint8_t, 4> &lights,
                          const std::string &wave, int32_t createFlag) {
  if (createFlag == 1 || !Timer) {
    for (auto &e : Effects) {
      e = std::make_unique<Tzu_Mem8bit>();
      e->SetTransparent(true);
      e->SetColorKey(0);
    }
    Timer = std::make_unique<VEXTime>();
  }
  Loaded = true;
  int32_t total = 0;
  for (std::size_t k = 0; k < lights.size(); ++k) {
    // The load stands before the && so that the remaining effects are still loaded after one has
    // failed.
    Loaded = LoadEffect(*Effects[k], lights[k]) && Loaded;
    total += FrameCount(lights[k]);
    // Bounds holds running totals: lengths of 10, 12, 8 and 9 frames give 10, 22, 30 and 39. They
    // are stored as bytes, so the sum has to stay within 255.
    Bounds[k] = static_cast<uint8_t>(total);
  }
  FirstId = firstId;
  SecondId = secondId;
  WaveName = wave;
  PlaySoundEffect(WaveName, true);
  Pose = 5;
  LayerA = LayerB = kNone;
  StepCounter = 0;
  FrameA = FrameB = 0;
  return Loaded;
}

// Plays the light and its sound from the start at the current effect position. The figures and the
// gauge keep their own counters and run on.
void TVEX_EditLight::Restart() {
  StepCounter = 0;
  FrameA = FrameB = 0;
  PlaySoundEffect(WaveName, true);
}

// Feeds the timer's answer to StepWith, which holds the whole logic. Before the first Load there
// is no timer and nothing moves.
void TVEX_EditLight::Step() {
  if (!Timer)
    return;
  Timer->StartIfIdle();
  StepWith(Timer->HasPassed(Period()));
}

// Advances the scene by one call. The gauge and the poses are set on each call, but the figures,
// the layers and the step counter move on only when the period has passed. The source rectangles
// are cut before the frames advance.
void TVEX_EditLight::StepWith(bool periodPassed) {
  const int32_t side = kEffectSide;
  RectA = {0, side * FrameA, side, side * FrameA + side};
  RectB = {0, side * FrameB, side, side * FrameB + side};
  GaugeCounter = (GaugeCounter + 1) % 36;
  Pose = 5;
  Direction = 2;
  if (periodPassed)
    FigureFrame = (FigureFrame + 1) % 8;
  const int32_t c1 = Bounds[0], c2 = Bounds[1], c3 = Bounds[2], c4 = Bounds[3];
  const int32_t s = StepCounter;
  // The three overlaps save one step each, so bounds ending at 39 play steps 0 to 35 and stop at
  // 36. From then on the layers stay empty and the counter stands still until Restart or Load.
  if (s >= c4 - 3) {
    Pose = 7;
    LayerA = LayerB = kNone;
    return;
  }
  if (!periodPassed)
    return;
  // Two layers take the effects in turn; each effect starts one step before
  // the one before it ends.
  if (s >= 0 && s <= c1 - 2) {
    LayerA = 0;
    LayerB = kNone;
  } else if (s == c1 - 1) {
    // With bounds 10, 22, 30 and 39 both layers show at steps 9, 20 and 27, where one effect plays
    // its last frame and the next its first.
    LayerA = 0;
    LayerB = 1;
  } else if (s >= c1 && s <= c2 - 3) {
    LayerA = kNone;
    LayerB = 1;
  } else if (s == c2 - 2) {
    LayerA = 2;
    LayerB = 1;
  } else if (s >= c2 - 1 && s <= c3 - 4) {
    LayerA = 2;
    LayerB = kNone;
  } else if (s == c3 - 3) {
    LayerA = 2;
    LayerB = 3;
  } else if (s >= c3 - 2 && s <= c4 - 5) {
    // The last step, c4 - 4, matches no branch, so this setting stays and the fourth effect keeps
    // its layer for its final frame.
    LayerA = kNone;
    LayerB = 3;
  }
  // Wrapping at the effect's length leaves the frame at 0 for the next effect on the same layer.
  // With 10 frames, steps 0 to 9 bring FrameA back to 0 before the third effect needs it at step
  // 20.
  const auto advance = [](uint8_t &frame, int32_t count) {
    frame = static_cast<uint8_t>(frame + 1);
    if (frame == count)
      frame = 0;
  };
  if (s >= 0 && s <= c1 - 1)
    advance(FrameA, c1);
  // This range starts at c1 - 1, the overlap step, so the second effect gets all its c2 - c1
  // frames: steps 9 to 20 for 12 frames.
  if (s >= c1 - 1 && s <= c2 - 2)
    advance(FrameB, c2 - c1);
  if (s >= c2 - 2 && s <= c3 - 3)
    advance(FrameA, c3 - c2);
  if (s >= c3 - 3 && s <= c4 - 4)
    advance(FrameB, c4 - c3);
  ++StepCounter;
}

// Paints from back to front: backdrop, characters with their bars, targets, then the light on top.
// ScenePicture has to be set beforehand, otherwise nothing is drawn.
void TVEX_EditLight::Draw() {
  if (!ScenePicture)
    return;
  Tzu_PlainPic &work = *ScenePicture;
  // The offset puts point 300, 100 of the backdrop at the scene's top left corner.
  work.Draw(-300, -100, *Backdrop, false);
  const int32_t ownId = OwnRoleId();
  const auto drawMan = [&](Tzu_Man *man, int32_t x, int32_t y, int32_t barX, int32_t barY, int32_t qiLength) {
    if (man && mainrole) {
      std::array<uint16_t, 3> look = {man->EquipLook[1].itemId, man->EquipLook[2].itemId, man->EquipLook[3].itemId};
      mainrole->DrawRole(x, y, man, man->GetShape(), Pose, Direction, FigureFrame, look, work, 0, 0, 1, 1, 0, 0);
    }
    if (!man || !Gauge)
      return;
    // Both strips start at column 768 and end at 798 plus a length of 0 to 36. The upper one grows
    // with the running counter; the lower one shows Qi, so a length of 18 ends at 816.
    work.DrawRect(barX, barY, *Gauge, {768, 10, 798 + GaugeCounter, 14}, true);
    work.DrawRect(barX, barY + 7, *Gauge, {768, 16, 798 + qiLength, 20}, true);
  };
  const int32_t ownQi = zu_Role ? QiGaugeLength(zu_Role->Qi, zu_Role->QiMax) : 0;
  Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  // The first character stands in front and the second behind, whichever of them is the player.
  // The player's bar shows real Qi, the other's is drawn full at 36.
  if (ownId != SecondId) {
    drawMan(own, 600, 400, 555, 283, ownQi);
    if (SecondId != 0)
      drawMan(ManOfId(SecondId), 570, 280, 525, 163, 36);
  } else {
    drawMan(own, 600, 280, 525, 163, ownQi);
    drawMan(ManOfId(FirstId), 600, 400, 555, 283, 36);
  }
  // The targets stand: the figure drawer knows walking, standing and
  // striking only, and the fighting pose of the characters (5) would leave
  // them undrawn.
  if (mainrole)
    for (const auto &[x, y] : {std::pair{280, 160}, std::pair{180, 200}, std::pair{80, 240}})
      mainrole->DrawFigure(x, y, nullptr, kTargetFigure, kTargetAction, 1, FigureFrame, work, 0, 0, 1, 0, 0, 0);
  // An empty layer holds kNone, which the size test turns away before it can index the effects.
  if (LayerA < Effects.size() && Effects[LayerA])
    work.DrawRectAdditive(EffectX, EffectY, *Effects[LayerA], RectA, true);
  if (LayerB < Effects.size() && Effects[LayerB])
    work.DrawRectAdditive(EffectX, EffectY, *Effects[LayerB], RectB, true);
}

// An open preview is left alone unless a reload is asked for, and a reload keeps its pictures and
// timer. After a failed load the global scene is gone again, so callers must test it before use.
void OpenLightPreview(int32_t firstId, int32_t secondId, const std::array<uint8_t, 4> &lights, const std::string &wave,
                      bool reload) {
  if (VEX_EditLight && !reload)
    return;
  const bool created = !VEX_EditLight;
  if (created)
    VEX_EditLight = std::make_unique<TVEX_EditLight>();
  if (!VEX_EditLight->Load(firstId, secondId, lights, wave, created ? 1 : 2))
    TVEX_KFDemo::ClosePreview(); // never a half-loaded preview
}

// ---- the control window ----

TVEX_KFDemo::TVEX_KFDemo() {
  // With the window at 0, 0 the button positions are plain screen coordinates, like those Paint
  // uses.
  SetBounds(0, 0, 0, 0);
  TGuiCanvas &canvas = GuiCanvas();
  picture_ = canvas.PictureIndex("cwugon5");
  ReplayButton = formkit::MakeButton<Tzu_Button>(this, 595, 40, 90, 25, "cwugon10");
  ReplayButton->Visible = ReplayButton->Enabled = true;
  ReplayButton->OnClick = [this] { Restart(); };
  CloseButton =
      formkit::MakeButton<Tzu_Button>(this, 700, 40, 50, 25, IsSimplifiedText(false) ? "cwugon20" : "cwugon19");
  CloseButton->Visible = CloseButton->Enabled = true;
  CloseButton->OnClick = [this] { CloseClicked(); };
}

// A left click inside 17..780 by 95..440 moves the light and replays it. The picture's corner goes
// 175 pixels up and left of the click: 400, 300 gives 225, 125.
void TVEX_KFDemo::SceneClick(int32_t x, int32_t y, int32_t button) {
  if (button != mbLeft || !VEX_EditLight || x < 17 || x > 780 || y < 95 || y > 440)
    return;
  VEX_EditLight->EffectX = x - 175;
  VEX_EditLight->EffectY = y - 175;
  VEX_EditLight->Restart();
}

void TVEX_KFDemo::Restart() {
  if (VEX_EditLight)
    VEX_EditLight->Restart();
}

// The second character's player cannot end the preview with this button; for that player it goes
// away when ClosePreview is called from elsewhere.
void TVEX_KFDemo::CloseClicked() {
  if (VEX_EditLight && OwnRoleId() == VEX_EditLight->SecondId)
    return;
  ClosePreview();
}

// Takes down the window and the scene and decides where the player returns to. It copes with
// either of them missing.
void TVEX_KFDemo::ClosePreview() {
  if (VEX_KFDemo) {
    // This can run from the window's own close button, so the window is not deleted here:
    // ownership passes to the queue, after the modal lock and the registration are given up.
    TVEX_KFDemo *demo = VEX_KFDemo.release();
    formkit::Modal(false, demo);
    formkit::Hide(demo);
    formkit::Unregister(demo);
    formkit::QueueFree(demo);
  }
  // Must be read before the scene is reset below, since it compares with the scene's SecondId.
  const bool partner = VEX_EditLight && OwnRoleId() == VEX_EditLight->SecondId;
  // Back on the light stage the side buttons and the notice window stay
  // aside: they would cover its row buttons and page count.
  const bool backToStage = !partner && Rav_LightForm;
  // The second character's player gets the saved scene kind back. The other returns to the light
  // stage if it still exists, otherwise to the saved kind. With no preview and no stage the kind
  // stays as it is.
  if (zu_SceneCtrl) {
    if (partner) {
      zu_SceneCtrl->Kind = zu_SceneCtrl->SavedKind;
    } else if (Rav_LightForm) {
      zu_SceneCtrl->Kind = skLightShow;
      if (zu_MenuHandler)
        zu_MenuHandler->SetFormVisible(Rav_LightForm.get(), true);
      else
        Rav_LightForm->SetVisible(true);
    } else if (VEX_EditLight) {
      zu_SceneCtrl->Kind = zu_SceneCtrl->SavedKind;
    }
  }
  VEX_EditLight.reset();
  if (!backToStage)
    QueueEdgeWindows(true);
}

void TVEX_KFDemo::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(picture_, true, 565, 10);
  if (!VEX_EditLight)
    return;
  // Gives an empty name when the character is not in the manager, so the label is left blank.
  const auto name = [](int32_t id) {
    if (!zu_ManManager)
      return std::string();
    const int32_t slot = zu_ManManager->IndexOfId(id);
    const Tzu_Man *m = slot >= 0 ? zu_ManManager->GetMan(slot) : nullptr;
    return m ? m->GetName() : std::string();
  };
  const auto put = [&](int32_t x, int32_t y, const std::string &text) {
    c.DrawText(kFontSmall, x, y, 0, 0xFFE0, 0, 200, 100, text, true);
  };
  const std::string own = zu_ManManager && zu_ManManager->OwnMan ? zu_ManManager->OwnMan->GetName() : std::string();
  // The names follow the places chosen in Draw: the first character's at y 266 in front, the
  // second's at y 146 behind.
  if (OwnRoleId() != VEX_EditLight->SecondId) {
    put(585, 266, own);
    if (VEX_EditLight->SecondId != 0)
      put(555, 146, name(VEX_EditLight->SecondId));
  } else {
    put(585, 146, own);
    put(585, 266, name(VEX_EditLight->FirstId));
  }
}

void TVEX_KFDemo::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  RenderChildren(handler);
}

// ---- the end of a creation ----

void EndSelfMadeCreation() {
  // The preview first: it hands the scene back to the light stage, which
  // then hands back the scene it found.
  if (VEX_EditLight || VEX_KFDemo)
    TVEX_KFDemo::ClosePreview();
  if (Rav_MainWugon)
    Rav_MainWugon->CloseAndFree();
  if (Rav_LightForm)
    Rav_LightForm->CloseAndFree();
  Rav_BuildLight.reset();
}

namespace {

// Deletes at once, unlike ClosePreview, so the handler has to drop its lock, registration and
// references first or it would keep a dead pointer. The caller must have given up ownership.
void FreeWindow(Tzu_GrBasic *w) {
  if (!w)
    return;
  if (zu_MenuHandler) {
    zu_MenuHandler->SetModal(false, w);
    zu_MenuHandler->UnregisterForm(w);
    zu_MenuHandler->ForgetObject(w);
  }
  delete w;
}

} // namespace

// Direct teardown: it queues nothing, shows no other window and leaves the scene kind alone.
void FreeSelfMadeArtWindows() {
  VEX_EditLight.reset();
  FreeWindow(VEX_KFDemo.release());
  if (Rav_LightForm) {
    // The sound list is freed apart from its form, and the pointer is cleared so that the form
    // does not keep a dead one while it is destroyed. The main window's Pop is handled the same
    // way below.
    FreeWindow(Rav_LightForm->SoundList);
    Rav_LightForm->SoundList = nullptr;
    FreeWindow(Rav_LightForm.release());
  }
  Rav_BuildLight.reset();
  if (Rav_MainWugon) {
    FreeWindow(Rav_MainWugon->Pop);
    Rav_MainWugon->Pop = nullptr;
    FreeWindow(Rav_MainWugon.release());
  }
}

} // namespace zu
