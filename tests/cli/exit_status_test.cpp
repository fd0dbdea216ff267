// Whole runs of roccalc-cli through the shell, for what a plain argument
// list cannot show: full and closed outputs, pipes, odd line ends. Each row
// gives the exit status, and what stdout and stderr must hold.
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <tuple>

// Each test that takes a table has a matching _data slot that fills that table, one row per case.
// Every row runs as a bash command through runInBash.
class ExitStatusTest : public QObject {
    Q_OBJECT

  private slots:
    void run_data();
    void run();
    void devZeroEndsAtOnce();
    void outputTargets_data();
    void outputTargets();
    void ownStreams_data();
    void ownStreams();
    void sharedFolder_data();
    void sharedFolder();
};

namespace {

// Runs `command` in bash with $CLI set; returns exit code, stdout, stderr.
struct Run {
    // -1 when bash did not end within the time limit, which no row expects.
    int code;
    QByteArray out;
    QByteArray err;
};

// Standard input is closed at once, so a command that reads it sees end of input and does not
// wait. After 20 seconds the shell is killed and the run reports -1 with "did not end" on stderr.
Run runInBash(const QString& command) {
    QProcess bash;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A point for the separator, English words for the refusals.
    environment.remove(QStringLiteral("LC_ALL"));
    environment.remove(QStringLiteral("LANGUAGE"));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("LC_MESSAGES"), QStringLiteral("en_US.UTF-8"));
    // Every command calls the program as "$CLI", quoted, so a path with blanks still works.
    environment.insert(QStringLiteral("CLI"), QStringLiteral(ROCCALC_CLI));
    bash.setProcessEnvironment(environment);
    bash.start(QStringLiteral("bash"), {QStringLiteral("-c"), command});
    bash.closeWriteChannel();
    if (!bash.waitForFinished(20000)) {
        bash.kill();
        bash.waitForFinished();
        return {-1, {}, "did not end"};
    }
    return {bash.exitCode(), bash.readAllStandardOutput(), bash.readAllStandardError()};
}

}  // namespace

