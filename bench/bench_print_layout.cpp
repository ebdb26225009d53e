// Printing one long line: breaking it at the page's width, and the whole print into a PDF file
#include "platform/Printer.h"
#include "platform/desktop/Printing.h"

#include <QFontMetrics>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// `length` characters of report lines run together (words and blanks), or of one word.
QString longLine(qsizetype length, bool blanks)
{
    QString line;
    line.reserve(length + 64);
    for (int i = 1; line.size() < length; ++i)
        line += blanks ? QStringLiteral("%1) Name: Entry %1  User name: user%1  Password: pw%1  ").arg(i)
                       : QStringLiteral("Entry%1user%1pw%1").arg(i);
    line.truncate(length);
    return line;
}

// The report's font measured on the printer, as the desktop's printing breaks its lines.
void breakLongLine(benchmark::State &state, bool blanks)
{
    const QString line = longLine(state.range(0), blanks);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const int width = printer.pageRect(QPrinter::DevicePixel).size().toSize().width();
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    const QFontMetrics metrics(font, &printer);
    const auto widthOf = [&metrics](const QString &text) { return metrics.horizontalAdvance(text); };
    qsizetype pieces = 0;
    for (auto _ : state) {
        const QStringList printed = kf::platform::breakLine(line, width, widthOf);
        pieces = printed.size();
        benchmark::DoNotOptimize(printed.constData());
    }
    state.SetComplexityN(state.range(0));
    state.counters["pieces"] = double(pieces);
}

void BM_BreakLineOfWords(benchmark::State &state)
{
    breakLongLine(state, true);
}

void BM_BreakLineWithoutBlanks(benchmark::State &state)
{
    breakLongLine(state, false);
}

// 300,000 characters of words printed into a PDF file as one line (argument 1) or as 300 lines.
void BM_PrintIntoPdf(benchmark::State &state)
{
    constexpr qsizetype total = 300000;
    const int lineCount = int(state.range(0));
    const QString text = longLine(total, true);
    kf::platform::PrintJob job;
    job.documentName = QStringLiteral("Bench");
    for (int i = 0; i < lineCount; ++i)
        job.lines.push_back({text.mid(i * total / lineCount, total / lineCount), QStringLiteral("Arial"), 8});
    QTemporaryDir dir;
    qputenv("KEYFOLD_PRINT_TO", (dir.path() + QStringLiteral("/bench.pdf")).toLocal8Bit());
    for (auto _ : state) {
        if (kf::platform::printOnDesktop(job).isError()) {
            state.SkipWithError("not printed");
            break;
        }
    }
    qunsetenv("KEYFOLD_PRINT_TO");
}

} // namespace

BENCHMARK(BM_BreakLineOfWords)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BreakLineWithoutBlanks)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintIntoPdf)->Arg(1)->Arg(300)->Unit(benchmark::kMillisecond);
