/*
 * Turns the abstract button set, icon and default answer into a modal QMessageBox parented to
 * parent_. It then maps the button pressed back into a Svar.
 */
#include "session/boxes.h"

#include <QMessageBox>

namespace qv {

namespace {

QMessageBox::StandardButton KnappFor(Svar s) {
  switch (s) {
    case Svar::Ok: return QMessageBox::Ok;
    case Svar::Avbryt: return QMessageBox::Cancel;
    case Svar::Ja: return QMessageBox::Yes;
    case Svar::Nej: return QMessageBox::No;
  }
  // Reached only for a value outside the enum.
  return QMessageBox::Ok;
}

}  // namespace

Svar QtRutor::Visa(const QString& titel, const QString& text, Knappar knappar, Ikon ikon,
                   Svar standard) {
  QMessageBox box(parent_);
  box.setWindowTitle(titel);
  box.setText(text);
  switch (ikon) {
    case Ikon::Ingen: box.setIcon(QMessageBox::NoIcon); break;
    case Ikon::Fraga: box.setIcon(QMessageBox::Question); break;
    case Ikon::Information: box.setIcon(QMessageBox::Information); break;
    case Ikon::Fel: box.setIcon(QMessageBox::Critical); break;
  }
  switch (knappar) {
    case Knappar::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Knappar::OkAvbryt: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Knappar::JaNej: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
  }
  box.setDefaultButton(KnappFor(standard));
  // Any result other than Cancel, Yes or No, including OK, comes back as Svar::Ok.
  switch (box.exec()) {
    case QMessageBox::Cancel: return Svar::Avbryt;
    case QMessageBox::Yes: return Svar::Ja;
    case QMessageBox::No: return Svar::Nej;
    default: break;
  }
  return Svar::Ok;
}

}  // namespace qv
