#include "session/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QLayout>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QTime>
#include <QTimer>
#include <QUrl>

#include <algorithm>

#include "common/text.h"
#include "common/twips.h"
#include "drugs/bolus.h"
#include "engine/cases.h"
#include "engine/simulation.h"
#include "engine/journal.h"
#include "session/boxes.h"
#include "session/help_window.h"
#include "session/message_window.h"
#include "session/pause_window.h"
#include "session/picture.h"
#include "session/settings_store.h"
#include "session/sound.h"
#include "views/trace_view.h"

namespace qv {

namespace {

// The maker's pages, opened by the Help menu (fixed addresses of this installation).
constexpr const char* kHemsida = "https://quorvane.example.org/";
constexpr const char* kUppdatering = "https://quorvane.example.org/download/";

// Items of the Program menu that stay usable while no session runs.
bool UtanSession(const QString& post) {
  return post == "MenyNySimulering" || post == "OpenSimulering" || post == "MenyInställningar" ||
         post == "AvslutaProgram";
}

bool Lakemedelsmeny(const QString& topp) { return topp == "LäkemedelBolus" || topp == "LäkemedelInfusion"; }

bool FastStorlek(const QWidget* w) { return w->minimumSize() == w->maximumSize(); }

// Keeps a child window's frame in step with the window inside it. The frame takes the window's
// icon each time it changes (the monitor's alarm icon blinks there), and a window of fixed size
// that changes its size (the machine's ICU tab) takes its frame along and stays in the theatre.
class RamFoljer : public QObject {
 public:
  RamFoljer(QMdiSubWindow* ram, QWidget* w) : QObject(ram), ram_(ram) { w->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* w = static_cast<QWidget*>(o);
    // (the frame's own change comes back to the window inside it: it is not followed again)
    if (e->type() == QEvent::WindowIconChange && !foljer_ && ram_->windowIcon().cacheKey() != w->windowIcon().cacheKey()) {
      foljer_ = true;
      ram_->setWindowIcon(w->windowIcon());
      foljer_ = false;
    }
    if (e->type() == QEvent::Resize && FastStorlek(w)) {
      const QMargins m = ram_->contentsMargins();
      const QSize behov = w->size().grownBy(m);
      if (ram_->size() != behov) {
        if (FastStorlek(ram_)) ram_->setFixedSize(behov);
        else ram_->resize(behov);
      }
      MDIOpSal::HallInomYtan(ram_);
    }
    return false;
  }

 private:
  QMdiSubWindow* ram_;
  bool foljer_ = false;
};

// A modal dialog that a window manager minimises anyway (some give every dialog the button) comes
// straight back, with the main window: a minimised modal dialog would leave the whole program
// blocked and out of sight.
class ModalVakt : public QObject {
 public:
  explicit ModalVakt(QWidget* huvud) : QObject(huvud), huvud_(huvud) { qApp->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::WindowStateChange || !o->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(o);
    if (!w->isWindow() || !w->isMinimized()) return false;
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || (w != modal && w != huvud_)) return false;
    QTimer::singleShot(0, this, [this, m = QPointer<QWidget>(modal)] {
      if (huvud_->isMinimized()) huvud_->showMaximized();
      if (m && m->isMinimized()) {
        m->showNormal();
        m->raise();
        m->activateWindow();
      }
    });
    return false;
  }

 private:
  QWidget* huvud_;
};

}  // namespace

// ---- client area ----

void OpSalYta::SattBakgrund(const QPixmap& bild) {
  bild_ = bild;
  viewport()->update();
}

void OpSalYta::paintEvent(QPaintEvent* e) {
  QMdiArea::paintEvent(e);
  if (bild_.isNull()) return;
  // The picture covers the whole area, keeping its proportions, centred.
  QPainter p(viewport());
  const QSize area = viewport()->size();
  const QSize s = bild_.size().scaled(area, Qt::KeepAspectRatioByExpanding);
  p.drawPixmap(QRect(QPoint((area.width() - s.width()) / 2, (area.height() - s.height()) / 2), s), bild_);
}

