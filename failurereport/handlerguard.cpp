#include "handlerguard.h"

#include "errorbox.h"
#include "failurereporter.h"

void reportHandlerFailure(const QString &action, const QString &message) noexcept
{
    // One reporter for every handler: while the box of one is open, the
    // failures of all are held back.
    static FailureReporter handlerFailures(showErrorBox);
    try {
        const QString why = message.isEmpty() ? QStringLiteral("Ursache unbekannt") : message;
        handlerFailures.report(QStringLiteral("Fehler %1: %2 – das Programm läuft weiter.").arg(action, why));
    } catch (...) {
        // Not even the text could be made; the handler is over all the same.
    }
}
