/*
 * Builds the components box: a scrolled column of checkable tool buttons, one per template,
 * grouped by class with separators between classes. The column sits above a hint panel in a
 * vertical splitter, and a context menu toggles the hint panel and the icon size. An event filter
 * on each button sends a left press to ButtonMouseDown. That method toggles the button, updates
 * the hint and starts a copy drag that carries the template's mime data. Button sizes follow the
 * icon size and the widest name, and each resize recomputes the widths and the splitter split.
 */
#include "designer/windows/TfrmComponentsBox.h"

#include "designer/DesignerModel.h"
#include "designer/DragMime.h"
#include "designer/windows/TfrmMain.h"
#include "model/ImageList.h"
#include "model/TNodeClassTypes.h"
#include "model/TNodesClasses.h"
#include "model/TResLib.h"
#include "platform/ui/WindowPlacement.h"

#include <QActionGroup>
#include <QDrag>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace {

const QString kDefaultHint = QStringLiteral("Перетащите компонент в окно структуры сети");
// Each button stores a pointer to its template under this dynamic property, and templateOf reads
// it back.
const char kTemplateProperty[] = "nodeTemplate";
constexpr int kMargin = 5;
// The button size in large-icon mode; its width is also the least button width in either mode.
constexpr QSize kLargeButton{101, 38};
/// The hint panel's height in the form, and what the buttons keep at least beside it.
constexpr int kHintHeight = 58;
constexpr int kLeastButtonsHeight = 100;

// Where the form puts the box: at the screen's left edge, right below the main
// window's strip as the system's own desktop draws it. A strip drawn taller pushes
// the box down, so that it never covers the main menu.
constexpr int kFormLeft = 2;
constexpr int kFormTop = 79;

int bottomOfFrame(const QWidget &window)
{
    const QWindow *handle = window.windowHandle();
    // Uses the native window's frame when one exists, and falls back to the widget's frame
    // geometry before the window is created.
    return handle ? handle->frameGeometry().bottom() : window.frameGeometry().bottom();
}

QString hintOf(const TNodeTypeData &type)
{
    return type.Name + QStringLiteral("\n\n") + type.Description;
}

} // namespace

TfrmComponentsBox::TfrmComponentsBox(planora::TfrmMain &mainForm, int imageIndex, unsigned number)
    : TListedForm(mainForm, QStringLiteral("Компоненты"), imageIndex, number)
    , m_classes(mainForm.model().NodesClasses())
    , pscComponents(new QScrollArea(this))
    , tlbComponents(new QWidget)
    , m_barLayout(new QVBoxLayout(tlbComponents))
    , splHint(new QSplitter(Qt::Vertical, this))
    , lblHint(new QLabel(kDefaultHint))
    , pumComponentsBox(new QMenu(this))
{
    setObjectName(QStringLiteral("frmComponentsBox"));
    setWindowFlag(Qt::Tool);
    resize(174, 618);
    // The box goes at x kFormLeft and at y whichever is lower on screen of kFormTop and one pixel
    // below the main window's frame; e.g. a frame bottom of 100 puts it at 101.
    WindowPlacement::moveFrameTo(*this, QPoint(kFormLeft, std::max(kFormTop, bottomOfFrame(mainForm) + 1)));

    m_barLayout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    m_barLayout->setSpacing(0);
    // The trailing stretch keeps the buttons packed at the top, and BuildButtons inserts every
    // item at count()-1 so the stretch stays last.
    m_barLayout->addStretch();
    pscComponents->setWidget(tlbComponents);
    pscComponents->setWidgetResizable(true);
    pscComponents->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pscComponents->setFrameShape(QFrame::NoFrame);

    auto *pnlComponents = new QFrame;
    pnlComponents->setFrameShape(QFrame::Box);
    (new QVBoxLayout(pnlComponents))->addWidget(pscComponents);
    pnlComponents->layout()->setContentsMargins(0, 0, 0, 0);
    auto *pnlHint = new QFrame;
    pnlHint->setFrameShape(QFrame::Panel);
    pnlHint->setFrameShadow(QFrame::Sunken);
    pnlHint->setMinimumHeight(50);
    lblHint->setWordWrap(true);
    lblHint->setAlignment(Qt::AlignCenter);
    lblHint->setTextFormat(Qt::PlainText);
    (new QVBoxLayout(pnlHint))->addWidget(lblHint);
    splHint->setHandleWidth(4);
    splHint->setChildrenCollapsible(false);
    splHint->addWidget(pnlComponents);
    splHint->addWidget(pnlHint);
    splHint->setStretchFactor(0, 1);
    // At first the hint panel gets kHintHeight and the buttons get the rest of the form's height;
    // fitHintPanel adjusts this later.
    splHint->setSizes({height() - kHintHeight, kHintHeight});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splHint);

    pmiShowCaptions = pumComponentsBox->addAction(QStringLiteral("Отображать &названия"));
    pmiShowCaptions->setCheckable(true);
    pmiShowCaptions->setChecked(true);
    pmiShowCaptions->setVisible(false);
    pmiHintPanel = pumComponentsBox->addAction(QStringLiteral("Панель &информации"));
    pmiHintPanel->setCheckable(true);
    pmiHintPanel->setChecked(true);
    pumComponentsBox->addSeparator();
    auto *sizes = new QActionGroup(this);
    pmiLargeIcons = pumComponentsBox->addAction(QStringLiteral("&Крупные значки"));
    pmiSmallIcons = pumComponentsBox->addAction(QStringLiteral("&Мелкие значки"));
    for (QAction *size : {pmiLargeIcons, pmiSmallIcons}) {
        size->setCheckable(true);
        sizes->addAction(size);
    }
    pmiLargeIcons->setChecked(true);
    // The menu item flips the panel's current visibility instead of reading its own checked state;
    // SetHintPanelVisible then syncs the check mark.
    connect(pmiHintPanel, &QAction::triggered, this, [this] { SetHintPanelVisible(!hintPanelVisible()); });
    connect(pmiLargeIcons, &QAction::triggered, this, [this] { SetLargeIcons(true); });
    connect(pmiSmallIcons, &QAction::triggered, this, [this] { SetLargeIcons(false); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &position) { pumComponentsBox->popup(mapToGlobal(position)); });

    // FormCreate
    BuildButtons();
}

