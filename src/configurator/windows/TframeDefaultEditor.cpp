/*
 * Edits Element's ParameterValue in one line. ShowData loads the formatted value and sets the
 * length limit and read-only state. The user's changes mark the host's document as modified and
 * the edit as pending, except while the host flags its own changes as programmatic. An event
 * filter on the line handles three cases: Enter stores the text, commits through the host and
 * moves to the next node; Escape undoes; losing focus stores the text without committing it.
 */
#include "configurator/windows/TframeDefaultEditor.h"

#include "configurator/PropertyTexts.h"
#include "configurator/windows/FrameHost.h"
#include "dictionary/DictionaryConstants.h"
#include "dictionary/TElement.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tunexa {

namespace {

/// QLineEdit's own limit stands for "no limit".
constexpr int kNoLengthLimit = 32767;

} // namespace

TframeDefaultEditor::TframeDefaultEditor(FrameHost &host, QWidget *parent) : TframeData(parent), m_host(host)
{
    pnlDefaultEditor = new QWidget(this);
    gbxParameterValue = new QGroupBox(QStringLiteral(" Значение параметра "), pnlDefaultEditor);
    edtParameterValue = new QLineEdit(gbxParameterValue);
    (new QVBoxLayout(gbxParameterValue))->addWidget(edtParameterValue);
    auto *panelLayout = new QVBoxLayout(pnlDefaultEditor);
    panelLayout->setContentsMargins(8, 4, 8, 4);
    panelLayout->addWidget(gbxParameterValue);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlDefaultEditor);

    edtParameterValue->installEventFilter(this);
    connect(edtParameterValue, &QLineEdit::textChanged, this, &TframeDefaultEditor::edtParameterValueChange);
}

void TframeDefaultEditor::ShowData()
{
    if (!Element)
        return;
    // A string holds at most its size in bytes; a size of 0 sets no limit.
    const bool limited = Element->ValueKind == Dictionary::kStringKind && Element->Size > 0;
    edtParameterValue->setMaxLength(limited ? Element->Size : kNoLengthLimit);
    edtParameterValue->setText(Element->FormatValue(Element->ParameterValue));
    // Elements with read-only or constant access can be seen but not typed into.
    edtParameterValue->setReadOnly(Element->AccessType == PropertyTexts::kReadOnly ||
                                   Element->AccessType == PropertyTexts::kConst);
}

void TframeDefaultEditor::edtParameterValueChange()
{
    // While the host's programmatic flag is set, text changes do not mark the document or the
    // edit.
    if (m_host.ProgrammaticChange())
        return;
    m_host.SetModified(true);
    m_host.SetEditPending(true);
}

bool TframeDefaultEditor::edtParameterValueKeyDown(int key)
{
    if (key == Qt::Key_Escape) {
        // Undoes the line's last edit; the key is reported handled.
        edtParameterValue->undo();
        return true;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    // The text is stored before CommitPending, so the commit sees the new value.
    if (Element)
        Element->ParameterValue = edtParameterValue->text();
    m_host.CommitPending();
    // The flag stays set while focus moves, so values the next node loads into editors count as
    // programmatic, not as user edits.
    m_host.SetProgrammaticChange(true);
    m_host.FocusNextNode();
    // If this frame is still shown after the move, the line takes focus back so the user can keep
    // typing.
    if (isVisible())
        edtParameterValue->setFocus();
    m_host.SetProgrammaticChange(false);
    return true;
}

void TframeDefaultEditor::edtParameterValueExit()
{
    if (Element)
        Element->ParameterValue = edtParameterValue->text();
}

bool TframeDefaultEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtParameterValue) {
        // Returning true swallows Enter and Escape, so the line edit does not also act on them.
        if (event->type() == QEvent::KeyPress && edtParameterValueKeyDown(static_cast<QKeyEvent *>(event)->key()))
            return true;
        // Leaving the line stores the text but neither commits it nor checks it.
        if (event->type() == QEvent::FocusOut)
            edtParameterValueExit();
    }
    return TframeData::eventFilter(watched, event);
}

} // namespace tunexa
