#pragma once

#include <QString>
#include <exception>

// Qt does not let an exception unwind through its event loop or signal
// dispatch, so each event handler runs its body in guardHandler: a failure
// in it is shown in one error box, and the program goes on.

// Shows "Fehler <action>: <message> – das Programm läuft weiter." in the
// standard error box; an empty message stands for a failure without one.
// While such a box is open, a further failure of any handler is not shown
// (see FailureReporter).
void reportHandlerFailure(const QString &action, const QString &message) noexcept;

// action says what the handler was doing, in the box's words, e.g.
// "beim Abspielen des Films".
template <typename Body>
void guardHandler(const QString &action, Body &&body) noexcept
{
    try {
        body();
    } catch (const std::exception &e) {
        reportHandlerFailure(action, QString::fromUtf8(e.what()));
    } catch (...) {
        reportHandlerFailure(action, {});
    }
}
