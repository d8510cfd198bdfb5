// The messages dialog driven as the user drives it: the list, the text box, the
// sound buttons and the preview window.
#include "ModalDialogs.h"
#include "RecordingSoundPlayer.h"
#include "SoundsFolder.h"

#include "designer/windows/TfrmEventMessage.h"
#include "designer/windows/TfrmSetMessages.h"
#include "model/TMessagesList.h"

#include "support/QtPrinters.h"
#include "support/WaitFor.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <memory>

namespace {

using Glyph = MessagePlayback::Glyph;

// The fixture builds a preview window, then the messages dialog over the fixture's messages, the
// recording player and that window. TearDown resets them in the reverse order before the base
// fixture.
class TfrmSetMessagesTest : public SoundsFolder
{
protected:
    void SetUp() override
    {
        SoundsFolder::SetUp();
        m_eventMessage = std::make_unique<TfrmEventMessage>();
        m_dialog = std::make_unique<TfrmSetMessages>(m_messages, m_player, *m_eventMessage);
    }
    void TearDown() override
    {
        m_dialog.reset();
        m_eventMessage.reset();
        SoundsFolder::TearDown();
    }

    // Shows the dialog and waits until it is the active window, so later key presses and focus
    // changes reach it. If that does not happen within kGenerousWaitMs, the test stops.
    void open()
    {
        m_dialog->show();
        QApplication::setActiveWindow(m_dialog.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_dialog.get(), kGenerousWaitMs));
    }
    // Clicks the centre of the row on the list viewport, as a user would. The focus therefore
    // moves away from the text box, which is when typed text is stored.
    void clickRow(int row)
    {
        QListWidget *list = m_dialog->messagesList();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    /// What the preview window showed while it was open; it is closed at once.
    struct Shown
    {
        QString caption, target, text;
        QColor back, font;
        bool visible = false;
    };
    // A zero-delay timer is queued on the preview window before the preview button is clicked. It
    // runs while that click is still in progress, records what the window shows, and presses OK to
    // close it. The caller then gets the recorded values.
    Shown previewFire()
    {
        Shown shown;
        QTimer::singleShot(0, m_eventMessage.get(), [&] {
            shown = {m_eventMessage->captionLabel()->text(), m_eventMessage->targetLabel()->text(),
                     m_eventMessage->messageText()->toPlainText(),
                     m_eventMessage->eventInfoPanel()->palette().color(QPalette::Window),
                     m_eventMessage->captionLabel()->palette().color(QPalette::WindowText),
                     m_eventMessage->isVisible()};
            m_eventMessage->okButton()->click();
        });
        m_dialog->previewButton()->click();
        return shown;
    }
    // Visibility relative to the dialog, so the answer does not depend on whether the dialog
    // itself is on screen.
    bool shows(QWidget *widget) const { return widget->isVisibleTo(m_dialog.get()); }

    TMessagesList m_messages;
    RecordingSoundPlayer m_player;
    std::unique_ptr<TfrmEventMessage> m_eventMessage;
    std::unique_ptr<TfrmSetMessages> m_dialog;
};

} // namespace

