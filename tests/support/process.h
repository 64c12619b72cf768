// Child processes for end-to-end tests: the local gateway and the client.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/codepage.h"

namespace zu::test {

// While one lives, the children this test starts keep every check of the
// sanitizers (the leak check at their exit, the globals' bounds); otherwise
// they run with the lighter settings that leave those out, which saves most
// of a sanitized program's start. One end-to-end run of the day keeps them.
class FullChildChecks {
public:
  FullChildChecks();
  ~FullChildChecks();
  FullChildChecks(const FullChildChecks &) = delete;
  FullChildChecks &operator=(const FullChildChecks &) = delete;

private:
  bool before_;
};

class ChildProcess {
public:
  // Starts `program` with `args`; extra environment entries "NAME=value".
  // With `outputPath`, the child's stdout and stderr go to that file.
  ChildProcess(const std::string &program, const std::vector<std::string> &args,
               const std::vector<std::string> &env = {}, const std::string &outputPath = {});
  ~ChildProcess(); // terminates the child when it still runs
  ChildProcess(const ChildProcess &) = delete;
  ChildProcess &operator=(const ChildProcess &) = delete;

  bool Started() const { return pid_ > 0; }
  // Waits up to timeoutMs for the exit; true with the exit code when it
  // ended, false (child still running) on time-out.
  bool Wait(int timeoutMs, int &exitCode);
  void Terminate();

private:
  int pid_ = -1;
  std::string program_;
};

// The input script's road into the world for an account with a role: once
// the news picture shows, a key leaves it; once the login window shows (an
// early wait: the script's clock then reads 4300 ms, however soon it came),
// its OK logs in with the command line's account, and the steps after these
// count from 4900 ms or from the world showing, whichever comes later.
inline constexpr char kIntoTheWorld[] =
    "0 wait news\n100 key 32\n=4300 wait login\n4400 move 288 395\n4800 click 288 395\n4900 wait world\n";

// The escort head (镖头) of the gateway's people, who stands at the town
// square's north side.
inline constexpr int32_t kEscortHead = 20004;

// Items of the sample world that the end-to-end tests buy, trade and
// store: the wood (bag 3) and the medicine (bag 2).
inline constexpr uint16_t kWood = 30001, kMedicine = 20001;

// A rider's steps after kIntoTheWorld, to 6000 ms: the horse record comes;
// the rider walks a step east, his horse trots to its place behind him,
// (350, 262) on the screen, where a click calls it, and the server seats
// him.
inline constexpr char kMountTheOwnHorse[] =
    "5000 wait map\n5100 wait msg 172\n5200 wait horse\n5300 mapclick 700 420\n5400 wait req 6\n"
    "5500 wait arrived\n5600 wait horse\n5700 move 350 262\n5800 click 350 262\n5900 wait req 159\n"
    "6000 wait msg 172\n";

// The farm village's work as a player starts it, once the scene's message
// 109 came: Ctrl+3 opens the bag, whose third tab lies at (350, 178); the
// tool in its cell 4 (409, 211), where a new tool lands after the wood,
// the charm and the two ores every role is given, is right-clicked with
// `bagPicture` dumped before, and the steps end once the tool is armed.
inline std::vector<std::pair<int, std::string>> ArmBagThreeTool(const std::string &bagPicture) {
  return {{5000, "wait msg 109"},
          {5400, "hold 17"},
          {5500, "key 51"},
          {5600, "release 17"},
          {5700, "wait window Tzu_ItemForm"},
          {5900, "move 350 178"},
          {6000, "click 350 178"},
          {6300, "move 409 211"},
          {6350, "dump " + bagPicture},
          {6400, "rclick 409 211"},
          {6500, "wait workpick"}};
}

// Waits until `path` exists and holds a line; returns its contents.
std::string WaitForFile(const std::string &path, int timeoutMs);
std::string ReadFileText(const std::string &path);
// The own role's id in the first accepted login answer (message 1) that a
// gateway's `transcript` holds at or after `from`, read where the client
// reads it; 0 when there is none.
int32_t LoginRoleId(const std::string &transcript, std::size_t from = 0);
// Where the first line of `text` (a gateway's transcript, say) that starts
// with `start` and begins at or after `from` begins; npos when there is
// none, or when `from` is npos.
std::size_t LineAt(const std::string &text, const std::string &start, std::size_t from = 0);
// A 32-bit field as the transcript writes it, lowest byte first
// ("11 27 00 00").
std::string TranscriptBytes(int32_t value);
// Bytes as the transcript writes them after a request's id, each with a
// space before it (" 9c 01"); only the low byte of each value counts.
std::string TranscriptHex(const std::vector<int> &bytes);
// Every file of a client folder's logs whose name starts with `prefix`
// ("Log_", "ErrorLog_": a new day starts a new file), one after the other.
std::string ClientLogs(const std::filesystem::path &client, const std::string &prefix);
// Writes a whole file; false when it cannot.
bool WriteFileText(const std::string &path, const std::string &text);
// A fresh folder under the build tree for one test.
std::string FreshTestFolder(const std::string &name);
// The folders made by FreshTestFolder since the list was last cleared: the
// test harness empties those of a passed test (keeping the dumped frames), so
// a whole run does not fill the disk with copies of the sample data.
std::vector<std::string> &FreshTestFolders();
// Removes everything under `folder` except the PNG frames a test dumped.
void PruneTestFolder(const std::string &folder);

// The local gateway with its port file and transcript in one folder.
struct Gateway {
  std::unique_ptr<ChildProcess> process;
  int port = 0;      // 0 when the gateway did not start
  int clockPort = 0; // where a client that owns the clock steps the gateway's
  std::string transcript;
  std::string output; // what the gateway wrote on its terminal
};
// `extraArgs` go to the gateway as they are (such as "--script", a file).
Gateway StartGateway(const std::string &program, const std::string &folder, int idleTimeoutMs,
                     const std::vector<std::string> &extraArgs = {});
// Runs `program` to its end; its exit code, -2 when it still ran after timeoutMs.
int RunToEnd(const std::string &program, const std::vector<std::string> &args, const std::vector<std::string> &env,
             int timeoutMs);
// The same, with the program's stdout and stderr kept in `output`.
int RunToEnd(const std::string &program, const std::vector<std::string> &args, const std::vector<std::string> &env,
             int timeoutMs, const std::string &outputPath);

// The build folder, where the build put the gateway, the sample data
// generator and the client. Only the test harness knows it, so that the test
// sources compile alike in every checkout and the compiler cache serves them.
std::string BuildDir();
inline std::string BuiltProgram(const std::string &name) { return BuildDir() + "/" + name; }

inline Gateway StartGateway(const std::string &folder, int idleTimeoutMs = 20000,
                            const std::vector<std::string> &extraArgs = {}) {
  return StartGateway(BuiltProgram("devgate"), folder, idleTimeoutMs, extraArgs);
}

// Writes the sample client data (tables, fonts, packages and the shared
// expansions) into `folder`; the generator's exit code. The generator runs
// once per build of it: later calls, from any test program, copy its output.
int MakeSampleData(const std::string &folder);

// The wall-clock limit of a client on the test's clock, below the test
// runner's own. Its time does not hang on the wall clock's, so the limit
// only catches a client that stopped, however slowly a loaded machine runs
// it.
inline constexpr int kSteppedClientLimitMs = 270000;

// Runs the client headless with its home in `home`, plus extra environment
// entries; its exit code, -2 on time-out. A client on the test's clock gets
// at least the stepped client's limit.
inline int RunClient(const std::string &home, const std::vector<std::string> &args,
                     const std::vector<std::string> &extraEnv, int timeoutMs) {
  std::vector<std::string> env{"LANYU_HOME=" + home, "LANYU_HEADLESS=1"};
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  for (const std::string &entry : extraEnv)
    if (entry.rfind("LANYU_TEST_CLOCK=", 0) == 0)
      timeoutMs = std::max(timeoutMs, kSteppedClientLimitMs);
  return RunToEnd(BuiltProgram("lanyu"), args, env, timeoutMs);
}

// Plays the client through an input script: the script is written to
// `scriptPath`, the client runs from its folder `client` (its logs go to
// the current folder) and logs in to the gateway's port as `account` with
// the sample password; its exit code. The script is GBK like every text of
// the tests and is written as UTF-8, the input method's and the script
// reader's encoding, so Chinese typed with `text` or set into a window
// arrives as the player would type it.
inline int PlayClient(const std::string &client, int gatewayPort, const std::string &account, const std::string &script,
                      const std::string &scriptPath, int timeoutMs, const std::vector<std::string> &extraEnv = {}) {
  if (!WriteFileText(scriptPath, GbkToUtf8(script)))
    return -1;
  std::vector<std::string> env{"LANYU_INPUT_SCRIPT=" + scriptPath};
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  const std::filesystem::path oldCwd = std::filesystem::current_path();
  std::filesystem::current_path(client);
  const int rc = RunClient(client,
                           {"-r", "qmvt", "-gwsip", "127.1.0.1", "-gwsport", std::to_string(gatewayPort), "-account",
                            account, "-password", "secret1"},
                           env, timeoutMs);
  std::filesystem::current_path(oldCwd);
  return rc;
}

// A fresh sample world in the test folder `folder`: the generated client
// folder and the local gateway serving it. `gate.port` is 0 when the data
// could not be made or the gateway did not start.
// The environment that puts a client on the test's clock (the gateway's
// `clockPort`) with a fixed random seed, so that its run repeats whatever the
// machine's speed.
inline std::vector<std::string> SteppedClockEnv(int clockPort, uint32_t seed = 1) {
  return {"LANYU_TEST_CLOCK=127.1.0.1:" + std::to_string(clockPort), "LANYU_RANDOM_SEED=" + std::to_string(seed)};
}

// On the test's clock a client composes only the frames something reads
// (a dump, a wait on the frame's rest); a test of the rest and of the frames
// composed in part themselves has every frame composed, as a real run does.
inline constexpr char kEveryFrameComposed[] = "LANYU_DRAW_EVERY_FRAME=1";

// The environment of a client that plays `scriptPath` on the clock of
// `gate`.
inline std::vector<std::string> ScriptOnTheTestsClock(const std::string &scriptPath, const Gateway &gate) {
  std::vector<std::string> env = SteppedClockEnv(gate.clockPort);
  env.push_back("LANYU_INPUT_SCRIPT=" + scriptPath);
  return env;
}

// Where an end-to-end run of the whole client starts: a fresh folder under
// the build tree, the sample client data in its Client folder and the local
// gateway serving from the folder. When the data or the gateway could not
// be made, the gateway's port is 0, for the test to assert on.
struct SampleWorld {
  std::filesystem::path root, client;
  Gateway gate;
  // The client plays on the test's clock: the script's times are the
  // client's frame time, not the wall clock's.
  bool steppedClock = true;
  // Makes the folder, the data and the gateway (given `gatewayArgs`, ending
  // after `gatewayIdleMs` without a client), as MakeSampleWorld does.
  void Make(const std::string &folder, int gatewayIdleMs = 60000, const std::vector<std::string> &gatewayArgs = {});
  std::string Transcript() const { return ReadFileText(gate.transcript); }
  // A file of the test folder, such as a frame to dump.
  std::string File(const std::string &name) const { return (root / name).string(); }
};
SampleWorld MakeSampleWorld(const std::string &folder, int gatewayIdleMs = 60000,
                            const std::vector<std::string> &gatewayArgs = {});
// Plays the client of `world` logged in as `account` through `script` (its
// own folder is the current one while it runs); its exit code.
inline int PlayInWorld(const SampleWorld &world, const std::string &account, const std::string &script,
                       int timeoutMs = 90000) {
  return PlayClient(world.client.string(), world.gate.port, account, script, world.File("input"), timeoutMs,
                    world.steppedClock ? SteppedClockEnv(world.gate.clockPort) : std::vector<std::string>{});
}

} // namespace zu::test
