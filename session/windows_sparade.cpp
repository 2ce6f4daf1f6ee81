#include "session/windows_sparade.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

#include "common/dialogs.h"
#include "common/twips.h"
#include "drugs/drips.h"
#include "drugs/ui/pump_window.h"
#include "engine/simulation.h"
#include "equipment/anaesthetic_machine.h"
#include "equipment/ui/def_window.h"
#include "equipment/ui/ecc_window.h"
#include "equipment/ui/resp_window.h"
#include "record/ui/journal_window.h"
#include "record/ui/record_texts.h"
#include "record/ui/saved_sim_dialogs.h"
#include "session/main_window.h"
#include "session/program.h"
#include "session/road.h"
#include "session/session_flow.h"
#include "session/settings_store.h"
#include "session/theatre_view.h"
#include "session/window_layout.h"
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
    // until it is whole, until LaggUt has every window back to decide where they all go.
    ram->move(Px(vanster), Px(topp));
    MDIOpSal::HallInomYtan(ram);
    sparadePlatser_.emplace_back(f, QPoint(Px(vanster), Px(topp)));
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

void ProgrammetsFonsterAterstallare::LaggUt() {
  Program& p = p_;
  std::vector<QMdiSubWindow*> ramar;
  std::vector<Salsfonster> fonster;
  for (const auto& [f, plats] : sparadePlatser_) {
    QMdiSubWindow* ram = RamFor(p, f);
    if (!ram || !ram->isVisible() || ram->isMinimized() || ram->isMaximized()) continue;
    const Salsroll roll = f == Fonster::Patient ? Salsroll::Teater
                          : f == Fonster::Ansikte ? Salsroll::Ansikte
                          : f == Fonster::MaxiMonitor ? Salsroll::Monitor
                          : f == Fonster::RESP ? Salsroll::Maskin
                                                : Salsroll::Ovrig;
    ramar.push_back(ram);
    // A save from a larger screen brings back more windows than a laptop's theatre has room
    // for, and those beside the four cover the machine rather than the heart-lung machine's
    // controls: here the four keep only the monitor's read-outs and the face's eyes in view.
    fonster.push_back({roll, ram->size(), plats, roll == Salsroll::Maskin ? QRegion() : ISikte(p, ram)});
  }
  sparadePlatser_.clear();
  if (ramar.empty()) return;
  QMdiArea* yta = ramar.front()->mdiArea();
  const QSize sal = yta->viewport()->size();
  // Each stands where it was saved, moved in until whole as it was restored, unless the saved
  // places do not fit this theatre.
  if (!sal.isEmpty() && !SparadePlatserStar(sal, fonster)) {
    const std::vector<QPoint> platser = KakladePlatser(sal, fonster);
    for (std::size_t i = 0; i < ramar.size(); ++i) ramar[i]->move(platser[i]);
  }
  // As in the session, a window the trainee opened beside the four comes over them: the
  // windows come back in the record's order of blocks, which puts the anaesthetic machine last
  // and over the heart-lung machine's pump controls it was under. The last of them is the
  // active one and holds the focus (the theatre brings the window with the focus forward again
  // when a dialog over it closes); it is made so first, as the change of the active window
  // restacks the one before.
  std::vector<QMdiSubWindow*> ovriga;
  for (std::size_t i = 0; i < ramar.size(); ++i)
    if (fonster[i].roll == Salsroll::Ovrig) ovriga.push_back(ramar[i]);
  if (ovriga.empty()) return;
  yta->setActiveSubWindow(ovriga.back());
  ovriga.back()->widget()->setFocus();
  for (QMdiSubWindow* ram : ovriga) ram->raise();
}

void InstalleraSparade(Program& p) {
  SessionKrokar& k = p.flode->krokar;
  auto sparfil = [&p] { return (AnvandarDir(p) + "/" + kSparfilNamn).toStdString(); };
  k.visaSparaForm = [&p, sparfil] {
    // Without a home folder the folder would lie under "/": the cause is said, not that folder.
    if (!p.utanEgenMapp.empty()) {
      p.fragor->Notis(p.sim.Text(1), texter::MedOrsak(texter::kSparaMisslyckades, texter::UtanEgenMapp(p.utanEgenMapp)));
      return;
    }
    const ProgrammetsFonsterAvlasare fonster(p);
    SparaForm d(p.sim, sparfil(), p.dataDir.toStdString(), &fonster, *p.fragor, p.fonster.get());
    d.exec();
  };
  // The windows are laid out once the flow has shown the theatre view, which would otherwise
  // come over a window laid out beside it.
  auto fonster = std::make_shared<std::unique_ptr<ProgrammetsFonsterAterstallare>>();
  k.visaOppnaForm = [&p, sparfil, fonster] {
    *fonster = std::make_unique<ProgrammetsFonsterAterstallare>(p);
    OpenForm d(p.sim, sparfil(), *p.inst, fonster->get(), *p.fragor, p.fonster.get());
    d.exec();
  };
  k.ordnaOppnade = [fonster] {
    if (*fonster) (*fonster)->LaggUt();
    fonster->reset();
  };
}

}  // namespace qv
