// Widget tests run in one QApplication on the offscreen platform.
#include <QApplication>

#include <gtest/gtest.h>

#include "session/start_env.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  ::testing::InitGoogleTest(&argc, argv);
  // The build lists the tests to hand them to ctest, outside ctest's runtime folder: a list needs
  // no application, which would make one of its own in the temporary folder.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  // Run by hand or by the screenshot target, outside ctest's runtime folder: one of its own in the
  // temporary folder, gone again at the end, not Qt's "runtime-<user>" and the sound library's
  // "pulse-*" left there.
  qv::UseATemporaryRuntimeFolder();
  QApplication app(argc, argv);
  QApplication::setApplicationName("QuorvaneTest");
  return RUN_ALL_TESTS();
}
