// A shared library for the program in ListNeededLibraries.cpp to need.
extern "C" int VeskProbeValue()
{
    return 42;
}
