/*
 * Drives the main form through start-up, single frames and shut-down by calling its event methods
 * directly, in a throwaway client folder built anew for each test. The fixture points the working
 * directory and the path globals at that folder, keeps the text of message boxes in a list and
 * turns a halt exception into an exit code. Tests put recording lambdas into the hook tables, run
 * FormCreate, the timer handler or FormDestroy, and then look at what was recorded, shown or left
 * on disk. Hooks, clock, text mode and singletons are process-wide, so what TearDown does not put
 * back a test has to restore itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>
#include <vector>

#include "base/clock.h"
#include "base/clock_sources.h"
#include "data/settings/config.h"
#include "data/settings/other_dat.h"
#include "data/tables/text_files.h"
#include "net/zu_commute.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/loop.h"
#include "platform/screen_rest.h"
#include "res/scene_clip.h"
#include "res/zu_file.h"
#include "shell/login/tform2.h"
#include "shell/stage/frame_rest.h"
#include "shell/startup/launcher.h"
#include "shell/startup/tform1.h"
#include "text/charset.h"
#include "text/textmode.h"
#include "text/zu_tpu_chin.h"

using namespace zu;
namespace fs = std::filesystem;

namespace {

// Compared byte for byte with the box shown, so a new wording in the start-up code has to be
// repeated here.
const std::string Refusal = "无法单独启动客户端，需要通过登陆器启动！";

// -R, QMVT and -GWSPORT stand in capitals on purpose: a start that goes through with this line
// also shows that capitals are accepted there.
std::vector<std::string> GoodArgs() {
  return {"-lsname", "LS", "-gwsname", "GW", "-R", "QMVT", "-gwsip", "127.1.0.1", "-GWSPORT", "7000"};
}

// The client folder and share are siblings under root, because the expansion packages are looked
// for beside the client and not inside it.
struct StartupFixture : ::testing::Test {
  fs::path root, client, oldCwd;
  std::vector<std::string> boxes;

  void SetUp() override {
    // The process id and the test name keep test programs running side by side out of each other's
    // folders.
    root = fs::temp_directory_path() / ("lanyu_start_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that died before TearDown may have left a folder of the same name.
    fs::remove_all(root);
    client = root / "Client";
    fs::create_directories(client / "dat");
    fs::create_directories(root / "share" / "role");
    // Both sizes are the smallest accepted: 35999999 and 29999999 bytes are refused further down.
    Sparse(root / "share" / "role" / "npc31.mrg", 36000000);
    Sparse(root / "share" / "role" / "npc32.mrg", 30000000);
    // Four zero bytes are enough for these two tables to let a start through; a missing one ends
    // it.
    Put("dat/Effect.dat", std::string(4, '\0'));
    Put("dat/DayLoginItem.dat", std::string(4, '\0'));
    oldCwd = fs::current_path();
    fs::current_path(client);
    SetClientFolder(client.string());
    DataRoot = ClientFolder();
    // The hook answers at once, so no box waits for a person. It captures the fixture, so it must
    // be cleared before the fixture goes.
    TForm1::MessageBoxHook = [this](const std::string &text, const std::string &, TMsgButtons) {
      boxes.push_back(text);
      return idOk;
    };
    // Globals outlive a test, so both are set to known values before the form is built.
    FullScreenFlag = false;
    ShowContract = false;
    Form1 = std::make_unique<TForm1>();
  }
  // The form goes first, while the hooks and the folder it may use still exist. The working
  // directory is moved back before root is deleted, or the process would be left standing in a
  // folder that is gone.
  void TearDown() override {
    Form1.reset();
    GameWindowHooks = TGameWindowHooks{};
    TForm1::MessageBoxHook = nullptr;
    TConvWindow::HeadlessAnswer = nullptr;
    zu_Commute.reset();
    fs::current_path(oldCwd);
    SetClientFolder("");
    DataRoot.clear();
    fs::remove_all(root);
  }
  // The file has to exist before resize_file can stretch it with zeros. Where the file system
  // supports holes, the packages take next to no disk space.
  void Sparse(const fs::path &p, uintmax_t size) {
    WriteWholeFile(p.string(), "");
    fs::resize_file(p, size);
  }
  // The path is relative to the client folder, and folders missing on the way are created.
  void Put(const std::string &rel, const std::string &bytes) {
    fs::create_directories((client / rel).parent_path());
    WriteWholeFile((client / rel).string(), bytes);
  }
  // Runs the start-up; the exit code of a halt, or -1 when it went through.
  int Start(const std::vector<std::string> &args) {
    // A halt arrives as an EHalt exception. Other exceptions pass through and fail the test, and
    // -1 cannot be mistaken for the exit codes 0 and 1 used here.
    try {
      Form1->FormCreate(args);
    } catch (const EHalt &h) {
      return h.exitCode;
    }
    return -1;
  }
};

} // namespace

TEST_F(StartupFixture, RefusesEveryWrongCommandLine) {
  // In order: no arguments, no address and port, a wrong -r value, no -r at all, and no port.
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"-r", "qmvt"},
      {"-r", "xmvt", "-gwsip", "127.1.0.1", "-gwsport", "7000"},
      {"-gwsip", "127.1.0.1", "-gwsport", "7000"},
      {"-r", "qmvt", "-gwsip", "127.1.0.1"},
  };
  for (const auto &args : bad) {
    // A refused form keeps its halting flag, so each row needs a new one to prove anything.
    Form1 = std::make_unique<TForm1>();
    boxes.clear();
    EXPECT_EQ(Start(args), 1); // a refused start ends with a non-zero code
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], Refusal);
    EXPECT_TRUE(Form1->halting);
  }
}

// A start-up that stopped leaves the client's folder as it found it.
TEST_F(StartupFixture, AHaltedStartUpWritesNeitherOtherDatNorSettings) {
  // Both files exist beforehand, so the refused start has something it could read or change.
  Put("Other.dat", std::string("\x01\x01", 2));
  Put("GameSetting.ini", "");
  ASSERT_EQ(Start({"-r", "bad", "-gwsip", "1.2.3.4", "-gwsport", "1"}), 1);
  // With the file gone, finding it after FormDestroy could only mean that the shut-down wrote it.
  fs::remove(client / "Other.dat");
  // After a successful start, shut-down stores this mode as ChineseType=1. The settings file
  // staying at 0 bytes therefore shows that saving was skipped.
  TextMode = 1;
  Form1->FormDestroy();
  TextMode = 0;
  EXPECT_FALSE(fs::exists(client / "Other.dat"));
  EXPECT_EQ(fs::file_size(client / "GameSetting.ini"), 0u);
}

TEST_F(StartupFixture, RefusesMissingOrShortExpansionPackages) {
  struct Case {
    const char *file;
    uintmax_t size; // 0: removed
  } cases[] = {{"npc31.mrg", 0}, {"npc32.mrg", 29999999}, {"npc31.mrg", 35999999}};
  for (const auto &c : cases) {
    // Both packages are made whole again, since the damage of the previous case is still on disk.
    Sparse(root / "share" / "role" / "npc31.mrg", 36000000);
    Sparse(root / "share" / "role" / "npc32.mrg", 30000000);
    if (c.size == 0)
      fs::remove(root / "share" / "role" / c.file);
    else
      fs::resize_file(root / "share" / "role" / c.file, c.size);
    Form1 = std::make_unique<TForm1>();
    boxes.clear();
    EXPECT_EQ(Start(GoodArgs()), 1) << c.file;
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), "版本错误，请安装「云海长歌」资料片再进行游戏！");
  }
}

TEST_F(StartupFixture, RefusesMissingCoreTablesWithExitCodeOne) {
  struct Case {
    const char *file;
    const char *message;
  } cases[] = {{"dat/Effect.dat", "do not find <dat\\Effect.dat>"},
               {"dat/DayLoginItem.dat", "do not find <dat\\DayLoginItem.dat>"}};
  for (const auto &c : cases) {
    // Both tables are put back first, so exactly one is missing in each case.
    Put("dat/Effect.dat", std::string(4, '\0'));
    Put("dat/DayLoginItem.dat", std::string(4, '\0'));
    fs::remove(client / c.file);
    Form1 = std::make_unique<TForm1>();
    boxes.clear();
    EXPECT_EQ(Start(GoodArgs()), 1) << c.file;
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), c.message);
  }
}

TEST_F(StartupFixture, MissingOrShortFontFilesEndTheStartWithABoxNamingTheFile) {
  // Only the font hook gets the real function, so the font files decide how this start ends.
  GameWindowHooks.switchFontSet = [](int32_t mode) { SwitchFontSet(static_cast<uint16_t>(mode)); };
  // With both files missing the large font is named, so it is checked first. With the large one
  // whole the small one is named, and one byte too few gives the other message.
  struct Case {
    std::size_t large, small; // bytes; 0: missing
    const char *message;
  } cases[] = {
      {0, 0, "找不到字体文件 font\\tatpc2.jpc，游戏无法启动！"},
      {kLargeFontBytes, 0, "找不到字体文件 font\\tatpc1.jpc，游戏无法启动！"},
      {kLargeFontBytes - 1, kSmallFontBytes, "字体文件 font\\tatpc2.jpc 不完整，游戏无法启动！"},
  };
  for (const auto &c : cases) {
    fs::remove_all(client / "font");
    if (c.large)
      Put("font/tatpc2.jpc", std::string(c.large, '\0'));
    if (c.small)
      Put("font/tatpc1.jpc", std::string(c.small, '\0'));
    // The files were changed behind the path cache, which could otherwise answer with what the
    // previous case had on disk.
    FlushPathCache();
    Form1 = std::make_unique<TForm1>();
    boxes.clear();
    EXPECT_EQ(Start(GoodArgs()), 1) << c.message;
    // Comparing the whole list also proves that just one box was shown.
    EXPECT_EQ(boxes, std::vector<std::string>{c.message});
  }
  // The font data is global, so the zero-filled glyphs must not stay loaded for later tests.
  FreeFontFiles();
}

TEST_F(StartupFixture, DamagedWindowPicturePackageEndsTheStartWithABox) {
  // Installs the real hooks, so the call below reads the picture package from the client folder.
  BindGameWindowHooks();
  // The length 8 is spelled out because a string built from the literal alone would end at the
  // first zero byte and hold one byte.
  for (const std::string &bytes : {std::string(), std::string("\x05\0\0\0\0\0\0\0", 8)}) {
    Put("pic/menu.mrg", bytes); // empty, and a header promising records that are not there
    FlushPathCache();
    boxes.clear();
    try {
      GameWindowHooks.createSurfaceObjects(0, 0);
      ADD_FAILURE() << "the start went on";
    } catch (const EHalt &h) {
      EXPECT_EQ(h.exitCode, 1);
    }
    EXPECT_EQ(boxes, std::vector<std::string>{"图片资料 pic\\menu.mrg 已损坏或不完整，游戏无法启动！"});
    // Releasing has to cope with a set whose creation was broken off, and it lets the next case
    // begin with nothing loaded.
    GameWindowHooks.freeSurfaceObjects();
  }
}

TEST_F(StartupFixture, StartsFromTheLauncherLineAndOpensTheDevice) {
  ASSERT_EQ(Start(GoodArgs()), -1);
  EXPECT_TRUE(boxes.empty());
  // The caption joins the -lsname and -gwsname values with a blank.
  EXPECT_EQ(Form1->caption, "LS GW");
  EXPECT_EQ(Launcher.gwsIp, "127.1.0.1");
  EXPECT_EQ(Launcher.gwsPort, 7000);
  EXPECT_EQ(Form1->transferKey, 502183);
  EXPECT_EQ(Form1->editionSwitches, (std::array<uint8_t, 4>{1, 1, 0, 0}));
  // The device is open and the timer enabled once FormCreate returns, which is why other tests can
  // call the timer handler straight after Start.
  EXPECT_TRUE(Form1->DeviceInitialized());
  EXPECT_FALSE(Form1->firstDeviceInitPending);
  EXPECT_TRUE(Form1->DXTimer1->Enabled());
  EXPECT_EQ(Form1->imeName, "英数");
}

TEST_F(StartupFixture, AgreementIsShownWhenAskedAndDecliningHalts) {
  std::vector<std::string> args = GoodArgs();
  args.push_back("-showcontract");
  // No agreement file: nothing is shown and start-up goes on.
  int shown = 0;
  // Stands in for the player whenever a window would be shown; the count tells whether it was
  // shown at all.
  TConvWindow::HeadlessAnswer = [&](TConvWindow &w) {
    ++shown;
    // On a screen 800 wide the buttons stand at 800 * 27 / 80 = 270 and 800 * 29 / 50 = 464.
    EXPECT_EQ(w.Find("Button1")->left, 800 * 27 / 80);
    EXPECT_EQ(w.Find("Button2")->left, 800 * 29 / 50);
    EXPECT_EQ(w.Find("Memo1")->lines.at(0), "条款");
    // The press is what declines. The mrNone returned afterwards is the same answer as closing the
    // window, which lets the start go on.
    w.Press("Button2");
    return mrNone;
  };
  EXPECT_EQ(Start(args), -1);
  EXPECT_EQ(shown, 0);
  // Unmasking the plain text yields the masked form for the file: the transform undoes itself, so
  // the window shows the plain words again.
  Put("agrees.dat", UnmaskTextLine("条款") + "\r\n");
  Form1 = std::make_unique<TForm1>();
  EXPECT_EQ(Start(args), 0); // the player's own choice
  EXPECT_EQ(shown, 1);
  // Closing the window without a button goes on.
  TConvWindow::HeadlessAnswer = [&](TConvWindow &) { return mrNone; };
  Form1 = std::make_unique<TForm1>();
  EXPECT_EQ(Start(args), -1);
  EXPECT_FALSE(Form1->agreementShowing);
}

TEST_F(StartupFixture, FrameRunsItsStepsInOrder) {
  std::vector<std::string> order;
  // The returned lambda keeps a reference to order and a copy of the pointer, which is fine for
  // string literals.
  auto note = [&](const char *what) { return [&order, what] { order.push_back(what); }; };
  GameWindowHooks.stageStep = note("step");
  GameWindowHooks.stageStepRan = [] { return true; };
  GameWindowHooks.stageDraw = note("draw");
  GameWindowHooks.paintWindows = note("windows");
  GameWindowHooks.agePictures = note("age");
  GameWindowHooks.paintBattle = note("battle");
  GameWindowHooks.drawDebugOverlay = note("overlay");
  GameWindowHooks.isGameMaster = [] { return true; };
  GameWindowHooks.afterFlip = note("afterFlip");
  GameWindowHooks.gmRepeat = note("gm");
  // The hooks are in place before the start and order is not cleared after it, so the first
  // comparison also proves that FormCreate calls none of the recorded ones.
  ASSERT_EQ(Start(GoodArgs()), -1);
  Form1->DXTimer1Timer();
  EXPECT_EQ(order, (std::vector<std::string>{"gm", "step"})) << "nothing is drawn while inactive";
  order.clear();
  Form1->AppActivate();
  // Read after activation, so only the flip of the next frame is counted.
  const uint32_t flips = Form1->DXDraw1->FlipCount();
  Form1->DXTimer1Timer();
  EXPECT_EQ(order,
            (std::vector<std::string>{"gm", "step", "draw", "windows", "age", "battle", "overlay", "afterFlip"}));
  EXPECT_EQ(Form1->DXDraw1->FlipCount(), flips + 1);
  // Deactivation finalises the device; a windowed frame starts it again and
  // draws nothing that frame.
  Form1->AppDeactivate();
  EXPECT_FALSE(Form1->DeviceInitialized());
  order.clear();
  // Setting the flag directly, instead of calling AppActivate, leaves the device closed, so the
  // frame itself has to open it again.
  Form1->appActive = true;
  Form1->DXTimer1Timer();
  EXPECT_EQ(order, (std::vector<std::string>{"gm", "step"}));
  EXPECT_TRUE(Form1->DeviceInitialized());
}

TEST_F(StartupFixture, TransferLogsInOnceWithTheRoleIdAndTheSettingPassword) {
  ASSERT_EQ(Start(GoodArgs()), -1);
  // TearDown destroys this object, so the test does not.
  zu_Commute = std::make_unique<Tzu_Commute>();
  std::vector<std::pair<std::string, std::string>> logins;
  int resets = 0;
  GameWindowHooks.ownRoleIdText = [] { return std::string("12345"); };
  GameWindowHooks.resetRequestCounters = [&] { ++resets; };
  GameWindowHooks.connectAndLogin = [&](const std::string &a, const std::string &p) { logins.emplace_back(a, p); };
  // The first frame switches sockets and clears this flag, the second logs in, and the third must
  // not log in again.
  zu_Commute->transferPending = true;
  Form1->DXTimer1Timer();
  EXPECT_TRUE(zu_Commute->useSecondSocket);
  EXPECT_FALSE(zu_Commute->transferPending);
  EXPECT_TRUE(logins.empty()) << "the switch comes first, the re-login the frame after";
  Form1->DXTimer1Timer();
  Form1->DXTimer1Timer();
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].first, "12345");
  EXPECT_EQ(logins[0].second, "580947");
  EXPECT_EQ(resets, 1);
  EXPECT_TRUE(Form1->reloginDone);
}

TEST(CharsetOrder, StoresGoodLinesAndLogsBadOnes) {
  FillCharsetTables();
  // The index is decimal and the value hexadecimal. Unusable lines stand between two good ones, so
  // they must not end the load. The last line adds a blank, small letters and a missing line end.
  const std::string bytes = UnmaskTextLine("0,A4A4") + "\r\n" + UnmaskTextLine("no fields") + "\r\n" +
                            UnmaskTextLine("99999,1234") + "\r\n" + UnmaskTextLine("5, b5b5");
  LoadCharsetOrderLines("dat\\FontAr.dat", bytes, true);
  EXPECT_EQ(GbToBig5Table[0], 0xA4A4);
  EXPECT_EQ(GbToBig5Table[5], 0xB5B5);
  // The tables are global; refilling them removes the two entries loaded here.
  FillCharsetTables();
}

#include "base/clock.h"
#include "hud/system/tqi_gmform.h"
#include "net/requests/zu_msgsender.h"
#include "shell/stage/zu_stage.h"

TEST_F(StartupFixture, GameMasterRepeatSendsEveryIntervalWhileOn) {
  ASSERT_EQ(Start(GoodArgs()), -1);
  zu_Commute = std::make_unique<Tzu_Commute>();
  zu_MsgSender = std::make_unique<Tzu_MsgSender>();
  QI_GMForm = std::make_unique<TQI_GMForm>();
  // One minute is 60000 ms: started at 1000000, nothing is queued at 1059999 and one request is at
  // 1060000.
  QI_GMForm->repeatMinutes = 1;
  QI_GMForm->storedValue = 4242;
  GameMasterFlag = true;
  Form1->gmRepeatEnabled = 1;
  // Both queues are added up, so the test does not depend on the priority the request is given.
  auto queued = [] { return zu_Commute->normalQueue.size() + zu_Commute->priorityQueue.size(); };
  zu_NowTime = 1000000;
  Form1->GameMasterRepeat(); // starts the timer
  zu_NowTime += 59999;
  Form1->GameMasterRepeat();
  EXPECT_EQ(queued(), 0u);
  zu_NowTime += 1;
  Form1->GameMasterRepeat();
  ASSERT_EQ(queued(), 1u);
  const std::string &r =
      zu_Commute->normalQueue.empty() ? zu_Commute->priorityQueue.front() : zu_Commute->normalQueue.front();
  EXPECT_EQ(static_cast<uint8_t>(r[0]), 115);
  // Zero minutes switches the repeat off: the state falls back to 0 and nothing is queued,
  // although ten minutes have passed.
  QI_GMForm->repeatMinutes = 0;
  Form1->gmRepeatState = 3;
  zu_NowTime += 600000;
  Form1->GameMasterRepeat();
  EXPECT_EQ(Form1->gmRepeatState, 0);
  EXPECT_EQ(queued(), 1u);
  // TearDown does not touch the flag or these two objects, so they are put back here.
  GameMasterFlag = false;
  QI_GMForm.reset();
  zu_MsgSender.reset();
}

#include "data/settings/zu_gameset.h"
#include "world/role/zu_role.h"

TEST_F(StartupFixture, ShutDownSavesTheModeAndMovesTheRoleListsIntoANewSettingsFolder) {
  ASSERT_EQ(Start(GoodArgs()), -1);
  // Bound after the start, so FormCreate still ran with the default hooks while FormDestroy gets
  // the real ones.
  BindGameWindowHooks();
  Put("GameSetting.ini", "");
  // For the same role 42 the .frd name has one zero more than the .stp name; each width must be
  // matched exactly for the file to be moved.
  Put("rk0000000042.stp", "stp");
  Put("rk00000000042.frd", "frd");
  zu_Role = std::make_unique<Tzu_Role>();
  zu_Role->RoleId = 42;
  zu_GameSet = std::make_unique<Tzu_GameSet>();
  // Set only around FormDestroy, which writes it to the settings file as ChineseType=1.
  TextMode = 1;
  Form1->FormDestroy();
  TextMode = 0;
  EXPECT_EQ(Form1->transferKey, 0);
  EXPECT_TRUE(fs::exists(client / "prlfile" / "rk0000000042.stp"));
  EXPECT_TRUE(fs::exists(client / "prlfile" / "rk00000000042.frd"));
  EXPECT_FALSE(fs::exists(client / "rk0000000042.stp"));
  // The test never created this file, so it comes from the shut-down itself.
  EXPECT_TRUE(fs::exists(client / "prlfile" / "gn30000000042.prl"));
  std::string ini;
  ASSERT_TRUE(ReadWholeFile((client / "GameSetting.ini").string(), ini));
  EXPECT_NE(ini.find("ChineseType=1"), std::string::npos);
  EXPECT_FALSE(Form1->DeviceInitialized());
  zu_Role.reset();
  zu_GameSet.reset();
}

TEST_F(StartupFixture, UpdaterHandOverNeedsEveryMarkerAndKeepsBothFilesWhenItCannotReplace) {
  const char *markers[] = {"BISP", "BUpdate", "ConD", "ConU", "FUD", "FUU", "LGD", "LGU", "SGD", "SGU", "SUD", "SUU"};
  // The loop stops one short of the end, leaving out SUU, so the first swap must do nothing.
  for (size_t i = 0; i + 1 < std::size(markers); ++i)
    Put(std::string("ftp/") + markers[i] + ".bmp", "m");
  Put("Update.b97", "new");
  Put("Update.exe", "old");
  Form1->SwapUpdater();
  EXPECT_EQ(ReadWholeFile((client / "Update.exe").string()), std::string("old")) << "one marker is missing";
  Put("ftp/SUU.bmp", "m");
  Form1->SwapUpdater();
  EXPECT_EQ(ReadWholeFile((client / "Update.exe").string()), std::string("new"));
  EXPECT_FALSE(fs::exists(client / "Update.b97"));
  // An updater that cannot be replaced (here a folder in its place) leaves
  // both as they were.
  fs::remove(client / "Update.exe");
  // A folder with something in it cannot be deleted as a file or replaced by a rename, even by an
  // account that ignores file permissions.
  fs::create_directories(client / "Update.exe" / "inside");
  Put("Update.b97", "newer");
  Form1->SwapUpdater();
  EXPECT_TRUE(fs::is_directory(client / "Update.exe"));
  EXPECT_EQ(ReadWholeFile((client / "Update.b97").string()), std::string("newer"));
}

// An idle frame over a screen that did not change is neither composed nor
// shown; each kind of change composes the next frame: an input event, a
// received message (or a socket's event), a change of what the stage shows,
// and a timed look that comes due. The logic and the cursor's step run in
// every frame.
TDateTime gRestTestNow = 46000.5;
// Time stands still until a test moves the variable, which counts in days, so blink times do not
// depend on the speed of the machine.
TDateTime RestTestNow() { return gRestTestNow; }

// Whether the windows cover an area of the world: they are painted there
// over two fills, and cover it where they show the same over both. The
// frame shown stays as it was, and nothing outside the area is painted.
TEST_F(StartupFixture, WindowsCoverOnlyWhereTheyShowTheSameOverAnything) {
  ASSERT_EQ(Start(GoodArgs()), -1);
  TDirectDrawSurface &back = *Form1->DXDraw1->Surface();
  std::vector<TRect> paintedIn;
  // An opaque panel, a shade that darkens what is under it, and a glyph
  // drawn keyed (its holes show the world).
  GameWindowHooks.paintWindows = [&] {
    // A null part rectangle is noted as an empty one, so painting without a limit would show up in
    // the comparison.
    paintedIn.push_back(FramePartRect ? *FramePartRect : TRect{});
    back.FillRect({100, 100, 200, 200}, 0x1234);
    const SurfaceView v = back.View();
    // Writing through the view goes past the clipping that FillRect does, so the loop has to keep
    // to the clip rectangle itself.
    const TRect shade = IntersectRect({300, 100, 400, 200}, back.ClipRect());
    // Halves each 5-6-5 colour; the mask removes the bit that slides into the neighbouring field,
    // so 0xFFFF becomes 0x7BEF. The result depends on what lies below, so the shade covers
    // nothing.
    for (int32_t y = shade.Top; y < shade.Bottom; ++y)
      for (int32_t x = shade.Left; x < shade.Right; ++x)
        v.row(y)[x] = static_cast<uint16_t>((v.row(y)[x] >> 1) & 0x7BEF);
    // Every second column stays open, and the world shows through there.
    for (int32_t x = 500; x < 600; x += 2)
      back.FillRect({x, 100, x + 1, 200}, 0xFFFF);
  };
  // Neighbouring pixels differ, so a frame put back shifted or only in part is noticed.
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x)
      back.View().row(y)[x] = static_cast<uint16_t>(x * 7 + y * 13);
  // The copy takes 800 * 600 pixels in one run and so relies on the rows lying end to end.
  std::vector<uint16_t> shown(back.View().pixels, back.View().pixels + 800 * 600);
  const struct {
    const char *name;
    TRect area;
    bool covered;
  } cases[] = {
      {"inside the panel", {120, 120, 180, 180}, true},       {"the whole panel", {100, 100, 200, 200}, true},
      {"across its edge", {150, 150, 250, 250}, false},       {"under the shade", {320, 120, 380, 180}, false},
      {"under the keyed glyph", {500, 120, 520, 140}, false}, {"beyond the screen", {900, 700, 950, 750}, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    paintedIn.clear();
    EXPECT_EQ(WindowsCoverArea(c.area), c.covered);
    const TRect inside = IntersectRect(c.area, TRect{0, 0, 800, 600});
    // One painting for each of the two fills, both limited to the visible part of the area. Off
    // the screen nothing is painted and the area counts as covered.
    EXPECT_EQ(paintedIn, inside.IsEmpty() ? std::vector<TRect>{} : std::vector<TRect>(2, inside));
    EXPECT_TRUE(std::equal(shown.begin(), shown.end(), back.View().pixels)) << "the frame shown is kept";
    EXPECT_EQ(back.ClipRect(), back.ClientRect());
    EXPECT_EQ(FramePartRect, nullptr);
  }
}

TEST_F(StartupFixture, AnUnchangedScreenRestsAndEachKindOfChangeComposes) {
  SetNowSource(RestTestNow);
  int steps = 0, draws = 0, cursorSteps = 0;
  bool stageRests = true;
  GameWindowHooks.stageStep = [&] { ++steps; };
  GameWindowHooks.stageStepRan = [] { return true; };
  GameWindowHooks.stageDraw = [&] { ++draws; };
  GameWindowHooks.afterFlip = [&] { ++cursorSteps; };
  FrameRestHooks.screenAtRest = [&] { return stageRests; };
  ASSERT_EQ(Start(GoodArgs()), -1);
  Form1->AppActivate();
  // Moves the clock on by 20 ms, runs one frame and tells whether it was drawn. A flip without a
  // draw, or the reverse, fails here.
  const auto frame = [&] {
    const int d = draws;
    const uint32_t flips = Form1->DXDraw1->FlipCount();
    gRestTestNow += 20.0 / 86400000.0;
    Form1->DXTimer1Timer();
    EXPECT_EQ(Form1->DXDraw1->FlipCount() - flips, static_cast<uint32_t>(draws - d)) << "shown exactly when drawn";
    return draws > d;
  };
  frame(); // whatever came before the test composes once
  const struct {
    const char *change;
    std::function<void()> make;
  } changes[] = {
      {"nothing", [] {}},
      {"a key",
       [] {
         SimulateKey(32, true);
         SimulateKey(32, false);
         Application.ProcessMessages();
       }},
      {"the mouse",
       [] {
         SimulateMouseMove(10, 20);
         Application.ProcessMessages();
       }},
      {"a message or a socket event", [] { MarkScreenChanged(); }},
      {"the stage's look", [&] { stageRests = false; }},
  };
  for (const auto &c : changes) {
    SCOPED_TRACE(c.change);
    EXPECT_FALSE(frame()) << "at rest before the change";
    c.make();
    EXPECT_EQ(frame(), std::string(c.change) != "nothing");
    // Only the last change touches this, but the screen must be able to rest again for the checks
    // that follow.
    stageRests = true;
  }
  // A caret told its next blink during a drawn frame: the screen rests
  // until then and composes at that time.
  GameWindowHooks.stageDraw = [&] {
    ++draws;
    // With frames 20 ms apart, those at 20, 40, 60 and 80 ms rest and the one at 100 ms is the
    // first past 90.
    ScreenChangesAt(zu_NowTime + 90);
  };
  MarkScreenChanged();
  EXPECT_TRUE(frame());
  for (int i = 0; i < 4; ++i)
    EXPECT_FALSE(frame()) << i;
  EXPECT_TRUE(frame()) << "the blink is due";
  // A caret told its next blink with its cell: the screen rests until then
  // and composes that cell alone.
  const TRect cell{10, 20, 13, 37};
  std::vector<TRect> clips;
  GameWindowHooks.stageDraw = [&] {
    ++draws;
    // No clip means the whole frame, noted as an empty rectangle.
    clips.push_back(ScenePictureClip ? *ScenePictureClip : TRect{});
    ScreenAreaChangesAt(zu_NowTime + 90, cell);
  };
  // Passes on the areas whose time has come; returning true lets the frame be composed in those
  // parts only.
  FrameRestHooks.changedRects = [](std::vector<TRect> &rects) {
    rects = FrameRest.dueAreas;
    return !rects.empty();
  };
  MarkScreenChanged();
  EXPECT_TRUE(frame());
  EXPECT_EQ(clips, std::vector<TRect>{TRect{}}) << "a told change composes the whole";
  for (int i = 0; i < 4; ++i)
    EXPECT_FALSE(frame()) << i;
  clips.clear();
  EXPECT_TRUE(frame()) << "the blink is due";
  EXPECT_EQ(clips, std::vector<TRect>{cell}) << "only the caret's cell is composed";
  EXPECT_TRUE(FrameRest.lastInPart);
  // Frames composed in part elsewhere in the meantime (a figure steps in
  // every frame) do not paint the caret's window, which told its blink in
  // the whole frame only: the blink still comes at its time.
  const TRect figure{300, 200, 340, 280};
  GameWindowHooks.stageDraw = [&] {
    // The hook runs once per rectangle and only the first call finds the list empty, so clips must
    // be cleared before each frame.
    draws += clips.empty() ? 1 : 0; // one frame, however many rectangles
    clips.push_back(ScenePictureClip ? *ScenePictureClip : TRect{});
    // Frames composed in part do not tell the blink again, so its time has to survive them.
    if (!ScenePictureClip)
      ScreenAreaChangesAt(zu_NowTime + 90, cell);
  };
  FrameRestHooks.changedRects = [&](std::vector<TRect> &rects) {
    rects = FrameRest.dueAreas;
    rects.push_back(figure);
    return true;
  };
  stageRests = false;
  MarkScreenChanged();
  clips.clear();
  EXPECT_TRUE(frame());
  for (int i = 0; i < 4; ++i) {
    clips.clear();
    EXPECT_TRUE(frame()) << i;
    EXPECT_EQ(clips, std::vector<TRect>{figure}) << i;
  }
  clips.clear();
  EXPECT_TRUE(frame());
  // The due cell comes first because the hook copies the due areas before adding the figure.
  EXPECT_EQ(clips, (std::vector<TRect>{cell, figure})) << "the blink is due with the figure's step";
  clips.clear();
  EXPECT_TRUE(frame());
  EXPECT_EQ(clips, std::vector<TRect>{figure}) << "a blink that came is done";
  stageRests = true;
  FrameRestHooks.changedRects = nullptr;
  GameWindowHooks.stageDraw = [&] { ++draws; };
  // Off, every frame composes.
  FrameRest.enabled = false;
  // Nothing has changed before either frame, so only the switch can cause the drawing.
  EXPECT_TRUE(frame());
  EXPECT_TRUE(frame());
  FrameRest.enabled = true;
  EXPECT_EQ(steps, cursorSteps) << "logic and the cursor's step run in every frame, at rest too";
  // These hooks refer to locals of this test and TearDown does not reset them, so they must be
  // cleared before it returns.
  FrameRestHooks = TFrameRestHooks{};
  SetNowSource(nullptr);
}
