#pragma once
// What the widget tests share: the shipped string table, a picture of a window when asked
// for one, a named child that must be there, and a wait for what a timer brings.
#include <QDeadlineTimer>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>

#include "common/string_table.h"
#include "qstring_print.h"
#include "logic/fake_dialogs.h"

namespace qv::test {

inline const StringTable& Texts() { return Texter(); }

// Saves what the window looks like when QV_SCREENSHOTS names a folder.
inline void Shot(QWidget& w, const char* name) {
  if (const char* dir = std::getenv("QV_SCREENSHOTS")) w.grab().save(QString(dir) + "/" + name);
}

// The child of `w` named `namn`; a test failure when there is none.
template <class T>
T* Barn(QWidget& w, const char* namn) {
  T* c = w.findChild<T*>(namn);
  EXPECT_NE(c, nullptr) << namn;
  return c;
}

// Runs the event loop until `villkor` holds; false when it still does not after `ms` of real
// time. The deadline only ends a failing test: a passing one goes on as soon as it holds.
template <class P>
bool Tills(P villkor, int ms = 10000) {
  const QDeadlineTimer slut(ms);
  while (!villkor()) {
    if (slut.hasExpired()) return false;
    QTest::qWait(5);
  }
  return true;
}

}  // namespace qv::test
