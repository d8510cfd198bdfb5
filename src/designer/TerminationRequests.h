#pragma once
// Turns SIGTERM and SIGINT (a "kill" or Ctrl+C in the terminal that started the
// designer) into a request on the event loop, so that the designer ends as when
// its main window is closed: asking to save, deleting its working folder, its
// companion programs and its lock. One object per program.

#include <QObject>

class QSocketNotifier;

class TerminationRequests : public QObject
{
    Q_OBJECT

public:
    explicit TerminationRequests(QObject *parent = nullptr);
    /// Gives the two signals back their default handling.
    ~TerminationRequests() override;

    /// A request came and has not been acknowledged: also true while the event loop
    /// is blocked, for instance while the designer waits for a child program.
    static bool pending();
    /// The designer is closing as asked (or the user kept it open): later requests count anew.
    static void acknowledge();

signals:
    void requested();

private:
    static void onSignal(int number);

    QSocketNotifier *m_notifier = nullptr;
};
