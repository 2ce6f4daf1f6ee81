#include "session/road_style.h"

#include <QLabel>

namespace qv {

QLabel* vag::Panel(QWidget* parent, const char* namn, const QString& text, bool sankt) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(namn));
  l->setFrameStyle(QFrame::Panel | (sankt ? QFrame::Sunken : QFrame::Raised));
  l->setLineWidth(2);
  l->setAlignment(Qt::AlignCenter);
  return l;
}

}  // namespace qv
