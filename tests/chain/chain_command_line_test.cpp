// The chain's figures of large windows as `roccalc-cli design` gives them,
// one design as JSON and a batch of them: the same numbers as the engine,
// and where no S/N is reached a refusal, never a NaN or an infinity.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli/design_command.h"
#include "runs/exit_status.h"

namespace roccalc::cli {
namespace {

struct Answer {
    int status;
    std::string out;
};

Answer runDesign(std::vector<std::string_view> arguments) {
    arguments.insert(arguments.begin(), {"--lang", "en"});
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

// The value of a key of the one JSON object, as written.
std::string valueOf(const std::string& json, const std::string& key) {
    const std::size_t at = json.find("\"" + key + "\":");
    if (at == std::string::npos) {
        return "absent";
    }
    const std::size_t from = at + key.size() + 3;
    return json.substr(from, json.find_first_of(",}", from) - from);
}

std::vector<std::string> cellsOf(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    for (std::string cell; std::getline(in, cell, ',');) {
        cells.push_back(cell);
    }
    return cells;
}

// A NaN or an infinity written where a value goes, in any of the forms.
bool saysNoNumber(const std::string& text) {
    static const std::regex kNoNumber("[=:,] *-?(nan|inf)", std::regex::icase);
    return std::regex_search(text, kNoNumber);
}

// The engine's figures, computed apart from it (tests/chain/cfar_test.cpp):
// p(FA) 10⁻⁴ %, p(D) 90 %.
struct Figure {
    std::vector<std::string_view> flags;
    const char* batchRow;  // the same design as a batch row
    double alpha;
    double snrDb;
    double lossDb;
};

const Figure kFigures[] = {
    {{"--model", "2", "--pulses", "1000", "--cfar", "ca", "--cells", "16"},
     "1e-4,90,1000,2,ca,16,",
     1.16324630175024,
     -6.7046412619786,
     0.152579900845288},
    {{"--model", "1", "--pulses", "1000", "--cfar", "ca", "--cells", "16"},
     "1e-4,90,1000,1,ca,16,",
     1.163246301750236,
     1.916161992477273,
     0.1525279312697478},
    {{"--model", "2", "--pulses", "1000", "--cfar", "ca", "--cells", "1024"},
     "1e-4,90,1000,2,ca,1024,",
     1.15766752585135,
     -6.854767577236929,
     0.002453585586956763},
    {{"--model", "1", "--cfar", "os", "--cells", "1024", "--rank", "512"},
     "1e-4,90,1,1,os,1024,512",
     20.228075499019,
     21.2047126355533,
     0.0610694336374161},
    {{"--model", "2", "--pulses", "10000", "--cfar", "go", "--cells", "2"},
     "1e-4,90,10000,2,go,2,",
     1.05610317539795,
     -10.9739368576329,
     1.1132826467913},
    {{"--model", "2", "--pulses", "10000", "--cfar", "os", "--cells", "4", "--rank", "3"},
     "1e-4,90,10000,2,os,4,3",
     1.05333968806762,
     -11.4022615586496,
     0.6849579457746},
};

TEST(ChainCommandLineTest, DesignGivesTheFiguresOfLargeWindows) {
    for (const Figure& f : kFigures) {
        std::vector<std::string_view> arguments{"--pfa", "1e-4", "--pd", "90", "--json"};
        arguments.insert(arguments.end(), f.flags.begin(), f.flags.end());
        const Answer run = runDesign(arguments);
        SCOPED_TRACE(run.out);
        ASSERT_EQ(run.status, runs::kExitOk);
        EXPECT_NEAR(std::stod(valueOf(run.out, "cfar_alpha")) / f.alpha, 1, 1e-9);
        EXPECT_NEAR(std::stod(valueOf(run.out, "snr_db")), f.snrDb, 1e-6);
        EXPECT_NEAR(std::stod(valueOf(run.out, "cfar_loss_db")), f.lossDb, 1e-6);
    }
}

TEST(ChainCommandLineTest, BatchGivesTheFiguresOfLargeWindows) {
    const std::string path = ::testing::TempDir() + "chain_figures.csv";
    {
        std::ofstream rows(path);
        rows << "pfa,pd,pulses,model,cfar,cells,rank\n";
        for (const Figure& f : kFigures) {
            rows << f.batchRow << '\n';
        }
        // Rank 1 of 64 at p(FA) 10⁻¹²: α is found, the S/N is beyond 60 dB.
        rows << "1e-10,90,1,1,os,64,1\n";
    }
    const Answer run = runDesign({"--batch", path});
    std::remove(path.c_str());
    SCOPED_TRACE(run.out);
    EXPECT_EQ(run.status, runs::kExitRefused);
    EXPECT_FALSE(saysNoNumber(run.out));
    std::stringstream lines(run.out);
    std::string line;
    std::getline(lines, line);
    const std::vector<std::string> header = cellsOf(line);
    auto column = [&](const std::vector<std::string>& cells, std::string_view name) {
        const auto at = std::find(header.begin(), header.end(), name) - header.begin();
        return static_cast<std::size_t>(at) < cells.size() ? cells[static_cast<std::size_t>(at)]
                                                           : std::string("absent");
    };
    for (const Figure& f : kFigures) {
        ASSERT_TRUE(std::getline(lines, line));
        const std::vector<std::string> cells = cellsOf(line);
        SCOPED_TRACE(line);
        EXPECT_EQ(cells.back(), "ok");
        EXPECT_NEAR(std::stod(column(cells, "cfar_alpha")) / f.alpha, 1, 1e-9);
        EXPECT_NEAR(std::stod(column(cells, "chain_snr_db")), f.snrDb, 1e-6);
        EXPECT_NEAR(std::stod(column(cells, "cfar_loss_db")), f.lossDb, 1e-6);
    }
    ASSERT_TRUE(std::getline(lines, line));
    const std::vector<std::string> cells = cellsOf(line);
    EXPECT_NEAR(std::stod(column(cells, "cfar_alpha")) / 6.4e13, 1, 1e-9);
    EXPECT_EQ(column(cells, "chain_snr_db"), "");
    EXPECT_EQ(cells.back().rfind("no-result: ", 0), 0u) << cells.back();
}

// Rank 1 of 64 at p(FA) 10⁻¹² once started the S/N search from the
// multiplier's guess; now α is n/p(FA) − n and the S/N, 129.5 dB, is
// refused in words on every form of the answer.
TEST(ChainCommandLineTest, OrderedStatisticOfRankOneIsRefusedInWords) {
    const std::vector<std::string_view> design{"--pfa",  "1e-10", "--pd",    "90", "--model", "1",
                                               "--cfar", "os",    "--cells", "64", "--rank",  "1"};
    const Answer text = runDesign(design);
    EXPECT_EQ(text.status, runs::kExitRefused);
    EXPECT_FALSE(saysNoNumber(text.out)) << text.out;
    EXPECT_EQ(text.out.find("S/N per pulse"), std::string::npos) << text.out;
    std::vector<std::string_view> asJson = design;
    asJson.push_back("--json");
    const Answer json = runDesign(asJson);
    EXPECT_EQ(json.status, runs::kExitRefused);
    EXPECT_FALSE(saysNoNumber(json.out)) << json.out;
    EXPECT_EQ(valueOf(json.out, "snr_db"), "null");
    EXPECT_EQ(valueOf(json.out, "cfar_loss_db"), "null");
    EXPECT_NEAR(std::stod(valueOf(json.out, "cfar_alpha")) / 6.4e13, 1, 1e-9);
}

}  // namespace
}  // namespace roccalc::cli
