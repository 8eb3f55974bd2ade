#pragma once

#include "shell/services/HostCalls.h"

#include <vector>

/// The header and the palette of a host bitmap.
class CPackedDIB {
public:
    explicit CPackedDIB(HVDBitmap bitmap);

    /// Describes an empty bitmap when the host gave none.
    const HVDDIBHeader& GetHeader() const { return m_header; }
    /// How many colours the depth can index; 0 above 8 bits per pixel.
    int GetPaletteCapacity() const;
    /// The first entries, and never more than the capacity.
    std::vector<HVDPaletteEntry> ReadPalette(int count) const;

private:
    HostByteString m_bytes;
    HVDDIBHeader m_header;
};
