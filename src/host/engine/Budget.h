#pragma once

#include "host/engine/Engine.h"

#include <chrono>
#include <ctime>

namespace halvo {

using Seconds = std::chrono::duration<double>;

class BudgetSpent : public std::runtime_error {
public:
    BudgetSpent() : std::runtime_error("the budget is spent") {}
};

/// Limits the processor time of the work done while it lives; one lives at a time. Once the time is up, the engine's
/// interpreter aborts, its streams end and it gets no more memory. Should it still not come back, the process ends
/// with a message and exit code 1.
class Budget {
public:
    explicit Budget(Seconds allowance);
    ~Budget();
    Budget(const Budget&) = delete;
    Budget& operator=(const Budget&) = delete;

    /// The cookie to hand to the engine. It also counts the errors that the interpreter passed over.
    static fz_cookie* Cookie();

    static bool IsSpent();
    /// Throws BudgetSpent when it is.
    static void Check();
    /// Spends the living budget at once, if there is one. May be called from a signal handler.
    static void Spend();
    /// The same, and no later budget is granted.
    static void Cancel();
    static bool IsCancelled();

    /// The processor time that the process has used.
    static Seconds Used();

private:
    timer_t m_timer{};
};

} // namespace halvo
