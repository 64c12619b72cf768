// The registries of known players, schools, organisations and parties, and
// the messages that fill them.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/errors.h"
#include "base/le.h"
#include "data/settings/zu_gameset.h"
#include "data/tables/dgl_dirtyword.h"
#include "data/tables/zu_npctable.h"
#include "dispatch/zu_dispatch.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "scene/tdul_eventpack.h"
#include "support/scoped_value.h"
#include "support/stage_harness.h"
#include "text/textmode.h"
#include "world/registries/tzu_factionmanager.h"
#include "world/registries/tzu_orgmanager.h"
#include "world/registries/tzu_partymanager.h"
#include "world/world_fixture.h"

namespace zu::test {
namespace {

// A message 64 entry: role id, name, nickname, look, shape, school,
// organisation and party.
std::string PlayerEntry(int32_t id, const std::string &name, uint16_t school = 0, uint16_t org = 0, uint16_t party = 0,
                        uint8_t shape = 0) {
  std::string e;
  PutI32LE(e, id);
  e += static_cast<char>(name.size());
  e += name;
  // A nickname of length 0. With the fixed fields an entry takes 14 bytes plus the name, so "Ann"
  // makes 17; tests that cut an entry count on this.
  e += '\0';
  e += '\x03';
  e += static_cast<char>(shape);
  PutU16LE(e, school);
  PutU16LE(e, org);
  PutU16LE(e, party);
  return e;
}

std::string RoleIds(std::initializer_list<int32_t> ids) {
  std::string s;
  for (int32_t id : ids)
    PutI32LE(s, id);
  return s;
}

// Puts fresh registries, a request sender and a note window around each test. The handlers reach
// them through globals, so a test fills a registry by dispatching a message and then reads the
// global. Records added through Add stay owned by the player registry, and references to them end
// with RemovePlayer.
class Registries : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    zu_FactionManager = std::make_unique<Tzu_FactionManager>();
    zu_OrgManager = std::make_unique<Tzu_OrgManager>();
    zu_PartyManager = std::make_unique<Tzu_PartyManager>();
    zu_MsgSender = std::make_unique<Tzu_MsgSender>();
    // The global only points at the fixture's member. TearDown clears it, so it does not outlive
    // the window.
    zu_NoteForm = &note;
    zu_StageCtrl->ownRoleId = kOwnId;
    // Drops requests queued while the world was set up, which would otherwise be counted as the
    // test's own.
    zu_Commute->ClearQueues();
  }
  void TearDown() override {
    zu_NoteForm = nullptr;
    zu_MsgSender.reset();
    zu_PartyManager.reset();
    zu_OrgManager.reset();
    zu_FactionManager.reset();
    WorldTest::TearDown();
  }
  void Dispatch(uint8_t id, const std::string &payload) {
    // A cut message ends early in the handler's guard, as in the client.
    GuardedDispatch(MessageTable(), *zu_StageCtrl, id, payload, 0);
  }
  // Gives a null pointer for an id that is not registered, which the tests use to show that an
  // entry was dropped.
  Tzu_Player *Known(int32_t id) { return zu_PlayerManager->FindPlayer(id); }
  // AddPlayer returns a slot index, which GetPlayer turns into the record. A repeated id gives
  // back the record it already has, so Add can also rename a player.
  Tzu_Player &Add(int32_t id, const std::string &name, uint16_t org = 0) {
    Tzu_Player &p = *zu_PlayerManager->GetPlayer(zu_PlayerManager->AddPlayer(id));
    p.SetName(name);
    p.orgId = org;
    return p;
  }
  // Reading empties the queue, so a call returns just the requests made since the last one. The
  // loops over cases rely on this when they expect exactly one.
  std::vector<std::string> Queued() { return TakeQueuedRequests(); }
  std::string LastLine() const { return note.systemLines.empty() ? std::string() : note.systemLines.back().text; }

  StageHarness harness;
  Tzu_NoteForm note;
};

// ---- the slot lists --------------------------------------------------------

TEST_F(Registries, ARepeatedIdUpdatesItsRecordAndHolesAreRefilled) {
  // With base as the first free slot, ids 7, 8 and 9 take base, base + 1 and base + 2. Removing 8
  // leaves a hole that 10 refills, while top stays. Removing 9 and then 10 empties the end of the
  // list, so top falls back to just after 7. An index is therefore good only while its record is
  // registered: slot b belongs first to 8 and then to 10.
  Tzu_PlayerManager &pm = *zu_PlayerManager;
  const int32_t base = pm.top; // the own record
  const int32_t a = pm.AddPlayer(7), b = pm.AddPlayer(8), c = pm.AddPlayer(9);
  EXPECT_EQ(pm.AddPlayer(8), b);
  EXPECT_EQ(pm.liveCount, base + 3);
  pm.RemovePlayer(8);
  EXPECT_EQ(pm.top, base + 3); // a middle hole
  EXPECT_EQ(pm.AddPlayer(10), b);
  pm.RemovePlayer(9);
  pm.RemovePlayer(10);
  EXPECT_EQ(pm.top, a + 1); // past the trailing hole
  EXPECT_EQ(pm.IndexOfId(9), -1);
  EXPECT_EQ(c, base + 2);
}

