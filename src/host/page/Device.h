#pragma once

#include "host/engine/Engine.h"

namespace halvo {

class PageRecorder;

/// The engine's device through which a page's painting reaches a recorder.
class Device {
public:
    explicit Device(PageRecorder& recorder);

    fz_device* Get() const { return m_device.Get(); }

private:
    DeviceRef m_device;
};

} // namespace halvo
