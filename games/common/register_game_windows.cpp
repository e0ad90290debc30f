/*
 * Walks a constant table of letter and function pairs and hands each pair to the table factory.
 * Six letters reach four builders, because two games reuse the windows of another. The table is a
 * compile-time constant, so including this code registers nothing: a letter has its builder only
 * once RegisterGameWindows has run.
 */
#include "games/common/register_game_windows.h"

#include <array>
#include <utility>

#include "games/badugi/badugi_windows.h"
#include "games/holdem/holdem_windows.h"
#include "games/omaha/omaha_windows.h"
#include "games/stud/stud_windows.h"
#include "table/table_factory.h"

namespace {

// Omaha Hi/Lo (L) shares the Omaha windows, Stud Hi/Lo (T) the Stud ones.
constexpr std::array<std::pair<char, TableWindowBuilder>, 6> kBuilders = {{{'H', &BuildHoldemTableWindow},
                                                                           {'O', &BuildOmahaTableWindow},
                                                                           {'L', &BuildOmahaTableWindow},
                                                                           {'S', &BuildStudTableWindow},
                                                                           {'T', &BuildStudTableWindow},
                                                                           {'B', &BuildBadugiTableWindow}}};

} // namespace

void RegisterGameWindows()
{
    for (const auto& [letter, build] : kBuilders)
        SetTableWindowBuilder(letter, build);
}
