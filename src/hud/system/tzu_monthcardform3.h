// The real-name registration the server asks for under the anti-addiction
// rules, and the news and guide window with its fourteen topics.
#pragma once

#include <cstdint>
#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_Editor;
class Tzu_ModalButton;
class Tzu_PasswdEditor;

class Tzu_MonthCardForm3 : public Tzu_Form {
public:
  Tzu_MonthCardForm3();
  ~Tzu_MonthCardForm3() override;

  Tzu_Editor *NameEditor = nullptr;
  Tzu_PasswdEditor *NumberEditor = nullptr;
  Tzu_ModalButton *SubmitButton = nullptr;
  Tzu_Button *ClearButton = nullptr;
  std::string TextA, TextB;

  void Open();
  void Submit();
  void Close();

  void SetVisible(bool visible) override;
  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  void Forget();
};

class Tzu_NewInfoForm : public Tzu_Form {
public:
  Tzu_NewInfoForm();
  ~Tzu_NewInfoForm() override;

  int32_t Topic = 0;
  int32_t PageCounter = 0;
  uint8_t ShowingPage = 0;
  int32_t PagePicture = -1;
  std::string PageName;
  Tzu_Button *OKButton = nullptr;
  Tzu_ModalButton *CancelButton = nullptr;

  static const char *TopicCaption(int32_t topic);
  // The page picture's name of a topic and page counter.
  static std::string PageNameOf(int32_t topic, int32_t page, bool simplified);
  // The topic whose hit area holds the screen point, -1 none.
  int32_t TopicAt(int32_t x, int32_t y) const;
  void ShowTopic();
  void LoadPage();
  // A click while a page shows.
  void AdvancePage();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void RightDown(TShiftState shift, int32_t x, int32_t y) override;
};

extern Tzu_MonthCardForm3 *zu_MonthCardForm3;
extern Tzu_NewInfoForm *zu_NewInfoForm;

// Creates and registers the registration window when missing, then opens it.
void OpenMonthCardForm3();
// Closes the registration window when it exists; `forget` also drops its
// global (the registration was accepted).
void CloseMonthCardForm3(bool forget);
// Creates and registers the news window when missing and queues it shown.
void OpenNewInfoForm();

} // namespace zu
