#pragma once
// The drug table, the drug names and the gas table, read once at start-up. Their fixed binary
// layout is in engine/table_layout.h.
#include <array>
#include <string>

#include "engine/table_layout.h"
#include "engine/state/platser.h"

namespace qv {

struct Simulation;

// Reads "LMFarm.dat", "LMNamn.dat" and "GasFarm.dat" (in that order) into the per-drug and
// per-agent arrays. `nameDir` is where the current drug names live (the per-user copy when
// one exists, else the shipped one); empty means `dataDir`. On a missing, short or
// implausible file nothing is changed and `error` names the file and the record.
bool LasFarmakologiData(Simulation& s, const std::string& dataDir, std::string* error,
                        const std::string& nameDir = {});

// Reads the 42 names of a name-set file (same format as "LMNamn.dat") as stored, trailing
// blanks removed; index = drug number. False with `error` on a missing or short file or a
// name longer than 48 characters.
bool LasLMNamnFil(const std::string& path, std::array<std::string, kLMPlatser>& names, std::string* error);

// Bytes of a name-set file holding the names (each blank-padded to 48, as the rename
// dialog writes them).
std::string LMNamnFilData(const std::array<std::string, kLMPlatser>& names);

}  // namespace qv
