// The per-role chat lists on disk: the refused players (".stp" records, or
// the older "id*name" text form) and the friends (".frd" records, or the
// older text form of one name a line). They lie in the data root's
// "prlfile" folder, or in the working folder when there is none, named by
// the own role id. A record file wins over its text file; writing one
// replaces it whole and only then removes the old text file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zu {

struct RefusedEntry {
  std::string id; // decimal
  std::string name;
};

struct FriendEntry {
  std::string mark; // "__" or "※" (a chat partner)
  std::string name;
  std::string id; // decimal; "0" for a name that was not online when added
};

// The mark of a friend who is a chat partner and of one who is not.
inline const std::string kPartnerMark = "※";
inline const std::string kPlainMark = "__";

// A name as the lists keep it: at most 16 bytes, never half a character.
std::string ListName(const std::string &text);

// The four files of the own role.
std::string RefusedRecordPath();
std::string RefusedTextPath();
std::string FriendRecordPath();
std::string FriendTextPath();

// The record files' contents. Decoding keeps the whole records and tells
// in `complete` whether the count promised more than the file holds.
std::string EncodeRefusedRecords(const std::vector<RefusedEntry> &entries);
std::vector<RefusedEntry> DecodeRefusedRecords(std::string_view file, bool &complete);
std::string EncodeFriendRecords(const std::vector<FriendEntry> &entries);
std::vector<FriendEntry> DecodeFriendRecords(std::string_view file, bool &complete);

// Reads a list: the record file, else the text file. False when a file
// exists but could not be read whole; what was read is kept.
bool ReadRefusedList(std::vector<RefusedEntry> &out);
// Friends the player manager knows with a role id of 300 or less are left
// out (they can never be friends).
bool ReadFriendList(std::vector<FriendEntry> &out);

// Writes the record file; the old text file is removed only once the new
// file is in place. False (the old files untouched) when it cannot.
bool WriteRefusedList(const std::vector<RefusedEntry> &entries);
bool WriteFriendList(const std::vector<FriendEntry> &entries);

// The per-role settings' copies of the lists, refilled from entries.
void RefillRefusedIds(const std::vector<RefusedEntry> &entries);
void RefillFriendLists(const std::vector<FriendEntry> &entries);
std::vector<FriendEntry> PerRoleFriends();

// The line shown when a list file cannot be read whole.
inline constexpr char kListReadFailed[] = "读档不完整";
// The line shown when a list file cannot be written.
inline constexpr char kListWriteFailed[] = "存档失败";

} // namespace zu
