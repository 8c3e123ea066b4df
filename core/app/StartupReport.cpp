/*
 * Turns a store status into words for a report.
 */
#include "app/StartupReport.h"

const char* storeStatusName(StoreStatus status)
{
    switch (status) {
    case StoreStatus::NotChecked: return "not checked";
    case StoreStatus::Ready: return "ready";
    case StoreStatus::NoWritableFolder: return "no writable folder";
    case StoreStatus::NotProvisioned: return "not provisioned";
    case StoreStatus::Unreadable: return "unreadable";
    }
    // Reached only by a value outside the enum, such as one cast from a number.
    return "unknown";
}
