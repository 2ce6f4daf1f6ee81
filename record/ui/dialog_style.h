#pragma once
// Looks the record's dialogs share: the Arial captions, text colours, and the place over the
// middle of the main window. Their sizes come from the window designs in twips (common/twips.h).
#include <QDialog>
#include <QFont>
#include <QPalette>
#include <QString>

#include <string>

namespace qv::stil {

inline QString Q(const std::string& s) { return QString::fromStdString(s); }

inline QFont Arial(double punkter, bool fet) {
  QFont f("Arial");
  f.setPointSizeF(punkter);
  f.setBold(fet);
  return f;
}

// The colour of a label's or a box's text.
inline void Farg(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, c);
  p.setColor(QPalette::Text, c);
  w->setPalette(p);
}

// Over the middle of the window the dialog belongs to.
inline void Centrera(QWidget* w) {
  if (QWidget* p = w->parentWidget()) {
    QRect r = p->window()->geometry();
    w->move(r.center() - QPoint(w->width() / 2, w->height() / 2));
  }
}

}  // namespace qv::stil
