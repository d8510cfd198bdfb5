// The plan properties dialog: choosing a picture, refusing files that are no
// picture, and what the dialog hands back.
#include "DesignerFolder.h"

#include "designer/windows/TfrmPlanProperties.h"

#include "support/QtPrinters.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Helpers write their files into the program folder that DesignerFolder provides.
class TfrmPlanPropertiesTest : public DesignerFolder
{
protected:
    // Writes a white BMP of the given size and returns its path; EXPECT rather than ASSERT lets
    // the test go on and fail later on a missing file.
    QString picture(int width, int height, const QString &name)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        const QString path = m_programFolder.filePath(name);
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    }
    // Writes raw bytes under a picture's extension to make files that cannot be loaded as
    // pictures; the file is closed when out leaves scope.
    QString file(const QString &name, const QByteArray &content)
    {
        const QString path = m_programFolder.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
        return path;
    }

    TfrmPlanProperties m_dialog;
};

} // namespace

TEST_F(TfrmPlanPropertiesTest, ChosenPicture_IsPreviewedWithItsSize)
{
    // Starts from an existing image name with a null image, so the size label and preview come
    // only from the new choice.
    m_dialog.Prepare(QStringLiteral("Свойства"), QStringLiteral("Этаж 1"), QString(), QStringLiteral("old.jpg"), QImage());
    const QString path = picture(320, 200, QStringLiteral("floor.bmp"));
    // The queued path answers the file dialog that the button opens.
    dialogs().openFiles.push_back(path);
    m_dialog.changeImageButton()->click();

    EXPECT_TRUE(m_dialog.ImageChanged());
    EXPECT_EQ(m_dialog.ImageFile(), path);
    EXPECT_EQ(m_dialog.preview().size(), QSize(320, 200));
    EXPECT_EQ(m_dialog.sizeLabel()->text(), QStringLiteral("320 x 200"));
    // The filter string holds six entries separated by ";;"; the first covers every picture type
    // and the fourth covers bitmaps.
    const QStringList filters = dialogs().fileRequests.at(0).filter.split(QStringLiteral(";;"));
    ASSERT_EQ(filters.size(), 6);
    EXPECT_EQ(filters[0], QStringLiteral("Все графические файлы (*.jpg *.jpeg *.bmp *.emf *.wmf)"));
    EXPECT_EQ(filters[3], QStringLiteral("Точечный рисунок (*.bmp)"));
}

TEST_F(TfrmPlanPropertiesTest, FileThatIsNoPicture_IsRefusedWithTheReasonAndTheEarlierChoiceStays)
{
    const QString good = picture(40, 30, QStringLiteral("good.bmp"));
    dialogs().openFiles.push_back(good);
    ASSERT_TRUE(m_dialog.ChooseImage());

    // A bitmap header followed by junk fails to load, and a metafile is refused with its own
    // reason.
    const struct
    {
        const char *name;
        QString path;
        QString reason;
    } rows[] = {
        {"broken bitmap", file(QStringLiteral("broken.bmp"), "BM garbage"), QStringLiteral("Не удается загрузить изображение")},
        {"metafile", file(QStringLiteral("plan.emf"), "EMF"), QStringLiteral("Метафайлы Windows (*.emf, *.wmf) не поддерживаются")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Cleared so that only this row's message is counted.
        dialogs().shown.clear();
        dialogs().openFiles.push_back(row.path);
        EXPECT_FALSE(m_dialog.ChooseImage());
        ASSERT_EQ(dialogs().shown.size(), 1u);
        // The message is the file path, ": ", then the reason.
        EXPECT_EQ(dialogs().shown[0].text, row.path + QStringLiteral(": ") + row.reason);
        // A refused file leaves the earlier picture and its preview in place.
        EXPECT_EQ(m_dialog.ImageFile(), good);
        EXPECT_EQ(m_dialog.preview().size(), QSize(40, 30));
    }
}

TEST_F(TfrmPlanPropertiesTest, Showing_ResetsTheChoiceFlagAndCancelledChoiceKeepsIt)
{
    // The first click takes the queued picture; the second finds no queued file and so acts as a
    // cancelled choice.
    dialogs().openFiles.push_back(picture(40, 30, QStringLiteral("good.bmp")));
    m_dialog.changeImageButton()->click();
    ASSERT_TRUE(m_dialog.ImageChanged());
    m_dialog.changeImageButton()->click(); // cancelled
    EXPECT_TRUE(m_dialog.ImageChanged()) << "a cancelled choice does not undo the earlier one";

    // Showing resets the change flag but keeps the chosen picture's size in the label.
    m_dialog.show();
    EXPECT_FALSE(m_dialog.ImageChanged());
    EXPECT_EQ(m_dialog.sizeLabel()->text(), QStringLiteral("40 x 30"));
    m_dialog.close();
}

TEST_F(TfrmPlanPropertiesTest, Description_EnterPressesOkAndPastedLineBreaksBecomeSpaces)
{
    m_dialog.Prepare(QStringLiteral("Новый план"), QStringLiteral("Новый план"), QString(), QString(), QImage());
    m_dialog.show();
    m_dialog.descriptionEdit()->setFocus();
    // The inserted text holds a line break; Return accepts the dialog instead of adding a line,
    // and the properties hand the break back as a space.
    m_dialog.descriptionEdit()->insertPlainText(QStringLiteral("Север\nкорпус 2"));
    QTest::keyClick(m_dialog.descriptionEdit(), Qt::Key_Return);
    EXPECT_EQ(m_dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(m_dialog.isVisible());
    EXPECT_EQ(m_dialog.properties().description, QStringLiteral("Север корпус 2"));
    EXPECT_EQ(m_dialog.properties().name, QStringLiteral("Новый план"));
}
