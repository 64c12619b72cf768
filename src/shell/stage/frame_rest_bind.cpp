// The game's side of the frame's rest: which screens may rest, and the look
// of the screen that a resting frame compares with the last drawn one.
#include <cstdint>
#include <typeinfo>

#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_grbasic.h"
#include "hud/chat/noteform_state_notices.h"
#include "hud/chat/tzu_noteform.h"
#include "net/zu_commute.h"
#include "platform/input_script.h"
#include "res/zu_graph.h"
#include "scene/zu_scene.h"
#include "shell/login/zu_loginform.h"
#include "shell/stage/frame_rest.h"
#include "shell/stage/zu_stage.h"

namespace zu {

namespace {

uint64_t FrameRestMix(uint64_t h, uint64_t v) { return (h ^ v) * 0x100000001B3ull; }

// The windows a resting screen may show: each is drawn only from its own
// fields and its parts' (entries, buttons), which input, received messages
// and the window's own changes alter, and its timed looks (the caret, a
// pressed button's frame, a hint) tell when they come. A screen showing any
// other window composes every frame.
bool FrameRestWindowKnown(const Tzu_GrBasic &w) { return typeid(w) == typeid(Tzu_LoginForm); }

uint64_t gFrameRestLook = 0;
bool gFrameRestLookKnown = false;

bool FrameRestScreenAtRest() {
  // The news picture and the login window rest; the world draws moving and
  // timed things every frame, and role creation shows its figure in motion.
  bool quiet = zu_StageCtrl && zu_MenuHandler &&
               (zu_StageCtrl->currentStage == stNews || zu_StageCtrl->currentStage == stLogin) && !GameMasterFlag &&
               !(zu_Cursor && (zu_Cursor->Dragging || zu_Cursor->TimerArmed));
  uint64_t look = 0xCBF29CE484222325ull;
  if (zu_StageCtrl) {
    look = FrameRestMix(look, zu_StageCtrl->currentStage);
    look = FrameRestMix(look, reinterpret_cast<uintptr_t>(zu_StageCtrl->background.get()));
    look = FrameRestMix(look, zu_StageCtrl->connecting);
  }
  look = FrameRestMix(look, zu_Commute && zu_Commute->connected);
  if (zu_LoginForm) {
    look = FrameRestMix(look, zu_LoginForm->busy);
    look = FrameRestMix(look, static_cast<uint64_t>(zu_LoginForm->pressCount));
    look = FrameRestMix(look, zu_LoginForm->lastResult);
    look = FrameRestMix(look, static_cast<uint64_t>(zu_LoginForm->focus));
  }
  if (zu_MenuHandler) {
    const Tzu_MenuHandler &m = *zu_MenuHandler;
    for (int32_t i = 0; i < m.Forms.Count(); ++i) {
      const Tzu_GrBasic *w = m.Forms.Get(i);
      if (!w || !w->Visible)
        continue;
      quiet = quiet && FrameRestWindowKnown(*w);
      look = FrameRestMix(look, reinterpret_cast<uintptr_t>(w));
      look = FrameRestMix(look, static_cast<uint32_t>(w->Left) | uint64_t{static_cast<uint32_t>(w->Top)} << 32);
      look = FrameRestMix(look, static_cast<uint32_t>(w->Width) | uint64_t{static_cast<uint32_t>(w->Height)} << 32);
    }
    look = FrameRestMix(look, reinterpret_cast<uintptr_t>(m.Focus));
    look = FrameRestMix(look, reinterpret_cast<uintptr_t>(m.Popup));
    look = FrameRestMix(look, reinterpret_cast<uintptr_t>(m.Hover));
    look = FrameRestMix(look, static_cast<uint32_t>(m.MouseX) | uint64_t{static_cast<uint32_t>(m.MouseY)} << 32);
  }
  const bool same = gFrameRestLookKnown && look == gFrameRestLook;
  gFrameRestLook = look;
  gFrameRestLookKnown = true;
  return quiet && same;
}

} // namespace

void BindFrameRestHooks() {
  FrameRestHooks.stageCoversFrame = [] {
    return zu_StageCtrl && zu_StageCtrl->currentStage == stWorld && zu_SceneCtrl && ScenePicture &&
           ScenePicture->Pixels && LightMap && LightMap->Pixels;
  };
  FrameRestHooks.screenAtRest = FrameRestScreenAtRest;
  FrameRestHooks.beforeCompose = [] {
    if (zu_MenuHandler)
      zu_MenuHandler->HoverStep();
  };
  FrameRestHooks.afterWindows = [] {
    if (zu_NoteForm && zu_NoteForm->Visible)
      RepeatChatStateNotices(*zu_NoteForm);
  };
  FrameRestHooks.beforeFrame = [] {
    if (zu_StageCtrl && zu_StageCtrl->currentStage == stWorld && zu_SceneCtrl)
      zu_SceneCtrl->StepBeforeDraw();
  };
  FrameRestHooks.afterStageCompose = [] {
    if (zu_StageCtrl && zu_StageCtrl->currentStage == stWorld && zu_SceneCtrl)
      zu_SceneCtrl->StepAfterDraw();
  };
  // Scripts can wait until the screen rests ("wait rested").
  AddInputScriptState("rested", [] { return FrameRest.lastRested; });
}

} // namespace zu
