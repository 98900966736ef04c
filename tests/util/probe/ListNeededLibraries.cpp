#include "util/NeededLibraries.h"

#include <chrono>
#include <cstdio>
#include <thread>
#include <unistd.h>

extern "C" int VeskProbeValue();

// Prints the libraries this program needs with their versions, then waits until the file named
// by the argument is gone and prints them again: the test removes a library in between.
int main(int argc, char** argv)
{
    if (argc != 2 || VeskProbeValue() != 42)
        return 2;
    auto list = [] {
        for (const auto& [name, version] : vesk::DependentLibraries())
            std::printf("%s: %s\n", name.c_str(), version.c_str());
        std::printf("--\n");
        std::fflush(stdout);
    };
    list();
    for (int wait = 0; access(argv[1], F_OK) == 0; ++wait) {
        if (wait == 3000)
            return 3;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    list();
    return 0;
}