TEST_F(Registries, The2801stPlayerAnd2001stPartyAreRefused) {
  // Runs on top and not on the number of ids, because the own record already takes a slot and a
  // repeated id would not fill another.
  for (int32_t id = 1; zu_PlayerManager->top < Tzu_PlayerManager::kSlots; ++id)
    zu_PlayerManager->AddPlayer(id);
  EXPECT_THROW(zu_PlayerManager->AddPlayer(999999), ERangeError);
  for (int32_t id = 1; id <= Tzu_PartyManager::kSlots; ++id)
    zu_PartyManager->AddParty(id);
  EXPECT_THROW(zu_PartyManager->AddParty(5000), ERangeError);
  // Ids were added in order from 1, so party 5 sits at index 4. The full registry still accepts
  // it, because no new slot is needed.
  EXPECT_EQ(zu_PartyManager->AddParty(5), 4); // the same id replaces its party
}

TEST_F(Registries, NamesMatchIgnoringLetterCaseButNotInsideDoubleByteCharacters) {
  Add(7, "Ann");
  // 0x61 is 'a' and 0x41 is 'A'. Folding case byte by byte would make these two different
  // characters equal, so the comparison has to step over whole double-byte characters.
  Add(8, "\xB0\x61"); // a double-byte character whose trail byte is 'a'
  EXPECT_EQ(zu_PlayerManager->IndexOfName("aNN"), zu_PlayerManager->IndexOfId(7));
  EXPECT_EQ(zu_PlayerManager->IndexOfName("ANN"), zu_PlayerManager->IndexOfId(7));
  EXPECT_EQ(zu_PlayerManager->IndexOfName("\xB0\x61"), zu_PlayerManager->IndexOfId(8));
  EXPECT_EQ(zu_PlayerManager->IndexOfName("\xB0\x41"), -1);
}

// The pair A1 40 is shown as A1 B7 and other double-byte characters are kept. Pairs are read from
// the start of the name: in the third case the trailing A1 belongs to B0 A1 and must not be taken
// for the start of a new pair. A name that ends in the middle of a character gives an empty text.
TEST_F(Registries, TheDisplayNameShowsTheBlankPairAsADot) {
  struct Case {
    std::string name, shown;
  } cases[] = {
      {"Ann", "Ann"},
      {"A\xA1\x40Z", "A\xA1\xB7Z"},
      {"\xA1\x40\xB0\xA1", "\xA1\xB7\xB0\xA1"},
      {"Ab\xB0", ""}, // a lead byte without its trail
  };
  for (const Case &c : cases) {
    Tzu_Player p(1);
    p.name = c.name;
    EXPECT_EQ(p.GetDisplayName(), c.shown) << c.name;
  }
}

// ---- message 64 and the names it copies ------------------------------------

TEST_F(Registries, Message64ReadsEveryWholeEntryWithTheRegisteredSchoolAndOrganisationNames) {
  // The organisation is registered first, since the message carries only its id and the name is
  // copied into the player's record from the registry.
  zu_OrgManager->GetOrg(zu_OrgManager->AddOrg(5))->name = "Iron";
  // Cy's entry is cut after 8 bytes: id, name and the empty nickname are complete, but look, shape
  // and the three ids are gone. A readable name is not enough for a record to be added.
  Dispatch(64, PlayerEntry(7, "Ann", 10, 5, 3) + PlayerEntry(8, "Bo", 99) + PlayerEntry(9, "Cy").substr(0, 8));
  Tzu_Player *ann = Known(7);
  ASSERT_NE(ann, nullptr);
  EXPECT_EQ(ann->name, "Ann");
  EXPECT_EQ(ann->look, 3);
  // The copy in the player's record holds at most 8 bytes of the school's name.
  EXPECT_EQ(ann->schoolName, zu_FactionManager->NameOf(10).substr(0, 8));
  EXPECT_FALSE(ann->schoolName.empty());
  EXPECT_EQ(ann->orgName, "Iron");
  EXPECT_EQ(ann->partyId, 3);
  EXPECT_EQ(Known(8)->schoolName, ""); // school 99 is not registered
  EXPECT_EQ(Known(9), nullptr);        // the cut entry is dropped
}

TEST_F(Registries, Message96AnnouncesTheFriendsItBringsOnline) {
  zu_GameSet = std::make_unique<Tzu_GameSet>();
  zu_GameSet->SetDefaults();
  // Only Ann is on the friends list. Bo arrives in the same message after her, yet the last system
  // line is still hers.
  zu_GameSet->friendNames = {"Ann"};
  Dispatch(96, PlayerEntry(20007, "Ann") + PlayerEntry(20008, "Bo"));
  ASSERT_NE(Known(20007), nullptr);
  ASSERT_FALSE(note.systemLines.empty());
  EXPECT_NE(note.systemLines.back().text.find("Ann"), std::string::npos);
  zu_GameSet.reset();
}

// ---- schools --------------------------------------------------------------

std::string SchoolRecord(int32_t head, uint16_t id, const std::string &name, int32_t officer) {
  // Builds a 47-byte record: the head's id, the school id, a length byte, a name field of 8 bytes
  // and eight officer ids, of which the third is the given officer. The length byte holds the full
  // length, so a name over 8 bytes announces more than its field has.
  std::string r;
  PutI32LE(r, head);
  PutU16LE(r, id);
  r += static_cast<char>(name.size());
  r += (name + std::string(8, '\0')).substr(0, 8);
  for (int i = 0; i < 8; ++i)
    PutI32LE(r, i == 2 ? officer : 0);
  return r;
}

