#pragma once

#include "host/engine/PdfObject.h"

namespace halvo {

class PageRecorder;

/// The engine's device through which a page's painting reaches a recorder.
class Device {
public:
    explicit Device(PageRecorder& recorder);

    fz_device* Get() const { return m_device.Get(); }

    /// Interprets a content stream, and also tells the recorder what marked content says its glyphs stand for.
    void Run(pdf_document* document, const PdfObject& resources, const PdfObject& contents,
             const fz_matrix& toPage) const;

private:
    DeviceRef m_device;
};

} // namespace halvo
