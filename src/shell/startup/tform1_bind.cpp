// The game window's unit start and end, and the binding of the game window
// to the subsystems it drives.
#include "base/pstring.h"
#include "battle/engine/tro_menu.h"
#include "data/settings/config.h"
#include "data/settings/zu_gameset.h"
#include "data/tfilelog.h"
#include "data/zu_sound.h"
#include "features/growth/tqi_kfmanager.h"
#include "features/growth/tzu_cachepictures.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "items/windows/thob_forteststr.h"
#include "items/windows/thob_passform.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/surface.h"
#include "platform/temp_files.h"
#include "res/package_check.h"
#include "res/tmainrole.h"
#include "res/tzu_cachepicdb.h"
#include "res/tzu_dxsuritemdb.h"
#include "res/zu_file.h"
#include "scene/zu_scene.h"
#include "shell/stage/frame_rest.h"
#include "shell/stage/tping.h"
#include "shell/stage/zu_gameset_host.h"
#include "shell/stage/zu_stage.h"
#include "shell/startup/cache_levels.h"
#include "shell/startup/gui_singletons.h"
#include "shell/startup/launcher.h"
#include "shell/startup/tform1.h"
#include "text/zu_tpu_chin.h"
#include "world/map/zu_gditem.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

void InitGameWindowUnit() {
  Launcher = {};
  ReadGameSettingIni();
  ReadSettingIni();
  // Saves killed half-way leave their temporary files behind; without this
  // they would pile up across crashes.
  const int stale = RemoveStaleTemporaryFiles(ResolvePath(ClientFolder()), 3);
  // Held until the start-up has gone through: one that stops writes nothing
  // into the client's folder.
  CreateGlobalLogs(true);
  if (stale > 0)
    WriteTraceLog(Format("removed %d temporary files left by an interrupted save", stale));
  Ping = std::make_unique<TPing>();
}

void FinalizeGameWindowUnit() {
  FreeGlobalLogs();
  Ping.reset();
  Hob_ForTeststr.reset();
  Launcher = {};
}

