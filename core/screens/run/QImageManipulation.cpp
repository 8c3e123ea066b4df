#include "screens/run/QImageManipulation.h"

#include "app/ViewFactory.h"
#include "host/Bridge.h"
#include "stage/FileUtils.h"
#include "stage/Log.h"
#include "stage/RefPtr.h"

#include <map>
#include <memory>

namespace {

// Larger than any ring the app draws; a bigger answer is garbage, not a picture.
constexpr int MaxSide = 4096;
// Four ring colours a screen class; more means the search paths changed.
constexpr size_t MaxKeptFiles = 8;

struct Cache {
    std::string file;
    int angle = 0;
    stage::RefPtr<stage::Texture2D> texture;
    // The ring files' bytes by their full path: read from disk once, not on every
    // arc (the full path changes with the screen class's search paths). Handed to
    // the host shared, so an arc copies no file.
    std::map<std::string, std::shared_ptr<std::vector<uint8_t>>> files;
};

Cache& cache()
{
    static Cache instance;
    return instance;
}

std::shared_ptr<std::vector<uint8_t>> pictureBytes(Cache& kept, const char* file)
{
    std::string path = stage::FileUtils::shared().fullPathForFilename(file);
    if (path.empty())
        return nullptr;
    if (auto hit = kept.files.find(path); hit != kept.files.end())
        return hit->second;
    std::vector<uint8_t> bytes = stage::FileUtils::shared().getFileData(path);
    if (bytes.empty())
        return nullptr;
    if (kept.files.size() >= MaxKeptFiles)
        kept.files.clear();
    return kept.files[path] = std::make_shared<std::vector<uint8_t>>(std::move(bytes));
}

} // namespace

int QImageManipulation::ringSizeForScreenClass(int screenClass)
{
    switch (screenClass) {
    case 3: return 440;
    case 2: return 331;
    default: return 220;
    }
}

void QImageManipulation::clearCache() { cache() = Cache(); }

stage::Texture2D* QImageManipulation::getMaskedRoundedImage(const char* file, int angle)
{
    if (!file || !*file)
        return nullptr;
    Cache& kept = cache();
    if (kept.texture && kept.angle == angle && kept.file == file)
        return kept.texture;

    std::shared_ptr<std::vector<uint8_t>> bytes = pictureBytes(kept, file);
    if (!bytes)
        return nullptr;
    const int length = static_cast<int>(bytes->size());
    const int size = ringSizeForScreenClass(ViewFactory::getScreenDencity());
    host::Value answer
        = host::callStatic(HostClass, "getArcedImage", "([BIII)[B", {host::Value(bytes), length, angle, size});
    const int side = host::callStatic(HostClass, "getImageWidth", "()I").asInt();
    host::Value::SharedBytes pixels = answer.sharedBytes();
    const size_t received = pixels->size();
    if (side <= 0 || side > MaxSide || received != static_cast<size_t>(side) * side * 4) {
        stage::log("QImageManipulation: the host's arc of %s at %d degrees is not a %dx%d RGBA picture (%zu bytes)",
                   file, angle, side, side, received);
        return nullptr;
    }
    // The pixels stay as the host gave them, shared and uncopied, until the dial is
    // drawn.
    kept.texture = stage::Texture2D::createWithRGBA(std::move(pixels), side, side);
    if (!kept.texture)
        return nullptr;
    kept.file = file;
    kept.angle = angle;
    return kept.texture;
}
