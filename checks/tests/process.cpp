/*
 * Runs a program through fork and exec with its output sent to two files, waits for it, then reads
 * the files back. With files in place of pipes, the child can write any amount while the parent
 * only waits.
 */
#include "process.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace tuk::checks {
namespace {

std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& dir, const std::filesystem::path& scratch) {
  // These strings and argv are built before fork, because allocating in the child could hang on a
  // lock that another thread held.
  std::string outPath = scratch / "stdout", errPath = scratch / "stderr", where = dir;
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  pid_t pid = fork();
  if (pid == 0) {
    // Only calls that are safe between fork and exec in a process with threads.
    int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // chdir comes after the files are opened, so a relative scratch is taken from the caller's
    // folder, but a relative program is looked up from dir.
    if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 || chdir(where.c_str()) < 0) {
      _exit(127);
    }
    execv(program.c_str(), argv.data());
    // Reached only when execv fails. _exit leaves the stdio buffers inherited from the parent
    // unflushed, so its pending output is not written twice.
    _exit(127);
  }
  ProcessResult r;
  int wstatus = 0;
  // When fork or the wait fails, the caller gets status -1 and empty output.
  if (pid < 0 || waitpid(pid, &wstatus, 0) != pid) return r;
  if (WIFEXITED(wstatus)) r.status = WEXITSTATUS(wstatus);
  r.out = slurp(outPath);
  r.err = slurp(errPath);
  return r;
}

}  // namespace tuk::checks
