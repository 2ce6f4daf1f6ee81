#pragma once
// The main window: the operating theatre inside which every view and dialog opens, with the
// menu bar through which the trainee reaches every window and action. Menu items are found
// by their object names ("Paus", "MenyMaxi", "Pentothal" ...). An item does something only
// once the session has given it a handler (SattHandling); one without is disabled.
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "session/help_window.h"
#include "session/phase.h"

namespace qv {

struct Simulation;
class Rutor;
class LjudTjanst;
class Installningar;
class Meddelande;
class PausForm;

// The client area: the MDI area with the background picture filling it.
class OpSalYta : public QMdiArea {
  Q_OBJECT
 public:
  using QMdiArea::QMdiArea;
  void SattBakgrund(const QPixmap& bild);
  const QPixmap& Bakgrund() const { return bild_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QPixmap bild_;
};

// Moves and, where it must, shrinks a top-level window whose frame passes the edge of its
// screen's free area back inside it; a maximised or full-screen window is left alone.
void HallInomSkarmen(QWidget* fonster);

class MDIOpSal : public QMainWindow {
  Q_OBJECT
 public:
  MDIOpSal(Simulation& s, QString dataDir, Rutor& rutor, QWidget* parent = nullptr);
  ~MDIOpSal() override;

  // The load step: caption, stored settings, random intro tune and background, menu captions.
  void Ladda(const Installningar& inst, LjudTjanst& ljud);
  // The random choices of the load step, from a value in [0, 3) and one in [0, 8).
  static QString BakgrundFor(double b);
  static QString IntroFor(double m);

  // Captions every menu item (drug items from the drug names), disables the twelve top-level
  // menus, then sets the case-dependent visibility.
  void Menynamn();
  // Captions the drug items again from the drug names (after a drug name change).
  void UppdateraMenynamn();
  // Start surgery, time remaining and the heart-lung machine items by the case number.
  void SattMenySynlighet();
  // Applies the session state, the handlers and the item flags to the menus.
  void UppdateraMenyer();
  // The menus follow the session's phase; the top-level menus are on (SattToppmenyerPa) once
  // start-up has passed the case choice.
  void SattFas(Fas f);
  Fas AktuellFas() const { return fas_; }
  void SattToppmenyerPa(bool pa);

  QAction* Post(const QString& namn) const;  // nullptr for an unknown name
  QAction* Toppmeny(const QString& namn) const;
  // The top-level menu an item belongs to.
  QString ToppFor(const QString& namn) const;
  QStringList Toppmenyer() const;
  void SattHandling(const QString& namn, std::function<void()> handling);
  bool HarHandling(const QString& namn) const;

  // Caption: the program's title, with "P A U S E" while paused.
  void SattPausTitel(bool pausad);

  OpSalYta* Yta() const { return yta_; }
  // Puts a widget into the theatre as a child window and returns its frame. Dialog-like
  // windows (`fast`) get a fixed size and no close, minimise or maximise button; a window of
  // fixed size gets no maximise button, and its frame follows its size and icon.
  QMdiSubWindow* LaggTill(QWidget* w, bool fast);
  // Moves a child window back inside the client area where it passes an edge (as far as it fits).
  static void HallInomYtan(QMdiSubWindow* ram);
  // Moves a child window to the middle of the client area.
  void Centrera(QMdiSubWindow* w);

  // Message window. A message never replaces or hides one the trainee has not answered: while
  // one shows, the next waits behind it and comes up in the same place at its OK, each until its
  // own OK. One that says what a shown or waiting one already says adds nothing. The picture
  // goes with the message given last.
  void VisaMeddelande(const QString& titel, const QString& text);
  void SattMeddelandeBild(const QString& fil);
  // Closes the window and drops the messages waiting (the end of a session).
  void StangMeddelande();
  // How many messages wait behind the one shown.
  int VantandeMeddelanden() const { return static_cast<int>(vantande_.size()); }
  Meddelande* MeddelandeFonster() const;
  QMdiSubWindow* MeddelandeRam() const { return meddelandeRam_; }

