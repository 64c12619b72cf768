// The festival sample data: the quiz files (each scrambled with its own
// byte, named in dat\QuizKeys.ini), and the pictures of the festival effects
// and the quiz window (pic\menu7.mrg): firework sprites, text-firework dots,
// gifts, riddle lanterns, the quiz panel and its answer boxes.
#pragma once

#include <string>

namespace zu::mkdata {

bool WriteFestivalData(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
