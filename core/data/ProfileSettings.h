#pragma once

// ProfileSettings: the profile settings the screens read on every refresh (units,
// outdoor, GPS, voice volume), held in memory by the store. A value is read from
// the log once and written through to it on every change; an unset field means
// "ask the log". The same shape carries run-only overrides: values that answer the
// reads for one run and are never written.
//
//   ProfileSettings held;
//   if (!held.metric)
//       held.metric = readFromTheLog();

#include <optional>

struct ProfileSettings {
    std::optional<bool> outdoor;
    std::optional<bool> gpsOn;
    std::optional<bool> metric;
    std::optional<int> volume;
    // A CurMusicType; only ever a run-only override (the choice lives in its own table).
    std::optional<int> music;
};
