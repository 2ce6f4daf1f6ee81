// Writes the starting corpus of the fuzz targets into <folder>/savedsim, <folder>/tables,
// <folder>/rtf and <folder>/strings.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/files.h"
#include "common/text.h"
#include "engine/driver.h"
#include "engine/init.h"
#include "engine/journal.h"
#include "engine/tables.h"
#include "equipment/anaesthetic_machine.h"
#include "record/savedsim.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  fs::path ut(argv[1]);
  fs::create_directories(ut / "savedsim");
  fs::create_directories(ut / "tables");
  fs::create_directories(ut / "rtf");
  fs::create_directories(ut / "strings");
  auto skriv = [](const fs::path& p, const std::string& d) { std::ofstream(p, std::ios::binary) << d; };

  // Case 12 as its start leaves it (a record holds its own case's build and heart).
  qv::Simulation s;
  qv::StartaFall(s, 12, qv::TomtInstallningslager{});
  s.gPatientNamn = "Fuzz";
  s.gAntalInfusioner = 2;
  s.gDroppVatska[1] = 2;
  s.gVatskaTakt[2] = 125;
  s.gJournalBladOppen = s.gPatientOppen = s.gECCOppen = s.gRESPOppen = s.gLMInf1Oppen = s.gAnsikteOppen = -1;
  s.RESPFlik = 2;
  s.gECCFlode = 4.5f;
  s.gPumpTakt[1] = 12.3f;
  for (int i = 1; i <= 120; ++i) qv::SkrivJournalRad(s, "event " + std::to_string(i));
  std::string post = qv::ByggSparadPost(s, "seed", nullptr);
  // A seed the reader refuses would only teach the fuzzer the refusal.
  auto hel = [](const std::string& p) {
    std::string fel;
    if (qv::KontrolleraSparadPost(p, &fel)) return true;
    std::fprintf(stderr, "a seed record would not open: %s\n", fel.c_str());
    return false;
  };
  if (!hel(post)) return 1;
  skriv(ut / "savedsim" / "one", post);
  std::string gammal = post;  // lines as older saves kept them
  gammal.replace(11772 + 99 * 90, 90, qv::Fixed(qv::kSlutPaPlats, 90));
  std::fill(gammal.begin() + 11772 + 100 * 90, gammal.end(), '\0');
  skriv(ut / "savedsim" / "two", post + gammal);

  // A patient as a trainee saves one: case 15 ventilated and anaesthetised for a minute.
  qv::Simulation v;
  if (!qv::LasFarmakologiData(v, QV_DATA_DIR, nullptr)) return 1;
  qv::StartaFall(v, 15, qv::TomtInstallningslager{});
  v.gIntuberad = v.gKontrolleradVentilation = -1;
  v.gInstFrekvens = 12.0f;
  v.gInstTidalvolym = 0.6f;
  v.gLMCentral[2] = 140.0f;
  v.gVaporSevofluran = 2.0f;
  v.gRESPOppen = v.gMaxiMonitorOppen = -1;
  // The machine loaded as a session loads it.
  qv::Driver(v, {.apparat = qv::ApparatVal::LaddasVidStart(qv::LaddaAnestesiapparat)}).RunSeconds(60);
  const std::string ventilerad = qv::ByggSparadPost(v, "ventilated", nullptr);
  if (!hel(ventilerad)) return 1;
  skriv(ut / "savedsim" / "ventilated", ventilerad);

  const char* filer[] = {"LMFarm.dat", "LMNamn.dat", "GasFarm.dat", "SubstansLMNamn.dat"};
  for (int i = 0; i < 4; ++i) {
    std::string d;
    if (!qv::ReadWholeFile((fs::path(QV_DATA_DIR) / filer[i]).string(), d)) return 1;
    skriv(ut / "tables" / filer[i], std::string(1, static_cast<char>(i)) + d);
  }
  for (const auto& e : fs::directory_iterator(QV_DATA_DIR)) {
    const std::string namn = e.path().filename().string();
    std::string d;
    if (e.path().extension() == ".rtf" && qv::ReadWholeFile(e.path().string(), d)) skriv(ut / "rtf" / namn, d);
  }
  std::string tabell;
  if (!qv::ReadWholeFile((fs::path(QV_DATA_DIR) / "strings.tsv").string(), tabell)) return 1;
  skriv(ut / "strings" / "strings.tsv", tabell);
  skriv(ut / "strings" / "short.tsv", "# number<TAB>text\n1\tBrantel Anaesthesia Simulator\n1960\tTime: \n3\ta\\nb\r\n");
  return 0;
}