  // Pause window.
  void VisaPaus(std::function<void()> fortsatt);
  void StangPaus();

  // A frame about to hide (the pause window after Continue, the message after OK) first makes
  // the frame in front under it the active one, with the focus. Left to itself the focus would
  // pass on to the next widget in the focus chain, or stay where a dialog left it, in whichever
  // window that is (the theatre view, the record), and the theatre would bring that window
  // forward over the one the trainee was working in.
  void LamnaFokus(QMdiSubWindow* ram);
  PausForm* PausFonster() const;

  // Help window.
  void VisaHjalp(int kontext);  // 0: the contents
  void VisaInstruktion();       // the help page on using the simulator
  HjalpFonster* Hjalp() const { return hjalp_; }

  // How a fixed web address or the instruction document is handed to the shell; tests
  // replace it. Returns false when it could not be opened.
  void SattOppnare(std::function<bool(const QUrl&)> f) { oppna_ = std::move(f); }
  bool OppnaAdress(const QUrl& u) const { return oppna_ && oppna_(u); }
  // The maker's home page, as the Help menu and the about window open it.
  static QUrl Hemsida();
  // What closing the window asks; returns true when the program ends.
  void SattStangFraga(std::function<bool()> f) { stangFraga_ = std::move(f); }
  // The program is ending: the window closes without a question.
  void SattSlutar() { slutar_ = true; }

  QString DataDir() const { return dir_; }
  // "True" when the menu item may be used in the present state (for tests and reports).
  bool Aktiv(const QString& namn) const;

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool event(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // The help window, made on first use and owned by the modal dialog asking, if any.
  HjalpFonster& HjalpFonstret();
  QAction* NyPost(QMenu* meny, const char* namn, const QKeySequence& tangent = {});
  void Koppla(QAction* a, const QString& topp);
  QMenu* NyMeny(QMenu* over, const char* namn);
  QAction* NyToppPost(const char* namn, QMenu* meny);
  void ByggMenyer();
  void MenyKAD();
  void OppnaEllerMeddela(const QUrl& url, int felText);
  bool TillatetIFas(const QString& post, const QString& topp) const;
  void Texta(const char* namn, int text);

  Simulation& s_;
  QString dir_;
  Rutor& rutor_;
  OpSalYta* yta_;
  std::map<QString, QAction*> poster_;
  std::map<QString, QString> toppFor_;  // item -> its top-level menu
  std::vector<QAction*> topp_;
  std::map<QString, std::function<void()>> handling_;
  Fas fas_ = Fas::Uppstart;
  bool toppPa_ = false;
  // What the items' enabled states were last worked out from.
  struct MenyLage {
    Fas fas = Fas::Uppstart;
    bool toppPa = false;
    std::size_t handlingar = 0;
    int16_t starta = 0, intubation = 0, extubation = 0;
    bool operator==(const MenyLage&) const = default;
  };
  std::optional<MenyLage> menyLage_;
  std::size_t handlingsVersion_ = 0;
  QAction* kad_ = nullptr;
  QPointer<QMdiSubWindow> meddelandeRam_;
  struct VantandeMeddelande {
    QString titel, text, bild;
  };
  // The messages behind the one shown, oldest first.
  std::deque<VantandeMeddelande> vantande_;
  // Where the next picture goes: the message shown, the last one waiting, or none (a repeat).
  enum class BildTill { Visat, Vantande, Ingen } bildTill_ = BildTill::Ingen;
  void MeddelandeOk();
  QPixmap MeddelandeBild(const QString& fil) const;
  void VisaIMeddelandet(const QString& titel, const QString& text, const QString& bild);
  QPointer<QMdiSubWindow> pausRam_;
  QPointer<HjalpFonster> hjalp_;
  std::function<bool(const QUrl&)> oppna_;
  std::function<bool()> stangFraga_;
  bool slutar_ = false;
};

}  // namespace qv
