// The sample pictures: the user-interface pictures the login road and the
// common dialogs name, the news pictures and the login background, drawn
// simply but recognisably (framed panels, three-state buttons with labels).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/rect.h"

namespace zu {
class TDirectDrawSurface;
}

namespace zu::mkdata {

// A surface drawn by hand as a 16-bit picture entry.
std::string SurfacePicture(TDirectDrawSurface &s);
// A filled box with a one-pixel edge.
void FramedBox(TDirectDrawSurface &s, int32_t x, int32_t y, int32_t w, int32_t h, uint16_t edge, uint16_t face);

// Picture entries drawn simply but recognisably (16-bit pictures, colour 0
// transparent): a framed window with a title and sunken entry fields; a
// button of three states side by side (normal, pressed, hovered); a plain
// block; a marker (a filled square with a label on a transparent ground).
std::string Panel(int32_t w, int32_t h, const std::string &title, const std::vector<TRect> &entries = {});
std::string Button(int32_t w, int32_t h, const std::string &label);
std::string Block(int32_t w, int32_t h, uint16_t colour);
std::string Marker(int32_t w, int32_t h, const std::string &label);

// A JPEG file of an 800 x 600 picture: a colour gradient with a title.
std::string BackdropJpeg(const std::string &title, uint16_t topColour, uint16_t bottomColour);

// The entries of the main user-interface package (name, picture bytes).
std::vector<std::pair<std::string, std::string>> InterfacePictures();

// Writes pic\menu.mrg, pic\newinfo.mrg and backpic.jpg below the client folder.
bool WritePictures(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
