#pragma once
// An icon library as the picture files of the device templates come: a 16-bit (NE)
// or 32-bit (PE) resource module whose icon groups are the icons, or a plain .ico
// file holding one icon. Icon i is the i-th icon group in the order of the module's
// resource directory; each group lists the frames (sizes and colour depths) of its
// icon. Every offset and count read from the file is checked against the file, as
// these files arrive inside other people's project files.

#include "platform/Result.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

class IconLibrary
{
public:
    enum class Format { Ne, Pe, Ico };

    /// One picture of an icon: the size and depth the directory declares, and where
    /// its bitmap or PNG data lie in the file.
    struct Frame
    {
        int width = 0;
        int height = 0;
        int bitCount = 0;
        qint64 offset = 0;
        qint64 length = 0;
    };
    using Icon = std::vector<Frame>;

    /// The icons are read from the first bytes: "MZ" with an NE or PE header, or an
    /// icon file header. Anything else, or a structure that points outside the file,
    /// fails with the place it found wrong.
    static Result<IconLibrary> fromBytes(QByteArray bytes);
    /// fromBytes of the file's content; the path becomes the place of an error.
    static Result<IconLibrary> fromFile(const QString &path);

    Format format() const { return m_format; }
    int count() const { return int(m_icons.size()); }
    /// The frames of icon `index` (0 .. count() - 1), as its directory lists them.
    const Icon &frames(int index) const { return m_icons[std::size_t(index)]; }

    /// The frame nearest to 32 x 32 pixels, which is what Windows hands out as an
    /// icon of a library; ties go to the larger frame, then to more colours.
    static const Frame *bestFrame(const Icon &icon);

    /// Icon `index` (0 .. count() - 1) from its frame nearest to 32 x 32, scaled to `size`.
    Result<QImage> icon(int index, QSize size) const;

private:
    IconLibrary(QByteArray bytes, Format format) : m_bytes(std::move(bytes)), m_format(format) {}

    Result<void> readIco();
    Result<void> readNe(qint64 headerOffset);
    Result<void> readPe(qint64 headerOffset);
    Result<Icon> readGroup(qint64 offset, qint64 length, const std::function<bool(int, Frame &)> &findIcon) const;

    QByteArray m_bytes;
    Format m_format;
    std::vector<Icon> m_icons;
};
