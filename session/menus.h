#pragma once
// The layout of the Drugs-Bolus menu: the groups and, in menu order, the drug items with the
// drug number each one gives. The main window builds the menu from it; the bolus dialog
// finds an item's drug by it.
#include <array>

namespace qv {

struct BolusPost {
  const char* namn;  // object name of the menu item
  int lm;            // drug number 1..42; 0 for a special item captioned by `text`
  int text;          // caption text of a special item; 0 for a drug item
  bool avdelareFore = false;  // a separator line stands before the item
};

struct BolusGrupp {
  const char* namn;  // object name of the submenu
  int text;          // caption text
  const BolusPost* poster;
  int antal;
};

inline constexpr BolusPost kAnestesi[] = {{"Pentothal", 1, 0}, {"Diprivan", 2, 0}, {"Ketalar", 3, 0}, {"Dormicum", 21, 0}};
inline constexpr BolusPost kAnalgesi[] = {{"Morfin", 4, 0}, {"Leptanal", 5, 0}, {"Rapifen", 6, 0}, {"Sufenta", 41, 0},
                                          {"Ultiva", 39, 0}};
inline constexpr BolusPost kMuskelrelaxation[] = {{"Pavulon", 7, 0},  {"Tracrium", 8, 0}, {"Nimbex", 36, 0},
                                                  {"Norcuron", 9, 0}, {"Mivacron", 35, 0}, {"Esmeron", 38, 0},
                                                  {"Celocurin", 10, 0}};
inline constexpr BolusPost kAntidoter[] = {{"Narcanti", 11, 0}, {"RobinulNeostigmin", 12, 0}, {"Neostigmin", 13, 0}};
inline constexpr BolusPost kCirkulation[] = {{"Atropin", 14, 0}, {"Adrenalin", 15, 0},  {"Brevibloc", 42, 0},
                                             {"Efedrin", 16, 0}, {"Fenylefrin", 17, 0}, {"Seloken", 18, 0}};
inline constexpr BolusPost kDiuretika[] = {{"Mannitol", 19, 0}, {"Furix", 20, 0}};
inline constexpr BolusPost kOvrigt[] = {{"Dridol", 22, 0},          {"Promiten", 0, 553},    {"Tribonat", 0, 554},
                                        {"Zofran", 37, 0},          {"MenyHeparin", 0, 563, true},
                                        {"MenyKardioplegi", 0, 561}, {"MenyProtamin", 0, 567}};

inline constexpr std::array<BolusGrupp, 7> kBolusMeny = {{
    {"Anestesi", 520, kAnestesi, 4},
    {"Analgesi", 525, kAnalgesi, 5},
    {"Muskelrelaxation", 530, kMuskelrelaxation, 7},
    {"Antidoter", 538, kAntidoter, 3},
    {"Cirkulation", 542, kCirkulation, 6},
    {"Diuretika", 548, kDiuretika, 2},
    {"Övrigt", 551, kOvrigt, 7},
}};

}  // namespace qv
