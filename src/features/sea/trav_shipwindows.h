// The ship-building object and the harbour windows: rebuilding, supplies and
// the harbour menu.
// TODO(TRav_BuildShip, TRav_SelReBuildShip, TRav_SeaSupply, TRav_MainSelForm):
// their layouts, drawing and requests; until they draw they keep what they
// are given and are neither registered nor shown.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/tzu_form.h"

namespace zu {

class TRav_BuildShip {
public:
  std::vector<std::string> Messages; // sub-code first
  void HandleServerMessage(const std::string &payload);
};

class TRav_SelReBuildShip : public Tzu_Form {
public:
  uint8_t Mode = 0; // 1..7
  std::string Data;
  void Open(uint8_t mode, const std::string &data);
  // Closes and frees the window in its global.
  static void Close();
};

class TRav_SeaSupply : public Tzu_Form {
public:
  explicit TRav_SeaSupply(uint8_t mode) : Mode(mode) {}
  uint8_t Mode = 0;
  std::string Data;
  void Fill(const std::string &data);
};

class TRav_MainSelForm : public Tzu_Form {
public:
  explicit TRav_MainSelForm(uint8_t kind) : Kind(kind) {}
  uint8_t Kind = 0;
  std::string Data, ListData, DetailsData;
  void FillAndOpen(const std::string &data);
  void UpdateList(const std::string &data);
  void UpdateDetails(const std::string &data);
};

extern std::unique_ptr<TRav_BuildShip> Rav_BuildShip;
extern std::unique_ptr<TRav_SelReBuildShip> Rav_SelReBuildShip;
extern std::unique_ptr<TRav_SeaSupply> Rav_SeaSupply;
extern std::unique_ptr<TRav_MainSelForm> Rav_MainSelForm;

} // namespace zu