// Every row gives a bash command, the exit status it must end with, and two regular expressions.
// run() matches those against the whole stdout and the whole stderr, with the dot also matching
// line breaks.
void ExitStatusTest::run_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out");  // a regular expression stdout must match
    QTest::addColumn<QString>("err");  // one stderr must match

    // Matches only an empty stream.
    const QString none = QStringLiteral("^$");
    // /dev/full fails every write with "No space left on device". Every write-error row expects
    // status 3 and an empty stdout.
    const QString full =
        QStringLiteral("^roccalc-cli: write error: standard output: No space left on device\\n$");
    // Write errors.
    QTest::newRow("flags into a full disk") << "\"$CLI\" --pfa 1 >/dev/full" << 3 << none << full;
    // ">&-" runs the program with no stdout at all, so its first write fails with a bad
    // descriptor.
    QTest::newRow("flags into a closed stdout")
        << "\"$CLI\" --pfa 1 >&-" << 3 << none
        << "^roccalc-cli: write error: standard output: Bad file descriptor\\n$";
    QTest::newRow("batch into a full disk")
        << "printf 'pfa\\n1\\n' | \"$CLI\" --batch - >/dev/full" << 3 << none << full;
    QTest::newRow("replay into a full disk")
        << "printf 'Text1=1\\nCommand1\\n' | \"$CLI\" --replay - >/dev/full" << 3 << none << full;
    QTest::newRow("help into a full disk") << "\"$CLI\" --help >/dev/full" << 3 << none << full;

    // Refusals in words, the run going on as the window's would.
    QTest::newRow("p(FA) above 49.5, later sections on the stored q")
        << "\"$CLI\" --pfa 60 --pd 90 --band 1 --rc 1" << 1
        << "^p\\(FA\\) = \\.\\nq = \\.\\np\\(D\\) =    90\\.01\\nd = 1\\.6381\\nS/N dB = -\\.4\\n$"
        << "^roccalc-cli: --pfa \"60\" is above 49\\.5 %: refused, the box is emptied; the "
           "stored q 0 and p\\(FA\\) 0 % are shown\\n"
           "roccalc-cli: --pd \"90\": section 1 was refused, so this runs at the stored q 0\\n$";
    // p(FA) 10 % reaches 9.85015 %, and a p(D) of 5 % is below that, so the p(D) and d boxes come
    // out empty.
    QTest::newRow("p(D) below the p(FA) reached")
        << "\"$CLI\" --pfa 10 --pd 5" << 1 << "p\\(D\\) =\\nd =\\n$"
        << "^roccalc-cli: --pd \"5\" is below the p\\(FA\\) reached, 9\\.85015 %: refused, the "
           "box is emptied \\(give a p\\(D\\) above it\\)\\n$";
    // "x" is not a number and reads as 0. With p(FA) 0 no threshold is searched, and stderr says
    // both things.
    QTest::newRow("p(FA) that reads as 0")
        << "\"$CLI\" --pfa x" << 1 << "^p\\(FA\\) = \\.\\nq = \\.\\n$"
        << "--pfa \"x\" reads as 0\\n.*--pfa \"x\" reads as 0: no threshold is searched";
    QTest::newRow("d outside 0 to 40")
        << "\"$CLI\" --d 41" << 1 << "^p\\(D\\) for the set d =\\n$"
        << "^roccalc-cli: --d \"41\" is outside 0 to 40: refused\\n$";
    // A band of 0 with an rc gives no S/N, so section 3 prints an empty result.
    QTest::newRow("section 3 with a zero") << "\"$CLI\" --band 0 --rc 1" << 1 << "^S/N dB =\\n$"
                                           << "--band \"0\", --rc \"1\" give no S/N";
    // The d search stops at 30.0001 without passing p(D) 99.9 %. The message gives the p(D) it
    // reached there.
    QTest::newRow("search that runs out") << "\"$CLI\" --pfa 0.1 --pd 99.9" << 1 << "d = 30\\.0001"
                                          << "--pfa \"0.1\" is below every p\\(FA\\) reached up "
                                             "to q = 3.*\\n.*--pd \"99.9\" is not exceeded up to d "
                                             "= 30: the search ran out at d 30\\.0001, p\\(D\\) "
                                             "99\\.3472 %";
    QTest::newRow("batch refusal with file and line")
        << "printf 'pfa,pd\\n1,90\\n60,\\n' | \"$CLI\" --batch -" << 1
        << "\\n60,,\\.,\\.,,,,\\n$"  // a fresh session: the stored values are 0
        << "^roccalc-cli: <stdin>:3: pfa \"60\" is above 49\\.5 %";
    // Both messages about row 2 carry its own file and line prefix: the partly read rc and then
    // the S/N it cannot give.
    QTest::newRow("batch message names its row once")
        << "printf 'pfa,pd,band,rc\\n1,90,-3.678,x\\n' | \"$CLI\" --batch -" << 1 << "^pfa,"
        << "^roccalc-cli: <stdin>:2: rc \"x\" reads as 0\n"
           "roccalc-cli: <stdin>:2: band \"-3\\.678\", rc \"x\" give no S/N";
    // A folder cannot be read as a batch. That is status 2, and the message has no line number
    // because no line was read.
    QTest::newRow("batch of a folder has no line")
        << "\"$CLI\" --batch \"$(mktemp -d)\"" << 2 << none
        << "^roccalc-cli: /[^:]*: cannot be read: Is a directory\n$";
    // Warnings in a replay leave status 0. Each of the two Command1 lines still writes one JSON
    // object on a line of its own.
    QTest::newRow("replay warns but keeps its status")
        << "printf 'Text1=1,5\\nCommand1\\nText1=60\\nCommand1\\n' | \"$CLI\" --replay -" << 0
        << "^(\\{[^\\n]*\\}\\n){2}$"
        << "^roccalc-cli: <stdin>:1: Text1 \"1,5\" reads as 1\\n"
           "roccalc-cli: <stdin>:4: Command1: Text1 \"60\" is above 49\\.5 %";

    // Hostile and careless session files, at both doors that open one.
    const QString inFolder = QStringLiteral("cd \"$(mktemp -d)\" && ");
    // The session's opening without its closing brace. Each row's maker command adds the rest
    // after it, getting the header from the shell variable HEADER.
    const QString header = QStringLiteral(R"({"format": "roccalc session", "version": 1)");
    // Each tuple names a broken session, gives the shell command that writes its body, and gives
    // the text the error must end with. The nesting rows pass the 64-deep limit by far, and the
    // loss-budget row writes 5001 entries against a limit of 200.
    for (const auto& [name, make, err] :
         {std::tuple{"a million unclosed lists", R"(head -c 1000000 /dev/zero | tr '\0' '[')",
                     "its lists and objects nest more than 64 deep"},
          {"objects nested past the limit", R"(for i in $(seq 150000); do printf '{"a":'; done)",
           "its lists and objects nest more than 64 deep"},
          {"a second object after the first", R"(printf '%s}{"version": 2}' "$HEADER")",
           "it is not valid JSON \\(text after the session's end, at byte 43\\)"},
          {"a language not spoken", R"(printf '%s, "language": "EN"}' "$HEADER")",
           "language \"EN\" must be one of: it, en"},
          {"bytes that are not UTF-8", R"(printf '%s, "design": {"pd": "9\xff"}}' "$HEADER")",
           "not valid JSON \\(bytes that are not UTF-8, at byte"},
          {"a loss budget of thousands of lines",
           R"({ printf '%s, "range": {"radar": {"losses": [' "$HEADER"; for i in $(seq 5000);)"
           R"( do printf '{"name": "l", "db": "1"},'; done; printf '{}]}}}'; })",
           "5001 loss lines; at most 200 are opened"}}) {
        // Both ways of opening a session are tried. The report run exits with its own status only
        // when r.html was not made. If a report file exists, the test "[ ! -e r.html ]" fails and
        // the row ends with 1, not the expected 2.
        for (const auto& [door, run] : {std::pair{"--session", "\"$CLI\" --session s.roccalc"},
                                        {"report",
                                         "\"$CLI\" report --session s.roccalc -o r.html; s=$?; [ ! "
                                         "-e r.html ] && exit $s"}}) {
            // The row name is "door: case", so each session case shows once for each door.
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(door, name)))
                << inFolder + "HEADER='" + header + "' && { " + make + "; } > s.roccalc && " + run
                << 2 << none << QStringLiteral("^roccalc-cli: .*s\\.roccalc\": .*%1").arg(err);
        }
    }
    // A session action whose text is read only in part still runs, with status 0 and q = 1.65. The
    // NUL comes from the JSON escape and is written back as \x00 in the message.
    for (const auto& [name, action, said] :
         {std::tuple{"a text read in part", "Text1=5abc", R"(Text1 \"5abc\" reads as 5\.)"},
          {"a text with a NUL in it", R"(Text1=5\u0000abc)",
           R"(Text1 \"5\\x00abc\" reads as 5\.)"}}) {
        QTest::newRow(qPrintable(QStringLiteral("--session: %1 is said").arg(name)))
            << inFolder + "printf '%s, \"calculator\": {\"actions\": [\"%s\", \"Command1\"]}}' '" +
                   header + "' '" + action +
                   "' > s.roccalc && \"$CLI\" --lang en --session s.roccalc"
            << 0 << "q = 1\\.65"
            << QStringLiteral("^roccalc-cli: --session \"s\\.roccalc\": Session action 1: %1\n$")
                   .arg(said);
    }
    QTest::newRow("range batch: a column that names no input")
        << inFolder +
               "printf 'power,gian\\n1e6,40\\n' > f.csv && \"$CLI\" range radar --frequency 10e9 "
               "--pulse-width 10e-6 --gain 20 --rcs 1 --noise-temp 290 --snr-db 6 --batch f.csv"
        << 2 << none
        << "^roccalc-cli: f\\.csv:1: column \"gian\" is unknown or repeated \\(known: "
           ".*gain.*\\)\n$";
    // A column named twice is refused with the same message as an unknown one.
    QTest::newRow("range batch: a column named twice")
        << inFolder +
               "printf 'gain,power,gain\\n30,1e6,40\\n' > f.csv && \"$CLI\" range radar "
               "--frequency 10e9 --pulse-width 10e-6 --rcs 1 --noise-temp 290 --snr-db 6 "
               "--batch f.csv"
        << 2 << none << "^roccalc-cli: f\\.csv:1: column \"gain\" is unknown or repeated";

    // "From the design" is the design's whole chain: the range's required
    // S/N is the chain's to the last digit; the chain needs the design.
    const QString chainFlags = QStringLiteral(
        "--pfa 1e-4 --pd 90 --pulses 10 --model 1 --cfar ca --cells 16 --scans 2 --json");
    // grep keeps only the key and value, ${x#*:} drops the key, and the two values are compared as
    // strings. The comparison is of every printed digit, not within a tolerance.
    QTest::newRow("range radar through the design's chain")
        << "a=$(\"$CLI\" design " + chainFlags +
               " | grep -o '\"snr_db\":[^,]*'); b=$(\"$CLI\" range radar --frequency 10e9 "
               "--power 1e6 --pulse-width 10e-6 --gain 20 --rcs 1 --noise-temp 290 " +
               chainFlags +
               " | grep -o '\"required_snr_db\":[^,]*'); [ \"${a#*:}\" = \"${b#*:}\" ] && echo "
               "\"same ${b#*:}\""
        << 0 << "^same 8\\.30340572305" << none;
    // Chain options such as --scans without --pfa and --pd are a usage error, status 2.
    QTest::newRow("range sonar: the chain without the design")
        << "\"$CLI\" range sonar --mode passive --source-level 140 --noise-level 60 --directivity "
           "20 --frequency 1e4 --spreading spherical --dt 10 --scans 3"
        << 2 << none
        << "^roccalc-cli: range: the chain's options go with --pfa and --pd \\(the design "
           "engine's S/N\\)\n$";

    // Each system takes only its own options.
    QTest::newRow("range sonar: a radar option")
        << "\"$CLI\" range sonar --mode passive --source-level 140 --noise-level 60 --directivity "
           "20 --frequency 1e4 --spreading spherical --dt 10 --gain 99"
        << 2 << none
        << "^roccalc-cli: range: --gain is a radar option: range sonar does not take it\n$";
    // The same check in the other direction: a sonar-only option given to range radar.
    QTest::newRow("range radar: a sonar option")
        << "\"$CLI\" range radar --frequency 10e9 --power 1e6 --pulse-width 10e-6 --gain 20 --rcs "
           "1 "
           "--noise-temp 290 --snr-db 6 --salinity 35"
        << 2 << none
        << "^roccalc-cli: range: --salinity is a sonar option: range radar does not take it\n$";
    // In a sonar batch a radar column is refused with the same message as an unknown column.
    QTest::newRow("range sonar batch: a radar column")
        << inFolder +
               "printf 'dt,power\\n10,1e6\\n' > f.csv && \"$CLI\" range sonar --mode passive "
               "--source-level 140 --noise-level 60 --directivity 20 --frequency 1e4 --spreading "
               "spherical --batch f.csv"
        << 2 << none << "^roccalc-cli: f\\.csv:1: column \"power\" is unknown or repeated";

    // What is said about an input is said in the run's one language.
    QTest::newRow("range in Italian: a text that is no number")
        << "\"$CLI\" range radar --lang it --frequency 10e9 --power NaN --pulse-width 10e-6 "
           "--gain 20 --rcs 1 --noise-temp 290 --snr-db 6"
        << 2 << none << "--power: \"NaN\": non è un numero\n$";
    // Values read only in part are used as read: 5 and 60. The warnings are in Italian and the
    // status stays 0.
    QTest::newRow("the calculator in Italian: a text read in part")
        << "\"$CLI\" --lang it --pfa 5x --pd 60x" << 0 << "^p\\(FA\\) = 4\\.944\n"
        << "^roccalc-cli: --pfa \"5x\" si legge come 5\n"
           "roccalc-cli: --pd \"60x\" si legge come 60\n";
    // The design command words its refusal in Italian as well.
    QTest::newRow("design in Italian: a text that is no number")
        << "\"$CLI\" design --lang it --pfa 1e-4 --pd x" << 2 << none
        << "pd: \"x\": non è un numero\n$";

    // The separator: one character, no digit, sign, blank or control.
    for (const auto& [name, argument, reason] :
         {std::tuple{"digit", "5", "is a digit"},
          {"other script's digit", "\xD9\xA5", "is a digit"},
          {"minus", "-", "is a sign"},
          {"plus", "+", "is a sign"},
          {"blank", "' '", "is white space"},
          {"tab", "$'\\t'", "is white space"},
          {"control", "$'\\x01'", "is a control"},
          {"two characters", "ab", "takes one character, not 2"},
          {"none", "''", "takes one character, and got none"},
          {"invalid byte", "$'\\xff'", "is not valid UTF-8"},
          {"letter e", "e", "is not a punctuation mark"},
          {"minus sign", "\xE2\x88\x92", "is not a punctuation mark"},
          {"combining mark", "\xCC\x81", "is not a punctuation mark"},
          {"superscript two", "\xC2\xB2", "is a digit|is not a punctuation mark"},
          {"one half", "\xC2\xBD", "is not a punctuation mark"},
          {"roman five", "\xE2\x85\xA4", "is not a punctuation mark"},
          {"less-than", "'<'", "is not a punctuation mark"},
          {"a letter beyond the BMP", "\xF0\x9D\x94\xB8", "is not a punctuation mark"}}) {
        // Every refused separator ends with status 2 and empty stdout.
        QTest::newRow(qPrintable(QStringLiteral("separator: %1").arg(QLatin1String(name))))
            << QStringLiteral("\"$CLI\" --pfa 1 --separator %1").arg(QString::fromUtf8(argument))
            << 2 << none << QStringLiteral("^roccalc-cli: --separator .* %1").arg(reason);
    }
    // An accepted separator takes the place of the point in the output: p(FA) prints as the
    // separator followed by 9875.
    QTest::newRow("separator: Arabic decimal separator")
        << QStringLiteral("\"$CLI\" --pfa 1 --separator \u066B") << 0
        << QStringLiteral("^p\\(FA\\) = \u066B9875\\n") << none;
    QTest::newRow("separator: middle dot")
        << QStringLiteral("\"$CLI\" --pfa 1 --separator \u00B7") << 0
        << QStringLiteral("^p\\(FA\\) = \u00B79875\\n") << none;
    // An ampersand is punctuation: the SVG it reaches stays XML.
    QTest::newRow("separator & in an SVG")
        << "cd \"$(mktemp -d)\" && \"$CLI\" --pfa 1 --separator '&' --plot a.svg >/dev/null && "
           "grep -c '&amp;9875' a.svg"
        << 0 << "^[1-9]" << none;

    // One form for all inputs: BOM, CRLF and CR-only alike, right line numbers.
    QTest::newRow("replay with a byte order mark")
        << "printf '\\xef\\xbb\\xbfText1=1\\r\\nCommand1\\r\\n' | \"$CLI\" --replay -" << 0
        << "\"Label11\":\"2\\.33\"" << none;
    QTest::newRow("replay with CR-only line ends")
        << "printf 'Text1=1\\rCommand1\\rText9\\r' | \"$CLI\" --replay -" << 2
        << "^\\{[^\\n]*\\}\\n$"
        << "^roccalc-cli: <stdin>:3: not a box text";
    QTest::newRow("batch with CR-only line ends")
        << "printf 'pfa\\r\\r1\\r60\\r' | \"$CLI\" --batch -" << 1 << "^pfa,pfa_reached"
        << "^roccalc-cli: <stdin>:4: pfa \"60\"";
    QTest::newRow("batch row longer than 1 MiB")
        << "{ echo pfa; printf '%1048577s' | tr ' ' 1; } | \"$CLI\" --batch -" << 2 << "^pfa,"
        << "^roccalc-cli: <stdin>:2: the line is longer than 1 MiB\\n$";

    // The chart file.
    QTest::newRow("plot as PNG without a display")
        << "out=$(mktemp -d) && env -u DISPLAY \"$CLI\" --pfa 1 --pd 90 --plot \"$out/roc.png\" "
           "--plot-size 300x200 && head -c 8 \"$out/roc.png\" | od -An -c && rm -r \"$out\""
        << 0 << "p\\(FA\\) = \\.9875.*211   P   N   G" << none;
    // Only .svg and .png are taken as chart names; anything else is a usage error.
    QTest::newRow("plot with an unknown extension")
        << "\"$CLI\" --pfa 1 --plot roc.jpg" << 2 << none
        << "^roccalc-cli: --plot \"roc.jpg\": the file name must end in .svg or .png\n";
    // A size without the WxH form is a usage error.
    QTest::newRow("plot with a bad size") << "\"$CLI\" --pfa 1 --plot roc.svg --plot-size 800" << 2
                                          << none << "^roccalc-cli: --plot-size \"800\": give WxH";
    // A chart that cannot be written gives status 3, but the results were already printed on
    // stdout.
    QTest::newRow("plot into a missing folder")
        << "\"$CLI\" --pfa 1 --plot /nonexistent/roc.svg" << 3 << "q = 2\\.33"
        << "^roccalc-cli: --plot \"/nonexistent/roc.svg\": not written, any old file is left as "
           "it was: cannot create a file beside it: No such file or directory\n$";
    // Rows 2 and 4 give a p(D), so each has a search. Row 3 gives none and adds no point. The SVG
    // names its points in Italian, in the order 4 then 2, and the curve data has two point rows.
    QTest::newRow("batch chart: a point per row with a search, named by its line")
        << "out=$(mktemp -d) && printf 'pfa,pd\\n1,90\\n10,\\n5,80\\n' | \"$CLI\" --batch - "
           "--lang it --plot \"$out/b.svg\" --curve-data \"$out/b.csv\" >/dev/null && "
           "grep -o '<title>riga [0-9]*</title>' \"$out/b.svg\" && grep -c ',point,' "
           "\"$out/b.csv\" && rm -r \"$out\""
        << 0 << "^<title>riga 4</title>\n<title>riga 2</title>\n2\n$" << none;
    // --lang words the chart and the refusals; the locale when it is not given.
    QTest::newRow("--lang en: the chart's words in English")
        << "out=$(mktemp -d) && \"$CLI\" --lang en --pfa 1 --pd 90 --plot \"$out/r.svg\" "
           ">/dev/null && grep -o -e '<title>ROC curves</title>' -e '>operating point<' "
           "\"$out/r.svg\" && rm -r \"$out\""
        << 0 << "^<title>ROC curves</title>\n>operating point<\n$" << none;
    // These shell assignments override the LC_MESSAGES and LANG set in runInBash for this one
    // command. Under the C locale without --lang the messages come in Italian.
    QTest::newRow("the locale's language without --lang: C is Italian")
        << "LC_MESSAGES= LANG=C \"$CLI\" --pfa 60" << 1 << "^p\\(FA\\) = \\.\\nq = \\.\\n$"
        << "^roccalc-cli: --pfa \"60\" oltre 49\\.5 %: rifiutato, la casella è svuotata; restano q "
           "0 "
           "e p\\(FA\\) 0 %\n$";
    // The two charts come from two runs. head -2 keeps the first title of each file, in the order
    // the files are named.
    QTest::newRow("design through the chain: its two charts")
        << "out=$(mktemp -d) && \"$CLI\" design --lang en --pfa 1e-4 --pd 90 --model 1 --cfar ca "
           "--plot \"$out/d.svg\" >/dev/null && \"$CLI\" design --lang en --pfa 1e-4 --pd 90 "
           "--model 1 --cfar ca --plot \"$out/l.svg\" --plot-kind cfar-loss >/dev/null && grep -ho "
           "'<title>[^<]*</title>' \"$out/d.svg\" \"$out/l.svg\" | head -2 && rm -r \"$out\""
        << 0
        << "^<title>Chain: p\\(D\\) against S/N per pulse</title>\n<title>CFAR loss against "
           "reference cells</title>\n$"
        << none;
    // An unknown language is a usage error, followed by a hint to see --help.
    QTest::newRow("an unknown --lang is a usage error")
        << "\"$CLI\" --lang xx --pfa 1" << 2 << "^$"
        << "^roccalc-cli: --lang \"xx\": give it or en\nTry 'roccalc-cli --help'\\.\n$";
    // A curve left out is a refused input: said in one short line, status 1.
    QTest::newRow("curves: bad entries named and skipped")
        << "cd \"$(mktemp -d)\" && \"$CLI\" --pfa 1 --curve-data c.csv --plot-kind snr "
           "--curves '1;x 60 10'"
        << 1 << "q = 2\\.33"
        << "^roccalc-cli: --curves: \"x\", \"60\" are not a p\\(FA\\) above 0 and up to 50 %: "
           "left out\n$";
    // Of the 60000 "x" entries, five are quoted and the rest counted: 60000 - 5 = 59995. "1" and
    // "1.0" repeat the first "1" and are dropped, so the curve data holds one d = 1 curve, and
    // echo prints the status 1.
    QTest::newRow("curves: repeats dropped, thousands of bad entries counted")
        << "cd \"$(mktemp -d)\" && \"$CLI\" --pfa 1 --curve-data c.csv --curves \"1;1;1.0 2 "
           "$(yes x | head -60000 | tr '\\n' ' ')\" && true; echo $?; grep -c "
           "'^roc,d = 1,family,1,50,' c.csv"
        << 0 << "q = 2\\.33\n1\n1\n$"
        << "^roccalc-cli: --curves: (\"x\", ){4}\"x\" and 59995 more are not a d above 0 and "
           "up to 40: left out\nroccalc-cli: --curves: \"1\", \"1.0\" repeat curves: left out\n$";
    // When every curve is refused the default family is drawn instead, and the status is 1.
    QTest::newRow("curves: none left")
        << "cd \"$(mktemp -d)\" && \"$CLI\" --pfa 1 --curve-data c.csv --curves nan" << 1
        << "q = 2\\.33"
        << "no curve left: the default family is drawn\n$";
    // An output never replaces the input or the other output.
    for (const auto& [name, command, said] :
         {std::tuple{"batch input as curve data",
                     "printf 'pfa\\n1\\n' > in.csv && \"$CLI\" --batch in.csv --curve-data in.csv",
                     "--curve-data \"in.csv\" names the same file as --batch \"in.csv\""},
          {"batch input through a link",
           "printf 'pfa\\n1\\n' > in.csv && ln -s in.csv l.svg && \"$CLI\" --batch in.csv "
           "--plot l.svg",
           "--plot \"l.svg\" names the same file as --batch \"in.csv\""},
          {"batch input on standard input",
           "printf 'pfa\\n1\\n' > in.csv && \"$CLI\" --batch - --curve-data in.csv < in.csv",
           "--curve-data \"in.csv\" names the same file as --batch \"-\""},
          {"both outputs, one new name",
           "mkdir d && \"$CLI\" --pfa 1 --plot d/same.svg --curve-data ./d/../d/same.svg",
           "--curve-data \"./d/../d/same.svg\" names the same file as --plot \"d/same.svg\""}}) {
        // Each row prints the program's status, lists the folder and prints in.csv. The program
        // must exit 2 with no same.svg made and in.csv kept as it was. The "; true" keeps the bash
        // status at 0 whatever cat does.
        QTest::newRow(qPrintable(QStringLiteral("same file: %1").arg(QLatin1String(name))))
            << QStringLiteral(
                   "cd \"$(mktemp -d)\" && { %1; echo $?; ls -R | tr '\\n' ' '; echo; "
                   "cat in.csv 2>/dev/null; true; }")
                   .arg(QLatin1String(command))
            << 0 << "^2\n(?![^\n]*same\\.svg)[^\n]*\n(pfa\n1\n)?$"
            << QStringLiteral("^roccalc-cli: %1: it would replace it, so nothing is run\n$")
                   .arg(QRegularExpression::escape(QLatin1String(said)));
    }
    // "exec 3>stream" keeps a writer open on the FIFO, so cat does not see end of input between
    // the two outputs. Both must arrive in one stream: an SVG opening and a curve-data header.
    QTest::newRow("one stream takes both outputs, SVG whatever its name")
        << "cd \"$(mktemp -d)\" && mkfifo stream && { cat stream > got & } && exec 3>stream && "
           "\"$CLI\" --pfa 1 --plot stream --curve-data stream > /dev/null && exec 3>&- && "
           "wait && grep -c -e '^<svg' -e '^view,curve' got"
        << 0 << "^2\n$" << none;
    // Curve data that cannot be written is status 3, with the results already on stdout.
    QTest::newRow("curve data into a missing folder")
        << "\"$CLI\" --pfa 1 --curve-data /nonexistent/c.csv" << 3 << "q = 2\\.33"
        << "^roccalc-cli: --curve-data \"/nonexistent/c.csv\": not written";
    // --plot works only with one session's flags or a batch, so a replay with --plot is a usage
    // error.
    QTest::newRow("plot goes with the flags or a batch")
        << "printf 'Text1=1\\n' | \"$CLI\" --replay - --plot roc.svg" << 2 << none
        << "^roccalc-cli: --plot goes with the flags of one session or --batch\n";

    // A closed standard input is said, not read as an empty one.
    for (const char* command : {"--replay -", "--batch -", "design --batch -"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 on a closed stdin").arg(command)))
            << QStringLiteral("\"$CLI\" %1 <&-").arg(command) << 2 << none
            << "^roccalc-cli: standard input is closed\n$";
    }
    // The design engine's numbers take a point; a comma is refused in
    // words, never read as a point nor as a thousands separator.
    const QString comma = QStringLiteral(
        ": a comma is not read in a number: write decimals with a point, and no thousands "
        "separators\n$");
    // Each comma case on the design command line is a usage error, status 2, that names the option
    // and the value as given.
    for (const auto& [name, arguments, said] :
         {std::tuple{"pulses 1,000", "--pfa 1e-4 --pd 90 --pulses 1,000", "pulses: \"1,000\""},
          {"p(FA) 1,5", "--pfa 1,5 --pd 90", "pfa: \"1,5\""},
          {"S/N 7,5", "--pfa 1 --snr-db 7,5", "snr_db: \"7,5\""}}) {
        QTest::newRow(qPrintable(QStringLiteral("design comma: %1").arg(QLatin1String(name))))
            << QStringLiteral("\"$CLI\" design %1").arg(QLatin1String(arguments)) << 2 << none
            << QStringLiteral("^roccalc-cli: design: %1").arg(QLatin1String(said)) + comma;
    }
    QTest::newRow("design comma: a batch cell")
        << "printf 'pfa,pd,pulses\\n1e-4,90,\"1,000\"\\n' | \"$CLI\" design --batch -" << 2
        << "^pfa,pd,pulses,model,snr_db,[^\\n]*\\n$"
        << QStringLiteral("^roccalc-cli: <stdin>:2: pulses: \"1,000\"") + comma;
    // echo prints the design's status, 3, and ls prints nothing, so no d.svg is left. Stdout still
    // begins with the design's answer.
    QTest::newRow("design comma: a curve")
        << "cd \"$(mktemp -d)\" && \"$CLI\" design --pfa 1e-4 --pd 90 --model 1 --plot d.svg "
           "--curves '1 2,5'; echo $?; ls"
        << 0 << "^model = Swerling I\n.*\n3\n$"
        << QStringLiteral("^roccalc-cli: design: --curves: \"2,5\"") + comma;
    // A design whose S/N per pulse would fall below -40 dB ends with status 1. It says so on
    // stdout as "none" and again on stderr.
    QTest::newRow("design S/N outside its range, said on stderr")
        << "\"$CLI\" design --pfa 40 --pd 41 --pulses 10000 --model coherent" << 1
        << "S/N per pulse: none: [^\\n]*below -40 dB"
        << "^roccalc-cli: design: [^\\n]*below -40 dB[^\\n]*\n$";
    // A name as long as the file system takes (255 bytes) is written.
    QTest::newRow("longest name")
        << "cd \"$(mktemp -d)\" && n=$(printf 'a%.0s' $(seq 251)).svg && \"$CLI\" --pfa 1 "
           "--plot \"$n\" >/dev/null && test -s \"$n\" && ls -A | wc -l"
        << 0 << "^1\n$" << none;

    // Options and diagnostics.
    QTest::newRow("help-all works") << "\"$CLI\" --help-all" << 0 << "Exit status:\\n  0" << none;
    // An empty name for --replay is a usage error, which points to "-" for standard input.
    QTest::newRow("replay without a file name")
        << "\"$CLI\" --replay ''" << 2 << none
        << "^roccalc-cli: --replay needs a file name \\(- for standard input\\)\\n";
    // --numbers alone, without --batch, is a usage error.
    QTest::newRow("numbers go with a batch") << "\"$CLI\" --pfa 1 --numbers" << 2 << none
                                             << "^roccalc-cli: --numbers goes with --batch\n";
    QTest::newRow("batch with band but no rc")
        << "printf 'pfa,band\\n1,1\\n' | \"$CLI\" --batch -" << 2 << none
        << "^roccalc-cli: <stdin>:1: column \"band\" needs the column \"rc\" too";
    // The quoted cell holds "1", a CR and 5000 x's. It reads as 1, and the message escapes the CR
    // and cuts the rest after 78 x's with an ellipsis.
    QTest::newRow("long cell cut and escaped")
        << "printf 'pfa\\n\"1\\r%s\"\\n' $(printf '%5000s' | tr ' ' x) | "
           "\"$CLI\" --batch -"
        << 0 << "^pfa,"
        << "^roccalc-cli: <stdin>:2: pfa \"1\\\\rx{78}\"… reads as 1\\n";

    // Hostile but realistic use.
    QTest::newRow("Qt's own option is a usage error")
        << "env -u DISPLAY \"$CLI\" --pfa 1 --plot a.png -platform xcb" << 2 << none
        << "^roccalc-cli: unknown option \"-platform\"\nTry 'roccalc-cli --help'\\.\n$";
    // With stdout closed the usage error still reaches stderr with status 2.
    QTest::newRow("usage error with stdout closed")
        << "\"$CLI\" --bogus >&-" << 2 << none << "^roccalc-cli: unknown option";
    // "--" is taken as the value of --pfa, not as an end of options, and reads as 0, so the status
    // is 1.
    QTest::newRow("a value that looks like an option")
        << "cd \"$(mktemp -d)\" && \"$CLI\" --pfa -- --plot x.png && test -s x.png" << 1
        << "^p\\(FA\\) = \\.\\nq = \\.\\n$"
        << "^roccalc-cli: --pfa \"--\" reads as 0";
    // When an option is repeated, the last value is used, and stderr says which one.
    QTest::newRow("a repeated option says which value it used")
        << "\"$CLI\" --separator , --pfa 1 --separator=';'" << 0 << "^p\\(FA\\) = ;9875"
        << "^roccalc-cli: --separator is given more than once: the last, \";\", is used\n$";
    // The name is written with the byte as given, shown by od in octal (351). In the message the
    // same byte is escaped as \xE9.
    QTest::newRow("file names are bytes")
        << "cd \"$(mktemp -d)\" && \"$CLI\" --pfa 1 --plot $'caf\\xe9.svg' >/dev/null && "
           "ls | od -An -c && \"$CLI\" --batch $'caf\\xe9.csv'"
        << 2 << "c   a   f 351   .   s   v   g"
        << "^roccalc-cli: \"caf\\\\xE9\\.csv\": No such file or directory\n$";
    // 40000 zeros and a 5 make 40001 characters. The box keeps the first 32767, all zeros, so the
    // value reads as 0 and is refused.
    QTest::newRow("a box holds 32767 characters in every mode")
        << "\"$CLI\" --pfa \"$(printf '%40000s' | tr ' ' 0)5\"" << 1 << "^p\\(FA\\) = \\.\\n"
        << "^roccalc-cli: --pfa \"0{80}\"… is longer than a box holds \\(32767 characters\\): "
           "cut there, as the window does\\n";
    // Section 2 with no section 1 runs at q 0, that is p(FA) 50 %, and says so.
    QTest::newRow("section 2 without section 1 says so")
        << "\"$CLI\" --pd 90" << 1 << "^p\\(D\\) =    90\\.01\\n"
        << "^roccalc-cli: --pd \"90\": section 1 did not run, so this runs at q 0 "
           "\\(p\\(FA\\) 50 %\\)\\n$";
    // Section 3 with no d search runs at d 0 and gives -50 dB.
    QTest::newRow("section 3 without a search says so")
        << "\"$CLI\" --band 1 --rc 1" << 1 << "^S/N dB = -50\\.\\n$"
        << "section 2 did not search, so this runs at d 0\\n$";
    QTest::newRow("format characters are escaped, NUL as \\x00")
        << "printf 'Text1=1\\xe2\\x80\\xae5\\x00\\x31\\nCommand1\\n' | \"$CLI\" --replay -" << 0
        << "Label11"
        << "^roccalc-cli: <stdin>:1: Text1 \"1\\\\u\\{202E\\}5\\\\x001\" reads as 1\\n";
    // The quoted cell's CR LF is written back unchanged in the output row, as od shows.
    QTest::newRow("a CRLF inside quotes is written back as read")
        << "printf 'pfa,pd\\n\"1\\r\\n\",90\\n' | \"$CLI\" --batch - | od -An -c" << 0
        << "\"   1  \\\\r  \\\\n   \""
        << "reads as 1";
    QTest::newRow("a quote inside an unquoted field is malformed")
        << "printf 'pfa\\n1\\n\"9\"0\\n' | \"$CLI\" --batch -" << 2 << "^pfa,"
        << "^roccalc-cli: <stdin>:3: a quoted field goes on after its closing quote\\n$";
    // head -1 exits after the header, and the program's next write ends it by SIGPIPE.
    // PIPESTATUS[1] is its status: 128 + 13 = 141.
    QTest::newRow("a closed pipe ends the program by SIGPIPE")
        << "{ echo pfa; yes 1 | head -200000; } | \"$CLI\" --batch - | head -1; "
           "echo \"${PIPESTATUS[1]}\""
        << 0 << "^pfa,pfa_reached,q,pd_reached,d_found,pd_for_d,snr_db\\n141\\n$" << none;
}

