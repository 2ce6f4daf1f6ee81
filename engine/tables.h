#pragma once
// The drug table, the drug names and the gas table, read once at start-up. The binary
// layouts are fixed: 182-byte drug records, 50-byte name records, 190-byte gas records,
// record n at byte (n - 1) * size, little-endian 32-bit floats.
#include <array>
#include <string>

namespace qv {

struct Simulation;

constexpr int kAntalLM = 42;    // drugs with data, numbered 1..42
constexpr int kAntalGaser = 5;  // inhalation agents with data, numbered 1..5
constexpr std::size_t kLMFarmPostSize = 182;
constexpr std::size_t kGasFarmPostSize = 190;
constexpr std::size_t kLMNamnPostSize = 50;
constexpr std::size_t kLMNamnMaxLangd = 48;

// Reads "LMFarm.dat", "LMNamn.dat" and "GasFarm.dat" (in that order) into the per-drug and
// per-agent arrays. `nameDir` is where the current drug names live (the per-user copy when
// one exists, else the shipped one); empty means `dataDir`. On a missing, short or
// implausible file nothing is changed and `error` names the file and the record.
bool LasFarmakologiData(Simulation& s, const std::string& dataDir, std::string* error,
                        const std::string& nameDir = {});

// Reads the 42 names of a name-set file (same format as "LMNamn.dat") as stored, trailing
// blanks removed; index = drug number. False with `error` on a missing or short file or a
// name longer than 48 characters.
bool LasLMNamnFil(const std::string& path, std::array<std::string, 51>& names, std::string* error);

// Bytes of a name-set file holding the names (each blank-padded to 48, as the rename
// dialog writes them).
std::string LMNamnFilData(const std::array<std::string, 51>& names);

}  // namespace qv
