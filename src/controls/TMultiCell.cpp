/*
 * Implements one grid cell's setters. Each stores its value, and most ask the grid host, reached
 * through the column and its collection, to redraw the cell or pass on an event. Editor-only
 * settings live in Extras: getters read a shared default instance until a setter allocates the
 * cell's own. Text goes through SetText, which converts it by cell type, and then storeText, which
 * repaints and lets the host sync a visible editor. Enabled and read-only changes also update the
 * owning column's state.
 */
#include "controls/TMultiCell.h"

#include "controls/CellDateTime.h"
#include "controls/CellHost.h"
#include "controls/TMultiCollection.h"
#include "controls/TMultiColumn.h"
#include "platform/SystemError.h"

#include <algorithm>

namespace {

// The date or time of a text in the cell's pattern; a text that does not read is the
// platform's conversion error, which the cell raises as the system's cells do.
QString rewrittenDate(const QString &text, DateTimeKind kind, const QString &pattern)
{
    // A failed read comes back as a Result, not an exception; its error text becomes the
    // SystemError.
    Result<QString> rewritten = CellDateTime::rewrite(text, kind, pattern);
    if (!rewritten)
        throw SystemError(rewritten.errorText());
    return std::move(rewritten).value();
}

} // namespace

// These defaults are also what every getter returns for a cell whose Extras was never allocated,
// through the static instance in extras().
struct TMultiCell::Extras
{
    QStringList items;
    QString editMask;
    QString dlgBtnCaption = QStringLiteral("...");
    QString dtFormat;
    QString dtTextFormat;
    QDateTime maxDate = QDateTime(QDate(9999, 12, 31), QTime(0, 0));
    QDateTime minDate = QDateTime(CellDateTime::zeroDate(), QTime(0, 0));
    QDialog *dlgForm = nullptr;
    int itemIndex = -1;
    int maxLength = 0;
    int dlgBtnWidth = 18;
    QChar passwordChar;
    ::CharCase charCase = ::CharCase::Normal;
    DateTimeKind dtKind = DateTimeKind::Date;
    ::DateMode dateMode = ::DateMode::ComboBox;
    ::DateFormat dateFormat = ::DateFormat::Short;
    CalendarAlignment calAlignment = CalendarAlignment::Left;
    ProgressOrientation progressOrient = ProgressOrientation::Horizontal;
    CaptionSide checkAlignment = CaptionSide::Right;
};

// Back colour, alignment and indents come from the grid-wide defaults in force when the cell is
// made; the font colour always starts as the window text colour.
TMultiCell::TMultiCell(TMultiColumn *column, int row, const CellDefaults &defaults)
    : m_column(column)
    , m_backColor(defaults.backColor)
    , m_fontColor(WinColor::clWindowText)
    , m_row(row)
    , m_alignmentH(defaults.alignmentH)
    , m_alignmentV(defaults.alignmentV)
    , m_indentH(defaults.indentH)
    , m_indentV(defaults.indentV)
{
}

TMultiCell::~TMultiCell() = default;

int TMultiCell::Col() const
{
    return m_column->Index();
}

const TMultiCell::Extras &TMultiCell::extras() const
{
    // One shared instance that is never written serves every cell without Extras, so reading an
    // editor setting allocates nothing.
    static const Extras defaults;
    return m_extras ? *m_extras : defaults;
}

TMultiCell::Extras &TMultiCell::editableExtras()
{
    // Allocated by the first setter of any editor setting and kept for the cell's life.
    if (!m_extras)
        m_extras = std::make_unique<Extras>();
    return *m_extras;
}

void TMultiCell::repaint()
{
    // A collection without a host turns every notification into a no-op.
    if (CellHost *host = m_column->Collection()->host())
        host->cellChanged(Col(), m_row);
}

void TMultiCell::SetCellType(TCellType type)
{
    m_type = type;
    repaint();
}

