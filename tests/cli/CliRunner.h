#pragma once

// Runs the vesk-cli program built next to the tests, with a chosen environment and standard
// input, and hands back its exit status and both outputs.

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace vesk::cli_test {

struct CliResult {
    int status = -1;
    std::string out;
    std::string err;

    // The last line standard error holds, without its line end.
    std::string LastErrorLine() const
    {
        std::string text = err;
        while (!text.empty() && text.back() == '\n')
            text.pop_back();
        const std::size_t start = text.find_last_of('\n');
        return start == std::string::npos ? text : text.substr(start + 1);
    }
};

inline std::string ReadWholeFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// environment: variables to set; an empty value removes the variable. VESK_PASSWORD and TZ are
// removed unless given, so the caller's own settings never leak into a test.
// stdinFd: the descriptor standard input reads, or -1 for /dev/null.
class CliProcess {
public:
    CliProcess(const std::vector<std::string>& arguments, std::map<std::string, std::string> environment,
        const std::string& scratchFolder, int stdinFd = -1)
        : outPath_(scratchFolder + "/cli-out.txt")
        , errPath_(scratchFolder + "/cli-err.txt")
    {
        environment.try_emplace("VESK_PASSWORD", "");
        environment.try_emplace("TZ", "");
        std::vector<std::string> variables;
        for (char** entry = environ; *entry; ++entry) {
            const std::string variable = *entry;
            if (!environment.count(variable.substr(0, variable.find('='))))
                variables.push_back(variable);
        }
        for (const auto& [name, value] : environment)
            if (!value.empty())
                variables.push_back(name + "=" + value);

        std::vector<std::string> argv { VESK_CLI_PATH };
        argv.insert(argv.end(), arguments.begin(), arguments.end());

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (stdinFd >= 0)
            posix_spawn_file_actions_adddup2(&actions, stdinFd, 0);
        else
            posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int failed = posix_spawn(
            &pid_, argv[0].c_str(), &actions, nullptr, Pointers(argv).data(), Pointers(variables).data());
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0)
            throw std::runtime_error("cannot start " + argv[0]);
    }

    // Wait, but a run still going after the time is killed: a guard against a hang, never a
    // measure of speed.
    CliResult WaitAtMost(std::chrono::seconds limit)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (siginfo_t ended {}; std::chrono::steady_clock::now() < deadline; usleep(10000)) {
            ended.si_pid = 0;
            if (waitid(P_PID, static_cast<id_t>(pid_), &ended, WEXITED | WNOHANG | WNOWAIT) != 0
                || ended.si_pid != 0)
                break;
        }
        kill(pid_, SIGKILL);
        return Wait();
    }

    CliResult Wait()
    {
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) { }
        CliResult result;
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        result.out = ReadWholeFile(outPath_);
        result.err = ReadWholeFile(errPath_);
        return result;
    }

private:
    // The strings stay alive in the vector the pointers come from.
    static std::vector<char*> Pointers(std::vector<std::string>& strings)
    {
        std::vector<char*> pointers;
        for (std::string& text : strings)
            pointers.push_back(text.data());
        pointers.push_back(nullptr);
        return pointers;
    }

    std::string outPath_;
    std::string errPath_;
    pid_t pid_ = -1;
};

inline CliResult RunCli(const std::vector<std::string>& arguments, const std::string& scratchFolder,
    const std::map<std::string, std::string>& environment = {})
{
    return CliProcess(arguments, environment, scratchFolder).Wait();
}

} // namespace vesk::cli_test
