// Opening the main window on 10,000 entries: its load beside the entry-file load alone
#include "BenchEntries.h"
#include "mainwindow/frmMain.h"
#include "platform/desktop/Form.h"
#include "storage/EntryArray.h"
#include "storage/EntryFile.h"
#include "storage/modDirectories.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int entryCount = 10000;

// A private data folder whose Administrator profile holds `entryCount` entries.
class BenchProfile
{
public:
    BenchProfile()
    {
        qputenv("XDG_DATA_HOME", m_dir.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (m_dir.path() + "/config").toLocal8Bit());
        kf::CreateFolderPath(kf::DataFolder() + kf::AdminProfile);
        kf::WriteConfigValue(QStringLiteral("current"), kf::AdminProfile);
        kf::WriteConfigValue(QStringLiteral("default"), kf::AdminProfile);
        kf::Entries.assign(kf::bench::benchRecords(entryCount));
        kf::SaveEntryFile();
        kf::Entries.clear();
    }

private:
    QTemporaryDir m_dir;
};

BenchProfile &profile()
{
    static BenchProfile p;
    return p;
}

void BM_LoadEntryFile(benchmark::State &state)
{
    profile();
    for (auto _ : state) {
        benchmark::DoNotOptimize(kf::LoadEntryFile());
        state.PauseTiming();
        kf::SaveEntryFile(); // back to the size a save leaves
        state.ResumeTiming();
    }
    state.counters["entries"] = double(kf::EntryCount(kf::Entries));
}

// Load (entry file included), show and the first layout and paint; the unload that saves is not
// timed.
void BM_OpenMainWindow(benchmark::State &state)
{
    profile();
    kf::frmMain &main = kf::Forms::get<kf::frmMain>();
    for (auto _ : state) {
        main.show();
        QApplication::processEvents();
        state.PauseTiming();
        state.counters["listed"] = double(main.lstResults->count());
        main.unload();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_LoadEntryFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenMainWindow)->Unit(benchmark::kMillisecond);
