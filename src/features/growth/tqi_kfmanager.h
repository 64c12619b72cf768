// The martial-art manager: the tables that describe the arts.
// TODO(TQI_KFManager): the learning table, the skill-effect scripts and
// their playback; so far the attribute and name tables and the self-created
// arts.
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
  // The index of the art's attribute record (4- and 6-digit ids, the key
  // of a 6-digit id being id / 100), -1 when there is none.
  // TODO(TQI_KFManager.FindSkillAttrIndex): the category of a created art
  // for 5- and 7-digit ids.
  int32_t FindSkillAttrIndex(int32_t id) const;
  // The attribute record of a table art (4- or 6-digit id), null when the
  // table has none.
  const TKFAtrRec *FindSkillAttr(int32_t id) const {
    const int32_t index = FindSkillAttrIndex(id);
    return index < 0 ? nullptr : &Attrs[static_cast<std::size_t>(index)];
  }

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
  };

  // The self-created arts in use, in their order.
  std::vector<TSelfCreatedArt> SelfCreatedArts;

  // The display name of a martial art: 4- and 6-digit ids (a 6-digit id is
  // the art id x 100 + its stage) from the name table, 5- and 7-digit ids
  // from the self-created arts; empty for an id that names nothing.
  std::string GetSkillName(int32_t artId) const;
  // The name of a fixed special move (550000..552999).
  // TODO(TQI_KFManager.GetFixedMoveName): the 140 texts of the fixed
  // move-name table; until they are supplied such a move has no name.
  std::string GetFixedMoveName(int32_t id) const {
    (void)id;
    return std::string();
  }
};

extern std::unique_ptr<TQI_KFManager> QI_KFManager;

} // namespace zu
