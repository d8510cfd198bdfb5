/*
 * Builds two menus and a drop-down button for the port and for the baud rate, the two menus of a
 * kind holding the same QAction objects, so a check shows in both. fill rebuilds the port items
 * from listPorts and chooses one. Each choice, by item, by text or as given, sets the SerialPort,
 * updates the button and emits a signal. The baud items are made once; the port items are remade
 * on each fill and belong to this object.
 */
#include "platform/ui/PortMenus.h"

#include "platform/serial/BaudRates.h"
#include "platform/serial/SerialPort.h"
#include "platform/serial/SerialPortNames.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

const QString PortMenus::kNoPorts = QStringLiteral("COM-порты отсутствуют");

namespace {

const QString kPortHint = QStringLiteral("Порт подключения");
/// The usual port name the button is made for: names up to its width are shown
/// whole, longer ones cut short to it.
const QString kLongestUsualName = QStringLiteral("ttyUSB0");

QToolButton *dropDownButton(const QString &caption, const QString &hint, QMenu *menu, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(caption);
    button->setToolTip(hint);
    button->setMenu(menu);
    // A click on the button itself drops its menu down, as a click on the arrow does.
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}

QIcon standardIcon(QStyle::StandardPixmap pixmap)
{
    return QApplication::style()->standardIcon(pixmap);
}

} // namespace

PortMenus::PortMenus(SerialPort *port, QWidget *parent)
    : QObject(parent), listPorts(&SerialPortNames::available), m_port(port)
{
    m_portMenu = new QMenu(QStringLiteral("&Порт"), parent);
    m_portPopup = new QMenu(parent);
    m_baudMenu = new QMenu(QStringLiteral("&Скорость"), parent);
    m_baudPopup = new QMenu(parent);
    // COM1 and the default rate are only captions until fill or a choice replaces them.
    m_portButton = dropDownButton(QStringLiteral("COM1"), kPortHint, m_portPopup, parent);
    m_baudButton = dropDownButton(QString::number(BaudRates::kDefaultRate), QStringLiteral("Скорость связи"),
                                  m_baudPopup, parent);
    m_portMenu->menuAction()->setIcon(standardIcon(QStyle::SP_DriveNetIcon));
    m_baudMenu->menuAction()->setIcon(standardIcon(QStyle::SP_MediaSeekForward));
    m_baudButton->setIcon(standardIcon(QStyle::SP_MediaSeekForward));

    m_portGroup = new QActionGroup(this);
    // Optional: a port typed on the command line may leave every item unchecked.
    m_portGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    m_baudGroup = new QActionGroup(this);
    m_baudGroup->setExclusive(true);
    for (int rate : BaudRates::kUserRates) {
        auto *item = new QAction(QString::number(rate), m_baudGroup);
        item->setCheckable(true);
        item->setChecked(rate == BaudRates::kDefaultRate);
        connect(item, &QAction::triggered, this, [this, item] { chooseBaudItem(item); });
        m_baudMenu->addAction(item);
        m_baudPopup->addAction(item);
    }
    // The port starts at the rate the checked item shows, so the two agree before any choice.
    m_port->setBaudRate(BaudRates::kDefaultRate);

    setRefilledOnDropDown(true);
}

void PortMenus::setRefilledOnDropDown(bool refilled)
{
    // Dropping the old connection first keeps repeated true calls from connecting fill twice; an
    // empty connection makes this a no-op.
    disconnect(m_refillOnDropDown);
    if (refilled)
        m_refillOnDropDown = connect(m_portPopup, &QMenu::aboutToShow, this, &PortMenus::fill);
}

void PortMenus::clearPortItems()
{
    // The items belong to this object, so clearing the menus only detaches them; qDeleteAll then
    // frees them and takes them out of the port group.
    m_portMenu->clear();
    m_portPopup->clear();
    qDeleteAll(m_portItems);
    m_portItems.clear();
}

QAction *PortMenus::addPortItem(const QString &caption)
{
    // Port names are not menu texts: an "&" in a path must not become a hot key.
    QString text = caption;
    auto *item = new QAction(text.replace(QLatin1Char('&'), QLatin1String("&&")), this);
    // The data keeps the unescaped name for choosePortItem and portCaptions: "a&b" shows as
    // "a&&b", but the data holds "a&b".
    item->setData(caption);
    m_portItems.append(item);
    m_portMenu->addAction(item);
    m_portPopup->addAction(item);
    return item;
}

