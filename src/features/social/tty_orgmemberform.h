// The organisation member list: every member's rank and name in the large
// list layout with its title, refilled by each member report of the server.
#pragma once

#include <string>

#include "features/social/tty_airlightlist.h"

namespace zu {

class Tty_OrgMemberForm : public Tty_AirLightList {
public:
  Tty_OrgMemberForm();
  ~Tty_OrgMemberForm() override;

  // Refills the rows from a member report (entries of a rank byte, a name
  // length byte and the name) and shows the list; a report cut inside an
  // entry raises ERangeError and leaves the list as it was.
  void Fill(const std::string &payload);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

// Created by the first member report and kept.
extern Tty_OrgMemberForm *ty_OrgMemberForm;

// The member report when no other window waits for it: the list is created
// and registered on first use, placed, filled and shown.
void ShowOrgMemberList(const std::string &payload);

// Frees the kept list when the world's windows go.
void FreeOrgMemberForm();

} // namespace zu
