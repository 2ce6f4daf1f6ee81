#pragma once
// Notices and Yes/No questions as the program's message boxes.
#include <QWidget>

#include <functional>

#include "common/dialogs.h"

namespace qv {

class MessageBoxFragor : public Fragor {
 public:
  // `help` opens the help page of a context number while the question stays open.
  explicit MessageBoxFragor(QWidget* parent, std::function<void(int)> help = {})
      : parent_(parent), help_(std::move(help)) {}
  void Notis(const std::string& title, const std::string& text) override;
  bool Fraga(const std::string& title, const std::string& text, int helpContext) override;

 private:
  QWidget* parent_;
  std::function<void(int)> help_;
};

// Colour &HBBGGRR of the stored state as a Qt colour.
QColor FranBGR(uint32_t bgr);

}  // namespace qv
