#include "mkmedium/outside_program.h"

#include "mkmedium/medium_error.h"

#ifndef _WIN32
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

extern char** environ;
#endif

namespace mkmedium {

#ifdef _WIN32
ProgramRun RunProgram(const std::vector<std::string>& args) {
  throw MediumError(args.front() + " is run by the Linux mkmedium only");
}
#else
ProgramRun RunProgram(const std::vector<std::string>& args) {
  ProgramRun run;
  // The output goes to an unnamed file rather than a pipe, so that a chatty program never
  // waits on a reader.
  std::FILE* output = std::tmpfile();
  if (!output) throw MediumError(std::string("no temporary file: ") + std::strerror(errno));
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fileno(output), 1);
  posix_spawn_file_actions_adddup2(&actions, fileno(output), 2);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    std::fclose(output);
    run.output = args.front() + " cannot be started: " + std::strerror(rc);
    return run;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  std::rewind(output);
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, output)) > 0;) run.output.append(buf, n);
  std::fclose(output);
  return run;
}
#endif

}  // namespace mkmedium
