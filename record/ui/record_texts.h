#pragma once
// Texts of the saving, opening and settings dialogs that have no number in the string table:
// the failures the program now reports and the questions it now asks.
#include <string>

namespace qv::texter {

// A failure's sentence followed by its reason, which the lower layers word as a clause ("the
// file is read-only: ..."): the reason starts a sentence of its own, with a capital.
inline std::string MedOrsak(const char* mening, std::string orsak) {
  if (!orsak.empty() && orsak[0] >= 'a' && orsak[0] <= 'z') orsak[0] = static_cast<char>(orsak[0] - 'a' + 'A');
  return mening + orsak;
}

// The reason for MedOrsak when the user has no folder of their own at all (`utanEgenMapp`, why
// not): every write into that folder would go to one under "/" instead, so none is tried.
inline std::string UtanEgenMapp(const std::string& utanEgenMapp) {
  return utanEgenMapp + ", so there is no folder of your own to keep it in (XDG_DATA_HOME may name one)";
}

inline constexpr const char* kSparaMisslyckades = "The simulation could not be saved. ";
// After kSparaMisslyckades, before what is wrong in the teacher's words and a full stop: the
// session holds what a saved simulation cannot bring back, and nothing of the file was changed.
inline constexpr const char* kSparaOppnasInte = "Saved now, it would not open again: ";
inline constexpr const char* kSparaOppnasInteSlut = ". The saved simulations are unchanged.";
inline constexpr const char* kListaMisslyckades = "The saved simulations could not be read. ";
inline constexpr const char* kSkadad = "(damaged) ";
inline constexpr const char* kOppnaMisslyckades = "The simulation could not be opened. ";
inline constexpr const char* kTaBortFraga = "Do you really want to delete this saved simulation?";
inline constexpr const char* kTaBortMisslyckades = "The saved simulation could not be deleted. ";
inline constexpr const char* kLarmKopieringMisslyckades = "The alarm sound could not be copied. ";
inline constexpr const char* kNamnKopieringMisslyckades = "The drug names could not be kept for the future. ";
inline constexpr const char* kNamnLasningMisslyckades = "The drug names could not be read; the current names are kept. ";
inline constexpr const char* kEnhetSkrivningMisslyckades = "The unit for gas pressures could not be stored. ";
inline constexpr const char* kNamnTomt = "A drug needs a name: type the new name, or press Cancel to keep the old one.";
inline constexpr const char* kNamnForLangt = "A drug name can have at most 48 characters.";
// Followed by the characters, then kNamnTeckenSlut.
inline constexpr const char* kNamnTecken = "The drug names are kept in a file that cannot hold these characters: ";
inline constexpr const char* kNamnTeckenSlut = ". Type the name without them, or press Cancel to keep the old one.";
inline constexpr const char* kNamnSparaMisslyckades = "The new drug name could not be saved. ";

}  // namespace qv::texter