// ---- window ----

MDIOpSal::MDIOpSal(Simulation& s, QString dataDir, Rutor& rutor, QWidget* parent)
    : QMainWindow(parent), s_(s), dir_(std::move(dataDir)), rutor_(rutor) {
  setObjectName("MDIOpSal");
  yta_ = new OpSalYta(this);
  yta_->setBackground(QColor(0x40, 0x50, 0x60));
  setCentralWidget(yta_);
  resize(Px(11880), Px(8310));
  if (const QScreen* sc = screen()) {
    const QRect r = sc->availableGeometry();
    move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
  }
  oppna_ = [](const QUrl& u) { return QDesktopServices::openUrl(u); };
  new ModalVakt(this);
  // The frame clock of the sweeping pictures in the theatre's windows (the monitor, the
  // defibrillator): while they sweep it paints this window once a frame.
  new SvepKlocka(this);
  ByggMenyer();
}

MDIOpSal::~MDIOpSal() = default;

QAction* MDIOpSal::NyPost(QMenu* meny, const char* namn, const QKeySequence& tangent) {
  QAction* a = meny->addAction(QString::fromUtf8(namn));
  a->setObjectName(QString::fromUtf8(namn));
  if (!tangent.isEmpty()) {
    a->setShortcut(tangent);
    a->setShortcutContext(Qt::ApplicationShortcut);
  }
  Koppla(a, meny->property("topp").toString());
  return a;
}

void MDIOpSal::Koppla(QAction* a, const QString& topp) {
  const QString n = a->objectName();
  poster_[n] = a;
  toppFor_[n] = topp;
  connect(a, &QAction::triggered, this, [this, n] {
    if (!Aktiv(n)) return;  // a shortcut must not reach a disabled item's action
    const auto it = handling_.find(n);
    if (it != handling_.end() && it->second) it->second();
  });
}

QMenu* MDIOpSal::NyMeny(QMenu* over, const char* namn) {
  QMenu* m = over ? over->addMenu(QString::fromUtf8(namn)) : new QMenu(QString::fromUtf8(namn), this);
  m->setObjectName(QString::fromUtf8(namn));
  m->menuAction()->setObjectName(QString::fromUtf8(namn));
  m->setProperty("topp", over ? over->property("topp") : QVariant(m->objectName()));
  if (over) poster_[m->objectName()] = m->menuAction();
  return m;
}

QAction* MDIOpSal::NyToppPost(const char* namn, QMenu* meny) {
  QAction* a = nullptr;
  if (meny) {
    a = menuBar()->addMenu(meny);
  } else {
    a = menuBar()->addAction(QString::fromUtf8(namn));
    a->setObjectName(QString::fromUtf8(namn));
    Koppla(a, a->objectName());
  }
  a->setObjectName(QString::fromUtf8(namn));
  topp_.push_back(a);
  return a;
}

