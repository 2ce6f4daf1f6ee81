#pragma once
// The layout of the binary tables "LMFarm.dat", "GasFarm.dat" and "LMNamn.dat" (and the name
// sets "SubstansLMNamn.dat" and "PreparatLMNamn.dat" of the same form), and the span of the
// heart-rate table by age. tools/mktables writes them and the engine reads them, both from what
// is listed here: record n (1-based) of a binary table starts at byte (n - 1) * record size,
// numbers are little-endian 32-bit floats.
#include <array>
#include <cstddef>
#include <string_view>

namespace qv {

constexpr int kAntalLM = 42;    // drugs with data, numbered 1..42
constexpr int kAntalGaser = 5;  // inhalation agents with data, numbered 1..5

// One float field of a record: its byte offset and its column in the readable source table.
struct TabellFalt {
  std::size_t offset;
  std::string_view kolumn;
};

// The offset of a column; a name that is not in the list fails to compile.
template <std::size_t N>
consteval std::size_t FaltOffset(const std::array<TabellFalt, N>& falt, std::string_view kolumn) {
  for (const TabellFalt& f : falt)
    if (f.kolumn == kolumn) return f.offset;
  throw "no such column";
}

// The drug and gas records start with their name, blank-padded, which the program never reads
// (the names it shows come from the name tables).
constexpr std::size_t kPostNamnBredd = 50;

// The effect coefficients close both records, 4 bytes apart, in this order.
constexpr std::size_t kAntalKoeff = 11;
inline constexpr std::array<std::string_view, kAntalKoeff> kKoeffKolumner = {
    "HypnosKoeff",     "AnalgesiKoeff",   "TOFKoeff",        "MuskelKoeff",
    "VasodilKoeff",    "VasokonstrKoeff", "SympatikusKoeff", "VagusKoeff",
    "KontraktilKoeff", "DiuresKoeff",     "AndningKoeff"};

// "LMFarm.dat": rate constants per minute. 82..85 is an unused field.
constexpr std::size_t kLMFarmPostSize = 182;
inline constexpr std::array<TabellFalt, 8> kLMFarmFalt = {{
    {54, "V1"}, {58, "k12"}, {62, "k21"}, {66, "k13"}, {70, "k31"}, {74, "k10"}, {78, "ke0"}, {86, "EC50"}}};
constexpr std::size_t kLMFarmKoeffOffset = 90;

// "GasFarm.dat": MAC and the partition coefficients. 54..57 is an unused field.
constexpr std::size_t kGasFarmPostSize = 190;
inline constexpr std::array<TabellFalt, 5> kGasFarmFalt = {{
    {50, "MAC"}, {58, "BlodGas"}, {62, "VavnadGas1"}, {66, "VavnadGas2"}, {70, "VavnadGas3"}}};
constexpr std::size_t kGasFarmKoeffOffset = 98;

// "LMNamn.dat": a 16-bit little-endian length, then the name in Windows-1252, blank-padded to
// its full width as the rename dialog writes it.
constexpr std::size_t kLMNamnPostSize = 50;
constexpr std::size_t kLMNamnTextOffset = 2;
constexpr std::size_t kLMNamnMaxLangd = 48;

// "heart_rate_by_age.inc", the evaluation's heart-rate limits by age that the engine compiles in:
// the age bands run from birth to the age from which a patient is judged as an adult, 18 years.
constexpr int kVuxenFranManader = 18 * 12;

static_assert(kLMFarmKoeffOffset + 4 * kAntalKoeff <= kLMFarmPostSize);
static_assert(kGasFarmKoeffOffset + 4 * kAntalKoeff <= kGasFarmPostSize);
static_assert(kLMNamnTextOffset + kLMNamnMaxLangd == kLMNamnPostSize);

}  // namespace qv
