// design's inverse questions checked from the other side: the p(D) the
// forward engine gives at the p(FA) or the N found, and a closed form.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/design_command.h"
#include "design/detection_probability.h"
#include "runs/exit_status.h"

namespace roccalc::cli {
namespace {

using design::Model;

// Holds what one run of the design command gave: the status it returned and all the text it wrote
// to its output.
struct Answer {
    int status;
    std::string out;
};

// Puts "--lang en --json" in front of the caller's arguments so each answer is English JSON that
// number() can search. It writes into an unnamed temporary file and flushes before ftell, so the
// size read back counts every byte written. It then rewinds and reads that many bytes.
Answer runDesign(std::vector<std::string_view> arguments) {
    arguments.insert(arguments.begin(), {"--lang", "en", "--json"});
    std::FILE* file = std::tmpfile();
    runs::Output output(file);
    const int status = runDesignCommand(arguments, output);
    output.flush();
    std::string text(static_cast<std::size_t>(std::ftell(file)), '\0');
    std::rewind(file);
    text.resize(std::fread(text.data(), 1, text.size(), file));
    std::fclose(file);
    return {status, text};
}

// A number of the one JSON object, by key.
double number(const std::string& json, const std::string& key) {
    // The key is matched with its quotes and colon, so "pfa" does not match "pfa_probability". The
    // parse starts key.size() + 3 characters past the match, skipping the two quotes and the
    // colon: for "pulses" that is 9. A missing key fails the test and gives NaN, so every later
    // comparison fails too.
    const std::size_t at = json.find("\"" + key + "\":");
    EXPECT_NE(at, std::string::npos) << key << " in " << json;
    return at == std::string::npos ? NAN : std::stod(json.substr(at + key.size() + 3));
}

// Turns the dB figure into a power ratio before the forward engine sees it: 20 dB gives 100, -5 dB
// gives about 0.316.
double detection(Model model, double falseAlarm, double snrDb, int pulses) {
    return design::detectionProbability(model, falseAlarm, std::pow(10.0, snrDb / 10), pulses);
}

// One case: the strings given on the command line, the model value the forward check uses for the
// same model, and a p(D) in percent.
struct FalseAlarmCase {
    const char* model;
    Model as;
    const char* snrDb;
    const char* pd;
    const char* pulses;
};

// For each case the inverse p(FA) is read as a fraction, the "pfa" key must be the same value in
// percent, and the forward engine run at that p(FA) must give back the asked p(D) to within 1e-9.
TEST(DesignSolveTest, FalseAlarmFoundGivesThePdAsked) {
    for (const FalseAlarmCase& c : {FalseAlarmCase{"1", Model::Swerling1, "20", "90", "1"},
                                    FalseAlarmCase{"0", Model::Swerling0, "5", "80", "10"},
                                    FalseAlarmCase{"3", Model::Swerling3, "8", "95", "4"},
                                    FalseAlarmCase{"coherent", Model::Coherent, "10", "90", "2"}}) {
        SCOPED_TRACE(c.model);
        const Answer run = runDesign({"--solve", "pfa", "--model", c.model, "--snr-db", c.snrDb,
                                      "--pd", c.pd, "--pulses", c.pulses});
        ASSERT_EQ(run.status, runs::kExitOk);
        const double pfa = number(run.out, "pfa_probability");
        EXPECT_DOUBLE_EQ(number(run.out, "pfa"), 100 * pfa);
        EXPECT_NEAR(detection(c.as, pfa, std::stod(c.snrDb), std::stoi(c.pulses)),
                    std::stod(c.pd) / 100, 1e-9);
    }
}

// At 20 dB, S/N is 100, so p(FA) = 0.9^101, about 2.4e-5. The check divides by that value and
// compares with 1, a relative test, because an absolute 1e-9 would say little about so small a
// number.
TEST(DesignSolveTest, FalseAlarmOfSwerlingOneMatchesItsClosedForm) {
    // One pulse of Swerling I: p(D) = p(FA)^(1/(1 + S/N)).
    const Answer run =
        runDesign({"--solve", "pfa", "--model", "1", "--snr-db", "20", "--pd", "90"});
    ASSERT_EQ(run.status, runs::kExitOk);
    EXPECT_NEAR(number(run.out, "pfa_probability") / std::pow(0.9, 101.0), 1, 1e-9);
}

// Here pfa is given in percent, as the command takes it; the test turns it into a fraction before
// the forward check.
struct PulsesCase {
    const char* model;
    Model as;
    const char* pfa;
    const char* pd;
    const char* snrDb;
};

// The found N must be the smallest that works: p(D) at N reaches the asked value and p(D) at N - 1
// falls short of it.
TEST(DesignSolveTest, SmallestPulsesReachesThePdAndOneFewerDoesNot) {
    for (const PulsesCase& c : {PulsesCase{"1", Model::Swerling1, "1e-4", "90", "5"},
                                PulsesCase{"0", Model::Swerling0, "1e-6", "50", "-5"},
                                PulsesCase{"4", Model::Swerling4, "0.01", "99", "3"}}) {
        SCOPED_TRACE(c.model);
        const Answer run = runDesign({"--solve", "pulses", "--model", c.model, "--pfa", c.pfa,
                                      "--pd", c.pd, "--snr-db", c.snrDb});
        ASSERT_EQ(run.status, runs::kExitOk);
        const int n = static_cast<int>(number(run.out, "pulses"));
        const double pfa = std::stod(c.pfa) / 100;
        const double snr = std::stod(c.snrDb);
        // N above 1 keeps N - 1 a pulse count the forward engine can be asked about.
        ASSERT_GT(n, 1);
        EXPECT_GE(detection(c.as, pfa, snr, n), std::stod(c.pd) / 100);
        EXPECT_LT(detection(c.as, pfa, snr, n - 1), std::stod(c.pd) / 100);
        // pd_reached is in percent, so it is compared with 100 times the forward fraction.
        EXPECT_DOUBLE_EQ(number(run.out, "pd_reached"), 100 * detection(c.as, pfa, snr, n));
    }
}

// Eight pulses added coherently give each look a gain of 10·log10(8), about 9.03 dB, on top of the
// per-pulse S/N. The --pfa 1e-4 is in percent, so the forward check uses the fraction 1e-6, with 6
// looks.
TEST(DesignSolveTest, CoherentPulsesGiveThePdAtTheirLooksSnr) {
    const Answer run = runDesign(
        {"--coherent-pulses", "8", "--model", "2", "--pfa", "1e-4", "--pd", "90", "--pulses", "6"});
    ASSERT_EQ(run.status, runs::kExitOk);
    const double snrDb = number(run.out, "snr_db");
    EXPECT_NEAR(detection(Model::Swerling2, 1e-6, snrDb + 10 * std::log10(8.0), 6), 0.9, 1e-9);
    EXPECT_DOUBLE_EQ(number(run.out, "coherent_gain_db"), 10 * std::log10(8.0));
}

// Each request has no answer: an S/N far too low for the asked p(D). Each must end with the
// refused status and leave stdout empty, with no partial JSON.
TEST(DesignSolveTest, NoneFoundIsRefusedWithNothingWritten) {
    for (const std::vector<std::string_view>& arguments :
         {std::vector<std::string_view>{"--solve", "pfa", "--snr-db", "-30", "--pd", "90"},
          std::vector<std::string_view>{"--solve", "pulses", "--pfa", "1e-10", "--pd", "99.9",
                                        "--snr-db", "-35", "--model", "1"}}) {
        const Answer run = runDesign(arguments);
        EXPECT_EQ(run.status, runs::kExitRefused);
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
}  // namespace roccalc::cli
