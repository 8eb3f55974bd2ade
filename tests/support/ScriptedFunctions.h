#pragma once

#include "support/ScriptedHost.h"

#include <list>
#include <stdexcept>

// What the sources of the scripted host share. Tests do not include this.

namespace scripted {

inline ScriptedHost& Host()
{
    return ScriptedHost::Current();
}

/// What a handle that the host keeps stands for.
template <typename Value, typename Handle>
Value& From(Handle handle)
{
    if (!handle)
        throw std::logic_error("The host was handed a null handle");
    return *reinterpret_cast<Value*>(handle);
}

template <typename Handle, typename Value>
Handle To(const Value& value)
{
    return reinterpret_cast<Handle>(const_cast<Value*>(&value));
}

template <typename Handle>
void Destroy(Handle handle)
{
    Host().Release(handle);
}

inline std::string& Bytes(HVDByteString text)
{
    return Host().Use<std::string>(text);
}

inline std::u16string& Wide(HVDWideString text)
{
    return Host().Use<std::u16string>(text);
}

struct LoadedBitmap : ScriptedBitmap {
    std::string file{}; ///< The bytes that it was loaded from, which this host does not decode.
};

inline LoadedBitmap& Bitmap(HVDBitmap bitmap)
{
    return Host().Use<LoadedBitmap>(bitmap);
}

inline HVDBitmap NewBitmap(ScriptedBitmap bitmap)
{
    return Host().Create<HVDBitmap>(LoadedBitmap{std::move(bitmap)});
}

struct LoadedPage {
    /// Its address is the host's position.
    struct Place {
        ScriptedObject* object = nullptr;
        std::shared_ptr<void> clone;
        std::list<Place>::iterator self;
    };

    ScriptedPage* source = nullptr;
    bool parsed = false;
    std::list<Place> places;
};

inline LoadedPage& Page(HVDPage page)
{
    return Host().Use<LoadedPage>(page);
}

void RegisterApplication(HVDFunctionTable& table);
void RegisterPages(HVDFunctionTable& table);
void RegisterGraphics(HVDFunctionTable& table);

} // namespace scripted
