/*
 * Compresses a picture of 24 or 32 bits into a JPEG in memory. RunWriter takes JpegWriter through
 * its steps in order and stops at the first failure. libjpeg fills m_block, and its destination
 * callbacks make Drain move the content to m_bytes. The callbacks find the writer through
 * client_data, so it must stay at one address while it is in use.
 */
#include "platform/ImageFormats.h"

// jpeglib.h needs FILE and size_t declared before it.
#include <cstdio>

#include <jpeglib.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <exception>
#include <utility>

namespace platform {
namespace {

constexpr int kQuality = 90;
constexpr int kUnitDotsPerInch = 1;
constexpr std::size_t kBlockSize = 1 << 14;

/// libjpeg reports an error by longjmp. Only the functions that call setjmp enter it, and they hold nothing that has a
/// destructor.
class JpegWriter {
public:
    JpegWriter() = default;
    JpegWriter(const JpegWriter&) = delete;
    JpegWriter& operator=(const JpegWriter&) = delete;
    // The structure starts zeroed, and libjpeg frees nothing when its memory manager was never set
    // up, so this also works after a failed SetUp.
    ~JpegWriter() { jpeg_destroy_compress(&m_jpeg); }

    bool SetUp();
    bool WriteHeader(const ImageView& image);
    bool WritePixels(const ImageView& image);
    std::string TakeBytes() { return std::move(m_bytes); }

private:
    static JpegWriter& From(auto* jpeg) { return *static_cast<JpegWriter*>(jpeg->client_data); }
    /// Keeps the first `size` bytes of the block, and offers the whole block again.
    void Drain(std::size_t size) noexcept;

    jpeg_compress_struct m_jpeg{};
    jpeg_error_mgr m_errors{};
    jpeg_destination_mgr m_destination{};
    std::jmp_buf m_failure{};
    std::array<JOCTET, kBlockSize> m_block{};
    std::string m_bytes;
    bool m_bytesLost = false;
};

void JpegWriter::Drain(std::size_t size) noexcept
{
    // An exception must not travel through the C code of libjpeg. The loss is noted instead, and
    // compression runs on until WritePixels reports it.
    try {
        m_bytes.append(reinterpret_cast<const char*>(m_block.data()), size);
    } catch (const std::exception&) {
        m_bytesLost = true;
    }
    m_destination.next_output_byte = m_block.data();
    m_destination.free_in_buffer = m_block.size();
}

bool JpegWriter::SetUp()
{
    m_jpeg.client_data = this;
    m_jpeg.err = jpeg_std_error(&m_errors);
    // This handler must not return to the library, and libjpeg's own one would end the process.
    m_errors.error_exit = [](j_common_ptr jpeg) { std::longjmp(From(jpeg).m_failure, 1); };
    m_errors.output_message = [](j_common_ptr) {};
    m_destination.init_destination = [](j_compress_ptr jpeg) { From(jpeg).Drain(0); };
    m_destination.empty_output_buffer = [](j_compress_ptr jpeg) -> boolean {
        // libjpeg requires the whole block to be taken here, whatever its free count says at that
        // moment.
        From(jpeg).Drain(kBlockSize);
        return TRUE;
    };
    m_destination.term_destination = [](j_compress_ptr jpeg) {
        // The last block is rarely full: with 16,000 of 16,384 bytes free, 384 are kept.
        From(jpeg).Drain(kBlockSize - jpeg->dest->free_in_buffer);
    };
    // Each step calls setjmp anew, because a jump into a function that has already returned is
    // undefined.
    if (setjmp(m_failure))
        return false;

    jpeg_create_compress(&m_jpeg);
    // jpeg_create_compress clears the structure except for the error manager and client_data, so
    // the destination can only be set after it.
    m_jpeg.dest = &m_destination;
    return true;
}

bool JpegWriter::WriteHeader(const ImageView& image)
{
    if (setjmp(m_failure))
        return false;

    m_jpeg.image_width = image.width;
    m_jpeg.image_height = image.height;
    m_jpeg.input_components = image.bitsPerPixel / 8;
    // BGRX makes the library skip the fourth byte, which is how the alpha is dropped.
    m_jpeg.in_color_space = image.bitsPerPixel == 32 ? JCS_EXT_BGRX : JCS_EXT_BGR;
    // The defaults depend on the color space set above and would overwrite the quality and density
    // set below, so this order must stay.
    jpeg_set_defaults(&m_jpeg);
    jpeg_set_quality(&m_jpeg, kQuality, TRUE);
    if (image.HasResolution()) {
        m_jpeg.density_unit = kUnitDotsPerInch;
        // The density fields have 16 bits, so a larger value is capped at 65,535 and does not
        // wrap.
        m_jpeg.X_density = static_cast<UINT16>(std::min(image.dotsPerInchX, UINT16_MAX));
        m_jpeg.Y_density = static_cast<UINT16>(std::min(image.dotsPerInchY, UINT16_MAX));
    }
    jpeg_start_compress(&m_jpeg, TRUE);
    return true;
}

bool JpegWriter::WritePixels(const ImageView& image)
{
    if (setjmp(m_failure))
        return false;

    for (int y = 0; y < image.height; ++y) {
        // The library only reads the row.
        JSAMPROW row = const_cast<JSAMPLE*>(image.GetRow(y));
        jpeg_write_scanlines(&m_jpeg, &row, 1);
    }
    // Finishing drains the last block, so m_bytesLost is final only after this call.
    jpeg_finish_compress(&m_jpeg);
    return !m_bytesLost;
}

} // namespace

EncodedImage EncodeJpeg(const ImageView& image)
{
    return RunWriter<JpegWriter>(image);
}

} // namespace platform
