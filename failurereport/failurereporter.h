#pragma once

#include <QString>
#include <functional>

// Reports one kind of failure in a modal box. While a box of this kind is
// open, further failures of the kind are not shown again: the timer keeps
// ticking inside the box's event loop, and a failure that comes back at
// every tick would stack up one box on another.
class FailureReporter
{
public:
    // showBox shows the message in this kind's box and returns once the user
    // has closed it.
    explicit FailureReporter(std::function<void(const QString &)> showBox);

    void report(const QString &message) noexcept;

private:
    std::function<void(const QString &)> showBox_;
    bool boxOpen_ = false;
};
