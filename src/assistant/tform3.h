// The auto-play assistant: a conventional window beside the game window
// that, while the server allows it for the character, rests and uses items
// in field battles, uses two items at fixed intervals, sends the character
// to saved places, crafts for the organisation and donates to it, all by
// settings kept per character. Its controls carry the names the settings
// and the handlers refer to (CheckBox1, Edit4, ComboBox1, ...).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/qitime.h"
#include "platform/convwin.h"

namespace zu {

class TForm3 {
public:
  // FormCreate: builds the window hidden, loads the place file and fills
  // the lists.
  TForm3();
  ~TForm3();
  TForm3(const TForm3 &) = delete;
  TForm3 &operator=(const TForm3 &) = delete;

  // ---- the window ----
  TConvWindow Window;
  TConvControl &Control(const std::string &name) { return *Window.Find(name); }
  const TConvControl &Control(const std::string &name) const { return *Window.Find(name); }
  bool Visible() const { return Window.Visible(); }

  // ---- opening, settings, tick ----
  // With false: once the server allows the assistant, the settings are
  // loaded (once per run). With true also the window is shown or hidden; a
  // refusal line when the server does not allow it.
  void ToggleHelperWindow(bool toggle);
  // Once a frame in the world stage, after the scene update.
  void Tick();
  // The window manager's key-down router offers every key here first; true
  // when a hotkey slot fired.
  bool HandleHotkey(uint16_t key, uint8_t shift);
  // The settings file of the own character ("\mainpic\PlugIn_<role id>.ini"
  // under the data root).
  static std::string SettingsFileName();
  void LoadSettings();
  void SaveSettings();
  // The close box: the settings are saved.
  void FormClose();
  void FormShow();
  // The menu item: shows the batch recharge window.
  void N3Click();

  // ---- shared helpers ----
  int32_t GetEditInt(const std::string &edit) const;
  bool EditEmpty(const std::string &edit) const { return Control(edit).text.empty(); }
  bool Checked(const std::string &box) const { return Control(box).checked; }
  void ShowCount(const std::string &label, int32_t count);
  static void FilterDigitKey(char &key);

  // ---- battle and timed items ----
  void BattleTick();
  void TimedItemsTick();
  int32_t UseLifeItem(bool use);
  int32_t UseInPowerItem(bool use);
  int32_t UseKillItem(bool use);
  int32_t UseSpiritItem(bool use);
  int32_t UseGodItem(bool use);
  int32_t UseTimedItem1(bool use);
  int32_t UseTimedItem2(bool use);
  // The item id of the chosen entry of one of the seven item lists; 0 when
  // none is chosen or the control is none of them.
  int32_t GetChosenItemId(const std::string &list) const;
  bool IsRestAllowed() const;
  void UseTimedItemNow(int row); // Button1Click (1) and Button2Click (2)

  // ---- places ----
  void LoadPlaces();
  void FillPlaceTree();
  void TreeView1DblClick();
  void ReenablePlaceTree();

  // ---- crafting and donations ----
  void CraftTick();
  void CraftStep();
  int32_t GetMaterialItemId() const;
  int32_t ShowMaterialCount(bool silent);
  void DonateMaterialOnce(bool use, int32_t itemId, int32_t &held);
  void cbb1Change();
  void btn1Click();
  void MoneyClick(bool give); // btn2Click (give) and btn3Click (take)
  // The server's notices while a recipe was crafted: one more success or
  // failure shown, or the crafting box unticked.
  bool HasCraftRecipe() const { return CraftRecipe != 0; }
  void CountSuccess();
  void CountFailure();
  void StopCrafting();

  // ---- hidden tabs and hotkeys ----
  void SendFastWalk();
  void Button6Click();
  void WriteHotkeyText(const std::string &edit, uint16_t key, uint8_t shift);
  void ClearDuplicateHotkey(const std::string &text, int number);
  void AppendOwnArtNames();

  // ---- state ----
  bool SettingsNotLoaded = true;
  TqiTime_New DetectTimer, TimedItem1Timer, TimedItem2Timer, RestThrottle, MoveThrottle, CraftTimer;
  int32_t CraftRecipe = 0;
  int32_t SuccessCount = 0, FailureCount = 0;
  uint16_t FirstModifier = 0; // of the hotkey edits: 0, 16, 17 or 18

private:
  void BuildFirstTab();
  void BuildPlacesTab();
  void BuildCraftTab();
  void BuildHiddenTabs();
  void DisableStudyControls();
  int32_t UseRowItem(int row, bool use);
  void FireHotkeySlot(int slot, bool combination, uint16_t key);
};

extern std::unique_ptr<TForm3> Form3;

} // namespace zu
