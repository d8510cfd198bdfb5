/*
 * Shows the properties of Element in four rows, stacked top to bottom. The main window sets
 * Element and then calls ShowData. ShowData first hides every row and box, then shows only those
 * for which the element has content; PropertyTexts decides which ones and supplies their texts.
 * The limits row has no layout: an event filter on its panel calls pnlLimitsDefResize on every
 * resize, and ShowData calls it directly. The restore button works through FrameHost: it writes
 * the default into both the element and the host's current editor, then marks the edit pending and
 * modified and has the current value checked.
 */
#include "configurator/windows/TframeDefaultData.h"

#include "configurator/DeviceDocument.h"
#include "configurator/PropertyTexts.h"
#include "configurator/windows/ConfiguratorPictures.h"
#include "configurator/windows/EditorText.h"
#include "configurator/windows/FrameHost.h"
#include "dictionary/DictionaryConstants.h"
#include "dictionary/TIndex.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tunexa {

namespace {

// Horizontal inset of each row. pnlLimitsDefResize places its boxes with the same inset by hand,
// so they line up with the rows that have layouts.
constexpr int kMargin = 8;
// The limits row's height when no wrapped default needs more. Four pixels above and four below are
// gaps, so at 80 the boxes are 72 high.
constexpr int kLimitsRowHeight = 80;

QLabel *centredLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The height is fixed so the frame's layout cannot stretch a row. Only pnlLimitsDefResize changes
// it afterwards, for pnlLimitsDef.
QWidget *panel(QWidget *parent, int height)
{
    auto *widget = new QWidget(parent);
    widget->setFixedHeight(height);
    return widget;
}

} // namespace