TEST_F(Registries, TheSchoolRegistryStartsWithFortyTwoSchools) {
  EXPECT_EQ(zu_FactionManager->top, 42);
  EXPECT_EQ(zu_FactionManager->NameOf(9), "");
  EXPECT_FALSE(zu_FactionManager->NameOf(10).empty());
  // An unregistered school answers -1. A registered school that has lost its head answers 0, as
  // the school message test shows.
  EXPECT_EQ(zu_FactionManager->GetFactionHead(50), -1);
  EXPECT_FALSE(zu_FactionManager->IsFactionHead(50, 0));
}

TEST_F(Registries, Message67FillsSchoolsAndDropsACountThePayloadCannotHold) {
  // Ann already belongs to school 60 before it is registered, so the message must also bring its
  // name into her record.
  Add(7, "Ann").schoolId = 60;
  std::string m;
  PutU16LE(m, 2);
  Dispatch(67, m + SchoolRecord(7, 60, "Sky", 7) + SchoolRecord(8, 10, "LongNameX", 0));
  EXPECT_EQ(zu_FactionManager->GetFactionHead(60), 7);
  // Officer positions count from 0: the record puts role 7 in the third place, which is position
  // 2, so position 1 must say no.
  EXPECT_TRUE(zu_FactionManager->IsFactionOfficer(60, 7, 2));
  EXPECT_FALSE(zu_FactionManager->IsFactionOfficer(60, 7, 1));
  // "LongNameX" has 9 bytes and its length byte says 9, but reading stops at the 8-byte field.
  EXPECT_EQ(zu_FactionManager->NameOf(10), "LongName");
  EXPECT_EQ(zu_FactionManager->top, 43); // school 10 was updated in place
  EXPECT_EQ(Known(7)->schoolName, "Sky");

  std::string bad;
  // The count says three and only two whole records follow. The whole message is dropped, so even
  // the complete record of school 61 is not registered.
  PutU16LE(bad, 3);
  Dispatch(67, bad + SchoolRecord(1, 61, "A", 0) + SchoolRecord(1, 62, "B", 0));
  EXPECT_EQ(zu_FactionManager->IndexOfFaction(61), -1);
}

// Members are cleared through the player registry: each trace of the school in Ann's record goes,
// id, name and title. The slot was the last one, so top returns to the 42 schools of the start.
TEST_F(Registries, RemovingASchoolClearsItsMembers) {
  Tzu_Player &ann = Add(7, "Ann");
  zu_FactionManager->SetFaction(7, 60, "Sky");
  ann.schoolId = 60;
  ann.SetFactionName("Sky");
  ann.SetFactionTitle("Elder");
  zu_FactionManager->RemoveFaction(60);
  EXPECT_EQ(ann.schoolId, 0);
  EXPECT_EQ(ann.schoolName, "");
  EXPECT_EQ(ann.schoolTitle, "");
  EXPECT_EQ(zu_FactionManager->top, 42);
}

TEST_F(Registries, SpecialOfficersPickTheirTitleByPositionAndShape) {
  std::string m;
  // Two entries follow, each with a school byte, a count byte and role ids. The second has code
  // 101 and count 0, yet one role id still comes after it, and that one becomes the holder of the
  // founder title.
  m += '\x02';
  m += '\x13'; // school 19
  m += '\x02';
  m += RoleIds({7, 8});
  m += static_cast<char>(101); // founder title
  m += '\x00';
  m += RoleIds({9});
  zu_FactionManager->ReadSpecialOfficers(m);
  // The first id listed is the head, so role 8 in second place is an officer but not the head.
  EXPECT_TRUE(zu_FactionManager->IsSpecialHead(19, 7));
  EXPECT_FALSE(zu_FactionManager->IsSpecialHead(19, 8));
  EXPECT_EQ(zu_PlayerManager->founderTitleHolder, 9);
  // Bit 0x80 of the shape selects the second wording of the same position.
  EXPECT_EQ(zu_FactionManager->GetSpecialTitle(8, 0x00), SpecialSchoolTitle(19, 2, false));
  EXPECT_EQ(zu_FactionManager->GetSpecialTitle(8, 0x80), SpecialSchoolTitle(19, 2, true));
  EXPECT_NE(SpecialSchoolTitle(19, 2, true), SpecialSchoolTitle(19, 2, false));
  // Role 0 and a role that holds no office give an empty title; a negative id is an error and
  // throws.
  EXPECT_EQ(zu_FactionManager->GetSpecialTitle(0, 0), "");
  EXPECT_EQ(zu_FactionManager->GetSpecialTitle(55, 0), "");
  EXPECT_THROW(zu_FactionManager->GetSpecialTitle(-1, 0), ERangeError);
  // A role listed in the contest has its special title hidden, although it still holds the office.
  zu_StageCtrl->contestListed.push_back(8);
  EXPECT_EQ(zu_FactionManager->GetSpecialTitle(8, 0), "");

  // Eight ids are more than a school's officer list takes, so reading throws.
  std::string eight = "\x01\x13\x08" + RoleIds({1, 2, 3, 4, 5, 6, 7, 8});
  EXPECT_THROW(zu_FactionManager->ReadSpecialOfficers(eight), ERangeError);
}

// ---- message 191 ------------------------------------------------------------

