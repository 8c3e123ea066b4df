// Fitting a label into the popup header's box (330 x 50 at font 27): a header that
// only shrinks its font, and texts of growing length that must also be shortened
// at the minimum font, in Latin and Cyrillic.

#include "ui/KVLabelTTF.h"

#include "stage/AutoreleasePool.h"
#include "stage/FileUtils.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void useBuildResources()
{
    static bool done = [] {
        stage::FileUtils::shared().setResourceRoot(VELORA_BUILD_RESOURCE_ROOT);
        return true;
    }();
    (void)done;
}

std::string repeated(const std::string& piece, size_t characters, size_t pieceCharacters)
{
    std::string text;
    for (size_t n = 0; n < characters; n += pieceCharacters)
        text += piece;
    return text;
}

void fit(benchmark::State& state, const std::string& text, int minFont)
{
    useBuildResources();
    stage::RefPtr<KVLabelTTF> label = KVLabelTTF::create(std::string(), "fonts/Arial Bold.ttf", 27);
    label->setMinFontSize(minFont);
    label->setMaxSize({330, 50});
    bool toggle = false;
    for (auto _ : state) {
        // Alternate so that every round fits anew.
        label->setString(toggle ? text : text + " ");
        toggle = !toggle;
        benchmark::DoNotOptimize(label->getContentSize());
    }
    stage::AutoreleasePool::shared().drain();
}

void BM_FitHeaderByFont(benchmark::State& state) { fit(state, "Congratulations on finishing the plan", 1); }
BENCHMARK(BM_FitHeaderByFont);

void BM_ShortenLatin(benchmark::State& state)
{
    fit(state, repeated("Try to find a more opened space ", size_t(state.range(0)), 32), 24);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ShortenLatin)->RangeMultiplier(10)->Range(100, 100000)->Complexity();

void BM_ShortenCyrillic(benchmark::State& state)
{
    fit(state, repeated("Попробуйте найти место для бега ", size_t(state.range(0)), 32), 24);
}
BENCHMARK(BM_ShortenCyrillic)->RangeMultiplier(10)->Range(100, 100000);

} // namespace

BENCHMARK_MAIN();
