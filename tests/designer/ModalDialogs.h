#pragma once
// Acts on a modal dialog once it is shown, as the user would, while the code under
// test waits in the dialog's exec(); and types into its edits.

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <functional>

/// Runs `act` on the next modal dialog of type T that becomes the active one. Gives
/// up after a minute, so that a dialog that never comes cannot hang the program.
template<typename T>
void whenShown(std::function<void(T *)> act)
{
    auto *timer = new QTimer;
    const QDeadlineTimer deadline(60000);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act, deadline] {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!dialog && !deadline.hasExpired())
            return;
        timer->stop();
        timer->deleteLater();
        if (dialog)
            act(dialog);
    });
    timer->start();
}

/// Types the text into the widget key by key, as a keyboard with the right layout
/// would; QTest's own typing knows Latin letters only.
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
    }
}