void TMultiCell::SetText(const QString &text)
{
    switch (CellType()) {
    case mctCombo:
        // A text that is not among the items sets ItemIndex to -1 but is still stored as the text.
        editableExtras().itemIndex = int(extras().items.indexOf(text));
        m_text = text;
        break;
    case mctDateTime:
        // An empty text is a cell without a date (the grid's Clear writes it).
        m_text = text.isEmpty() ? text : rewrittenDate(text, DTKind(), DTTextFormat());
        break;
    // A progress cell drops the new text: m_text keeps its old value and the cell is only
    // repainted.
    case mctProgress:
        break;
    default:
        m_text = text;
        break;
    }
    if (CellType() == mctProgress) {
        repaint();
        return;
    }
    // The converted or plain text is stored through storeText, so the host can update a visible
    // editor.
    storeText(m_text);
}

void TMultiCell::storeText(const QString &text)
{
    m_text = text;
    repaint();
    // The host is told after the text is stored, so it reads the new Text() from the cell.
    if (CellHost *host = m_column->Collection()->host())
        host->cellTextSet(*this);
}

void TMultiCell::SetAlignmentH(TAlignmentH value)
{
    m_alignmentH = value;
    repaint();
}

void TMultiCell::SetAlignmentV(TAlignmentV value)
{
    m_alignmentV = value;
    repaint();
}

void TMultiCell::SetBackColor(quint32 color)
{
    m_backColor = color;
    repaint();
}

void TMultiCell::SetFontColor(quint32 color)
{
    m_fontColor = color;
    repaint();
}

void TMultiCell::SetIndentH(int value)
{
    // Indents are stored in one byte; out-of-range values are dropped without a repaint.
    if (value < 0 || value > 255)
        return;
    m_indentH = quint8(value);
    repaint();
}

void TMultiCell::SetIndentV(int value)
{
    if (value < 0 || value > 255)
        return;
    m_indentV = quint8(value);
    repaint();
}

void TMultiCell::SetTag(int value)
{
    m_tag = value;
    // A tag change does not repaint; the host only reports it.
    if (CellHost *host = m_column->Collection()->host())
        host->cellTagChanged(*this, value);
}

void TMultiCell::SetProgress(int value)
{
    // With limits 0..100, 150 gives 100 and -5 gives 0; if MinValue exceeds MaxValue, every value
    // gives MinValue.
    m_progress = std::max(m_minValue, std::min(value, m_maxValue));
    repaint();
}

void TMultiCell::SetEnabled(bool on)
{
    // The column counts disabled cells, so it is told only on a real change, and before m_enabled
    // is stored; a repeated SetEnabled(false) is not counted twice.
    if (on != m_enabled)
        m_column->cellEnabledChanged(on);
    m_enabled = on;
    // Disabling tells the host, which hides an editor open on this cell.
    if (!on) {
        if (CellHost *host = m_column->Collection()->host())
            host->cellAccessChanged(*this);
    }
    repaint();
}

void TMultiCell::SetReadOnly(bool on)
{
    m_readOnly = on;
    // The column stays read-only only while this cell is also set read-only: SetReadOnly(false) on
    // any cell clears the column's flag, and SetReadOnly(true) never sets it.
    m_column->assignReadOnly(m_column->ReadOnly() && on);
    if (on) {
        if (CellHost *host = m_column->Collection()->host())
            host->cellAccessChanged(*this);
    }
    repaint();
}

void TMultiCell::SetProgressSmooth(bool on)
{
    m_progressSmooth = on;
    repaint();
}

void TMultiCell::SetChecked(bool on)
{
    m_checked = on;
    repaint();
    if (CellHost *host = m_column->Collection()->host())
        host->cellChecked(*this);
}

const QStringList &TMultiCell::Items() const { return extras().items; }
void TMultiCell::SetItems(const QStringList &items) { editableExtras().items = items; }
int TMultiCell::ItemIndex() const { return extras().itemIndex; }

void TMultiCell::SetItemIndex(int index)
{
    Extras &more = editableExtras();
    more.itemIndex = index;
    // An index outside the items, such as -1 or items.size(), empties the text. This path bypasses
    // storeText, so the host gets only a repaint.
    m_text = index >= 0 && index < more.items.size() ? more.items.at(index) : QString();
    repaint();
}

