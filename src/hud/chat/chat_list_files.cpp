/*
 * Keeps the own role's refused and friend lists on disk and copies them to and from the per-role
 * settings. A read tries the binary record file first and falls back to the older text file only
 * when there is no record file; a write stores the records and then deletes the text file. The
 * disk functions and the settings functions do not call each other, so a caller carries the
 * entries between them. Paths are built anew from the own role id on each call, so that id must be
 * set first.
 */
#include "hud/chat/chat_list_files.h"

#include <algorithm>

#include "base/le.h"
#include "base/lines.h"
#include "base/pstring.h"
#include "base/shortstring.h"
#include "data/settings/config.h"
#include "data/settings/zu_gameset.h"
#include "data/tables/text_files.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/hud_world.h"
#include "platform/files.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {

constexpr std::size_t kNameBytes = 16;
// One refused record: a 4 byte id, then the name as a length byte and 16 bytes, 4 + 17 = 21.
constexpr std::size_t kRefusedRecord = 21;
// Mark 3, name 17, id 4 and 21 filler bytes make 45; encoder, decoder and this size must change
// together.
constexpr std::size_t kFriendRecord = 45;
constexpr std::size_t kMaxEntries = 65535; // the count is 16 bits

std::string ListPath(const std::string &name) {
  const std::string folder = DataRootFolder() + "prlfile";
  if (DirectoryExists(folder))
    return folder + "\\" + name;
  return InCurrentFolder(name);
}

// A friend the player manager holds with a role id of 300 or less (a
// game-master role) is never a friend; an unknown name is kept.
bool MayBeFriend(const std::string &name, int32_t &knownId) {
  knownId = 0;
  if (!KnownPlayerId(name, knownId))
    return true;
  return knownId > 300;
}

// Reads a file that exists; false when it cannot be read.
bool ReadIfThere(const std::string &path, std::string &out, bool &there) {
  // A missing file counts as success with `there` false and `out` untouched, so callers must look
  // at both results.
  there = FileExists(path);
  if (!there)
    return true;
  return ReadWholeFile(path, out);
}

// Replaces the record file, then removes the text file it supersedes.
bool WriteRecordsThenDropText(const std::string &records, const std::string &data, const std::string &text) {
  if (!WriteWholeFile(records, data))
    return false;
  // A failed delete is not reported: the readers prefer the record file, so a leftover text file
  // is ignored.
  if (FileExists(text))
    DeleteFile(text);
  return true;
}

} // namespace

std::string ListName(const std::string &text) {
  return Tzu_NoteForm::ClipToChars(text, static_cast<int32_t>(kNameBytes));
}

std::string RefusedRecordPath() { return ListPath(Format("rk%.10d.stp", OwnRoleId())); }
std::string RefusedTextPath() { return ListPath(Format("rk%.10d.txt", OwnRoleId())); }
// Eleven digits here against ten for the refused list keep the two text files apart: role 1234
// gives rk00000001234.txt here and rk0000001234.txt there.
std::string FriendRecordPath() { return ListPath(Format("rk%.11d.frd", OwnRoleId())); }
std::string FriendTextPath() { return ListPath(Format("rk%.11d.txt", OwnRoleId())); }

std::string EncodeRefusedRecords(const std::vector<RefusedEntry> &entries) {
  // Entries past the limit are dropped, so the count written matches the records that follow it.
  const std::size_t n = std::min(entries.size(), kMaxEntries);
  std::string out;
  PutU16LE(out, static_cast<uint16_t>(n));
  for (std::size_t i = 0; i < n; ++i) {
    // An id that is not a number is stored as 0.
    PutI32LE(out, StrToIntDef(entries[i].id, 0));
    PutShortString(out, entries[i].name, kNameBytes);
  }
  return out;
}

std::vector<RefusedEntry> DecodeRefusedRecords(std::string_view file, bool &complete) {
  ByteReader r(file);
  const uint16_t n = r.u16();
  std::vector<RefusedEntry> out;
  // Stops before a record that does not fit whole: a count of 3 followed by 50 bytes yields two
  // records (42 bytes), and `complete` becomes false.
  for (uint16_t i = 0; i < n && r.has(kRefusedRecord); ++i) {
    const int32_t id = r.i32();
    out.push_back({IntToStr(id), ReadShortString(r, kNameBytes)});
  }
  complete = r.ok() && out.size() == n;
  return out;
}

