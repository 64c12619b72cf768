#include "features/sea/trav_shipwindows.h"

namespace zu {

std::unique_ptr<TRav_BuildShip> Rav_BuildShip;
std::unique_ptr<TRav_SelReBuildShip> Rav_SelReBuildShip;
std::unique_ptr<TRav_SeaSupply> Rav_SeaSupply;
std::unique_ptr<TRav_MainSelForm> Rav_MainSelForm;

void TRav_BuildShip::HandleServerMessage(const std::string &payload) {
  // TODO(TRav_BuildShip.HandleServerMessage): building and crew.
  Messages.push_back(payload);
}

void TRav_SelReBuildShip::Open(uint8_t mode, const std::string &data) {
  // TODO(TRav_SelReBuildShip.Open): the rebuild choices of the mode.
  Mode = mode;
  Data = data;
}

void TRav_SelReBuildShip::Close() { Rav_SelReBuildShip.reset(); }

void TRav_SeaSupply::Fill(const std::string &data) {
  // TODO(TRav_SeaSupply): supply items, sailors and limits.
  Data = data;
}

void TRav_MainSelForm::FillAndOpen(const std::string &data) {
  // TODO(TRav_MainSelForm.FillAndOpen): the rows of the kind, shown modally.
  Data = data;
}

void TRav_MainSelForm::UpdateList(const std::string &data) { ListData = data; }
void TRav_MainSelForm::UpdateDetails(const std::string &data) { DetailsData = data; }

} // namespace zu
