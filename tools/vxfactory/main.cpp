// vxfactory: builds the factory tables from the recipes and writes them as a C++ source file.
//   vxfactory <output.cpp>        write the tables
//   vxfactory --list              print every bank's programs, performances and sequences
//   vxfactory --roles             print the wave each wave role resolves to
//   vxfactory --help              print the usage
#include <cstdio>
#include <exception>
#include <string>

#include "content/factory/FactoryBuilder.h"
#include "content/factory/FactorySourceWriter.h"
#include "content/factory/FactoryWaveRoles.h"

namespace {
// Printed to stdout for help and to stderr for a wrong argument count.
const char kUsage[] = "usage: vxfactory <output.cpp> | --list | --roles\n";
}  // namespace

int main(int argc, char** argv) {
    // Any count but exactly one argument is a usage error with status 2, so the help check below
    // only sees a single argument.
    if (argc != 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // Any std::exception thrown while resolving roles, building the recipes or tables, or writing
    // the file ends the run with its message and status 1.
    try {
        // --roles returns before any recipe or table is built.
        if (std::string(argv[1]) == "--roles") {
            for (const std::string& role : vx::factory::WaveRoleNames()) {
                const vx::factory::ResolvedWave w = vx::factory::ResolveWaveRole(role);
                std::printf("%-10s group %d wave %3d %s\n", role.c_str(), w.group, w.wave,
                            vx::factory::CatalogueWaveName(w.group, w.wave).c_str());
            }
            return 0;
        }
        const std::vector<vx::factory::BankRecipe> banks = vx::factory::FactoryRecipes();
        // The tables are built before the --list check, so --list also runs the full build and
        // fails on its exceptions, even though it prints only from the recipes.
        const vx::factory::FactoryTables tables = vx::factory::BuildFactoryTables(banks);
        if (std::string(argv[1]) == "--list") {
            for (size_t b = 0; b < banks.size(); ++b) {
                std::printf("bank %zu (%s)\n", b, banks[b].theme.c_str());
                for (size_t p = 0; p < banks[b].programs.size(); ++p)
                    std::printf("  program %2zu %s\n", p, banks[b].programs[p].name.c_str());
                for (size_t p = 0; p < banks[b].performances.size(); ++p)
                    std::printf("  performance %2zu %s\n", p, banks[b].performances[p].name.c_str());
                for (size_t s = 0; s < banks[b].sequences.size(); ++s)
                    std::printf("  sequence %2zu %s (%zu steps)\n", s, banks[b].sequences[s].name.c_str(),
                                banks[b].sequences[s].steps.size());
            }
            return 0;
        }
        // Any other single argument, even one starting with a dash, is taken as the output path.
        if (!vx::factory::WriteFactorySource(tables, argv[1])) {
            std::fprintf(stderr, "vxfactory: cannot write %s\n", argv[1]);
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vxfactory: %s\n", e.what());
        return 1;
    }
    return 0;
}
