// The main block: the unit starts, the game window and the agreement window,
// the start-up, the message loop, the shut-down and the unit ends.
//
// Headless, "--frames N" or LANYU_FRAMES ends the loop after N frames;
// without either it runs until the window closes, SIGINT or SIGTERM.
// "--dump-frame FILE" writes the last drawn frame as a PNG when the loop ends.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <malloc.h>

#include "assistant/tform3.h"
#include "assistant/tform4.h"
#include "data/tfilelog.h"
#include "platform/codepage.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/frame_demand.h"
#include "platform/input_script.h"
#include "platform/loop.h"
#include "platform/msgbox.h"
#include "platform/png_dump.h"
#include "platform/stepped_clock.h"
#include "res/startup_pictures.h"
#include "res/zu_file.h"
#include "shell/login/tform2.h"
#include "shell/stage/frame_rest.h"
#include "shell/startup/game_hooks.h"
#include "shell/startup/launcher.h"
#include "shell/startup/tform1.h"
#include "text/charset.h"
#include "text/zu_tpu_chin.h"

namespace {

volatile std::sig_atomic_t gStop = 0;

// SIGINT and SIGTERM end the loop at its next turn; while a message box
// waits for its answer no loop turns, so the process ends at once.
void OnSignal(int sig) {
  gStop = 1;
  if (zu::MessageBoxShowing())
    std::_Exit(128 + sig);
}

long FramesWanted(int argc, char **argv) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--frames") == 0)
      return std::strtol(argv[i + 1], nullptr, 10);
  if (const char *f = std::getenv("LANYU_FRAMES"))
    return std::strtol(f, nullptr, 10);
  return 0;
}

const char *DumpFrameFile(int argc, char **argv) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--dump-frame") == 0)
      return argv[i + 1];
  return nullptr;
}

// The launcher's password stays out of the process table: its argument is
// blanked as soon as the values are parsed.
void BlankSecrets(int argc, char **argv, const zu::TCommandLine &cl) {
  for (size_t i : cl.secretArgs) {
    int a = static_cast<int>(i) + 1;
    if (a < argc)
      std::memset(argv[a], 'x', std::strlen(argv[a]));
  }
}

} // namespace

int main(int argc, char **argv) {
  using namespace zu;
  // Large blocks always come mapped from the system and go back to it when
  // freed. By default malloc raises that size limit whenever such a block
  // is freed: later large tables then come from the heap, where calloc
  // clears every byte, and the pages of their slots that are never used
  // become resident all the same.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  const long frames = FramesWanted(argc, argv);
  // The account and password may come in Chinese: the client keeps them,
  // as every text, in GBK.
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i)
    args.push_back(CommandLineArgToGbk(argv[i]));

  // A test that owns the clock says so before anything reads the time or
  // seeds the random generator.
  InstallSteppedClockFromEnvironment();
  FillCharsetTables();
  // Without LANYU_HOME the client keeps its data, logs and settings beside
  // the executable; whoever started it by hand is told where that is.
  if (const char *home = std::getenv("LANYU_HOME"); !home || !*home)
    std::fprintf(stderr, "lanyu: using the client folder %s (LANYU_HOME names another)\n",
                 GbkNameToUtf8(ClientFolder()).c_str());
  InitDataRoot(ClientFolder());
  MigrateResourceFolders();
  // The light masks and the corpses' bone strip serve every scene for the
  // whole run; they are read when the world is first entered, and without
  // their packages those pictures stay empty.
  DeferSharedPictures();
  InitGameWindowUnit();
  BlankSecrets(argc, argv, ParseLauncherArgs(args, LauncherToken));

  int exitCode = 0;
  InstallGameHooks();
  Form1 = std::make_unique<TForm1>();
  Form1->BindPlatform();
  BindGameWindowHooks();
  Form2 = std::make_unique<TForm2>();

  bool started = false;
  try {
    Form1->FormCreate(args);
    started = true;
    KeepGlobalLogs();
  } catch (const EHalt &h) {
    // A start-up that stopped at a missing file or a refused command line
    // writes nothing beside the client: what its logs held goes to stderr.
    DropGlobalLogs();
    exitCode = h.exitCode;
  } catch (const std::exception &e) {
    // A start-up that broke off half way leaves nothing to play with: the
    // player is told once, the error log keeps the details, and the process
    // ends with a non-zero code instead of showing an empty window.
    WriteErrorLog(std::string("FormCreate: ") + e.what());
    KeepGlobalLogs();
    TForm1::MessageBox("游戏启动时发生错误，无法继续，详情请见 log 目录中的记录。", "", TMsgButtons::Ok);
    exitCode = 1;
  }

  if (started) {
    // The assistant and the batch recharge window read the data folder and
    // the item table, so they follow the game window's creation.
    Form3 = std::make_unique<TForm3>();
    Form4 = std::make_unique<TForm4>();
    // A halt from inside the loop (a refused display change) ends it; every
    // other exception that reaches the loop is dropped.
    Application.OnException = [&exitCode](const std::exception &e) {
      if (const auto *h = dynamic_cast<const EHalt *>(&e)) {
        exitCode = h->exitCode;
        Application.Terminate();
      }
    };
    // The held logs are named in turn while the client runs.
    Application.AddPoll([] { PaceGlobalLogs(); });
    Application.AddPoll([frames] {
      if (gStop)
        Application.Terminate();
      if (frames > 0 && Form1 && Form1->frameCount >= static_cast<uint64_t>(frames))
        Application.Terminate();
    });
    // The frame dumped as the run ends is read: on the test's clock the
    // last one is composed (any, when the end cannot be foreseen).
    if (DumpFrameFile(argc, argv))
      AddFrameReader(
          [frames](uint32_t) { return frames <= 0 || (Form1 && Form1->frameCount >= static_cast<uint64_t>(frames)); });
    Application.Run();
    // What the checked rest found, for whoever measures it.
    if (FrameRest.checking)
      std::fprintf(stderr,
                   "lanyu: %u frames drawn, %u of them would have rested, %u of those differed; %u composed in part, "
                   "%u of those missed a change\n",
                   FrameRest.composedFrames, FrameRest.restedFrames, FrameRest.untoldChanges, FrameRest.partFrames,
                   FrameRest.missedParts);
    if (FrameRest.checking) {
      std::string causes;
      for (int cause = 0; cause < wcCount; ++cause)
        if (FrameRest.wholeBy[cause] != 0)
          causes += std::string(" ") + WholeCauseName(static_cast<TWholeCause>(cause)) + " " +
                    std::to_string(FrameRest.wholeBy[cause]);
      std::fprintf(stderr, "lanyu: frames composed whole by cause:%s\n", causes.c_str());
    }
    if (const char *dump = DumpFrameFile(argc, argv);
        dump && Form1->DXDraw1 && !WriteSurfacePng(Form1->DXDraw1->LastFrame(), dump))
      std::fprintf(stderr, "cannot write the frame to %s\n", dump);
  }

  if (exitCode == 0 && Form1->exitStatus != 0)
    exitCode = Form1->exitStatus;
  // A scripted run whose wait never held did not do what its script says:
  // whoever ran it learns that from the exit code, not only from stderr.
  if (exitCode == 0 && InputScriptGaveUp())
    exitCode = 3;
  Form4.reset();
  Form3.reset();
  Form1->FormDestroy();
  Form2.reset();
  Form1.reset();
  FinalizeGameWindowUnit();
  FreeFontFiles();
  return exitCode;
}
