/*
 * Wraps a POSIX descriptor in an owner that can be moved but not copied, with -1 for no file. The
 * functions that open a file show failure only through IsOpen, so a caller must ask GetLastError
 * before another system call replaces the reason. Reads and writes go on after an interruption or
 * a partial transfer.
 */
#include "platform/File.h"

#include "platform/SystemError.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace platform {
namespace {

constexpr auto kPrivateMode = static_cast<mode_t>(kPrivateFile);

} // namespace

File::File(File&& other) noexcept : m_descriptor(std::exchange(other.m_descriptor, -1)) {}

File& File::operator=(File&& other) noexcept
{
    // The swap leaves the old descriptor to `other`, whose destructor closes it.
    std::swap(m_descriptor, other.m_descriptor);
    return *this;
}

File::~File()
{
    Close();
}

File File::OpenForReading(const std::filesystem::path& path)
{
    return File(open(path.c_str(), O_RDONLY | O_CLOEXEC));
}

File File::CreateNew(const std::filesystem::path& path, std::filesystem::perms permissions)
{
    return File(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(permissions)));
}

File File::OpenForWriting(const std::filesystem::path& path)
{
    // Some file systems write a file that was truncated through to the disk when it is closed, even if it was empty.
    std::error_code ignored;
    // For a missing file file_size answers its error value, not 0, so O_TRUNC is set, which does
    // nothing to a new file.
    const int truncates = std::filesystem::file_size(path, ignored) == 0 ? 0 : O_TRUNC;
    return File(open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | truncates, kPrivateMode));
}

File File::OpenForAppending(const std::filesystem::path& path, std::string_view header)
{
    File file(open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, kPrivateMode));
    if (!file.IsOpen())
        return file;
    // The lock joins the size check and the header into one step. Without it two processes could
    // both find the file empty and both write the header.
    flock(file.m_descriptor, LOCK_EX);
    if (lseek(file.m_descriptor, 0, SEEK_END) == 0)
        file.Write(header);
    flock(file.m_descriptor, LOCK_UN);
    return file;
}

std::size_t File::Read(std::span<char> buffer, std::error_code& error)
{
    error.clear();
    std::size_t total = 0;
    while (total < buffer.size() && !error) {
        const ssize_t count = read(m_descriptor, buffer.data() + total, buffer.size() - total);
        if (count == 0)
            break;
        // An interrupted read leaves `error` clear, so the loop simply tries again.
        if (count > 0)
            total += count;
        else if (errno != EINTR)
            error = GetLastError();
    }
    return total;
}

std::error_code File::Write(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t count = write(m_descriptor, bytes.data(), bytes.size());
        if (count >= 0)
            bytes.remove_prefix(count);
        else if (errno != EINTR)
            return GetLastError();
    }
    return {};
}

std::error_code File::Flush()
{
    return fdatasync(m_descriptor) == 0 ? std::error_code() : GetLastError();
}

std::error_code File::Close()
{
    // The descriptor is given up before the result is known, so the destructor never closes the
    // same number twice. Closing a file that is not open succeeds.
    return !IsOpen() || close(std::exchange(m_descriptor, -1)) == 0 ? std::error_code() : GetLastError();
}

} // namespace platform
