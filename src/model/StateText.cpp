/*
 * Builds a node's state text from TStateContainer catalogues: captions of active items joined by
 * commas, a fixed word for the own part when none is active, and an underlined name for a channel.
 */
#include "model/StateText.h"

#include "model/TStateContainer.h"

#include <QStringList>

namespace StateText {

QString activeCaptions(const TStateContainer &states)
{
    QStringList captions;
    for (int i = 0; i < states.Count(); ++i)
        if (states.Items(i)->Active)
            captions.append(states.Items(i)->Caption);
    return captions.join(QStringLiteral(", "));
}

QString ownPart(const TStateContainer &own)
{
    const QString active = activeCaptions(own);
    if (!active.isEmpty())
        return active;
    return own.StateKnown ? QStringLiteral("Норма") : QStringLiteral("Не определено");
}

QString channelPart(const TStateContainer *channel)
{
    // A null catalogue gives empty text, the same as one with no active item.
    if (!channel)
        return {};
    const QString active = activeCaptions(*channel);
    if (active.isEmpty())
        return {};
    return QStringLiteral("<u>") + channel->Name + QStringLiteral(":</u> ") + active + QStringLiteral(";   ");
}

} // namespace StateText
