// The pet window: the pet that follows the own character with its animated
// figure, its name and eleven values, and a grid of the pet food in bag 3.
// From it the pet is fed, trained and given gifts (a right click on a food),
// scolded, punished, renamed, abandoned or sent out to play, and the growth
// points, pet skill and pet backpack windows are opened. It shows what the
// own character holds for the selected pet.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "features/pets/tty_petfigure.h"
#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_ScrollButton;
class Tty_PetItemImage;
class Tty_PetPointForm;

class Tty_PetForm : public Tzu_Form {
public:
  static constexpr int32_t kFeedCapacity = 350;
  struct TFeedEntry {
    uint16_t ItemId = 0;
    int16_t Value = 0;
    uint8_t Quality = 0;
    int32_t Extra = 0;
  };

  Tty_PetForm();
  ~Tty_PetForm() override;

  uint8_t Direction = 5;
  uint16_t FrameDelay = 150;
  int32_t FigureId = 0;
  TPetFigureAnim Anim;
  std::string Name;
  int32_t Species = 0;
  uint8_t Learning = 0, Stamina = 0, Strength = 0, Speed = 0, Tameness = 0;
  int32_t Growth = 0;
  uint8_t Satiety = 0, Fatigue = 0, Mood = 0, Emotion = 0, Health = 0, GrowthPoints = 0;
  int32_t SkillPoints = 0;
  uint16_t SpeciesItem = 0;
  std::array<int32_t, 6> LifeSkillExp{};
  uint8_t Page = 1, PageCount = 1;
  Tty_PetPointForm *PointForm = nullptr; // created on first use, owned here
  int32_t TopRow = 0;
  int32_t RowCount = 0;
  uint8_t VisibleRows = 3;
  std::array<Tty_PetItemImage *, 12> FeedCells{};
  int32_t FeedCount = 0;
  std::array<TFeedEntry, kFeedCapacity> FeedList{};

  Tzu_Button *ScoldButton = nullptr, *PunishButton = nullptr, *AbandonButton = nullptr, *RenameButton = nullptr,
             *SkillsButton = nullptr, *GrowthPointsButton = nullptr, *PetBagButton = nullptr, *OutingButton = nullptr,
             *RowUpButton = nullptr, *RowDownButton = nullptr, *PageLeftButton = nullptr, *PageRightButton = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_ScrollButton *RowThumb = nullptr;
  Tzu_ScrollButton *PageThumb = nullptr;

  void ResetState();
  void Open();
  void Close();
  void LoadPetValues();
  void RefreshFeedList();
  static bool IsFeedItem(uint16_t id);
  // A right click on a feed cell: the list index (a full integer, so every
  // one of the 350 places is reached).
  void FeedEntry(int32_t index);

  void ScoldClick();
  void PunishClick();
  void AbandonClick();
  void AbandonAnswered(bool yes);
  void RenameClick();
  void RenameEntered(bool ok, const std::string &text);
  void SkillsClick();
  void GrowthPointsClick();
  void PetBagClick();
  void OutingClick();
  void RowUpClick();
  void RowDownClick();
  void PlaceRowThumb();
  void RowThumbMoved();
  void PageLeftClick();
  void PageRightClick();
  void PlacePageThumb();
  void PageThumbMoved();
  // Unregisters the window, queues it for hiding and clears its global: the
  // next opening makes a new one.
  void Discard();

  void DrawPetFigure();
  void DrawValues();
  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

extern Tty_PetForm *ty_PetForm;

// The pet command of the command menu (2017) once its refusals passed: the
// window created and registered on first use, the window request sent and
// the window opened.
void OpenPetForm();
// The refusal of the pet command, "" when it may go on.
std::string PetCommandRefusal();

} // namespace zu
