/*
 * Runs the program as the simulator edition on this machine.
 */
#include "app/program.h"

int main(int argc, char** argv) { return orvane::RunOnThisMachine(orvane::Edition::Simulator, argc, argv); }
