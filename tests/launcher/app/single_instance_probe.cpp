// A stand-in launcher for the single-instance tests: takes the guard of a data folder, prints
// "owner" or "handed-over", and as owner prints "show" per activation until its time is up.
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "services/file_lock.h"
#include "window/app_paths.h"
#include "window/single_instance.h"

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s data-folder seconds\n", argv[0]);
        return 2;
    }
    sov::launcher::QtFileLockProvider locks;
    sov::launcher::SingleInstance guard(sov::launcher::AppPaths::to_path(QString::fromLocal8Bit(argv[1])), locks);
    if (!guard.acquire()) {
        std::printf("handed-over\n");
        return 0;
    }
    QObject::connect(&guard, &sov::launcher::SingleInstance::activation_requested, [] {
        std::printf("show\n");
        std::fflush(stdout);
    });
    std::printf("owner\n");
    std::fflush(stdout);
    // Bounded, so a test that fails never leaves it behind.
    QTimer::singleShot(std::atoi(argv[2]) * 1000, &application, &QCoreApplication::quit);
    return application.exec();
}
