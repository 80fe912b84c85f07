// Form1 beside the same work done by Qt alone, on the offscreen platform.
//
//   StartUp/Form1, StartUp/EmptyQWidget, StartUp/PlainWidgets
//       creating the window (for Form1 with its Load), showing it, and
//       running events until it is exposed and painted, in a running
//       application. PlainWidgets is Qt's label, button and line edit with
//       Form1's places, faces and texts but none of our code: what of Form1's
//       cost is Qt's own drawing of text, and what is ours;
//   ProcessStartUp/...
//       the same from a fresh process: starting Qt, and for Form1 what the
//       program's main does besides (icon, Qt's catalogue), until the window
//       is shown; the child then exits;
//   Click/Form1/N, Click/QLineEditSetText/N
//       what a click does after the dialog (ShowConversion of an N-character
//       line), beside QLineEdit::setText of the same code list;
//   Click/ConversionOnly/N
//       the click without the two setText calls: normalisation, conversion
//       and the two texts, the part of a click that is ours.
//
// The machine is shared, so every figure is also given as the minimum of its
// repetitions; bench/print_ratios.py prints each Form1 figure over its Qt
// counterpart from the JSON output.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "conversion/conversion.h"
#include "ui/app_icon.h"
#include "ui/form1.h"
#include "ui/qt_translations.h"

namespace {

constexpr char kChildFlag[] = "--start-up-child=";

// Polls without sleeping, unlike QTest::qWaitForWindowExposed, whose 10 ms
// naps would swamp what is measured.
void ShowAndWaitUntilPainted(QWidget& window) {
  window.show();
  while (!window.windowHandle() || !window.windowHandle()->isExposed()) {
    QCoreApplication::processEvents();
  }
  QCoreApplication::processEvents();
}

void ConfigureLikeText1(QLineEdit& edit) {
  QFont font(QStringLiteral("Times New Roman"));
  font.setPointSizeF(9.75);
  font.setWeight(QFont::Normal);
  edit.setFont(font);
  edit.setGeometry(8, 56, 537, 27);
  // Without this the edit would keep only the first 32767 characters of a
  // long list and time less work than Text1 does.
  edit.setMaxLength(std::numeric_limits<int>::max());
}

// Russian words with the odd number, Latin word and sign that display texts
// carry; `seed` picks a different line of the same length.
QString MakeLine(qsizetype characters, std::uint32_t seed) {
  static const char16_t* const kWords[] = {
      u"Температура", u"давление",  u"Ёмкость",     u"щётка",  u"Привет", u"мир",   u"25°C",
      u"Меню",        u"настройки", u"Выход",       u"ошибка", u"№3",     u"OK",    u"съешь",
      u"этих",        u"мягких",    u"французских", u"булок",  u"да",     u"выпей", u"чаю.",
  };
  QString line;
  line.reserve(characters + 16);
  std::uint32_t state = seed;
  while (line.size() < characters) {
    state = state * 1103515245u + 12345u;
    line += QString::fromUtf16(kWords[(state >> 16) % std::size(kWords)]);
    line += (state & 0x700) == 0 ? u", " : u" ";
  }
  line.truncate(characters);
  return line;
}

// Form1 with Qt's widgets alone.
class PlainWidgets : public QWidget {
 public:
  PlainWidgets() {
    QFont window_font(QStringLiteral("Times New Roman"));
    window_font.setPointSizeF(12);
    window_font.setWeight(QFont::Bold);
    setFont(window_font);
    resize(550, 107);
    auto* label = new QLabel(QStringLiteral("Длина строки"), this);
    label->setGeometry(8, 8, 449, 25);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* button = new QPushButton(QStringLiteral("ВВОД"), this);
    QFont button_font(QStringLiteral("MS Sans Serif"));
    button_font.setPointSizeF(8.25);
    button_font.setWeight(QFont::Normal);
    button_font.setStyleHint(QFont::SansSerif);
    button->setFont(button_font);
    button->setGeometry(464, 8, 65, 25);
    auto* edit = new QLineEdit(this);
    ConfigureLikeText1(*edit);
    edit->setText(
        QStringLiteral("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя"));
    edit->setFocus();
  }
};

QString ListOf(const QString& line) {
  const std::string list =
      tavrelcod::FormatCodeList(tavrelcod::ConvertString(line.toStdU32String()));
  return QString::fromLatin1(list.data(), static_cast<qsizetype>(list.size()));
}

template <typename Window>
void StartUp(benchmark::State& state) {
  for (auto _ : state) {
    std::optional<Window> window;
    window.emplace();
    if constexpr (std::is_same_v<Window, QWidget>) window->resize(550, 107);
    benchmark::DoNotOptimize(&*window);
    ShowAndWaitUntilPainted(*window);
    state.PauseTiming();
    window.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}

void ProcessStartUp(benchmark::State& state, const char* which) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // A Russian desktop, so that Form1's run loads Qt's catalogue as it would
  // there; both children get the same environment.
  environment.insert(QStringLiteral("LANG"), QStringLiteral("ru_RU.UTF-8"));
  for (auto _ : state) {
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(kChildFlag) + QString::fromLatin1(which)});
    if (!child.waitForFinished(30'000) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0) {
      state.SkipWithError("the child did not show its window");
      break;
    }
  }
}

