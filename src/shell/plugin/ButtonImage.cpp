/*
 * Turns an embedded PNG resource into a host bitmap by letting the host pull the bytes through
 * three callbacks. A heap-allocated block travels as the client data of each callback, and the
 * host's file access owns it once that access exists.
 */
#include "shell/plugin/ButtonImage.h"

#include "shell/services/Resources.h"

#include <memory>

namespace {

constexpr int kButtonImageId = 12014;

std::string_view GetBytes(const void* clientData)
{
    return static_cast<const ResourceBlock*>(clientData)->bytes;
}

} // namespace

int ResourceBlockRead(void* clientData, void* buffer, std::size_t offset, std::size_t count)
{
    const std::string_view bytes = GetBytes(clientData);
    // Comparing count with what is left, instead of adding it to offset, cannot wrap around: with
    // 10 bytes, offset 8 and count 3, 3 > 2 refuses the read.
    if (offset > bytes.size() || count > bytes.size() - offset)
        return 0;
    bytes.copy(static_cast<char*>(buffer), count, offset);
    return 1;
}

std::size_t ResourceBlockGetSize(void* clientData)
{
    return GetBytes(clientData).size();
}

void ResourceBlockRelease(void* clientData)
{
    const std::unique_ptr<ResourceBlock> block(static_cast<ResourceBlock*>(clientData));
}

HostBitmap LoadButtonImage()
{
    auto block = std::make_unique<ResourceBlock>(FindResource("PNG", kButtonImageId));
    if (block->bytes.empty())
        return nullptr;
    const HVDFileAccess access = HVDFileAccessCreate({.clientData = block.get(),
                                                      .read = ResourceBlockRead,
                                                      .getSize = ResourceBlockGetSize,
                                                      .release = ResourceBlockRelease});
    // On a refusal the unique_ptr still owns the block and frees it on return.
    if (!access)
        return nullptr;
    // The file access owns the block now.
    static_cast<void>(block.release());
    return HostBitmap(HVDBitmapLoadFromFileAccess(access));
}