TEST_F(Registries, SchoolMessagesMoveRolesBetweenSchools) {
  Add(kOwnId, "Me");
  Tzu_Player &ann = Add(7, "Ann");
  // The first payload byte chooses the action. Here 0x01 founds a school: the founder's role id,
  // the school id, one more byte, and the name running to the end of the payload without a length.
  std::string found = "\x01" + RoleIds({7});
  PutU16LE(found, 60);
  Dispatch(191, found + '\x00' + "Sky");
  EXPECT_EQ(zu_FactionManager->GetFactionHead(60), 7);
  EXPECT_EQ(ann.schoolId, 60);
  EXPECT_EQ(ann.schoolName, "Sky");

  // Action 0x0A moves a role to a school, and school 0 means leaving. For the own role it also
  // switches schoolJoined on and off.
  std::string join = "\x0A" + RoleIds({kOwnId});
  PutU16LE(join, 60);
  Dispatch(191, join);
  EXPECT_EQ(Known(kOwnId)->schoolName, "Sky");
  EXPECT_EQ(zu_FactionManager->schoolJoined, 1);
  std::string leave = "\x0A" + RoleIds({kOwnId});
  PutU16LE(leave, 0);
  Dispatch(191, leave);
  EXPECT_EQ(Known(kOwnId)->schoolId, 0);
  EXPECT_EQ(zu_FactionManager->schoolJoined, 0);

  std::string headGone;
  // Action 0x15 takes the school id and a byte for what happened. With 6 the head leaves: the
  // school stays registered with head 0 and Ann's school id is cleared. With 3 the school itself
  // is removed.
  headGone += '\x15';
  PutU16LE(headGone, 60);
  Dispatch(191, headGone + '\x06');
  EXPECT_EQ(ann.schoolId, 0);
  EXPECT_EQ(zu_FactionManager->GetFactionHead(60), 0);
  Dispatch(191, headGone + '\x03');
  EXPECT_EQ(zu_FactionManager->IndexOfFaction(60), -1);
}

TEST_F(Registries, SchoolTitlesAndMarksReadOnlyWholeEntries) {
  Tzu_Player &ann = Add(7, "Ann");
  // Action 0x32 with two zero bytes before its entries; the explicit length keeps those zeros. An
  // entry is a role id, a length byte and an 8-byte title field. The dispatch adds a bare role id
  // as a second, cut entry, which must not disturb the first.
  std::string titles = std::string("\x32\x00\x00", 3) + RoleIds({7});
  titles += '\x04';
  titles += std::string("Sage") + std::string(4, '\0');
  Dispatch(191, titles + RoleIds({8}));
  EXPECT_EQ(ann.schoolTitle, "Sage");

  // Action 0x63 sets the mark and 0x64 clears it, both with a 16-bit count before the role ids.
  std::string mark = "\x63";
  PutU16LE(mark, 1);
  Dispatch(191, mark + RoleIds({7}));
  EXPECT_EQ(ann.expecting, 1);
  std::string tooMany = "\x64";
  // The count claims five ids where one follows. If the ids present were handled anyway, Ann's
  // mark would be cleared here.
  PutU16LE(tooMany, 5);
  Dispatch(191, tooMany + RoleIds({7}));
  EXPECT_EQ(ann.expecting, 1); // the count runs past the payload: dropped
  std::string unmark = "\x64";
  PutU16LE(unmark, 1);
  Dispatch(191, unmark + RoleIds({7}));
  EXPECT_EQ(ann.expecting, 0);
}

// ---- message 47 ------------------------------------------------------------

TEST_F(Registries, Message47HolderListsStoreAFirstIdOfZeroAsOne) {
  // Action 0x04 carries three title holders. A 0 in the first place is stored as 1, while the
  // others are taken as sent.
  Dispatch(47, "\x04" + RoleIds({0, 7, 8}));
  EXPECT_EQ(zu_PlayerManager->titleHolders, (std::array<int32_t, 3>{1, 7, 8}));
  // Two of four ids are sent; the places without an id end up 0.
  Dispatch(47, "\x0A" + RoleIds({5, 6}));
  EXPECT_EQ(zu_PlayerManager->fourRankHolders, (std::array<int32_t, 4>{5, 6, 0, 0}));
  // The last byte does not make a whole id and is ignored.
  Dispatch(47, "\x0B" + RoleIds({3, 4}) + "\x01");
  EXPECT_EQ(zu_PlayerManager->markedRoles, (std::vector<int32_t>{3, 4}));
}

TEST_F(Registries, Message47SecondOpenListKeepsTheRolesOfBothListsInTheFirstOrder) {
  // The order of this first list matters: the common roles are 9 and 4, as they stand here, and
  // not 4 and 9 as in the second list. Role 12 is missing from the first list and drops out. The
  // two spare bytes after the second list are too few for an id.
  Dispatch(47, "\x0B" + RoleIds({9, 3, 5, 4}));
  Dispatch(47, "\x0C" + RoleIds({4, 9, 12}) + "\x07\x07");
  EXPECT_EQ(zu_PlayerManager->secondOpenRoles, (std::vector<int32_t>{4, 9, 12}));
  EXPECT_EQ(zu_PlayerManager->commonRoles, (std::vector<int32_t>{9, 4}));
  // An empty second list also empties the common roles, so none stay from the message before.
  Dispatch(47, "\x0C");
  EXPECT_TRUE(zu_PlayerManager->commonRoles.empty());
}

