// Entry file at scale: load and save of 100 to 50,000 entries, scramble throughput, load memory
#include "BenchEntries.h"
#include "storage/EntryArray.h"
#include "storage/EntryFile.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cerrno>
#include <malloc.h>

// Heap accounting for the memory figure: every allocation of the process (Qt's included) goes
// through these while `heapOn` is set; the live total and its peak are kept.
extern "C" {
// The C library's own allocator entry points; each replacement below forwards to one of these, so
// counting wraps the real allocator without calling back into itself.
void *__libc_malloc(size_t);
void __libc_free(void *);
void *__libc_realloc(void *, size_t);
void *__libc_calloc(size_t, size_t);
void *__libc_memalign(size_t, size_t);
}

namespace {

// heapOn gates counting to the timed load in BM_LoadPeakMemory; heapLive is the usable size of
// blocks allocated minus blocks freed while it is on, and heapPeak is the highest heapLive
// reached.
std::atomic<bool> heapOn{false};
std::atomic<long long> heapLive{0};
std::atomic<long long> heapPeak{0};

void heapAdd(void *p)
{
    if (!p || !heapOn.load(std::memory_order_relaxed))
        return;
    // malloc_usable_size can exceed the requested size, so the figures count the allocator's
    // blocks rather than the bytes asked for.
    const auto size = static_cast<long long>(malloc_usable_size(p));
    const long long live = heapLive.fetch_add(size) + size;
    long long peak = heapPeak.load();
    // Raises the peak only when this total is higher; a failed compare_exchange_weak reloads peak,
    // so racing threads settle on the largest total (peak 100, live 150 gives 150).
    while (live > peak && !heapPeak.compare_exchange_weak(peak, live)) {
    }
}

void heapRemove(void *p)
{
    if (p && heapOn.load(std::memory_order_relaxed))
        heapLive.fetch_sub(static_cast<long long>(malloc_usable_size(p)));
}

} // namespace

extern "C" {
void *malloc(size_t n) noexcept
{
    void *p = __libc_malloc(n);
    heapAdd(p);
    return p;
}
void free(void *p) noexcept
{
    // The size is read before the block goes back, while malloc_usable_size can still measure it.
    heapRemove(p);
    __libc_free(p);
}
void *calloc(size_t count, size_t n) noexcept
{
    void *p = __libc_calloc(count, n);
    heapAdd(p);
    return p;
}
void *realloc(void *old, size_t n) noexcept
{
    // The old block is subtracted first because realloc may move or release it; the result is then
    // counted as a new block.
    heapRemove(old);
    void *p = __libc_realloc(old, n);
    // When n is zero and null comes back, the old block counts as released and nothing is added
    // back.
    heapAdd(p ? p : (n ? old : nullptr)); // a failed realloc keeps the old block
    return p;
}
void *memalign(size_t align, size_t n) noexcept
{
    void *p = __libc_memalign(align, n);
    heapAdd(p);
    return p;
}
void *aligned_alloc(size_t align, size_t n) noexcept
{
    // aligned_alloc and posix_memalign both pass through memalign, so each block is counted once.
    return memalign(align, n);
}
int posix_memalign(void **out, size_t align, size_t n) noexcept
{
    void *p = memalign(align, n);
    // Failure is returned as ENOMEM and *out is left unchanged.
    if (!p)
        return ENOMEM;
    *out = p;
    return 0;
}
}

