#pragma once
// The pause window: a picture that says the simulation is paused, and a button to go on.
#include <QWidget>

class QPushButton;

namespace qv {

class PausForm : public QWidget {
  Q_OBJECT
 public:
  PausForm(const QPixmap& bild, const QString& knappText, QWidget* parent = nullptr);
  QPushButton* Knapp() const { return knapp_; }

 signals:
  void Fortsatt();

 private:
  QPushButton* knapp_;  // Command1
};

}  // namespace qv
