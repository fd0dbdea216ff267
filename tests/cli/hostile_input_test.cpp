// Hostile texts replayed through roccalc-cli: huge, out of range, foreign
// digits, radix prefixes, lone signs and every byte value, into every box.
// The run must end normally with the window's reaction to the text, and its
// warnings stay short and printable.
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

namespace {

constexpr int kHangGuardMs = 20000;

// Builds the byte values 1 to 255 except newline and carriage return, 253 bytes in all. The loop
// starts at 1, so NUL is never included.
QByteArray everyByte() {
    QByteArray bytes;
    for (int b = 1; b < 256; ++b) {
        if (b != '\n' && b != '\r') {  // they end a replay line
            bytes.append(static_cast<char>(b));
        }
    }
    return bytes;
}

}  // namespace

// Data-driven Qt Test case: replay_data supplies the rows, and Qt Test runs replay once for each
// row, fetching its three columns by name.
class HostileInputTest : public QObject {
    Q_OBJECT

  private slots:
    void replay_data();
    void replay();
};

// Each row holds a script of "Box=text" and "CommandN" lines, the JSON field to read from the
// final state, and that field's expected text. An empty expectation means the field must read as
// empty.
void HostileInputTest::replay_data() {
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");

    const QByteArray digits(100000, '9');
    const QByteArray letters(100000, 'x');
    QTest::newRow("overflow empties Text1") << "Text1=1e999999999\nCommand1\n"_qba
                                            << "Text1"
                                            << "";
    QTest::newRow("underflow reads as zero") << "Text1=-1e-400\nCommand1\n"_qba
                                             << "Label11"
                                             << ".";
    // The two prefix rows, the Arabic-Indic row and the every-byte row all expect the same Label27
    // text, so each of those inputs must lead to one and the same output.
    QTest::newRow("hex prefix reads as zero") << "Text5=&H10\nCommand4\n"_qba
                                              << "Label27"
                                              << "   49.99";
    QTest::newRow("C hex reads its zero") << "Text5=0x10\nCommand4\n"_qba
                                          << "Label27"
                                          << "   49.99";
    QTest::newRow("Arabic-Indic digits are no digits") << "Text5=\u0661\u0662\u0663\nCommand4\n"_qba
                                                       << "Label27"
                                                       << "   49.99";
    QTest::newRow("lone minus searches from zero") << "Text2=-\nCommand2\n"_qba
                                                   << "Label16"
                                                   << ".";
    QTest::newRow("lone point gives no S/N") << "Text3=.\nText4=1\nCommand3\n"_qba
                                             << "Label20"
                                             << "";
    QTest::newRow("lone plus gives no S/N") << "Text3=1\nText4=+\nCommand3\n"_qba
                                            << "Label20"
                                            << "";
    QTest::newRow("negative overflow refused by the search") << "Text2=-1e400\nCommand2\n"_qba
                                                             << "Label16"
                                                             << "";
    // Adding a string literal to a QByteArray yields a QByteArray, which matches the script
    // column's type.
    QTest::newRow("100000 digits empty Text1") << "Text1=" + digits + "\nCommand1\n"
                                               << "Text1"
                                               << "";
    QTest::newRow("100000 digits run the search out") << "Text2=" + digits + "\nCommand2\n"
                                                      << "Label16"
                                                      << "30.0001";
    QTest::newRow("100000 digits refused as d") << "Text5=" + digits + "\nCommand4\n"
                                                << "Label27"
                                                << "";
    QTest::newRow("100000 digits give no S/N")
        << "Text3=" + digits + "\nText4=" + digits + "\nCommand3\n"
        << "Label20"
        << "";
    QTest::newRow("100000 letters read as zero") << "Text1=" + letters + "\nCommand1\n"
                                                 << "Label11"
                                                 << ".";
    // everyByte holds no newline, so all 253 bytes stay one replay line for Text5.
    QTest::newRow("every byte value as d") << "Text5=" + everyByte() + "\nCommand4\n"
                                           << "Label27"
                                           << "   49.99";
    QTest::newRow("every byte value as p(FA)") << "Text1=" + everyByte() + "\nCommand1\n"
                                               << "Label19"
                                               << ".";
}

void HostileInputTest::replay() {
    QFETCH(QByteArray, script);
    QFETCH(QString, field);
    QFETCH(QString, expected);

    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A point for the separator, English words for the refusals.
    environment.remove(QStringLiteral("LC_ALL"));
    environment.remove(QStringLiteral("LANGUAGE"));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("LC_MESSAGES"), QStringLiteral("en_US.UTF-8"));
    cli.setProcessEnvironment(environment);
    // The timing covers process start-up and the whole replay; it is only logged, never checked.
    QElapsedTimer clock;
    clock.start();
    // ROCCALC_CLI must be defined by the build as the executable's path. The script reaches the
    // program through standard input.
    cli.start(QStringLiteral(ROCCALC_CLI), {QStringLiteral("--replay"), QStringLiteral("-")});
    QVERIFY(cli.waitForStarted());
    cli.write(script);
    // Closing the write channel delivers end of input. A replay that reads to the end of input
    // would otherwise wait until the hang guard fails the row.
    cli.closeWriteChannel();
    QVERIFY2(cli.waitForFinished(kHangGuardMs), "roccalc-cli did not end");
    qInfo("%s: %lld ms", QTest::currentDataTag(), static_cast<long long>(clock.elapsed()));

    QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
    QCOMPARE(cli.exitCode(), 0);
    // Replays warn like the other modes, but never copy a hostile text raw:
    // each warning is one short line with no control character in it.
    for (const QByteArray& line : cli.readAllStandardError().split('\n')) {
        if (line.isEmpty()) {
            continue;
        }
        // Failure messages are cut to 200 bytes so that a long hostile line cannot flood the test
        // log.
        QVERIFY2(line.startsWith("roccalc-cli: "), line.left(200).constData());
        QVERIFY2(line.size() < 400, line.left(200).constData());
        for (const char c : line) {
            // The cast keeps bytes 0x80 and above (UTF-8 text) from passing as negative chars. For
            // example, 0xC3 as a signed char is -61 and would fail the 0x20 test without it. C0
            // controls and DEL are rejected.
            QVERIFY2(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F,
                     line.left(200).constData());
        }
    }
    // trimmed removes the final newline so that last() is the final JSON line, not an empty piece.
    // Empty output leaves one empty element, which fails to parse below.
    const QList<QByteArray> lines = cli.readAllStandardOutput().trimmed().split('\n');
    QJsonParseError error;
    const QJsonObject last = QJsonDocument::fromJson(lines.last(), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    // toString gives a null QString for a missing or non-string field, and that compares equal to
    // "", so an absent field also satisfies an empty expectation.
    QCOMPARE(last.value(field).toString(), expected);
}

// Runs under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(HostileInputTest)
#include "hostile_input_test.moc"
