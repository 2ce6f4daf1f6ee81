#pragma once
// The windows of a saved simulation without Qt: a save reads what each open window shows,
// and an opening loads each saved window's controller, sets its controls from the block as
// the trainee's hand would and shows the restored state. These are the controller calls the
// program's windows make when a record is opened (session/windows_sparade.cpp), so a record
// opened here comes back as it does on screen: the machine loads on Spontaneous and takes its
// saved controls, each pump chooses its drug and is started again, the heart-lung machine's
// window loads with a fresh reservoir, the defibrillator and the face start as their loads do.
#include <array>
#include <cstddef>
#include <memory>

#include "drugs/drips.h"
#include "drugs/pumps.h"
#include "engine/simulation.h"
#include "equipment/anaesthetic_machine.h"
#include "equipment/defib.h"
#include "equipment/ecc.h"
#include "logic/fake_dialogs.h"
#include "record/savedsim.h"

namespace qv::testing {

class Kontrollfonster : public FonsterAvlasare, public FonsterAterstallare {
 public:
  explicit Kontrollfonster(Simulation& s) : s_(s), apparat_(s, &rutor) {}

  test::SkriptadeFragor rutor;  // the machine's message boxes, answered and kept

  void Avlas(Fonster f, FonsterPost& p) const override {
    auto slot = [&p](int n) -> int32_t& { return p.slot[static_cast<std::size_t>(n)]; };
    switch (f) {
      case Fonster::Patient:
        LasPatientKontroller(s_, p);
        break;
      case Fonster::DEF:
        slot(2) = def_ ? def_->energi : kDefEnergiStart;
        break;
      case Fonster::RESP:
        LasRESPKontroller(s_, p);
        break;
      case Fonster::LMInf1: case Fonster::LMInf2: case Fonster::LMInf3: case Fonster::LMInf4: {
        // The drug list's row is the pump drug of the pump's drug and strength.
        const auto k = static_cast<std::size_t>(PumpAvFonster(f));
        slot(0) = -1;
        for (int r = 0; r < kAntalPumpLM; ++r) {
          const PumpLakemedel& lm = kPumpLakemedel[static_cast<std::size_t>(r)];
          if (lm.lm == s_.gPumpLM[k] && lm.konc == s_.gPumpKonc[k]) slot(0) = r;
        }
        const bool gar = s_.gPumpStartad[k] == 1;
        slot(1) = gar ? -1 : 0;
        slot(2) = gar ? 0 : -1;
        break;
      }
      default:
        break;
    }
  }

  void Oppna(Fonster f, int16_t, int16_t, int16_t) override {
    switch (f) {
      case Fonster::DEF: def_ = std::make_unique<DEFKontroll>(s_); break;
      case Fonster::ECC:
        ecc_ = std::make_unique<ECCKontroll>(s_);
        ecc_->Ladda();
        break;
      case Fonster::RESP: apparat_.Load(); break;
      case Fonster::LMInf1: case Fonster::LMInf2: case Fonster::LMInf3: case Fonster::LMInf4: {
        const int k = PumpAvFonster(f);
        pumpar_[static_cast<std::size_t>(k)] = std::make_unique<PumpFonster>(s_, k);
        pumpar_[static_cast<std::size_t>(k)]->Oppna();
        break;
      }
      case Fonster::PoangForm: s_.gPoangFormOppen = 0; break;
      default: break;
    }
  }

  void SattKontroller(Fonster f, const FonsterPost& p) override {
    auto slot = [&p](int n) { return p.slot[static_cast<std::size_t>(n)]; };
    switch (f) {
      case Fonster::Patient:
        s_.gLage = slot(0) == -1 ? 4.0f : slot(1) == -1 ? -4.0f : 0.0f;
        break;
      case Fonster::DEF:
        def_->Synk(slot(0) == -1);
        def_->Frys(slot(1) == -1);
        def_->SattEnergi(slot(2));
        break;
      case Fonster::RESP: apparat_.SattKontroller(p); break;
      case Fonster::LMInf1: case Fonster::LMInf2: case Fonster::LMInf3: case Fonster::LMInf4: {
        PumpFonster& w = *pumpar_[static_cast<std::size_t>(PumpAvFonster(f))];
        w.ValjLakemedel(slot(0));
        if (slot(1) == -1) w.Start();
        break;
      }
      default:
        break;
    }
  }

  void Visa(Fonster f) override {
    switch (f) {
      case Fonster::Patient:
        for (int d = 1; d <= 4; ++d) VisaDroppPaPatient(s_, d);
        break;
      case Fonster::Ansikte: s_.gOgonkontroll = -1; break;
      case Fonster::ECC: ecc_->VisaInstallningar(); break;
      case Fonster::RESP: apparat_.AterstallFloden(); break;
      case Fonster::LMInf1: case Fonster::LMInf2: case Fonster::LMInf3: case Fonster::LMInf4:
        pumpar_[static_cast<std::size_t>(PumpAvFonster(f))]->VisaAterstallt();
        break;
      default:
        break;
    }
  }

 private:
  Simulation& s_;
  Anestesiapparat apparat_;
  std::unique_ptr<DEFKontroll> def_;
  std::unique_ptr<ECCKontroll> ecc_;
  std::array<std::unique_ptr<PumpFonster>, 5> pumpar_{};
};

}  // namespace qv::testing
