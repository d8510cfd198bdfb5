#include "platform/ui/TfrmTerminal.h"

#include "platform/ui/TerminalWindowOwner.h"
#include "platform/ui/WindowPlacement.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TfrmTerminal::TfrmTerminal(QWidget *mainWindow, TerminalWindowOwner *owner, QSize size)
    : QWidget(nullptr, Qt::Window), m_mainWindow(mainWindow), m_owner(owner)
{
    setWindowTitle(QStringLiteral("Терминал"));
    resize(size);
    setMinimumSize(350, 100);

    memTerminal = new QPlainTextEdit(this);
    memTerminal->setReadOnly(true);
    memTerminal->setLineWrapMode(QPlainTextEdit::NoWrap);
    memTerminal->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setBold(true);
    memTerminal->setFont(font);
    QPalette colours = memTerminal->palette();
    colours.setColor(QPalette::Base, Qt::black);
    colours.setColor(QPalette::Text, QColor(0x00, 0xFF, 0x00));
    memTerminal->setPalette(colours);

    pnlTerminal = new QWidget(this);
    pnlTerminal->setFixedHeight(30);
    chbAlwaysOnTop = new QCheckBox(QStringLiteral("Поверх основного окна"), pnlTerminal);
    btnClearTerminal = new QPushButton(QStringLiteral("Очистить"), pnlTerminal);
    auto *panelLayout = new QHBoxLayout(pnlTerminal);
    panelLayout->setContentsMargins(6, 2, 6, 2);
    panelLayout->addWidget(chbAlwaysOnTop);
    panelLayout->addStretch();
    panelLayout->addWidget(btnClearTerminal);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(memTerminal);
    layout->addWidget(pnlTerminal);

    connect(btnClearTerminal, &QPushButton::clicked, this, &TfrmTerminal::btnClearTerminalClick);
    connect(chbAlwaysOnTop, &QCheckBox::clicked, this, &TfrmTerminal::chbAlwaysOnTopClick);
    if (m_mainWindow)
        m_mainWindow->installEventFilter(this);
}

TfrmTerminal::~TfrmTerminal()
{
    if (m_mainWindow)
        m_mainWindow->removeEventFilter(this);
}

void TfrmTerminal::appendLine(const QString &line)
{
    // A device read brings two lines per exchange, tens of thousands in a journal
    // read, and the memo lays out every line it takes: while nobody can see them the
    // lines wait here, as one text, and the memo takes them when the window shows.
    if (!isVisible()) {
        if (!m_hiddenLines.isEmpty())
            m_hiddenLines += QLatin1Char('\n');
        m_hiddenLines += line;
        return;
    }
    memTerminal->appendPlainText(line);
}

void TfrmTerminal::takeHiddenLines()
{
    if (m_hiddenLines.isEmpty())
        return;
    memTerminal->appendPlainText(m_hiddenLines);
    m_hiddenLines.clear();
}

std::function<void(const QString &line)> TfrmTerminal::lineSink()
{
    return [this](const QString &line) { appendLine(line); };
}

void TfrmTerminal::btnClearTerminalClick()
{
    m_hiddenLines.clear();
    memTerminal->clear();
}

void TfrmTerminal::chbAlwaysOnTopClick()
{
    // Changing the window's flags hides it; a shown terminal is shown again at once.
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, chbAlwaysOnTop->isChecked());
    if (wasVisible)
        show();
}

void TfrmTerminal::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    takeHiddenLines();
    if (event->spontaneous())
        return;
    if (!m_placed && m_mainWindow) {
        m_placed = true;
        WindowPlacement::centreOn(*this, m_mainWindow->frameGeometry().center());
    }
    if (m_owner)
        m_owner->terminalWindowShown(true);
}

bool TfrmTerminal::eventFilter(QObject *watched, QEvent *event)
{
    // A closed main window is hidden by the program, not by the window manager (that
    // would be minimising): the terminal goes with it, so that no window of a program
    // whose main window is gone keeps the program running.
    if (watched == m_mainWindow && event->type() == QEvent::Hide && !event->spontaneous() && isVisible())
        close();
    return QWidget::eventFilter(watched, event);
}

void TfrmTerminal::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (m_owner)
        m_owner->terminalWindowShown(false);
}
