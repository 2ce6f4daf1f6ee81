#pragma once
// Small parts the teaching windows share: the value box with its caption, the colour and
// text conversions, and the decimal separator of the user's number format.
#include <QColor>
#include <QLabel>
#include <QString>

#include <initializer_list>

#include <string>

#include "common/trace_canvas.h"

class QTabBar;
class QStackedWidget;
class QWidget;

namespace qv {

inline QString Q(const std::string& s) { return QString::fromStdString(s); }
inline QColor QFarg(Rgb c) { return QColor(c.r, c.g, c.b); }

// The decimal separator of the user's locale, as the number patterns write it.
char DecimalTecken();

// A read-out box: a sunken white label that shows a value and its unit.
QLabel* VardeRuta(const QString& objektnamn, const QString& start = {}, int minBredd = 90);
// A caption label above or beside a box.
QLabel* Rubrik(const QString& text, const QString& objektnamn = {});
// An operator sign between two boxes of an equation (=, x, +, -, /).
QLabel* Tecken(const QString& text, const QString& objektnamn = {});
// A teaching window's body: its style, caption, and a tab strip over the frames it holds, one
// frame a tab. Returns the strip and the frames.
struct FlikKropp {
  QTabBar* flikar;
  QStackedWidget* ramar;
};
FlikKropp ByggFlikKropp(QWidget* fonster, const QString& namn, const QString& titel, const QStringList& flikar,
                        std::initializer_list<QWidget*> ramar);

// The style sheet of a teaching window: its boxes, captions and panels.
QString UndervisningsStil();

}  // namespace qv