// stdout and stderr are matched before the status is compared, so a failure shows the first 600
// characters of the stream that differs.
void ExitStatusTest::run() {
    QFETCH(QString, command);
    QFETCH(int, code);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const Run result = runInBash(command);
    const QString got = QString::fromUtf8(result.out);
    const QString gotErr = QString::fromUtf8(result.err);
    QVERIFY2(QRegularExpression(out, QRegularExpression::DotMatchesEverythingOption)
                 .match(got)
                 .hasMatch(),
             qPrintable(QStringLiteral("stdout: ") + got.left(600)));
    QVERIFY2(QRegularExpression(err, QRegularExpression::DotMatchesEverythingOption)
                 .match(gotErr)
                 .hasMatch(),
             qPrintable(QStringLiteral("stderr: ") + gotErr.left(600)));
    QCOMPARE(result.code, code);
}

// Endless input without a line break: refused at 1 MiB, not read to the end.
void ExitStatusTest::devZeroEndsAtOnce() {
    // /dev/zero gives bytes without end and no line break, so the 1 MiB line limit must stop it.
    const Run result = runInBash(QStringLiteral("\"$CLI\" --replay /dev/zero"));
    QCOMPARE(result.code, 2);
    QCOMPARE(result.err, QByteArray("roccalc-cli: /dev/zero:1: the line is longer than 1 MiB\n"));
    // It stops reading after the first MiB: a writer of 64 MiB is cut off
    // by SIGPIPE (status 141) instead of writing it all.
    const Run bounded = runInBash(QStringLiteral(
        "dd if=/dev/zero bs=65536 count=1024 status=none | \"$CLI\" --replay - 2>/dev/null; "
        "echo \"${PIPESTATUS[0]} ${PIPESTATUS[1]}\""));
    // PIPESTATUS[0] is dd's status, killed by SIGPIPE (141) before it wrote its 64 MiB (65536 ×
    // 1024). PIPESTATUS[1] is the program's 2.
    QCOMPARE(bounded.out, QByteArray("141 2\n"));
}