namespace {

void fillEntries(int count)
{
    // Replaces the global entry list; benchRecords' fixed seed gives the same records at each run
    // for a given count.
    kf::Entries.assign(kf::bench::benchRecords(count));
}

struct BenchFile
{
    // path is declared after dir, so dir exists when path is built from it; the folder goes away
    // with the struct.
    QTemporaryDir dir;
    QString path = dir.path() + QStringLiteral("/list.dat");
};

void BM_LoadEntryFile(benchmark::State &state)
{
    BenchFile file;
    fillEntries(int(state.range(0)));
    // The file is written once before timing; every iteration loads that same file, and the
    // entries counter reflects the last load.
    kf::SaveEntryFile(file.path);
    const qint64 size = QFile(file.path).size();
    for (auto _ : state) {
        if (!kf::LoadEntryFile(file.path))
            state.SkipWithError("load failed");
    }
    state.counters["file_bytes"] = double(size);
    state.counters["entries"] = double(kf::EntryCount(kf::Entries));
    state.SetBytesProcessed(state.iterations() * size);
}

void BM_SaveEntryFile(benchmark::State &state)
{
    BenchFile file;
    fillEntries(int(state.range(0)));
    for (auto _ : state) {
        // Each iteration rewrites the same path; the size is read once after the last save.
        if (kf::SaveEntryFile(file.path).isError())
            state.SkipWithError("save failed");
    }
    const qint64 size = QFile(file.path).size();
    state.counters["file_bytes"] = double(size);
    state.SetBytesProcessed(state.iterations() * size);
}

QByteArray randomBytes(qsizetype size)
{
    QByteArray data(size, Qt::Uninitialized);
    QRandomGenerator rng(7);
    // fillRange writes size / 4 words; every size registered below is a multiple of 4, so every
    // byte gets filled, and seed 7 repeats the data.
    rng.fillRange(reinterpret_cast<quint32 *>(data.data()), size / 4);
    return data;
}

void BM_Scramble(benchmark::State &state)
{
    const qsizetype size = state.range(0);
    QByteArray data = randomBytes(size);
    // Capacity for the three bytes each pass appends, so that the resize and the pass do not
    // reallocate.
    data.reserve(size + 3);
    for (auto _ : state) {
        data.resize(size); // keeps the capacity; the pass adds three bytes again
        kf::ScrambleEntryFile(data);
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(state.iterations() * size);
}

void BM_Unscramble(benchmark::State &state)
{
    const qsizetype size = state.range(0);
    QByteArray data = randomBytes(size);
    for (auto _ : state) {
        // Each pass works on the previous pass's output.
        kf::UnscrambleEntryFile(data);
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(state.iterations() * size);
}

// Heap used by one load as a multiple of the file size: the peak while it runs and what stays
// afterwards (the entries). Their difference is the load's own working memory.
void BM_LoadPeakMemory(benchmark::State &state)
{
    BenchFile file;
    fillEntries(int(state.range(0)));
    kf::SaveEntryFile(file.path);
    const double size = double(QFile(file.path).size());
    long long peak = 0, kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        kf::Entries.clear();
        // Counters are reset while timing is paused, and the entries are cleared before counting
        // starts, so the kept figure covers only what this load leaves.
        heapLive = 0;
        heapPeak = 0;
        heapOn = true;
        state.ResumeTiming();
        kf::LoadEntryFile(file.path);
        state.PauseTiming();
        heapOn = false;
        peak = heapPeak;
        kept = heapLive;
        state.ResumeTiming();
    }
    state.counters["file_bytes"] = size;
    state.counters["peak_x_file"] = double(peak) / size;
    state.counters["entries_x_file"] = double(kept) / size;
    // For a 1,000,000-byte file with peak 3,000,000 and kept 1,800,000, the counters come to 3.0,
    // 1.8 and 1.2.
    state.counters["working_x_file"] = double(peak - kept) / size;
}

} // namespace

BENCHMARK(BM_LoadEntryFile)->Arg(100)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveEntryFile)->Arg(100)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
// 64 << 10 is 65,536 bytes, 2 << 20 is 2 MiB and 16 << 20 is 16 MiB.
BENCHMARK(BM_Scramble)->Arg(64 << 10)->Arg(2 << 20)->Arg(16 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Unscramble)->Arg(64 << 10)->Arg(2 << 20)->Arg(16 << 20)->Unit(benchmark::kMicrosecond);
// Iterations(1): one load per size, so each counter comes from a single measurement.
BENCHMARK(BM_LoadPeakMemory)->Arg(1000)->Arg(10000)->Arg(50000)->Iterations(1)->Unit(benchmark::kMillisecond);
