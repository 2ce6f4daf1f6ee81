#include "drugs/ui/message_fragor.h"

#include <QColor>
#include <QMessageBox>
#include <QPushButton>

namespace qv {

void MessageBoxFragor::Notis(const std::string& title, const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title), QString::fromStdString(text), QMessageBox::Ok,
                  parent_);
  box.exec();
}

bool MessageBoxFragor::Fraga(const std::string& title, const std::string& text, int helpContext) {
  QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title), QString::fromStdString(text),
                  QMessageBox::Yes | QMessageBox::No, parent_);
  QPushButton* help = nullptr;
  if (helpContext > 0 && help_) {
    help = box.addButton(QMessageBox::Help);
    // Help opens the topic and leaves the question up.
    help->disconnect();
    QObject::connect(help, &QPushButton::clicked, [this, helpContext] { help_(helpContext); });
  }
  return box.exec() == QMessageBox::Yes;
}

QColor FranBGR(uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

}  // namespace qv
