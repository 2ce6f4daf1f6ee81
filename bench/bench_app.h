#pragma once
// The one application object of the benchmark program, offscreen unless the caller chose a
// platform. A widget application, so that the window benchmarks can share it with the
// picture ones.
#include <QApplication>

#include "session/start_env.h"

namespace qv::bench {

inline QApplication& App() {
  static int argc = 1;
  static char namn[] = "qv_bench";
  static char* argv[] = {namn, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Without XDG_RUNTIME_DIR a folder of its own, removed at the end (Qt and the sound library
  // would leave theirs in the temporary folder).
  static const bool kor = (qv::UseATemporaryRuntimeFolder(), true);
  (void)kor;
  // Never destroyed: taken down by the exit handlers, after the windows' own statics, it
  // would crash on the way out.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace qv::bench