TEST_F(Registries, TheAllianceFormRemembersAndGivesBackTheHoldersShape) {
  Tzu_Player &ann = Add(7, "Ann");
  ann.shape = 21;
  // The form belongs to the first title holder, so this list has to arrive before the form is
  // switched on.
  Dispatch(47, "\x04" + RoleIds({7}));
  Dispatch(47, std::string("\x08\x01", 2));
  EXPECT_EQ(zu_PlayerManager->allianceFormHolder, 7);
  EXPECT_EQ(zu_PlayerManager->savedShape, 21);
  // Stands for a change of shape while the form is on. Switching it off must bring back the saved
  // 21 and forget both the holder and the saved shape, so that a later holder does not receive it.
  ann.shape = 99;
  Dispatch(47, std::string("\x08\x00", 2));
  EXPECT_EQ(ann.shape, 21);
  EXPECT_EQ(zu_PlayerManager->allianceFormHolder, 0);
  EXPECT_EQ(zu_PlayerManager->savedShape, 0);
}

// ---- parties ------------------------------------------------------------

TEST_F(Registries, PartiesHoldAtMostSixMembersAndForgetRemovedPlayers) {
  std::string list;
  // A party entry is the party id, the leader's role id, a length byte and the name. Entries
  // follow each other without padding.
  PutU16LE(list, 4);
  list += RoleIds({7});
  list += "\x04Team";
  PutU16LE(list, 5);
  list += RoleIds({55}); // a leader that is not registered
  list += '\x00';
  Tzu_Player &lead = Add(7, "Lead");
  // The leader is registered and carries the party id before the list arrives: the party keeps a
  // pointer to the player's record, which can only be found if the record exists.
  lead.partyId = 4;
  Dispatch(69, list);
  Tzu_Party *party = zu_PartyManager->FindParty(4);
  ASSERT_NE(party, nullptr);
  EXPECT_EQ(party->leader, &lead);
  EXPECT_EQ(party->name, "Team");
  EXPECT_EQ(zu_PartyManager->FindParty(5)->leader, nullptr);
  zu_PartyManager->RemoveParty(5); // without a leader

  // Seven roles, 10 to 16, join the party of role 7 one after the other. The leader is not counted
  // among the members, so 10 to 15 fill the six places and 16 finds none.
  for (int32_t id = 10; id < 17; ++id) {
    Add(id, "M");
    Dispatch(47, "\x01" + RoleIds({id, 7}));
  }
  EXPECT_EQ(party->memberCount, 6);
  EXPECT_EQ(Known(16)->partyId, 4); // takes the id, but the party is full
  party->RemoveMember(11);
  EXPECT_EQ(Known(11)->partyId, 0);
  // The list closes up after a removal: 11 stood at index 1 and 12 moves into its place.
  EXPECT_EQ(party->members[1]->roleId, 12);
  EXPECT_EQ(party->memberCount, 5);

  // The party holds plain pointers to player records, so removing a player must also take it out
  // of the party, both as a member and as the leader below.
  zu_PlayerManager->RemovePlayer(12); // the party lets go of the freed record
  EXPECT_EQ(party->memberCount, 4);
  zu_PlayerManager->RemovePlayer(7);
  EXPECT_EQ(party->leader, nullptr);
  zu_PartyManager->RemoveParty(4);
  EXPECT_EQ(Known(10)->partyId, 0);
  EXPECT_EQ(zu_PartyManager->top, 0);
}

// ---- organisations ------------------------------------------------------

std::string OrgEntry(uint16_t id, std::initializer_list<int32_t> officers, const std::string &name) {
  // An entry is the organisation id, 60 bytes of officer ids, a length byte and the name. The 60
  // bytes hold 15 ids, and the places without an officer are padded with id 0.
  std::string e;
  PutU16LE(e, id);
  std::string ids = RoleIds(officers);
  ids.resize(60, '\0');
  e += ids;
  e += static_cast<char>(name.size());
  e += name;
  return e;
}

TEST_F(Registries, Message68FillsOrganisationsWithRanksByPosition) {
  Tzu_Player &ann = Add(7, "Ann", 5);
  Dispatch(68, OrgEntry(5, {7, 8, 9, 10}, "Iron") + OrgEntry(6, {}, "Gold") + OrgEntry(7, {}, "Cut").substr(0, 20));
  Tzu_Organization *iron = zu_OrgManager->FindOrg(5);
  ASSERT_NE(iron, nullptr);
  // The rank follows from the place in the list: the first id has rank 1, the third rank 2 and the
  // fourth rank 3. A role that is not listed gives -1.
  EXPECT_EQ(iron->GetMemberRank(7), 1);
  EXPECT_EQ(iron->GetMemberRank(9), 2);
  EXPECT_EQ(iron->GetMemberRank(10), 3);
  EXPECT_EQ(iron->GetMemberRank(11), -1);
  EXPECT_EQ(zu_OrgManager->NameOf(6), "Gold");
  EXPECT_EQ(zu_OrgManager->FindOrg(7), nullptr); // the cut entry is dropped
  EXPECT_EQ(ann.orgName, "Iron");
  // The new entry replaces the officer list as a whole, so role 7 loses its rank. The record is
  // kept, which is why the pointer taken above still serves.
  Dispatch(68, OrgEntry(5, {8}, "Iron"));
  EXPECT_EQ(zu_OrgManager->liveCount, 2); // updated in place
  EXPECT_EQ(iron->GetMemberRank(7), -1);
  // A record sent for organisation 0 names nobody's "no organisation".
  Dispatch(68, OrgEntry(0, {}, "Nil"));
  EXPECT_EQ(zu_OrgManager->NameOf(0), "");
}

