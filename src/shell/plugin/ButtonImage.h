#pragma once

#include "shell/services/HostCalls.h"

#include <cstddef>
#include <string_view>

/// A resource that the host reads through the three procedures below, whose client data it is.
struct ResourceBlock {
    std::string_view bytes;
};

/// Answers 0, and copies nothing, for a range that goes beyond the block.
int ResourceBlockRead(void* clientData, void* buffer, std::size_t offset, std::size_t count);
std::size_t ResourceBlockGetSize(void* clientData);
/// Deletes the block.
void ResourceBlockRelease(void* clientData);

/// Null when the host cannot make the bitmap.
HostBitmap LoadButtonImage();