// What an output does to each kind of thing its name finds. Each row runs
// in a fresh folder: `setup` makes $T, the run writes it, `check` prints
// what is left. A device is made here with mknod, never a system one.
void ExitStatusTest::outputTargets_data() {
    // setup runs before the program and check after it. The status is its own column, so left only
    // has to match what check prints.
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("left");  // a regular expression the check's output must match

    // Each kind gives its name, setup, expected status as text, check command and regular
    // expression. The SKIP rows print SKIP and stop, and outputTargets skips them.
    const QString kinds[][5] = {
        {"regular file 0600", "printf old > $T && chmod 600 $T", "0",
         "stat -c '%F %a' $T; grep -c . $T", "^regular file 600\n[1-9][0-9]*\n$"},
        {"symbolic link, followed", "mkdir real && printf old > real/$T && ln -s real/$T $T", "0",
         "stat -c %F $T; grep -cx old real/$T", "^symbolic link\n0\n$"},
        {"dangling link, its file made", "ln -s made.out $T", "0", "stat -c %F $T made.out",
         "^symbolic link\nregular file\n$"},
        {"FIFO with a reader", "mkfifo $T && { cat $T > got & }", "0",
         "wait; stat -c %F $T; test -s got && echo read", "^fifo\nread\n$"},
        {"null device", "mknod $T c 1 3 2>/dev/null || { echo SKIP; exit; }", "0", "stat -c %F $T",
         "^character special file\n$"},
        {"full device", "mknod $T c 1 7 2>/dev/null || { echo SKIP; exit; }", "3",
         "stat -c %F $T; cat err",
         "^character special file\n.*: not all written: write: No space left on device\n$"},
        {"read-only file, left alone",
         "[ $(id -u) != 0 ] || { echo SKIP; exit; }; "
         "printf old > $T && chmod 444 $T",
         "3", "cat $T; echo; cat err",
         "^old\n.*: not written, any old file is left as it was: it is not writable: "
         "Permission denied\n$"},
        {"folder", "mkdir $T", "3", "stat -c %F $T; cat err",
         "^directory\n.*: not written: it is a folder\n$"},
    };
    // Every kind is run for both outputs, 8 kinds × 2 = 16 rows.
    for (const QString& option : {QStringLiteral("--plot"), QStringLiteral("--curve-data")}) {
        for (const auto& [kind, setup, code, check, left] : kinds) {
            QTest::newRow(qPrintable(option + u' ' + kind))
                << option << setup << code.toInt() << check << left;
        }
    }
}