TEST_F(Registries, TheFounderOfANewOrganisationHasRankOne) {
  Add(kOwnId, "Me", 9);
  own->Player = Known(kOwnId);
  // The own record names organisation 9, but that one is not registered yet, so there is no rank
  // to find.
  EXPECT_EQ(zu_OrgManager->GetOwnRank(), -1);
  Tzu_Organization *org = zu_OrgManager->GetOrg(zu_OrgManager->AddOrg(9));
  // An officer place holds a role id and its rank, and the first place in use is index 1.
  org->officers[1] = {kOwnId, 1};
  EXPECT_EQ(zu_OrgManager->GetOwnRank(), 1);
}

TEST_F(Registries, HeadquarterOwnersDropACountAboveEight) {
  // After the action byte comes a count and then 16-bit organisation ids. They are stored from
  // index 1, so 31 goes to headquarters 1 and 32 to headquarters 2.
  std::string m = "\x06\x02";
  PutU16LE(m, 31);
  PutU16LE(m, 32);
  zu_OrgManager->ReadHeadquarterOwners(m);
  EXPECT_EQ(zu_OrgManager->headquarterOwners[2], 32);
  // Nine ids of two bytes each are really present, so the payload is long enough and it is the
  // count itself that is refused. Index 1 still holding 31 shows that nothing was written before
  // the check.
  std::string nine = "\x06\x09" + std::string(18, '\x01');
  zu_OrgManager->ReadHeadquarterOwners(nine);
  EXPECT_EQ(zu_OrgManager->headquarterOwners[1], 31);
}

TEST_F(Registries, RankChangesAreCheckedBeforeRequest72) {
  Add(kOwnId, "Me", 9);
  own->Player = Known(kOwnId);
  Add(7, "Ann", 9);
  Add(8, "Bo", 4);
  Add(9, "李逍遥", 9);
  // A typed Chinese name is looked up as typed among the known players
  // (whose names are GBK); an unknown one goes out by name as typed, the
  // form the server keeps its members' names in. Before, the name was turned
  // into Big5 first and no Chinese member was ever found.
  struct Case {
    // The form's answer is the name's length in bytes, "@#@", the name and then the rank. The
    // length is what separates the two: "6@#@" covers three Chinese characters of two bytes each,
    // and the rest is the rank.
    const char *text;
    const char *line;      // the refusal, or "" when sent
    int32_t roleId, rank;  // of the request
    const char *name = ""; // the name sent with role id 0
  } cases[] = {
      {"6@#@李逍遥3", "", 9, 3},
      {"6@#@青松子4", "", 0, 4, "青松子"},
      {"3@#@Ann5", "", 7, 5},
      {"3@#@Ann7", "请输入2~5数字", 0, 0},
      {"0@#@3", "姓名不能空白", 0, 0},
      {"3@#@Ann  ", "位阶不能空白", 0, 0},
      {"2@#@Me3", "帮主可以让位，位阶不能改变", 0, 0},
      {"2@#@Bo3", "此人不是帮内人", 0, 0},
      {"2@#@Cy4", "", 0, 4},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    note.systemLines.clear();
    zu_OrgManager->OnChangeRank(true, c.text);
    std::vector<std::string> sent = Queued();
    // A refused case must show its line and send nothing. A case with an empty line must queue
    // exactly one request.
    if (*c.line) {
      EXPECT_EQ(LastLine(), c.line);
      EXPECT_TRUE(sent.empty());
      continue;
    }
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_GE(sent[0].size(), 6u);
    EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 72);
    // Request 72 is the number, the role id in 4 bytes, the rank in one byte and, from offset 6, a
    // name. A known member goes out by role id; an unknown name goes out with role id 0.
    EXPECT_EQ(static_cast<int32_t>(GetU32LE(&sent[0][1])), c.roleId);
    EXPECT_EQ(static_cast<uint8_t>(sent[0][5]), c.rank);
    if (*c.name) {
      EXPECT_EQ(sent[0].substr(6), c.name);
    }
  }
  // The name of the last case, which was not among the known players, is kept after the request.
  // Adding a case behind it can change this value.
  EXPECT_EQ(zu_OrgManager->pendingRankName, "Cy");
  // False means the prompt was cancelled, so even a valid answer sends nothing.
  zu_OrgManager->OnChangeRank(false, "3@#@Ann5");
  EXPECT_TRUE(Queued().empty());
}

