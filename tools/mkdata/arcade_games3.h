// The sample pictures of the third set of arcade games: the falling-ball
// board, its balls and bursts; the carving back with its strokes, the
// needle, the bees and the creatures; the catching courtyard, the catcher
// and the falling figures of the five variants; the fire-toad maze, the
// man, the toad and the bats; the quick-blade arena and its fighters; the
// fly-stabbing yard, the man, the flies and the score panel.
#pragma once

#include <string>

namespace zu::mkdata {

bool WriteArcadeGamesThree(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