void MDIOpSal::ByggMenyer() {
  QMenu* program = NyMeny(nullptr, "Program");
  NyPost(program, "MenyNySimulering");
  NyPost(program, "OpenSimulering");
  NyPost(program, "Sparasimulering");
  program->addSeparator();
  NyPost(program, "Paus", QKeySequence(Qt::Key_F2));
  NyPost(program, "Fortsätt", QKeySequence(Qt::Key_F3));
  NyPost(program, "Utvärdering", QKeySequence(Qt::Key_F4));
  program->addSeparator();
  NyPost(program, "MenyInställningar");
  program->addSeparator();
  NyPost(program, "AvslutaProgram", QKeySequence(Qt::Key_F12));
  NyToppPost("Program", program);

  QMenu* bolus = NyMeny(nullptr, "LäkemedelBolus");
  std::vector<QMenu*> grupper;
  for (const LMMenyGrupp& g : kLMMenyGrupper) grupper.push_back(NyMeny(bolus, g.meny));
  for (const LMMenyPost& post : kLMMeny) {
    QMenu* grupp = grupper[static_cast<std::size_t>(post.grupp)];
    if (std::string_view(post.meny) == "Zofran") {
      // The dextran hapten and the buffer stand between Dridol and Zofran.
      NyPost(grupp, "Promiten");
      NyPost(grupp, "Tribonat");
    }
    NyPost(grupp, post.meny);
  }
  grupper.back()->addSeparator();
  for (const char* p : {"MenyHeparin", "MenyKardioplegi", "MenyProtamin"}) NyPost(grupper.back(), p);
  NyToppPost("LäkemedelBolus", bolus);

  QMenu* infusion = NyMeny(nullptr, "LäkemedelInfusion");
  for (const char* p : {"Pump1", "Pump2", "Pump3", "Pump4"}) NyPost(infusion, p);
  NyToppPost("LäkemedelInfusion", infusion);

  QMenu* patient = NyMeny(nullptr, "MenyPatient");
  NyPost(patient, "MenyOpsal");
  NyPost(patient, "MenyAnsikte");
  NyToppPost("MenyPatient", patient);

  QMenu* utr = NyMeny(nullptr, "Utrustning");
  NyPost(utr, "MenyAnestesiapparat2");
  utr->addSeparator();
  NyPost(utr, "MenyDEF");
  NyPost(utr, "MenyECC");
  utr->addSeparator();
  for (const char* p : {"MenyPVK", "MenyArtärkat", "MenyCVK", "MenyPAkateter", "MenyTEE"}) NyPost(utr, p);
  utr->addSeparator();
  kad_ = NyPost(utr, "MenyKAD");
  kad_->setCheckable(true);
  utr->addSeparator();
  NyPost(utr, "MenyMaxi");
  NyPost(utr, "MenyMini");
  NyToppPost("Utrustning", utr);

  NyToppPost("MenyLab", nullptr);
  NyToppPost("Journal", nullptr);

  QMenu* op = NyMeny(nullptr, "Operation");
  NyPost(op, "Starta");
  NyPost(op, "Optid");
  op->addSeparator();
  NyPost(op, "OmOp");
  NyToppPost("Operation", op);

  QMenu* vent = NyMeny(nullptr, "Ventilation");
  NyPost(vent, "MenyAnestesiapparat1");
  vent->addSeparator();
  NyPost(vent, "Intubation");
  NyPost(vent, "Extubation");
  NyToppPost("Ventilation", vent);

  NyToppPost("MenyFysiologi", nullptr);
  NyToppPost("MenyFarmakologi", nullptr);

  QMenu* hjalp = NyMeny(nullptr, "MenyHjälpRubrik");
  NyPost(hjalp, "MenyHjälp", QKeySequence(Qt::Key_F1));
  NyPost(hjalp, "MenyInstruktionsbok");
  NyPost(hjalp, "MenyHemsida");
  NyPost(hjalp, "MenyUppdatera");
  hjalp->addSeparator();
  NyPost(hjalp, "MenyOmProg");
  NyToppPost("MenyHjälpRubrik", hjalp);

  // The items this window carries out itself.
  SattHandling("MenyKAD", [this] { MenyKAD(); });
  SattHandling("MenyHjälp", [this] { VisaHjalp(0); });
  // The instruction is our own help page on using the simulator: no document outside the
  // program and no reader of it is needed.
  SattHandling("MenyInstruktionsbok", [this] { VisaInstruktion(); });
  SattHandling("MenyHemsida", [this] { OppnaEllerMeddela(QUrl(kHemsida), 691); });
  SattHandling("MenyUppdatera", [this] { OppnaEllerMeddela(QUrl(kUppdatering), 693); });
  UppdateraMenyer();
}

QUrl MDIOpSal::Hemsida() { return QUrl(kHemsida); }

void MDIOpSal::OppnaEllerMeddela(const QUrl& url, int felText) {
  if (!oppna_(url)) rutor_.Meddela(QString::fromStdString(s_.Text(1)), QString::fromStdString(s_.Text(felText)));
}

