// The single modal window for choosing one text of a list: a title, a combo
// box of choices, OK and Cancel; the answer goes to a callback.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class TW_ComboBox;
class Tzu_Button;
class Tzu_Editor;
class Tzu_Label;

class TW_ChooseForm : public Tzu_Form {
public:
  using ChooseEvent = std::function<void(uint8_t ok, int32_t index)>;
  using SelectIndexEvent = std::function<void(int32_t index)>;

  TW_ChooseForm();
  ~TW_ChooseForm() override;

  TW_ComboBox *ComboBox = nullptr;
  Tzu_Label *TitleLabel = nullptr;
  Tzu_Button *OkButton = nullptr;
  Tzu_Button *CancelButton = nullptr;
  Tzu_Editor *Entry = nullptr;
  Tzu_Label *ColouredLabel = nullptr;
  Tzu_Label *RecordNameLabel = nullptr;
  int32_t ChosenIndex = -1;
  ChooseEvent OnChoose;
  SelectIndexEvent OnSelectIndex;

  // Creates and registers the window on first use.
  static TW_ChooseForm &EnsureInstance();
  // Shows the window modal with the title (between brackets; an empty title
  // shows none) and empty choices; the caller adds them with AddItem.
  void Ask(const std::string &title, ChooseEvent onChoose);
  void AddItem(const std::string &text);
  // Mode 1 (a record name is entered) or 2 (a coloured line): the five hold
  // choices, the first one selected.
  void Setup(uint8_t mode, SelectIndexEvent onSelectIndex);
  // Releases the modal state, unregisters the window and frees it with the
  // next queue pass; the global becomes empty.
  void Close();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  void Answer(uint8_t ok);
};

extern TW_ChooseForm *W_ChooseForm;

} // namespace zu