// The name's extension picks the format the option is given: t.svg for the chart, t.csv for the
// curve data. stderr goes to a file named err, which checks can print.
void ExitStatusTest::outputTargets() {
    QFETCH(QString, option);
    QFETCH(QString, setup);
    QFETCH(int, code);
    QFETCH(QString, check);
    QFETCH(QString, left);
    const QString name =
        option == QStringLiteral("--plot") ? QStringLiteral("t.svg") : QStringLiteral("t.csv");
    const Run result =
        runInBash(QStringLiteral("folder=$(mktemp -d) && cd \"$folder\" && T=%1 && { %2; } && "
                                 "\"$CLI\" --pfa 1 --pd 90 %3 $T >/dev/null 2>err; echo $?; %4; "
                                 "cd / && rm -rf \"$folder\"")
                      .arg(name, setup, option, check));
    // SKIP comes from a setup that could not make its target as this user.
    if (result.out.startsWith("SKIP")) {
        QSKIP("not possible as this user (mknod needs root; root may write a read-only file)");
    }
    // The status line is put in front of left. mid(1) drops left's own "^" so the whole pattern
    // still anchors at the start.
    QVERIFY2(QRegularExpression(QStringLiteral("^%1\\n").arg(code) + left.mid(1),
                                QRegularExpression::DotMatchesEverythingOption)
                 .match(QString::fromUtf8(result.out))
                 .hasMatch(),
             result.out.constData());
}

