#pragma once

#include <zip.h>

#include <memory>

struct ZipDiscarder {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};

/// An archive that libzip has open. Changes that were not written by zip_close are dropped with it.
using ZipArchive = std::unique_ptr<zip_t, ZipDiscarder>;
