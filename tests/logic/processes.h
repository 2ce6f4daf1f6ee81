#pragma once
// Several programs at once: the test forks children that start together on a signal.
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <vector>

namespace qv::test {

// Runs `work(k)` for k = 0 .. n-1, each in a child process of its own; the children wait until
// all are forked, then go at once. True when every one ended with `work` returning true.
inline bool ISamtidigaProgram(int n, const std::function<bool(int)>& work) {
  int start[2];
  if (pipe(start) != 0) return false;
  std::vector<pid_t> barn;
  for (int k = 0; k < n; ++k) {
    pid_t pid = fork();
    if (pid == 0) {
      close(start[1]);
      char c;
      while (read(start[0], &c, 1) > 0) {}  // the parent's close lets them all go
      _exit(work(k) ? 0 : 1);
    }
    if (pid > 0) barn.push_back(pid);
  }
  close(start[0]);
  close(start[1]);
  bool ok = static_cast<int>(barn.size()) == n;
  for (pid_t pid : barn) {
    int status = 0;
    ok = waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 && ok;
  }
  return ok;
}

}  // namespace qv::test
