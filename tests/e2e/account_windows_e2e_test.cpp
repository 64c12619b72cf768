// The account windows in the whole client against the local gateway: an
// account the server asks to register its real name, an account whose time
// has run out and is asked for a stored-value card (once it is credited
// the login goes on into the town), and the game-master list of locked
// players. Each run dumps its frames for a reviewer
// (build/test-tmp/account_windows_*/*.png).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "support/process.h"

namespace fs = std::filesystem;

namespace {

// The login window's OK, pressed as soon as the window shows; the steps
// after it count from 4800 ms.
constexpr char kToLogin[] = "0 wait news\n100 key 32\n=4300 wait login\n4400 move 288 395\n4800 click 288 395\n";

struct AccountWindowsRun {
  zu::test::SampleWorld world;
  int rc = -1;

  // `script` gets the folder the frames go to.
  AccountWindowsRun(const std::string &name, const std::string &account,
                    const std::function<std::string(const std::string &)> &script)
      : world(zu::test::MakeSampleWorld("account_windows_" + name)) {
    if (world.gate.port != 0)
      rc = zu::test::PlayInWorld(world, account, script(world.root.string() + "/"), 60000);
  }
  bool Shot(const std::string &name) const {
    return fs::exists(world.root / name) && fs::file_size(world.root / name) > 0;
  }
  std::string Transcript() const { return world.Transcript(); }
};

TEST(AccountWindowsE2E, TheRealNameRegistrationLeadsIntoTheWorld) {
  AccountWindowsRun run("realname", "refuse7", [](const std::string &dir) {
    return std::string(kToLogin) + "4900 wait window Tzu_MonthCardForm3\n5000 dump " + dir +
           "realname.png\n5100 text ZhangSan\n5300 click 280 332\n" +
           "5500 text 11010519491231002X\n5700 click 410 384\n5800 wait world\n5900 wait map\n6300 dump " + dir +
           "world.png\n6400 quit\n";
  });
  ASSERT_NE(run.world.gate.port, 0);
  EXPECT_EQ(run.rc, 0);
  const std::string t = run.Transcript();
  EXPECT_NE(t.find("REQ 1 real-name registration"), std::string::npos) << t;
  EXPECT_NE(t.find("real-name registration received"), std::string::npos) << t;
  EXPECT_EQ(t.find("11010519491231002"), std::string::npos) << "the identity number was written down";
  // Let in after the registration, the account plays its own role, not the
  // one every account once shared.
  const int32_t role = zu::test::LoginRoleId(t, 0);
  EXPECT_NE(role, 0) << t;
  EXPECT_NE(role, 10001);
  EXPECT_TRUE(run.Shot("realname.png"));
  EXPECT_TRUE(run.Shot("world.png"));
}

TEST(AccountWindowsE2E, AnExpiredAccountIsAskedForACardWhichIsSent) {
  AccountWindowsRun run("expired", "expired1", [](const std::string &dir) {
    return std::string(kToLogin) + "4900 wait window Tzu_SaveMonthCardForm\n5000 dump " + dir +
           "card.png\n5100 text ZZ12345678\n5300 key 13\n" +
           "5500 text pass123\n5700 key 13\n5800 wait msg 146\n5900 wait world\n6000 wait map\n6100 dump " + dir +
           "after.png\n6200 quit\n";
  });
  ASSERT_NE(run.world.gate.port, 0);
  const std::string t = run.Transcript();
  EXPECT_NE(t.find("stored-value card ZZ12345678 received"), std::string::npos) << t;
  EXPECT_EQ(t.find("pass123"), std::string::npos) << "the card password was written down";
  EXPECT_TRUE(run.Shot("card.png"));
  // The credited card lets the login go on: the town stands, not the empty
  // login background the client would wait on until its time-out.
  EXPECT_EQ(run.rc, 0);
  EXPECT_NE(t.find("login accepted after the recharge"), std::string::npos) << t;
  const int32_t role = zu::test::LoginRoleId(t, 0);
  EXPECT_NE(role, 0) << t;
  EXPECT_NE(role, 10001) << "the recharged account comes in as its own role";
  EXPECT_TRUE(run.Shot("after.png"));
}

TEST(AccountWindowsE2E, TheLockedPlayersListOpens) {
  AccountWindowsRun run("gmlook", "gmlook", [](const std::string &dir) {
    return std::string(zu::test::kIntoTheWorld) + "5000 wait window TQI_LockForm\n5100 dump " + dir +
           "locked.png\n5200 quit\n";
  });
  ASSERT_NE(run.world.gate.port, 0);
  EXPECT_EQ(run.rc, 0);
  EXPECT_TRUE(run.Shot("locked.png"));
}

} // namespace
