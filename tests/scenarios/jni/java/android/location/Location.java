package android.location;

/** Stands in for the phone's location fix: the same class name and getters. */
public class Location {
    private final double latitude, longitude, altitude;
    private final long time;

    public Location(double latitude, double longitude, double altitude, long time) {
        this.latitude = latitude;
        this.longitude = longitude;
        this.altitude = altitude;
        this.time = time;
    }

    public double getLatitude() { return latitude; }
    public double getLongitude() { return longitude; }
    public double getAltitude() { return altitude; }
    public long getTime() { return time; }
}
