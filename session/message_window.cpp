/*
 * Builds the fixed-size notice window: a picture area on the left, and a sunken, word-wrapped text
 * panel above the OK button on the right, all placed in twips through Px. The setters only change
 * what the labels and the button show. A click on OK is passed on as the Ok signal. okText_ keeps
 * the plain caption so that SattVantande can rebuild the button text.
 */
#include "session/message_window.h"

#include <QLabel>
#include <QPushButton>

#include "common/twips.h"

namespace qv {

Meddelande::Meddelande(const QString& okText, QWidget* parent) : QWidget(parent), okText_(okText) {
  setObjectName("Message");
  setFixedSize(Px(7050), Px(3750));
  QFont f = font();
  f.setPointSize(12);
  f.setBold(true);
  setFont(f);

  bild_ = new QLabel(this);
  bild_->setObjectName("Image1");
  bild_->setGeometry(Px(60), Px(60), Px(3000), Px(3660));
  // Pictures keep their proportions, centred in the picture area.
  bild_->setAlignment(Qt::AlignCenter);

  text_ = new QLabel(this);
  text_->setObjectName("Panel3D1");
  text_->setGeometry(Px(3120), Px(60), Px(3855), Px(3195));
  text_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  text_->setLineWidth(2);
  text_->setAlignment(Qt::AlignCenter);
  text_->setWordWrap(true);
  text_->setMargin(6);

  ok_ = new QPushButton(okText, this);
  ok_->setObjectName("Command3D1");
  ok_->setToolTip("OK");
  ok_->setGeometry(Px(3120), Px(3300), Px(3855), Px(435));
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, &Meddelande::Ok);
}

void Meddelande::SattText(const QString& text) { text_->setText(text); }
QString Meddelande::Text() const { return text_->text(); }

void Meddelande::SattBild(const QPixmap& bild) {
  if (bild.isNull()) {
    bild_->clear();
  } else {
    bild_->setPixmap(bild);
  }
}

void Meddelande::SattVantande(int antal) {
  // With antal 3 and okText "OK" the button reads "OK  (3 more)"; a count of zero or less restores
  // the plain caption.
  ok_->setText(antal > 0 ? QString("%1  (%2 more)").arg(okText_).arg(antal) : okText_);
}

bool Meddelande::HarBild() const { return !bild_->pixmap().isNull(); }

}  // namespace qv