TframeDefaultData::TframeDefaultData(FrameHost &host, QWidget *parent) : TframeData(parent), m_host(host)
{
    pnlParameterAccessType = panel(this, 80);
    gbxParameterType = new QGroupBox(QStringLiteral(" Тип параметра "), pnlParameterAccessType);
    lblParameterType = centredLabel(gbxParameterType);
    (new QVBoxLayout(gbxParameterType))->addWidget(lblParameterType);
    gbxAccessType = new QGroupBox(QStringLiteral(" Тип доступа "), pnlParameterAccessType);
    lblAccessTypeRead = new QLabel(QStringLiteral("Чтение"), gbxAccessType);
    lblAccessTypeWrite = new QLabel(QStringLiteral("Запись"), gbxAccessType);
    imgAccessTypeRead = new QLabel(gbxAccessType);
    imgAccessTypeWrite = new QLabel(gbxAccessType);
    auto *access = new QHBoxLayout(gbxAccessType);
    access->addStretch();
    access->addWidget(imgAccessTypeRead);
    access->addWidget(lblAccessTypeRead);
    access->addSpacing(16);
    access->addWidget(imgAccessTypeWrite);
    access->addWidget(lblAccessTypeWrite);
    access->addStretch();
    auto *typeRow = new QHBoxLayout(pnlParameterAccessType);
    typeRow->setContentsMargins(kMargin, 4, kMargin, 4);
    typeRow->setSpacing(10);
    typeRow->addWidget(gbxParameterType, 1);
    typeRow->addWidget(gbxAccessType, 1);

    // The two boxes of this row are placed by pnlLimitsDefResize, not by a layout.
    pnlLimitsDef = panel(this, kLimitsRowHeight);
    // The limits and default boxes have no layout, so the panel's resize events are the only cue
    // to place them again.
    pnlLimitsDef->installEventFilter(this);
    gbxLimits = new QGroupBox(QStringLiteral(" Диапазон допустимых значений "), pnlLimitsDef);
    lblLimits = centredLabel(gbxLimits);
    (new QVBoxLayout(gbxLimits))->addWidget(lblLimits);
    gbxDefaultValue = new QGroupBox(QStringLiteral(" Значение по умолчанию "), pnlLimitsDef);
    lblDefaultValue = centredLabel(gbxDefaultValue);
    // A formula's default may be long: it wraps, and the row grows to hold it.
    lblDefaultValue->setWordWrap(true);
    btnDefaultValue = new QPushButton(QStringLiteral("Восстановить"), gbxDefaultValue);
    auto *defaults = new QHBoxLayout(gbxDefaultValue);
    defaults->addWidget(lblDefaultValue, 1);
    defaults->addWidget(btnDefaultValue);

    pnlSubNumber = panel(this, 80);
    gbxSubNumber = new QGroupBox(QStringLiteral(" Количество входящих элементов "), pnlSubNumber);
    lblSubNumber = centredLabel(gbxSubNumber);
    (new QVBoxLayout(gbxSubNumber))->addWidget(lblSubNumber);
    auto *subRow = new QVBoxLayout(pnlSubNumber);
    subRow->setContentsMargins(kMargin, 4, kMargin, 4);
    subRow->addWidget(gbxSubNumber);

    pnlDenotation = panel(this, 114);
    gbxDenotation = new QGroupBox(QStringLiteral(" Описание "), pnlDenotation);
    memDenotation = new QPlainTextEdit(gbxDenotation);
    memDenotation->setReadOnly(true);
    memDenotation->setFrameShape(QFrame::NoFrame);
    memDenotation->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memDenotation->setBackgroundRole(QPalette::Button);
    // The memo's base colour is set to the button colour, so the read-only description reads as
    // part of the form rather than as an input field.
    QPalette colours = memDenotation->palette();
    colours.setColor(QPalette::Base, colours.color(QPalette::Button));
    memDenotation->setPalette(colours);
    QFont font = memDenotation->font();
    font.setPixelSize(13);
    memDenotation->setFont(font);
    (new QVBoxLayout(gbxDenotation))->addWidget(memDenotation);
    auto *denotationRow = new QVBoxLayout(pnlDenotation);
    denotationRow->setContentsMargins(kMargin, 4, kMargin, 4);
    denotationRow->addWidget(gbxDenotation);

    // Top to bottom: type and access, limits and default, number of elements, description.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QWidget *row : {pnlParameterAccessType, pnlLimitsDef, pnlSubNumber, pnlDenotation})
        layout->addWidget(row);
    // The stretch takes any extra height, so the rows stay packed at the top of a tall frame.
    layout->addStretch();

    connect(btnDefaultValue, &QPushButton::clicked, this, &TframeDefaultData::btnDefaultValueClick);
    // The frame starts empty; nothing shows until ShowData has an element.
    HideData();
}

// The label is greyed when the access is missing. The picture is chosen from both the direction
// (read or write) and whether that access is allowed.
void TframeDefaultData::showAccess(QLabel *label, QLabel *picture, bool write, bool enabled)
{
    label->setEnabled(enabled);
    picture->setPixmap(ConfiguratorPictures::accessMark(write, enabled));
}

