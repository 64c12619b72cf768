// The NPC dialogue window of the world screen: a conversation of up to 64
// lines shown one at a time, with the speaker's name, and on the last line
// up to six numbered answers picked with the mouse. Modal while open; its
// close or answer ends the running scene effect.
// The speaker's portrait: the NPC's picture "s" and its portrait number, or
// its figure, or the own character's portrait when the player speaks.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;

class Tzu_TalkForm : public Tzu_Form {
public:
  static constexpr int32_t kMaxTextBytes = 250;
  static constexpr int32_t kMaxLines = 64;
  static constexpr int32_t kMaxAnswers = 6;

  // At (100, 100), 591 x 339, picture "tlk002", with its two arrows.
  Tzu_TalkForm();
  ~Tzu_TalkForm() override;

  // Clears the answers, the speaker name and the filled lines; keeps the
  // speaker mode, the portrait, the handler and the answer rectangles.
  void ClearDialogue();
  void SetSpeakerName(const std::string &name);
  // The map object that speaks (an NPC, or none).
  void SetSpeakerNpc(TObject *npc);
  // The portrait and figure of an NPC of the NPC table (an id not in the
  // table gives its first record).
  void SetPortraitFromNpcId(uint16_t npcId);
  // Line 0, at most 250 bytes (never half a character).
  void SetMessageText(const std::string &text);
  // Answer `index` (0..5) with its row under the previous one.
  void SetAnswer(int32_t index, const std::string &text);
  void SetAnswers(int32_t count, const std::vector<std::string> &texts);
  void SetAnswerCount(int32_t count);
  // Shows line 0 with the answers; the handler gets the chosen answer.
  void ShowWithHandler(std::function<void(int32_t)> handler);
  // Shows `count` lines (at most 64) one after another.
  void ShowLines(int32_t count, const std::vector<std::string> &texts);
  // Every line with its own speaker: an NPC id, or 0 for the player. The
  // caller sets SpeakerMode first; at least one speaker is needed.
  void ShowSpeakerLines(int32_t count, const std::vector<int32_t> &speakers, const std::vector<std::string> &texts);
  // A choice dialogue: the texts as answers, each standing for its value.
  void ShowChoices(int32_t count, const std::vector<int32_t> &values, const std::vector<std::string> &texts);

  void RewindToFirstLine();
  // The click of either arrow: the next non-empty line, or the close.
  void NextLine();
  void UpdateAnswerHighlight(int32_t mouseX, int32_t mouseY);
  // Whether the player says the current line (even lines while there are
  // no answers).
  bool PlayerSpeaks() const;
  // The own character's place in the portrait table: the table by sex (1
  // or 2), the row and number by the look of the own figure and the face
  // number; table -1 when there is no portrait.
  struct TPortraitSlot {
    int32_t table = -1, row = 0, number = 0;
  };
  static TPortraitSlot OwnPortraitSlot(int32_t sex, int32_t look, int32_t face);
  // The own character's portrait picture, -1 none.
  static int32_t OwnPortraitPicture();
  const std::string &Line(int32_t i) const { return TalkLines.at(static_cast<size_t>(i)); }

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

  TObject *Npc = nullptr; // not owned
  int32_t PortraitPicture = -1;
  int32_t FigureId = -1;
  bool LayoutPending = false;
  bool HasAnswers = false;
  std::string SpeakerName;
  std::array<std::string, kMaxAnswers> Answers;
  std::array<TRect, kMaxAnswers> AnswerRects{};
  std::array<uint16_t, kMaxAnswers> AnswerColors{};
  int32_t AnswerCount = 0;
  int32_t CurrentLine = 0;
  int32_t LineCount = 0;
  std::function<void(int32_t)> OnAnswer;
  int32_t SpeakerNameX = 0, SpeakerNameY = 0;
  std::array<std::string, kMaxLines> TalkLines;
  // Line 0, which the server's dialogue text (message 94) also sets.
  std::string &MessageText = TalkLines[0];
  Tzu_Button *NpcArrow = nullptr;
  Tzu_Button *PlayerArrow = nullptr;
  int32_t ChosenAnswer = -1;
  bool SpeakerMode = false;
  std::vector<int32_t> LineSpeakers;
  std::vector<std::string> LineTexts;
  // A choice dialogue: the values its answers stand for.
  bool ChoiceDialogue = false;
  std::vector<int32_t> ChoiceValues;

private:
  void CloseDialogue();
  // A conversation of more than 64 lines or without a speaker: logged, and
  // the effect that asked for it ends.
  void RefuseDialogue(const std::string &why);
  // The speaker of a line in speaker mode (0 the player).
  int32_t SpeakerOf(int32_t line) const;
  void DrawPortrait();
  void ShowArrowFor(int32_t line);
};

extern Tzu_TalkForm *zu_TalkForm;

// Hides the dialogue window when there is one (a service taking over).
void HideTalkForm();

} // namespace zu
