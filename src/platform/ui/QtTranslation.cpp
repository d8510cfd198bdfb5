#include "platform/ui/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

/// The file dialog's type column ("Folder", "%1 File") is named by Qt's icon provider,
/// a context the Russian translation lacks; the same texts stand translated under the
/// file dialog's own context, and are taken from there.
class IconProviderTexts : public QTranslator
{
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *sourceText, const char *disambiguation, int n) const override
    {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return QString();
        const QString text = QCoreApplication::translate("QFileDialog", sourceText, disambiguation, n);
        return text == QLatin1String(sourceText) ? QString() : text;
    }
};

} // namespace

namespace QtTranslation {

QTranslator *install(const QString &folder)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return nullptr;
    const QString from = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    auto *translator = new QTranslator(application);
    if (!translator->load(QStringLiteral("qtbase_ru"), from) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    // Owned by the translation: removing it removes both.
    QCoreApplication::installTranslator(new IconProviderTexts(translator));
    return translator;
}

} // namespace QtTranslation
