// The portable logistics centre (item 58519) and the portable escort agency
// (item 58518): menus of the logistics centre's storage and authorisation
// requests and of the escort agency's consign and collect services.
#pragma once

#include <memory>

#include "features/services/tmox_vibank.h"

namespace zu {

class Tmox_VIExpress : public TVIMenuForm {
public:
  Tmox_VIExpress();
  ~Tmox_VIExpress() override;

  bool RunLine(int32_t line) override;
  void CloseAndFree() override;
};

class Tmox_VIBodyGuard : public TVIMenuForm {
public:
  Tmox_VIBodyGuard();
  ~Tmox_VIBodyGuard() override;

  bool RunLine(int32_t line) override;
  void CloseAndFree() override;
};

extern std::unique_ptr<Tmox_VIExpress> mox_VIExpress;
extern std::unique_ptr<Tmox_VIBodyGuard> mox_VIBodyGuard;

// The item use's opening: create and register while missing, then show.
void OpenVIExpress();
void OpenVIBodyGuard();

} // namespace zu
