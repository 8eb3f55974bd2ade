#include "host/engine/Engine.h"

#include "host/engine/Budget.h"

#include <malloc.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

namespace halvo {
namespace {

constexpr std::size_t kStoreBytes = std::size_t{48} << 20;
constexpr std::size_t kMostEngineBytes = std::size_t{768} << 20;

/// A quarter of the usual stack.
constexpr std::uintptr_t kMostStackBytes = std::uintptr_t{2} << 20;

std::size_t allocatedBytes = 0;
unsigned complaints = 0;

void Free(void*, void* block)
{
    allocatedBytes -= malloc_usable_size(block);
    std::free(block);
}

bool IsStackDeep()
{
    const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    static const std::uintptr_t first = here;
    return here + kMostStackBytes < first;
}

// Refusing memory also ends the loops of the engine that look at no cookie, and the recursions that have no limit.
void* Reallocate(void*, void* block, std::size_t size)
{
    const std::size_t otherBytes = allocatedBytes - malloc_usable_size(block);
    if (Budget::IsSpent() || IsStackDeep() || size > kMostEngineBytes || otherBytes + size > kMostEngineBytes)
        return nullptr;
    void* resized = std::realloc(block, size);
    if (resized)
        allocatedBytes = otherBytes + malloc_usable_size(resized);
    return resized;
}

void* Allocate(void* user, std::size_t size)
{
    return Reallocate(user, nullptr, size);
}

void CountComplaint(void*, const char*)
{
    ++complaints;
}

fz_context* NewContext()
{
    static constexpr fz_alloc_context allocator{nullptr, Allocate, Reallocate, Free};
    fz_context* context = fz_new_context(&allocator, nullptr, kStoreBytes);
    if (!context)
        throw std::bad_alloc();
    fz_set_error_callback(context, CountComplaint, nullptr);
    fz_set_warning_callback(context, CountComplaint, nullptr);
    return context;
}

} // namespace

// The interpreter gives up the rest of a page at one image or pattern that it cannot load, and after a hundred faults
// of syntax. The linker routes its question for the kind of an error through this function, which makes it go on.
extern "C" {
int __real_fz_caught(fz_context*);
int __wrap_fz_caught(fz_context* context)
{
    const int kind = __real_fz_caught(context);
    return kind == FZ_ERROR_MEMORY || kind == FZ_ERROR_GENERIC || kind == FZ_ERROR_SYNTAX ? FZ_ERROR_MINOR : kind;
}
}

fz_context* Context()
{
    static const std::unique_ptr<fz_context, decltype(&fz_drop_context)> context(NewContext(), fz_drop_context);
    return context.get();
}

unsigned CountEngineComplaints()
{
    // The engine holds back a warning that repeats the last one.
    fz_flush_warnings(Context());
    return complaints;
}

void RunGuarded(void (*action)(void*), void* argument)
{
    fz_context* const context = Context();
    // clang-format off
    fz_try(context)
        action(argument);
    fz_catch(context)
        throw EngineError(fz_caught_message(context));
    // clang-format on
}

} // namespace halvo
