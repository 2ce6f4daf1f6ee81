// Ctrl-C or SIGTERM while a session runs ends the application's own loop as the program's
// normal end does, so its exit handlers remove the temporary runtime folder; the exit code is
// the shell's for that signal. (Inside a modal window the signal ends the process itself:
// tests/program_alone.cmake sends it to the program at its splash.)
#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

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

// Bit 0, 1 and 2 of the exit code: SIGINT, SIGTERM and SIGHUP taken by the program's handler.
int TagnaSignaler() {
  int tagna = 0;
  for (int i = 0; int sig : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction nu {};
    if (::sigaction(sig, nullptr, &nu) == 0 && nu.sa_handler != SIG_IGN && nu.sa_handler != SIG_DFL) tagna |= 1 << i;
    ++i;
  }
  return tagna;
}

// Run only by the test below, as a program of its own started with a signal ignored.
TEST(EndOnSignals, DISABLED_TellsWhichSignalsItTakes) {
  EndOnSignals();
  std::fflush(nullptr);
  _exit(TagnaSignaler());
}

// Started under nohup (SIGHUP ignored) or as a background job (SIGINT ignored), the program
// keeps ignoring that signal and takes the others. An ignored signal stays ignored across exec,
// as nohup leaves it: this test program is started again so, to install its handlers afresh.
TEST(EndOnSignals, ASignalIgnoredAtTheStartStaysIgnored) {
  for (int i = 0; int ignorerad : {SIGINT, SIGTERM, SIGHUP}) {
    const int bit = 1 << i++;
    const pid_t pid = fork();
    if (pid == 0) {
      for (int sig : {SIGINT, SIGTERM, SIGHUP}) std::signal(sig, sig == ignorerad ? SIG_IGN : SIG_DFL);
      const int ut = open("/dev/null", O_WRONLY);
      if (ut >= 0) dup2(ut, 1);
      execl("/proc/self/exe", "test_gui", "--gtest_filter=EndOnSignals.DISABLED_TellsWhichSignalsItTakes",
            "--gtest_also_run_disabled_tests", static_cast<char*>(nullptr));
      _exit(127);
    }
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7 & ~bit) << "signal " << ignorerad << " ignored at the start (bits: SIGINT, SIGTERM, SIGHUP taken)";
  }
}

}  // namespace
}  // namespace qv