QString MDIOpSal::BakgrundFor(double b) {
  if (b < 1) return "Back1.gif";
  if (b < 2) return "Back2.gif";
  return "Back3.gif";
}

QString MDIOpSal::IntroFor(double m) {
  for (int i = 1; i <= 7; ++i)
    if (m < i) return QString("Intro%1.mid").arg(i);
  return "Intro8.mid";
}

void MDIOpSal::Ladda(const Installningar& inst, LjudTjanst& ljud) {
  setWindowTitle(QString::fromStdString(s_.Text(1)));
  inst.LasIn(s_);
  s_.slump.Seed(static_cast<uint32_t>(QTime::currentTime().msecsSinceStartOfDay()));
  const double b = s_.slump.Rnd() * 3;
  const double m = s_.slump.Rnd() * 8;
  if (s_.gAllSound != 0) ljud.SpelaIntro(IntroFor(m));
  yta_->SattBakgrund(LaddaBild(dir_, BakgrundFor(b), QSize(1600, 1000)));
  Menynamn();
}

void MDIOpSal::Texta(const char* namn, int text) {
  if (QAction* a = Post(QString::fromUtf8(namn))) a->setText(QString::fromStdString(s_.Text(text)));
}

void MDIOpSal::UppdateraMenynamn() {
  for (const LMMenyPost& post : kLMMeny) Post(QString::fromUtf8(post.meny))->setText(QString::fromStdString(LMMenyText(s_, post.lm)));
}

void MDIOpSal::Menynamn() {
  setWindowTitle(QString::fromStdString(s_.Text(1)));
  static constexpr std::pair<const char*, int> kTexter[] = {
      {"Program", 500},          {"MenyNySimulering", 501},     {"OpenSimulering", 503},
      {"Sparasimulering", 502},  {"Paus", 506},                 {"Fortsätt", 507},
      {"Utvärdering", 508},      {"MenyInställningar", 513},    {"AvslutaProgram", 514},
      {"LäkemedelBolus", 519},   {"Anestesi", 520},             {"Analgesi", 525},
      {"Muskelrelaxation", 530}, {"Antidoter", 538},            {"Cirkulation", 542},
      {"Diuretika", 548},        {"Övrigt", 551},               {"Promiten", 553},
      {"Tribonat", 554},         {"MenyHeparin", 563},          {"MenyKardioplegi", 561},
      {"MenyProtamin", 567},               {"LäkemedelInfusion", 570},
      {"Pump1", 571},            {"Pump2", 572},                {"Pump3", 573},
      {"Pump4", 574},            {"MenyPatient", 581},          {"MenyOpsal", 575},
      {"MenyAnsikte", 576},      {"Utrustning", 580},           {"MenyAnestesiapparat2", 621},
      {"MenyDEF", 583},          {"MenyECC", 577},              {"MenyPVK", 594},
      {"MenyArtärkat", 588},     {"MenyCVK", 589},              {"MenyPAkateter", 590},
      {"MenyTEE", 595},          {"MenyKAD", 587},              {"MenyMaxi", 593},
      {"MenyMini", 591},         {"MenyLab", 592},              {"Journal", 600},
      {"Operation", 610},        {"Starta", 611},               {"Optid", 612},
      {"OmOp", 613},             {"Ventilation", 620},          {"MenyAnestesiapparat1", 621},
      {"Intubation", 623},       {"Extubation", 624},           {"MenyFysiologi", 630},
      {"MenyFarmakologi", 637},  {"MenyHjälpRubrik", 504},      {"MenyHjälp", 504},
      {"MenyInstruktionsbok", 557}, {"MenyHemsida", 558},       {"MenyUppdatera", 692},
      {"MenyOmProg", 505},
  };
  for (const auto& [namn, text] : kTexter) Texta(namn, text);
  for (QAction* a : topp_) {
    if (QMenu* m = a->menu()) m->setTitle(a->text());
  }
  UppdateraMenynamn();
  toppPa_ = false;
  SattMenySynlighet();
  UppdateraMenyer();
}

