/*
 * Carries one location point as plain values between the store and the code that records or shows
 * it. It is a passive record: setters keep what they are given, without range checks or
 * conversion, and nothing is computed from the other fields.
 */
#pragma once

// QGPSLog: one recorded location of a workout stage. Coordinates are degrees, the
// distance from the previous point metres; the store keeps six decimals of each.

#include "data/ExerciseTypes.h"
#include "stage/Create.h"
#include "stage/Ref.h"

class QGPSLog : public stage::Ref {
    STAGE_CREATABLE
public:
    static QGPSLog* create() { return stage::create<QGPSLog>(); }

    virtual int getId() const { return m_id; }
    virtual void setId(int id) { m_id = id; }
    virtual int getExerciseLogId() const { return m_exerciseLogId; }
    virtual void setExerciseLogId(int id) { m_exerciseLogId = id; }
    virtual double getLongitude() const { return m_longitude; }
    virtual void setLongitude(double degrees) { m_longitude = degrees; }
    virtual double getLatitude() const { return m_latitude; }
    virtual void setLatitude(double degrees) { m_latitude = degrees; }
    virtual double getAltitude() const { return m_altitude; }
    virtual void setAltitude(double metres) { m_altitude = metres; }
    virtual double getTimeStamp() const { return m_timeStamp; }
    virtual void setTimeStamp(double stamp) { m_timeStamp = stamp; }
    virtual double getDistanceFromPrevious() const { return m_distanceFromPrevious; }
    virtual void setDistanceFromPrevious(double metres) { m_distanceFromPrevious = metres; }
    virtual double getSpeed() const { return m_speed; }
    virtual void setSpeed(double speed) { m_speed = speed; }
    virtual ExerciseTypes getExerciseType() const { return m_exerciseType; }
    virtual void setExerciseType(ExerciseTypes type) { m_exerciseType = type; }

protected:
    QGPSLog() = default;
    bool init() { return true; }

private:
    // -1 marks an id not yet assigned; the stage's id below starts the same way.
    int m_id = -1;
    int m_exerciseLogId = -1;
    // -1 is also a valid degree, so the value alone does not prove that a coordinate was never
    // set.
    double m_longitude = -1.0;
    double m_latitude = -1.0;
    // Starts at 0, unlike the other measurements, so an altitude that was never set reads as sea
    // level.
    double m_altitude = 0.0;
    double m_timeStamp = -1.0;
    double m_distanceFromPrevious = -1.0;
    double m_speed = -1.0;
    ExerciseTypes m_exerciseType = ExerciseTypeNone;
};
