#pragma once

#include "platform/ImageEncoder.h"

// The encoders behind EncodeImage. Each is given a picture that is not empty and has a supported depth, with a palette
// entry for every possible index.

namespace platform {

EncodedImage EncodePng(const ImageView& image);
/// Takes no indexed picture.
EncodedImage EncodeJpeg(const ImageView& image);
/// These two ignore the alpha of a palette.
EncodedImage EncodeTiff(const ImageView& image);
EncodedImage EncodeBmp(const ImageView& image);

/// Takes a library's writer through its steps, and names the first one that fails.
template <typename Writer>
EncodedImage RunWriter(const ImageView& image)
{
    Writer writer;
    if (!writer.SetUp())
        return {.failedStep = EncodeStep::Setup};
    if (!writer.WriteHeader(image))
        return {.failedStep = EncodeStep::Header};
    if (!writer.WritePixels(image))
        return {.failedStep = EncodeStep::Pixels};
    return {.bytes = writer.TakeBytes()};
}

std::uint32_t ToPixelsPerMetre(int dotsPerInch);

} // namespace platform
