#include "platform/Process.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <spawn.h>
#include <unistd.h>

#include <array>
#include <string>

namespace platform {

std::filesystem::path GetExecutablePath()
{
    std::error_code ignored;
    return std::filesystem::read_symlink("/proc/self/exe", ignored);
}

std::filesystem::path GetModulePath(const void* address)
{
    Dl_info symbol{};
    void* module = nullptr;
    if (!dladdr1(address, &symbol, &module, RTLD_DL_LINKMAP))
        return {};
    // The program itself is the one module without a name.
    const char* name = static_cast<const link_map*>(module)->l_name;
    std::error_code ignored;
    return *name ? std::filesystem::absolute(name, ignored) : GetExecutablePath();
}

std::error_code StartViewer(const std::filesystem::path& file)
{
    // A full path can be taken neither for an option nor for a URL.
    std::error_code error;
    std::string argument = std::filesystem::absolute(file, error).string();
    if (error)
        return error;
    std::string program = "xdg-open";
    const std::array<char*, 3> arguments{program.data(), argument.data(), nullptr};

    // The viewer outlives this program, and must not keep its terminal or its pipes busy.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        posix_spawn_file_actions_addopen(&actions, stream, "/dev/null", O_RDWR, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);

    const int result = posix_spawnp(nullptr, program.c_str(), &actions, &attributes, arguments.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return {result, std::generic_category()};
}

} // namespace platform
