#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "base/datetime.h"
#include "data/tfilelog.h"
#include "platform/files.h"
#include "support/scoped_value.h"
#include "support/trace_capture.h"

using namespace zu;
using zu::test::ScopedValue;
namespace fs = std::filesystem;

namespace {
std::string ReadFile(const std::string &path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

struct LogFixture : ::testing::Test {
  fs::path dir;
  TDateTime now = 0;
  // A test may replace these again; the process's own come back at the end.
  ScopedValue<std::function<TDateTime()>> localNow{TFileLog::LocalNow, [this] { return now; }};
  ScopedValue<std::function<void(uint32_t)>> pause{TFileLog::Pause, [](uint32_t) {}};
  void SetUp() override {
    dir = fs::temp_directory_path() / ("lanyu_log_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
};
} // namespace

TEST(LogFormat, NamesAndPrefixesCarryNoLeadingZeros) {
  TDateTime t = EncodeDate(2026, 3, 4) + EncodeTime(5, 6, 7, 8);
  EXPECT_EQ(StampedLogName("log\\ErrorLog", "log", t), "log\\ErrorLog_2026_3_4_5_6_7_8.log");
  EXPECT_EQ(LogLinePrefix(t), "[2026/3/4 5:6:7.8] ");
}

TEST_F(LogFixture, WritesPrefixedErrorAndPlainLines) {
  now = EncodeDate(2026, 3, 4) + EncodeTime(10, 0, 0, 0);
  TFileLog log;
  log.SetName((dir / "Test").string(), "log");
  log.Open();
  log.WriteLine("plain", false);
  log.WriteLine("trace", true);
  log.WriteError("bad");
  EXPECT_EQ(ReadFile(log.FileName()), "plain\r\n[2026/3/4 10:0:0.0] trace\r\n[2026/3/4 10:0:0.0] 【Error】bad\r\n");
}

TEST_F(LogFixture, FirstLineOfANewDayStartsANewFile) {
  now = EncodeDate(2026, 3, 4) + EncodeTime(23, 59, 59, 999);
  TFileLog log;
  log.SetName((dir / "Log").string(), "log");
  log.Open();
  log.WriteLine("late", true);
  std::string first = log.FileName();
  now = EncodeDate(2026, 3, 5) + EncodeTime(0, 0, 0, 5);
  log.WriteLine("early", true);
  EXPECT_NE(log.FileName(), first);
  EXPECT_EQ(log.FileName(), (dir / "Log").string() + "_2026_3_5_0_0_0_5.log");
  EXPECT_EQ(ReadFile(first), "[2026/3/4 23:59:59.999] late\r\n");
  EXPECT_EQ(ReadFile(log.FileName()), "[2026/3/5 0:0:0.5] early\r\n");
}

TEST_F(LogFixture, RepeatedLinesAreCountedNotWritten) {
  now = EncodeDate(2026, 3, 4) + EncodeTime(10, 0, 0, 0);
  TFileLog log;
  log.SetName((dir / "Rep").string(), "log");
  log.Open();
  log.WriteLine("same", true);
  now += 1.0 / MSecsPerDay; // another stamp, the same line
  log.WriteLine("same", true);
  log.WriteLine("same", true);
  log.WriteLine("other", false);
  log.WriteError("bad");
  log.WriteError("bad");
  log.Close(); // the count of a run of repeats is written when the log closes
  EXPECT_EQ(ReadFile(log.FileName()), "[2026/3/4 10:0:0.0] same\r\n"
                                      "the last line repeated 2 times\r\n"
                                      "other\r\n"
                                      "[2026/3/4 10:0:0.1] 【Error】bad\r\n"
                                      "the last line repeated 1 times\r\n");
}

TEST_F(LogFixture, ALineRepeatedWithoutEndStillShowsItsCount) {
  now = EncodeDate(2026, 3, 4) + EncodeTime(10, 0, 0, 0);
  TFileLog log;
  log.SetName((dir / "Endless").string(), "log");
  log.Open();
  for (uint32_t i = 0; i <= TFileLog::kRepeatsPerNote; ++i)
    log.WriteLine("again", false);
  EXPECT_EQ(ReadFile(log.FileName()), "again\r\nthe last line repeated 100000 times\r\n");
}

TEST_F(LogFixture, ALogStopsAtItsSizeLimitWithOneLineSayingSo) {
  now = EncodeDate(2026, 3, 4) + EncodeTime(10, 0, 0, 0);
  const ScopedValue<uint64_t> limit(TFileLog::SizeLimit, 20);
  TFileLog log;
  log.SetName((dir / "Full").string(), "log");
  log.Open();
  log.WriteLine("0123456789", false); // 12 bytes with its end
  log.WriteLine("abcdef", false);     // 20
  log.WriteLine("x", false);          // over the limit
  log.WriteLine("y", false);
  // A new day's file does not start the budget afresh.
  now = EncodeDate(2026, 3, 5) + EncodeTime(0, 0, 0, 0);
  log.WriteLine("z", false);
  const std::string first = (dir / "Full").string() + "_2026_3_4_10_0_0_0.log";
  EXPECT_EQ(ReadFile(first), "0123456789\r\nabcdef\r\nthe log reached its limit of 20 bytes in this run; later lines "
                             "are dropped\r\n");
  EXPECT_EQ(ReadFile(log.FileName()), "");
}

// The process's own pause: every test that replaces it gives it back.
TEST(LogCreation, LogsCreatedInARowAreAtLeast100msApart) {
  TDateTime a = Now();
  TFileLog first;
  TDateTime b = Now();
  TFileLog second;
  TDateTime c = Now();
  EXPECT_GE((b - a) * MSecsPerDay, 99.0);
  EXPECT_GE((c - b) * MSecsPerDay, 99.0);
}

// A test's captured logs leave the pause and the client folder as they
// found them: a later test's logs wait their 100 ms again.
TEST_F(LogFixture, ACaptureOfTheLogsGivesBackThePauseAndTheClientFolder) {
  int pauses = 0;
  const ScopedValue<std::function<void(uint32_t)>> counting(TFileLog::Pause, [&pauses](uint32_t) { ++pauses; });
  const std::string folder = dir.string() + "/";
  SetClientFolder(folder);
  { zu::test::TraceCapture capture; }
  EXPECT_EQ(pauses, 0) << "the capture's own logs do not wait";
  TFileLog::Pause(100);
  EXPECT_EQ(pauses, 1);
  EXPECT_EQ(ClientFolder(), folder);
  SetClientFolder("");
}

TEST(SystemKind, VersionTable) {
  struct Case {
    uint32_t major, minor;
    uint8_t product;
    uint16_t suite;
    bool r2;
    uint8_t kind;
  } cases[] = {
      {6, 0, 1, 0, false, 11},     {6, 0, 3, 0, false, 12}, {6, 1, 1, 0, false, 14}, {6, 1, 2, 0, false, 13},
      {6, 2, 1, 0, false, 15},     {6, 2, 3, 0, false, 16}, {6, 3, 1, 0, false, 17}, {6, 3, 3, 0, false, 0},
      {5, 0, 1, 0, false, 4},      {5, 0, 2, 0, false, 5},  {5, 1, 1, 0, false, 6},  {5, 2, 3, 0, true, 10},
      {5, 2, 3, 0x8000, false, 9}, {5, 2, 1, 0, false, 8},  {4, 0, 1, 0, false, 1},  {10, 0, 1, 0, false, 0},
  };
  for (const auto &c : cases) {
    OsVersionInfo v{c.major, c.minor, c.product, c.suite, c.r2};
    EXPECT_EQ(SystemKindOf(v), c.kind) << c.major << "." << c.minor << " " << int(c.product);
  }
  EXPECT_EQ(GetSystemKind(), 14) << "the platform answers as a Windows 7 workstation";
}

TEST_F(LogFixture, GlobalLogsLieUnderTheClientFolderWhateverTheCurrentFolder) {
  now = EncodeDate(2026, 3, 4) + EncodeTime(10, 0, 0, 0);
  const fs::path client = dir / "Client", elsewhere = dir / "elsewhere";
  fs::create_directories(client);
  fs::create_directories(elsewhere);
  const fs::path oldCwd = fs::current_path();
  fs::current_path(elsewhere);
  SetClientFolder(client.string());
  CreateGlobalLogs();
  WriteErrorLog("bad");
  WriteTraceLog("trace");
  FreeGlobalLogs();
  fs::current_path(oldCwd);
  SetClientFolder("");
  EXPECT_FALSE(fs::exists(elsewhere / "log"));
  int files = 0;
  for (const auto &e : fs::directory_iterator(client / "log"))
    files += e.path().extension() == ".log";
  EXPECT_EQ(files, 3);
}

// Held logs make no folder and no file: kept, they write what they held;
// dropped, their lines go to stderr.
TEST_F(LogFixture, HeldLogsWriteNothingUntilKept) {
  now = EncodeDate(2026, 3, 4) + EncodeTime(10, 0, 0, 0);
  const fs::path client = dir / "Client";
  fs::create_directories(client);
  SetClientFolder(client.string());
  CreateGlobalLogs(true);
  WriteErrorLog("held");
  EXPECT_FALSE(fs::exists(client / "log"));
  testing::internal::CaptureStderr();
  DropGlobalLogs();
  const std::string said = testing::internal::GetCapturedStderr();
  FreeGlobalLogs();
  EXPECT_FALSE(fs::exists(client / "log"));
  EXPECT_NE(said.find("held"), std::string::npos);

  CreateGlobalLogs(true);
  WriteErrorLog("kept");
  KeepGlobalLogs();
  WriteErrorLog("after");
  FreeGlobalLogs();
  SetClientFolder("");
  std::string all;
  int files = 0;
  for (const auto &e : fs::directory_iterator(client / "log")) {
    ++files;
    all += ReadWholeFile(e.path().string()).value_or("");
  }
  EXPECT_EQ(files, 3);
  EXPECT_NE(all.find("kept"), std::string::npos);
  EXPECT_LT(all.find("kept"), all.find("after"));
}

TEST_F(LogFixture, ALogThatCannotBeOpenedIsReportedAndTheClientGoesOn) {
  now = EncodeDate(2026, 3, 4) + EncodeTime(10, 0, 0, 0);
  const fs::path client = dir / "Client";
  fs::create_directories(client);
  WriteWholeFile((client / "log").string(), "a file where the folder should be");
  SetClientFolder(client.string());
  testing::internal::CaptureStderr();
  EXPECT_NO_THROW(CreateGlobalLogs());
  EXPECT_NO_THROW(WriteErrorLog("bad"));
  EXPECT_NO_THROW(WriteTraceLog("trace"));
  EXPECT_NO_THROW(WriteTraceLog("trace again"));
  FreeGlobalLogs();
  const std::string said = testing::internal::GetCapturedStderr();
  SetClientFolder("");
  // Once per log, not once per line.
  std::size_t reports = 0;
  for (std::size_t at = said.find("cannot write the log"); at != std::string::npos;
       at = said.find("cannot write the log", at + 1))
    ++reports;
  EXPECT_EQ(reports, 3u);
}

// Thirty starts leave the logs of the last runs only, within the byte
// budget; the run that starts adds its three. Stamps compare as numbers
// (9 h before 10 h), and files that are not stamped logs stay.
TEST_F(LogFixture, StartsKeepOnlyTheLogsOfTheLastRuns) {
  const fs::path client = dir / "Client";
  fs::create_directories(client);
  SetClientFolder(client.string());
  std::vector<TDateTime> runs;
  for (int k = 0; k < 30; ++k) {
    now =
        EncodeDate(2026, 3, 4) + EncodeTime(static_cast<uint16_t>(8 + k / 6), static_cast<uint16_t>(k % 6 * 10), 0, 0);
    runs.push_back(now);
    CreateGlobalLogs();
    WriteErrorLog("run " + std::to_string(k));
    FreeGlobalLogs();
  }
  WriteWholeFile((client / "log" / "notes.txt").string(), "kept");
  int logs = 0;
  for (const auto &e : fs::directory_iterator(client / "log"))
    logs += e.path().extension() == ".log";
  // The runs kept before the last start, and the last start's own.
  EXPECT_EQ(logs, 3 * (kKeptLogRuns + 1));
  // The newest runs are the ones kept.
  for (int k = 0; k < 30; ++k) {
    const std::string name = StampedLogName("ErrorLog", "log", runs[static_cast<std::size_t>(k)]);
    EXPECT_EQ(fs::exists(client / "log" / name), k >= 30 - (kKeptLogRuns + 1)) << name;
  }
  // Earlier runs whose logs grew large are dropped to stay in the budget.
  const std::string big(static_cast<std::size_t>(kKeptLogBytes / 2 + 1), 'x');
  for (const auto &e : fs::directory_iterator(client / "log"))
    if (e.path().filename().string().rfind("Log_", 0) == 0)
      WriteWholeFile(e.path().string(), big);
  PruneOldLogs((client / "log").string());
  uint64_t total = 0;
  logs = 0;
  for (const auto &e : fs::directory_iterator(client / "log")) {
    logs += e.path().extension() == ".log";
    total += e.path().extension() == ".log" ? fs::file_size(e.path()) : 0;
  }
  EXPECT_LE(total, kKeptLogBytes);
  EXPECT_LT(logs, 6); // the newest run's three, little of the one before
  for (const char *kind : {"ErrorLog", "WarningLog", "Log"})
    EXPECT_TRUE(fs::exists(client / "log" / StampedLogName(kind, "log", runs.back()))) << kind;
  EXPECT_TRUE(fs::exists(client / "log" / "notes.txt"));
  SetClientFolder("");
}

// The start-up's held logs do not sleep: they are made at once, and each is
// named (its stamp taken) once 100 ms have passed since the step before it,
// while the start-up goes on. Kept, a log opens its file when it is named;
// the logs not named when the client ends wait out their pauses then.
TEST_F(LogFixture, HeldLogsAreNamedInTurnWhileTheStartUpGoesOn) {
  const fs::path client = dir / "Paced";
  fs::create_directories(client);
  SetClientFolder(client.string());
  uint64_t clock = 1000;
  std::vector<uint32_t> paused;
  ScopedValue<std::function<uint64_t()>> pacing(TFileLog::PacingClock, [&clock] { return clock; });
  TFileLog::Pause = [&clock, &paused](uint32_t ms) {
    paused.push_back(ms);
    clock += ms;
  };
  // The stamps read the local time the pacing clock stands for.
  TFileLog::LocalNow = [&clock] { return EncodeDate(2026, 3, 4) + static_cast<double>(clock) / MSecsPerDay; };
  const auto logFiles = [&client] {
    std::vector<std::string> names;
    if (fs::exists(client / "log"))
      for (const auto &e : fs::directory_iterator(client / "log"))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };

  CreateGlobalLogs(true);
  EXPECT_TRUE(paused.empty());
  WriteErrorLog("loading");
  EXPECT_TRUE(ErrorLog->FileName().empty());
  clock += 99;
  PaceGlobalLogs();
  EXPECT_TRUE(ErrorLog->FileName().empty());
  clock += 1;
  PaceGlobalLogs();
  EXPECT_EQ(ErrorLog->FileName(), "log\\ErrorLog_2026_3_4_0_0_1_100.log");
  EXPECT_TRUE(logFiles().empty()) << "nothing is written before the start-up is kept";
  // The start-up ends 150 ms in: the named log opens its file with what it held.
  clock += 50;
  KeepGlobalLogs();
  EXPECT_EQ(logFiles(), std::vector<std::string>{"ErrorLog_2026_3_4_0_0_1_100.log"});
  EXPECT_TRUE(WarningLog->FileName().empty());
  // The loop comes late: the warning log is named then, the general log a
  // whole pause after it.
  clock += 130;
  PaceGlobalLogs();
  PaceGlobalLogs();
  EXPECT_EQ(WarningLog->FileName(), "log\\WarningLog_2026_3_4_0_0_1_280.log");
  EXPECT_TRUE(GeneralLog->FileName().empty());
  WriteTraceLog("before its name");
  clock += 40;
  FreeGlobalLogs();
  EXPECT_EQ(paused, std::vector<uint32_t>{60});
  EXPECT_EQ(logFiles(), (std::vector<std::string>{"ErrorLog_2026_3_4_0_0_1_100.log", "Log_2026_3_4_0_0_1_380.log",
                                                  "WarningLog_2026_3_4_0_0_1_280.log"}));
  EXPECT_NE(ReadFile((client / "log" / "ErrorLog_2026_3_4_0_0_1_100.log").string()).find("loading"), std::string::npos);
  EXPECT_NE(ReadFile((client / "log" / "Log_2026_3_4_0_0_1_380.log").string()).find("before its name"),
            std::string::npos);
  SetClientFolder("");
}
