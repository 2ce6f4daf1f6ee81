#include "views/lampa.h"

#include <QPainter>

namespace qv {

FargLampa::FargLampa(Form form, QColor farg, QWidget* parent) : QWidget(parent), form_(form), farg_(farg) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FargLampa::SattFarg(QColor farg) {
  if (farg == farg_) return;
  farg_ = farg;
  update();
}

void FargLampa::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(40, 40, 40), 1));
  p.setBrush(farg_);
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  if (form_ == Form::Cirkel) p.drawEllipse(r);
  else p.drawRect(r);
}

}  // namespace qv
