#pragma once
#include <QString>
#include <QStringList>

#include <string>

namespace qv {
// The folder of the files the program loads: QUORVANE_DATA when it is set, else the one found
// from the executable's folder (DataDirFrom); empty when there is none.
std::string ProgramDataDir();
// The places the data folder of a program whose executable lies in `exeDir` is looked for, in
// order: "data" beside it (the program in a build tree), "../share/quorvane/data" (an installed
// program, <prefix>/bin/Quorvane), "../data" (the tests and benchmarks in a build tree).
QStringList DataDirPlaces(const QString& exeDir);
// The first of those places that exists; empty when none does.
QString DataDirFrom(const QString& exeDir);
// Where the running program looked for its data folder and how to give it one, for the message
// that it found none or that a file is missing from it: the variable's folder when it is set
// (and that a source tree's data/ lacks the tables the build makes), else the places beside the
// executable.
QString DataDirSearched();
// True when QUORVANE_DATA names the data folder.
bool DataDirFromVariable();
// The per-user folder for files the program writes, made when it is missing. When it cannot be
// made, `error` (when given) says why and names it; the path is returned even so.
std::string UserDataDir(std::string* error = nullptr);
}  // namespace qv
