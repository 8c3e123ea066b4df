// A sprite's picture kept by name: the sprite always ends up showing the named
// picture of the current search paths, whoever else set its texture meanwhile.

#include "UiFixture.h"

#include "stage/Sprite.h"
#include "ui/KeptPicture.h"

#include <functional>

namespace uitest {
namespace {

class KeptPictureTest : public UiTest { };

bool endsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST_F(KeptPictureTest, TheSpriteShowsTheNamedPictureWhateverHappenedBetween)
{
    const char* const good = "main-run/gps_good.png";
    const char* const low = "main-run/gps_low.png";
    struct Step {
        const char* what;
        std::function<void(stage::Sprite*)> between;
        const char* shown;
        const char* expected; // the class folder and file the texture comes from
    };
    const Step steps[] = {
        {"the first time", [](stage::Sprite*) {}, good, "hdpi/main-run/gps_good.png"},
        {"the same name again", [](stage::Sprite*) {}, good, "hdpi/main-run/gps_good.png"},
        {"another name", [](stage::Sprite*) {}, low, "hdpi/main-run/gps_low.png"},
        {"someone else's texture", [](stage::Sprite* s) { s->setTexture("main-run/gps_none.png"); }, low,
         "hdpi/main-run/gps_low.png"},
        {"another screen class's search paths", [this](stage::Sprite*) { useFrame(720, 1280); }, low,
         "xhdpi/main-run/gps_low.png"},
    };
    auto sprite = stage::RefPtr(stage::Sprite::create());
    KeptPicture kept;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.between(sprite);
        kept.show(sprite, step.shown);
        ASSERT_TRUE(sprite->getTexture());
        EXPECT_TRUE(endsWith(sprite->getTexture()->getPath(), step.expected)) << sprite->getTexture()->getPath();
    }
    kept.show(nullptr, good);
    kept.show(sprite, nullptr);
    EXPECT_TRUE(endsWith(sprite->getTexture()->getPath(), "xhdpi/main-run/gps_low.png"));
}

} // namespace
} // namespace uitest
