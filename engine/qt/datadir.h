#pragma once
#include <QString>

#include <string>

namespace qv {
// The folder of the files the program loads: QUORVANE_DATA when it is set, else the one found
// from the executable's folder (DataDirFrom).
std::string ProgramDataDir();
// The data folder of a program whose executable lies in `exeDir`: "data" beside it (a build
// tree), else "../share/quorvane/data" (an installed program, <prefix>/bin/Quorvane), else
// "../data".
QString DataDirFrom(const QString& exeDir);
// The per-user folder for files the program writes (created on first use).
std::string UserDataDir();
}  // namespace qv
