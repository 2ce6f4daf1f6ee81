#pragma once
// All sound of the simulator. Named effects share one player (a second effect replaces the
// first); the pulse tone, the breath sound and the alarm are loaded once and only restarted,
// because the pulse is asked for every beat. Everything depends on the switch gAllSound.
// Without an audio device, or when a file is missing, the service stays silent and says so
// once through `meddela`; it never raises a box, since most requests come from timers.
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class QSoundEffect;

namespace qv {

struct SettingsState;

class LjudTjanst : public QObject {
  Q_OBJECT
 public:
  LjudTjanst(SettingsState& st, QString dataDir, QObject* parent = nullptr);
  ~LjudTjanst() override;

  // The per-user folder: a sound the trainee chose ("Larm.wav") is copied there, and a bare
  // name is looked up there before the data folder.
  void SattAnvandarDir(QString dir) { anvandarDir_ = std::move(dir); }

  // Where the one notice about missing sound goes (the message window).
  void SattMeddelare(std::function<void(const QString&)> meddela) { meddela_ = std::move(meddela); }
  // The text of that notice.
  void SattTystText(QString text) { tystText_ = std::move(text); }
  // While held (the modal case choice and the windows after it are on the way), the notice
  // waits; released, it is shown then, over the session's windows, where it can be read.
  void HallMeddelande(bool halla);

  void SpelaLjud(const QString& fil);  // a named effect from the program folder
  void SpelaPuls();
  void SpelaAndning();
  void SpelaLarm();
  // The main window's intro tune "IntroN.mid": our own recording of the same base name.
  void SpelaIntro(const QString& fil);
  // A sound on a player of its own that does not ask gAllSound (the splash's welcome).
  void SpelaFristaende(const QString& fil);
  // Settings window: plays a chosen file once (only while sound is on), or makes a chosen
  // file the alarm sound (buffer 4) and plays it; gLarmFil is the settings window's to set.
  void TestaFil(const QString& sokvag);
  void NyttLarm(const QString& sokvag);

  // The holder is set up on the first request made with sound on.
  bool Laddad() const { return laddad_; }
  // True once the service knows it cannot play (no audio device).
  bool Tyst() const { return utanEnhet_; }
  // Every sound started since the program began, in order, by file name or "puls",
  // "resp", "larm"; what a trainee with working speakers would have heard.
  const QStringList& Spelade() const { return spelade_; }
  // The file the alarm buffer and the effects buffer were last given (empty: none found).
  const QString& LarmKalla() const { return kallor_[kLarm]; }
  const QString& EffektKalla() const { return kallor_[kEffekt]; }

 private:
  enum Buffert { kEffekt = 0, kPuls = 1, kAndning = 2, kLarm = 3, kIntro = 4, kFristaende = 5 };
  void Enhet();
  void Ladda();
  void Spela(Buffert b, const QString& logg);
  bool SattKalla(Buffert b, const QString& fil);
  QString Sokvag(const QString& fil) const;
  void MeddelaEnGang();

  SettingsState& st_;
  QString dir_;
  QString anvandarDir_;
  std::function<void(const QString&)> meddela_;
  QString tystText_;
  bool enhetKollad_ = false;
  bool laddad_ = false;
  bool utanEnhet_ = false;
  bool meddelat_ = false;
  bool halls_ = false;
  bool vantar_ = false;
  std::array<std::unique_ptr<QSoundEffect>, 6> spelare_;
  std::array<QString, 6> kallor_;
  QStringList spelade_;
};

}  // namespace qv