void PortMenus::fill()
{
    clearPortItems();
    const QStringList names = listPorts();
    // The placeholder is neither checkable nor in the group and has no triggered handler, so
    // clicking it does nothing.
    if (names.isEmpty()) {
        const QIcon none = standardIcon(QStyle::SP_MessageBoxWarning);
        addPortItem(kNoPorts)->setIcon(none);
        showPortName(QStringLiteral("---"));
        m_portButton->setIcon(none);
        m_port->setPortName(QString());
        emit noPorts();
        return;
    }
    for (const QString &name : names) {
        QAction *item = addPortItem(name);
        item->setCheckable(true);
        item->setActionGroup(m_portGroup);
        connect(item, &QAction::triggered, this, [this, item] { choosePortItem(item); });
    }
    m_portButton->setIcon(standardIcon(QStyle::SP_DriveNetIcon));
    // The items were just rebuilt in names order, so this index fits m_portItems too. With COM1
    // and COM3 listed, COM3 gives 1; COM2 gives -1, and COM1 is taken.
    const qsizetype current = names.indexOf(m_port->portName());
    // Goes through choosePortItem even when nothing changed, so portChosen is emitted after every
    // fill that finds ports.
    choosePortItem(m_portItems.at(current < 0 ? 0 : current));
}

void PortMenus::choosePortItem(QAction *item)
{
    const QString name = item->data().toString();
    item->setChecked(true);
    m_port->setPortName(name);
    showPortName(name);
    emit portChosen(name);
}

void PortMenus::showPortName(const QString &name)
{
    // Cut at the front: the end of a device path tells one port from another.
    const QFontMetrics metrics(m_portButton->font());
    // The room is the width "ttyUSB0" takes in the button's font; a longer name loses its start to
    // an ellipsis.
    const QString shown = metrics.elidedText(name, Qt::ElideLeft, metrics.horizontalAdvance(kLongestUsualName));
    m_portButton->setText(QString(shown).replace(QLatin1Char('&'), QLatin1String("&&")));
    // The tool tip carries the full name only when the button had to cut it.
    m_portButton->setToolTip(shown == name ? kPortHint : kPortHint + QStringLiteral(": ") + name);
}

bool PortMenus::selectPort(const QString &text)
{
    // The items of listed ports: not the one of "COM-порты отсутствуют".
    QList<QAction *> listed;
    QStringList names;
    // Only listed ports are checkable, so the placeholder is skipped and names and listed stay in
    // step; found indexes both.
    for (QAction *item : std::as_const(m_portItems))
        if (item->isCheckable()) {
            listed.append(item);
            names.append(item->data().toString());
        }
    const qsizetype found = SerialPortNames::indexOf(names, text);
    if (found < 0)
        return false;
    choosePortItem(listed.at(found));
    return true;
}

void PortMenus::usePortAsGiven(const QString &name)
{
    if (QAction *checked = m_portGroup->checkedAction())
        checked->setChecked(false);
    m_port->setPortName(name);
    showPortName(name);
    emit portChosen(name);
}

void PortMenus::chooseBaudItem(QAction *item)
{
    item->setChecked(true);
    // Each item's text was made by QString::number, so toInt gives the rate back: "9600" becomes
    // 9600.
    m_port->setBaudRate(item->text().toInt());
    m_baudButton->setText(item->text());
    emit baudRateChosen(item->text().toInt());
}

bool PortMenus::selectBaudRate(const QString &text)
{
    const std::optional<int> rate = BaudRates::fromText(text);
    if (!rate)
        return false;
    // Matched through QString::number, on the parsed rate rather than the typed text; a rate
    // fromText accepts but no item shows gives false.
    for (QAction *item : m_baudGroup->actions())
        if (item->text() == QString::number(*rate)) {
            chooseBaudItem(item);
            return true;
        }
    return false;
}

QString PortMenus::portName() const
{
    return m_port->portName();
}

int PortMenus::baudRate() const
{
    return m_port->baudRate();
}

QStringList PortMenus::portCaptions() const
{
    QStringList captions;
    for (const QAction *item : m_portItems)
        captions.append(item->data().toString());
    return captions;
}

QAction *PortMenus::checkedPortItem() const
{
    return m_portGroup->checkedAction();
}

QAction *PortMenus::checkedBaudItem() const
{
    return m_baudGroup->checkedAction();
}

QList<QAction *> PortMenus::baudItems() const
{
    return m_baudGroup->actions();
}

void PortMenus::setHidden(bool hidden)
{
    m_portButton->setVisible(!hidden);
    m_portButton->setEnabled(!hidden);
    m_baudButton->setVisible(!hidden);
    m_baudButton->setEnabled(!hidden);
}