std::string EncodeFriendRecords(const std::vector<FriendEntry> &entries) {
  const std::size_t n = std::min(entries.size(), kMaxEntries);
  std::string out;
  PutU16LE(out, static_cast<uint16_t>(n));
  for (std::size_t i = 0; i < n; ++i) {
    PutShortString(out, entries[i].mark, 2);
    PutShortString(out, entries[i].name, kNameBytes);
    PutI32LE(out, StrToIntDef(entries[i].id, 0));
    out.append(21, '\0');
  }
  return out;
}

std::vector<FriendEntry> DecodeFriendRecords(std::string_view file, bool &complete) {
  ByteReader r(file);
  const uint16_t n = r.u16();
  std::vector<FriendEntry> out;
  uint16_t read = 0;
  for (; read < n && r.has(kFriendRecord); ++read) {
    FriendEntry e;
    e.mark = ReadShortString(r, 2);
    e.name = ReadShortString(r, kNameBytes);
    e.id = IntToStr(r.i32());
    r.skip(21);
    out.push_back(std::move(e));
  }
  complete = r.ok() && read == n;
  return out;
}

bool ReadRefusedList(std::vector<RefusedEntry> &out) {
  out.clear();
  std::string file;
  bool there = false;
  if (!ReadIfThere(RefusedRecordPath(), file, there))
    return false;
  if (there) {
    bool complete = true;
    out = DecodeRefusedRecords(file, complete);
    return complete;
  }
  if (!ReadIfThere(RefusedTextPath(), file, there))
    return false;
  for (const std::string &line : SplitLines(file)) {
    // A line without the separator names nobody.
    const std::size_t star = line.find('*');
    if (Trim(line).empty() || star == std::string::npos)
      continue;
    // Cut at the first '*': "12*Ann" gives id "12" and name "Ann", and a later '*' stays in the
    // name.
    out.push_back({line.substr(0, star), line.substr(star + 1)});
  }
  return true;
}

bool ReadFriendList(std::vector<FriendEntry> &out) {
  out.clear();
  std::string file;
  bool there = false;
  if (!ReadIfThere(FriendRecordPath(), file, there))
    return false;
  int32_t known = 0;
  if (there) {
    bool complete = true;
    // Names are filtered after decoding, so a friend left out here does not make the list count as
    // incomplete.
    for (FriendEntry &e : DecodeFriendRecords(file, complete))
      if (!Trim(e.name).empty() && MayBeFriend(e.name, known))
        out.push_back(std::move(e));
    return complete;
  }
  if (!ReadIfThere(FriendTextPath(), file, there))
    return false;
  for (const std::string &line : SplitLines(file)) {
    const std::string name = Trim(line);
    if (name.empty() || name.size() > kNameBytes || !MayBeFriend(name, known))
      continue;
    out.push_back({kPlainMark, name, known > 300 ? IntToStr(known) : "0"});
  }
  return true;
}

bool WriteRefusedList(const std::vector<RefusedEntry> &entries) {
  return WriteRecordsThenDropText(RefusedRecordPath(), EncodeRefusedRecords(entries), RefusedTextPath());
}

bool WriteFriendList(const std::vector<FriendEntry> &entries) {
  return WriteRecordsThenDropText(FriendRecordPath(), EncodeFriendRecords(entries), FriendTextPath());
}

void RefillRefusedIds(const std::vector<RefusedEntry> &entries) {
  if (!zu_GameSet)
    return;
  zu_GameSet->ignoredIds.clear();
  for (const RefusedEntry &e : entries)
    zu_GameSet->ignoredIds.push_back(e.id);
}

void RefillFriendLists(const std::vector<FriendEntry> &entries) {
  if (!zu_GameSet)
    return;
  // The three lists are parallel, index i in each belonging to one friend, so they are cleared and
  // filled together.
  zu_GameSet->friendNames.clear();
  zu_GameSet->friendTags.clear();
  zu_GameSet->friendIds.clear();
  for (const FriendEntry &e : entries) {
    zu_GameSet->friendNames.push_back(e.name);
    zu_GameSet->friendTags.push_back(e.mark);
    zu_GameSet->friendIds.push_back(e.id);
  }
}

std::vector<FriendEntry> PerRoleFriends() {
  std::vector<FriendEntry> out;
  if (!zu_GameSet)
    return out;
  const Tzu_GameSet &g = *zu_GameSet;
  // Should the lists differ in length, only indexes present in all three make an entry.
  const std::size_t n = std::min({g.friendNames.size(), g.friendTags.size(), g.friendIds.size()});
  for (std::size_t i = 0; i < n; ++i)
    out.push_back({g.friendTags[i], g.friendNames[i], g.friendIds[i]});
  return out;
}

} // namespace zu