void TframeDefaultData::ShowData()
{
    // Returns before anything is hidden, so without an element the frame keeps what it showed
    // last.
    if (!Element)
        return;
    const TElement &element = *Element;
    // Everything is hidden first, so each panel below is shown only when this element has content
    // for it. Nothing from the previous element stays on screen.
    HideData();

    if (!element.Denotation.isEmpty()) {
        memDenotation->setPlainText(element.Denotation);
        pnlDenotation->show();
    }
    // Only an object, not a sub-index, can show an element count, and only for object types 8 and
    // 9.
    const auto *object = dynamic_cast<const TIndex *>(Element);
    if (object && (object->ObjectType == 8 || object->ObjectType == 9)) {
        lblSubNumber->setText(PropertyTexts::elementCountText(*object));
        pnlSubNumber->show();
    }
    const PropertyTexts::LimitsView limits = PropertyTexts::limitsView(element);
    // panelShown decides the whole row. Within it, the default box and the limits box are shown
    // independently.
    if (limits.panelShown) {
        pnlLimitsDef->show();
        if (limits.defaultShown) {
            lblDefaultValue->setText(limits.defaultText);
            gbxDefaultValue->show();
            // The host decides whether restoring is possible at this moment.
            btnDefaultValue->setEnabled(m_host.CanRestoreDefault());
        }
        if (limits.limitsShown) {
            gbxLimits->setTitle(limits.limitsTitle);
            lblLimits->setText(limits.limitsText);
            gbxLimits->show();
        }
        // Called only after both boxes' visibility is set, because the resize reads it. An
        // unchanged panel size would send no resize event to do this.
        pnlLimitsDefResize();
    }
    showAccess(lblAccessTypeRead, imgAccessTypeRead, false, PropertyTexts::isReadable(element.AccessType));
    showAccess(lblAccessTypeWrite, imgAccessTypeWrite, true, PropertyTexts::isWritable(element.AccessType));
    lblParameterType->setText(PropertyTexts::typeText(element));
    // The type and access row is shown for every element that gets this far.
    pnlParameterAccessType->show();
}

void TframeDefaultData::HideData()
{
    // The two boxes are hidden on their own because ShowData may show the row with only one of
    // them. Otherwise a box from the previous element would reappear with the row.
    gbxLimits->hide();
    gbxDefaultValue->hide();
    for (QWidget *row : {pnlParameterAccessType, pnlLimitsDef, pnlSubNumber, pnlDenotation})
        row->hide();
}

void TframeDefaultData::pnlLimitsDefResize()
{
    // The row spans what the type and access boxes above it span.
    const int left = kMargin;
    const int width = pnlLimitsDef->width() - 2 * kMargin;
    const int top = 4;
    // isHidden is used rather than isVisible because the frame itself may not be on screen yet.
    // isVisible would then report false for both boxes.
    const bool limitsShown = !gbxLimits->isHidden();
    const bool defaultShown = !gbxDefaultValue->isHidden();
    // Both rectangles start at the full width, so a box shown alone takes the whole row. They
    // start with zero height; the height is added once it is known.
    QRect limits(left, top, width, 0);
    QRect defaults(left, top, width, 0);
    if (limitsShown && defaultShown) {
        const PropertyTexts::SideBySide boxes = PropertyTexts::sideBySide(left, width);
        limits.setWidth(boxes.firstWidth);
        defaults.setLeft(boxes.secondLeft);
        defaults.setWidth(boxes.secondWidth);
    }
    // The form's height, or what a wrapped default needs.
    int height = kLimitsRowHeight - 8;
    if (defaultShown)
        height = std::max(height, gbxDefaultValue->heightForWidth(defaults.width()));
    pnlLimitsDef->setFixedHeight(height + 8);
    if (limitsShown)
        gbxLimits->setGeometry(limits.adjusted(0, 0, 0, height));
    if (defaultShown)
        gbxDefaultValue->setGeometry(defaults.adjusted(0, 0, 0, height));
}

bool TframeDefaultData::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == pnlLimitsDef && event->type() == QEvent::Resize)
        pnlLimitsDefResize();
    return TframeData::eventFilter(watched, event);
}

void TframeDefaultData::btnDefaultValueClick()
{
    // There may be no current editor. canRestoreDefault is told whether one exists and what it
    // holds, and it alone decides whether to go on.
    QWidget *editor = m_host.CurrentEditor();
    if (!Element || !PropertyTexts::canRestoreDefault(editor != nullptr, EditorText::text(editor), *Element))
        return;
    // The element takes the default first, then the editor shows the same text, so the two agree.
    Element->ParameterValue = Element->DefaultValue;
    EditorText::setText(editor, Element->DefaultValue);
    // The edit is marked pending and the document modified before ValidateCurrent checks the
    // restored value.
    m_host.SetEditPending(true);
    m_host.SetModified(true);
    m_host.ValidateCurrent();
}

} // namespace tunexa
