/*
 * Lets an edit accept only text that Windows-1251 can encode.
 */
#include "platform/Cp1251Validator.h"

#include "platform/Cp1251Codec.h"

QValidator::State Cp1251Validator::validate(QString &input, int &) const
{
    // Returning Invalid rather than Intermediate makes the edit reject the change.
    return Cp1251Codec::canEncode(input) ? Acceptable : Invalid;
}
