#pragma once
// The components box: one button per device template of the catalogue, class by
// class, from which a template is dragged onto a structure window's list or tree
// to add components of it. A panel below tells what the pressed button stands for.

#include "designer/windows/TListedForm.h"

#include <vector>

class QAction;
class QLabel;
class QMenu;
class QScrollArea;
class QSplitter;
class QToolButton;
class QVBoxLayout;
class TNodeTypeData;
class TNodesClasses;

class TfrmComponentsBox : public TListedForm
{
    Q_OBJECT
public:
    TfrmComponentsBox(planora::TfrmMain &mainForm, int imageIndex, unsigned number);

    void BuildButtons();
    void Layout();
    void SetLargeIcons(bool large);
    void SetHintPanelVisible(bool visible);
    /// Raises every button.
    void ReleaseButtons();
    /// The left button went down on a template's button: it toggles, the hint follows,
    /// and the template's drag starts at once.
    void ButtonMouseDown(QToolButton *button);

    const std::vector<QToolButton *> &buttons() const { return m_buttons; }
    QString hintText() const;
    bool largeIcons() const { return m_largeIcons; }
    bool hintPanelVisible() const;
    QMenu *popupMenu() const { return pumComponentsBox; }
    QLabel *hintLabel() const { return lblHint; }
    /// The template a button stands for.
    static const TNodeTypeData *templateOf(const QToolButton *button);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void ButtonStartDrag(QToolButton *button);
    void showHintOf(const QToolButton *button);
    /// The hint panel as high as its text needs, the whole text shown.
    void fitHintPanel();

    TNodesClasses &m_classes;
    bool m_largeIcons = true;
    std::vector<QToolButton *> m_buttons;
    std::vector<QWidget *> m_separators;

    QScrollArea *pscComponents;
    QWidget *tlbComponents;
    QVBoxLayout *m_barLayout;
    QSplitter *splHint;
    QLabel *lblHint;
    QMenu *pumComponentsBox;
    QAction *pmiShowCaptions;
    QAction *pmiHintPanel;
    QAction *pmiLargeIcons;
    QAction *pmiSmallIcons;
};
