#pragma once
// The file's own information, shown for the tree's root: its version, when it was
// created, its description, and the comment lines the user may edit.

#include "configurator/windows/TframeData.h"

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class TDictionary;

namespace tunexa {

class FrameHost;

class TframeDictionaryData : public TframeData
{
    Q_OBJECT

public:
    TframeDictionaryData(FrameHost &host, QWidget *parent = nullptr);

    bool Init() override;
    void ShowData() override;

    /// The open dictionary; set before ShowData.
    TDictionary *Dictionary = nullptr;

    // Null until made: the top panel's filter sees the events of its children while
    // the frame is still building them.
    QWidget *pnlDicTop = nullptr;
    QGroupBox *gbxDicVersion = nullptr;
    QLabel *lblDicVersion = nullptr;
    QGroupBox *gbxDicCreation = nullptr;
    QLabel *lblDicCreation = nullptr;
    QGroupBox *gbxDicDescription = nullptr;
    QPlainTextEdit *memDicDescription = nullptr;
    QGroupBox *gbxDicComments = nullptr;
    QPlainTextEdit *memDicComments = nullptr;

    void memDicCommentsChange();
    /// Stores the memo's lines as the dictionary's comment lines.
    void memDicCommentsExit();
    void FrameResize();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FrameHost &m_host;
};

} // namespace tunexa
