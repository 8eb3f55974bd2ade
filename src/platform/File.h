#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string_view>
#include <system_error>

namespace platform {

inline constexpr auto kPrivateFile = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

/// An open file, closed when it is destroyed. When opening fails the file is not open, and GetLastError says why.
class File {
public:
    File() = default;
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    ~File();

    static File OpenForReading(const std::filesystem::path& path);
    /// A file that did not exist before, with these permissions less the user's mask.
    static File CreateNew(const std::filesystem::path& path, std::filesystem::perms permissions);
    /// An empty file: an existing one is emptied in place, and a new one is private to the user.
    static File OpenForWriting(const std::filesystem::path& path);
    /// A file, private to the user, to whose end several processes can write at once. Exactly one of them writes
    /// `header` into an empty one, before anything else.
    static File OpenForAppending(const std::filesystem::path& path, std::string_view header);

    bool IsOpen() const { return m_descriptor >= 0; }

    /// The count of bytes read, which is short only at the file's end or after an error.
    std::size_t Read(std::span<char> buffer, std::error_code& error);
    std::error_code Write(std::string_view bytes);
    /// Waits until the data is on the disk.
    std::error_code Flush();
    std::error_code Close();

private:
    explicit File(int descriptor) : m_descriptor(descriptor) {}

    int m_descriptor = -1;
};

} // namespace platform
