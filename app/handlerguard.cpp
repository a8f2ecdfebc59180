#include "handlerguard.h"

#include "kalmoraapplication.h"

#include <QScopeGuard>

namespace {
bool boxOpen = false;
}

void reportHandlerFailure(const QString &action, const QString &message) noexcept
{
    if (boxOpen)
        return;
    try {
        boxOpen = true;
        const auto closed = qScopeGuard([] { boxOpen = false; });
        const QString why = message.isEmpty() ? QStringLiteral("Ursache unbekannt") : message;
        KalmoraApplication::showError(
            QStringLiteral("Fehler %1: %2 – das Programm läuft weiter.").arg(action, why));
    } catch (...) {
        // Not even the box could be shown; the handler is over all the same.
    }
}
