#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "base/errors.h"
#include "base/le.h"
#include "data/tables/dgl_dirtyword.h"
#include "shell/stage/zu_stage.h"
#include "shell/startup/tform1.h"
#include "support/stage_harness.h"
#include "text/textmode.h"
#include "world/role/zu_role.h"

using namespace zu;

TEST(GatewayAddress, LoopbackAndNonNumericAddressesAreRefused) {
  struct Case {
    const char *address;
    bool refused;
  } cases[] = {
      {"127.0.0.1", true},       {"127.0.5.9", true}, {"127.1.0.1", false}, {"10.0.0.1", false}, {"192.168.1.2", false},
      {"gateway.example", true}, {"localhost", true}, {"", true},           {"127", true},       {"127.", true},
      {".0.0.1", true},          {"8.0.0.8", false},
  };
  for (const auto &c : cases)
    EXPECT_EQ(IsLoopbackAddress(c.address), c.refused) << c.address;
}

TEST(Checksum, ModesFollowTheirByteNumbers) {
  const std::string bytes = Hex("FF 12 34 56");
  // mode 0: 15 + 2 + 4 + 6
  EXPECT_EQ(ChecksumBytes(bytes, 0), 27);
  // mode 1: odd bytes subtract (b*2)&0xFF, even add b: -(0xFE) + 0x12 - (0x68) + 0x56 = -254+18-104+86
  EXPECT_EQ(ChecksumBytes(bytes, 1), 254);
  // mode 2: i%3==1 subtract b&F, ==2 add (b*2)&F, ==0 add b&F: -15 + 4 + 4 - 6
  EXPECT_EQ(ChecksumBytes(bytes, 2), 13);
  EXPECT_EQ(ChecksumBytes(bytes, 3), 0);
  for (uint8_t mode : {0, 1, 2})
    EXPECT_EQ(ChecksumBytes("", mode), 0);
}

TEST(Checksum, ByteNumbersRestartWithEveryBlockOf8000) {
  // In mode 2 the pattern restarts at byte 8001; 8000 is not a multiple of 3,
  // so a restart changes the sum against a continuous count.
  std::string bytes(16000, '\x01');
  int64_t s = 0;
  for (int k = 0; k < 16000; ++k) {
    int i = k % 8000 + 1;
    s += i % 3 == 0 ? 1 : (i % 3 == 1 ? -1 : 2);
  }
  EXPECT_EQ(ChecksumBytes(bytes, 2), s < 0 ? -s : s);
  int64_t continuous = 0;
  for (int i = 1; i <= 16000; ++i)
    continuous += i % 3 == 0 ? 1 : (i % 3 == 1 ? -1 : 2);
  EXPECT_NE(ChecksumBytes(bytes, 2), continuous);
}

TEST(Checksum, DataFileBlockHoldsSeventeenFilesInOrder) {
  auto root = std::filesystem::temp_directory_path() / "stage_checksum_root";
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "Dat");
  std::filesystem::create_directories(root / "pic");
  std::ofstream(root / "Dat" / "NPc3.Dat", std::ios::binary) << Hex("0F 0F");
  std::ofstream(root / "pic" / "EvtMrg2.Mrg", std::ios::binary) << Hex("01");
  SetChecksumDataRoot(root.string() + "/");
  std::string block = DataFileChecksums(0);
  ASSERT_EQ(block.size(), 68u);
  EXPECT_EQ(GetU32LE(block.data() + 0), 1u);  // pic\EvtMrg2.Mrg
  EXPECT_EQ(GetU32LE(block.data() + 4), 0u);  // missing: as an empty file
  EXPECT_EQ(GetU32LE(block.data() + 8), 30u); // Dat\NPc3.Dat
  SetChecksumDataRoot("");
  std::filesystem::remove_all(root);
}

TEST(TextHelpers, CleanGbkTextDropsBlanksAndTheListedPairs) {
  EXPECT_EQ(CleanGbkText("a b"), "ab");
  EXPECT_EQ(CleanGbkText("  xy z"), "xyz");
  EXPECT_EQ(CleanGbkText("\xA1\x40"
                         "ab"
                         "\xB0\xA1"),
            "ab\xB0\xA1");
  EXPECT_EQ(CleanGbkText("ab\xB0"), "ab"); // a lone lead byte at the end
  EXPECT_EQ(CleanGbkText(std::string("a\0b", 3)), "ab");
}

TEST(TextHelpers, TruncateNameFollowsTheEditionSwitches) {
  StageHarness h;
  EXPECT_EQ(TruncateName("abcdefgh"), "abcdef");
  Form1->editionSwitches[1] = 1;
  EXPECT_EQ(TruncateName("abcdefgh"), "abcde");
  EXPECT_EQ(TruncateName("abc"), "abc");
}

