/*
 * Builds the small widgets that the equipment windows share: a read-only value box, the user's
 * decimal separator as one character, and a spin button made of two auto-repeating arrow buttons
 * that call the caller's callbacks.
 */
#include "equipment/ui/utrustning_ui.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

QLineEdit* VardeRuta(QWidget* parent, const QString& tips, int bredd) {
  auto* e = new QLineEdit(parent);
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::NoFocus);
  e->setAlignment(Qt::AlignCenter);
  e->setToolTip(tips);
  e->setFixedWidth(bredd);
  e->setStyleSheet("QLineEdit { background: #f4f4f0; color: #000000; border: 1px solid #8a8a8a; padding: 1px; }");
  return e;
}

char Decimaltecken() {
  const QString d = QLocale().decimalPoint();
  // Falls back to '.' when the locale's separator is longer than one character or outside ASCII,
  // because a char cannot hold it.
  return d.size() == 1 && d.at(0).unicode() < 128 ? static_cast<char>(d.at(0).unicode()) : '.';
}

QWidget* SpinKnapp(QWidget* parent, const QString& tips, const QString& uppText, const QString& nedText,
                   std::function<void()> upp, std::function<void()> ned, bool staplad) {
  auto* w = new QWidget(parent);
  w->setToolTip(tips);
  // The two branches have different types, so the cast gives the conditional a common type.
  QBoxLayout* lay = staplad ? static_cast<QBoxLayout*>(new QVBoxLayout(w)) : new QHBoxLayout(w);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(1);
  auto knapp = [&](Qt::ArrowType pil, const QString& text, std::function<void()> gor) {
    auto* b = new QToolButton(w);
    b->setArrowType(pil);
    b->setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    b->setText(text);
    b->setToolTip(tips);
    b->setAutoRepeat(true);
    // A held button repeats after 400 ms, then every 120 ms.
    b->setAutoRepeatDelay(400);
    b->setAutoRepeatInterval(120);
    // Arrow-only buttons are 22 wide; labelled ones are 52 wide so their text fits.
    b->setMinimumWidth(text.isEmpty() ? 22 : 52);
    // Using w as the context ends the connection when the spin widget is destroyed.
    QObject::connect(b, &QToolButton::clicked, w, std::move(gor));
    lay->addWidget(b);
    return b;
  };
  knapp(Qt::UpArrow, uppText, std::move(upp));
  knapp(Qt::DownArrow, nedText, std::move(ned));
  return w;
}

}  // namespace qv
