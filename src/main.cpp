/*
 * Hands the command line to runGame and returns its result as the exit code.
 */
#include "content/Game.h"

int main(int argc, char** argv) { return hy::content::runGame(argc, argv); }
