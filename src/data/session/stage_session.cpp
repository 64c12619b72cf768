/*
 * Holds the process-wide session data and reaches the session record through the hooks in
 * StageLinks, so this code needs no stage controller. The forbidden-word and game-master checks
 * read that record or the flags beside it. The loaders cut payloads into fixed-size records, and
 * the text helpers clean typed text and shorten server names.
 */
#include "data/session/stage_session.h"

#include "base/pstring.h"
#include "data/session/stage_links.h"
#include "data/tables/dgl_dirtyword.h"
#include "data/zu_names.h"

namespace zu {

bool GameMasterFlag = false;
std::array<int32_t, 4> ListedGmIds = {71, 72, 73, 74};
uint8_t RestFlag = 0;
uint8_t RestRecoveryFlag = 0;
TRecordTables RecordTables;

StageLinkHooks &StageLinks() {
  static StageLinkHooks links;
  return links;
}

TStageSession *StageSession() { return StageLinks().session ? StageLinks().session() : nullptr; }

namespace {

// Server numbers 201-400 (brackets 3 and 4) skip the forbidden-word list.
int ServerLevelBracket(int32_t n) {
  if (n >= 1 && n <= 100)
    return 1;
  if (n >= 101 && n <= 200)
    return 2;
  if (n >= 201 && n <= 300)
    return 3;
  if (n >= 301 && n <= 400)
    return 4;
  return 0;
}

} // namespace

bool TStageSession::ContainsForbiddenWord(const std::string &text) const {
  // A server number outside 1..400 gives bracket 0, so its texts are still checked against the
  // list.
  int bracket = ServerLevelBracket(serverNumber);
  if (bracket == 3 || bracket == 4)
    return false;
  return DGL_DirtyWord && DGL_DirtyWord->Contains(text);
}

bool IsListedGmId(int32_t id) {
  if (!GameMasterFlag)
    return false;
  // Without a session the id stays 0, which matches only if the list itself holds a 0.
  if (id == 0) {
    const TStageSession *session = StageSession();
    id = session ? session->ownRoleId : 0;
  }
  for (int32_t g : ListedGmIds)
    if (g == id)
      return true;
  return false;
}

void LoadRecordTable563(const std::string &payload) {
  RecordTables.table563.clear();
  // A cut last record is left out: 1200 bytes give two records and the remaining 74 are ignored.
  for (std::size_t at = 0; at + 563 <= payload.size() && RecordTables.table563.size() < 100; at += 563)
    RecordTables.table563.push_back(payload.substr(at, 563));
}

void LoadRecordTable28(const std::string &payload) {
  RecordTables.table28.clear();
  std::size_t n = payload.size() / 28;
  if (n > 1000)
    n = 1000;
  // Counts down without the unsigned index wrapping: 84 bytes store records 2, 1, 0. Beyond 1000
  // records the payload's first 1000 are kept, so record 999 comes first.
  for (std::size_t i = n; i-- > 0;)
    RecordTables.table28.push_back(payload.substr(i * 28, 28));
}

std::string CleanGbkText(std::string_view text) {
  static constexpr uint16_t kDropped[] = {0xA0FF, 0xA140, 0xA3BC, 0xC73F, 0xF9FF, 0xFA40, 0xFCBC, 0xFFFF};
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    auto c = static_cast<uint8_t>(text[i]);
    if (c > 0x7F) {
      if (i + 1 >= text.size())
        break; // a lead byte without its trail byte is dropped
      auto t = static_cast<uint8_t>(text[i + 1]);
      uint16_t code = static_cast<uint16_t>(c << 8 | t);
      bool dropped = false;
      for (uint16_t d : kDropped)
        dropped = dropped || d == code;
      if (!dropped)
        out.append(text.substr(i, 2));
      // Both bytes are passed together, kept or dropped, so a trail byte is never taken for a
      // character of its own.
      i += 2;
    } else {
      if (c != 0 && c != ' ')
        out.push_back(static_cast<char>(c));
      ++i;
    }
  }
  return Trim(out);
}

std::string TruncateName(std::string_view text) {
  // An empty hook counts as the long form.
  const bool shortNames = StageLinks().editionShortNames && StageLinks().editionShortNames();
  return TruncateName(text, shortNames);
}

} // namespace zu
