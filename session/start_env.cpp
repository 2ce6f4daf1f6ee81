#include "session/start_env.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

void PrepareSurroundings() {
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    const std::string dir = EgenKorMapp();
    if (!dir.empty()) qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(dir));
  }
  qInstallMessageHandler(UtanLjudserversRad);
}

}  // namespace qv