void MDIOpSal::SattMenySynlighet() {
  const int nr = s_.gPatientNr;
  Post("Starta")->setVisible(nr != 6);
  Post("Optid")->setVisible(nr != 6);
  if (nr >= 1 && nr <= 20) {
    const bool hjartlung = FalletHarHjartlungmaskin(nr);
    for (const char* p : {"MenyECC", "MenyHeparin", "MenyKardioplegi", "MenyProtamin"})
      Post(QString::fromUtf8(p))->setVisible(hjartlung);
  }
}

void MDIOpSal::SattFas(Fas f) {
  fas_ = f;
  UppdateraMenyer();
}

void MDIOpSal::SattToppmenyerPa(bool pa) {
  toppPa_ = pa;
  UppdateraMenyer();
}

bool MDIOpSal::TillatetIFas(const QString& post, const QString& topp) const {
  switch (fas_) {
    case Fas::Uppstart:
    case Fas::Fallval:
    case Fas::Premedicinering:
    case Fas::Utrustningsval:
      return false;
    case Fas::IngenSession:
      // Nothing may start an engine on a finished patient.
      if (topp == "MenyHjälpRubrik") return true;
      return topp == "Program" && (post == topp || UtanSession(post));
    case Fas::Igang:
      return post != "Fortsätt";
    case Fas::Pausad:
      return !Lakemedelsmeny(topp) && post != "Paus";
  }
  return false;
}

bool MDIOpSal::Aktiv(const QString& namn) const {
  const auto t = toppFor_.find(namn);
  if (t == toppFor_.end()) return false;
  if (!toppPa_ || !TillatetIFas(namn, t->second) || !HarHandling(namn)) return false;
  if (namn == "Starta") return s_.MenyStartaAktiv != 0;
  if (namn == "Intubation") return s_.MenyIntubationAktiv != 0;
  if (namn == "Extubation") return s_.MenyExtubationAktiv != 0;
  return true;
}

void MDIOpSal::UppdateraMenyer() {
  // Called after every engine step, beat and breath: the items are gone through only when
  // something they follow has changed since the last time.
  const MenyLage nu{fas_, toppPa_, handlingsVersion_, s_.MenyStartaAktiv, s_.MenyIntubationAktiv,
                    s_.MenyExtubationAktiv};
  if (nu != menyLage_) {
    menyLage_ = nu;
    for (const auto& [namn, topp] : toppFor_) poster_.at(namn)->setEnabled(Aktiv(namn));
    for (QAction* a : topp_) {
      const QString n = a->objectName();
      if (!a->menu()) continue;  // single items follow their own state above
      a->setEnabled(toppPa_ && TillatetIFas(n, n));
    }
  }
  if (kad_) kad_->setChecked(s_.gKADInlagd != 0);
}

QAction* MDIOpSal::Post(const QString& namn) const {
  const auto it = poster_.find(namn);
  if (it != poster_.end()) return it->second;
  return Toppmeny(namn);
}

QAction* MDIOpSal::Toppmeny(const QString& namn) const {
  for (QAction* a : topp_)
    if (a->objectName() == namn) return a;
  return nullptr;
}

QString MDIOpSal::ToppFor(const QString& namn) const {
  const auto it = toppFor_.find(namn);
  return it == toppFor_.end() ? QString() : it->second;
}

QStringList MDIOpSal::Toppmenyer() const {
  QStringList out;
  for (QAction* a : topp_) out << a->objectName();
  return out;
}

void MDIOpSal::SattHandling(const QString& namn, std::function<void()> handling) {
  handling_[namn] = std::move(handling);
  ++handlingsVersion_;
  UppdateraMenyer();
}

bool MDIOpSal::HarHandling(const QString& namn) const {
  const auto it = handling_.find(namn);
  return it != handling_.end() && it->second;
}