const TNodeTypeData *TfrmComponentsBox::templateOf(const QToolButton *button)
{
    // A button without the property gives a null pointer, and eventFilter checks for that before
    // acting.
    return static_cast<const TNodeTypeData *>(button->property(kTemplateProperty).value<const void *>());
}

void TfrmComponentsBox::BuildButtons()
{
    // The old buttons and separators are deleted first, so calling this again replaces the bar
    // instead of adding to it.
    for (QWidget *item : m_buttons)
        delete item;
    for (QWidget *item : m_separators)
        delete item;
    m_buttons.clear();
    m_separators.clear();
    for (int position = 0; position < TNodesClasses::ClassCount(); ++position) {
        // A separator goes before every class except the first, e.g. three classes give two
        // separators.
        if (position > 0) {
            auto *separator = new QFrame(tlbComponents);
            separator->setFrameShape(QFrame::HLine);
            separator->setFrameShadow(QFrame::Sunken);
            m_barLayout->insertWidget(m_barLayout->count() - 1, separator);
            m_separators.push_back(separator);
        }
        for (const TNodeTypeData *type : *m_classes.GetClassTypes(position)) {
            auto *button = new QToolButton(tlbComponents);
            button->setProperty(kTemplateProperty, QVariant::fromValue(static_cast<const void *>(type)));
            button->setCheckable(true);
            button->setAutoRaise(true);
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            button->setText(type->Name);
            button->setToolTip(Qt::convertFromPlainText(hintOf(*type), Qt::WhiteSpaceNormal));
            // The box filters each button's events, so a left press is handled in eventFilter and
            // not by the button's own click.
            button->installEventFilter(this);
            m_barLayout->insertWidget(m_barLayout->count() - 1, button);
            m_buttons.push_back(button);
        }
    }
    // Applying the current size mode gives the new buttons their icons and fixed sizes.
    SetLargeIcons(m_largeIcons);
}

void TfrmComponentsBox::SetLargeIcons(bool large)
{
    m_largeIcons = large;
    const ImageList *icons = ResLib ? (large ? ResLib->largeIcons() : ResLib->smallIcons()) : nullptr;
    const int iconSize = large ? 32 : 16;
    int width = kLargeButton.width();
    for (QToolButton *button : m_buttons) {
        const TNodeTypeData *type = templateOf(button);
        const QImage image = icons ? icons->image(type->IconIndex) : QImage();
        button->setIcon(QIcon(QPixmap::fromImage(image)));
        button->setIconSize(QSize(iconSize, iconSize));
        // Earlier fixed sizes are lifted before the new ones are set.
        button->setMinimumSize(0, 0);
        button->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        // width starts at the large button's width, so natural widths of 80 and 120 give 120, and
        // names all under 101 give 101.
        width = std::max(width, button->sizeHint().width());
    }
    // A name wider than the usual button widens them all rather than being cut.
    for (QToolButton *button : m_buttons) {
        if (large)
            button->setFixedSize(width, kLargeButton.height());
        else
            button->setFixedSize(width, button->sizeHint().height());
    }
    (large ? pmiLargeIcons : pmiSmallIcons)->setChecked(true);
    tlbComponents->setMinimumWidth(width);
    Layout();
}

