#pragma once
// Looks the windows of the trainee's road share (case choice, premedication, equipment choice,
// theatre view, evaluation, about window): texts of the string table, the captions' fonts and
// the program's 3-D panels.
#include <QFont>
#include <QString>

#include <string>

class QLabel;
class QWidget;

namespace qv::vag {

inline QString Q(const std::string& s) { return QString::fromStdString(s); }

inline QFont Typsnitt(const char* familj, double punkter, bool fet) {
  QFont f(QString::fromLatin1(familj));
  f.setPointSizeF(punkter);
  f.setBold(fet);
  return f;
}

// A raised or sunken panel label with a caption, the look of the program's 3-D panels.
QLabel* Panel(QWidget* parent, const char* namn, const QString& text, bool sankt = false);

}  // namespace qv::vag
