#include "session/start_env.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QString>
#include <QThread>
#include <QtGlobal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace qv {

namespace {

// The temporary runtime folder made for this run, to remove at its end.
std::string gTillfalligMapp;

// Without a home folder: a new folder of the program's own in the temporary folder (mkdtemp
// makes it 0700), removed again at exit together with what Qt and the sound library put in it.
std::string TillfalligKorMapp() {
  std::string tmp = qEnvironmentVariable("TMPDIR").toStdString();
  if (tmp.empty()) tmp = "/tmp";
  std::string mall = tmp + "/quorvane-runtime-XXXXXX";
  if (::mkdtemp(mall.data()) == nullptr) return {};
  gTillfalligMapp = mall;
  std::atexit(LeaveSurroundings);
  return mall;
}

// The folder for the runtime files, or empty when none of the user's own can be had.
std::string EgenKorMapp() {
  std::string cache = qEnvironmentVariable("XDG_CACHE_HOME").toStdString();
  if (cache.empty() || cache[0] != '/') {
    if (NoHomeFolder()) return TillfalligKorMapp();
    cache = qEnvironmentVariable("HOME").toStdString() + "/.cache";
  }
  std::error_code ec;
  std::filesystem::create_directories(cache + "/Quorvane", ec);
  const std::string dir = cache + "/Quorvane/runtime";
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return {};
  // Qt takes it only as the user's own folder that nobody else may enter.
  struct stat st {};
  if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return {};
  if ((st.st_mode & 07777) != 0700 && ::chmod(dir.c_str(), 0700) != 0) return {};
  return dir;
}

// The pipe the signal handler writes a signal's number into, read on the event loop.
int gSignalRor[2] = {-1, -1};
// Set while the application's own loop runs (ExecEndingOnSignals).
bool gHuvudloopen = false;

// Only what is safe in a handler: one byte into a non-blocking pipe (a second signal before
// the first is read may find it full and is then the same request).
extern "C" void SignalTillRor(int sig) {
  const int sparat = errno;
  const auto b = static_cast<unsigned char>(sig);
  [[maybe_unused]] const ssize_t n = ::write(gSignalRor[1], &b, 1);
  errno = sparat;
}

void SignalLast() {
  unsigned char b = 0;
  if (::read(gSignalRor[0], &b, 1) != 1) return;
  const int sig = b;
  // In the application's own loop (a session running) the program ends as at its normal end,
  // with the signal's exit code. Inside a window's modal loop (the splash, the case choice, a
  // dialog), leaving every loop would let the code after that window go on and open the next:
  // the folder goes at once and the signal then ends the program as it would have by itself.
  if (gHuvudloopen && QThread::currentThread()->loopLevel() == 1) {
    QCoreApplication::exit(128 + sig);
    return;
  }
  LeaveSurroundings();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void UtanLjudserversRad(QtMsgType typ, const QMessageLogContext& sammanhang, const QString& text) {
  if (typ == QtWarningMsg && text == QLatin1String("PulseAudioService: pa_context_connect() failed")) return;
  std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(typ, sammanhang, text)));
  if (typ == QtFatalMsg) std::abort();
}

}  // namespace

bool NoHomeFolder() { return qEnvironmentVariableIsEmpty("HOME"); }

void LeaveSurroundings() {
  if (gTillfalligMapp.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(gTillfalligMapp, ec);
  gTillfalligMapp.clear();
}

void UseATemporaryRuntimeFolder() {
  if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
  const std::string dir = TillfalligKorMapp();
  if (!dir.empty()) qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(dir));
}

void EndOnSignals() {
  if (gSignalRor[0] >= 0 || !QCoreApplication::instance()) return;
  if (::pipe2(gSignalRor, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* lyss = new QSocketNotifier(gSignalRor[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(lyss, &QSocketNotifier::activated, [] { SignalLast(); });
  struct sigaction sa {};
  sa.sa_handler = SignalTillRor;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  // A signal ignored from the start stays ignored (nohup's SIGHUP, a background job's SIGINT).
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction fore {};
    if (::sigaction(sig, nullptr, &fore) == 0 && fore.sa_handler != SIG_IGN) ::sigaction(sig, &sa, nullptr);
  }
}

int ExecEndingOnSignals() {
  gHuvudloopen = true;
  const int kod = QCoreApplication::exec();
  gHuvudloopen = false;
  return kod;
}

void PrepareSurroundings() {
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    const std::string dir = EgenKorMapp();
    if (!dir.empty()) qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(dir));
  }
  qInstallMessageHandler(UtanLjudserversRad);
}

}  // namespace qv