// On opening, row 0 is current and shows its text and sound state. Clicking row 3, a message with
// no sound, shows the absent state and turns off play and remove, while browse and preview stay
// on.
TEST_F(TfrmSetMessagesTest, Opening_FocusesFirstMessageWithItsTextAndSoundState)
{
    m_messages.Fire->Text = QStringLiteral("Пожар на этаже");
    ASSERT_TRUE(m_messages.Fire->SetSoundFile(outsideFile(QStringLiteral("siren.wav"))));
    open();

    QListWidget *list = m_dialog->messagesList();
    ASSERT_EQ(list->count(), 6);
    EXPECT_EQ(list->item(5)->text(), QStringLiteral("Восстановление связи"));
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(m_dialog->textBox()->toPlainText(), QStringLiteral("Пожар на этаже"));
    EXPECT_EQ(m_dialog->soundLabel()->text(), QStringLiteral("Присутствует"));
    // A present sound is written in (0, 128, 0); an absent one, as checked below, in (128, 128,
    // 0).
    EXPECT_EQ(m_dialog->soundLabel()->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    EXPECT_TRUE(shows(m_dialog->soundAvailableImage()));
    EXPECT_FALSE(shows(m_dialog->noSoundImage()));
    EXPECT_TRUE(m_dialog->playButton()->isEnabled());
    EXPECT_TRUE(m_dialog->removeButton()->isEnabled());
    EXPECT_EQ(m_dialog->playback().glyph(), Glyph::Play);

    clickRow(3);
    EXPECT_EQ(m_dialog->FocusedMessage(), m_messages.Loss);
    EXPECT_EQ(m_dialog->soundLabel()->text(), QStringLiteral("Отсутствует"));
    EXPECT_EQ(m_dialog->soundLabel()->palette().color(QPalette::WindowText), QColor(128, 128, 0));
    EXPECT_TRUE(shows(m_dialog->noSoundImage()));
    EXPECT_FALSE(m_dialog->playButton()->isEnabled());
    EXPECT_FALSE(m_dialog->removeButton()->isEnabled());
    EXPECT_TRUE(m_dialog->browseButton()->isEnabled());
    EXPECT_TRUE(m_dialog->previewButton()->isEnabled());
    EXPECT_EQ(m_dialog->playback().glyph(), Glyph::PlayDisabled);
}

// Typed text is stored only when the text box loses the focus. Clicking row 1 stores it in the
// first message and loads row 1's own text, which stays unchanged.
TEST_F(TfrmSetMessagesTest, TypedTextThenOtherMessageClicked_StoresTextInFirstMessage)
{
    m_messages.Attention->Text = QStringLiteral("Внимание!");
    open();
    m_dialog->textBox()->setFocus();
    typeText(m_dialog->textBox(), QStringLiteral("Горит склад"));
    EXPECT_TRUE(m_messages.Fire->Text.isEmpty()) << "stored only when the text box loses the focus";

    clickRow(1);
    EXPECT_EQ(m_messages.Fire->Text, QStringLiteral("Горит склад"));
    EXPECT_EQ(m_dialog->textBox()->toPlainText(), QStringLiteral("Внимание!"));
    EXPECT_EQ(m_messages.Attention->Text, QStringLiteral("Внимание!"));
}

// Escape hides the dialog, and the text typed for row 2 still reaches that message.
TEST_F(TfrmSetMessagesTest, TypedTextThenDialogClosed_KeepsText)
{
    open();
    clickRow(2);
    m_dialog->textBox()->setFocus();
    typeText(m_dialog->textBox(), QStringLiteral("Обрыв шлейфа"));
    QTest::keyClick(m_dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_EQ(m_messages.Failure->Text, QStringLiteral("Обрыв шлейфа"));
}

// Previewing a message with no sound shows its caption in capitals on its own colours with the
// preview target. It beeps once, plays no file, and the window is gone afterwards.
TEST_F(TfrmSetMessagesTest, PreviewOfFireWithoutSound_ShowsCapitalCaptionOnItsColoursAndBeepsOnce)
{
    m_messages.Fire->Text = QStringLiteral("Покиньте здание");
    open();
    const Shown shown = previewFire();
    EXPECT_TRUE(shown.visible);
    EXPECT_EQ(shown.caption, QStringLiteral("ПОЖАР"));
    EXPECT_EQ(shown.target, QStringLiteral("Предварительный просмотр"));
    EXPECT_EQ(shown.text, QStringLiteral("Покиньте здание"));
    EXPECT_EQ(shown.back, QColor(255, 64, 64));
    EXPECT_EQ(shown.font, QColor(255, 255, 255));
    EXPECT_EQ(m_player.beeps, 1);
    EXPECT_TRUE(m_player.played.isEmpty());
    EXPECT_FALSE(m_eventMessage->isVisible());
}

// With a sound, the preview plays that file instead of beeping and stops it once when the window
// closes, which returns the glyph to Play.
TEST_F(TfrmSetMessagesTest, PreviewWithSound_PlaysWhileShownAndStopsAfter)
{
    ASSERT_TRUE(m_messages.Fire->SetSoundFile(outsideFile(QStringLiteral("siren.wav"))));
    open();
    previewFire();
    EXPECT_EQ(m_player.played, QStringList{m_messages.Fire->SoundPath()});
    EXPECT_EQ(m_player.beeps, 0);
    EXPECT_EQ(m_player.stops, 1);
    EXPECT_EQ(m_dialog->playback().glyph(), Glyph::Play);
}

// The play button toggles between Play and Stop. After the player reports that the sound ended by
// itself, the glyph is Play again; the two plays give a played count of 2.
TEST_F(TfrmSetMessagesTest, PlayButton_StopsWhatPlaysAndShowsPlayWhenSoundEndsByItself)
{
    ASSERT_TRUE(m_messages.Fire->SetSoundFile(outsideFile(QStringLiteral("siren.wav"))));
    open();
    m_dialog->playButton()->click();
    EXPECT_EQ(m_dialog->playback().glyph(), Glyph::Stop);
    m_dialog->playButton()->click();
    EXPECT_EQ(m_player.stops, 1);
    EXPECT_EQ(m_dialog->playback().glyph(), Glyph::Play);

    m_dialog->playButton()->click();
    m_player.finishPlayback();
    EXPECT_FALSE(m_dialog->playback().playing());
    EXPECT_EQ(m_dialog->playback().glyph(), Glyph::Play);
    EXPECT_EQ(m_player.played.size(), 2);
}

// A playback failure reported by the player shows an error box and returns the glyph to Play.
TEST_F(TfrmSetMessagesTest, SoundThatCannotBePlayed_ReachesTheErrorBox)
{
    ASSERT_TRUE(m_messages.Fire->SetSoundFile(outsideFile(QStringLiteral("broken.wav"), "garbage")));
    open();
    m_dialog->playButton()->click();
    m_player.failPlayback(QStringLiteral("Не удается воспроизвести файл broken.wav"));
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].icon, DialogService::Icon::Error);
    EXPECT_EQ(m_dialog->playback().glyph(), Glyph::Play);
}

