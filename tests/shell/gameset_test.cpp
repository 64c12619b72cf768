/*
 * Saves, loads and applies a role's settings, lists and logs, and checks the results against real
 * files in a scratch folder. The fixture builds an empty role folder and connects the settings
 * object to a fake host, which answers from fields a test sets and records what it is sent. Round
 * trips save with one object and load with a second one given the same ids, so a value can only
 * arrive through the files. SetRole has to come before a save or load, because the file names are
 * built from its ids. The tests at the end work in memory, without the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "base/errors.h"
#include "base/le.h"
#include "base/pstring.h"
#include "base/shortstring.h"
#include "data/settings/zu_gameset.h"
#include "platform/files.h"
#include "support/process.h"
#include "world/zu_worldlinks.h"

using namespace zu;

namespace {

// The binary list files the client reads: the ignore list (.stp) and the
// friend list (.frd).
std::string ShortString(std::string_view s, std::size_t cap) {
  std::string out;
  PutShortString(out, s, cap);
  return out;
}

// A 16-bit count comes first, then for each entry the id followed by the name. Friend records are
// ordered the other way, with the id after the name.
std::string EncodeIgnoreFile(const std::vector<std::pair<int32_t, std::string>> &entries) {
  std::string out;
  PutU16LE(out, static_cast<uint16_t>(entries.size()));
  for (const auto &[id, name] : entries) {
    PutI32LE(out, id);
    out += ShortString(name, 16);
  }
  return out;
}

// The two vectors run in parallel: ids[i] belongs to tagAndName[i] and is read without a check, so
// ids must be at least as long.
std::string EncodeFriendFile(const std::vector<std::array<std::string, 2>> &tagAndName,
                             const std::vector<int32_t> &ids) {
  std::string out;
  PutU16LE(out, static_cast<uint16_t>(tagAndName.size()));
  for (std::size_t i = 0; i < tagAndName.size(); ++i) {
    out += ShortString(tagAndName[i][0], 2);
    out += ShortString(tagAndName[i][1], 16);
    PutI32LE(out, ids[i]);
    // These 21 zero bytes belong to the record, so a second friend starts after them and not
    // directly after the first one's id.
    out.append(21, '\0');
  }
  return out;
}

struct FakeHost : Tzu_GameSetHost {
  std::vector<std::string> requests, lines;
  bool remembered = false, autoLogin = false, pouch = false;
  std::map<std::string, int32_t> players;
  std::array<int16_t, 8> shortcuts{};
  std::array<uint8_t, 4> menu{1, 0, 1, 2};

  bool HasRememberedPassword() override { return remembered; }
  void SetAutoLogin(bool on) override { autoLogin = on; }
  // The slot is used as an index unchecked and must lie in 0 to 7.
  void SetShortcutCommand(int slot, int16_t cmd) override { shortcuts[static_cast<std::size_t>(slot)] = cmd; }
  bool BeltPouchHasItems() override { return pouch; }
  void AddSystemLine(const std::string &s) override { lines.push_back(s); }
  bool FindPlayerByName(const std::string &n, int32_t &id) override {
    auto it = players.find(n);
    // An unknown name also sets the id to 0, which is how "stranger" ends up with the friend id
    // "0" in the list test.
    id = it == players.end() ? 0 : it->second;
    return it != players.end();
  }
  void QueueRequest(const std::string &r) override { requests.push_back(r); }
  std::array<uint8_t, 4> MenuBytes() override { return menu; }
};

class GameSetFiles : public ::testing::Test {
protected:
  void SetUp() override {
    // The folder carries the running test's name, so tests do not see one another's files.
    root = std::filesystem::path(zu::test::BuildDir()) / "gameset_test" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "prlfile");
    // The folder has just been rebuilt, so path look-ups remembered from before must be forgotten.
    FlushPathCache();
    set.host = &host;
    // The two numbers name different files: 42, padded to ten digits, the ignore list, and 7,
    // padded to eleven, the friend list.
    set.SetRole(root.string() + "/", 42, 7);
  }
  std::string Prl(const std::string &name) const { return (root / "prlfile" / name).string(); }
  void Write(const std::string &name, const std::string &bytes) { ASSERT_TRUE(WriteWholeFile(Prl(name), bytes)); }

  std::filesystem::path root;
  // Declared before the settings object and therefore destroyed after it, so the address that
  // object holds stays valid for its whole life.
  FakeHost host;
  Tzu_GameSet set;
};

} // namespace

TEST_F(GameSetFiles, SettingsRoundTrip) {
  set.SetDefaults();
  set.switchView = {1, 0, 1, 0, 1, 1, 0, 1, 0, 1, 1, 0, 1};
  set.options[18] = 1;
  set.options[26] = 0;
  set.options[27] = 1;
  set.shortcutPages[8][7] = -300;
  // Pages count from 1 here: page 9 is shortcutPages[8], the one given -300 above, and its
  // commands are expected on the host's buttons after loading.
  set.currentPage = 9;
  set.chatChannel = 5;
  set.discardFlags[3] = 1;
  set.deathLog.clear();
  for (int i = 0; i < 60; ++i)
    set.deathLog.push_back("death " + IntToStr(i));
  set.Save(set.SettingsFileName());

  Tzu_GameSet loaded;
  loaded.host = &host;
  loaded.SetRole(root.string() + "/", 42, 7);
  loaded.Load(loaded.SettingsFileName());
  // Byte 3 + n comes back into switch-view position p(n) and server switch n + 1.
  const int p[13] = {0, 7, 1, 3, 4, 5, 2, 6, 8, 9, 10, 11, 12};
  // p holds each position from 0 to 12 once, so the loop covers the whole view. For n = 1 it is 7:
  // the 1 saved at switchView[7] must return there and also appear in serverSwitches[2].
  for (int n = 0; n < 13; ++n) {
    EXPECT_EQ(loaded.switchView[static_cast<std::size_t>(p[n])], set.switchView[static_cast<std::size_t>(p[n])]);
    EXPECT_EQ(loaded.serverSwitches[static_cast<std::size_t>(n + 1)], set.switchView[static_cast<std::size_t>(p[n])]);
  }
  EXPECT_EQ(loaded.options[18], 1);
  EXPECT_EQ(loaded.options[26], 0);
  EXPECT_EQ(loaded.options[27], 0); // never kept
  EXPECT_EQ(loaded.shortcutPages[8][7], -300);
  EXPECT_EQ(loaded.currentPage, 9);
  EXPECT_EQ(host.shortcuts[7], -300); // the shown page's commands reach the buttons
  EXPECT_EQ(loaded.chatChannel, 5);
  EXPECT_EQ(loaded.discardFlags[3], 1);
  // Only the newest 50 entries are kept, oldest first after loading.
  ASSERT_EQ(loaded.deathLog.size(), 50u);
  // Sixty entries were saved, so the cut to fifty removes "death 0" to "death 9".
  EXPECT_EQ(loaded.deathLog.front(), "death 10");
  EXPECT_EQ(loaded.deathLog.back(), "death 59");
  // Both objects share this host, so a total of two also shows that the save sent nothing.
  EXPECT_EQ(host.requests.size(), 2u);
}

// The kill log is written as "Killer" and read as "killer": the look-up
// that ignores letter case keeps them one file; the bk list stays in the
// role's folder.
TEST_F(GameSetFiles, KillLogAndBkListComeBackFromTheRoleFolder) {
  set.SetDefaults();
  set.killLog = {"first kill", "second kill"};
  set.bkList = {"kept line"};
  set.Save(set.SettingsFileName());
  EXPECT_TRUE(std::filesystem::exists(Prl("Killer0000000042.note")));
  EXPECT_TRUE(std::filesystem::exists(Prl("bk0000000042.txt")));

  Tzu_GameSet loaded;
  loaded.host = &host;
  loaded.SetRole(root.string() + "/", 42, 7);
  // The save has just created files, so the load must look at the folder afresh.
  FlushPathCache();
  loaded.Load(loaded.SettingsFileName());
  EXPECT_EQ(loaded.killLog, (std::vector<std::string>{"first kill", "second kill"}));
  EXPECT_EQ(loaded.bkList, (std::vector<std::string>{"kept line"}));
}

TEST_F(GameSetFiles, InterruptedSaveLeavesTheOldFiles) {
  // Every file of the role exists from an earlier run.
  const std::string settings = Prl(Format("gn3%.10d.prl", 42));
  const std::string die = Prl(Format("Die%.10d.note", 42));
  const std::string music = Prl("music42.set"), menu = Prl("Menu42.set");
  for (const std::string &f : {settings, die, music, menu})
    ASSERT_TRUE(WriteWholeFile(f, "OLD"));
  set.SetDefaults();
  set.deathLog = {"new death"};
  // The music file cannot be written this time (its temporary file cannot be
  // made): the save stops there.
  std::filesystem::create_directories(TemporaryFileFor(music));
  // The failure leaves Save as an exception. The checks below fix the writing order: settings and
  // death log before the music file, the menu file after it.
  EXPECT_THROW(set.Save(settings), EInOutError);
  // The blocking folder has to go, because the last save in this test must be able to write the
  // music file.
  std::filesystem::remove(TemporaryFileFor(music));
  // A vanished file reads as "(missing)", so the checks for "OLD" also fail if a file was removed
  // before its replacement was ready.
  auto contents = [](const std::string &f) { return ReadWholeFile(f).value_or("(missing)"); };
  EXPECT_NE(contents(settings), "OLD"); // written before the failure
  EXPECT_NE(contents(die), "OLD");
  EXPECT_EQ(contents(music), "OLD"); // never deleted first
  EXPECT_EQ(contents(menu), "OLD");
  // An empty log has no file.
  set.deathLog.clear();
  set.Save(settings);
  EXPECT_FALSE(FileExists(die));
  EXPECT_NE(contents(music), "OLD");
}

TEST_F(GameSetFiles, BareSettingsBlockKeepsDiscardFlagsZero) {
  set.SetDefaults();
  Write(Format("gn3%.10d.prl", 42), set.EncodeSettingsBlock());
  // The expected total is 143: 73 single ids, two ranges of 21 and four of 7.
  set.Load(set.SettingsFileName());
  // Every listed gathered item is discarded: 7 + 11 + 32 + 23 ids and six ranges.
  EXPECT_EQ(set.discardList.size(), 7u + 11u + 32u + 23u + 21u + 21u + 7u * 4u);
  EXPECT_EQ(set.discardList.front(), 44151);
}

TEST_F(GameSetFiles, ShortOrBrokenSettingsFileGivesDefaultsAndStillSends) {
  // The first file is too short at 100 bytes. The second has full length, but its shortcut of
  // 40000 exceeds 32767, the most a signed 16-bit command can hold.
  for (std::string file : {std::string(100, '\x01'), [] {
                             Tzu_GameSet s;
                             s.SetDefaults();
                             std::string b = s.EncodeSettingsBlock();
                             SetU32LE(&b[136], 40000); // a shortcut beyond 16 bits
                             return b;
                           }()}) {
    // Cleared on each pass, so the two requests counted below come from this load alone.
    host.requests.clear();
    Write(Format("gn3%.10d.prl", 42), file);
    set.Load(set.SettingsFileName());
    EXPECT_EQ(set.shortcutPages[0][0], 1000);
    EXPECT_EQ(set.chatChannel, 2);
    ASSERT_EQ(host.requests.size(), 2u);
  }
}

TEST_F(GameSetFiles, SwitchRequests) {
  set.SetDefaults();
  set.SendSwitches();
  ASSERT_EQ(host.requests.size(), 2u);
  std::string r42 = host.requests[0];
  // One leading byte and thirteen pairs of code and value make 27 bytes; the other request has
  // twelve pairs, hence 25. Pair k, counted from 1, starts at 1 + 2 * (k - 1), so offset 15 is the
  // eighth.
  ASSERT_EQ(r42.size(), 27u);
  EXPECT_EQ(r42[0], 42);
  // The explicit length 2 keeps the zero value byte, at which a plain literal would end.
  EXPECT_EQ(std::string(r42.substr(15, 2)), std::string("\x08\x00", 2)); // switch 8 off
  EXPECT_EQ(std::string(r42.substr(17, 2)), std::string("\x09\x02", 2)); // code 9 always 2
  std::string r36 = host.requests[1];
  ASSERT_EQ(r36.size(), 25u);
  EXPECT_EQ(r36[0], 36);
  EXPECT_EQ(std::string(r36.substr(1, 2)), std::string("\x07\x01", 2));
  // The value is not a plain on/off flag: option 18 sends 2 when off, option 21 sends 2 when on.
  // Codes do not follow position either, as the eighth pair carries 12.
  EXPECT_EQ(std::string(r36.substr(15, 2)), std::string("\x0C\x02", 2)); // option 18 off
  EXPECT_EQ(std::string(r36.substr(19, 2)), std::string("\x0E\x02", 2)); // option 21 on
}

TEST_F(GameSetFiles, ListsFromBinaryAndTextFiles) {
  host.players = {{"known", 12}, {"official", 301}};
  Write("rk0000000042.txt", "101*a\r\nnostar\r\n\r\n202*b*c\r\n");
  Write("rk00000000007.txt", "stranger\r\nknown\r\nofficial\r\nseventeen-bytes-x\r\n");
  set.Load(set.SettingsFileName());
  // The id is the text before the first star, so "202*b*c" gives 202; the line without a star and
  // the empty line are skipped.
  EXPECT_EQ(set.ignoredIds, (std::vector<std::string>{"101", "202"}));
  // "known" (id 12) is left out while "official" (id 301) stays, and the 17-byte name is dropped,
  // being longer than the 16 bytes a name field holds.
  EXPECT_EQ(set.friendNames, (std::vector<std::string>{"stranger", "official"}));
  EXPECT_EQ(set.friendIds, (std::vector<std::string>{"0", "301"}));

  // The text files stay in place, so the next load also shows that the binary lists take
  // precedence and replace the entries already in memory.
  Write("rk0000000042.stp", EncodeIgnoreFile({{5, "x"}, {6, "y"}}));
  Write("rk00000000007.frd", EncodeFriendFile({{"ab", "pal"}, {"__", "known"}}, {77, 12}));
  set.Load(set.SettingsFileName());
  EXPECT_EQ(set.ignoredIds, (std::vector<std::string>{"5", "6"}));
  EXPECT_EQ(set.friendNames, (std::vector<std::string>{"pal"}));
  EXPECT_EQ(set.friendTags, (std::vector<std::string>{"ab"}));
  EXPECT_EQ(set.friendIds, (std::vector<std::string>{"77"}));
}

TEST_F(GameSetFiles, UnstorableItems) {
  EXPECT_TRUE(set.IsUnstorableItem(false, 45020));
  EXPECT_FALSE(set.IsUnstorableItem(false, 40943));
  host.pouch = true;
  EXPECT_TRUE(set.IsUnstorableItem(false, 40943));
  // A single line means that only the refusal over the pouch is explained to the player; item
  // 45020 was refused silently.
  ASSERT_EQ(host.lines.size(), 1u);
  EXPECT_EQ(host.lines[0], "请先卸下霹雳腰包上的东西");
}

// The switches other parts read are options of the settings window, stored
// at their window positions: a loaded settings block drives them.
TEST(GameSetSwitches, SettingsWindowOptionsDriveTheSwitchesTheWorldReads) {
  struct Case {
    int32_t position;
    bool byDefault;
    bool (Tzu_GameSet::*read)() const;
  };
  const Case cases[] = {
      {68, true, &Tzu_GameSet::LifeSkillTitles},     {72, true, &Tzu_GameSet::ShowSkyLights},
      {77, true, &Tzu_GameSet::ClickChoosesWhisper}, {84, false, &Tzu_GameSet::StoreLearningPoints},
      {90, true, &Tzu_GameSet::PictureNumbers},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.position);
    Tzu_GameSet fresh;
    // A new object must give the default even before SetDefaults is called.
    EXPECT_EQ((fresh.*c.read)(), c.byDefault);
    Tzu_GameSet saved;
    saved.SetDefaults();
    // The option is set to the opposite of its default, so the value read after applying the block
    // cannot be a default left in place.
    saved.SetOption(c.position, !c.byDefault);
    Tzu_GameSet loaded;
    ASSERT_TRUE(loaded.ApplySettingsBlock(saved.EncodeSettingsBlock()));
    EXPECT_EQ((loaded.*c.read)(), !c.byDefault);
  }
}

TEST(GameSetSwitches, NamePlatesShowLifeSkillTitlesWhileTheOptionIsOn) {
  EXPECT_TRUE(LifeSkillTitlesShown()); // no settings yet
  zu_GameSet = std::make_unique<Tzu_GameSet>();
  EXPECT_TRUE(LifeSkillTitlesShown());
  zu_GameSet->SetOption(68, false);
  EXPECT_FALSE(LifeSkillTitlesShown());
  // The settings object is global; dropping it lets later tests in this process start without
  // settings again.
  zu_GameSet.reset();
}
