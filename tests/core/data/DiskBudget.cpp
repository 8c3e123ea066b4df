/*
 * Puts a byte budget between SQLite and the real default VFS. Opening a file goes through
 * budgetOpen, which wraps the real handle and installs g_io; from then on writes, truncations and
 * deletions adjust g_free, and the other calls are forwarded, except syncs, which just succeed.
 * The budget and both VFS records are globals, so one DiskBudget may live at a time: a second
 * would find the first as the default and take it for the real one.
 */
#include "DiskBudget.h"

#include <sqlite3.h>

#include <filesystem>
#include <limits>

namespace {

sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs;
sqlite3_io_methods g_io;
bool g_limited = false;
int64_t g_free = 0;

// SQLite sees only base, which must stay the first member for the casts between the two types to
// hold.
struct BudgetFile {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<BudgetFile*>(file)->real; }

int fileSize(sqlite3_file* file, sqlite3_int64* size) { return real(file)->pMethods->xFileSize(real(file), size); }

// Charges only growth past the current end. In a file of 8,192 bytes, writing 4,096 at offset
// 6,144 costs 2,048, and overwriting inside the file costs nothing. A refused write touches
// neither the file nor the budget.
int budgetWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset)
{
    sqlite3_int64 size = 0;
    fileSize(file, &size);
    const sqlite3_int64 grow = offset + amount - size;
    if (grow > 0) {
        if (g_limited && grow > g_free)
            return SQLITE_FULL;
        if (g_limited)
            g_free -= grow;
    }
    return real(file)->pMethods->xWrite(real(file), data, amount, offset);
}

int budgetTruncate(sqlite3_file* file, sqlite3_int64 size)
{
    sqlite3_int64 old = 0;
    fileSize(file, &old);
    if (g_limited && size < old)
        g_free += old - size;
    return real(file)->pMethods->xTruncate(real(file), size);
}

int budgetOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* self = reinterpret_cast<BudgetFile*>(file);
    // The real handle lives right behind the wrapper in the same block, for which setUp() reserves
    // room in szOsFile.
    self->real = reinterpret_cast<sqlite3_file*>(self + 1);
    int rc = g_real->xOpen(g_real, name, self->real, flags, outFlags);
    // SQLite calls xClose whenever pMethods is set, even after a failed open, so the wrapper has
    // to mirror what the real open left there.
    self->base.pMethods = self->real->pMethods ? &g_io : nullptr;
    return rc;
}

int budgetDelete(sqlite3_vfs*, const char* name, int syncDir)
{
    std::error_code ec;
    // The size has to be read before the file is gone; it is given back only if the deletion
    // succeeds.
    auto size = std::filesystem::file_size(name, ec);
    int rc = g_real->xDelete(g_real, name, syncDir);
    if (rc == SQLITE_OK && !ec && g_limited)
        g_free += static_cast<int64_t>(size);
    return rc;
}

void setUp()
{
    g_real = sqlite3_vfs_find(nullptr);
    // Starting from a copy keeps the real VFS's other entries, such as path handling, time and
    // randomness.
    g_vfs = *g_real;
    g_vfs.iVersion = g_real->iVersion;
    g_vfs.szOsFile = static_cast<int>(sizeof(BudgetFile)) + g_real->szOsFile;
    g_vfs.zName = "velora-disk-budget";
    g_vfs.pNext = nullptr;
    g_vfs.xOpen = budgetOpen;
    g_vfs.xDelete = budgetDelete;

    g_io = sqlite3_io_methods{};
    g_io.iVersion = 1; // no shared memory or memory maps: the log keeps its rollback journal
    g_io.xClose = [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); };
    g_io.xRead
        = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), b, n, o); };
    g_io.xWrite = budgetWrite;
    g_io.xTruncate = budgetTruncate;
    // Room is what is counted, not durability: no test waits for the disk.
    g_io.xSync = [](sqlite3_file*, int) { return SQLITE_OK; };
    g_io.xFileSize = fileSize;
    g_io.xLock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); };
    g_io.xUnlock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); };
    g_io.xCheckReservedLock = [](sqlite3_file* f, int* r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); };
    g_io.xFileControl
        = [](sqlite3_file* f, int op, void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); };
    g_io.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
    g_io.xDeviceCharacteristics = [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); };
}

} // namespace

DiskBudget::DiskBudget()
{
    setUp();
    g_limited = false;
    sqlite3_vfs_register(&g_vfs, 1);
}

DiskBudget::~DiskBudget()
{
    sqlite3_vfs_unregister(&g_vfs);
    // Registering the real VFS again with 1 makes it the default once more.
    sqlite3_vfs_register(g_real, 1);
    g_limited = false;
}

void DiskBudget::setFreeBytes(int64_t bytes)
{
    g_limited = true;
    g_free = bytes;
}

void DiskBudget::setUnlimited() { g_limited = false; }

int64_t DiskBudget::freeBytes() const { return g_limited ? g_free : std::numeric_limits<int64_t>::max(); }