// An output named as one of the run's own streams is written into that
// stream after what the run wrote there, never put in the place of the
// file behind it. Each row: the output's name, how the stream reaches
// "log" (which holds "old" before the run), and the files whose bytes
// "log" must hold after it, in order: old (the old lines), out and err
// (the run's own stdout and stderr alone), data (the output alone).
void ExitStatusTest::ownStreams_data() {
    // command is the run with its redirections. expected lists, in order, the files whose joined
    // bytes log must equal.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("expected");

    const QString batch = QStringLiteral("\"$CLI\" --batch b.csv");
    // name labels the row, shell is the redirection put after the command, and before is the file
    // list for what log keeps from before.
    struct Redirect {
        const char* name;
        const char* shell;
        const char* before;  // what log holds before the run's own bytes
    };
    // ">" empties log before the run, so nothing old is left. ">>" keeps it, so the expected list
    // starts with "old".
    const Redirect outputs[] = {{"> log", "> log 2>/dev/null", ""},
                                {">> log", ">> log 2>/dev/null", "old "},
                                {"pipe", "2>/dev/null | cat > log", ""}};
    const Redirect errors[] = {{"2> log", "2> log >/dev/null", ""},
                               {"2>> log", "2>> log >/dev/null", "old "},
                               {"pipe", "2>&1 >/dev/null | cat > log", ""}};
    // Each stdout name is tried with each way of sending stdout to log, for both outputs.
    for (const char* option : {"--curve-data", "--plot"}) {
        for (const char* path :
             {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1", "out.link", "log"}) {
            for (const Redirect& redirect : outputs) {
                // With a pipe, log is written by cat, so --plot log names the file itself, not the
                // program's stream.
                if (QByteArray(path) == "log" && QByteArray(redirect.name) == "pipe") {
                    continue;  // log is then a file of its own, replaced as any
                }
                // The program's stdout comes first, then the output. The file that holds the
                // output alone is named after the option, e.g. "--curve-data".
                QTest::newRow(
                    qPrintable(QStringLiteral("%1 %2 %3").arg(option, path, redirect.name)))
                    << QStringLiteral("%1 %2 %3 %4").arg(batch, option, path, redirect.shell)
                    << QStringLiteral("%1out %2").arg(redirect.before, option);
            }
        }
        // The same for names that reach stderr: log must hold the program's stderr and then the
        // output.
        for (const char* path : {"/dev/stderr", "/dev/fd/2", "err.link"}) {
            for (const Redirect& redirect : errors) {
                QTest::newRow(
                    qPrintable(QStringLiteral("%1 %2 %3").arg(option, path, redirect.name)))
                    << QStringLiteral("%1 %2 %3 %4").arg(batch, option, path, redirect.shell)
                    << QStringLiteral("%1err %2").arg(redirect.before, option);
            }
        }
    }
    // A descriptor the shell opened for the run, to append to.
    QTest::newRow("--curve-data fd3.link 3>> log")
        << batch + QStringLiteral(" --curve-data fd3.link 3>> log >/dev/null 2>&1")
        << QStringLiteral("old --curve-data");
    // The design's chart through a link to its own answer's stream.
    QTest::newRow("design --plot out.link >> log")
        << QStringLiteral(
               "\"$CLI\" design --pfa 1e-4 --pd 90 --pulses 10 --model 1 --plot "
               "out.link >> log")
        << QStringLiteral("old design design.svg");
}

// Each piece is first made alone into its own file (out, err, c.csv, p.svg, design). The copies
// named --curve-data and --plot let an option's name in expected stand for its output's bytes.
void ExitStatusTest::ownStreams() {
    QFETCH(QString, command);
    QFETCH(QString, expected);
    // The parts, each made alone: the batch has a refused row, so its
    // stderr says something too.
    const QString parts = QStringLiteral(
        "printf 'pfa,pd\\n1,90\\n60,\\n' > b.csv && printf 'old\\n' > old && cp old log && "
        "ln -s /dev/stdout out.link && ln -s /dev/stderr err.link && ln -s /dev/fd/3 fd3.link && "
        "{ \"$CLI\" --batch b.csv --curve-data c.csv --plot p.svg > out 2> err; "
        "cp c.csv ./--curve-data && cp p.svg ./--plot; "
        "\"$CLI\" design --pfa 1e-4 --pd 90 --pulses 10 --model 1 --plot design.svg > design; }");
    // PIPESTATUS[0] is the program's status, in the pipe rows and the others alike. "cat --" keeps
    // names that start with "--" from being read as options.
    const Run result = runInBash(
        QStringLiteral("folder=$(mktemp -d) && cd \"$folder\" && %1 && { %2; "
                       "echo ${PIPESTATUS[0]}; "
                       "cat -- %3 | cmp - log && echo same; cd / && rm -rf \"$folder\"; }")
            .arg(parts, command, expected));
    // The batch has a refused row and ends with 1; the design run ends with 0. "same" shows that
    // log matched the expected bytes exactly.
    QCOMPARE(QString::fromUtf8(result.out),
             QStringLiteral("%1\nsame\n").arg(command.contains(u"design") ? 0 : 1));
}

// A shared sticky folder, as /tmp: a link planted there by another user is
// not followed, and another user's file there is not replaced, whoever
// runs (root too); the user's own link is. Another user's link needs root
// to make (lchown), so the rows are skipped otherwise.
void ExitStatusTest::sharedFolder_data() {
    // The columns are the setup, the status, a pattern for stderr, a pattern for the files checked
    // after the run, and the name given to --plot.
    QTest::addColumn<QString>("setup");  // in the shared folder "s", the victim in "v"
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("err");
    QTest::addColumn<QString>("left");  // v/victim.svg, then s/out.svg unless a link or FIFO
    QTest::addColumn<QString>("target");

    // The refusal for any link that another user planted in the shared folder on the way to the
    // target.
    const QString refusedLink = QStringLiteral(
        "^roccalc-cli: --plot \"s/out\\.svg\": not written, any old file is "
        "left as it was: it is a link that another user made in a shared "
        "folder, which is not followed\n$");
    const QString out = QStringLiteral("s/out.svg");
    // Each refused row must leave v/victim.svg holding only "secret". A row where another user's
    // file was kept also shows "theirs".
    QTest::newRow("another user's link to root's file")
        << "ln -s ../v/victim.svg s/out.svg && chown -h nobody s/out.svg" << 3 << refusedLink
        << "^secret\n$" << out;
    QTest::newRow("another user's link inside a chain")
        << "ln -s ../v/victim.svg s/hop.svg && chown -h nobody s/hop.svg && ln -s hop.svg "
           "s/out.svg"
        << 3 << refusedLink << "^secret\n$" << out;
    QTest::newRow("another user's link to a folder, on the way")
        << "ln -s ../v s/dlink && chown -h nobody s/dlink" << 3
        << "^roccalc-cli: --plot \"s/dlink/victim\\.svg\": not written, any old file is left "
           "as it was: it is a link that another user made in a shared folder, which is not "
           "followed\n$"
        << "^secret\n$" << QStringLiteral("s/dlink/victim.svg");
    QTest::newRow("another user's link to a folder, a new file behind it")
        << "ln -s ../v s/dlink && chown -h nobody s/dlink && ln -s dlink/new.svg s/out.svg" << 3
        << refusedLink << "^secret\n$" << out;
    QTest::newRow("another user's file")
        << "printf 'theirs\\n' > s/out.svg && chown nobody s/out.svg" << 3
        << "^roccalc-cli: --plot \"s/out\\.svg\": not written, any old file is left as it "
           "was: it belongs to another user in a shared folder, and is not replaced\n$"
        << "^secret\ntheirs\n$" << out;
    QTest::newRow("another user's FIFO, no reader: refused, not waited on")
        << "mkfifo s/out.svg && chown nobody s/out.svg" << 3
        << "^roccalc-cli: --plot \"s/out\\.svg\": not written, any old file is left as it "
           "was: it is a FIFO that belongs to another user in a shared folder, and is not "
           "written into\n$"
        << "^secret\n$" << out;
    // One's own link is followed, so the victim file is written over by the chart and ends with
    // </svg>.
    QTest::newRow("one's own link is followed") << "ln -s ../v/victim.svg s/out.svg" << 0 << "^$"
                                                << "</svg>\n$" << out;
    // One's own link to a folder is followed, and new.svg is made in v, so "made" is printed.
    QTest::newRow("one's own link to a folder is followed")
        << "ln -s ../v s/dlink" << 0 << "^$"
        << "^secret\nmade\n$" << QStringLiteral("s/dlink/new.svg");
}

// The run is skipped unless it is root and the user nobody exists. s is made world-writable with
// the sticky bit, as /tmp is. A file only root can read is put in v.
void ExitStatusTest::sharedFolder() {
    QFETCH(QString, setup);
    QFETCH(int, code);
    QFETCH(QString, err);
    QFETCH(QString, left);
    QFETCH(QString, target);
    // The check prints the status and stderr, a "==" line, the victim file, then s/out.svg when it
    // is neither a link nor a FIFO, and "made" when v/new.svg exists.
    const Run result = runInBash(
        QStringLiteral("[ \"$(id -u)\" = 0 ] && id nobody >/dev/null 2>&1 || { echo SKIP; exit; }; "
                       "folder=$(mktemp -d) && cd \"$folder\" && mkdir -m 1777 s && mkdir v && "
                       "printf 'secret\\n' > v/victim.svg && chmod 600 v/victim.svg && { %1; } && "
                       "\"$CLI\" --pfa 1 --plot %2 >/dev/null 2>err; echo $?; cat err; "
                       "echo ==; cat v/victim.svg; [ -L s/out.svg ] || [ -p s/out.svg ] || "
                       "cat s/out.svg; [ -e v/new.svg ] && echo made; cd / && rm -rf \"$folder\"")
            .arg(setup, target));
    if (result.out.startsWith("SKIP")) {
        QSKIP("another user's link or file needs root to make (chown), and the user nobody");
    }
    const QString got = QString::fromUtf8(result.out);
    // The "==" line splits what was said from what was left on disk.
    const qsizetype split = got.indexOf(QStringLiteral("\n==\n"));
    QVERIFY2(split > 0, qPrintable(got.left(600)));
    // Keeps the newline that ends the last stderr line, so the stderr patterns that end in "\n$"
    // still match.
    const QString head = got.left(split + 1);
    const QString status = head.section(u'\n', 0, 0);
    const QString said = head.section(u'\n', 1);
    QCOMPARE(status.toInt(), code);
    QVERIFY2(QRegularExpression(err).match(said).hasMatch(), qPrintable(said));
    // split + 4 skips the four characters "\n==\n" and starts at the files' contents.
    QVERIFY2(QRegularExpression(left, QRegularExpression::DotMatchesEverythingOption)
                 .match(got.mid(split + 4))
                 .hasMatch(),
             qPrintable(got.mid(split + 4).left(200)));
}

// Runs the tests without a GUI application object, so no display is needed.
QTEST_GUILESS_MAIN(ExitStatusTest)
#include "exit_status_test.moc"
