#pragma once

// KeptPicture: a sprite's picture set by file name, looked up again only when the
// name, the sprite's texture or the file search paths changed. The run screen sets
// its icons at every refresh, ten times a second, and most refreshes change none.
//
//   m_gpsPicture.show(m_gpsLevelIcon, "main-run/gps_good.png");

#include "stage/RefPtr.h"
#include "stage/Texture2D.h"

#include <cstdint>
#include <string>

namespace stage {
class Sprite;
}

class KeptPicture {
public:
    void show(stage::Sprite* sprite, const char* file);

private:
    std::string m_file;
    stage::RefPtr<stage::Texture2D> m_texture;
    uint64_t m_generation = 0;
};
