// The martial-art manager: the tables that describe the arts.
// TODO(TQI_KFManager): the learning table with its check, the skill-effect
// scripts and their playback; so far the attribute and name tables, the
// self-created arts and the lookups on them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zu {

// One 77-byte record of dat\KFAtr.dat (the fields the client reads).
struct TKFAtrRec {
  int32_t artId = 0;
  uint8_t aiByte = 0;
  uint8_t categories[3] = {0, 0, 0};
  float powerA = 0; // also the kind selector of the map and battle code
  float powerB = 0;
  float powerC = 0;
  int16_t commandValue = 0;
  uint8_t type = 0;
  uint8_t klass = 0;
  uint8_t group = 0;
};

// One 35-byte record of dat\KFName.dat: a 4-digit art id and its name.
struct TKFNameRec {
  int32_t artId = 0;
  std::string name; // at most 30 bytes
};

class TQI_KFManager {
public:
  // Reads the name table below the data root. A missing file leaves it
  // empty (every table art then has an empty name); a file shorter than its
  // count is refused whole.
  void LoadNameTable(const std::string &root);
  bool ReadNameTable(const std::string &bytes);
  // Reads the attribute table below the data root. A missing file leaves
  // it empty; a file shorter than its count is refused whole.
  void LoadAttrTable(const std::string &root);
  // Reads the attribute table from the file's bytes; false (and an empty
  // table) when the bytes are shorter than the count announces.
  bool ReadAttrTable(const std::string &bytes);
  // 4- and 6-digit ids (the key of a 6-digit id being id / 100): the index
  // of the art's attribute record. 5- and 7-digit ids: the category
  // (counted from 0) of the self-created art. -1 when there is none; callers
  // test the id's class before they use the result as an index.
  int32_t FindSkillAttrIndex(int32_t id) const;
  // Bytes 76, 73 and 72 of a table art's record: 0 when the table has no
  // record; for an id of neither 4 nor 6 digits 7, 3 and 0.
  uint8_t GetSkillGroup(int32_t id) const;
  uint8_t GetSkillClass(int32_t id) const;
  uint8_t GetSkillType(int32_t id) const;
  // The power a x level^b + c of a table art; -1 when the table has no
  // record of it.
  double GetSkillPower(int32_t id, int32_t level) const;
  // The category + 1 of a self-created art (a 7-digit id is divided by 100
  // first); 0 when there is none.
  int32_t GetCreatedArtCategory(int32_t id) const;
  // Whether a text is already the name of a table art or of a self-created
  // art (compared byte for byte).
  bool IsArtNameTaken(const std::string &name) const;
  // The attribute record of a table art (4- or 6-digit id), null when the
  // table has none.
  const TKFAtrRec *FindSkillAttr(int32_t id) const;

  // The level of an art (id compared unchanged) in the own character's
  // learned arts, 0 when it is not learnt or there is no own character.
  static int32_t GetOwnSkillLevel(int32_t id);
  // The effect stage of an art: the 6-digit effect id is art x 100 + stage.
  // The own variant counts started tens of the own learnt level (1 when not
  // learnt); the other counts full tens of the given level (an id above 9999
  // is divided by 100 first). Arts without stages are always at stage 1.
  static int32_t GetOwnArtStage(int32_t art);
  static int32_t GetArtStageAtLevel(int32_t art, int32_t level);

  std::vector<TKFAtrRec> Attrs;
  std::vector<TKFNameRec> Names;

  static constexpr int32_t kSelfCreatedCapacity = 50;

  struct TSelfCreatedArt {
    uint16_t artId = 0;
    std::array<uint8_t, 4> moves{};
    std::string name;
    uint8_t category = 0; // counted from 0
    uint8_t spare = 0;    // the record's byte 3, kept only
    uint8_t sound = 0;    // the sound choice 1..120
  };

  // The self-created arts in use, in their order.
  std::vector<TSelfCreatedArt> SelfCreatedArts;
  // The 24-byte created-art record of the server: art id (u16), category
  // (u8), a spare byte, the four light components, the sound choice and the
  // name (a length byte and at most 14 bytes). A longer length is cut.
  static constexpr std::size_t kCreatedArtRecordSize = 24;
  static TSelfCreatedArt ReadCreatedArtRecord(const std::string &record);

  // The partners of combined skills: role id and two values each; the
  // server's count is a byte, so at most 255 are kept.
  struct TArtPartner {
    int32_t roleId = 0;
    uint16_t valueA = 0, valueB = 0;
  };
  static constexpr std::size_t kArtPartnerCapacity = 255;
  std::vector<TArtPartner> ArtPartners;

  // The display name of a martial art: 4- and 6-digit ids (a 6-digit id is
  // the art id x 100 + its stage) from the name table, 5- and 7-digit ids
  // from the self-created arts; empty for an id that names nothing.
  std::string GetSkillName(int32_t artId) const;
  // The name of a fixed special move (550000..552999) from FixedMoveNames;
  // empty for an id of that range that names no move.
  std::string GetFixedMoveName(int32_t id) const;
  // The place of a fixed special move's name in FixedMoveNames, -1 for an
  // id that names none: family id / 100 - 5500, move id mod 100.
  static int32_t FixedMoveIndex(int32_t id);

  // The names of the fixed special moves, most written as the art's name,
  // 之 and the move's name. The client carries no texts for them yet; until
  // they are supplied such a move has no name.
  static constexpr std::size_t kFixedMoveCount = 140;
  std::array<std::string, kFixedMoveCount> FixedMoveNames;

private:
  // The index of the attribute record of a table art (4- or 6-digit id),
  // -1 for any other id or when the table has none.
  int32_t TableAttrIndex(int32_t id) const;
  // The self-created art with the id (5 digits), null when none.
  const TSelfCreatedArt *FindCreatedArt(int32_t key) const;
};

extern std::unique_ptr<TQI_KFManager> QI_KFManager;

} // namespace zu