TEST(TextHelpers, PlaceholderPairBands) {
  EXPECT_EQ(PlaceholderPair(0, ' '), "$$");
  EXPECT_EQ(PlaceholderPair(0, 0), "$!");
  EXPECT_EQ(PlaceholderPair(160, 15), "!!");
  EXPECT_EQ(PlaceholderPair(166, 16), "##");
  EXPECT_EQ(PlaceholderPair(245, 255), "{{");
  EXPECT_EQ(PlaceholderPair(246, 241), "}{");
}

TEST(TextHelpers, AcceptableTextAndReplacement) {
  StageHarness h;
  auto &c = *zu_StageCtrl;
  EXPECT_TRUE(c.IsAcceptableText(""));
  EXPECT_TRUE(c.IsAcceptableText("Hero7"));
  EXPECT_FALSE(c.IsAcceptableText("a#b"));
  EXPECT_FALSE(c.IsAcceptableText("a b"));
  EXPECT_FALSE(c.IsAcceptableText("\xA1\xA1"));     // full-width punctuation
  EXPECT_FALSE(c.IsAcceptableText("\xA4\x40\xA1")); // ends inside a character
  EXPECT_TRUE(c.IsAcceptableText("\xA4\x40"));
  EXPECT_EQ(c.ReplaceUndisplayableChars("a b c"), "a$b$c");
  EXPECT_EQ(c.ReplaceUndisplayableChars("ab\xA4"), "");
}

TEST(QuestFlags, BitNumberingAndBounds) {
  StageHarness h;
  auto &c = *zu_StageCtrl;
  c.SetQuestFlag40(40, true);
  EXPECT_EQ(c.questFlags[4], 0x01); // flag 40: byte 4, bit 0
  c.SetQuestFlag40(1, true);
  EXPECT_EQ(c.questFlags[0], 0x02); // flag 1: byte 0, bit 1
  EXPECT_TRUE(c.IsQuestFlag40Set(40));
  EXPECT_FALSE(c.IsQuestFlag40Set(41));
  c.SetQuestFlag40(41, true); // ignored
  EXPECT_EQ(c.questFlags[5], 0);
  c.SetQuestFlag6400(8, true);
  EXPECT_EQ(c.questFlags[5], 0x01);
  c.SetQuestFlag400(400, true);
  EXPECT_TRUE(c.IsQuestFlag400Set(400));
  c.SetQuestFlag400(400, false);
  EXPECT_FALSE(c.IsQuestFlag400Set(400));
  EXPECT_THROW(c.IsQuestFlag40Set(0), ERangeError);
}

TEST(ContestList, WholeRoleIdsExtendTheListUpToTwoHundred) {
  StageHarness h;
  auto &c = *zu_StageCtrl;
  std::string ids;
  PutI32LE(ids, 7);
  PutI32LE(ids, -2);
  c.OnContestList(ids + "\x05\x00\x00"); // a cut id at the end is not read
  EXPECT_EQ(c.contestListed, (std::vector<int32_t>{7, -2}));
  EXPECT_TRUE(c.IsContestListed(7));
  EXPECT_FALSE(c.IsContestListed(5));
  std::string many;
  for (int32_t id = 100; id < 400; ++id)
    PutI32LE(many, id);
  c.OnContestList(many);
  ASSERT_EQ(c.contestListed.size(), 200u);
  EXPECT_EQ(c.contestListed.back(), 297);
  c.OnContestList(ids);
  EXPECT_EQ(c.contestListed.size(), 200u) << "a full list takes no more";
}

TEST(ForbiddenWordGate, ServerNumbers201To400SkipTheList) {
  StageHarness h;
  DGL_DirtyWord->Clear();
  DGL_DirtyWord->Add("bad");
  struct Case {
    int32_t server;
    bool found;
  } cases[] = {{0, true}, {100, true}, {200, true}, {201, false}, {250, false}, {400, false}, {401, true}};
  for (const auto &c : cases) {
    zu_StageCtrl->serverNumber = c.server;
    EXPECT_EQ(zu_StageCtrl->ContainsForbiddenWord("so bad"), c.found) << c.server;
  }
  DGL_DirtyWord->Clear();
}

TEST(AcceptableName, RulesInOrder) {
  StageHarness h;
  DGL_DirtyWord->Clear();
  DGL_DirtyWord->Add("evil");
  auto &c = *zu_StageCtrl;
  TextMode = 1; // traditional: the name is checked as typed
  EXPECT_TRUE(c.IsAcceptableName("Hero"));
  EXPECT_FALSE(c.IsAcceptableName(""));
  EXPECT_FALSE(c.IsAcceptableName(" 系统 "));
  EXPECT_FALSE(c.IsAcceptableName("系统"));
  EXPECT_FALSE(c.IsAcceptableName("a(b"));
  EXPECT_FALSE(c.IsAcceptableName("evilman"));
  TextMode = 0;
  DGL_DirtyWord->Clear();
}

