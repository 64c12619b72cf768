// The own horse's menu (a new name, or discard it) and the stable window,
// which shows the stabled horses one per page and takes one out for its fee.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_ModalButton;

// One stabled horse as the server sends it (22 bytes).
struct THorseRecord {
  static constexpr std::size_t kSize = 22;
  uint8_t Slot = 0; // the value sent to take the horse out
  uint8_t Kind = 0; // 1..6
  std::string Name; // up to 14 bytes
  uint16_t Stamina = 0, MaxStamina = 0;
  uint8_t Tameness = 0;
  int32_t Fee = 0; // from the kind table

  // Reads a record from its 22 bytes.
  static THorseRecord FromBytes(const std::string &bytes);
};

// The take-out fee of a stabled horse kind 1..6 (0 for other kinds).
int32_t HorseKindFee(uint8_t kind);

class Tzu_HorseNameForm : public Tzu_Form {
public:
  Tzu_HorseNameForm();
  ~Tzu_HorseNameForm() override;

  uint8_t Choice = 0; // 0 a new name, 1 discard; kept between openings
  Tzu_ModalButton *OKButton = nullptr;
  Tzu_ModalButton *CancelButton = nullptr;

  void Open();
  void OkClick();
  // The option whose hot area holds the screen point, -1 none.
  int32_t OptionAt(int32_t x, int32_t y) const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};

class Tzu_HorseForm : public Tzu_Form {
public:
  Tzu_HorseForm();
  ~Tzu_HorseForm() override;

  static constexpr std::size_t kMaxHorses = 4;
  std::vector<THorseRecord> Horses;
  int32_t FirstPage = 0, LastPage = 0, Page = 0;
  int32_t AnimFrame = 0;
  uint32_t LastAnimStep = 0;
  Tzu_ModalButton *OKButton = nullptr;
  Tzu_ModalButton *CancelButton = nullptr;
  Tzu_Button *PrevButton = nullptr;
  Tzu_Button *NextButton = nullptr;

  // The stable list after its sub-code: 22-byte records, at most four.
  void SetHorses(const std::string &data);
  void Open();
  void OkClick();
  void PrevPageClick();
  void NextPageClick();
  const THorseRecord *Shown() const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

extern Tzu_HorseNameForm *zu_HorseNameForm;
extern Tzu_HorseForm *zu_HorseForm;

// Creates and registers the horse menu when missing, then opens it.
void OpenHorseNameForm();
// Creates and registers the stable window when missing, fills it from the
// stable list and opens it.
void ShowStableList(const std::string &data);

} // namespace zu
