#include "failurereporter.h"

#include <QScopeGuard>

FailureReporter::FailureReporter(std::function<void(const QString &)> showBox)
    : showBox_(std::move(showBox))
{
}

void FailureReporter::report(const QString &message) noexcept
{
    if (boxOpen_)
        return;
    try {
        boxOpen_ = true;
        const auto closed = qScopeGuard([this] { boxOpen_ = false; });
        showBox_(message);
    } catch (...) {
        // Not even the box could be shown; the failure ends here all the same.
    }
}
