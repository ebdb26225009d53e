// Entry list at scale: search of 10,000 entries and filling the sorted list box with their titles
#include "BenchEntries.h"
#include "mainwindow/EntryList.h"
#include "mainwindow/SortedListBox.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int entryCount = 10000;

const kf::EntryArray &benchEntries()
{
    static const kf::EntryArray entries = [] {
        kf::EntryArray a;
        a.assign(kf::bench::benchRecords(entryCount));
        return a;
    }();
    return entries;
}

// One query per argument: 0 matches almost every title, 1 a few entries in various fields, 2
// nothing at all (every field of every entry is tested).
const QString queries[] = {QStringLiteral("a"), QStringLiteral("Xq"), QStringLiteral("no such text")};

void BM_SearchEntries(benchmark::State &state)
{
    const kf::EntryArray &entries = benchEntries();
    const QString &query = queries[state.range(0)];
    std::size_t hits = 0;
    for (auto _ : state) {
        const auto items = kf::SearchEntries(entries, query);
        hits = items.size();
        benchmark::DoNotOptimize(items.data());
    }
    state.SetLabel(query.toStdString());
    state.counters["hits"] = double(hits);
}

void BM_EntryTitleItems(benchmark::State &state)
{
    const kf::EntryArray &entries = benchEntries();
    for (auto _ : state) {
        const auto items = kf::EntryTitleItems(entries);
        benchmark::DoNotOptimize(items.data());
    }
}

// The fill the main window does on load, show all and Save: the titles into the sorted list box,
// under en_US (argument 0) and the C locale (argument 1).
void BM_SortedListBoxSetItems(benchmark::State &state)
{
    const auto items = kf::EntryTitleItems(benchEntries());
    kf::SortedListBox list;
    list.setCollatorLocale(state.range(0) == 0 ? QLocale(QLocale::English, QLocale::UnitedStates)
                                               : QLocale::c());
    list.resize(300, 600);
    list.show();
    for (auto _ : state) {
        list.setItems(items);
        QApplication::processEvents(); // the layout and paint that the fill causes
    }
    state.counters["rows"] = double(list.count());
}

} // namespace

BENCHMARK(BM_SearchEntries)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EntryTitleItems)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortedListBoxSetItems)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
