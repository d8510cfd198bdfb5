// datasetmaker: the build steps of the shipped template set.
//
//   datasetmaker encode <utf8-text> <target>          Windows-1251 text with CR LF
//   datasetmaker database <script.sql> <target>       SQLite database from SQL
//   datasetmaker bitmap <picture> <target.bmp>        24-bit Windows bitmap
//   datasetmaker zip <target.zip> <base-folder> <file>...

#include "DataSetSteps.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    const QString command = arguments.value(0);

    Result<void> result = Result<void>::failure(
        QStringLiteral("usage: datasetmaker encode|database|bitmap <source> <target>, "
                       "or datasetmaker zip <target> <base-folder> <file>..."));
    if (arguments.size() == 3 && command == u"encode")
        result = DataSetSteps::encodeText(arguments[1], arguments[2]);
    else if (arguments.size() == 3 && command == u"database")
        result = DataSetSteps::buildDatabase(arguments[1], arguments[2]);
    else if (arguments.size() == 3 && command == u"bitmap")
        result = DataSetSteps::convertBitmap(arguments[1], arguments[2]);
    else if (arguments.size() >= 4 && command == u"zip")
        result = DataSetSteps::packZip(arguments[1], arguments[2], arguments.mid(3));

    if (!result) {
        std::fprintf(stderr, "datasetmaker: %s\n", qPrintable(result.errorText()));
        return 1;
    }
    return 0;
}
