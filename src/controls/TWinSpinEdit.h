#pragma once
// The programs' integer spin edit: a one-line edit holding a whole number, with
// an up-down spinner at its right edge. Digits are typed freely; the minus key
// flips the sign instead of being inserted; any text may be pasted, and leaving
// the control (or Enter) puts the value back into the text, so what is shown is
// what is used.

#include "controls/SpinButtons.h"
#include "controls/SpinRange.h"

#include <QLineEdit>

#include <functional>

class TWinSpinEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TWinSpinEdit(QWidget *parent = nullptr);

    int Value() const { return m_range.value(); }
    void SetValue(qint64 v);
    int MinValue() const { return m_range.minValue(); }
    void SetMinValue(int v);
    int MaxValue() const { return m_range.maxValue(); }
    void SetMaxValue(int v);
    int Increment() const { return m_range.increment(); }
    void SetIncrement(int v) { m_range.setIncrement(v); }
    bool Signed() const { return m_range.isSigned(); }
    void SetSigned(bool s);
    bool Wrap() const { return m_range.wrap(); }
    void SetWrap(bool w) { m_range.setWrap(w); }

    bool ArrowKeys() const { return m_arrowKeys; }
    void SetArrowKeys(bool on) { m_arrowKeys = on; }
    bool EditorEnabled() const { return m_editorEnabled; }
    void SetEditorEnabled(bool on) { m_editorEnabled = on; }
    bool AutoSelect() const { return m_autoSelect; }
    void SetAutoSelect(bool on) { m_autoSelect = on; }
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool on) { setReadOnly(on); }

    QString Text() const { return text(); }
    /// Value follows t when t is a number, else keeps the value of the replaced text.
    void SetText(const QString &t);

    /// The value v becomes under the control's rules; a refused v (Increment 0, or
    /// negative while unsigned) restores the last accepted text and gives Value.
    int CheckValue(qint64 v);
    /// Makes Value and the text agree (Enter, leaving the control).
    void CorrectText();
    int GetMinHeight() const;
    void RepaintBtn();

    SpinButtons *UpDown() const { return m_upDown; }

    // Events; a handler may set Key to 0 to swallow the key.
    std::function<void(TWinSpinEdit *, SpinButton)> OnBtnClick;
    std::function<void(TWinSpinEdit *)> OnChange;
    std::function<void(TWinSpinEdit *)> OnEnter;
    std::function<void(TWinSpinEdit *)> OnExit;
    std::function<void(TWinSpinEdit *, int &Key, Qt::KeyboardModifiers)> OnKeyDown;
    std::function<void(TWinSpinEdit *, int &Key, Qt::KeyboardModifiers)> OnKeyUp;
    std::function<void(TWinSpinEdit *, QChar &Key)> OnKeyPress;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void EditChange(const QString &text);
    void UDClick(SpinButton button);
    bool canCutOrPaste() const;
    void writeValueText();
    void restoreAcceptedText();
    void updateLayout();

    SpinRange m_range;
    SpinButtons *m_upDown;
    QString m_acceptedText;
    bool m_arrowKeys = true;
    bool m_editorEnabled = true;
    bool m_autoSelect = true;
    bool m_restoring = false;
    bool m_writingValue = false;
};
