/*
 * Edits the project's event messages in a modal dialog, with the message captions in a list and
 * the chosen message's text and sound controls beside it. Each showing refills the list, and
 * UpdateControls takes every enabled state, text and sound indicator for the focused message from
 * MessageControls. Typed text goes back into the message through memTextExit, which runs on focus
 * loss, before a preview and on done. Sound actions go through MessagePlayback, whose glyphChanged
 * signal keeps the play button's icon current. Preview fills the shared TfrmEventMessage from
 * MessagePreview and runs it owned by this dialog.
 */
#include "designer/windows/TfrmSetMessages.h"

#include "designer/MessageControls.h"
#include "designer/MessagePreview.h"
#include "designer/SoundPlayer.h"
#include "designer/windows/DesignerPictures.h"
#include "designer/windows/MessagePictures.h"
#include "designer/windows/TfrmEventMessage.h"
#include "model/TMessagesList.h"
#include "platform/DialogService.h"
#include "platform/WinColor.h"
#include "platform/ui/DialogOwner.h"
#include "platform/ui/Cp1251TextFilter.h"
#include "platform/ui/WindowPlacement.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Three entries separated by Qt's ";;" filter separator: both formats together first, then each
// format alone.
const QString TfrmSetMessages::kSoundFilter = QStringLiteral(
    "Поддерживаемые звуковые файлы (*.wav *.mp3);;Звуковой файл WAV (*.wav);;Звуковой файл MP3 (*.mp3)");

TfrmSetMessages::TfrmSetMessages(TMessagesList &messages, SoundPlayer &player, TfrmEventMessage &eventMessage,
                                 QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_messages(messages), m_player(player), m_eventMessage(eventMessage), m_playback(player)
{
    setObjectName(QStringLiteral("frmSetMessages"));
    WindowPlacement::centreOnScreenWhenShown(*this);
    setWindowTitle(QStringLiteral("Сообщения"));
    setModal(true);
    createControls();
    setFixedSize(593, 296);

    connect(&m_playback, &MessagePlayback::glyphChanged, this, &TfrmSetMessages::showGlyph);
    // Any failure the player reports, from whichever button, is shown as an error box.
    connect(&m_player, &SoundPlayer::failed, this, [](const QString &text) { DialogService::instance().showError(text); });
    // The icon is set once from the current glyph; the connection above only covers later changes.
    showGlyph(m_playback.glyph());
}

void TfrmSetMessages::createControls()
{
    Label3 = new QLabel(QStringLiteral("Событие:"), this);
    vtvMessagesList = new QListWidget(this);
    vtvMessagesList->setObjectName(QStringLiteral("vtvMessagesList"));
    vtvMessagesList->setSelectionMode(QAbstractItemView::SingleSelection);
    vtvMessagesList->setFixedWidth(200);
    // Each row change reloads the controls on the right; FillList blocks this signal while it
    // rebuilds the rows.
    connect(vtvMessagesList, &QListWidget::currentRowChanged, this, [this] { UpdateControls(); });

    Image1 = new QLabel(this);
    Image1->setPixmap(DesignerPictures::applicationIcon().pixmap(24, 24));
    Image1->setFixedSize(24, 24);

    Label1 = new QLabel(QStringLiteral("Текстовое сообщение:"), this);
    memText = new QPlainTextEdit(this);
    memText->setObjectName(QStringLiteral("memText"));
    memText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Watched for focus loss, which writes the text back into its message (see eventFilter).
    memText->installEventFilter(this);
    Cp1251TextFilter::install(memText);

    gbxSound = new QGroupBox(QStringLiteral(" Звуковой сигнал "), this);
    btbPlay = new QPushButton(gbxSound);
    btbPlay->setObjectName(QStringLiteral("btbPlay"));
    btbPlay->setFixedSize(33, 33);
    btbPlay->setIconSize(QSize(25, 25));
    connect(btbPlay, &QPushButton::clicked, this, &TfrmSetMessages::btbPlayClick);
    imgSoundAvaible = new QLabel(gbxSound);
    // Both indicator pictures exist side by side, and UpdateControls shows at most one of them.
    imgSoundAvaible->setPixmap(MessagePictures::soundIndicator(true));
    imgSoundAvaible->setFixedSize(16, 16);
    imgNoSound = new QLabel(gbxSound);
    imgNoSound->setPixmap(MessagePictures::soundIndicator(false));
    imgNoSound->setFixedSize(16, 16);
    lblSound = new QLabel(gbxSound);
    QFont bold = lblSound->font();
    bold.setBold(true);
    lblSound->setFont(bold);
    btnRemove = new QPushButton(QStringLiteral("Удалить"), gbxSound);
    connect(btnRemove, &QPushButton::clicked, this, &TfrmSetMessages::btnRemoveClick);
    btnBrowse = new QPushButton(QStringLiteral("Обзор"), gbxSound);
    connect(btnBrowse, &QPushButton::clicked, this, &TfrmSetMessages::btnBrowseClick);
    auto *sound = new QHBoxLayout(gbxSound);
    sound->addWidget(btbPlay);
    sound->addSpacing(6);
    sound->addWidget(imgSoundAvaible);
    sound->addWidget(imgNoSound);
    sound->addWidget(lblSound);
    sound->addStretch(1);
    sound->addWidget(btnRemove);
    sound->addWidget(btnBrowse);

    btnPreview = new QPushButton(QStringLiteral("Просмотр"), this);
    connect(btnPreview, &QPushButton::clicked, this, &TfrmSetMessages::btnPreviewClick);
    btnOk = new QPushButton(QStringLiteral("ОК"), this);
    // As the default button OK takes Enter in the dialog, except inside the text box, which keeps
    // Enter for new lines.
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);

    auto *left = new QVBoxLayout;
    auto *listHead = new QHBoxLayout;
    listHead->addWidget(Image1);
    listHead->addWidget(Label3, 1);
    left->addLayout(listHead);
    left->addWidget(vtvMessagesList, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnPreview);
    buttons->addWidget(btnOk);

    auto *right = new QVBoxLayout;
    right->addWidget(Label1);
    right->addWidget(memText, 1);
    right->addWidget(gbxSound);
    right->addLayout(buttons);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);
}

