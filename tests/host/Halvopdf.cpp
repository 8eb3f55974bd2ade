#include "host/Halvopdf.h"

#include <fcntl.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <system_error>

namespace {

namespace fs = std::filesystem;

void Require(bool holds)
{
    if (!holds)
        throw std::system_error(errno, std::generic_category());
}

/// The program finds the module, the platform library and its log folder beside itself.
fs::path Install(const Sandbox& sandbox)
{
    const fs::path folder = sandbox.LogFolder().parent_path();
    for (const fs::path file : {HALVOPDF_PATH, MODULE_PATH, PLATFORM_PATH})
        fs::copy_file(file, folder / file.filename(), fs::copy_options::skip_existing);
    return folder / fs::path(HALVOPDF_PATH).filename();
}

} // namespace

Halvopdf::Halvopdf(const Sandbox& sandbox, const std::vector<std::string>& arguments, const Setting& setting)
{
    int ends[2] = {};
    Require(setting.typed ? openpty(&ends[0], &ends[1], nullptr, nullptr, nullptr) == 0 : pipe2(ends, O_CLOEXEC) == 0);
    m_output = ends[0];
    if (setting.typed)
        Require(write(m_output, setting.typed->data(), setting.typed->size()) >= 0);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    for (int stream = setting.typed ? STDIN_FILENO : STDOUT_FILENO; stream <= STDERR_FILENO; ++stream)
        posix_spawn_file_actions_adddup2(&actions, ends[1], stream);
    posix_spawn_file_actions_addchdir_np(&actions, sandbox.Folder().c_str());

    const std::string script = (setting.limits.empty() ? "" : "ulimit " + setting.limits + "; ") + R"(exec "$0" "$@")";
    std::vector<std::string> words{"sh", "-c", script, Install(sandbox)};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    for (std::string& word : words)
        pointers.push_back(word.data());
    pointers.push_back(nullptr);

    const ScopedVariable locale("LC_ALL", setting.locale);
    errno = posix_spawnp(&m_process, "sh", &actions, nullptr, pointers.data(), environ);
    Require(errno == 0);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
}

void Halvopdf::Signal(int number) const
{
    kill(m_process, number);
}

Halvopdf::Result Halvopdf::Wait()
{
    Result result;
    char buffer[4096];
    for (ssize_t count; (count = read(m_output, buffer, sizeof buffer)) > 0;)
        result.output.append(buffer, static_cast<std::size_t>(count));
    close(m_output);
    int status = 0;
    waitpid(m_process, &status, 0);
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}
