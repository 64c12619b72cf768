// Self-made arts end to end: the "zichuang" accounts enter seasoned enough
// for a first art, and the gateway offers a creation once the scene stands.
// The player picks the category and the blade and fights the self-challenge;
// its request is checked byte for byte in the gateway's transcript and the
// settings window that follows is written beside the test's data.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/png_read.h"
#include "support/process.h"

namespace fs = std::filesystem;

namespace {

// Picks row `row` of the creation window's list (mode 1 and 2 window).
std::string PickRow(int at, int row) {
  const std::string y = std::to_string(262 + 20 * row);
  return std::to_string(at) + " move 501 226\n" + std::to_string(at + 100) + " click 501 226\n" +
         std::to_string(at + 300) + " move 344 " + y + "\n" + std::to_string(at + 400) + " click 344 " + y + "\n" +
         std::to_string(at + 600) + " move 371 275\n" + std::to_string(at + 700) + " click 371 275\n";
}

} // namespace

TEST(SelfMadeArt, TheSelfChallengeLeadsToTheSettingsOfAGeneralArt) {
  const zu::test::SampleWorld w = zu::test::MakeSampleWorld("self_made_art");
  ASSERT_NE(w.gate.port, 0) << "the gateway did not start";
  const auto shot = [&](const std::string &name) { return w.File(name + ".png"); };
  const std::string script = std::string(zu::test::kIntoTheWorld) + "5000 wait wugon\n" + PickRow(5100, 0) +
                             "6000 wait wugon\n" + PickRow(6100, 1) +
                             "7000 wait yesno\n7100 move 354 298\n7200 click 354 298\n"
                             "7300 wait wugon\n"
                             "7400 move 511 247\n7500 click 511 247\n7700 move 355 285\n7800 click 355 285\n"
                             "8090 wait still\n8100 dump " +
                             shot("0_settings") + "\n8500 quit\n";
  EXPECT_EQ(zu::test::PlayInWorld(w, "zichuang", script), 0);
  const std::string t = w.Transcript();
  // The self-challenge: 150/13 with the blade (0), then the bout of war
  // kind 9 against nobody, won at once.
  const size_t challenge = t.find("REQ 150 0d 00");
  ASSERT_NE(challenge, std::string::npos) << t;
  EXPECT_NE(t.find("REQ 48 00 00 00 00 01 01 00 09 01 03 fa 2a 00 00", challenge), std::string::npos) << t;
  EXPECT_EQ(t.find("REQ 150 0a"), std::string::npos) << "nothing was cancelled";
  EXPECT_TRUE(fs::exists(shot("0_settings")));
}

// The sample town's own updates bring a plain arts table a few seconds in
// (the cloth's wear follows it); it must not take the seasoned blade art of
// level 70 away, or the blade is refused for want of an art of level 60.
TEST(SelfMadeArt, TheBladeIsOfferedAfterTheTownsOwnUpdatesHaveCome) {
  const zu::test::SampleWorld w = zu::test::MakeSampleWorld("self_made_art_late");
  ASSERT_NE(w.gate.port, 0) << "the gateway did not start";
  const auto shot = [&](const std::string &name) { return w.File(name + ".png"); };
  const std::string script = std::string(zu::test::kIntoTheWorld) + "5000 wait wugon\n5100 wait gate MSG 147 \n" +
                             PickRow(5200, 0) + "6000 wait wugon\n" + PickRow(6100, 1) + "7000 wait yesno\n7100 dump " +
                             shot("0_challenge_question") +
                             "\n7200 move 354 298\n7300 click 354 298\n7400 wait req 150\n7500 quit\n";
  EXPECT_EQ(zu::test::PlayInWorld(w, "zichuang", script), 0);
  const std::string t = w.Transcript();
  EXPECT_NE(t.find("MSG 147 "), std::string::npos) << t;
  EXPECT_NE(t.find("REQ 150 0d 00"), std::string::npos) << "the blade was refused\n" << t;
  EXPECT_TRUE(fs::exists(shot("0_challenge_question")));
}

