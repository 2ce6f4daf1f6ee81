#pragma once
// Several programs at once: the test forks children that start together on a signal.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace qv::test {

// Runs `work(k)` for k = 0 .. n-1, each in a child process of its own; the children wait until
// all are forked, then go at once. `work` returns what went wrong, empty when nothing did.
// The result says, for each child that failed, its number and why; empty when all succeeded.
inline std::string ISamtidigaProgram(int n, const std::function<std::string(int)>& work) {
  int start[2];
  if (pipe(start) != 0) return "no pipe for the start signal";
  struct Barn {
    pid_t pid;
    int svar;  // the read end of the pipe the child writes what went wrong into
  };
  std::vector<Barn> barn;
  std::string fel;
  for (int k = 0; k < n; ++k) {
    int svar[2];
    if (pipe(svar) != 0) {
      fel += "no pipe for program " + std::to_string(k) + "; ";
      break;
    }
    pid_t pid = fork();
    if (pid == 0) {
      close(start[1]);
      close(svar[0]);
      char c;
      while (read(start[0], &c, 1) > 0) {}  // the parent's close lets them all go
      const std::string varfor = work(k);
      for (std::size_t i = 0; i < varfor.size();) {
        const ssize_t w = write(svar[1], varfor.data() + i, varfor.size() - i);
        if (w <= 0) break;
        i += static_cast<std::size_t>(w);
      }
      _exit(varfor.empty() ? 0 : 1);
    }
    close(svar[1]);
    if (pid > 0) {
      barn.push_back({pid, svar[0]});
    } else {
      close(svar[0]);
      fel += "program " + std::to_string(k) + " could not be started; ";
    }
  }
  close(start[0]);
  close(start[1]);
  for (std::size_t k = 0; k < barn.size(); ++k) {
    std::string varfor;
    char buf[512];
    for (ssize_t r; (r = read(barn[k].svar, buf, sizeof buf)) > 0;) varfor.append(buf, static_cast<std::size_t>(r));
    close(barn[k].svar);
    int status = 0;
    const bool ok = waitpid(barn[k].pid, &status, 0) == barn[k].pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ok)
      fel += "program " + std::to_string(k) + ": " + (varfor.empty() ? "ended abnormally" : varfor) + "; ";
  }
  return fel;
}

// Runs `gor` (a read-modify-write under the file's lock) until it succeeds, trying again while
// it fails only because another program held the lock longer than the wait: such a failure
// changes nothing, and how often it happens depends on the machine's load (a program saving in
// a loop may keep the lock through many saves, and a busy disk makes each slower), not on the
// code under test. Empty when done, else why not.
inline std::string TrotsLasetsVantan(const std::function<bool(std::string*)>& gor) {
  std::string fel;
  for (int forsok = 0; forsok < 60; ++forsok) {
    fel.clear();
    if (gor(&fel)) return {};
    if (fel.find("did not let go") == std::string::npos) return fel.empty() ? "failed without saying why" : fel;
    std::fprintf(stderr, "(made again after waiting out the other program's lock: %s)\n", fel.c_str());
  }
  return fel;
}

}  // namespace qv::test