TEST_F(Registries, OrganisationCommandsRefuseUnknownAndWrongPeople) {
  Add(kOwnId, "Me", 9);
  own->Player = Known(kOwnId);
  Add(7, "Ann", 0);
  Add(8, "Bo", 4);
  // The cases run in order on the same world. Names are found without regard to letter case, so
  // "ann" is accepted. The length limits are in bytes: eight characters of two bytes make 16, so
  // the 17 letters in two of the cases are one too many. In OnJoinAnswer false is an answer in
  // itself and still sends request 79, unlike a cancelled prompt.
  struct Case {
    std::function<void()> call;
    const char *line;
    uint8_t request; // 0: nothing sent
  } cases[] = {
      {[] { zu_OrgManager->OnNominateName(true, "Zed"); }, "此人目前不在线上", 0},
      {[] { zu_OrgManager->OnNominateName(true, "ann"); }, "", 68},
      {[] { zu_OrgManager->OnHandOverName(true, "Me"); }, "你已经是帮主了", 0},
      {[] { zu_OrgManager->OnRecruitName(true, "Bo"); }, "此人已被招收", 0},
      {[] { zu_OrgManager->OnRecruitName(true, "Ann"); }, "招收讯息已送出", 78},
      {[] { zu_OrgManager->OnFoundName(true, "　 "); }, "组织名字不能空白", 0},
      {[] { zu_OrgManager->OnFoundName(true, "ABCDEFGHIJKLMNOPQ"); }, "名字不能超过8个字", 0},
      {[] { zu_OrgManager->OnFoundName(true, "Iron"); }, "", 69},
      {[] { zu_OrgManager->OnJoinAnswer(false, "Ann"); }, "", 79},
      {[] { zu_OrgManager->OnJoinAnswer(true, "Zed"); }, "", 0},
      {[] { zu_OrgManager->OnGiveTitle(true, "3@#@Ann"); }, "封号不能空白", 0},
      {[] { zu_OrgManager->OnGiveTitle(true, "3@#@AnnHero"); }, "此人不是帮内人", 0},
      {[] { zu_OrgManager->OnGiveTitle(true, "17@#@AAAAAAAAAAAAAAAAAHero"); }, "不可超过八个字", 0},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    note.systemLines.clear();
    cases[i].call();
    // The line is compared for accepted cases too, where an empty text means that no system line
    // was written.
    EXPECT_EQ(LastLine(), cases[i].line);
    std::vector<std::string> sent = Queued();
    if (cases[i].request == 0) {
      EXPECT_TRUE(sent.empty());
    } else {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), cases[i].request);
    }
  }
}

// A name holding a forbidden word is refused in the message box, not on the
// system lines, and nothing is sent.
TEST_F(Registries, AForbiddenOrganisationNameIsRefusedInTheMessageBox) {
  // Swaps in a word list holding just the test's word and puts the former one back when the test
  // ends.
  const ScopedValue<std::unique_ptr<TDGL_DirtyWord>> words(DGL_DirtyWord, std::make_unique<TDGL_DirtyWord>());
  DGL_DirtyWord->Add("Evil");
  ASSERT_NE(zu_MessageForm, nullptr); // one of the stage's shared windows
  note.systemLines.clear();
  zu_OrgManager->OnFoundName(true, "EvilBand");
  EXPECT_EQ(zu_MessageForm->Caption, "请输入正确名称");
  EXPECT_EQ(LastLine(), "");
  EXPECT_TRUE(Queued().empty());
}

// The headquarters NPC asks only the leader for a price; the answer bids for
// the headquarters the NPC named (request 146/2 with the amount in 64 bits),
// a cancelled prompt or a price of 0 sends nothing.
TEST_F(Registries, TheLeaderBidsForTheHeadquartersTheNpcNames) {
  Add(kOwnId, "Me", 9);
  own->Player = Known(kOwnId);
  TDul_Effect bid;
  bid.Value2 = 3; // the command
  bid.Value1 = 4; // the headquarters
  // Run first without an organisation: the refusal must come before the headquarters is
  // remembered, so the index stays 0.
  zu_SceneCtrl->RunNpcCommand2(bid, nullptr);
  EXPECT_EQ(LastLine(), "非帮主");
  EXPECT_EQ(zu_OrgManager->headquarterIndex, 0);
  // Rank 1 in the own organisation is what makes the own character its leader for this check.
  zu_OrgManager->GetOrg(zu_OrgManager->AddOrg(9))->officers[1] = {kOwnId, 1};
  ASSERT_NE(zu_TextInputForm, nullptr);
  zu_SceneCtrl->RunNpcCommand2(bid, nullptr);
  EXPECT_EQ(zu_TextInputForm->Prompt, "请输入要竞标的价钱");
  // The headquarters is stored when the prompt opens, since the number callback receives only the
  // answer and the price.
  EXPECT_EQ(zu_OrgManager->headquarterIndex, 4);
  ASSERT_TRUE(zu_TextInputForm->OnNumber);
  zu_TextInputForm->OnNumber(false, 5000);
  zu_TextInputForm->OnNumber(true, 0);
  EXPECT_TRUE(Queued().empty());
  zu_TextInputForm->OnNumber(true, 5000);
  const std::vector<std::string> sent = Queued();
  ASSERT_EQ(sent.size(), 1u);
  // 0x92 is 146, followed by action 2 and headquarters 4. The price 5000 is 0x1388, sent with its
  // low byte first as 88 13 and six zero bytes. Explicit lengths keep the zeros in the expected
  // text.
  EXPECT_EQ(sent[0], std::string("\x92\x02\x04", 3) + std::string("\x88\x13\0\0\0\0\0\0", 8));
}

