// One write of the crash journal while a 30-minute workout runs, on the calling
// (frame) thread: three new points each time, as every 3 seconds of workout time,
// and a new stage every 150 seconds. Budget: 1 ms a write.

#include "BenchFolder.h"

#include "data/QGPSLog.h"
#include "data/QTrainingExerciseLog.h"
#include "data/QTrainingLog.h"
#include "data/WorkoutJournal.h"
#include "stage/Log.h"

#include <benchmark/benchmark.h>

namespace {

// Replays a finished workout into a growing one, and times only the journal's write of the grown
// state.
void BM_JournalWrite(benchmark::State& state)
{
    BenchFolder folder;
    stage::RefPtr<QTrainingLog> whole = workoutOf(1800, 150);
    std::unique_ptr<WorkoutJournal> journal;
    stage::RefPtr<QTrainingLog> live;
    // Position in the source workout: the stage being replayed and its next point.
    size_t stage = 0, point = 0;
    // Starts over with a new journal and a live log without stages, keeping the original start
    // time.
    auto restart = [&] {
        journal = WorkoutJournal::begin(WorkoutJournal::pathInFolder(folder.path.string()));
        live = QTrainingLog::create();
        live->setTimeStamp(whole->getTimeStamp());
        live->setExersises(stage::Array<QTrainingExerciseLog>::create());
        stage = point = 0;
    };
    restart();
    WorkoutJournalState journalState;
    journalState.plannedSeconds = 1800;
    for (auto _ : state) {
        state.PauseTiming();
        // Past the last stage there is no source, and the replay begins again.
        auto* source = whole->getExersises()->at(stage);
        if (!source) {
            restart();
            source = whole->getExersises()->at(0);
        }
        // A stage is added to the live log only when its first points arrive, as in a running
        // workout.
        if (point == 0) {
            auto* copy = QTrainingExerciseLog::create();
            copy->setExerciseType(source->getExerciseType());
            copy->setGpsData(stage::Array<QGPSLog>::create());
            live->getExersises()->add(copy);
        }
        auto* current = live->getExersises()->last();
        for (int i = 0; i < 3 && point < source->getGpsData()->count(); ++i)
            current->getGpsData()->add(source->getGpsData()->at(point++));
        // With one point a second, the number of points copied is also the stage's duration so
        // far.
        current->setDuration(static_cast<int>(point));
        // A stage of 150 points is full after 50 writes. The index moves on before the state is
        // filled in, so that write already names the following stage.
        if (point >= source->getGpsData()->count()) {
            ++stage;
            point = 0;
        }
        journalState.currentStage = static_cast<int>(stage);
        journalState.seconds += 3;
        // Everything above is preparation; only the write below is timed.
        state.ResumeTiming();
        benchmark::DoNotOptimize(journal->write(*live, journalState));
    }
    journal->discard();
}

// Twelve stages of 50 writes make 600, so the iterations cover the workout exactly once.
BENCHMARK(BM_JournalWrite)->Unit(benchmark::kMicrosecond)->Iterations(600)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) { return runBenchmarks(argc, argv); }
