#pragma once
// Pieces the line, heart-lung machine and defibrillator windows share: their pictures, the
// read-out boxes, the spin buttons, and a way to reach the patient monitor.
#include <QApplication>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QToolButton;

namespace qv {

inline QString Q(const std::string& s) { return QString::fromStdString(s); }

// A locked, centred box showing a value (the windows' disabled text boxes).
QLineEdit* VardeRuta(QWidget* parent, const QString& tips, int bredd = 90);

// The windows' decimal separator (the user's number format).
char Decimaltecken();

// A spin button: an up and a down arrow side by side or stacked, each with its label, which
// raise `upp` and `ned`; held down they repeat.
QWidget* SpinKnapp(QWidget* parent, const QString& tips, const QString& uppText, const QString& nedText,
                   std::function<void()> upp, std::function<void()> ned, bool staplad = true);

// The first window of class T anywhere in the program (the patient monitor ...), or null.
template <class T>
T* FinnFonster() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* t = qobject_cast<T*>(w)) return t;
    if (auto* t = w->findChild<T*>()) return t;
  }
  return nullptr;
}

}  // namespace qv
