#pragma once

// Forward declarations of the persistence layer's records and helpers.

class DAO;
class QTraining;
class QTrainingExercise;
class QTrainingLog;
class QTrainingExerciseLog;
class QGPSLog;
class QTip;
class QMusicState;
class GPSData;
class QUtils;

namespace stage {
template<class T> class Array;
}