void MDIOpSal::SattPausTitel(bool pausad) {
  QString t = QString::fromStdString(s_.Text(1));
  if (pausad) t += "   " + QString::fromStdString(s_.Text(1930));
  setWindowTitle(t);
}

// Urinary catheter with temperature probe: in or out, with its record line.
void MDIOpSal::MenyKAD() {
  s_.gKADInlagd = s_.gKADInlagd != 0 ? int16_t{0} : int16_t{-1};
  SkrivJournalRad(s_, s_.Text(1557) + s_.Text(s_.gKADInlagd != 0 ? 1567 : 1569));
  UppdateraMenyer();
}

// ---- child windows ----

QMdiSubWindow* MDIOpSal::LaggTill(QWidget* w, bool fast) {
  // A window laid out for one size has nothing to gain from maximising: its fixed contents
  // would sit in a corner of an empty theatre.
  if (w->layout()) w->layout()->activate();
  Qt::WindowFlags flaggor = Qt::SubWindow;
  if (fast) flaggor |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  else if (FastStorlek(w))
    flaggor |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
               Qt::WindowMinimizeButtonHint;
  QMdiSubWindow* ram = yta_->addSubWindow(w, flaggor);
  // Every frame is watched for the moves up the theatre's stack that could cover the message.
  ram->installEventFilter(this);
  if (fast) {
    ram->adjustSize();
    ram->setFixedSize(ram->size());
  }
  new RamFoljer(ram, w);
  return ram;
}

void MDIOpSal::HallInomYtan(QMdiSubWindow* ram) {
  QMdiArea* yta = ram ? ram->mdiArea() : nullptr;
  if (!yta || ram->isMaximized() || ram->isMinimized()) return;
  const QSize area = yta->viewport()->size();
  if (area.isEmpty()) return;
  const QRect g = ram->geometry();
  const int x = std::max(0, std::min(g.x(), area.width() - g.width()));
  const int y = std::max(0, std::min(g.y(), area.height() - g.height()));
  if (QPoint(x, y) != g.topLeft()) ram->move(x, y);
}

void MDIOpSal::Centrera(QMdiSubWindow* w) {
  // The area's own size: its viewport of a window just shown may not be laid out yet.
  if (layout()) layout()->activate();
  const QSize area = yta_->contentsRect().size();
  w->move(std::max(0, (area.width() - w->width()) / 2), std::max(0, (area.height() - w->height()) / 2));
}

Meddelande* MDIOpSal::MeddelandeFonster() const {
  return meddelandeRam_ ? qobject_cast<Meddelande*>(meddelandeRam_->widget()) : nullptr;
}

void MDIOpSal::VisaMeddelande(const QString& titel, const QString& text) {
  if (!meddelandeRam_) {
    auto* m = new Meddelande(QString::fromStdString(s_.Text(1203)));
    meddelandeRam_ = LaggTill(m, true);
    connect(m, &Meddelande::Ok, this, &MDIOpSal::MeddelandeOk);
    VisaIMeddelandet(titel, text, {});
    Centrera(meddelandeRam_);  // after the first show, which would place it itself
    bildTill_ = BildTill::Visat;
    return;
  }
  // The surgeon's line and the machine's stop a few seconds apart: each is read in turn.
  const bool upprepad = (meddelandeRam_->windowTitle() == titel && MeddelandeFonster()->Text() == text) ||
                        std::any_of(vantande_.begin(), vantande_.end(), [&](const VantandeMeddelande& v) {
                          return v.titel == titel && v.text == text;
                        });
  if (upprepad) {
    bildTill_ = BildTill::Ingen;
  } else {
    vantande_.push_back({titel, text, {}});
    bildTill_ = BildTill::Vantande;
    MeddelandeFonster()->SattVantande(VantandeMeddelanden());
  }
  meddelandeRam_->show();
  meddelandeRam_->raise();
}

