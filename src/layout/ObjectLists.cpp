/*
 * Supplies the list helpers that need no template: logging a pair of duplicates, picking out the
 * groups and adding up object counts.
 */
#include "layout/ObjectLists.h"

#include "shell/services/Log.h"

void LogDuplicate(const KTextBase& object, const KTextBase& duplicate)
{
    WriteLog("IsExistObject", "Clone Object found");
    object.Dump();
    duplicate.Dump();
}

// The pointers do not own the objects, and groups within groups are not searched.
std::vector<KTextBase*> CollectContainers(const KTextObjectList& list)
{
    std::vector<KTextBase*> containers;
    for (const auto& object : list)
        if (object->GetType() == KTextObjectType::Container)
            containers.push_back(object.get());
    return containers;
}

int GetTotalObjectCount(const KTextObjectList& list)
{
    int count = 0;
    for (const auto& object : list)
        count += object->GetObjectCount();
    return count;
}
