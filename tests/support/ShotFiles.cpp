#include "ShotFiles.h"

#include "stage/Node.h"

#include <cstdlib>

namespace testsupport {

std::filesystem::path shotsDir(const std::string& area)
{
    if (const char* dir = std::getenv("VELORA_SHOTS_DIR"))
        return std::filesystem::path(dir) / area;
    return std::filesystem::temp_directory_path() / "velora-shots" / area;
}

stage::Rect worldBox(const stage::Node* node)
{
    const stage::Rect box = node->boundingBox();
    const stage::Node* parent = node->getParent();
    const stage::Point a = parent->convertToWorldSpace(box.origin);
    const stage::Point b = parent->convertToWorldSpace({box.origin.x + box.size.width, box.origin.y + box.size.height});
    return {a, {b.x - a.x, b.y - a.y}};
}

bool overlap(const stage::Rect& a, const stage::Rect& b, float slack)
{
    return a.origin.x + slack < b.origin.x + b.size.width && b.origin.x + slack < a.origin.x + a.size.width
           && a.origin.y + slack < b.origin.y + b.size.height && b.origin.y + slack < a.origin.y + a.size.height;
}

} // namespace testsupport
