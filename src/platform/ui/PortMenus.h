#pragma once
// The port and baud-rate menus of the three programs' windows: the "&Порт" and
// "&Скорость" submenus, the drop-down menus of the two tool buttons, and the buttons
// themselves. The two menus of a kind share their radio items, so a choice made in
// one is checked in the other at once. The port list is the shared one (system
// ports plus SERIAL_EXTRA_PORTS); every choice goes straight into the window's port.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QActionGroup;
class QMenu;
class QToolButton;
class QWidget;
class SerialPort;

class PortMenus : public QObject
{
    Q_OBJECT

public:
    /// The caption of the single item shown when the machine has no serial port.
    static const QString kNoPorts;

    /// Builds the menus and buttons for the window's port; the port starts at the
    /// default rate. Nothing is listed until the first fill.
    PortMenus(SerialPort *port, QWidget *parent);

    QMenu *portMenu() const { return m_portMenu; }
    QMenu *portPopup() const { return m_portPopup; }
    QMenu *baudMenu() const { return m_baudMenu; }
    QMenu *baudPopup() const { return m_baudPopup; }
    /// Shows the chosen port; a long name (a device path) is cut short there, kept
    /// whole in its tool tip, so that the button keeps the width of the usual names.
    QToolButton *portButton() const { return m_portButton; }
    QToolButton *baudButton() const { return m_baudButton; }

    /// Lists the ports again. The port chosen before stays chosen while it exists;
    /// otherwise the first port is taken. Without any port the menus hold the single
    /// item "COM-порты отсутствуют", the button reads "---", the port name becomes
    /// empty, and noPorts is emitted. The port drop-down refills itself as it opens,
    /// unless setRefilledOnDropDown(false) says otherwise.
    void fill();
    /// Whether opening the port drop-down lists the ports again (the designer and the
    /// configurator do; the journal reader lists them once, at start-up).
    void setRefilledOnDropDown(bool refilled);
    /// Chooses the first listed port whose name equals text regardless of letter
    /// case; false, nothing changed, when no port matches.
    bool selectPort(const QString &text);
    /// Takes a port that the list does not hold (a device path, say): the port and
    /// the button use the text as given and no item is checked.
    void usePortAsGiven(const QString &name);
    /// Chooses the listed rate whose text equals text; false, nothing changed, when
    /// none does ("0", "9601").
    bool selectBaudRate(const QString &text);

    QString portName() const;
    int baudRate() const;
    /// The captions of the port items in menu order.
    QStringList portCaptions() const;
    QAction *checkedPortItem() const;
    QAction *checkedBaudItem() const;
    QList<QAction *> baudItems() const;

    /// Where the port names come from; the shared list unless a test sets its own.
    std::function<QStringList()> listPorts;

    /// Hides the port choice (the journal reader and the configurator's -hideport).
    void setHidden(bool hidden);

signals:
    /// The machine has no serial port: the programs with a message log note it there.
    void noPorts();
    void portChosen(const QString &name);
    void baudRateChosen(int rate);

private:
    void choosePortItem(QAction *item);
    void chooseBaudItem(QAction *item);
    QAction *addPortItem(const QString &caption);
    void clearPortItems();
    void showPortName(const QString &name);

    SerialPort *m_port;
    QMenu *m_portMenu;
    QMenu *m_portPopup;
    QMenu *m_baudMenu;
    QMenu *m_baudPopup;
    QToolButton *m_portButton;
    QToolButton *m_baudButton;
    QActionGroup *m_portGroup;
    QActionGroup *m_baudGroup;
    QList<QAction *> m_portItems;
    QMetaObject::Connection m_refillOnDropDown;
};
