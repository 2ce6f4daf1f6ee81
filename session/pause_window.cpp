/*
 * Builds the fixed-size pause window: the caller's picture is stretched over the whole window and
 * the continue button is laid over its lower part. A click on the button is passed on as the
 * Fortsatt signal.
 */
#include "session/pause_window.h"

#include <QLabel>
#include <QPushButton>

#include "common/twips.h"

namespace qv {

PausForm::PausForm(const QPixmap& bild, const QString& knappText, QWidget* parent) : QWidget(parent) {
  setObjectName("PausForm");
  setFixedSize(Px(2730), Px(2550));
  auto* image = new QLabel(this);
  image->setObjectName("Image1");
  image->setGeometry(0, 0, width(), height());
  image->setScaledContents(true);
  image->setPixmap(bild);
  image->setToolTip("Simulation is paused!");

  knapp_ = new QPushButton(knappText, this);
  knapp_->setObjectName("Command1");
  knapp_->setGeometry(Px(720), Px(2280), Px(1455), Px(255));
  QFont f("Arial");
  f.setPointSizeF(9.75);
  f.setBold(true);
  knapp_->setFont(f);
  knapp_->setToolTip("Continue simulation");
  connect(knapp_, &QPushButton::clicked, this, &PausForm::Fortsatt);
}

}  // namespace qv
