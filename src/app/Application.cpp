#include "app/Application.h"

#include "app/MainWindow.h"
#include "desktop/Fonts.h"
#include "storage/MemoryUse.h"
#include "storage/Paths.h"
#include "desktop/QtPlatform.h"
#include "storage/RecoveryFile.h"
#include "resources/Pictures.h"
#include "settings/SettingsFile.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>
#include <cstdio>

namespace mirevo {

CommandLine parseCommandLine(const QStringList& arguments) {
    CommandLine result;
    bool optionsEnd = false;
    for (const QString& arg : arguments.mid(1)) {
        if (!optionsEnd && arg == QLatin1String("--")) {
            optionsEnd = true;
        } else if (!optionsEnd && (arg == QLatin1String("--help") || arg == QLatin1String("-h"))) {
            result.action = CommandLine::Action::Help;
            result.message = QStringLiteral("使い方: mirevo [ファイル]\n"
                                            "HTML を手で書くためのエディタ Mirevo を起動します。\n"
                                            "ファイルを指定すると、そのファイルを開きます。\n\n"
                                            "  -h, --help     この説明を表示して終了します\n"
                                            "  --version      バージョンを表示して終了します\n");
            return result;
        } else if (!optionsEnd && arg == QLatin1String("--version")) {
            result.action = CommandLine::Action::Version;
            result.message = QStringLiteral("mirevo 1.45\n");
            return result;
        } else if (!optionsEnd && arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            result.action = CommandLine::Action::Error;
            result.message = QStringLiteral("mirevo: 不明なオプションです: %1\n"
                                            "使い方は mirevo --help で確認できます。\n")
                                 .arg(arg);
            return result;
        } else if (result.documentPath.isEmpty()) {
            // With several documents named, the first is opened.
            result.documentPath = arg;
        }
    }
    return result;
}

namespace {

void loadTranslations(QApplication& app) {
    // Japanese captions for Qt's own dialogs and buttons, when installed.
    auto* qtbase = new QTranslator(&app);
    if (qtbase->load(QStringLiteral("qtbase_ja"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qtbase);
}

} // namespace

namespace {

int answer(const CommandLine& command) {
    const QByteArray text = command.message.toLocal8Bit();
    std::fputs(text.constData(), command.action == CommandLine::Action::Error ? stderr : stdout);
    return command.action == CommandLine::Action::Error ? 2 : 0;
}

} // namespace

int runApplication(int argc, char** argv) {
    // Help and version are answered before any window system is needed; an
    // unknown option may still be one of Qt's own, which the application takes.
    QStringList rawArguments;
    for (int i = 0; i < argc; ++i)
        rawArguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine early = parseCommandLine(rawArguments);
    if (early.action == CommandLine::Action::Help || early.action == CommandLine::Action::Version)
        return answer(early);

    returnLargeBlocksToSystem();
    QApplication app(argc, argv);
    registerResources();
    QApplication::setApplicationName(QStringLiteral("mirevo"));
    // Ties the windows to the installed desktop entry (icon, name in the dock).
    QApplication::setDesktopFileName(QStringLiteral("org.example.mirevo"));
    // The arguments Qt left, from their bytes: a file name that is not UTF-8
    // keeps its bytes (QApplication::arguments() would replace them).
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << pathFromNative(argv[i]);
    const CommandLine command = parseCommandLine(arguments);
    if (command.action != CommandLine::Action::Run)
        return answer(command);

    loadTranslations(app);
    QApplication::setFont(uiFont(9));

    SharedState state;
    QtPlatform platform;
    StartOptions options;
    options.programFolder = programFolder();
    options.settingsPath = settingsFilePath(options.programFolder);
    options.commandLinePath = command.documentPath;
    options.recoveryFolder = recoveryFolderPath();
    MainWindow form(state, platform, options);
    form.load();
    form.show();
    QTimer::singleShot(0, &form, &MainWindow::openStartDocument);
    return app.exec();
}

} // namespace mirevo
