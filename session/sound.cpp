#include "session/sound.h"

#include <QDir>
#include <QFileInfo>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include "common/files.h"
#include "engine/state/settings.h"

namespace qv {

LjudTjanst::LjudTjanst(SettingsState& st, QString dataDir, QObject* parent)
    : QObject(parent), st_(st), dir_(std::move(dataDir)) {}

LjudTjanst::~LjudTjanst() = default;

QString LjudTjanst::Sokvag(const QString& namn) const {
  // A name read back from a saved simulation carries the blanks that fill its field; like the
  // file systems the program was made for, a name's trailing blanks are not part of it.
  QString fil = namn;
  while (fil.endsWith(' ')) fil.chop(1);
  if (QFileInfo(fil).isAbsolute()) return QFileInfo::exists(fil) ? fil : QString();
  // What the trainee chose lives in the per-user folder; the shipped sound is the default.
  if (!anvandarDir_.isEmpty())
    if (const std::string egen = FindFileNoCase(anvandarDir_.toStdString(), fil.toStdString()); !egen.empty())
      return QString::fromStdString(egen);
  return QString::fromStdString(FindFileNoCase(dir_.toStdString(), fil.toStdString()));
}

void LjudTjanst::MeddelaEnGang() {
  // Before the main window exists there is nowhere to say it; the next failure says it then.
  if (meddelat_ || !meddela_) return;
  if (halls_) {
    vantar_ = true;
    return;
  }
  meddelat_ = true;
  meddela_(tystText_);
}

void LjudTjanst::HallMeddelande(bool halla) {
  halls_ = halla;
  if (halla || !vantar_) return;
  vantar_ = false;
  MeddelaEnGang();
}

// Looks for an audio device once and sets up the players on it.
void LjudTjanst::Enhet() {
  if (enhetKollad_) return;
  enhetKollad_ = true;
  utanEnhet_ = QMediaDevices::audioOutputs().isEmpty();
  if (!utanEnhet_) {
    const QAudioDevice enhet = QMediaDevices::defaultAudioOutput();
    for (auto& p : spelare_) {
      p = std::make_unique<QSoundEffect>(enhet);
      connect(p.get(), &QSoundEffect::statusChanged, this, [this, q = p.get()] {
        if (q->status() == QSoundEffect::Error) MeddelaEnGang();
      });
    }
  }
}

// The holder's set-up on first use: the three repeating sounds are loaded once.
void LjudTjanst::Ladda() {
  if (laddad_) return;
  laddad_ = true;
  Enhet();
  SattKalla(kPuls, "puls.wav");
  SattKalla(kAndning, "resp.wav");
  SattKalla(kLarm, "Larm.wav");
  // A sound chosen before the first use stays the chosen one.
  if (st_.gLarmFil.empty()) st_.gLarmFil = "Larm.wav";
}

bool LjudTjanst::SattKalla(Buffert b, const QString& fil) {
  const QString path = Sokvag(fil);
  kallor_[b] = path;
  if (path.isEmpty()) {
    MeddelaEnGang();
    if (spelare_[b]) spelare_[b]->setSource(QUrl());
    return false;
  }
  if (spelare_[b]) spelare_[b]->setSource(QUrl::fromLocalFile(path));
  return true;
}

void LjudTjanst::Spela(Buffert b, const QString& logg) {
  spelade_.append(logg);
  if (utanEnhet_) {
    MeddelaEnGang();
    return;
  }
  QSoundEffect* p = spelare_[b].get();
  if (!p || p->source().isEmpty()) return;
  p->stop();  // a sound asked for again starts from its beginning
  p->play();
}

void LjudTjanst::SpelaLjud(const QString& fil) {
  if (st_.gAllSound == 0) return;
  Ladda();
  if (SattKalla(kEffekt, fil)) Spela(kEffekt, fil);
}

void LjudTjanst::SpelaPuls() {
  if (st_.gAllSound == 0) return;
  Ladda();
  Spela(kPuls, "puls");
}

void LjudTjanst::SpelaAndning() {
  if (st_.gAllSound == 0) return;
  Ladda();
  Spela(kAndning, "resp");
}

void LjudTjanst::SpelaLarm() {
  if (st_.gAllSound == 0) return;
  Ladda();
  Spela(kLarm, "larm");
}

void LjudTjanst::SpelaIntro(const QString& fil) {
  Ladda();
  const QString wav = QFileInfo(fil).completeBaseName() + ".wav";
  if (SattKalla(kIntro, wav)) Spela(kIntro, fil);
}

void LjudTjanst::SpelaFristaende(const QString& fil) {
  Enhet();
  if (SattKalla(kFristaende, fil)) Spela(kFristaende, fil);
}

void LjudTjanst::TestaFil(const QString& sokvag) {
  if (st_.gAllSound == 0) return;
  Ladda();
  if (SattKalla(kEffekt, sokvag)) Spela(kEffekt, sokvag);
}

void LjudTjanst::NyttLarm(const QString& sokvag) {
  Ladda();
  if (SattKalla(kLarm, sokvag) && st_.gAllSound != 0) Spela(kLarm, "larm");
}

}  // namespace qv