void BindGameWindowHooks() {
  TGameWindowHooks &h = GameWindowHooks;
  h.switchFontSet = [](int32_t mode) { SwitchFontSet(static_cast<uint16_t>(mode)); };

  h.createLongLivedObjects = [](uint8_t memoryLevel) {
    zu_GameSet = std::make_unique<Tzu_GameSet>();
    zu_GameSet->host = &ClientGameSetHost();
    Hob_ForTeststr = std::make_unique<THob_ForTeststr>();
    const TMemoryBudgets &budgets = MemoryBudgetsOf(memoryLevel);
    // A sprite bank that cannot be built (its palettes missing) leaves the
    // figures undrawn; the rest of the client goes on.
    try {
      mainrole = std::make_unique<Tmainrole>();
      mainrole->SetBudgets(budgets.spriteBank[0], budgets.spriteBank[1], budgets.spriteBank[2]);
    } catch (const std::exception &e) {
      mainrole.reset();
      WriteErrorLog(std::string("role sprites: ") + e.what());
    }
    soundForm = std::make_unique<TsoundForm>(TsoundForm::DefaultPackagePaths());
    // The martial-art manager with its tables and effect packages; the
    // attribute table is required like the other core tables.
    QI_KFManager = std::make_unique<TQI_KFManager>();
    QI_KFManager->LoadNameTable(DataRoot);
    QI_KFManager->LoadLearnTable(DataRoot);
    if (!QI_KFManager->LoadAttrTable(DataRoot)) {
      TForm1::MessageBox("do not find <dat\\KFAtr.dat>", "", TMsgButtons::Ok);
      throw EHalt(1);
    }
    QI_KFManager->OpenEffectPackages(DataRoot);
    zu_CachePictures = std::make_unique<Tzu_CachePictures>();
    zu_CachePictures->SetBudget(budgets.skillEffectCache);
    // Two display options of the control bar would be switched on here;
    // which two is not defined, so this step is left out.
  };
  h.createSurfaceObjects = [](uint8_t memoryLevel, uint8_t videoLevel) {
    CreateGlyphCacheSurfaces(videoLevel);
    // The cache surfaces start all 0 (the colour key); their memory is
    // taken as cells are written.
    TextRenderer = std::make_unique<Tzu_Chinese>();
    DragSurface = std::make_unique<TDirectDrawSurface>(72, 36);
    DragSurface->Fill(0);
    PicturePoolPixels = MemoryBudgetsOf(memoryLevel).uiPictureBudget;
    try {
      zu_CachePicDB = std::make_unique<Tzu_CachePicDB>(DataRoot + "pic\\menu.mrg");
    } catch (const EHalt &) {
      throw;
    } catch (const std::exception &e) {
      // Without its window pictures the client can show nothing: the player
      // is told which file is at fault, and the start ends.
      const auto *damaged = dynamic_cast<const EDamagedFile *>(&e);
      const std::string file = damaged ? damaged->File : std::string("pic\\menu.mrg");
      WriteErrorLog(damaged ? std::string(e.what()) : file + ": " + e.what());
      TForm1::MessageBox("图片资料 " + file + " 已损坏或不完整，游戏无法启动！", "", TMsgButtons::Ok);
      if (Form1)
        Form1->halting = true;
      throw EHalt(1);
    }
    // The battle's packages are opened when the battle first draws from
    // them (the controller took the data root and its random table when it
    // was created).
    CreateBattleMenu();
    const TVideoBudgets &video = VideoBudgetsOf(videoLevel);
    zu_CachePicDB->SurfaceBudget = video.uiCacheLimit;
    zu_CachePicDB->DirectDrawing = video.lowMemory;
  };
  h.freeSurfaceObjects = [] {
    // What the current stage drew from its own surfaces goes with them.
    if (zu_StageCtrl) {
      if (zu_StageCtrl->currentStage == stLogin || zu_StageCtrl->currentStage == stRoleCreation)
        zu_StageCtrl->background.reset();
      else if (zu_StageCtrl->currentStage == stWorld)
        zu_DXSurItemDB.reset();
    }
    FreeBattleMenu();
    zu_CachePicDB.reset();
    TextRenderer.reset();
    FreeGlyphCacheSurfaces();
    DragSurface.reset();
  };
  h.agePictures = [] {
    if (zu_CachePicDB)
      zu_CachePicDB->AgeFrame();
    // The code-entry window ages its cell surfaces with the cache.
    if (Hob_PassForm)
      Hob_PassForm->AgeCells();
  };
  h.createGuiAndStage = [] {
    CreateGuiSingletons();
    CreateStageController();
  };
  BindStageHooks(h);
  h.paintWindows = [] {
    if (zu_MenuHandler)
      zu_MenuHandler->PaintAll(FramePartRect, FramePartRect ? FrameRestWindowExtent : nullptr);
    if (RO_Menu && TDXDraw::Current() && TDXDraw::Current()->Surface())
      RO_Menu->Paint(*TDXDraw::Current()->Surface());
  };
  h.afterFlip = [] {
    if (zu_Cursor) {
      zu_Cursor->DrawDraggedIcon();
      zu_Cursor->UpdatePerFrame();
    }
  };
  h.saveRoleSettings = [] {
    if (zu_GameSet && zu_Role)
      zu_GameSet->Save(DataRoot + Format("prlfile\\gn3%.10d.prl", zu_Role->RoleId));
  };
  h.fieldBattleScene = [] {
    return zu_StageCtrl && zu_StageCtrl->currentStage == stWorld && zu_SceneCtrl && zu_SceneCtrl->Kind == 2;
  };
  h.drawDebugOverlay = [] {
    TDirectDrawSurface *s = Form1 && Form1->DXDraw1 ? Form1->DXDraw1->Surface() : nullptr;
    Tzu_Man *own = zu_ManManager ? zu_ManManager->GetMan(0) : nullptr;
    if (!s || !own)
      return;
    const uint16_t red = RGB565(255, 0, 0);
    const size_t known = zu_PlayerManager ? static_cast<size_t>(zu_PlayerManager->liveCount) : 0;
    const int32_t groundItems = zu_GdItemManager ? zu_GdItemManager->liveCount : 0;
    s->TextOut(36, 20, Format("人数:%d/%d   地上物:%d", zu_ManManager->usedCount, known, groundItems), red);
    s->TextOut(20, 40, Format("(%d  %d,%d)", own->Scene, own->GetX(), own->GetY()), red);
  };
  h.autoReconnectOption = []() -> std::optional<uint8_t> {
    if (!zu_GameSet)
      return std::nullopt;
    return zu_GameSet->options[20];
  };
}

} // namespace zu
