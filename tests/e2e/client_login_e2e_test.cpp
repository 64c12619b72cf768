// The whole client from the command line, headless, against the local
// gateway: scripted input leaves the news picture and presses the login
// window's OK button; the gateway's transcript and the client's general log
// tell how far the login road went.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/codepage.h"
#include "platform/files.h"
#include "shell/login/zu_newroleform.h"
#include "support/process.h"
#include "text/charset.h"

namespace fs = std::filesystem;

namespace {

// A key leaves the news picture once it shows; then the mouse goes to the
// login window's OK button and presses. Each step waits for its screen.
constexpr char kLogin[] = "0 wait news\n100 key 32\n200 wait login\n300 move 288 395\n500 click 288 395\n";

struct ClientLogin : ::testing::Test, zu::test::SampleWorld {
  fs::path oldCwd;

  void SetUp() override {
    Make(std::string("client_login_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ASSERT_NE(gate.port, 0) << "the gateway did not start";
    oldCwd = fs::current_path();
    fs::current_path(client); // the logs go to the current folder
  }
  void TearDown() override {
    if (!oldCwd.empty())
      fs::current_path(oldCwd);
  }

  // The client plays on the test's clock, so a step finds its screen
  // however loaded the machine is: the times need no stretching.
  void Script(const std::string &text) { zu::WriteWholeFile((root / "input").string(), text); }

  int Run(const std::string &account, const std::vector<std::string> &extraEnv = {}) {
    std::vector<std::string> env = zu::test::ScriptOnTheTestsClock((root / "input").string(), gate);
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    return zu::test::RunClient(client.string(),
                               {"-r", "qmvt", "-gwsip", "127.1.0.1", "-gwsport", std::to_string(gate.port), "-account",
                                account, "-password", "secret1"},
                               env, 60000);
  }

  std::string GeneralLog() { return zu::test::ClientLogs(client, "Log_"); }
};

} // namespace

TEST_F(ClientLogin, LogsInAndAsksToEnterTheWorld) {
  // The run ends once the client has asked to enter the world and the
  // server has answered.
  Script(std::string(kLogin) + "2500 wait req 25\n2550 wait msg 30\n2700 quit\n");
  EXPECT_EQ(Run("hero"), 0);
  std::string t = zu::test::ReadFileText(gate.transcript);
  EXPECT_NE(t.find("REQ 1 account=hero"), std::string::npos) << t;
  EXPECT_NE(t.find("REQ 116 02"), std::string::npos);
  EXPECT_NE(t.find("REQ 25 01"), std::string::npos);
  EXPECT_NE(t.find("MSG 30"), std::string::npos);
  EXPECT_EQ(t.find("secret1"), std::string::npos);
  EXPECT_EQ(GeneralLog().find("message box"), std::string::npos);
}

TEST_F(ClientLogin, AChineseAccountOnTheCommandLineLogsInAsGbk) {
  // The launcher hands the account over as the system writes it (UTF-8):
  // the login window holds it in GBK, seven bytes that fit its ten, and
  // the gateway is asked for the same account the player would type
  // (its number widened to eight digits, as for any short account).
  Script(std::string(kLogin) + "2500 wait req 25\n2700 quit\n");
  EXPECT_EQ(Run("\xE6\x9D\x8E\xE9\x80\x8D\xE9\x81\xA5"
                "1"),
            0);
  const std::string t = zu::test::ReadFileText(gate.transcript);
  EXPECT_NE(t.find("REQ 1 account=" + std::string("李逍遥00000001") + " "), std::string::npos) << t;
}

TEST_F(ClientLogin, RefusedAccountShowsItsBox) {
  Script(std::string(kLogin) + "2500 wait box\n2700 quit\n");
  EXPECT_EQ(Run("refuse16"), 0);
  std::string log = GeneralLog();
  EXPECT_NE(log.find("message box: 账号封停,不能登录"), std::string::npos) << log;
}

TEST_F(ClientLogin, AccountWithoutARoleCreatesOneThroughTheWindow) {
  // The login as above, then the role-creation map (any click), the name and
  // nickname entries, twelve presses of the first plus button and OK.
  std::string script = std::string(kLogin) + "3300 wait creation\n3400 move 400 300\n3500 click 400 300\n"
                                             "3600 wait window Tzu_NewRoleForm\n"
                                             "4000 move 233 105\n4100 click 233 105\n4300 text Hero\n"
                                             "4600 move 233 139\n4700 click 233 139\n4900 text Nick\n"
                                             "5100 move 287 208\n";
  for (int i = 0; i < 12; ++i)
    script += std::to_string(5200 + 100 * i) + " click 287 208\n";
  script += "6500 move 608 481\n6600 click 608 481\n6700 wait req 25\n6750 wait msg 30\n6900 quit\n";
  Script(script);
  EXPECT_EQ(Run("newbie1"), 0);
  std::string t = zu::test::ReadFileText(gate.transcript);
  EXPECT_NE(t.find("REQ 32 01 48 65 72 6f"), std::string::npos) << t; // the name check of "Hero"
  EXPECT_NE(t.find("REQ 25 01"), std::string::npos);
  EXPECT_NE(t.find("MSG 30"), std::string::npos);
  EXPECT_EQ(GeneralLog().find("message box"), std::string::npos) << GeneralLog();
}

TEST_F(ClientLogin, TypedChineseReachesTheServerWhateverTheLocale) {
  // The nickname typed as 大侠 leaves in the role record as typed (GBK), under
  // a plain, a Simplified and a Traditional Chinese locale alike.
  zu::FillCharsetTables();
  const std::string nick = zu::RoleTextForSending("大侠");
  std::vector<int> bytes{static_cast<int>(nick.size())};
  bytes.insert(bytes.end(), nick.begin(), nick.end());
  const std::string want = zu::test::TranscriptHex(bytes);
  std::string script = std::string(kLogin) +
                       "3300 wait creation\n3400 move 400 300\n3500 click 400 300\n"
                       "3600 wait window Tzu_NewRoleForm\n4000 move 233 105\n4100 click 233 105\n4300 text Hero\n"
                       // the nickname 大侠, in the script's UTF-8
                       "4600 move 233 139\n4700 click 233 139\n4900 text \xE5\xA4\xA7\xE4\xBE\xA0\n"
                       "5100 move 287 208\n";
  for (int i = 0; i < 12; ++i)
    script += std::to_string(5200 + 100 * i) + " click 287 208\n";
  script += "6500 move 608 481\n6600 click 608 481\n6700 wait req 25\n6750 wait msg 30\n6900 quit\n";
  Script(script);
  std::size_t seen = 0;
  for (const char *locale : {"C", "zh_CN.UTF-8", "zh_TW.UTF-8"}) {
    EXPECT_EQ(Run("newbie1", {std::string("LC_ALL=") + locale, std::string("LANG=") + locale}), 0) << locale;
    const std::string t = zu::test::ReadFileText(gate.transcript);
    const std::string fresh = t.substr(seen);
    seen = t.size();
    const std::size_t record = fresh.find("REQ 25 01");
    ASSERT_NE(record, std::string::npos) << locale << "\n" << fresh;
    const std::string line = fresh.substr(record, fresh.find('\n', record) - record);
    EXPECT_NE(line.find(want), std::string::npos) << locale << ": " << line << " wants" << want;
    EXPECT_EQ(line.find("a4 6a ab 4c"), std::string::npos) << locale; // the Big5 form: the window sends as typed
  }
}

namespace {

// The names in a folder, sorted.
std::vector<std::string> Names(const fs::path &folder) {
  std::vector<std::string> names;
  for (const auto &e : fs::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

const std::vector<std::string> kLauncherArgs{"-r", "qmvt", "-gwsip", "127.1.0.1", "-gwsport", "1"};

} // namespace

// A client copied without the shared packages beside it stops at its
// version check: stderr names the folder it looked in, and the client's
// folder is left as it was (no settings rewritten, no log folder).
TEST(ClientStartUp, WithoutTheSharedFolderItNamesItAndWritesNothing) {
  const fs::path root = zu::test::FreshTestFolder("client_startup_no_share");
  const fs::path client = root / "Client";
  ASSERT_EQ(zu::test::MakeSampleData(client.string()), 0);
  ASSERT_TRUE(fs::exists(root / "share"));
  fs::rename(root / "share", root / "elsewhere");
  const std::vector<std::string> before = Names(client);
  const std::string settings = zu::test::ReadFileText((client / "GameSetting.ini").string());
  const std::string other = zu::test::ReadFileText((client / "Other.dat").string());
  const std::string output = (root / "output").string();
  EXPECT_EQ(zu::test::RunToEnd(zu::test::BuiltProgram("lanyu"), kLauncherArgs,
                               {"LANYU_HOME=" + client.string(), "LANYU_HEADLESS=1"}, 60000, output),
            1);
  const std::string said = zu::test::ReadFileText(output);
  EXPECT_NE(said.find(zu::GbkToUtf8("版本错误")), std::string::npos) << said;
  EXPECT_NE(said.find((root / "share").string()), std::string::npos) << said;
  EXPECT_EQ(Names(client), before);
  EXPECT_EQ(zu::test::ReadFileText((client / "GameSetting.ini").string()), settings);
  EXPECT_EQ(zu::test::ReadFileText((client / "Other.dat").string()), other);
}

// Started without LANYU_HOME in a folder holding nothing but the program,
// the client names that folder, stops at the first missing file and leaves
// the program alone there.
TEST(ClientStartUp, BesideABareProgramItNamesTheFolderAndWritesNothing) {
  const fs::path root = zu::test::FreshTestFolder("client_startup_bare");
  const fs::path bin = root / "bin";
  fs::create_directories(bin);
  std::error_code ec;
  fs::create_hard_link(zu::test::BuiltProgram("lanyu"), bin / "lanyu", ec);
  if (ec)
    fs::copy_file(zu::test::BuiltProgram("lanyu"), bin / "lanyu");
  const std::string output = (root / "output").string();
  EXPECT_EQ(
      zu::test::RunToEnd((bin / "lanyu").string(), kLauncherArgs, {"LANYU_HOME=", "LANYU_HEADLESS=1"}, 60000, output),
      1);
  const std::string said = zu::test::ReadFileText(output);
  EXPECT_NE(said.find(bin.string()), std::string::npos) << said;
  EXPECT_EQ(Names(bin), std::vector<std::string>{"lanyu"});
}
