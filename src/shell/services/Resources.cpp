#include "shell/services/Resources.h"

std::string_view FindResource(std::string_view type, int id)
{
    for (const Resource& resource : GetResources())
        if (resource.type == type && resource.id == id)
            return resource.bytes;
    return {};
}
