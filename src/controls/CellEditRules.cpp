/*
 * Decides editor and key action from a cell's type, enabled state and read-only flag, and converts
 * the platform's edit mask, split by maskFields into mask, save-literals and blank fields, into a
 * Qt input mask. committedText rebuilds that Qt mask to walk the shown text position by position
 * and keep only typed characters when literals are not saved.
 */
#include "controls/CellEditRules.h"

#include "platform/NumberText.h"

namespace CellEditRules {

CellEditor editorFor(const TMultiCell &cell)
{
    if (!cell.Enabled() || cell.ReadOnly())
        return CellEditor::None;
    switch (cell.CellType()) {
    case mctText: return CellEditor::Text;
    case mctCombo: return CellEditor::ComboButton;
    case mctSpin: return CellEditor::Spin;
    case mctDateTime: return CellEditor::DateTime;
    case mctDialog: return CellEditor::DialogButton;
    case mctProgress:
    // A check cell has no editor; Space or a click toggles it instead.
    case mctCheck: break;
    }
    return CellEditor::None;
}

CellKeyAction keyActionFor(const TMultiCell &cell)
{
    if (!cell.Enabled() || cell.ReadOnly())
        return CellKeyAction::None;
    switch (cell.CellType()) {
    case mctText:
    case mctSpin:
    case mctDateTime: return CellKeyAction::FocusEditor;
    case mctCombo: return CellKeyAction::OpenList;
    case mctDialog: return CellKeyAction::RunDialog;
    case mctCheck: return CellKeyAction::ToggleCheck;
    case mctProgress: break;
    }
    return CellKeyAction::None;
}

bool togglesByMouse(const TMultiCell &cell)
{
    return cell.CellType() == mctCheck && cell.Enabled() && !cell.ReadOnly();
}

int spinStartValue(const TMultiCell &cell)
{
    // Empty or non-integer text starts the spin at MinValue.
    return NumberText::parseInt32(cell.Text()).value_or(cell.MinValue());
}

namespace {

// At most three fields, and later ';' stay in the third. Only the first field honours backslash
// escapes, so 'a\;b;0' splits into 'a\;b' and '0', and an empty mask gives one empty field.
QStringList maskFields(const QString &editMask)
{
    // Fields are split at ';' that is not escaped by '\'.
    QStringList fields{QString()};
    for (qsizetype i = 0; i < editMask.size(); ++i) {
        const QChar ch = editMask[i];
        if (ch == u'\\' && i + 1 < editMask.size() && fields.size() == 1) {
            fields.last() += ch;
            fields.last() += editMask[++i];
        } else if (ch == u';' && fields.size() < 3) {
            fields.append(QString());
        } else {
            fields.last() += ch;
        }
    }
    return fields;
}

} // namespace

// Example: "!99/99/0000;1;_" becomes "00.00.9999;_": '!' is dropped, "99" turns into "00", "0000"
// into "9999", and '/' into '.'.
QString inputMaskFor(const QString &editMask)
{
    if (editMask.isEmpty())
        return {};
    const QStringList fields = maskFields(editMask);
    const QString &mask = fields.first();
    QString result;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar ch = mask[i];
        switch (ch.unicode()) {
        case '\\':
            result += ch;
            if (i + 1 < mask.size())
                result += mask[++i];
            break;
        case '!': break; // leading blanks trimmed: Qt keeps none anyway
        // "<>" switches case conversion off, which Qt writes as '!'; a lone '<' or '>' is copied.
        case '<':
            if (i + 1 < mask.size() && mask[i + 1] == u'>') {
                result += u'!';
                ++i;
            } else {
                result += u'<';
            }
            break;
        case 'L': result += u'A'; break;
        case 'l': result += u'a'; break;
        case 'A': result += u'N'; break;
        case 'a': result += u'n'; break;
        case 'C': result += u'X'; break;
        case 'c': result += u'x'; break;
        case '0': result += u'9'; break;
        case '9': result += u'0'; break;
        case '/': result += u'.'; break; // the date separator of the programs
        // Qt mask characters that the platform takes as literals.
        case 'N': case 'n': case 'X': case 'x': case 'D': case 'd':
        case 'H': case 'h': case 'B': case 'b': case '[': case ']': case '{': case '}':
            result += u'\\';
            result += ch;
            break;
        default: result += ch; break;
        }
    }
    const QString blank = fields.size() > 2 ? fields[2] : QString();
    result += u';';
    // The blank is the first character of the third field, or '_' when there is none.
    result += blank.isEmpty() ? QStringLiteral("_") : blank.left(1);
    return result;
}

bool maskSavesLiterals(const QString &editMask)
{
    const QStringList fields = maskFields(editMask);
    // Only a second field of exactly "0", blanks trimmed, drops literals; a mask without one, an
    // empty mask included, saves them.
    return fields.size() < 2 || fields[1].trimmed() != QLatin1String("0");
}

QString committedText(const TMultiCell &cell, const QString &displayText, const QString &maskText)
{
    if (cell.UseEditText())
        return displayText;
    if (cell.EditMask().isEmpty() || maskSavesLiterals(cell.EditMask()))
        return maskText;
    // Without saved literals only what the user filled in remains.
    const QString mask = inputMaskFor(cell.EditMask()).section(u';', 0, 0);
    QString result;
    qsizetype pos = 0;
    // Mask and display text go in step: case marks take no position, an escaped literal or a plain
    // literal such as '.' takes one and is dropped, and a mask character keeps what was typed
    // unless it is the blank or a space. With mask "00.00.9999" and blank '_', "3_.12.____" gives
    // "312".
    for (qsizetype i = 0; i < mask.size() && pos < displayText.size(); ++i) {
        const QChar ch = mask[i];
        if (ch == u'<' || ch == u'>' || ch == u'!')
            continue;
        if (ch == u'\\') {
            ++i;
            ++pos;
            continue;
        }
        if (QStringLiteral("AaNnXx90Dd#HhBb").contains(ch)) {
            const QChar typed = displayText[pos];
            const QString blank = inputMaskFor(cell.EditMask()).section(u';', 1, 1);
            if (typed != blank.left(1) && typed != u' ')
                result += typed;
        }
        ++pos;
    }
    return result;
}

} // namespace CellEditRules
