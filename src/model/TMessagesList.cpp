/*
 * Builds the six event messages in a fixed order, adding each to the list and keeping it in its
 * named field.
 */
#include "model/TMessagesList.h"

// Global list pointer, null until the program creates one.
TMessagesList *MessagesList = nullptr;

namespace {

/// A Windows colour value (0x00BBGGRR) from red, green and blue.
constexpr quint32 rgb(quint32 red, quint32 green, quint32 blue)
{
    // Red goes in the low byte: rgb(255, 64, 64) gives 0x004040FF.
    return red | (green << 8) | (blue << 16);
}

TEventMessage *added(TMessagesList &list, const char *key, const QString &caption, quint32 font, quint32 back)
{
    // The same object that goes into the list is returned for the named field.
    auto *message = new TEventMessage(QString::fromLatin1(key), caption, font, back);
    list.Add(message);
    return message;
}

} // namespace

TMessagesList::TMessagesList()
{
    const quint32 white = rgb(255, 255, 255);
    const quint32 black = rgb(0, 0, 0);
    Fire = added(*this, "Fire", QStringLiteral("Пожар"), white, rgb(255, 64, 64));
    Attention = added(*this, "Attention", QStringLiteral("Внимание"), black, rgb(255, 255, 96));
    Failure = added(*this, "Failure", QStringLiteral("Неисправность"), black, rgb(255, 255, 96));
    Loss = added(*this, "Loss", QStringLiteral("Узел утерян"), black, rgb(208, 208, 208));
    ConnLoss = added(*this, "ConnLoss", QStringLiteral("Потеря связи"), black, rgb(208, 208, 208));
    ConnRest = added(*this, "ConnRest", QStringLiteral("Восстановление связи"), white, rgb(0, 176, 0));
}
