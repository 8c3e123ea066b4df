#pragma once

// GPSData: a raw location sample as the host reports it, before the engine turns it
// into a stored point (QGPSLog).

#include "stage/Create.h"
#include "stage/Ref.h"

class GPSData : public stage::Ref {
    STAGE_CREATABLE
public:
    static GPSData* create() { return stage::create<GPSData>(); }

    virtual double getLatitude() const { return m_latitude; }
    virtual void setLatitude(double degrees) { m_latitude = degrees; }
    virtual double getLongitude() const { return m_longitude; }
    virtual void setLongitude(double degrees) { m_longitude = degrees; }
    virtual double getTimeStamp() const { return m_timeStamp; }
    virtual void setTimeStamp(double stamp) { m_timeStamp = stamp; }
    virtual double getID() const { return m_id; }
    virtual void setID(double id) { m_id = id; }

protected:
    GPSData() = default;
    bool init() { return true; }

private:
    double m_latitude = 0;
    double m_longitude = 0;
    double m_timeStamp = 0;
    double m_id = 0;
};
