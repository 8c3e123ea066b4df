#pragma once

// The accuracy class of the last fix, from the host's accuracy radius in metres.
enum LocationAccuracyTypes {
    LocationAccuracyExcellent = 0, // below 12 m
    LocationAccuracyGood = 1, // 12 m up to below 100 m
    LocationAccuracyLow = 2, // 100 m or more
    LocationAccuracyNone = 3, // no fix, or no host
};
