#pragma once
// A plan's name, description and background picture, for a new plan and for the
// properties of an existing one. The picture is chosen with "Изменить фоновое
// изображение" and shown as a preview with its size; a file that does not load as
// a picture is refused with the reason, and the earlier choice stays.

#include "designer/PlanProperties.h"

#include <QDialog>
#include <QImage>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TfrmPlanProperties : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmPlanProperties(QWidget *parent = nullptr);

    /// Fills the dialog before it is shown: name, description, the picture's path
    /// or the plan's picture name, and the picture shown as preview.
    void Prepare(const QString &caption, const QString &name, const QString &description, const QString &imageFile,
                 const QImage &preview);
    /// Asks for a picture file; false when the user cancelled or the file does not
    /// load (the user is told why).
    bool ChooseImage();
    void UpdateSizeLabel();
    void btnChangeBkImageClick();

    /// What the user set. Line breaks pasted into the description become spaces:
    /// a plan file holds the description on one line.
    PlanProperties properties() const;
    const QString &ImageFile() const { return m_imageFile; }
    bool ImageChanged() const { return m_imageChanged; }
    const QImage &preview() const { return m_preview; }

    QLineEdit *nameEdit() const { return edtName; }
    QPlainTextEdit *descriptionEdit() const { return memDescription; }
    QLabel *sizeLabel() const { return lblBkImageSize; }
    QPushButton *changeImageButton() const { return btnChangeBkImage; }
    QPushButton *okButton() const { return btnOk; }

    /// The file dialog's filter for plan pictures.
    static const QString kPictureFilter;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showPreview();

    QString m_imageFile;
    bool m_imageChanged = false;
    QImage m_preview;

    QLineEdit *edtName;
    QPlainTextEdit *memDescription;
    QLabel *lblBkImageSize;
    QLabel *imgPreview;
    QPushButton *btnChangeBkImage;
    QPushButton *btnOk;
    QPushButton *btnCancel;
};
