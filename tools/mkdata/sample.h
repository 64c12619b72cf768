// The sample data folder: a small, complete set of the client's data files
// (tables, settings, packages) in the client's own formats, so that the
// client starts and plays against the local gateway without the original
// data.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "data/tables/zu_itemtable.h"
#include "support/res_builders.h"

namespace zu::mkdata {

// The records of the sample item table (Item3.dat and Item4.dat).
std::span<const ItemRecordFields> SampleItemFields();

// A short tone as a RIFF/WAVE file: a square wave of `hz` for `ms`
// milliseconds.
std::string SquareTone(int hz, int ms, int16_t amplitude = 3000);
// The whole item table as the sample writes it: the records of Item3.dat
// (the sample items and every feature's goods) and of Item4.dat, with the
// icon numbers their tables give them.
void SampleItemTables(std::vector<ItemRecordFields> &items3, std::vector<ItemRecordFields> &items4);

// Writes the bytes to the file, making its folders. False with a message on
// failure.
bool WriteDataFile(const std::filesystem::path &path, const std::string &bytes, std::string &error);

// Writes a picture package. Several parts of the sample may add pictures to
// one package (the event windows and the hero panel share a menu package):
// a package written before in this run keeps its entries and takes the new
// ones, and a name given twice to one package is refused, since the client
// would see only one of the two pictures. A package written with
// SameBytes::Shared once stores the bytes of like entries once from then on.
bool WritePackage(const std::string &path, std::vector<test::MrgEntry> entries,
                  test::SameBytes same = test::SameBytes::Copied);
// WritePackage that says on failure, in `error`, which package it could
// not write.
bool WritePackageOrError(const std::string &path, std::vector<test::MrgEntry> entries, std::string &error);
// The same for pictures that two games share (the dice tables' leave
// button, say): a name the package already holds keeps its first picture.
bool WriteSharedPictures(const std::string &path, std::vector<test::MrgEntry> entries, std::string &error);
// Several windows' parts give a picture of one name to different
// interface packages; the client's picture database draws only the copy in
// the package it asks first. The other copies are taken out again, so that
// a name is one picture and no one sizes or mends a copy that never shows.
bool DropShadowedInterfacePictures(const std::string &clientFolder, std::string &error);
// The pictures among a package's `names` that the client shows in the
// traditional text mode in place of a simplified twin: those the package
// also holds with a trailing "s" (letter case aside), and those of the
// pairs the client names otherwise (the side buttons yu031 to yu035 beside
// yu036 to yu040).
std::vector<std::string> TraditionalTwins(const std::vector<std::string> &names);
// Gives the traditional twins in the packages below `folder` the bytes the
// same pictures have below `lettered`, where the sample was written with
// the traditional lettering; every other picture stays as it is.
bool LetterTraditionalTwins(const std::filesystem::path &folder, const std::filesystem::path &lettered,
                            std::string &error);
// Starts a new run: the packages written so far are forgotten.
void ForgetWrittenPackages();

// Writes every sample file below the client folder `clientFolder` (and the
// shared expansion packages beside it). False with a message on failure.
bool WriteSampleData(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
