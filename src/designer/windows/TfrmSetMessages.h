#pragma once
// "Сообщения": the six event messages of the project. For the message chosen in
// the list the user edits its text, attaches, replaces, removes and plays its
// sound, and previews the message in the event-message window. Edits act on the
// messages at once (the text when the text box loses the focus); "ОК" only closes.

#include "designer/MessagePlayback.h"

#include <QDialog>

#include <vector>

class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class SoundPlayer;
class TEventMessage;
class TMessagesList;
class TfrmEventMessage;

class TfrmSetMessages : public QDialog
{
    Q_OBJECT

public:
    TfrmSetMessages(TMessagesList &messages, SoundPlayer &player, TfrmEventMessage &eventMessage,
                    QWidget *parent = nullptr);

    void FillList();
    /// The message of the focused list row, or null.
    TEventMessage *FocusedMessage() const;
    void UpdateControls();

    void btnBrowseClick();
    void btnRemoveClick();
    void btbPlayClick();
    void btnPreviewClick();

    const MessagePlayback &playback() const { return m_playback; }
    QListWidget *messagesList() const { return vtvMessagesList; }
    QPlainTextEdit *textBox() const { return memText; }
    QPushButton *playButton() const { return btbPlay; }
    QPushButton *removeButton() const { return btnRemove; }
    QPushButton *browseButton() const { return btnBrowse; }
    QPushButton *previewButton() const { return btnPreview; }
    QPushButton *okButton() const { return btnOk; }
    QLabel *soundLabel() const { return lblSound; }
    QLabel *soundAvailableImage() const { return imgSoundAvaible; }
    QLabel *noSoundImage() const { return imgNoSound; }

    /// The file dialog's filter for sound files.
    static const QString kSoundFilter;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void memTextExit();
    void showGlyph(MessagePlayback::Glyph glyph);
    void createControls();

    TMessagesList &m_messages;
    SoundPlayer &m_player;
    TfrmEventMessage &m_eventMessage;
    MessagePlayback m_playback;
    std::vector<TEventMessage *> m_rows;
    /// The message whose text the text box holds.
    TEventMessage *m_textMessage = nullptr;

    QLabel *Label3;
    QListWidget *vtvMessagesList;
    QLabel *Label1;
    QPlainTextEdit *memText;
    QGroupBox *gbxSound;
    QPushButton *btbPlay;
    QLabel *imgSoundAvaible;
    QLabel *imgNoSound;
    QLabel *lblSound;
    QPushButton *btnRemove;
    QPushButton *btnBrowse;
    QPushButton *btnPreview;
    QPushButton *btnOk;
    QLabel *Image1;
};
