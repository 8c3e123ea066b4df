// accounts.json as anyone may leave it: any bytes load without throwing or
// crashing, and a login after them is written and read back.

#include "desktop/host/SocialAccounts.h"
#include "stage/Log.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const fs::path folder = [] {
        stage::Log::setSink(nullptr); // the moved-aside lines, thousands of them
        fs::path made = fs::temp_directory_path() / ("velora-fuzz-accounts-" + std::to_string(::getpid()));
        fs::create_directories(made);
        return made;
    }();
    for (auto& entry : fs::directory_iterator(folder))
        fs::remove_all(entry.path());
    std::ofstream(folder / desktop::SocialAccounts::FileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    desktop::SocialAccounts accounts(folder);
    for (const std::string& service : desktop::SocialAccounts::services())
        (void)accounts.isSignedIn(service);
    std::string error;
    if (!accounts.login("fitbit", {"Fuzz", "fuzz@example.org"}, &error))
        std::abort(); // the folder is writable: a login must be kept
    desktop::SocialAccounts again(folder);
    auto account = again.account("fitbit");
    if (!again.loadProblem().empty() || !account || account->name != "Fuzz" || !account->signedIn)
        std::abort();
    return 0;
}
