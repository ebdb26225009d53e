// Reading one value from a registry store of many values: the whole store is loaded each time
#include "platform/FileService.h"
#include "platform/RegistryStore.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString keyPath(int value, int perKey)
{
    return QStringLiteral("SOFTWARE\\Bench\\Key %1").arg(value / perKey);
}

// A store of `values` values, `perKey` to a key, in a private config folder.
void writeStore(const QTemporaryDir &dir, int values, int perKey)
{
    qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
    QByteArray out;
    for (int i = 0; i < values; ++i) {
        if (i % perKey == 0)
            out += '[' + keyPath(i, perKey).toLatin1() + "]\r\n";
        out += "\"Value " + QByteArray::number(i) + "\"=hex(1):41,42,43,00\r\n";
    }
    const QString path = kf::platform::registryStorePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    kf::platform::writeFileAtomic(path, out);
}

void BM_RegistryQuery(benchmark::State &state)
{
    const int values = int(state.range(0));
    const int perKey = int(state.range(1));
    QTemporaryDir dir;
    writeStore(dir, values, perKey);
    kf::platform::RegistryKey key;
    const QString last = keyPath(values - 1, perKey);
    if (kf::platform::regOpenKey(kf::platform::RegistryRoot::CurrentUser, last, key) !=
        kf::platform::RegSuccess) {
        state.SkipWithError("store not readable");
        return;
    }
    for (auto _ : state) {
        kf::platform::RegistryData data;
        const long status =
            kf::platform::regQueryValue(key, QStringLiteral("value %1").arg(values - 1), data);
        benchmark::DoNotOptimize(status);
    }
    state.SetItemsProcessed(state.iterations() * values);
}

} // namespace

// All values in one key, and one value to a key.
BENCHMARK(BM_RegistryQuery)->ArgsProduct({{2000, 20000, 60000}, {60000, 1}})->Unit(benchmark::kMillisecond);
