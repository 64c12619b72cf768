// The game window: the start-up with every check and refusal, the drawing
// device's initialisation, the 20 ms frame, the forwarding of input to the
// stage controller and the shut-down. One instance, created by the main
// block. Its implementation is split by concern:
//   tform1_startup.cpp   creation: checks, display mode, tables, device start
//   tform1_device.cpp    device and surface initialisation, the frame
//   tform1_input.cpp     input forwarding, window messages, activation
//   tform1_shutdown.cpp  the shut-down
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/errors.h"
#include "data/session/window_switches.h"

namespace zu {

class TDXDraw;
class TDXTimer;

// Ends the process from inside the start-up: the main block catches it, runs
// the shut-down (which, with halting set, only rewrites Other.dat and
// restores the display) and exits with the code.
class EHalt : public Exception {
public:
  explicit EHalt(int code) : Exception("halt"), exitCode(code) {}
  int exitCode;
};

// The answers a plain message box can give.
enum class TMsgButtons { Ok, OkCancel, YesNo };
enum TMsgResult : int { idOk = 1, idCancel = 2, idYes = 6, idNo = 7 };

// Shift state of input events, as the window framework passes it.
using TShiftState = uint16_t;

class TForm1 {
public:
  TForm1();
  ~TForm1();
  TForm1(const TForm1 &) = delete;
  TForm1 &operator=(const TForm1 &) = delete;

  // ---- fields ----
  bool agreementShowing = false;
  bool firstDeviceInitPending = false;
  bool appActive = false;
  bool halting = false;
  // Set once FormCreate has gone through; a start-up that stopped writes no
  // file at the shut-down.
  bool startupComplete = false;
  bool reloginDone = false;
  uint32_t gmTimerStart = 0; // the game-master repeat timer
  bool gmTimerRunning = false;
  int32_t reserved = 0;
  // The switches the floors beneath the window read (GameWindowSwitches),
  // under the window's own names.
  TWindowSwitches switches;
  std::array<bool, 4> &serverKindFlags = switches.serverKindFlags;
  std::array<uint8_t, 4> &editionSwitches = switches.editionSwitches;
  int32_t gmWindowState = 0;
  uint8_t &gmRepeatEnabled = switches.gmRepeatEnabled;
  int32_t gmRepeatState = 0;
  uint8_t battleTestSwitch = 0; // toggled by F9 for game masters
  uint8_t &serverVariantSwitch = switches.serverVariantSwitch;
  std::string imeName;
  bool closing = false;
  // The process's exit status once the window closes: a connection that
  // could not be made or broke off ends with 1, so a launcher can tell.
  int exitStatus = 0;
  int32_t transferKey = 502183;
  std::string caption;
  // Set once the start-up has installed the silent exception hook; errors
  // before that are shown in a message box.
  bool exceptionHookInstalled = false;

  // ---- creation and its steps ----
  // The start-up; a refusal throws EHalt after showing its message.
  void FormCreate(const std::vector<std::string> &args);
  void ReadFileVersion();
  void ParseCommandLine(const std::vector<std::string> &args);
  void CheckExpansionPacks();
  void DecideDisplayMode();
  void ShowAgreement();
  void ReadImeName();
  void SwapUpdater();
  // A refusal of the start-up: the process ends with a non-zero code.
  void Halt(int code = 1);

  // ---- drawing device and frame ----
  void DXDraw1Initialize();
  void DXDraw1Finalize() {}
  void DXDraw1InitializeSurface();
  void DXDraw1FinalizeSurface();
  void DXTimer1Timer();
  // The frame's one re-login after a transfer to another server, and the
  // switch to the second socket once a transfer is pending.
  void TransferRelogin();
  // Starts the drawing device (its initialise events follow) and finalises it.
  void StartDevice();
  void FinishDevice();
  bool DeviceInitialized() const;
  // Frames run so far, and the frames of the last whole second.
  uint64_t frameCount = 0;
  int32_t frameRate = 0;
  std::unique_ptr<TDXDraw> DXDraw1;
  std::unique_ptr<TDXTimer> DXTimer1;
  bool fullScreenMode = false;        // the device runs full screen
  bool deviceSwitchesDisplay = false; // the device switches the display mode itself

  // ---- input ----
  void FormKeyDown(uint16_t key, TShiftState shift);
  void FormKeyUp(uint16_t key, TShiftState shift);
  void FormKeyPress(char key);
  void DXDraw1MouseDown(int button, TShiftState shift, int x, int y);
  void DXDraw1MouseUp(int button, TShiftState shift, int x, int y);
  void DXDraw1MouseMove(TShiftState shift, int x, int y);
  void DXDraw1DblClick(TShiftState shift, int x, int y);
  void AppActivate();
  void AppDeactivate();
  // A display-mode change to the given colour depth.
  void WMDisplayChange(int depth);

  // Binds the platform's input, activation and exception events.
  void BindPlatform();

  // ---- shut-down ----
  void FormDestroy();