int RunChild(int argc, char* argv[], const char* which) {
  QApplication app(argc, argv);
  if (std::strcmp(which, "Form1") == 0) {
    QApplication::setDesktopFileName(QStringLiteral("tavrelcod"));
    QApplication::setWindowIcon(tavrelcod::AppIcon());
    QTranslator qt_translations;
    tavrelcod::InstallQtTranslations(qt_translations, QLocale());
    tavrelcod::Form1 form1;
    ShowAndWaitUntilPainted(form1);
    return 0;
  }
  if (std::strcmp(which, "PlainWidgets") == 0) {
    PlainWidgets window;
    ShowAndWaitUntilPainted(window);
    return 0;
  }
  QWidget window;
  window.resize(550, 107);
  ShowAndWaitUntilPainted(window);
  return 0;
}

void ClickForm1(benchmark::State& state) {
  const auto n = static_cast<qsizetype>(state.range(0));
  const QString lines[2] = {MakeLine(n, 1), MakeLine(n, 2)};
  tavrelcod::Form1 form1;
  ShowAndWaitUntilPainted(form1);
  int i = 0;
  for (auto _ : state) form1.ShowConversion(lines[i++ & 1]);
  state.SetItemsProcessed(state.iterations() * n);
}

void ClickConversionOnly(benchmark::State& state) {
  const auto n = static_cast<qsizetype>(state.range(0));
  const QString lines[2] = {MakeLine(n, 1), MakeLine(n, 2)};
  int i = 0;
  for (auto _ : state) {
    const std::u32string characters =
        lines[i++ & 1].normalized(QString::NormalizationForm_C).toStdU32String();
    const std::string list = tavrelcod::FormatCodeList(tavrelcod::ConvertString(characters));
    QString list_text = QString::fromLatin1(list.data(), static_cast<qsizetype>(list.size()));
    QString caption = QString::fromUtf8(tavrelcod::FormatLengthCaption(characters.size()));
    benchmark::DoNotOptimize(list_text.data());
    benchmark::DoNotOptimize(caption.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void ClickQLineEditSetText(benchmark::State& state) {
  const auto n = static_cast<qsizetype>(state.range(0));
  const QString lists[2] = {ListOf(MakeLine(n, 1)), ListOf(MakeLine(n, 2))};
  QWidget window;
  window.resize(550, 107);
  QLineEdit edit(&window);
  ConfigureLikeText1(edit);
  ShowAndWaitUntilPainted(window);
  int i = 0;
  for (auto _ : state) edit.setText(lists[i++ & 1]);
  state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], kChildFlag, sizeof kChildFlag - 1) == 0) {
      return RunChild(argc, argv, argv[i] + sizeof kChildFlag - 1);
    }
  }

  QApplication app(argc, argv);
  const auto min = [](const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
  };
  const auto add = [&](benchmark::internal::Benchmark* b, benchmark::TimeUnit unit) {
    b->Unit(unit)->ComputeStatistics("min", min);
  };
  add(benchmark::RegisterBenchmark("StartUp/EmptyQWidget", StartUp<QWidget>),
      benchmark::kMicrosecond);
  add(benchmark::RegisterBenchmark("StartUp/PlainWidgets", StartUp<PlainWidgets>),
      benchmark::kMicrosecond);
  add(benchmark::RegisterBenchmark("StartUp/Form1", StartUp<tavrelcod::Form1>),
      benchmark::kMicrosecond);
  for (const char* which : {"EmptyQWidget", "PlainWidgets", "Form1"}) {
    add(benchmark::RegisterBenchmark((std::string("ProcessStartUp/") + which).c_str(),
                                     ProcessStartUp, which)
            ->UseRealTime(),
        benchmark::kMillisecond);
  }
  for (const int n : {1'000, 10'000, 100'000}) {
    add(benchmark::RegisterBenchmark("Click/QLineEditSetText", ClickQLineEditSetText)->Arg(n),
        benchmark::kMicrosecond);
    add(benchmark::RegisterBenchmark("Click/Form1", ClickForm1)->Arg(n), benchmark::kMicrosecond);
    add(benchmark::RegisterBenchmark("Click/ConversionOnly", ClickConversionOnly)->Arg(n),
        benchmark::kMicrosecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