const QString &TMultiCell::EditMask() const { return extras().editMask; }
void TMultiCell::SetEditMask(const QString &mask) { editableExtras().editMask = mask; }
CharCase TMultiCell::CharCase() const { return extras().charCase; }
void TMultiCell::SetCharCase(::CharCase value) { editableExtras().charCase = value; }
int TMultiCell::MaxLength() const { return extras().maxLength; }
void TMultiCell::SetMaxLength(int value) { editableExtras().maxLength = value; }
QChar TMultiCell::PasswordChar() const { return extras().passwordChar; }

void TMultiCell::SetPasswordChar(QChar ch)
{
    editableExtras().passwordChar = ch;
    repaint();
}

const QDateTime &TMultiCell::MaxDate() const { return extras().maxDate; }
void TMultiCell::SetMaxDate(const QDateTime &value) { editableExtras().maxDate = value; }
const QDateTime &TMultiCell::MinDate() const { return extras().minDate; }
void TMultiCell::SetMinDate(const QDateTime &value) { editableExtras().minDate = value; }
const QString &TMultiCell::DlgBtnCaption() const { return extras().dlgBtnCaption; }
void TMultiCell::SetDlgBtnCaption(const QString &caption) { editableExtras().dlgBtnCaption = caption; }
int TMultiCell::DlgBtnWidth() const { return extras().dlgBtnWidth; }
void TMultiCell::SetDlgBtnWidth(int width) { editableExtras().dlgBtnWidth = width; }
const QString &TMultiCell::DTFormat() const { return extras().dtFormat; }
void TMultiCell::SetDTFormat(const QString &format) { editableExtras().dtFormat = format; }
const QString &TMultiCell::DTTextFormat() const { return extras().dtTextFormat; }

void TMultiCell::SetDTTextFormat(const QString &format)
{
    // An empty cell has no date to rewrite; a text that does not read throws before
    // anything changes.
    const QString rewritten = m_text.isEmpty() ? m_text : rewrittenDate(m_text, DTKind(), format);
    editableExtras().dtTextFormat = format;
    // storeText runs only for a non-empty text, so an empty cell gets no repaint here.
    if (!m_text.isEmpty())
        storeText(rewritten);
}

DateTimeKind TMultiCell::DTKind() const { return extras().dtKind; }

void TMultiCell::SetDTKind(DateTimeKind kind)
{
    Extras &more = editableExtras();
    more.dtKind = kind;
    // A format the caller already set stays; only an empty one takes the kind's default.
    if (more.dtTextFormat.isEmpty())
        more.dtTextFormat = CellDateTime::defaultTextFormat(kind);
}

DateMode TMultiCell::DateMode() const { return extras().dateMode; }
void TMultiCell::SetDateMode(::DateMode mode) { editableExtras().dateMode = mode; }
DateFormat TMultiCell::DateFormat() const { return extras().dateFormat; }
void TMultiCell::SetDateFormat(::DateFormat format) { editableExtras().dateFormat = format; }
CalendarAlignment TMultiCell::CalAlignment() const { return extras().calAlignment; }
void TMultiCell::SetCalAlignment(CalendarAlignment value) { editableExtras().calAlignment = value; }
QDialog *TMultiCell::DlgForm() const { return extras().dlgForm; }
void TMultiCell::SetDlgForm(QDialog *form) { editableExtras().dlgForm = form; }
ProgressOrientation TMultiCell::ProgressOrient() const { return extras().progressOrient; }

void TMultiCell::SetProgressOrient(ProgressOrientation value)
{
    editableExtras().progressOrient = value;
    repaint();
}

CaptionSide TMultiCell::CheckAlignment() const { return extras().checkAlignment; }

void TMultiCell::SetCheckAlignment(CaptionSide value)
{
    editableExtras().checkAlignment = value;
    repaint();
}

void TMultiCell::assignDefaults(const CellDefaults &defaults)
{
    // Only the grid-wide settings are copied, without a repaint; font colour, text and flags stay
    // as they are.
    m_backColor = defaults.backColor;
    m_alignmentH = defaults.alignmentH;
    m_alignmentV = defaults.alignmentV;
    m_indentH = defaults.indentH;
    m_indentV = defaults.indentV;
}
