// Ctrl-C or SIGTERM while a session runs ends the application's own loop as the program's
// normal end does, so its exit handlers remove the temporary runtime folder; the exit code is
// the shell's for that signal. (Inside a modal window the signal ends the process itself:
// tests/program_alone.cmake sends it to the program at its splash.)
#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>

#include "session/start_env.h"

namespace qv {
namespace {

TEST(EndOnSignals, ASignalEndsTheApplicationsLoopWithItsExitCode) {
  // As a program started from a terminal has them (a signal ignored from the start stays so).
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) std::signal(sig, SIG_DFL);
  EndOnSignals();
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    QTimer::singleShot(0, [sig] { std::raise(sig); });
    // Had the signal been lost, the loop would end only here.
    QTimer vakt;
    vakt.setSingleShot(true);
    QObject::connect(&vakt, &QTimer::timeout, [] { QCoreApplication::exit(0); });
    vakt.start(5000);
    EXPECT_EQ(ExecEndingOnSignals(), 128 + sig) << "signal " << sig;
  }
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) std::signal(sig, SIG_DFL);
}

}  // namespace
}  // namespace qv