void MDIOpSal::VisaIMeddelandet(const QString& titel, const QString& text, const QString& bild) {
  Meddelande* m = MeddelandeFonster();
  m->SattText(text);
  meddelandeRam_->setWindowTitle(titel);
  m->SattBild(bild.isEmpty() ? QPixmap() : MeddelandeBild(bild));
  m->SattVantande(VantandeMeddelanden());
  meddelandeRam_->show();
  meddelandeRam_->raise();
}

QPixmap MDIOpSal::MeddelandeBild(const QString& fil) const {
  return LaddaBild(dir_, fil, QSize(Px(3000), Px(3660)), true);
}

void MDIOpSal::SattMeddelandeBild(const QString& fil) {
  if (!meddelandeRam_) return;
  if (bildTill_ == BildTill::Visat) {
    MeddelandeFonster()->SattBild(MeddelandeBild(fil));
  } else if (bildTill_ == BildTill::Vantande && !vantande_.empty()) {
    vantande_.back().bild = fil;  // loaded when it comes up
  }
}

void MDIOpSal::MeddelandeOk() {
  if (vantande_.empty()) {
    StangMeddelande();
    return;
  }
  // The next one comes up where the trainee read the last, which may have been moved.
  const VantandeMeddelande nasta = vantande_.front();
  vantande_.pop_front();
  VisaIMeddelandet(nasta.titel, nasta.text, nasta.bild);
  bildTill_ = BildTill::Ingen;  // its picture came with it
}

void MDIOpSal::StangMeddelande() {
  vantande_.clear();
  bildTill_ = BildTill::Ingen;
  if (!meddelandeRam_) return;
  QMdiSubWindow* ram = meddelandeRam_;
  meddelandeRam_ = nullptr;
  LamnaFokus(ram);
  ram->hide();
  ram->deleteLater();  // the OK handler may still be running inside it
}

PausForm* MDIOpSal::PausFonster() const { return pausRam_ ? qobject_cast<PausForm*>(pausRam_->widget()) : nullptr; }

void MDIOpSal::VisaPaus(std::function<void()> fortsatt) {
  if (!pausRam_) {
    auto* p = new PausForm(LaddaBild(dir_, "Paus.svg", QSize(Px(2730), Px(2550))),
                           QString::fromStdString(s_.Text(8)));
    pausRam_ = LaggTill(p, true);
    pausRam_->setWindowTitle(QString::fromStdString(s_.Text(45)));
    connect(p, &PausForm::Fortsatt, this, [f = std::move(fortsatt)] { f(); });
    pausRam_->show();
    Centrera(pausRam_);
  }
  pausRam_->show();
  pausRam_->raise();
}

void MDIOpSal::LamnaFokus(QMdiSubWindow* ram) {
  if (!ram) return;
  const QList<QMdiSubWindow*> stapel = yta_->subWindowList(QMdiArea::StackingOrder);
  for (auto it = stapel.rbegin(); it != stapel.rend(); ++it) {
    QMdiSubWindow* fram = *it;
    if (fram == ram || !fram->isVisible() || fram->isMinimized()) continue;
    yta_->setActiveSubWindow(fram);
    // (already the active one, it keeps the focus where it had it)
    if (!fram->isAncestorOf(QApplication::focusWidget())) {
      QWidget* w = fram->widget() && fram->widget()->focusWidget() ? fram->widget()->focusWidget() : fram;
      w->setFocus(Qt::OtherFocusReason);
    }
    return;
  }
}

void MDIOpSal::StangPaus() {
  if (!pausRam_) return;
  QMdiSubWindow* ram = pausRam_;
  pausRam_ = nullptr;
  LamnaFokus(ram);
  ram->hide();
  ram->deleteLater();
}

void MDIOpSal::VisaHjalp(int kontext) {
  HjalpFonster& h = HjalpFonstret();
  if (kontext <= 0) {
    h.VisaInnehall();
  } else {
    h.VisaKontext(kontext);
  }
}

void MDIOpSal::VisaInstruktion() { HjalpFonstret().VisaInstruktion(); }

