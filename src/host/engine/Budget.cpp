#include "host/engine/Budget.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string_view>
#include <system_error>

namespace halvo {
namespace {

constexpr Seconds kGrace{15};
constexpr Seconds kLeastAllowance{0.001};

fz_cookie cookie;
volatile std::sig_atomic_t isLiving = false;
volatile std::sig_atomic_t isSpent = false;
volatile std::sig_atomic_t isInGrace = false;
volatile std::sig_atomic_t isCancelled = false;

void OnTimeUp(int)
{
    if (isInGrace) {
        constexpr std::string_view message = "halvopdf: the PDF takes too long to read\n";
        [[maybe_unused]] const auto written = write(STDERR_FILENO, message.data(), message.size());
        _exit(1);
    }
    isInGrace = true;
    Budget::Spend();
}

timespec ToTimespec(Seconds time)
{
    const auto whole = std::chrono::floor<std::chrono::seconds>(time);
    return {whole.count(), std::chrono::duration_cast<std::chrono::nanoseconds>(time - whole).count()};
}

int ReadWithinBudget(fz_context* context, fz_stream* stream, std::size_t most)
{
    auto* source = static_cast<fz_stream*>(stream->state);
    const std::size_t count = Budget::IsSpent() ? 0 : fz_available(context, source, most);
    if (count == 0)
        return EOF;
    stream->rp = source->rp;
    stream->wp = source->rp += count;
    stream->pos += static_cast<std::int64_t>(count);
    return *stream->rp++;
}

void DropSource(fz_context* context, void* source)
{
    fz_drop_stream(context, static_cast<fz_stream*>(source));
}

} // namespace

// The engine can sit in one token for as long as a decompression bomb feeds it, and offers no hook there. The linker
// therefore routes the function that opens every decompressor through this one.
extern "C" {
fz_stream* __real_fz_open_image_decomp_stream(fz_context*, fz_stream*, fz_compression_params*, int*);
fz_stream* __wrap_fz_open_image_decomp_stream(fz_context* context, fz_stream* packed, fz_compression_params* method,
                                              int* reduction)
{
    fz_stream* source = __real_fz_open_image_decomp_stream(context, packed, method, reduction);
    return fz_new_stream(context, source, ReadWithinBudget, DropSource);
}
}

Budget::Budget(Seconds allowance)
{
    if (isCancelled || allowance < kLeastAllowance)
        throw BudgetSpent();

    struct sigaction action {};
    action.sa_handler = OnTimeUp;
    action.sa_flags = SA_RESTART;
    sigaction(SIGALRM, &action, nullptr);
    if (timer_create(CLOCK_THREAD_CPUTIME_ID, nullptr, &m_timer) != 0)
        throw std::system_error(errno, std::generic_category(), "timer_create");

    cookie = {};
    isInGrace = false;
    isLiving = true;
    const itimerspec schedule{.it_interval = ToTimespec(kGrace), .it_value = ToTimespec(allowance)};
    timer_settime(m_timer, 0, &schedule, nullptr);
}

Budget::~Budget()
{
    timer_delete(m_timer);
    isLiving = false;
    isSpent = false;
}

fz_cookie* Budget::Cookie()
{
    return &cookie;
}

bool Budget::IsSpent()
{
    return isSpent;
}

void Budget::Check()
{
    if (isSpent)
        throw BudgetSpent();
}

void Budget::Spend()
{
    if (!isLiving)
        return;
    isSpent = true;
    cookie.abort = 1;
}

void Budget::Cancel()
{
    isCancelled = true;
    Spend();
}

bool Budget::IsCancelled()
{
    return isCancelled;
}

Seconds Budget::Used()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

} // namespace halvo
