// The recipe table: every craftable thing with its materials, required
// skills and rank, read from the recipe file beside the client and indexed
// by recipe id. It is resident only while crafting or life-skill windows
// need it: users create it on first need and release it when a crafting
// action ends.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zu {

// One 55-byte record of the recipe file.
struct TComPosRecipeRec {
  struct TMaterial {
    uint16_t ItemId = 0; // an item id, or a resource code in building recipes
    int32_t Count = 0;   // 0 ends the list
  };
  struct TSkill {
    int32_t SkillId = 0;
    uint16_t Level = 0; // 0 ends the list
  };
  uint16_t RecipeId = 0; // the product's item id; 0 = an empty record
  TMaterial Materials[5];
  uint8_t Level = 0;
  uint8_t Unused33 = 0;
  TSkill Skills[2];
  int32_t GroupCode = 0;
  uint16_t OrgRank = 0;
  int16_t NoTalisman = 0; // only the low byte counts
  uint8_t Unused54 = 0;

  static constexpr std::size_t kSize = 55;
  // Reads one record from 55 bytes.
  static TComPosRecipeRec Read(const char *bytes);
};

class TDul_ComPos {
public:
  static constexpr int32_t kMaxRecords = 17000;
  static constexpr int32_t kIndexSize = 65535;

  // Makes the table and loads the recipe file. The caller keeps it in
  // ComPosTable.
  TDul_ComPos();
  TDul_ComPos(const TDul_ComPos &) = delete;
  TDul_ComPos &operator=(const TDul_ComPos &) = delete;

  // Reads the recipe file of the data root; a missing file tells the player
  // and leaves the table empty.
  void LoadFromFile();
  // Fills the table from the bytes of a recipe file: whole records only, at
  // most 17000 of them.
  void LoadFromBytes(const std::string &bytes);

  int32_t RecordCount = 0;
  // The record number (1-based) of a recipe id, 0 when there is none.
  uint16_t RecordNumberOf(uint16_t recipeId) const;
  // Record n (1..RecordCount); an empty record for any other number.
  const TComPosRecipeRec &Record(int32_t n) const;
  // The recipe of a product id; nullptr when none.
  const TComPosRecipeRec *Find(uint16_t recipeId) const;
  // The recipe kind by the first skill of record n: 0 a martial art or other
  // skill, 1 a base life skill, 21/22/23 an advanced sun/moon/star skill,
  // 2 another advanced skill, 3 a third-grade skill.
  uint8_t SkillTierOf(int32_t n) const;

private:
  std::vector<TComPosRecipeRec> Records; // record n at Records[n - 1]
  std::vector<uint16_t> RecordIndex;     // entry id - 1 for ids 1..65535
};

// The one recipe table, null while no user needs it.
extern std::unique_ptr<TDul_ComPos> ComPosTable;
// Set while the selected recipe is a practice recipe.
extern uint8_t PracticeFlag;

// The table, created (and its file read) when it is absent.
TDul_ComPos &EnsureComPosTable();
// Frees the table; the next user reads the file again.
void ReleaseComPosTable();

} // namespace zu
