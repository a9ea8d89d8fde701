#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// What every target shares: a promise of the code under test that an input
// broke ends the run, and libFuzzer keeps that input as the reproducer.
inline void require(bool kept, const char* promise) {
    if (!kept) {
        std::fprintf(stderr, "broken promise: %s\n", promise);
        std::abort();
    }
}

inline QByteArray bytesOf(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// The waits run an event loop, which needs the application object; it lives
// for the whole run.
inline void startApplication(int* argc, char*** argv) {
    static QCoreApplication* application = nullptr;
    if (!application) {
        application = new QCoreApplication(*argc, *argv);
    }
}
