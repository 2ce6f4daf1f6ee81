#pragma once
// Pieces the line, heart-lung machine and defibrillator windows share: their pictures, the
// read-out boxes and the spin buttons.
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

}  // namespace qv
