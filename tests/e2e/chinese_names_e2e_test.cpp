// Chinese names typed by the player, from the keyboard to the gateway and
// back onto the screen: a new role 李逍遥 (a woman, born on the first of the
// first month, her points spent on two attributes) and a school 天山派.
// The client runs against the sample gateway and types through the
// platform's typed-text path; the frames are written beside the test's data
// (build/test-tmp/chinese_names_role/*.png and chinese_names_school0/, 1/) for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/png_read.h"
#include "support/process.h"

namespace fs = std::filesystem;

namespace {

struct Played {
  fs::path root;
  std::string transcript;
};

// Plays `account` with `script` in `root` (a fresh folder); the gateway's
// transcript.
Played Play(const fs::path &root, const std::string &account, const std::string &script) {
  Played p{root, {}};
  const fs::path client = p.root / "Client";
  EXPECT_EQ(zu::test::MakeSampleData(client.string()), 0);
  zu::test::Gateway gate = zu::test::StartGateway(p.root.string(), 60000);
  EXPECT_NE(gate.port, 0);
  EXPECT_EQ(zu::test::PlayClient(client.string(), gate.port, account, script, (p.root / "input").string(), 90000,
                                 zu::test::SteppedClockEnv(gate.clockPort)),
            0);
  p.transcript = zu::test::ReadFileText(gate.transcript);
  return p;
}

void ExpectFrame(const fs::path &file) {
  zu::test::RgbPicture p;
  EXPECT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(file.string()), p)) << file;
  EXPECT_EQ(p.width, 800) << file;
}

} // namespace

// The creation panel at (46, 10): the name entry at (223, 95), the
// nickname's below it, 女 (the women's set) at (446, 388), the plus buttons
// from (280, 201) 34 pixels apart, OK at (568, 467). Twelve free points: six
// on the first attribute, six on the fourth.
TEST(ChineseNames, ARoleNamedLiXiaoyaoIsCreatedAsChosenAndShownBack) {
  std::string script = "0 wait news\n100 key 32\n=4300 wait login\n4400 move 288 395\n4800 click 288 395\n"
                       "4900 wait creation\n5000 move 400 300\n5100 click 400 300\n5200 wait panel\n"
                       "5300 move 233 105\n5400 click 233 105\n5500 text 李逍遥\n5600 move 233 139\n5700 click 233 "
                       "139\n5800 text 逍遥子\n5900 move 466 408\n6000 click 466 408\n6100 move 287 208\n";
  int32_t t = 6200;
  for (int i = 0; i < 6; ++i, t += 100)
    script += std::to_string(t) + " click 287 208\n";
  script += std::to_string(t) + " move 287 310\n";
  for (int i = 0; i < 6; ++i) {
    t += 100;
    script += std::to_string(t) + " click 287 310\n";
  }
  const fs::path root = zu::test::FreshTestFolder("chinese_names_role");
  const fs::path panel = root / "role_panel.png", world = root / "role_world.png", info = root / "role_info.png";
  script += "7600 move 700 560\n7700 wait still\n7800 dump " + panel.string() +
            "\n7900 move 608 481\n8000 click 608 481\n8100 wait world\n8200 wait map\n"
            "8300 wait own name 李逍遥\n8400 wait own sex 2\n8500 wait own born 1 1\n8600 wait still\n8700 dump " +
            world.string() +
            "\n8800 move 778 90\n8900 click 778 90\n9000 wait window Tzu_InfoForm\n9100 wait still\n9200 dump " +
            info.string() + "\n9300 quit\n";
  const Played p = Play(root, "newbie140", script);
  // The name and the nickname leave as typed (GBK), not as Big5 (A7 F5 B3 70
  // BB BB), and the gateway keeps what the panel chose.
  EXPECT_NE(p.transcript.find("REQ 32 01 c0 ee e5 d0 d2 a3"), std::string::npos) << p.transcript;
  EXPECT_EQ(p.transcript.find("a7 f5 b3 70 bb bb"), std::string::npos) << p.transcript;
  EXPECT_NE(p.transcript.find("role created: 李逍遥 / 逍遥子, portrait 128, born 1/1, values 16 11 12 19 14 15 16"),
            std::string::npos)
      << p.transcript;
  for (const fs::path &f : {panel, world, info})
    ExpectFrame(f);
}

// The school's name prompt comes with the tenth vote (as in the school
// test). 天山派 is typed, accepted by the client's name check (its 派 is
// C5 C9 in GBK, and 青 of 青城派 C7 E0: their bytes read as Big5 were
// refused) and founded; the name of a standing school (青城派) is refused
// with the system line, nothing is founded, and the prompt asks again,
// where 天山派 is founded.
TEST(ChineseNames, ASchoolNamedTianshanIsFoundedAndAStandingNameIsRefused) {
  const char *const refused[] = {"", "青城派"};
  int32_t run = 0;
  for (const char *first : refused) {
    SCOPED_TRACE(first);
    const fs::path root = zu::test::FreshTestFolder("chinese_names_school" + std::to_string(run++));
    const fs::path prompt = root / "school_prompt.png", asked = root / "school_asked_again.png",
                   after = root / "school_after.png";
    std::string script = std::string(zu::test::kIntoTheWorld) +
                         "5000 wait 2 msg 191\n5100 move 350 298\n5300 click 350 298\n5400 wait req 161\n"
                         "5450 wait 2 msg 191\n";
    if (*first != '\0')
      script += "5460 text " + std::string(first) +
                "\n5470 key 13\n5480 wait line 请输入适用名称\n5490 wait still\n5495 dump " + asked.string() + "\n";
    // The founding opens the window of the school's arts' points; its close
    // button at (602, 174) uncovers the name over the character.
    script += "5500 text 天山派\n5550 wait still\n5590 dump " + prompt.string() +
              "\n5700 key 13\n5800 wait req 161\n5850 wait msg 191\n5900 wait own school 天山派\n"
              "6000 wait still\n6050 move 602 174\n6100 click 602 174\n"
              "6200 move 700 560\n6300 wait still\n6400 dump " +
              after.string() + "\n6500 quit\n";
    const Played p = Play(root, "school140", script);
    EXPECT_NE(p.transcript.find("schools: founding 天山派"), std::string::npos) << p.transcript;
    EXPECT_EQ(p.transcript.find("schools: founding 青城派"), std::string::npos) << p.transcript;
    for (const fs::path &f : {prompt, after})
      ExpectFrame(f);
    if (*first != '\0')
      ExpectFrame(asked);
  }
}
