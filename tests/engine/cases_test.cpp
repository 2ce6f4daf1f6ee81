#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "case_run.h"
#include "engine/surgery.h"
#include "engine/journal.h"

namespace qv {
namespace {

using testing::Texter;
using testing::ValjFall;

using Rad = std::map<std::string, std::string>;

std::vector<Rad> LasFixtur() {
  std::ifstream in(std::filesystem::path(QV_SOURCE_DIR) / "tests/engine/cases_fixture.tsv");
  EXPECT_TRUE(in) << "cases_fixture.tsv not found";
  std::vector<std::string> rubriker;
  std::vector<Rad> rader;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> falt;
    std::stringstream ss(line);
    for (std::string f; std::getline(ss, f, '\t');) falt.push_back(f);
    if (rubriker.empty()) {
      rubriker = falt;
      continue;
    }
    EXPECT_EQ(falt.size(), rubriker.size()) << line;
    Rad r;
    for (std::size_t i = 0; i < rubriker.size() && i < falt.size(); ++i) r[rubriker[i]] = falt[i];
    rader.push_back(r);
  }
  return rader;
}

using Lasare = std::function<double(const Simulation&)>;
#define QV_FALT(x) {#x, [](const Simulation& s) { return static_cast<double>(s.x); }}
// The numeric case variables by the name the fixture's columns carry.
const std::map<std::string, Lasare>& Faltlista() {
  static const std::map<std::string, Lasare> m = {
      QV_FALT(gLangd),          QV_FALT(gVikt),          QV_FALT(gKroppsyta),      QV_FALT(gStorleksFaktor),
      QV_FALT(gEVFPreop),       QV_FALT(gKreatinin),     QV_FALT(gPreopBlodforlust), QV_FALT(gBlodningsFaktor),
      QV_FALT(gNormalPuls),     QV_FALT(gMaxPuls),       QV_FALT(gNormalMAP),      QV_FALT(MAP),
      QV_FALT(CardiacOutput),   QV_FALT(SVR),            QV_FALT(gSVRGolv),        QV_FALT(gSVRTak),
      QV_FALT(gMaxSlagvolym),   QV_FALT(PreloadFaktor),  QV_FALT(gKoronarFlode),   QV_FALT(gVKMaxArbete),
      QV_FALT(gHKMaxArbete),    QV_FALT(gPulmResFaktor), QV_FALT(SlagVolymSymp),   QV_FALT(KirTrauma),
      QV_FALT(Sympaticus),      QV_FALT(BTSymp),         QV_FALT(COSymp),          QV_FALT(CO2Symp),
      QV_FALT(O2Symp),          QV_FALT(pHSymp),         QV_FALT(gSpontanFrekvens), QV_FALT(LungCompliance),
      QV_FALT(gShuntFaktor),    QV_FALT(ArteriellpCO2),  QV_FALT(SyrgasMattnad),   QV_FALT(BE),
      QV_FALT(gKirAktivitet),   QV_FALT(gHandelseKod),   QV_FALT(gKirTraumaMal),
  };
  return m;
}
#undef QV_FALT

// Every case variable after the case and the session start equals the case sheet, whatever
// case was chosen before (every value is written, nothing survives a change of mind); the
// start of surgery then lays down the case's schedule.
TEST(Cases, EveryCaseMatchesItsSheetAndSchedule) {
  const auto rader = LasFixtur();
  ASSERT_EQ(rader.size(), 20u);
  const auto& falt = Faltlista();
  for (const Rad& r : rader) {
    const int nr = std::stoi(r.at("case"));
    SCOPED_TRACE("case " + std::to_string(nr));
    Simulation s;
    ValjFall(s, nr % 20 + 1);  // a different case first
    s.gPatientNr = static_cast<int16_t>(nr);
    s.slump.Script({0.75});
    PatData(s, nr);
    EXPECT_EQ(s.slump.Queued(), 0u) << "one draw per case";
    InitSimulering(s, TomtInstallningslager{});

    int checked = 0;
    for (const auto& [namn, text] : r) {
      if (namn == "case" || namn.rfind("op.", 0) == 0) continue;
      ++checked;
      if (namn == "gPatientNamn") {
        EXPECT_EQ(s.gPatientNamn, Texter().text(std::stoi(text)));
      } else if (namn == "gOperation") {
        EXPECT_EQ(s.gOperation, Texter().text(std::stoi(text)));
      } else if (namn == "gPatientAlder") {
        const auto snedstreck = text.find('/');
        const std::string blanka = nr == 20 ? " " : "  ";
        EXPECT_EQ(s.gPatientAlder, text.substr(0, snedstreck) + blanka + Texter().text(std::stoi(text.substr(snedstreck + 1))));
      } else if (namn == "Rytm") {
        EXPECT_EQ(s.Rytm, text);
      } else if (namn == "gOptimalPEEP.span") {
        EXPECT_FLOAT_EQ(s.gOptimalPEEP, 0.75f * std::stof(text));
      } else {
        ASSERT_TRUE(falt.count(namn)) << "unknown column " << namn;
        EXPECT_EQ(falt.at(namn)(s), static_cast<double>(std::stof(text))) << namn;
      }
    }
    EXPECT_EQ(checked, 41);
    EXPECT_EQ(s.gKirTraumaMal, s.KirTrauma);
    EXPECT_EQ(s.gTotaltFlode, s.CardiacOutput);
    EXPECT_EQ(s.gBlodvolym, 6080.0f - s.gPreopBlodforlust);
    EXPECT_EQ(s.gEVF, s.gEVFPreop);

    const float fallTrauma = s.KirTrauma;
    s.gSimTid = 100.0f;
    Starta(s);
    if (r.at("op.gHandelseKod") == "-") {
      EXPECT_EQ(s.gOpSlut, 0.0f);
      EXPECT_EQ(s.gHandelseTid, 0.0f);
      EXPECT_EQ(s.gKirAktivitet, 0.0f);
      EXPECT_EQ(s.KirTrauma, fallTrauma);
      continue;
    }
    for (const char* namn : {"op.gKirAktivitet", "op.gHandelseKod", "op.KirTrauma", "op.gKirTraumaMal"}) {
      const std::string variabel = std::string(namn).substr(3);
      const double varde = variabel == "KirTrauma" ? s.KirTrauma : falt.at(variabel)(s);
      EXPECT_EQ(varde, static_cast<double>(std::stof(r.at(namn)))) << namn;
    }
    EXPECT_EQ(s.gHandelseTid, 100.0f + std::stof(r.at("op.gHandelseTid")));
    EXPECT_EQ(s.gOpSlut, 100.0f + std::stof(r.at("op.gOpSlut")));
    EXPECT_EQ(s.gOpStart, 100.0f);
  }
}

TEST(Cases, OutsideTheListNothingIsWritten) {
  Simulation s;
  s.texter = &Texter();
  PatData(s, 0);
  PatData(s, 21);
  EXPECT_EQ(s.gVikt, 0.0f);
  EXPECT_TRUE(s.gPatientNamn.empty());
  EXPECT_EQ(s.slump.Queued(), 0u);
}

TEST(Cases, StartBloodFromTheCase) {
  struct Fall { int nr; float blodvolym, erytrocyter, evf; } fall[] = {
      {19, 7780.0f, 2723.0f, 0.35f},  // more blood than normal before the session
      {5, 4280.0f, 1498.0f, 0.35f},
  };
  for (auto f : fall) {
    Simulation s;
    ValjFall(s, f.nr);
    EXPECT_EQ(s.gBlodvolym, f.blodvolym);
    EXPECT_NEAR(s.gErytrocytvolym, f.erytrocyter, 0.01f);
    EXPECT_EQ(s.gEVF, f.evf);
  }
}

// A store holding given texts.
struct Lager : InstallningsLasare {
  std::map<std::string, std::string> varden;
  std::string Las(const std::string& section, const std::string& key, const std::string& standard) const override {
    auto it = varden.find(section + "/" + key);
    return it == varden.end() ? standard : it->second;
  }
};

TEST(InitSimulering, SettingsAreReadAgain) {
  Simulation s;
  ValjFall(s, 4);
  EXPECT_EQ(s.gAllSound, -1);
  EXPECT_EQ(s.gHRSound, 0);
  EXPECT_EQ(s.gAlarmSound, -1);
  EXPECT_EQ(s.gTryckEnhet, "kPa  ");

  Lager lager;
  lager.varden = {{"Sound/AllSound", "False"}, {"Sound/HRSound", "true"}, {"Sound/AlarmSound", "maybe"},
                  {"Pressure/Unit", "mmHg"}};
  InitSimulering(s, lager);
  EXPECT_EQ(s.gAllSound, 0);
  EXPECT_EQ(s.gHRSound, -1);
  EXPECT_EQ(s.gAlarmSound, -1);  // not a Boolean text: the default
  EXPECT_EQ(s.gTryckEnhet, "mmHg ");
  lager.varden = {{"Pressure/Unit", "percent"}};
  InitSimulering(s, lager);
  EXPECT_EQ(s.gTryckEnhet, "perce");
}

// A stored switch is true for "True" or any number but 0, false for "False" or 0; what is no
// truth value at all gives the key's default.
TEST(InitSimulering, StoredSwitchesReadAsTruthValues) {
  const struct {
    const char* text;
    int16_t medSant, medFalskt;  // the flag read with default true, with default false
  } fall[] = {
      {"True", -1, -1},  {"FALSE", 0, 0},   {" true ", -1, -1}, {"-1", -1, -1}, {"2", -1, -1},
      {"1", -1, -1},     {"0.5", -1, -1},   {"0", 0, 0},        {"0.0", 0, 0},  {"-0", 0, 0},
      {"maybe", -1, 0},  {"2x", -1, 0},     {"", -1, 0},        {"nan", -1, 0}, {"inf", -1, 0},
  };
  for (const auto& f : fall) {
    Lager lager;
    lager.varden = {{"Sound/HRSound", f.text}};
    EXPECT_EQ(LasFlagga(lager, "Sound", "HRSound", true), f.medSant) << f.text;
    EXPECT_EQ(LasFlagga(lager, "Sound", "HRSound", false), f.medFalskt) << f.text;
  }
}

// Whatever the previous patient left, the next one starts clean; what the case or the
// program's tables hold, and which windows are open, stays.
TEST(InitSimulering, ANewPatientStartsClean) {
  Simulation s;
  ValjFall(s, 18);
  // A long first session: drugs, fluids, bypass, record, trends, tilt, speed.
  s.gSimTid = 4000;
  s.gSimMinuter = 66.6f;
  s.gSimHastighet = 5;
  s.gLage = 4;
  s.gLageEffekt = 3;
  s.gPupillStorlek = 90;
  s.gLMCentral[7] = 3;
  s.gLMEffektKonc[50] = 1;
  s.gLMV1[7] = 12;
  s.gLMNamn[7] = "Drug";
  s.gPumpVolym[2] = 40;
  s.gPumpTakt[2] = 10;
  s.gDroppTakt[4] = 100;
  s.gDroppVatska[4] = 3;
  s.gAntalInfusioner = 3;
  s.gVatskaKvar[3] = 250;
  s.gVatskaNamn[3] = "Ringer";
  s.gVatskaKvar[45] = 7;  // beyond the bags a session empties
  s.gTrendHF[180] = 80;
  s.gTrendSBT[0] = -100;
  SkrivJournalRad(s, "first session");
  s.gGasAlveolar[2] = 1.1f;
  s.gGasVavnad3[5] = 40;
  s.gPoang = 300;
  s.gPoangRaknare[12] = 9;
  s.gHeparin = -1;
  s.gKanylerad = -1;
  s.gAortaKlammad = -1;
  s.gKardioplegiTill = 3900;
  s.gVenflon10 = 0;
  s.gVenflon14 = -1;
  s.gVenflon20 = -1;
  s.gPABallong = -1;
  s.gCVKInlagd = -1;
  s.gECCFlode = 3;
  s.gECCVenosOppning = 40;
  s.gIntuberad = -1;
  s.gOpSlut = 5000;
  s.gHandelseTid = 4500;
  s.gKirAktivitet = 0.5f;
  s.gMaxiMonitorOppen = -1;
  s.gECCOppen = -1;
  s.gTemperatur = 32;
  s.gVagusHandelse = 5;
  s.gECCVolymBalans = {0, 300, 200};

  s.gPatientNr = 4;
  PatData(s, 4);
  InitSimulering(s, TomtInstallningslager{});
  EXPECT_EQ(s.gSimTid, 0.0f);
  EXPECT_EQ(s.gSimMinuter, 0.0f);
  EXPECT_EQ(s.gSimHastighet, 1.0f);
  EXPECT_EQ(s.gLage, 0.0f);
  EXPECT_EQ(s.gLageEffekt, 0.0f);
  EXPECT_EQ(s.gPupillStorlek, 150.0f);
  EXPECT_EQ(s.gLMCentral[7], 0.0f);
  EXPECT_EQ(s.gLMEffektKonc[50], 0.0f);
  EXPECT_EQ(s.gPumpVolym[2], 0.0f);
  EXPECT_EQ(s.gDroppTakt[4], 0);
  EXPECT_EQ(s.gDroppVatska[4], 0);
  EXPECT_EQ(s.gAntalInfusioner, 0);
  EXPECT_EQ(s.gVatskaKvar[3], 0.0f);
  EXPECT_EQ(s.gVatskaNamn[3], std::string(20, ' '));
  EXPECT_EQ(s.gTrendHF[180], 0);
  EXPECT_EQ(s.gTrendSBT[0], 0);
  EXPECT_EQ(s.gJournalAntal, 0);
  EXPECT_EQ(s.gJournalRader[1], std::string(90, ' '));
  EXPECT_EQ(s.gGasAlveolar[2], 0.0f);
  EXPECT_EQ(s.gGasVavnad3[5], 0.0f);
  EXPECT_EQ(s.gPoang, 0);
  EXPECT_EQ(s.gPoangRaknare[12], 0);
  EXPECT_EQ(s.gHeparin, 0);
  EXPECT_EQ(s.gAortaKlammad, 0);
  EXPECT_EQ(s.gKardioplegiTill, 0);
  EXPECT_EQ(s.gIntuberad, 0);
  EXPECT_EQ(s.gVenflon10, -1);
  EXPECT_EQ(s.gECCVenosOppning, 100.0f);
  EXPECT_EQ(s.gOpSlut, 0.0f);
  EXPECT_EQ(s.gHandelseTid, 0.0f);
  EXPECT_EQ(s.gKirAktivitet, 0.0f);
  EXPECT_EQ(s.gTemperatur, 37.0f);
  EXPECT_EQ(s.gVagusHandelse, 1.0f);
  EXPECT_EQ(s.gECCVolymBalans[1], 0.0f);
  EXPECT_EQ(s.gECCVolymBalans[2], 0.0f);
  // No cannulation, cannula or wedged balloon of the last patient carries over.
  EXPECT_EQ(s.gKanylerad, 0);
  EXPECT_EQ(s.gVenflon14, 0);
  EXPECT_EQ(s.gVenflon20, 0);
  EXPECT_EQ(s.gPABallong, 0);

  // Left alone: bags past the 40th, pump settings, drug tables, the catheter and the
  // machine's flow (the equipment choice sets them), open windows.
  EXPECT_EQ(s.gVatskaKvar[45], 7.0f);
  EXPECT_EQ(s.gPumpTakt[2], 10.0f);
  EXPECT_EQ(s.gLMV1[7], 12.0f);
  EXPECT_EQ(s.gLMNamn[7], "Drug");
  EXPECT_EQ(s.gCVKInlagd, -1);
  EXPECT_EQ(s.gECCFlode, 3.0f);
  EXPECT_EQ(s.gMaxiMonitorOppen, -1);
  EXPECT_EQ(s.gECCOppen, -1);
  EXPECT_EQ(s.gPatientNr, 4);
  EXPECT_EQ(s.gVikt, 76.0f);
}

}  // namespace
}  // namespace qv