// The category list writes its rows in pure blue (0x001F) from 22 pixels
// below its top: they stand on light paper, and no empty coloured band
// stands where a row would be.
TEST(SelfMadeArt, TheCategoryListReadsOnLightPaper) {
  const zu::test::SampleWorld w = zu::test::MakeSampleWorld("self_made_art_list");
  ASSERT_NE(w.gate.port, 0) << "the gateway did not start";
  const std::string shot = w.File("category_list.png");
  const std::string script = std::string(zu::test::kIntoTheWorld) +
                             "5000 wait wugon\n5100 move 501 226\n5200 click 501 226\n5600 dump " + shot +
                             "\n5700 quit\n";
  EXPECT_EQ(zu::test::PlayInWorld(w, "zichuang", script), 0);
  zu::test::RgbPicture p;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(shot), p));
  // The list opens at (325, 237): its first two rows, 一般武学 and 合体技武学.
  int32_t blue = 0, light = 0, red = 0, area = 0;
  for (int32_t y = 240; y < 297; ++y)
    for (int32_t x = 328; x < 480; ++x, ++area) {
      const auto c = p.At(x, y);
      blue += c.b > 200 && c.r < 60 && c.g < 60;
      light += c.r > 180 && c.g > 160 && c.b > 120;
      red += c.r > 180 && c.g < 80 && c.b < 80;
    }
  EXPECT_GT(blue, 60);
  EXPECT_GT(light, area / 2);
  EXPECT_LT(red, area / 20);
}

namespace {

// Drags light cell `cell` (1..8 on the first row) of the light builder into
// slot `slot` (1..4).
std::string DragLight(int at, int cell, int slot) {
  const std::string cx = std::to_string(84 * cell - 18 + 40), sx = std::to_string(160 * slot);
  const auto t = [&](int d) { return std::to_string(at + d); };
  return t(0) + " move " + cx + " 244\n" + t(100) + " down " + cx + " 244\n" + t(200) + " move " + sx + " 138\n" +
         t(300) + " up " + sx + " 138\n";
}

// The creation window's settings (mode 3): the reference list's first row
// is picked, then the name typed and "next" pressed.
std::string NameTheArt(int at, const std::string &name) {
  const auto t = [&](int d) { return std::to_string(at + d); };
  return t(0) + " move 511 247\n" + t(100) + " click 511 247\n" + t(300) + " move 355 285\n" + t(400) +
         " click 355 285\n" + t(600) + " text " + name + "\n" + t(800) + " move 427 381\n" + t(900) +
         " click 427 381\n";
}

// The light stage: four lights into the slots, the first offered sound.
std::string ComposeLight(int at) {
  const auto t = [&](int d) { return std::to_string(at + d); };
  return DragLight(at, 1, 1) + DragLight(at + 400, 2, 2) + DragLight(at + 800, 3, 3) + DragLight(at + 1200, 4, 4) +
         t(1600) + " move 340 408\n" + t(1700) + " click 340 408\n" + t(1900) + " move 184 445\n" + t(2000) +
         " click 184 445\n";
}

} // namespace

