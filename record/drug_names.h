#pragma once
// The drug-name files as the settings window and the rename dialog use them: the current names
// ("LMNamn.dat", a per-user copy once the trainee has changed them, else the shipped file), the
// two ready-made sets, and file copies that never leave a half-written file behind.
#include <array>
#include <string>

#include "engine/state/platser.h"

namespace qv {

struct Simulation;

inline constexpr const char* kLMNamnFil = "LMNamn.dat";
inline constexpr const char* kSubstansNamnFil = "SubstansLMNamn.dat";   // generic names
inline constexpr const char* kPreparatNamnFil = "PreparatLMNamn.dat";   // trade names
constexpr std::size_t kLMNamnTabellBredd = 30;  // characters a name keeps in the table

// The file the current names are read from: the per-user copy when there is one, else the
// shipped one (empty when neither exists).
std::string AktuellLMNamnFil(const std::string& userDir, const std::string& dataDir);

// The folder whose "LMNamn.dat" the start-up reads: `userDir` when the trainee's own file is
// there and can be read, else empty (the shipped names). A per-user file that cannot be read is
// left as it is, and `varning` says in full which file it is, what is wrong and that this run
// uses the shipped names; it stays empty otherwise.
std::string StartNamnMapp(const std::string& userDir, std::string* varning);

// Reads the 42 names of a name file into the table (each without trailing blanks, padded or cut
// to 30 characters). A missing or short file, or one with a record too long, leaves every name
// as it was and says why.
bool LasNamnTillTabell(const std::string& path, std::array<std::string, kLMPlatser>& gLMNamn, std::string* fel);

// Renames drug n (1..42): the table entry, then record n of the per-user "LMNamn.dat" as the
// name typed (blanks kept, padded to 48); the other records keep what the current file holds,
// or the table's names when it cannot be read. Then the whole table is read back from the file.
// The file is locked from the read to the rename, so renames by two programs at once both hold.
// A name longer than 48 characters, or with a character that Windows-1252 (the file's code
// page) cannot hold, is refused and changes nothing. When the file cannot be
// written the table keeps the new name and `fel` says what failed.
bool BytLMNamn(Simulation& s, int n, const std::string& namn, const std::string& userDir,
               const std::string& dataDir, std::string* fel);

// Copies `from` over `to` through a temporary file renamed over it, under the lock of `to`.
// Copying a file onto itself leaves it as it is.
bool KopieraFil(const std::string& from, const std::string& to, std::string* fel);

}  // namespace qv
