#include "session/program.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

#include "common/files.h"
#include "common/text_numbers.h"
#include "engine/qt/engine_host.h"
#include "drugs/ui/message_fragor.h"
#include "engine/tables.h"
#include "record/drug_names.h"
#include "session/boxes.h"
#include "session/main_window.h"
#include "session/session_flow.h"
#include "session/settings_store.h"
#include "session/sound.h"
#include "session/splash.h"
#include "views/vy_uppdaterare.h"

#ifndef QV_VERSION
#define QV_VERSION "0.0.0"
#endif

namespace qv {

Program::Program() = default;
Program::~Program() {
  // The flow and the window refer to the engine host and the sound service: they go first.
  flode.reset();
  fragor.reset();
  // The dialogs the registry keeps are children of the main window: they go before it.
  fonsterregister.SlappDialoger();
  fonster.reset();
  vyer.reset();
  motor.reset();
  ljud.reset();
}

// Qt sends the window's frames to an X server through shared memory unless QT_XCB_NO_MITSHM
// is set, whatever its value. Measured side by side on servers that had already had a client
// (tools/cpu_share.sh), shared memory costs the program about as much at real time (within the
// runs' spread) and the server a quarter less, and at ten times real time less for both, so
// the program leaves Qt's default alone; a user's QT_XCB_NO_MITSHM=0 means what it says (shared
// memory on) and is removed before Qt reads it, any other value turns it off.
void PrepareDisplay() {
  if (qgetenv("QT_XCB_NO_MITSHM").trimmed() == "0") qunsetenv("QT_XCB_NO_MITSHM");
}

QString ProgramVersion() { return QStringLiteral(QV_VERSION); }

StartResultat Main(StartVal val) {
  auto steg = [&](const char* namn) {
    if (val.steg) val.steg(QString::fromLatin1(namn));
  };
  StartResultat r;
  auto p = std::make_unique<Program>();
  p->dataDir = QDir(val.dataDir).absolutePath();
  p->anvandarDir = val.anvandarDir;
  p->utanEgenMapp = val.utanEgenMapp;
  if (!val.rutor) p->egnaRutor = std::make_unique<QtRutor>();
  p->rutor = val.rutor ? val.rutor : p->egnaRutor.get();
  Simulation& s = p->sim;

  // The texts come first: every caption and message below is one of them.
  std::string err;
  const std::string tabell = FindFileNoCase(p->dataDir.toStdString(), "strings.tsv");
  // A table cut short or emptied would leave blank menus and buttons: every text the program
  // asks for must be there.
  if (val.dataDir.isEmpty() || tabell.empty() || !p->texter.load(tabell, &err) ||
      !p->texter.holdsAll(ProgramTextNumbers(), &err)) {
    r.fel = val.dataDir.isEmpty() ? QString("it found no data folder")
            : QString::fromStdString(tabell.empty() ? p->dataDir.toStdString() + "/strings.tsv: missing" : err);
    QString text = "The program cannot start: " + r.fel + ".";
    if (!val.dataSokt.isEmpty() && (val.dataDir.isEmpty() || tabell.empty())) text += "\n\n" + val.dataSokt;
    // Said where it was started from as well: a box may come up on no screen anyone looks at.
    std::fprintf(stderr, "Quorvane: %s\n", qPrintable(text));
    p->rutor->Visa("Quorvane", text, Knappar::Ok, Ikon::Fel, Svar::Ok);
    r.kod = 2;
    return r;
  }
  s.texter = &p->texter;

  // 1. Bare file names of the data folder resolve from here on.
  QDir::setCurrent(p->dataDir);
  // The program's own icon on every window frame.
  if (const std::string ikon = FindFileNoCase(p->dataDir.toStdString(), "Ikon.svg"); !ikon.empty())
    QGuiApplication::setWindowIcon(QIcon(QString::fromStdString(ikon)));
  // 2. Sound on, so that the splash can use it before any setting is read.
  s.gAllSound = -1;
  p->inst = val.installningsFil.isEmpty() ? std::make_unique<Installningar>()
                                          : std::make_unique<Installningar>(val.installningsFil);
  p->ljud = std::make_unique<LjudTjanst>(s, p->dataDir);
  p->ljud->SattAnvandarDir(val.anvandarDir);
  p->ljud->SattTystText(p->T(64));

  // 3. The splash, modal.
  steg("splash");
  if (val.visaIntro) {
    const IntroTexter texter{p->T(1), p->T(3), p->T(99) + " " + ProgramVersion(), p->T(4)};
    Intro1 intro(p->dataDir, texter, *p->ljud);
    intro.exec();
  }

  // 4. The drug table, the drug names and the gas table.
  steg("data");
  // The trainee's own drug names when they can be read; a damaged file of theirs is kept for
  // them to look at, and this run has the shipped names.
  std::string namnVarning;
  const std::string namnDir = StartNamnMapp(val.anvandarDir.toStdString(), &namnVarning);
  if (!LasFarmakologiData(s, p->dataDir.toStdString(), &err, namnDir)) {
    r.fel = QString::fromStdString(err);
    QString text = p->T(73) + r.fel;
    if (val.dataFranVariabel && !val.dataSokt.isEmpty()) text += "\n\n" + val.dataSokt;
    std::fprintf(stderr, "Quorvane: %s\n", qPrintable(text));
    p->rutor->Visa(p->T(1), text, Knappar::Ok, Ikon::Fel, Svar::Ok);
    r.kod = 3;
    return r;
  }

  // 5. The main window and its load step.
  steg("main window");
  p->motor = std::make_unique<EngineHost>(s);
  p->vyer = std::make_unique<VyUppdaterare>(s);
  p->vyer->Anslut(*p->motor);
  p->fonster = std::make_unique<MDIOpSal>(s, p->dataDir, *p->rutor);
  if (p->egnaRutor) p->egnaRutor->SattForalder(p->fonster.get());
  MDIOpSal* fonster = p->fonster.get();
  p->ljud->SattMeddelare([fonster, &s](const QString& text) {
    fonster->VisaMeddelande(QString::fromStdString(s.Text(1)), text);
  });
  if (p->egnaRutor) {
    p->fragor = std::make_unique<MessageBoxFragor>(fonster, [fonster](int kontext) { fonster->VisaHjalp(kontext); });
  } else {
    p->fragor = std::make_unique<RutorFragor>(*p->rutor);
  }
  // The intro tune may find no sound device: its notice waits until the case choice is done.
  p->ljud->HallMeddelande(true);
  p->fonster->Ladda(*p->inst, *p->ljud);
  // Without a window manager (a bare X server) a maximise request is never honoured: the
  // window takes the screen's free area itself first, so the theatre fills the screen either way.
  if (QScreen* skarm = QGuiApplication::primaryScreen()) p->fonster->setGeometry(skarm->availableGeometry());
  p->fonster->showMaximized();
  if (!namnVarning.empty()) p->rutor->Visa(p->T(1), QString::fromStdString(namnVarning), Knappar::Ok, Ikon::Information, Svar::Ok);

  p->flode = std::make_unique<SessionFlode>(s, *p->motor, *p->fonster, *p->rutor, *p->ljud, *p->inst);
  p->flode->SattAvslutare(val.avsluta ? val.avsluta : [fonster] {
    fonster->hide();
    QCoreApplication::exit(0);
  });
  if (val.installera) val.installera(*p);

  // 6. The case choice; 7. the menus become usable once it has returned (the flow).
  steg("case choice");
  p->flode->NySimulering();

  r.program = std::move(p);
  return r;
}

}  // namespace qv
