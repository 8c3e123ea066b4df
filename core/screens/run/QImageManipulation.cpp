#include "screens/run/QImageManipulation.h"

#include "app/ViewFactory.h"
#include "host/Bridge.h"
#include "stage/FileUtils.h"
#include "stage/Image.h"
#include "stage/Log.h"
#include "stage/RefPtr.h"

namespace {

// Larger than any ring the app draws; a bigger answer is garbage, not a picture.
constexpr int MaxSide = 4096;

struct Cache {
    std::string file;
    int angle = 0;
    stage::RefPtr<stage::Texture2D> texture;
};

Cache& cache()
{
    static Cache instance;
    return instance;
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

    std::vector<uint8_t> bytes = stage::FileUtils::shared().getFileData(file);
    if (bytes.empty())
        return nullptr;
    const int length = static_cast<int>(bytes.size());
    const int size = ringSizeForScreenClass(ViewFactory::getScreenDencity());
    host::Value answer = host::callStatic(HostClass, "getArcedImage", "([BIII)[B",
                                          {host::Value(std::move(bytes)), length, angle, size});
    const int side = host::callStatic(HostClass, "getImageWidth", "()I").asInt();
    const auto& pixels = answer.asBytes();
    if (side <= 0 || side > MaxSide || pixels.size() != static_cast<size_t>(side) * side * 4) {
        stage::log("QImageManipulation: the host's arc of %s at %d degrees is not a %dx%d RGBA picture (%zu bytes)",
                   file, angle, side, side, pixels.size());
        return nullptr;
    }
    stage::Image image;
    std::string error;
    if (!image.loadFromRGBA(pixels.data(), side, side, &error)) {
        stage::log("QImageManipulation: %s", error.c_str());
        return nullptr;
    }
    kept.texture = stage::Texture2D::createWithImage(std::move(image));
    if (!kept.texture)
        return nullptr;
    kept.file = file;
    kept.angle = angle;
    return kept.texture;
}
