#pragma once
// One cell of the multi-type grid: its type, text, placement, colours, limits
// and flags. A journal grid holds tens of thousands of cells, so a cell is a small
// value: the settings only editors use (combo items, mask, date limits, dialog
// button) live in a part allocated when one of them is first set.

#include "controls/CellDefaults.h"
#include "controls/MultiGridTypes.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>

class QDialog;
class TMultiColumn;
class TMultiGrid;

class TMultiCell
{
public:
    TMultiCell(TMultiColumn *column, int row, const CellDefaults &defaults);
    ~TMultiCell();
    TMultiCell(const TMultiCell &) = delete;
    TMultiCell &operator=(const TMultiCell &) = delete;

    TMultiColumn *Column() const { return m_column; }
    int Col() const;
    int Row() const { return m_row; }

    TCellType CellType() const { return TCellType(m_type); }
    void SetCellType(TCellType type);
    const QString &Text() const { return m_text; }
    /// By type: a combo cell finds the text among its items; a date-time cell reads
    /// it and writes it in DTTextFormat (throws SystemError when it does not read); a
    /// progress cell keeps no text.
    void SetText(const QString &text);

    TAlignmentH AlignmentH() const { return TAlignmentH(m_alignmentH); }
    void SetAlignmentH(TAlignmentH value);
    TAlignmentV AlignmentV() const { return TAlignmentV(m_alignmentV); }
    void SetAlignmentV(TAlignmentV value);
    quint32 BackColor() const { return m_backColor; }
    void SetBackColor(quint32 color);
    quint32 FontColor() const { return m_fontColor; }
    void SetFontColor(quint32 color);
    int IndentH() const { return m_indentH; }
    void SetIndentH(int value); ///< values outside 0..255 are ignored
    int IndentV() const { return m_indentV; }
    void SetIndentV(int value);

    int Tag() const { return m_tag; }
    void SetTag(int value);
    int MaxValue() const { return m_maxValue; }
    void SetMaxValue(int value) { m_maxValue = value; }
    int MinValue() const { return m_minValue; }
    void SetMinValue(int value) { m_minValue = value; }
    int Increment() const { return m_increment; }
    void SetIncrement(int value) { m_increment = value; }
    int Progress() const { return m_progress; }
    void SetProgress(int value); ///< clamped to MinValue..MaxValue

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool on);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool on);
    bool SpinWrap() const { return m_spinWrap; }
    void SetSpinWrap(bool on) { m_spinWrap = on; }
    bool UseEditText() const { return m_useEditText; }
    void SetUseEditText(bool on) { m_useEditText = on; }
    bool ProgressSmooth() const { return m_progressSmooth; }
    void SetProgressSmooth(bool on);
    bool Checked() const { return m_checked; }
    void SetChecked(bool on); ///< fires the grid's OnCheck

    // Editor settings.
    const QStringList &Items() const;
    void SetItems(const QStringList &items);
    int ItemIndex() const;
    void SetItemIndex(int index); ///< the text becomes that item, or empty
    const QString &EditMask() const;
    void SetEditMask(const QString &mask);
    ::CharCase CharCase() const;
    void SetCharCase(::CharCase value);
    int MaxLength() const;
    void SetMaxLength(int value);
    QChar PasswordChar() const;
    void SetPasswordChar(QChar ch);
    const QDateTime &MaxDate() const;
    void SetMaxDate(const QDateTime &value);
    const QDateTime &MinDate() const;
    void SetMinDate(const QDateTime &value);
    const QString &DlgBtnCaption() const;
    void SetDlgBtnCaption(const QString &caption);
    int DlgBtnWidth() const;
    void SetDlgBtnWidth(int width);
    const QString &DTFormat() const;
    void SetDTFormat(const QString &format);
    const QString &DTTextFormat() const;
    void SetDTTextFormat(const QString &format); ///< rewrites the text in the new format
    DateTimeKind DTKind() const;
    void SetDTKind(DateTimeKind kind);
    ::DateMode DateMode() const;
    void SetDateMode(::DateMode mode);
    ::DateFormat DateFormat() const;
    void SetDateFormat(::DateFormat format);
    CalendarAlignment CalAlignment() const;
    void SetCalAlignment(CalendarAlignment value);
    QDialog *DlgForm() const;
    void SetDlgForm(QDialog *form); ///< not owned
    ProgressOrientation ProgressOrient() const;
    void SetProgressOrient(ProgressOrientation value);
    CaptionSide CheckAlignment() const;
    void SetCheckAlignment(CaptionSide value);

    /// Grid and column setters write these without the side effects of the setters.
    void assignReadOnly(bool on) { m_readOnly = on; }
    void assignEnabled(bool on) { m_enabled = on; }
    void assignDefaults(const CellDefaults &defaults);
    void assignBackColor(quint32 color) { m_backColor = color; }
    void assignAlignmentH(TAlignmentH value) { m_alignmentH = value; }
    void assignAlignmentV(TAlignmentV value) { m_alignmentV = value; }
    void assignIndentH(quint8 value) { m_indentH = value; }
    void assignIndentV(quint8 value) { m_indentV = value; }

private:
    struct Extras;
    const Extras &extras() const;
    Extras &editableExtras();
    void repaint();
    void storeText(const QString &text);

    TMultiColumn *m_column;
    std::unique_ptr<Extras> m_extras;
    QString m_text;
    quint32 m_backColor;
    quint32 m_fontColor;
    int m_row;
    int m_tag = 0;
    int m_maxValue = 0;
    int m_minValue = 0;
    int m_increment = 1;
    int m_progress = 0;
    quint8 m_type = mctText;
    quint8 m_alignmentH;
    quint8 m_alignmentV;
    quint8 m_indentH;
    quint8 m_indentV;
    bool m_enabled : 1 = true;
    bool m_readOnly : 1 = false;
    bool m_spinWrap : 1 = false;
    bool m_useEditText : 1 = false;
    bool m_progressSmooth : 1 = false;
    bool m_checked : 1 = false;
};
