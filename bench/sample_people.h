// The people of the sample world in the world benchmarks: the sprite bank
// over the role packages that tools/mkdata paints beside itself (the build's
// "people" folder), crowds of characters with the role ids the sample
// gateway gives players (10001 and up; ids 100 to 400 draw a figure the
// sample does not hold, so no body would be composed), and the check that
// a frame really holds their bodies.
#pragma once

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "res/res_hooks.h"
#include "res/tmainrole.h"
#include "res/zu_file.h"
#include "sample_data.h"
#include "world/people/zu_man.h"

namespace bench_people {

// The folder mkdata paints the people into, beside the benchmark program
// (both are built into the same folder); empty when it was not painted.
inline std::string PeopleFolder() { return bench_sample::BesideProgram("people", "role/boy01.mrg").string(); }

// The bank over the sample people, with the worn looks of the sample items
// (sword, clothes, hat); null when the people are not painted.
inline std::unique_ptr<zu::Tmainrole> SamplePeopleBank() {
  const std::string folder = PeopleFolder();
  if (folder.empty())
    return nullptr;
  // The bank reads its packages and palettes below the data root when it is
  // made; the benchmark's own data root stands again afterwards.
  const std::string saved = zu::DataRoot;
  zu::DataRoot = folder + "/";
  zu::TRoleBankSource source = zu::TRoleBankSource::DataFolder();
  // The looks stand for the item table, which the bank reads only when the
  // table's file is there.
  source.fileExists = [exists = source.fileExists](const std::string &path) {
    return path == "dat\\item3.dat" || exists(path);
  };
  source.itemLooks = [] {
    return std::vector<zu::ItemLookEntry>{{10001, "WA0100", "WA0100"},
                                          {11001, "MA0100", "MA0100"},
                                          {11002, "MA0104", "MA0104"},
                                          {13001, "HA0100", "HA0100"}};
  };
  auto bank = std::make_unique<zu::Tmainrole>(source);
  zu::DataRoot = saved;
  bank->SetBudgets(20 << 20, 20 << 20, 20 << 20);
  return bank;
}

// The worn looks of the crowd's i-th character: men and women, two kinds of
// clothes, with and without hat and sword.
inline void DressSampleCharacter(zu::Tzu_Man &m, int32_t i) {
  m.SetShape(i % 2 == 0 ? 1 : 128);
  m.EquipLook[1].itemId = i % 3 == 0 ? 0 : 13001;
  m.EquipLook[2].itemId = i % 2 == 0 ? 11001 : 11002;
  m.EquipLook[3].itemId = i % 4 == 3 ? 0 : 10001;
}

// Where the i-th of `count` characters stands: a grid over the 800 x 600
// view around (centreX, centreY), denser as the crowd grows.
inline void CrowdPlace(int32_t i, int32_t count, int32_t centreX, int32_t centreY, int32_t &x, int32_t &y) {
  const int32_t columns = std::max(1, static_cast<int32_t>(std::ceil(std::sqrt(count * 4.0 / 3.0))));
  const int32_t rows = (count + columns - 1) / columns;
  x = centreX - 370 + (i % columns) * 720 / columns;
  y = centreY - 260 + (i / columns) * 480 / std::max(rows, 1);
}

// The role id of the crowd's i-th character (the own character is 10001).
constexpr int32_t CrowdRoleId(int32_t i) { return 10002 + i; }

// Adds a crowd of `count` named and dressed characters, each walking a short
// way and back, over the view around (centreX, centreY), to `people`.
inline void AddWalkingCrowd(int32_t count, int32_t centreX, int32_t centreY, std::vector<zu::Tzu_Man *> &people) {
  for (int32_t i = 0; i < count; ++i) {
    zu::Tzu_Man *m = zu::zu_ManManager->GetMan(zu::zu_ManManager->AddMan(CrowdRoleId(i)));
    int32_t x = 0, y = 0;
    CrowdPlace(i, count, centreX, centreY, x, y);
    m->PlaceAt(x, y, 4);
    m->SetName("\xD0\xD0\xD5\xDF" + std::to_string(i));
    DressSampleCharacter(*m, i + 1);
    m->WalkTo(x + 30, y + 40);
    people.push_back(m);
  }
}

// Fails the benchmark unless drawing the frame with the bodies changes at
// least `perCharacter` pixels per character against the same frame with
// every body hidden. Bodies that are not composed (ids 100 to 400: a figure
// the data does not hold) leave only the figures' ground shadows, a quarter
// to a half of what composed bodies leave even in the densest crowd; the
// benchmark sets the limit between the two. `draw` draws the frame without
// stepping the world; `pixels` reads it afterwards.
inline bool BodiesDrawn(benchmark::State &state, const std::vector<zu::Tzu_Man *> &people, int64_t perCharacter,
                        const std::function<void()> &draw, const std::function<std::vector<uint16_t>()> &pixels) {
  for (zu::Tzu_Man *m : people)
    m->HideBody = 1;
  draw();
  const std::vector<uint16_t> hidden = pixels();
  for (zu::Tzu_Man *m : people)
    m->HideBody = 0;
  draw();
  const std::vector<uint16_t> shown = pixels();
  int64_t changed = 0;
  for (size_t k = 0; k < hidden.size() && k < shown.size(); ++k)
    changed += hidden[k] != shown[k];
  state.counters["body_pixels"] = static_cast<double>(changed);
  if (changed >= perCharacter * static_cast<int64_t>(people.size()))
    return true;
  state.SkipWithError(("the frame does not hold the bodies: " + std::to_string(changed) + " pixels changed for " +
                       std::to_string(people.size()) + " characters")
                          .c_str());
  return false;
}

} // namespace bench_people
