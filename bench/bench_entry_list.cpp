// Entry list at scale: search of 10,000 entries and filling the sorted list box with their titles
#include "mainwindow/EntryList.h"
#include "mainwindow/SortedListBox.h"

#include <QApplication>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

namespace {

constexpr int entryCount = 10000;

QString randomText(QRandomGenerator &rng, int minLength, int maxLength)
{
    static const char16_t chars[] =
        u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .-_@ąęśżłÄÖÜäöüß";
    const int length = minLength + rng.bounded(maxLength - minLength + 1);
    QString s(length, Qt::Uninitialized);
    for (QChar &c : s)
        c = QChar(chars[rng.bounded(int(std::size(chars)) - 1)]);
    return s;
}

// A typical list: a title of a few words, user name and password, mostly a web address, sometimes
// a pass phrase, a document path or a note of a few lines.
const kf::EntryArray &benchEntries()
{
    static const kf::EntryArray entries = [] {
        static const char *const words[] = {"Bank",  "Mail",   "Shop",  "Forum", "Work",   "Home",
                                            "Cloud", "Router", "Wi-Fi", "Game",  "Server", "Insurance"};
        QRandomGenerator rng(42);
        std::vector<kf::PasswordEntry> records;
        records.reserve(entryCount);
        for (int i = 0; i < entryCount; ++i) {
            kf::PasswordEntry e;
            e.EntryTitle = QString::fromLatin1(words[rng.bounded(int(std::size(words)))]) + u' ' +
                           randomText(rng, 3, 16) + QString::number(i);
            e.AccountName = randomText(rng, 6, 20);
            e.Password = randomText(rng, 10, 20);
            if (rng.bounded(10) < 8)
                e.Url = QStringLiteral("https://") + randomText(rng, 8, 24) + QStringLiteral(".example.com/");
            if (rng.bounded(10) < 2)
                e.Passphrase = randomText(rng, 20, 40);
            if (rng.bounded(10) < 1)
                e.Document =
                    QStringLiteral("/home/user/Documents/") + randomText(rng, 5, 20) + QStringLiteral(".pdf");
            if (rng.bounded(10) < 4)
                e.Note = randomText(rng, 10, 60) + QStringLiteral("\r\n") + randomText(rng, 10, 60);
            records.push_back(e);
        }
        kf::EntryArray a;
        a.assign(std::move(records));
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

// The fill the main window does on load, show all and Save: the titles into the sorted list box.
void BM_SortedListBoxSetItems(benchmark::State &state)
{
    const auto items = kf::EntryTitleItems(benchEntries());
    kf::SortedListBox list;
    list.setCollatorLocale(QLocale(QLocale::English, QLocale::UnitedStates));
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
BENCHMARK(BM_SortedListBoxSetItems)->Unit(benchmark::kMillisecond);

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
