// The one path of a text the player types (a name, a sign, a letter, a chat
// line) to the server and back. The editors keep every typed character as
// GBK; what leaves the client depends on the window: most send the text as
// typed, some send it as Big5. What the server gives back comes in the form it
// was sent in and is turned into GBK again before it is shown or put back into
// an editor. Every window that sends or shows such a text goes through here,
// so that they all agree.
#pragma once

#include <string>
#include <string_view>

namespace zu {

// How a window carries its typed text to the server.
enum class TypedTextForm {
  AsTyped, // the GBK bytes as typed, in both text modes
  // Converted to Big5 in both text modes. What the server (or a file) keeps
  // in this form must read the same whichever characters show when it comes
  // back: a sign set in one mode is read after a switch or the next start in
  // the other.
  Big5,
};

// The code set a text is in at a given moment.
enum class TextCode { Gbk, Big5 };

// The bytes sent for a typed (GBK) text.
std::string TypedTextToServer(std::string_view typed, TypedTextForm form);
// The GBK text shown for a text that came back from the server in the form it
// was sent in.
std::string ServerTextToShown(std::string_view fromServer, TypedTextForm form);
// The code set of a text of this form on the wire.
TextCode ServerTextCode(TypedTextForm form);

// The same text in the other code set (unchanged when it already is in it).
// The byte rules that hold for Big5 text are applied to the Big5 form, the
// word rules (forbidden words, reserved names) to the GBK form.
std::string Big5FormOf(std::string_view text, TextCode code);
std::string GbkFormOf(std::string_view text, TextCode code);

// One character typed into the game's own editors (in GBK, after the Big5 of
// a traditional system has been turned into GBK), in the form they keep it.
// Both glyph sets hold the GB2312 characters only, and a GBK character beyond
// them would be drawn as another one: such a character is kept in its GB2312
// form where it has one (體 as 体, which the traditional set draws as 體),
// and comes back empty, not to be taken, where it has none. A GB2312
// character, a single byte or two bytes that are no GBK character come back
// as they are.
std::string EditorFormOfTypedChar(std::string_view typed);

} // namespace zu
