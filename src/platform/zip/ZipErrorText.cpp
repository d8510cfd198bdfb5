/*
 * Maps a libzip error code onto one of a few user-facing messages and appends libzip's own
 * description of the error in brackets. The int overload wraps a bare code in a temporary
 * zip_error_t so both paths produce text the same way.
 */
#include "platform/zip/ZipErrorText.h"

namespace {

QString userText(int code)
{
    // Codes not grouped here, including system-level ones, fall to the general message at the end;
    // libzip's bracketed text still names them.
    switch (code) {
    case ZIP_ER_NOZIP:
    case ZIP_ER_INCONS:
    case ZIP_ER_EOF:
    case ZIP_ER_CRC:
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
    case ZIP_ER_MULTIDISK:
        return QStringLiteral("архив повреждён или не является архивом zip");
    case ZIP_ER_NOENT:
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
        return QStringLiteral("не удаётся прочитать файл");
    case ZIP_ER_WRITE:
    case ZIP_ER_TMPOPEN:
    case ZIP_ER_RENAME:
    case ZIP_ER_CLOSE:
        return QStringLiteral("не удаётся записать файл");
    case ZIP_ER_WRONGPASSWD:
    case ZIP_ER_NOPASSWD:
        return QStringLiteral("неправильный пароль");
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_ENCRNOTSUPP:
        return QStringLiteral("метод сжатия или шифрования не поддерживается");
    case ZIP_ER_CANCELLED:
        return QStringLiteral("операция прервана");
    default:
        return QStringLiteral("ошибка архива");
    }
}

} // namespace

QString zipErrorText(zip_error_t *error)
{
    // libzip's text is decoded as local 8-bit because it may include a system error message.
    return userText(zip_error_code_zip(error)) + QStringLiteral(" (") + QString::fromLocal8Bit(zip_error_strerror(error))
           + u')';
}

QString zipErrorText(int zipErrorCode)
{
    zip_error_t error;
    // The temporary error is initialised and finalised within this call, since zip_error_fini must
    // pair with the init.
    zip_error_init_with_code(&error, zipErrorCode);
    QString text = zipErrorText(&error);
    zip_error_fini(&error);
    return text;
}