// The chosen sound is stored as a copy whose path exists. The filter text holds three entries
// separated by ";;".
TEST_F(TfrmSetMessagesTest, Browse_OffersThreeFiltersAndTakesACopyOfTheChosenSound)
{
    open();
    dialogs().openFiles.push_back(outsideFile(QStringLiteral("alarm.mp3")));
    m_dialog->browseButton()->click();

    ASSERT_EQ(dialogs().fileRequests.size(), 1u);
    const QStringList filters = dialogs().fileRequests[0].filter.split(QStringLiteral(";;"));
    ASSERT_EQ(filters.size(), 3);
    EXPECT_EQ(filters[2], QStringLiteral("Звуковой файл MP3 (*.mp3)"));
    // The third entry lists .mp3 files and nothing else.
    const QStringList patterns =
        QRegularExpression(QStringLiteral("\\(([^)]*)\\)$")).match(filters[2]).captured(1).split(u' ');
    EXPECT_TRUE(QDir::match(patterns, QStringLiteral("alarm.mp3")));
    EXPECT_FALSE(QDir::match(patterns, QStringLiteral("alarm.wav")));

    EXPECT_TRUE(m_messages.Fire->HasSound());
    EXPECT_TRUE(m_messages.Fire->SoundFile.endsWith(QStringLiteral(".mp3")));
    EXPECT_TRUE(QFile::exists(m_messages.Fire->SoundPath()));
    EXPECT_EQ(m_dialog->soundLabel()->text(), QStringLiteral("Присутствует"));
    EXPECT_TRUE(m_dialog->playButton()->isEnabled());
}

// With no file queued, browsing ends without a choice: there is no sound and no message box.
TEST_F(TfrmSetMessagesTest, BrowseCancelled_ChangesNothing)
{
    open();
    m_dialog->browseButton()->click();
    EXPECT_FALSE(m_messages.Fire->HasSound());
    EXPECT_TRUE(dialogs().shown.empty());
}

// Removing a sound that is playing stops it first, deletes the copied file, and shows the sound as
// absent with remove turned off.
TEST_F(TfrmSetMessagesTest, Remove_DeletesTheSoundAndShowsItAbsent)
{
    ASSERT_TRUE(m_messages.Fire->SetSoundFile(outsideFile(QStringLiteral("siren.wav"))));
    const QString copy = m_messages.Fire->SoundPath();
    open();
    m_dialog->playButton()->click();
    m_dialog->removeButton()->click();
    EXPECT_EQ(m_player.stops, 1) << "a playing sound stops first";
    EXPECT_FALSE(m_messages.Fire->HasSound());
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_EQ(m_dialog->soundLabel()->text(), QStringLiteral("Отсутствует"));
    EXPECT_FALSE(m_dialog->removeButton()->isEnabled());
}
