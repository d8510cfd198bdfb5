// iclwriter: writes an icon library from pictures (PNG, BMP, anything QImage reads).
//
//   iclwriter [-f ne|pe|ico] [-b bits] [--png] [-s WxH]... -o out.icl icon...
//
// Each icon argument is one icon; pictures separated by "," become its frames. With
// -s every picture is scaled to each given size, one frame per size.

#include "iclwriter/IconLibraryWriter.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <cstdio>

namespace {

// Prints the prefixed message to stderr and returns exit status 1, so main can return fail(...)
// directly.
int fail(const QString &message)
{
    std::fprintf(stderr, "iclwriter: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes an icon library (.icl, .ico) from pictures."));
    parser.addHelpOption();
    const QCommandLineOption formatOption({QStringLiteral("f"), QStringLiteral("format")},
                                          QStringLiteral("ne (16-bit module, default), pe (32-bit module) or ico"),
                                          QStringLiteral("format"), QStringLiteral("ne"));
    const QCommandLineOption bitsOption({QStringLiteral("b"), QStringLiteral("bits")},
                                        QStringLiteral("colour depth of each frame: 1, 4, 8, 24 or 32 (default)"),
                                        QStringLiteral("bits"), QStringLiteral("32"));
    const QCommandLineOption pngOption(QStringLiteral("png"), QStringLiteral("store frames as PNG"));
    const QCommandLineOption sizeOption({QStringLiteral("s"), QStringLiteral("size")},
                                        QStringLiteral("frame size WxH; may be repeated"), QStringLiteral("size"));
    const QCommandLineOption outputOption({QStringLiteral("o"), QStringLiteral("output")},
                                          QStringLiteral("the file to write"), QStringLiteral("file"));
    parser.addOptions({formatOption, bitsOption, pngOption, sizeOption, outputOption});
    parser.addPositionalArgument(QStringLiteral("icon"), QStringLiteral("pictures of one icon, separated by ','"));
    // process() exits on its own for --help or a parse error.
    parser.process(app);

    // Lowercased first, so the format name is matched without regard to case.
    const QString formatName = parser.value(formatOption).toLower();
    IconLibraryWriter::Format format;
    if (formatName == u"ne")
        format = IconLibraryWriter::Format::Ne;
    else if (formatName == u"pe")
        format = IconLibraryWriter::Format::Pe;
    else if (formatName == u"ico")
        format = IconLibraryWriter::Format::Ico;
    else
        return fail(QStringLiteral("unknown format %1").arg(formatName));

    bool bitsOk = false;
    // Only checked to be an integer here; encodeFrame rejects depths other than 1, 4, 8, 24 and
    // 32, and PNG frames do not use it.
    const int bits = parser.value(bitsOption).toInt(&bitsOk);
    if (!bitsOk)
        return fail(QStringLiteral("bad colour depth %1").arg(parser.value(bitsOption)));

    std::vector<QSize> sizes;
    // Anchored: "32x32" matches, while "32X32" and "32x" fail. A size of 0 passes here; scaling to
    // it yields a null image, which encodeFrame rejects.
    static const QRegularExpression sizePattern(QStringLiteral("^(\\d+)x(\\d+)$"));
    for (const QString &text : parser.values(sizeOption)) {
        const auto match = sizePattern.match(text);
        if (!match.hasMatch())
            return fail(QStringLiteral("bad size %1").arg(text));
        sizes.emplace_back(match.captured(1).toInt(), match.captured(2).toInt());
    }

    const QString output = parser.value(outputOption);
    if (output.isEmpty())
        return fail(QStringLiteral("no output file (-o)"));

    std::vector<IconLibraryWriter::Icon> icons;
    for (const QString &argument : parser.positionalArguments()) {
        IconLibraryWriter::Icon icon;
        // Empty parts are skipped, so "a.png,,b.png" gives two frames; an argument of only commas
        // gives an empty icon, which write rejects.
        for (const QString &path : argument.split(u',', Qt::SkipEmptyParts)) {
            QImage image;
            if (!image.load(path))
                return fail(QStringLiteral("cannot read picture %1").arg(path));
            if (sizes.empty()) {
                icon.push_back({image, bits, parser.isSet(pngOption)});
                continue;
            }
            // One frame per size in the given order: two pictures with -s 16x16 -s 32x32 give four
            // frames, each stretched regardless of aspect ratio.
            for (QSize size : sizes)
                icon.push_back({image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), bits,
                                parser.isSet(pngOption)});
        }
        icons.push_back(std::move(icon));
    }

    // With no icon arguments the vector is empty: ne and pe then write a module with no resources,
    // and ico fails.
    auto bytes = IconLibraryWriter::write(icons, format);
    if (!bytes)
        return fail(bytes.errorText());
    QSaveFile file(output);
    // QSaveFile writes to a temporary file and replaces the output only on commit, so a failed
    // write leaves any existing file untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.value()) != bytes->size() || !file.commit())
        return fail(QStringLiteral("cannot write %1: %2").arg(output, file.errorString()));
    return 0;
}