TEST_F(Registries, TitlesGoOnlyToOfficersOfTheOwnOrganisation) {
  // The text mode the test turns is put back however the test ends.
  const test::ScopedValue<int32_t> textMode(TextMode, TextMode);
  Add(kOwnId, "Me", 9);
  own->Player = Known(kOwnId);
  Add(7, "Ann", 9);
  Add(8, "Bo", 9);
  Tzu_Organization *org = zu_OrgManager->GetOrg(zu_OrgManager->AddOrg(9));
  // The own role is the leader and Ann an officer of rank 3. Bo belongs to the same organisation
  // but has no officer place, so his title is refused for too low a rank.
  org->officers[1] = {kOwnId, 1};
  org->officers[4] = {7, 3};
  zu_OrgManager->OnGiveTitle(true, "2@#@BoHero");
  EXPECT_EQ(LastLine(), "此人位阶太低，不足封号");
  EXPECT_TRUE(Queued().empty());
  zu_OrgManager->OnGiveTitle(true, "3@#@AnnHero");
  std::vector<std::string> sent = Queued();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 77);
  // Request 77 is the number and the role id in 4 bytes, with the title from offset 5 to the end.
  EXPECT_EQ(sent[0].substr(5), "Hero");
  // A Chinese officer is found by the name as typed; the title goes out as
  // typed in both text modes, as the server's rank chart sends titles back
  // and the lists draw them (in Big5, 长老 came back as other characters).
  Add(9, "李逍遥", 9);
  org->officers[5] = {9, 3};
  // Both text modes must give the same bytes. The length 6 in the answer counts the name's three
  // characters at two bytes each, and the rest is the title.
  for (int32_t mode : {0, 1}) {
    SCOPED_TRACE(mode);
    TextMode = mode;
    zu_OrgManager->OnGiveTitle(true, "6@#@李逍遥长老");
    sent = Queued();
    // On a failure this prints the last system line, which names the refusal if there was one.
    ASSERT_EQ(sent.size(), 1u) << LastLine();
    EXPECT_EQ(static_cast<uint32_t>(GetU32LE(&sent[0][1])), 9u);
    EXPECT_EQ(sent[0].substr(5), "长老");
  }
}

// ---- bounded under a flood of new ids ---------------------------------------

// A registry's message naming ever new ids: `entry(n)` is the n-th record
// (each of a new id), `messageOf` wraps records into the message, `live`
// counts the records held. A hostile server can name as many ids as it
// likes; each registry stops at its size and the messages after that add
// nothing.
struct FloodCase {
  const char *name;
  uint8_t id;
  int32_t slots;
  // Must give a new id for each n, since a repeated id updates its record and would not fill the
  // registry.
  std::function<std::string(int32_t)> entry;
  // Also receives the number of records, because the school message starts with a count; the other
  // messages ignore it.
  std::function<std::string(const std::string &, int32_t)> messageOf;
  std::function<int32_t()> live;
};

TEST_F(Registries, EveryRegistryFilledByItsMessageStopsAtItsSize) {
  const auto plain = [](const std::string &records, int32_t) { return records; };
  const std::vector<FloodCase> cases = {
      {"players (64)", 64, Tzu_PlayerManager::kSlots,
       [](int32_t n) { return PlayerEntry(200000 + n, "P" + std::to_string(n)); }, plain,
       [] { return zu_PlayerManager->liveCount; }},
      {"players online (96)", 96, Tzu_PlayerManager::kSlots,
       [](int32_t n) { return PlayerEntry(300000 + n, "Q" + std::to_string(n)); }, plain,
       [] { return zu_PlayerManager->liveCount; }},
      {"schools (67)", 67, Tzu_FactionManager::kSlots,
       [](int32_t n) { return SchoolRecord(0, static_cast<uint16_t>(1000 + n), "S", 0); },
       [](const std::string &records, int32_t count) {
         std::string m;
         // The count must match the records that follow, as a school message announcing more than
         // it holds is dropped whole.
         PutU16LE(m, static_cast<uint16_t>(count));
         return m + records;
       },
       [] { return zu_FactionManager->liveCount; }},
      {"organisations (68)", 68, Tzu_OrgManager::kSlots,
       [](int32_t n) { return OrgEntry(static_cast<uint16_t>(1000 + n), {}, "O"); }, plain,
       [] { return zu_OrgManager->liveCount; }},
      {"parties (69)", 69, Tzu_PartyManager::kSlots,
       [](int32_t n) {
         std::string e;
         // Ids are 16 bits wide here, so 1000 + n has to stay below 65536, or the ids would wrap
         // round and repeat.
         PutU16LE(e, static_cast<uint16_t>(1000 + n));
         PutI32LE(e, 0);
         return e + std::string(1, '\1') + "T";
       },
       plain, [] { return zu_PartyManager->liveCount; }},
  };
  for (const FloodCase &c : cases) {
    SCOPED_TRACE(c.name);
    // Messages of 40 new ids each, to well past the registry's size.
    constexpr int32_t kPerMessage = 40;
    // Goes on for four messages' worth of ids beyond the registry's size, so that whole messages
    // also arrive when it is already full.
    for (int32_t first = 0; first < c.slots + 4 * kPerMessage; first += kPerMessage) {
      std::string records;
      for (int32_t n = first; n < first + kPerMessage; ++n)
        records += c.entry(n);
      Dispatch(c.id, c.messageOf(records, kPerMessage));
      // Checked after each message, since the registry may fill up in the middle of one and the
      // rest of its records must then add nothing.
      ASSERT_LE(c.live(), c.slots);
    }
    // The registry must also be completely filled: stopping early would pass the limit check above
    // but lose records that still had room. Records present from the start, such as the own player
    // and the 42 schools, count towards the size.
    EXPECT_EQ(c.live(), c.slots);
  }
}

} // namespace
} // namespace zu::test