// The names a player types into the school, child, ship and rename prompts
// are GBK: the byte rules read their Big5 form, the reserved name and the
// forbidden words the GBK text. A name already in Big5 is judged as it is.
// Before, 天山派 and 青松门 were refused (their GBK bytes read as Big5) and,
// in simplified mode, every typed name was first "converted" from Big5.
TEST(AcceptableName, TypedChineseNamesInBothModes) {
  StageHarness h;
  DGL_DirtyWord->Clear();
  DGL_DirtyWord->Add("坏");
  auto &c = *zu_StageCtrl;
  struct Case {
    const char *text;
    TextCode code;
    bool accepted;
  } cases[] = {
      {"天山派", TextCode::Gbk, true},
      {"青松门", TextCode::Gbk, true},
      {"李逍遥", TextCode::Gbk, true},
      {"Qinglong", TextCode::Gbk, true},
      {"Li逍遥", TextCode::Gbk, true},
      {"Li 逍遥", TextCode::Gbk, false},
      {"青，", TextCode::Gbk, false},     // full-width comma: Big5 lead A1
      {"\xA1\xA1", TextCode::Gbk, false}, // ideographic space: no Big5 form
      {"系统", TextCode::Gbk, false},
      {"坏人", TextCode::Gbk, false},
      {"\xAD\xCC\xAA\xF9", TextCode::Big5, true}, // 們門, a Big5 text
      {"\xA7\xF5\xB3\x70\xBB\xBB", TextCode::Big5, true},
      {"\xC7\xA1", TextCode::Big5, false}, // Big5 lead C7 with a trail above 0x88
      {"\xA1\x41", TextCode::Big5, false},
  };
  for (int32_t mode : {0, 1}) {
    TextMode = mode;
    for (const Case &k : cases)
      EXPECT_EQ(c.IsAcceptableName(k.text, k.code), k.accepted) << k.text << " mode " << mode;
    EXPECT_TRUE(c.IsAcceptableText("天山派"));
    EXPECT_FALSE(c.IsAcceptableText("\xC7\xE0", TextCode::Big5)); // the GBK bytes of 青 read as Big5
  }
  TextMode = 0;
  DGL_DirtyWord->Clear();
}

// The activity-resume record carries the own character's automatic-work
// copy over a reconnect: the 13 bytes of the work fields and the tool come
// back into the new world's character, and clearing the record forgets them.
TEST(ActivityResume, TheOwnWorkFieldsGoOverTheReconnect) {
  StageHarness h;
  zu_Role = std::make_unique<Tzu_Role>();
  Tzu_Role &r = *zu_Role;
  r.AutoWorkType = 2;
  r.AutoWorkX = 0x1234;
  r.AutoWorkY = 700;
  r.AutoWorkSpotKind = 3;
  r.AutoWorkSpotEntry = -5;
  r.WorkState = 2;
  r.WorkPhase = 5;
  r.AutoWorkMaterialId = 44201;
  const auto block = SaveRoleWorkFields(r);
  EXPECT_EQ(block.size(), 13u);
  EXPECT_EQ(block[10], 2) << "the copy holds the work state, not the phase";
  zu_StageCtrl->resume.workFields = block;
  zu_StageCtrl->resume.heldTool = 45023;
  zu_Role = std::make_unique<Tzu_Role>();
  zu_StageCtrl->RestoreActivityFields();
  EXPECT_EQ(zu_Role->AutoWorkType, 2);
  EXPECT_EQ(zu_Role->AutoWorkX, 0x1234);
  EXPECT_EQ(zu_Role->AutoWorkY, 700);
  EXPECT_EQ(zu_Role->AutoWorkSpotKind, 3);
  EXPECT_EQ(zu_Role->AutoWorkSpotEntry, -5);
  EXPECT_EQ(zu_Role->WorkState, 2);
  EXPECT_EQ(zu_Role->WorkPhase, 0) << "a new step must be able to start";
  EXPECT_EQ(zu_Role->AutoWorkMaterialId, 44201);
  EXPECT_EQ(zu_Role->AutoWorkToolId, 45023);
  zu_StageCtrl->ClearSelfMadeWugonState();
  zu_Role = std::make_unique<Tzu_Role>();
  zu_Role->AutoWorkMaterialId = 9;
  zu_StageCtrl->RestoreActivityFields();
  EXPECT_EQ(zu_Role->AutoWorkMaterialId, 0) << "a cleared record restores nothing but zeros";
  EXPECT_EQ(zu_Role->AutoWorkToolId, 0);
  zu_Role.reset();
}
