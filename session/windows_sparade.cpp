#include "session/windows_sparade.h"

#include <QAction>
#include <QMdiSubWindow>

#include <algorithm>

#include "common/twips.h"
#include "drugs/drips.h"
#include "drugs/ui/pump_window.h"
#include "engine/simulation.h"
#include "equipment/anaesthetic_machine.h"
#include "equipment/ui/def_window.h"
#include "equipment/ui/ecc_window.h"
#include "equipment/ui/resp_window.h"
#include "record/ui/journal_window.h"
#include "record/ui/saved_sim_dialogs.h"
#include "session/main_window.h"
#include "session/program.h"
#include "session/road.h"
#include "session/session_flow.h"
#include "session/settings_store.h"
#include "session/theatre_view.h"
#include "session/windows.h"
#include "views/ansikte_fonster.h"
#include "views/maxi_monitor.h"
#include "views/mini_monitor.h"
#include "views/teaching/farmakologi.h"
#include "views/teaching/fysiologi.h"
#include "session/teaching_windows.h"

namespace qv {

namespace {

int32_t Flagga(bool pa) { return pa ? -1 : 0; }

// The frame that holds window f, null when it is not loaded.
QMdiSubWindow* RamFor(Program& p, Fonster f) {
  const LaddadeFonster l = Laddade(p);
  switch (f) {
    case Fonster::JournalBlad: return Ram(l.journal);
    case Fonster::Patient: return Teatervy(p) ? Ram(Teatervy(p)) : nullptr;
    case Fonster::Ansikte: return Ram(l.ansikte);
    case Fonster::DEF: return Ram(l.def);
    case Fonster::MiniMonitor: return Ram(l.mini);
    case Fonster::ECC: return Ram(l.ecc);
    case Fonster::Fysiologi: return FysiologiFonster(p) ? Ram(FysiologiFonster(p)) : nullptr;
    case Fonster::MaxiMonitor: return Ram(l.maxi);
    case Fonster::RESP: return Ram(l.resp);
    case Fonster::Farmakologi: return FarmakologiFonster(p) ? Ram(FarmakologiFonster(p)) : nullptr;
    case Fonster::LMInf1: case Fonster::LMInf2: case Fonster::LMInf3: case Fonster::LMInf4:
      return Ram(l.pump[PumpAvFonster(f)]);
    case Fonster::PoangForm: return Utvardering(p) ? Ram(Utvardering(p)) : nullptr;
  }
  return nullptr;
}

}  // namespace

void ProgrammetsFonsterAvlasare::Avlas(Fonster f, FonsterPost& post) const {
  Program& p = p_;
  if (QMdiSubWindow* ram = RamFor(p, f)) {
    post.tillstand = ram->isMinimized() ? 1 : ram->isMaximized() ? 2 : 0;
    post.vanster = TwipsFromPx(ram->x());
    post.topp = TwipsFromPx(ram->y());
  }
  auto slot = [&post](int n) -> int32_t& { return post.slot[static_cast<std::size_t>(n)]; };
  const LaddadeFonster l = Laddade(p);
  const Simulation& s = p.sim;
  switch (f) {
    case Fonster::JournalBlad:
      if (l.journal) {
        const int m = l.journal->Tidsskala();
        slot(0) = Flagga(m == 30);
        slot(1) = Flagga(m == 60);
        slot(2) = Flagga(m == 120);
      }
      break;
    case Fonster::Patient:
      LasPatientKontroller(s, post);
      break;
    case Fonster::DEF:
      if (l.def) slot(2) = l.def->Energi();
      break;
    case Fonster::Fysiologi:
      if (Fysiologi* w = FysiologiFonster(p)) slot(0) = w->Flik();
      break;
    case Fonster::MaxiMonitor:
      if (l.maxi) {
        slot(0) = Flagga(l.maxi->Hjartljud());
        slot(1) = l.maxi->ValdFlik();
        slot(2) = Flagga(l.maxi->LarmLjudPa());
        slot(3) = Flagga(l.maxi->VisaGranser());
      }
      break;
    case Fonster::RESP:
      LasRESPKontroller(s, post);
      break;
    case Fonster::LMInf1: case Fonster::LMInf2: case Fonster::LMInf3: case Fonster::LMInf4:
      if (PumpWindow* w = l.pump[PumpAvFonster(f)]) {
        slot(0) = w->Kontroll().valdRad;
        slot(1) = Flagga(w->Kontroll().startNere);
        slot(2) = Flagga(!w->Kontroll().startNere);
      }
      break;
    default:
      break;
  }
}

void ProgrammetsFonsterAterstallare::Oppna(Fonster f, int16_t tillstand, int16_t vanster, int16_t topp) {
  Program& p = p_;
  switch (f) {
    case Fonster::JournalBlad: OppnaJournal(p); break;
    case Fonster::Patient: OppnaPatient(p); break;
    case Fonster::Ansikte: OppnaAnsikte(p); break;
    case Fonster::DEF: OppnaDEF(p); break;
    case Fonster::MiniMonitor: OppnaMiniMonitor(p); break;
    case Fonster::ECC: OppnaECC(p); break;
    case Fonster::Fysiologi: VisaFysiologi(p); break;
    case Fonster::MaxiMonitor: OppnaMaxiMonitor(p); break;
    case Fonster::RESP: OppnaRESP(p); break;
    case Fonster::Farmakologi: VisaFarmakologi(p); break;
    case Fonster::LMInf1: case Fonster::LMInf2: case Fonster::LMInf3: case Fonster::LMInf4:
      OppnaPump(p, PumpAvFonster(f));
      break;
    case Fonster::PoangForm:
      // The evaluation is asked for again from its menu; nothing is left that counts as open.
      p.sim.gPoangFormOppen = 0;
      return;
  }
  QMdiSubWindow* ram = RamFor(p, f);
  if (!ram) return;
  ram->show();
  if (QWidget* w = ram->widget()) w->show();
  if (tillstand == 1) {
    ram->showMinimized();
  } else if (tillstand == 2) {
    ram->showMaximized();
  } else {
    ram->showNormal();
    // A place saved on a larger screen may lie past this theatre's edge: the window moves in
    // until it is whole, as the equipment choice's tiling keeps it on a small screen.
    ram->move(Px(vanster), Px(topp));
    MDIOpSal::HallInomYtan(ram);
  }
}

void ProgrammetsFonsterAterstallare::SattKontroller(Fonster f, const FonsterPost& post) {
  Program& p = p_;
  auto slot = [&post](int n) { return post.slot[static_cast<std::size_t>(n)]; };
  const LaddadeFonster l = Laddade(p);
  switch (f) {
    case Fonster::JournalBlad:
      if (l.journal)
        l.journal->SattTidsskala(slot(0) == -1 ? 30 : slot(1) == -1 ? 60 : slot(2) == -1 ? 120 : 180);
      break;
    case Fonster::Patient:
      if (PatientVy* vy = Teatervy(p)) vy->SattLage(slot(0) == -1 ? 2 : slot(1) == -1 ? 3 : 1);
      break;
    case Fonster::DEF:
      if (l.def) {
        l.def->SattSynk(slot(0) == -1);
        l.def->SattFrys(slot(1) == -1);
        l.def->SattEnergi(slot(2));
      }
      break;
    case Fonster::Fysiologi:
      if (Fysiologi* w = FysiologiFonster(p)) w->ValjFlik(std::clamp<int>(slot(0), 1, 8));
      break;
    case Fonster::MaxiMonitor:
      if (l.maxi) {
        l.maxi->SattHjartljud(slot(0) == -1);
        l.maxi->ValjFlik(std::clamp<int>(slot(1), 1, 5));
        l.maxi->SattLarmLjudPa(slot(2) == -1);
        l.maxi->SattVisaGranser(slot(3) == -1);
      }
      break;
    case Fonster::RESP:
      if (l.resp) l.resp->Kontroll().SattKontroller(post);
      break;
    case Fonster::LMInf1: case Fonster::LMInf2: case Fonster::LMInf3: case Fonster::LMInf4:
      if (PumpWindow* w = l.pump[PumpAvFonster(f)]) {
        w->Kontroll().ValjLakemedel(slot(0));
        if (slot(1) == -1) w->Kontroll().Start();
      }
      break;
    default:
      break;
  }
}

void ProgrammetsFonsterAterstallare::Visa(Fonster f) {
  Program& p = p_;
  const LaddadeFonster l = Laddade(p);
  // The restored controls may have made the window larger (the machine's tab): it stays whole.
  MDIOpSal::HallInomYtan(RamFor(p, f));
  switch (f) {
    case Fonster::Patient:
      for (int d = 1; d <= 4; ++d) VisaDroppPaPatient(p.sim, d);
      if (PatientVy* vy = Teatervy(p)) vy->Refresh();
      break;
    case Fonster::Ansikte:
      if (l.ansikte) l.ansikte->OgonKontroll();
      break;
    case Fonster::ECC:
      if (l.ecc) l.ecc->VisaAterstallt();
      break;
    case Fonster::RESP:
      if (l.resp) {
        l.resp->Kontroll().AterstallFloden();
        l.resp->Visa();
      }
      break;
    case Fonster::LMInf1: case Fonster::LMInf2: case Fonster::LMInf3: case Fonster::LMInf4:
      if (PumpWindow* w = l.pump[PumpAvFonster(f)]) {
        w->Kontroll().VisaAterstallt();
        w->Visa();
        if (QAction* a = p.fonster->Post(QString("Pump%1").arg(PumpAvFonster(f))))
          a->setText(QString::fromStdString(w->Kontroll().menyText));
      }
      break;
    default:
      break;
  }
}

void InstalleraSparade(Program& p) {
  SessionKrokar& k = p.flode->krokar;
  auto sparfil = [&p] { return (AnvandarDir(p) + "/" + kSparfilNamn).toStdString(); };
  k.visaSparaForm = [&p, sparfil] {
    const ProgrammetsFonsterAvlasare fonster(p);
    SparaForm d(p.sim, sparfil(), p.dataDir.toStdString(), &fonster, *p.fragor, p.fonster.get());
    d.exec();
  };
  k.visaOppnaForm = [&p, sparfil] {
    ProgrammetsFonsterAterstallare fonster(p);
    OpenForm d(p.sim, sparfil(), *p.inst, &fonster, *p.fragor, p.fonster.get());
    d.exec();
  };
}

}  // namespace qv
