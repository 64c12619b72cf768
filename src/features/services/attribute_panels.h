// The attribute window's resistance and weapon panels: what they draw over
// the window's labels and what their add buttons do. The special-skill
// window shows the same five points.
#pragma once

#include <cstdint>

namespace zu {

class Tzu_InfoForm;

// The five special skills (1 抗流血 .. 5 抗一般毒); "" outside 1..5.
const char *ResistanceName(int32_t resistance);
// "绝技", the five skills with the own points, the points left (at
// `leftX`) and the cap: 210, or 250 after the third rebirth. Screen
// coordinates.
void PaintResistancePoints(int32_t leftX);

// The resistance page: its scroll bar and add buttons show, then the points.
void DrawResistancePanel(Tzu_InfoForm &window);
// The partner page: with a special weapon (15901-15906) in hand, its
// proficiency and unspent attribute points from the weapon's attribute
// record; the add button shows while points are left, carrying the record's
// value word.
void DrawWeaponPanel(Tzu_InfoForm &window);

// The weapon panel's add button: the weapon's attribute list (choice kind 6).
void AttributeWeaponAdd(int32_t valueWord);
// A resistance add button (1..5) asks before giving a point back; yes sends
// request 49 sub-code 29 with the button.
void ResistancePointChoose(int32_t button);
void ResistancePointAnswer(bool ok, int32_t button);

} // namespace zu
