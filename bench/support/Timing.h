#pragma once

#include "support/Median.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <ctime>
#include <utility>
#include <vector>

namespace vantrel::bench {

// The processor time this process has used so far, in milliseconds: what
// other programs on a busy machine do not swell.
inline double cpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Milliseconds passed, and of this process's processor time, since it was
// started.
class Stopwatch {
public:
    Stopwatch() : m_cpuStart(bench::cpuMs()) { m_wall.start(); }
    double wallMs() const { return double(m_wall.nsecsElapsed()) / 1e6; }
    double cpuMs() const { return bench::cpuMs() - m_cpuStart; }

private:
    double m_cpuStart;
    QElapsedTimer m_wall;
};

// The milliseconds that one call of `run` takes.
template <typename Run>
double wallMsOf(Run &&run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return double(timer.nsecsElapsed()) / 1e6;
}

// The milliseconds of this process's processor time that one call of `run` takes.
template <typename Run>
double cpuMsOf(Run &&run)
{
    const double start = cpuMs();
    run();
    return cpuMs() - start;
}

// The machine's load average, as the system gives it, to print beside figures.
inline QByteArray loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray("unknown");
}

// The median of `runs` calls of `run`, in milliseconds.
template <typename Run>
double medianWallMs(int runs, Run &&run)
{
    std::vector<double> ms;
    for (int r = 0; r < runs; ++r)
        ms.push_back(wallMsOf(run));
    return median(std::move(ms));
}

} // namespace vantrel::bench
