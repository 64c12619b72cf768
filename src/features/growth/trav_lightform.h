// The light-and-shadow stage of a self-made art (the light form and its
// builder) and the light editor of a combined skill.
// TODO(TRav_LightForm, TRav_BuildLight, TVEX_EditLight): only what the
// self-made-art messages call; the windows themselves are not built, so
// nothing creates them yet.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace zu {

class TRav_LightForm {
public:
  bool Visible = true;
};

class TRav_BuildLight {};

class TVEX_EditLight {
public:
  explicit TVEX_EditLight(int32_t mode) : Mode(mode) {}
  int32_t Mode = 1;
  int32_t RoleId = 0;
  int32_t Value = 0;
  std::string EffectName;
  std::array<uint8_t, 4> Components{};
  // (role, value, mode 1/2, effect name, the four light components)
  void Show(int32_t roleId, int32_t value, int32_t mode, const std::string &effectName,
            const std::array<uint8_t, 4> &components) {
    RoleId = roleId;
    Value = value;
    Mode = mode;
    EffectName = effectName;
    Components = components;
  }
};

extern std::unique_ptr<TRav_LightForm> Rav_LightForm;
extern std::unique_ptr<TRav_BuildLight> Rav_BuildLight;
extern std::unique_ptr<TVEX_EditLight> VEX_EditLight;

} // namespace zu
