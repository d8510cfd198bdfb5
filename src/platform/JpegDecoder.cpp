#include "platform/JpegDecoder.h"

#include "platform/PictureLimits.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
// jpeglib.h first: jerror.h needs its types.
#include <jerror.h>

namespace {

struct ErrorManager
{
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void onError(j_common_ptr info)
{
    auto *manager = reinterpret_cast<ErrorManager *>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

// Warnings go unheard, except the one for a file that ends before its picture does:
// libjpeg would fill the rest with grey and call it a picture.
void onMessage(j_common_ptr info, int level)
{
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        onError(info);
}

} // namespace

namespace JpegDecoder {

Result<QImage> decode(const QByteArray &bytes)
{
    if (bytes.size() < 4)
        return Result<QImage>::failure(QStringLiteral("not a jpeg file"));
    jpeg_decompress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onError;
    errors.base.emit_message = onMessage;
    errors.message[0] = 0;
    // Everything that must survive the longjmp lives outside this frame's registers.
    QImage *volatile image = new QImage;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        delete image;
        return Result<QImage>::failure(QString::fromLatin1(errors.message));
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.constData()), (unsigned long)bytes.size());
    jpeg_read_header(&info, TRUE);
    // Before jpeg_start_decompress, which already allocates by the declared size.
    if (!PictureLimits::fits(info.image_width, info.image_height)) {
        std::snprintf(errors.message, sizeof errors.message, "picture of %u x %u pixels is too large",
                      unsigned(info.image_width), unsigned(info.image_height));
        std::longjmp(errors.jump, 1);
    }
    info.out_color_space = JCS_EXT_BGRX; // matches QImage::Format_RGB32 on little-endian machines
    jpeg_start_decompress(&info);
    *image = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    if (image->isNull())
        std::longjmp(errors.jump, 1);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image->scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    QImage result = *image;
    delete image;
    return result;
}

} // namespace JpegDecoder