void TfrmSetMessages::showEvent(QShowEvent *event)
{
    // The list is rebuilt on every showing. UpdateControls runs here because FillList sets the
    // first row with signals blocked.
    FillList();
    UpdateControls();
    QDialog::showEvent(event);
}

void TfrmSetMessages::done(int result)
{
    // Closing by "ОК", Esc or the close box keeps what was typed last.
    memTextExit();
    m_playback.closePlayer();
    QDialog::done(result);
}

bool TfrmSetMessages::eventFilter(QObject *watched, QEvent *event)
{
    // Only the text box's focus loss is acted on, and every event still goes on to the base
    // filter, so nothing is swallowed.
    if (watched == memText && event->type() == QEvent::FocusOut)
        memTextExit();
    return QDialog::eventFilter(watched, event);
}

void TfrmSetMessages::FillList()
{
    // The blocker keeps clear() and setCurrentRow from emitting currentRowChanged, which would run
    // UpdateControls while m_rows is half built.
    const QSignalBlocker blocker(vtvMessagesList);
    vtvMessagesList->clear();
    // m_rows mirrors the list row for row: row i shows m_rows[i], which lets FocusedMessage map a
    // row back to its message.
    m_rows.clear();
    for (TEventMessage *message : m_messages) {
        auto *item = new QListWidgetItem(MessagePictures::swatch(message->BackColour), message->Caption);
        vtvMessagesList->addItem(item);
        m_rows.push_back(message);
    }
    // With no messages no row is current, so FocusedMessage returns null and MessageControls::of
    // receives null.
    if (!m_rows.empty())
        vtvMessagesList->setCurrentRow(0);
}

TEventMessage *TfrmSetMessages::FocusedMessage() const
{
    const int row = vtvMessagesList->currentRow();
    // currentRow is -1 when no row is current; the upper bound also guards rows that m_rows does
    // not cover.
    return row >= 0 && row < int(m_rows.size()) ? m_rows[std::size_t(row)] : nullptr;
}

