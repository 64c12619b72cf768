// The self-made martial-art window: the guided creation of an art alone
// (general art) or with a partner (combined art). Mode 1 picks the
// category, mode 2 the weapon kind, mode 3 the reference art and name of a
// general art, mode 4 the two references and the name of a combined art.
// Each step is checked here before the server is asked; the server's
// answers (message 182) move the creation on, and the light stage follows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_Editor;
class TRav_WugonPop;

class TRav_MainWugon : public Tzu_Form {
public:
  // One of the six weapon kinds a self-made art can be made for.
  struct TWeaponKindRow {
    const char *label;
    uint8_t category;     // the art category index c
    const char *basicArt; // the name of the basic art of c
    uint8_t itemKind;     // the worn weapon's item kind, 0 for bare hands
    uint8_t weaponClass;  // the weapon class of the self-challenge
  };
  static const TWeaponKindRow kWeaponKinds[6];

  // mode 1 argument 255; mode 2 the art category (1 general, 2 combined);
  // mode 3 the category index c; mode 4 the side (1 initiator, 2 partner).
  TRav_MainWugon(uint8_t mode, uint8_t argument);
  ~TRav_MainWugon() override;

  uint8_t Mode = 1;
  uint8_t CategoryIndex = 0; // mode 3
  uint8_t Argument = 0;
  std::string Title, ChosenText, InitiatorName, PartnerName, PartnerRefName, ArtName;
  std::vector<uint16_t> ArtIds, ArtLevels;
  uint8_t ChosenIndex = 0;
  uint8_t ArtCategory = 0;
  uint16_t RefArtId = 0, RefArtLevel = 0;
  int32_t InitiatorId = 0, PartnerId = 0;
  uint8_t RefConfirmed = 0;
  uint16_t PartnerRefArtId = 0;
  uint8_t LightStageReached = 0;

  Tzu_Editor *NameEditor = nullptr; // modes 3 and 4 (initiator)
  TRav_WugonPop *Pop = nullptr;     // owned; registered with the window manager
  Tzu_Button *DropButton = nullptr, *OkButton = nullptr, *CancelButton = nullptr, *NextButton = nullptr,
             *CloseButton = nullptr;

  bool IsInitiator() const { return Mode == 4 && Argument == 1; }

  // In mode 4 `ids` holds the initiator id and the partner id (4 bytes
  // each); then the window gets the focus and the modal lock.
  void Open(const std::string &ids = std::string());
  void SelectItem(int32_t row);
  void OkClicked();
  void NextClicked();
  void CancelClicked();
  void OpenList();
  // Closes and frees the window (nothing may touch it afterwards). Before
  // the light stage the own general creation, and the initiator's combined
  // one, are cancelled with request 150/10.
  void CloseAndFree();
  void ChallengeWon();
  void ShowPartnerReference(const std::string &payload);
  void InviteAnswered(bool yes);
  void PartnerPicked();
  void ReferenceConfirmed(bool yes);

  // Mode 1: whether an art of level 60 or more can be the reference for
  // category c. Mode 2: fills the rows, art ids and levels with every art
  // that can (any level).
  bool FindReferenceArts(int32_t mode, int32_t category);
  static bool IsReferenceArtAllowed(int32_t artId);
  // True when the name is refused.
  static bool IsBadArtName(const std::string &text);
  // The basic-art level a weapon kind needs for art set 1, 2 or 3.
  static int32_t RequiredBasicLevel(int32_t artSet);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

  // Asks "请邀请合体技对象" with InviteAnswered as the answer.
  void AskPartner();

private:
  void StartLightStage(uint8_t builderMode);
  std::string EditorText() const;
  void FocusEditor();
  int32_t frame_ = -1, picture_ = -1, picture25_ = -1, picture16_ = -1;
};

// The creation window while a creation shows one; nullptr else.
extern std::unique_ptr<TRav_MainWugon> Rav_MainWugon;

// Creates the window in a mode, stores it in the global (a window already
// there is freed without a request), registers it and opens it.
TRav_MainWugon &OpenMainWugon(uint8_t mode, uint8_t argument, const std::string &ids = std::string());

// The question "请邀请合体技对象" asked again for the open window (a right
// click that gave up the partner pick); nothing without a window.
void AskArtPartnerAgain();

} // namespace zu