  // ---- what the start-up asks of the platform ----
  // A plain system message box (texts GBK); headless it is written to the
  // error stream and answered by the hook.
  static TMsgResult MessageBox(const std::string &text, const std::string &caption, TMsgButtons buttons);
  static std::function<TMsgResult(const std::string &text, const std::string &caption, TMsgButtons buttons)>
      MessageBoxHook;

  // The game master's debug overlay: the frame rate here, the rest through
  // its hook.
  void DrawDebugOverlay();
  // The game master's repeated command, once per frame.
  void GameMasterRepeat();
  // A field battle in step with the server takes at least 25 ms a frame.
  void PaceBattleFrame(uint32_t frameStart);

private:
  uint32_t rateStart_ = 0;
  int32_t rateFrames_ = 0;
  void CreateDevice();
  void LoadTables();
  void CreateFrameObjects();
};

// The game window, created by the main block and freed at its end.
extern std::unique_ptr<TForm1> Form1;

// The item and NPC tables of the data root with their look-up indexes; the
// game window reads them while it starts.
void LoadItemAndNpcTables();

// Where the game window reaches subsystems that are bound to it by the main
// block (or by tests): each hook is called when set and skipped otherwise.
struct TGameWindowHooks {
  // start-up
  std::function<void(int32_t mode)> switchFontSet;                 // SwitchFontSet
  std::function<void()> createBattleController;                    // after TRO is created
  std::function<void(const std::string &path)> loadForbiddenWords; // DGL_DirtyWord.Load
  std::function<void()> createRankUnion;                           // Tzu_RankUnion
  std::function<void()> createQrManager;                           // TQRcodeManager
  // device and surfaces
  std::function<void(uint8_t memoryLevel)> createLongLivedObjects; // settings, sprites, sound, arts
  std::function<void(uint8_t memoryLevel, uint8_t videoLevel)> createSurfaceObjects;
  std::function<void()> freeSurfaceObjects;
  std::function<void()> createGuiAndStage; // CreateGuiSingletons, then the stage controller
  std::function<void()> restoreStageSurfaces;
  // the frame
  std::function<bool()> stageExists;
  std::function<void()> stageStep;
  std::function<bool()> stageStepRan;
  std::function<void()> stageDraw;
  std::function<void()> paintWindows;
  std::function<void()> agePictures;
  std::function<void()> paintBattle;      // command panel, overlay and choice menu
  std::function<bool()> isGameMaster;     // the own character has the game-master flag
  std::function<void()> drawDebugOverlay; // the overlay's lines beyond the frame rate
  std::function<void()> afterFlip;        // dragged icon and cursor
  std::function<bool()> fieldBattleScene;
  std::function<bool()> syncBattleMode;
  std::function<void()> battleStepWithoutDrawing;
  std::function<void()> gmRepeat;
  std::function<void(const std::string &account, const std::string &password)> connectAndLogin;
  std::function<void()> resetRequestCounters;
  std::function<std::string()> ownRoleIdText;
  // shut-down
  std::function<std::optional<uint8_t>()> autoReconnectOption;
  std::function<void()> saveRoleSettings;
  std::function<void()> freeStageAndQr;
  // input: the stage controller's entries (bound to the window manager)
  std::function<void(uint16_t, TShiftState)> keyDown, keyUp;
  std::function<void(char)> keyPress;
  std::function<void(int, TShiftState, int, int)> mouseDown, mouseUp;
  std::function<void(TShiftState, int, int)> mouseMove, dblClick;
  // Whether a press at the point waits until a frame has looked at the
  // point for what lies under the mouse (InputHandlers::PressWaitsForFrame).
  std::function<bool(int, int)> pressWaitsForFrame;
  std::function<void()> battleReactivate; // a field battle repaints after activation
  std::function<int()> currentStage;
};
extern TGameWindowHooks GameWindowHooks;

// Process-wide start-up values.
extern std::string ClientFileVersion; // the client's file version text
extern uint8_t SystemKind;            // see GetSystemKind
extern bool DisplayModeChanged;       // the client changed the desktop's colour depth
extern bool DisplayWatch;             // answer later colour-depth changes
extern uint8_t MemoryLevel;           // 0..3 from the physical memory
extern uint8_t VideoLevel;            // 0..2 from the free video memory

// Reads the masked charset order tables (dat\FontAr.dat for GB to Big5 and
// dat\FontAr_BIG5.dat for Big5 to GB) into the conversion tables; problems
// are written to the error log and start-up goes on.
void LoadCharsetOrderTables();
// The same for the two files' bytes.
void LoadCharsetOrderLines(const std::string &fileName, const std::string &bytes, bool gbToBig5);

// The start of the game window's unit (before any window exists): the text
// mode and test settings, the logs and the keep-alive; and its end.
void InitGameWindowUnit();
void FinalizeGameWindowUnit();
// Binds the game window's hooks to the subsystems that exist.
void BindGameWindowHooks();

} // namespace zu
