#pragma once
// The message window: the simulator's one non-modal notice, a small child window of the main
// window with a picture, a text panel and an OK button. It never blocks the simulation.
#include <QWidget>

class QLabel;
class QPushButton;

namespace qv {

class Meddelande : public QWidget {
  Q_OBJECT
 public:
  explicit Meddelande(const QString& okText, QWidget* parent = nullptr);

  void SattText(const QString& text);
  QString Text() const;
  void SattBild(const QPixmap& bild);  // a null pixmap leaves the picture area empty
  bool HarBild() const;
  QPushButton* OkKnapp() const { return ok_; }
  // The OK button says how many messages wait behind this one.
  void SattVantande(int antal);

 signals:
  void Ok();

 private:
  QLabel* bild_;   // Image1: the caller's picture, stretched to the control
  QLabel* text_;   // Panel3D1: the message
  QPushButton* ok_;  // Command3D1
  QString okText_;
};

}  // namespace qv
