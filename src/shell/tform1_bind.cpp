// The game window's unit start and end, and the binding of the game window
// to the subsystems it drives.
#include "gui/tzu_menuhandler.h"
#include "platform/surface.h"
#include "res/tzu_cachepicdb.h"
#include "res/zu_file.h"
#include "shell/cache_levels.h"
#include "shell/config.h"
#include "shell/launcher.h"
#include "shell/tfilelog.h"
#include "shell/tform1.h"
#include "shell/tping.h"
#include "shell/zu_gameset.h"
#include "shell/zu_sound.h"
#include "shell/zu_stage.h"
#include "text/zu_tpu_chin.h"

namespace zu {

void InitGameWindowUnit() {
  Launcher = {};
  ReadGameSettingIni();
  ReadSettingIni();
  // TODO(DGL_DirtyWord) the forbidden-word list is created here.
  CreateGlobalLogs();
  Ping = std::make_unique<TPing>();
}

void FinalizeGameWindowUnit() {
  FreeGlobalLogs();
  Ping.reset();
  Launcher = {};
}

void BindGameWindowHooks() {
  TGameWindowHooks &h = GameWindowHooks;
  h.switchFontSet = [](int32_t mode) { SwitchFontSet(static_cast<uint16_t>(mode)); };

  h.createLongLivedObjects = [](uint8_t memoryLevel) {
    zu_GameSet = std::make_unique<Tzu_GameSet>();
    // TODO(THob_ForTeststr, Tmainrole, TQI_KFManager, Tzu_CachePictures) the
    // login file object, the sprite bank with its budgets
    // (MemoryBudgetsOf(memoryLevel).spriteBank) and the martial-art objects.
    (void)MemoryBudgetsOf(memoryLevel);
    soundForm = std::make_unique<TsoundForm>(TsoundForm::DefaultPackagePaths());
    // TODO(Tzu_ControlForm) two display options of the control bar.
  };
  h.createSurfaceObjects = [](uint8_t memoryLevel, uint8_t videoLevel) {
    CreateGlyphCacheSurfaces(videoLevel);
    TextRenderer = std::make_unique<Tzu_Chinese>();
    for (TDirectDrawSurface *s : GlyphCacheSurfaces)
      if (s)
        s->Fill(0);
    DragSurface = std::make_unique<TDirectDrawSurface>(72, 36);
    DragSurface->Fill(0);
    PicturePoolPixels = MemoryBudgetsOf(memoryLevel).uiPictureBudget;
    zu_CachePicDB = std::make_unique<Tzu_CachePicDB>(DataRoot + "pic\\menu.mrg");
    // TODO(TRO) the battle controller's data root, random table, packages,
    // TRO_Handle and TRO_Menu.
    const TVideoBudgets &video = VideoBudgetsOf(videoLevel);
    zu_CachePicDB->SurfaceBudget = video.uiCacheLimit;
    zu_CachePicDB->DirectDrawing = video.lowMemory;
  };
  h.freeSurfaceObjects = [] {
    zu_CachePicDB.reset();
    TextRenderer.reset();
    FreeGlyphCacheSurfaces();
    DragSurface.reset();
  };
  h.agePictures = [] {
    if (zu_CachePicDB)
      zu_CachePicDB->AgeFrame();
  };
  h.createGuiAndStage = [] {
    CreateGuiSingletons();
    CreateStageController();
  };
  BindStageHooks(h);
  h.paintWindows = [] {
    if (zu_MenuHandler)
      zu_MenuHandler->PaintAll();
  };
  h.autoReconnectOption = []() -> std::optional<uint8_t> {
    if (!zu_GameSet)
      return std::nullopt;
    return zu_GameSet->options[20];
  };
}

} // namespace zu
