/*
 * Edits a plan's name, description and background picture in a modal tool dialog. Prepare fills
 * the fields, the held picture and its path before the dialog is shown. showEvent then refreshes
 * the size label and clears the changed flag, so only a picture chosen during this showing counts
 * as changed. ChooseImage replaces the held picture and path only when the chosen file loads, and
 * eventFilter rescales the preview from the held picture each time the preview label is resized.
 * properties() gathers the texts, the path and the changed flag for the caller.
 */
#include "designer/windows/TfrmPlanProperties.h"

#include "designer/PlanPicture.h"
#include "platform/Cp1251Validator.h"
#include "platform/DialogService.h"
#include "platform/ui/Cp1251TextFilter.h"
#include "platform/ui/WindowPlacement.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

const QString TfrmPlanProperties::kPictureFilter = QStringLiteral(
    "Все графические файлы (*.jpg *.jpeg *.bmp *.emf *.wmf);;Изображение JPEG (*.jpg);;Изображение JPEG (*.jpeg);;"
    "Точечный рисунок (*.bmp);;Расширенный метафайл (*.emf);;Метафайл (*.wmf)");

TfrmPlanProperties::TfrmPlanProperties(QWidget *parent) : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("frmPlanProperties"));
    WindowPlacement::centreOnScreenWhenShown(*this);
    // With the dialog modal, even a plain show() blocks input to the other windows.
    setModal(true);
    resize(593, 333);
    setMinimumSize(500, 250);

    // This default name stays only when Prepare is not called before the dialog is shown.
    edtName = new QLineEdit(QStringLiteral("Новый план"), this);
    edtName->setObjectName(QStringLiteral("edtName"));
    edtName->setValidator(new Cp1251Validator(edtName));
    memDescription = new QPlainTextEdit(this);
    memDescription->setObjectName(QStringLiteral("memDescription"));
    memDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memDescription->setTabChangesFocus(true);
    // Filtered so that eventFilter can turn Enter into a press of "ОК".
    memDescription->installEventFilter(this);
    Cp1251TextFilter::install(memDescription);

    // A placeholder: showEvent and ChooseImage replace it with the held picture's size.
    lblBkImageSize = new QLabel(QStringLiteral("100 x 100"), this);
    lblBkImageSize->setObjectName(QStringLiteral("lblBkImageSize"));
    lblBkImageSize->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *previewPanel = new QFrame(this);
    previewPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    imgPreview = new QLabel(previewPanel);
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    imgPreview->setAlignment(Qt::AlignCenter);
    // The preview follows the panel's size, never the other way round.
    imgPreview->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto *previewLayout = new QVBoxLayout(previewPanel);
    previewLayout->setContentsMargins(2, 2, 2, 2);
    previewLayout->addWidget(imgPreview);
    // Each resize of the preview label reaches eventFilter, which rescales the picture to the new
    // size.
    imgPreview->installEventFilter(this);

    btnChangeBkImage = new QPushButton(QStringLiteral("Изменить фоновое изображение"), this);
    connect(btnChangeBkImage, &QPushButton::clicked, this, &TfrmPlanProperties::btnChangeBkImageClick);
    btnOk = new QPushButton(QStringLiteral("ОК"), this);
    // As the default button, OK also takes Enter typed in the name field.
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    btnCancel = new QPushButton(QStringLiteral("Отмена"), this);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *texts = new QVBoxLayout;
    texts->addWidget(new QLabel(QStringLiteral("Название:"), this));
    texts->addWidget(edtName);
    texts->addWidget(new QLabel(QStringLiteral("Описание:"), this));
    texts->addWidget(memDescription, 1);

    auto *picture = new QVBoxLayout;
    auto *sizeRow = new QHBoxLayout;
    sizeRow->addWidget(new QLabel(QStringLiteral("Размер изображения:"), this));
    sizeRow->addWidget(lblBkImageSize, 1);
    picture->addLayout(sizeRow);
    picture->addWidget(previewPanel, 1);

    auto *top = new QHBoxLayout;
    top->addLayout(texts, 1);
    top->addLayout(picture, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnChangeBkImage);
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
}

// Leaves the changed flag and the size label alone; showEvent resets the one and refreshes the
// other.
void TfrmPlanProperties::Prepare(const QString &caption, const QString &name, const QString &description,
                                 const QString &imageFile, const QImage &preview)
{
    setWindowTitle(caption);
    edtName->setText(name);
    memDescription->setPlainText(description);
    m_imageFile = imageFile;
    m_preview = preview;
    showPreview();
}

void TfrmPlanProperties::showEvent(QShowEvent *event)
{
    UpdateSizeLabel();
    // Cleared on every show, so a choice from an earlier showing of the same dialog is not
    // reported again.
    m_imageChanged = false;
    QDialog::showEvent(event);
    edtName->setFocus();
}

bool TfrmPlanProperties::eventFilter(QObject *watched, QEvent *event)
{
    // The preview fills its panel whenever the panel's size settles, also at the first show.
    if (watched == imgPreview && event->type() == QEvent::Resize)
        showPreview();
    // The description is one line of the plan file: Enter does not break it but
    // reaches the dialog, where it presses "ОК".
    if (watched == memDescription && event->type() == QEvent::KeyPress) {
        // The cast relies on the KeyPress check above.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btnOk->click();
            // Returning true keeps the newline out of the description.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmPlanProperties::btnChangeBkImageClick()
{
    // ChooseImage is called first so that the dialog always opens. After that, || keeps the flag
    // true once any choice in this showing has succeeded, so a later cancelled choice does not
    // clear it.
    m_imageChanged = ChooseImage() || m_imageChanged;
}

bool TfrmPlanProperties::ChooseImage()
{
    const std::optional<QString> chosen =
        DialogService::instance().getOpenFileName({QStringLiteral("Открыть"), QString(), kPictureFilter, QString()});
    if (!chosen)
        return false;
    Result<QImage> picture = PlanPicture::load(*chosen);
    // On a load failure the held picture and path stay as they were.
    if (!picture) {
        DialogService::instance().showError(picture.errorText());
        return false;
    }
    m_preview = std::move(picture).value();
    m_imageFile = *chosen;
    showPreview();
    UpdateSizeLabel();
    return true;
}

void TfrmPlanProperties::UpdateSizeLabel()
{
    // A 640 by 480 picture reads "640 x 480"; a null picture reads "0 x 0".
    lblBkImageSize->setText(QStringLiteral("%1 x %2").arg(m_preview.width()).arg(m_preview.height()));
}

PlanProperties TfrmPlanProperties::properties() const
{
    QString description = memDescription->toPlainText();
    // For example, "first\nsecond" becomes "first second".
    description.replace(QChar(u'\n'), QChar(u' '));
    return {edtName->text(), description, m_imageFile, m_imageChanged};
}

void TfrmPlanProperties::showPreview()
{
    // A null picture, such as a new plan that has none yet, leaves the preview empty.
    if (m_preview.isNull()) {
        imgPreview->clear();
        return;
    }
    // Scaled to the label's current size with the aspect kept: for example, 800 x 400 in a 300 x
    // 300 label becomes 300 x 150.
    imgPreview->setPixmap(
        QPixmap::fromImage(m_preview.scaled(imgPreview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}
