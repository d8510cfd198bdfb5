/*
 * Checks that QtTranslation::install loads Qt's Russian texts for the standard dialogs. A folder
 * without the translation leaves Qt's English texts and returns no translator.
 */
#include "platform/ui/QtTranslation.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

namespace {

/// The translation for one test: the rest of the program keeps Qt's own texts.
struct InstalledTranslation
{
    // With no folder given, install looks in Qt's translations folder, as the assertion message
    // says, and it returns null when nothing is loaded.
    explicit InstalledTranslation(const QString &folder = QString()) : translator(QtTranslation::install(folder)) {}
    ~InstalledTranslation()
    {
        // Deleting a translator removes it from the application.
        delete translator;
    }
    QTranslator *translator;
};

// Drops the '&' that marks a button's hot key, so the comparison does not depend on where the
// translation puts it.
QString buttonText(QMessageBox &box, QMessageBox::StandardButton button)
{
    return box.button(button)->text().remove(QLatin1Char('&'));
}

} // namespace

TEST(QtTranslation, QuestionBoxAndFileDialog_SpeakRussian)
{
    const InstalledTranslation russian;
    ASSERT_NE(russian.translator, nullptr) << "qtbase_ru is missing from Qt's translations folder";

    QMessageBox box(QMessageBox::Question, QStringLiteral("ОРНИКА - Зодчик"), QStringLiteral("Сохранить изменения?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(buttonText(box, QMessageBox::Yes), QStringLiteral("Да"));
    EXPECT_EQ(buttonText(box, QMessageBox::No), QStringLiteral("Нет"));
    EXPECT_EQ(buttonText(box, QMessageBox::Cancel), QStringLiteral("Отмена"));

    QFileDialog dialog;
    // The non-native dialog is used, so its labels come from Qt's translated widgets and not from
    // the platform's.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    EXPECT_EQ(dialog.labelText(QFileDialog::FileName).remove(QLatin1Char('&')), QStringLiteral("Имя файла:"));
    EXPECT_EQ(dialog.labelText(QFileDialog::Reject), QStringLiteral("Отмена"));
    // The type column: Qt's icon provider names the types, a context the translation lacks.
    QTemporaryDir folder;
    EXPECT_EQ(QFileIconProvider().type(QFileInfo(folder.path())), QStringLiteral("Папка"));
}

TEST(QtTranslation, MissingTranslation_StartsWithQtsOwnTexts)
{
    // An empty folder holds no translation file, so install returns null and the boxes keep their
    // English captions.
    QTemporaryDir empty;
    const InstalledTranslation none(empty.path());
    EXPECT_EQ(none.translator, nullptr);

    QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(buttonText(box, QMessageBox::Yes), QStringLiteral("Yes"));
}
