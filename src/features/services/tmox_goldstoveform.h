// The alchemy furnace: the usage notes that open it (using the furnace
// item) and the furnace itself, where a role that learned alchemy picks one
// of six grades of virtual treasure, sees the grade's materials, enters how
// many pieces to make and lets the client drive the timed cycle with the
// server: a compose request per piece, the finish request half a game period
// later and the server's result, which starts the next piece.
#pragma once

#include <cstdint>
#include <string>

#include "gui/gui_types.h"
#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;

class Tmox_ExplainForm : public Tzu_Form {
public:
  Tmox_ExplainForm();
  ~Tmox_ExplainForm() override;

  Tzu_Button *OkButton = nullptr;

  void ShowModal();
  // Releases the modal lock, unregisters the window and frees it (queued,
  // since its own button may run it) and clears the global.
  void CloseAndFree();
  // The OK click: the furnace opens for a role with an alchemy kind, else a
  // line says why; the notes close either way.
  void OpenFurnace();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

class Tmox_GoldStoveForm : public Tzu_Form {
public:
  // The first product of each alchemy kind's six grades (tools, pills).
  static constexpr int32_t kFirstToolProduct = 61538;
  static constexpr int32_t kFirstPillProduct = 61532;
  // The item whose wearer makes 144 pieces without the material check.
  static constexpr uint16_t kAutoCraftCharm = 23062;
  static constexpr int32_t kCursorSlot = 89;
  // Half a game period per piece; a game master waits one second.
  static constexpr uint32_t kPieceMs = 300000;
  static constexpr uint32_t kGameMasterPieceMs = 1000;

  Tmox_GoldStoveForm();
  ~Tmox_GoldStoveForm() override;

  Tzu_Button *CloseButton = nullptr;
  Tzu_Button *RecipeButton = nullptr;
  int32_t StovePicture = -1, LevelFramePicture = -1, LevelBarPicture = -1, TimerFramePicture = -1, TimerBarPicture = -1;
  TRect LevelRect{};
  uint8_t TextDrop = 0;
  std::string ModeTitle;
  int32_t ProductId = 0;
  int32_t MaxCount = 0;
  uint32_t TimerStart = 0; // 0 while no piece runs
  bool MayFinish = true;

  void ShowModal();
  void CloseAndFree();
  // The grade list in the shared service list window.
  void OpenRecipeList();
  // Hover handler of the grade list (0-based line): the grade's materials.
  void DrawRecipeMaterials(int32_t index);
  // Choice handler of the grade list (1-based line).
  void ChooseRecipe(int32_t line);
  void OnCountEntered(bool ok, const std::string &text);
  // The compose request for ProductId with the furnace cursor, unless the
  // role carries too much.
  void SendCompose();
  // Once a frame while the window exists: the finish request when the
  // piece's time is up.
  void Tick();
  void DrawLevelText();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

  // "<<炼工具>> ", "<<炼丹>> " or nothing, by the role's alchemy kind.
  static std::string ModeTitleOf(uint8_t kind);
  // The product of grade line 1..6 for alchemy kind 1 or 2; 0 otherwise.
  static int32_t ProductOf(int32_t line, uint8_t kind);
  // The money a hired servant needs for grade 1..4 and alchemy kind 1 or 2;
  // 0 for the grades no servant may work.
  static uint32_t ServantMoneyOf(int32_t line, uint8_t kind);
  // The least alchemy level of grade 1..6.
  static int32_t LeastLevelOf(int32_t line);
};

extern Tmox_ExplainForm *mox_ExplainForm;
extern Tmox_GoldStoveForm *mox_GoldStoveForm;

// Using the furnace item: the notes window, created and registered when
// missing, shown modally.
void OpenGoldStoveNotes();
// The furnace window, created and registered when missing, shown modally.
Tmox_GoldStoveForm &OpenGoldStove();
// Re-entering the world while the role was composing: the furnace opens on
// the remembered product and count and the piece is asked for again.
void ResumeGoldStove();
// The server's moves of the cycle: a piece started (189/35), a piece's
// result (189/36), the servant dismissed for lack of money (188/57).
void GoldStovePieceStarted();
void GoldStovePieceResult(uint16_t productId, uint16_t value, uint8_t quality, uint8_t count);
void GoldStoveServantDismissed();
// A click that ends the furnace cursor's command mode stops the cycle.
// False when the furnace does not run under that cursor.
bool InterruptGoldStove();
// Scene changes and some notices close the furnace with the cursor reset.
void CloseGoldStove();
// The furnace cursor is switched off: shape 0 and command mode left.
void ResetGoldStoveCursor();

} // namespace zu