HjalpFonster& MDIOpSal::HjalpFonstret() {
  if (!hjalp_) {
    hjalp_ = new HjalpFonster(dir_, QString::fromStdString(s_.Text(72)), QString::fromStdString(s_.Text(75)), this);
  }
  // A modal dialog blocks every window but its own, and a window manager keeps it above the
  // main window's: a page asked for from one (the premedication's "?", the bolus dialog's drug
  // information) opens as that dialog's window, and goes back to the main window with it.
  QWidget* modal = QApplication::activeModalWidget();
  QWidget* agare = modal && modal != hjalp_ && !hjalp_->isAncestorOf(modal) ? modal : this;
  if (hjalp_->parentWidget() != agare) {
    hjalp_->setParent(agare, hjalp_->windowFlags());
    if (agare != this) agare->installEventFilter(this);
  }
  return *hjalp_;
}

bool MDIOpSal::eventFilter(QObject* o, QEvent* e) {
  // The message stays in front of every working window until it is answered: a click on
  // another window (its title, the heart-lung machine's arrows) or an opener that brings one
  // forward raises that frame, and the message goes back over it at once, or its OK button
  // would lie hidden under the window the trainee is working in. (It blocks nothing: the other
  // window keeps the focus and its clicks.) A window opened for the first time comes on top of
  // the stack without a raise: its showing counts as one. The pause window is no working
  // window: it comes over the message, whose OK waits under it until the session goes on.
  const bool uppat = e->type() == QEvent::ZOrderChange || e->type() == QEvent::Show;
  if (uppat && meddelandeRam_ && o != meddelandeRam_ && o != pausRam_ && meddelandeRam_->isVisible() &&
      qobject_cast<QMdiSubWindow*>(o))
    meddelandeRam_->raise();
  // The dialog that owned the help window closes: the page stays open, over the main window.
  if (e->type() == QEvent::Hide && hjalp_ && o == hjalp_->parentWidget() && o != this) {
    o->removeEventFilter(this);
    const bool synlig = hjalp_->isVisible();
    const QPoint plats = hjalp_->pos();
    hjalp_->setParent(this, hjalp_->windowFlags());
    hjalp_->move(plats);
    if (synlig) hjalp_->show();
  }
  return QMainWindow::eventFilter(o, e);
}

void HallInomSkarmen(QWidget* f) {
  if (!f || !f->isWindow() || !f->isVisible() || f->isMaximized() || f->isFullScreen() || f->isMinimized()) return;
  const QScreen* sc = f->screen();
  if (!sc) return;
  const QRect fri = sc->availableGeometry();
  const QRect ram = f->frameGeometry();
  if (fri.contains(ram)) return;
  // The frame around the window (title bar and edges), as the window manager draws it.
  const QMargins kant(f->geometry().left() - ram.left(), f->geometry().top() - ram.top(),
                      ram.right() - f->geometry().right(), ram.bottom() - f->geometry().bottom());
  const QSize storst = fri.size().shrunkBy(kant).expandedTo(f->minimumSize());
  const QSize ny = f->size().boundedTo(storst);
  if (ny != f->size()) f->resize(ny);
  const QSize helt = ny.grownBy(kant);
  const int x = std::max(fri.left(), std::min(ram.left(), fri.right() + 1 - helt.width()));
  const int y = std::max(fri.top(), std::min(ram.top(), fri.bottom() + 1 - helt.height()));
  if (QPoint(x, y) != ram.topLeft()) f->move(x, y);  // move() places the frame's corner
}

bool MDIOpSal::event(QEvent* e) {
  const bool r = QMainWindow::event(e);
  if (e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::Show ||
      e->type() == QEvent::WindowStateChange)
    HallInomSkarmen(this);
  return r;
}

void MDIOpSal::closeEvent(QCloseEvent* e) {
  if (slutar_ || (stangFraga_ && stangFraga_())) {
    e->accept();
  } else {
    e->ignore();
  }
}

}  // namespace qv
