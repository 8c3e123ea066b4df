#include "ui/KeptPicture.h"

#include "stage/FileUtils.h"
#include "stage/Sprite.h"

void KeptPicture::show(stage::Sprite* sprite, const char* file)
{
    if (!sprite || !file)
        return;
    const uint64_t generation = stage::FileUtils::shared().getResolveGeneration();
    // Someone else's texture on the sprite, or other search paths: look again.
    if (m_texture && sprite->getTexture() == m_texture && generation == m_generation && m_file == file)
        return;
    sprite->setTexture(file);
    m_file = file;
    m_texture = sprite->getTexture();
    m_generation = generation;
}
