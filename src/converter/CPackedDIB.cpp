/*
 * Has the host save a bitmap into m_bytes once, then reads the header from the front of those
 * bytes and the palette from right behind it.
 */
#include "converter/CPackedDIB.h"

#include <algorithm>
#include <cstring>

CPackedDIB::CPackedDIB(HVDBitmap bitmap) : m_bytes(HVDByteStringNew())
{
    HVDDIBSaveBitmap(bitmap, m_bytes.get());
    if (!HVDByteStringIsEmpty(m_bytes.get()))
        std::memcpy(&m_header, HVDByteStringGetBuffer(m_bytes.get()), sizeof m_header);
}

int CPackedDIB::GetPaletteCapacity() const
{
    return m_header.bitsPerPixel >= 1 && m_header.bitsPerPixel <= 8 ? 1 << m_header.bitsPerPixel : 0;
}

std::vector<HVDPaletteEntry> CPackedDIB::ReadPalette(int count) const
{
    // At 8 bits per pixel a count of 300 gives 256 entries; a negative count gives none.
    std::vector<HVDPaletteEntry> palette(std::clamp(count, 0, GetPaletteCapacity()));
    if (!palette.empty())
        std::memcpy(palette.data(), HVDByteStringGetBuffer(m_bytes.get()) + sizeof m_header,
                    palette.size() * sizeof(HVDPaletteEntry));
    return palette;
}