TEST(SelfMadeArt, AGeneralArtIsNamedLitPreviewedAndFinished) {
  const zu::test::SampleWorld w = zu::test::MakeSampleWorld("self_made_art_general");
  ASSERT_NE(w.gate.port, 0) << "the gateway did not start";
  const auto shot = [&](const std::string &name) { return w.File(name + ".png"); };
  const std::string script = std::string(zu::test::kIntoTheWorld) + "5000 wait wugon\n" + PickRow(5100, 0) +
                             "6000 wait wugon\n" + PickRow(6100, 1) +
                             "7000 wait yesno\n7100 move 354 298\n7200 click 354 298\n"
                             "7300 wait wugon\n" +
                             NameTheArt(7400, "断魂刀") + "8500 wait lightstage\n" + ComposeLight(8600) +
                             "10800 dump " + shot("1_light_builder") +
                             "\n"
                             "11000 move 620 408\n11100 click 620 408\n11200 wait preview\n"
                             "11800 dump " +
                             shot("2_preview") +
                             "\n12000 move 725 52\n12100 click 725 52\n12200 wait lightstage\n"
                             "12300 move 326 456\n12400 click 326 456\n12500 wait yesno\n"
                             "12600 move 354 298\n12700 click 354 298\n12800 wait req 150\n12900 wait msg 182\n"
                             "12950 move 400 300\n12960 wait still\n12970 dump " +
                             shot("3_finished") + "\n13000 quit\n";
  EXPECT_EQ(zu::test::PlayInWorld(w, "zichuang", script), 0);
  const std::string t = w.Transcript();
  // The general art: the reference blade art 1205, the blade (category 0),
  // lights 1 to 4, the first sound the seeded offer holds (100) and the
  // typed name as the server keeps names (Big5 "斷魂刀").
  EXPECT_NE(t.find("REQ 150 04 b5 04 00 01 02 03 04 64 c2 5f bb ee a4 4d\n"), std::string::npos) << t;
  // The new art's record carries the name in GBK ("断魂刀"), as the arts
  // window shows it, and the role is given the art.
  EXPECT_NE(t.find("MSG 182 10 21 4e 00 00 01 02 03 04 64 b6 cf bb ea b5 b6\n"), std::string::npos) << t;
  EXPECT_NE(t.find("MSG 128 21 4e 01 00 00 00 00 00\n"), std::string::npos) << t;
  EXPECT_NE(t.find("MSG 182 04 01"), std::string::npos) << t;
  EXPECT_EQ(t.find("REQ 150 08"), std::string::npos) << "a general preview stays on the client";
  EXPECT_EQ(t.find("REQ 150 0a"), std::string::npos) << "nothing was cancelled";
  EXPECT_TRUE(fs::exists(shot("1_light_builder")));
  EXPECT_TRUE(fs::exists(shot("2_preview")));
  // The stage writes its sound label, 音效挑选, in pure blue at (85, 400),
  // left of the chosen sound: it stands on a light plate.
  zu::test::RgbPicture stage;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(shot("1_light_builder")), stage));
  int32_t blue = 0, light = 0, area = 0;
  for (int32_t y = 398; y < 420; ++y)
    for (int32_t x = 82; x < 150; ++x, ++area) {
      const auto c = stage.At(x, y);
      blue += c.b > 200 && c.r < 60 && c.g < 60;
      light += c.r > 180 && c.g > 160 && c.b > 120;
    }
  EXPECT_GT(blue, 40);
  EXPECT_GT(light, area / 2);
  // The side buttons (their face (57, 48, 24), down the right edge from
  // the top) step aside while the builder is shown, so that its row
  // buttons and page count at (740, 226) stay free, and come back once the
  // art is finished.
  const auto sideButtonFace = [](zu::test::RgbPicture::Rgb c) {
    return std::abs(c.r - 57) <= 4 && std::abs(c.g - 48) <= 4 && std::abs(c.b - 24) <= 4;
  };
  EXPECT_LT(zu::test::CountWhere(stage, 760, 5, 798, 330, sideButtonFace), 50);
  zu::test::RgbPicture finished;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(shot("3_finished")), finished));
  EXPECT_GT(zu::test::CountWhere(finished, 760, 5, 798, 330, sideButtonFace), 2000);
}

