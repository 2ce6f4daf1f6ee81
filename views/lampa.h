#pragma once
// A lamp or coloured shape: a filled circle or rectangle whose colour the code sets. Painted
// directly (a style sheet per change would re-polish the widget several times a second).
#include <QColor>
#include <QWidget>

namespace qv {

class FargLampa : public QWidget {
 public:
  enum class Form { Cirkel, Rektangel };
  FargLampa(Form form, QColor farg, QWidget* parent = nullptr);
  void SattFarg(QColor farg);
  QColor Farg() const { return farg_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  Form form_;
  QColor farg_;
};

}  // namespace qv
