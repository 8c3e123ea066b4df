#pragma once

// A disk with little room left, for the store's tests: a SQLite VFS over the real
// one that counts the bytes every file grows by (journals too, given back when
// they shrink or are deleted) and fails a write past the budget with SQLITE_FULL,
// as a full disk does.
//
//   DiskBudget disk;              // the default VFS from now on
//   disk.setFreeBytes(40 * 1024);
//   ... open the store, save ...
//   disk.setUnlimited();

#include <cstdint>

class DiskBudget {
public:
    DiskBudget(); // registers itself as the default VFS
    ~DiskBudget(); // and unregisters; close every connection opened through it first
    DiskBudget(const DiskBudget&) = delete;
    DiskBudget& operator=(const DiskBudget&) = delete;

    void setFreeBytes(int64_t bytes);
    void setUnlimited();
    int64_t freeBytes() const;
};
