#pragma once
// The base of the designer's child windows that the main window lists in its Window
// menu: structure windows, plan windows and the components box. A listed window
// adds its menu item when it is made, checks it whenever it becomes active and
// removes it when it closes; a closed listed window is freed. Listed windows are
// top-level windows of their own, not children of the main window, so that the
// main window can wait for an operation while they stay as they are; the main
// window frees those still open when it goes.

#include <QWidget>

class TAddrNode;
namespace planora {
class TfrmMain;
}

class TListedForm : public QWidget
{
    Q_OBJECT

public:
    /// `caption` is the form's own caption; windows after the first of their kind
    /// (number > 1) read "caption [number]". Descendants leave the caption alone.
    TListedForm(planora::TfrmMain &mainForm, const QString &caption, int imageIndex, unsigned number);
    ~TListedForm() override;

    int ImageIndex() const { return m_imageIndex; }
    planora::TfrmMain &mainForm() const { return m_mainForm; }

    /// The main window's refresh fan-out; structure and plan windows redraw.
    virtual void Refresh(bool rebuild);
    virtual void RefreshNodeCaption(TAddrNode *node);

protected:
    /// Whether the window may close now; a window busy with an operation says no.
    virtual bool canClose() { return true; }

    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void unlist();

    planora::TfrmMain &m_mainForm;
    int m_imageIndex;
    bool m_listed = false;
    bool m_lentShortcuts = false;
};
