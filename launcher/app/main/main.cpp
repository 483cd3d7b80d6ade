// sov-launcher: prepares and starts the game.
#include "main/launcher_startup.h"

int main(int argc, char** argv) {
    return sov::launcher::startup::run(argc, argv);
}