void TfrmComponentsBox::Layout()
{
    tlbComponents->adjustSize();
    const int barWidth = tlbComponents->minimumWidth();
    // The scroll area must fit the bar, the margins on both sides and a vertical scroll bar; e.g.
    // bar 101, margins 5 each and scroll bar 17 give 128.
    pscComponents->setMinimumWidth(barWidth + 2 * kMargin + pscComponents->verticalScrollBar()->sizeHint().width());
}

void TfrmComponentsBox::resizeEvent(QResizeEvent *event)
{
    TListedForm::resizeEvent(event);
    Layout();
    fitHintPanel();
}

void TfrmComponentsBox::fitHintPanel()
{
    auto *panel = static_cast<QFrame *>(splHint->widget(1));
    // While the panel is hidden its size is left alone.
    if (panel->isHidden())
        return;
    const QMargins margins = panel->layout()->contentsMargins();
    const int frame = 2 * panel->frameWidth();
    const int textWidth = splHint->width() - margins.left() - margins.right() - frame;
    // No height is fitted until the splitter has a positive text width.
    if (textWidth <= 0)
        return;
    const int needed = lblHint->heightForWidth(textWidth) + margins.top() + margins.bottom() + frame;
    const int room = splHint->height() - splHint->handleWidth();
    // The panel is at least kHintHeight and grows to fit its text, but it leaves the buttons
    // kLeastButtonsHeight. For example, room 500 with 120 needed gives 120, while room 200 with
    // 120 needed gives 100.
    const int hintHeight = std::min(std::max(kHintHeight, needed), room - kLeastButtonsHeight);
    // When the room is too small to leave the buttons their share, hintHeight is not positive and
    // the sizes stay as they are.
    if (hintHeight > 0)
        splHint->setSizes({room - hintHeight, hintHeight});
}

void TfrmComponentsBox::SetHintPanelVisible(bool visible)
{
    splHint->widget(1)->setVisible(visible);
    pmiHintPanel->setChecked(visible);
    fitHintPanel();
}

bool TfrmComponentsBox::hintPanelVisible() const
{
    // isHidden is used instead of isVisible, so the answer stays right while the whole box is not
    // shown.
    return !splHint->widget(1)->isHidden();
}

QString TfrmComponentsBox::hintText() const
{
    return lblHint->text();
}

void TfrmComponentsBox::ReleaseButtons()
{
    for (QToolButton *button : m_buttons)
        button->setChecked(false);
}

void TfrmComponentsBox::showHintOf(const QToolButton *button)
{
    lblHint->setText(button ? hintOf(*templateOf(button)) : kDefaultHint);
    fitHintPanel();
}

void TfrmComponentsBox::ButtonStartDrag(QToolButton *button)
{
    // All buttons are raised first, so only this template's button ends up down.
    ReleaseButtons();
    button->setChecked(true);
    showHintOf(button);
}

void TfrmComponentsBox::ButtonMouseDown(QToolButton *button)
{
    // The state before the press decides the toggle. A raised button ends checked with its hint
    // shown, and a pressed one ends raised with the default hint.
    const bool wasRaised = !button->isChecked();
    ButtonStartDrag(button);
    // A click without a move is a drag that ends where it began: the button toggles.
    button->setChecked(wasRaised);
    showHintOf(wasRaised ? button : nullptr);
    auto *drag = new QDrag(button);
    drag->setMimeData(DragMime::forTemplate(*templateOf(button)));
    drag->setPixmap(button->icon().pixmap(button->iconSize()));
    // exec runs the drag in a local event loop until it ends; the drag object is parented to the
    // button.
    drag->exec(Qt::CopyAction);
}

bool TfrmComponentsBox::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto *button = qobject_cast<QToolButton *>(watched);
        const auto *press = static_cast<QMouseEvent *>(event);
        if (button && press->button() == Qt::LeftButton && templateOf(button)) {
            ButtonMouseDown(button);
            // Returning true swallows the press, so the template button's own click handling does
            // not run.
            return true;
        }
    }
    return TListedForm::eventFilter(watched, event);
}
