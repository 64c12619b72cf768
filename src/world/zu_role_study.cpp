// A learning step's result applied to the own character.
#include <string>
#include <vector>

#include "base/pstring.h"
#include "world/zu_role.h"

namespace zu {

namespace {

// The "@"-terminated fields of the text; a missing or malformed one reads 0.
std::vector<int32_t> StudyFields(const std::string &text, std::size_t count) {
  std::vector<int32_t> fields;
  std::size_t at = 0;
  while (fields.size() < count) {
    const std::size_t end = text.find('@', at);
    if (end == std::string::npos)
      break;
    fields.push_back(StrToIntDef(std::string_view(text).substr(at, end - at), 0));
    at = end + 1;
  }
  fields.resize(count, 0);
  return fields;
}

} // namespace

void Tzu_Role::ApplyStudyResult(const std::string &text) {
  const std::vector<int32_t> f = StudyFields(text, 5);
  const int32_t artId = f[0], level = f[1], proficiency = f[2];
  LearningPoints = static_cast<uint16_t>(f[3]);
  Jing = static_cast<uint16_t>(f[4]);
  if (artId >= 8001 && artId <= 8015) {
    TRoleAdvSkill &s = AdvSkills[artId - 8001];
    s.Level = static_cast<uint16_t>(level);
    s.Exp = proficiency;
    return;
  }
  if (artId == 55555) {
    ReadingLevel = static_cast<uint16_t>(level);
    ReadingExp = proficiency;
    return;
  }
  for (TRoleSkill &s : Skills)
    if (s.ArtId == artId) {
      s.Level = static_cast<uint16_t>(level);
      s.Exp = proficiency;
      return;
    }
  for (int32_t i = 0; i <= 49; ++i) {
    TRoleSkill &s = Skills[i];
    if (s.ArtId != 0)
      continue;
    s.ArtId = static_cast<uint16_t>(artId);
    s.Level = static_cast<uint16_t>(level);
    s.Exp = proficiency;
    // The count covers the entries in use from the start.
    if (SkillCount < i + 1)
      SkillCount = static_cast<uint8_t>(i + 1);
    return;
  }
}

} // namespace zu
