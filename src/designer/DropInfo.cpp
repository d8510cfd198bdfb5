#include "designer/DropInfo.h"

TAddrNode *GetDropInsertNode(const DropInfo &info, const std::vector<TAddrNode *> &rows)
{
    if (info.insertRow < 0 || info.insertRow >= int(rows.size()))
        return nullptr;
    switch (info.insertKind) {
    case DropInfo::Before:
        return rows[std::size_t(info.insertRow)];
    case DropInfo::After:
        return info.insertRow + 1 < int(rows.size()) ? rows[std::size_t(info.insertRow + 1)] : nullptr;
    default:
        return nullptr;
    }
}