void TfrmSetMessages::UpdateControls()
{
    TEventMessage *message = FocusedMessage();
    const MessageControls controls = MessageControls::of(message);
    // Playback is reset to the glyph chosen for the newly focused message.
    m_playback.reset(controls.glyph);

    // From here on memTextExit writes to this message, so any text of the previous message has to
    // be stored before this runs.
    m_textMessage = message;
    memText->setPlainText(controls.text);
    memText->setEnabled(controls.textEnabled);
    btbPlay->setEnabled(controls.playEnabled);
    btnRemove->setEnabled(controls.removeEnabled);
    btnBrowse->setEnabled(controls.browseEnabled);
    btnPreview->setEnabled(controls.previewEnabled);
    imgSoundAvaible->setVisible(controls.indicator == MessageControls::SoundIndicator::Available);
    imgNoSound->setVisible(controls.indicator == MessageControls::SoundIndicator::NoSound);
    lblSound->setVisible(controls.indicator != MessageControls::SoundIndicator::Hidden);
    lblSound->setText(controls.soundLabel);
    QPalette palette = lblSound->palette();
    // The colour comes in the Windows colour form and is converted for the palette.
    palette.setColor(QPalette::WindowText, WinColor::toQColor(controls.soundLabelColour));
    lblSound->setPalette(palette);
}

void TfrmSetMessages::memTextExit()
{
    // Nothing is written without a message or while MessageControls has the text box disabled.
    if (m_textMessage && memText->isEnabled())
        m_textMessage->Text = memText->toPlainText();
}

void TfrmSetMessages::showGlyph(MessagePlayback::Glyph glyph)
{
    btbPlay->setIcon(MessagePictures::glyph(glyph));
}

void TfrmSetMessages::btbPlayClick()
{
    // toggle receives the focused message, possibly null, and decides for itself whether to start
    // or stop.
    m_playback.toggle(FocusedMessage());
}

void TfrmSetMessages::btnBrowseClick()
{
    // A playing sound is stopped before the file dialog opens and before its file can be replaced.
    if (m_playback.playing())
        m_playback.StopSound();
    TEventMessage *message = FocusedMessage();
    if (!message)
        return;
    const std::optional<QString> chosen =
        DialogService::instance().getOpenFileName({QStringLiteral("Открыть"), QString(), kSoundFilter, QString()});
    if (!chosen)
        return;
    // SetSoundFile reports a failed copy with false, and the error box names the chosen path. The
    // controls are refreshed either way, so the indicator matches what the message now holds.
    if (!message->SetSoundFile(*chosen))
        DialogService::instance().showError(QStringLiteral("Не удается скопировать звуковой файл %1").arg(*chosen));
    UpdateControls();
}

void TfrmSetMessages::btnRemoveClick()
{
    if (m_playback.playing())
        m_playback.StopSound();
    // With no focused message nothing is removed, but the controls are still refreshed.
    if (TEventMessage *message = FocusedMessage())
        message->RemoveSoundFile();
    UpdateControls();
}

void TfrmSetMessages::btnPreviewClick()
{
    TEventMessage *message = FocusedMessage();
    if (!message)
        return;
    // The typed text is stored first, so the preview shows it without relying on the text box
    // having lost the focus.
    memTextExit();
    const MessagePreview preview = MessagePreview::of(*message);
    m_eventMessage.SetBackColor(preview.backColour);
    m_eventMessage.SetFontColor(preview.fontColour);
    m_eventMessage.SetCaptionText(preview.caption);
    m_eventMessage.SetMessageText(preview.text);
    m_eventMessage.SetTargetText(preview.target);
    // A message with a sound plays it for the preview, and one without sounds the player's beep.
    if (message->HasSound())
        m_playback.PlaySound(message->SoundPath());
    else
        m_player.beep();
    // The event-message window runs modally, owned by this dialog, while the sound plays on.
    DialogOwner::run(m_eventMessage, *this, [this] { return m_eventMessage.exec(); });
    // The stop happens only when a sound was started; a beep is left alone.
    if (message->HasSound())
        m_playback.StopSound();
}