TEST(SelfMadeArt, ACombinedArtWithThePartnerIsLitPreviewedOnBothSidesAndFinished) {
  const zu::test::SampleWorld w = zu::test::MakeSampleWorld("self_made_art_combined");
  ASSERT_NE(w.gate.port, 0) << "the gateway did not start";
  const auto shot = [&](const std::string &name) { return w.File(name + ".png"); };
  // The combined category and the blade, the self-challenge, then the
  // invitation of the escort (20004, the heavy blade in hand, a click on
  // his body, whose feet stand at (510, 206)) and the
  // combined bout; the combined settings follow: the reference, the name,
  // "OK" and its question, and "next" once the partner's reference came.
  const std::string script =
      std::string(zu::test::kIntoTheWorld) + "5000 wait wugon\n" + PickRow(5100, 1) + "6000 wait wugon\n" +
      PickRow(6100, 1) +
      "7000 wait yesno\n7100 move 354 298\n7200 click 354 298\n7250 wait msg 182\n"
      "7300 wait yesno\n7400 move 362 307\n7500 click 362 307\n7600 wait not yesno\n"
      "7700 move 510 171\n7800 click 510 171\n7900 wait req 150\n8000 wait wugon\n"
      "8100 dump " +
      shot("0_combined_settings") +
      "\n8200 move 411 264\n8300 click 411 264\n8500 move 255 301\n8600 click 255 301\n8800 text 合璧刀\n"
      "9000 move 327 375\n9100 click 327 375\n9200 wait yesno\n9300 move 362 307\n9400 click 362 307\n"
      "9500 wait msg 182\n9750 dump " +
      shot("1_both_references") + "\n9800 move 327 407\n9900 click 327 407\n10000 wait lightstage\n" +
      ComposeLight(10100) + "12300 dump " + shot("2_light_builder") +
      "\n12400 move 620 408\n12500 click 620 408\n12600 wait preview\n13000 dump " + shot("3_preview") +
      "\n13100 move 725 52\n13200 click 725 52\n13300 wait lightstage\n"
      "13400 move 326 456\n13500 click 326 456\n13600 wait yesno\n13700 move 354 298\n13800 click 354 298\n"
      "13900 wait req 150\n14000 wait msg 182\n14100 quit\n";
  EXPECT_EQ(zu::test::PlayInWorld(w, "zichuang", script), 0);
  const std::string t = w.Transcript();
  const auto sent = [&](const std::string &request, size_t from = 0) { return t.find(request, from); };
  // The invitation names the escort and the blade (0); his acceptance
  // starts the combined bout (war kind 9) against him.
  const size_t invite = sent("REQ 150 05 24 4e 00 00 00\n");
  ASSERT_NE(invite, std::string::npos) << t;
  const size_t bout = sent("REQ 48 24 4e 00 00 01 00 01 09 ", invite);
  ASSERT_NE(bout, std::string::npos) << t;
  // The own reference (1205) with the typed name as typed (GBK "合璧刀").
  const size_t reference = sent("REQ 150 07 24 4e 00 00 b5 04 ba cf e8 b5 b5 b6\n", bout);
  ASSERT_NE(reference, std::string::npos) << t;
  // The preview asked of the server for both sides: the partner, lights 1
  // to 4 and the sound (the list offers sounds drawn at random, so the one
  // picked is read from the request); the server's 182/9 opened it.
  const std::string previewRequest = "REQ 150 08 24 4e 00 00 01 02 03 04 ";
  const size_t preview = sent(previewRequest, reference);
  ASSERT_NE(preview, std::string::npos) << t;
  const std::string sound = t.substr(preview + previewRequest.size(), 2);
  ASSERT_EQ(t.substr(preview + previewRequest.size() + 2, 1), "\n") << t;
  const std::string own = zu::test::TranscriptBytes(zu::test::LoginRoleId(t));
  ASSERT_NE(sent("MSG 182 09 " + own + " 24 4e 00 00 01 02 03 04 " + sound, preview), std::string::npos) << t;
  // The finish: both references (1205, the partner's 2505), the blade,
  // the lights, the sound and the name as the server keeps names (Big5).
  EXPECT_NE(sent("REQ 150 09 b5 04 c9 09 00 01 02 03 04 " + sound + " a6 58 c2 7a a4 4d\n", preview), std::string::npos)
      << t;
  EXPECT_NE(sent("MSG 182 10 21 4e 00 00 01 02 03 04 " + sound + " ba cf e8 b5 b5 b6\n", preview), std::string::npos)
      << "the record's name in GBK (合璧刀)\n"
      << t;
  EXPECT_NE(sent("MSG 182 0a 01"), std::string::npos) << t;
  EXPECT_EQ(sent("REQ 150 0a"), std::string::npos) << "nothing was cancelled";
  for (const char *frame : {"0_combined_settings", "1_both_references", "2_light_builder", "3_preview"})
    EXPECT_TRUE(fs::exists(shot(frame))) << frame;
}
