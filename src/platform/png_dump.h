// Writes a surface as a PNG picture, so that tests, demos and reviewers can
// look at what the client drew.
#pragma once

#include <string>

#include "platform/surface.h"

namespace zu {

// Encodes the surface as an 8-bit RGB PNG (RGB565 widened by repeating the
// high bits). Empty for an empty surface.
std::string EncodeSurfacePng(const TDirectDrawSurface &surface);

// Writes the surface to a file named in the operating system's terms (UTF-8);
// false when it cannot be written.
bool WriteSurfacePng(const TDirectDrawSurface &surface, const std::string &utf8Path);

} // namespace zu
