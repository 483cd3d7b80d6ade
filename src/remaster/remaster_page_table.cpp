// Which of the edition's encyclopedia pages stands for each disc page. The disc numbers its pages
// differently from the edition, and some disc pages (a second copy of a chapter) share pages.
#include <array>
#include <cstdlib>

#include "remaster/remaster_page_text.h"

namespace {

// Runs of consecutive disc pages whose edition pages rise with them one for one.
struct PageRun {
    // Both ends are inclusive; `remaster` is the edition page for `first`.
    int first, last, remaster;
};
// Runs must stay in ascending order of disc page without overlap, because the table built from
// them is searched by bisection. The edition pages may repeat or go backwards.
constexpr PageRun kRuns[] = {
    {1, 6, 1}, {8, 14, 8}, {16, 20, 16}, {22, 22, 22}, {24, 28, 24}, {31, 33, 31}, {65, 70, 65}, {72, 78, 72},
    {80, 84, 80}, {86, 86, 86}, {89, 92, 89}, {95, 97, 95}, {129, 155, 129}, {160, 167, 160}, {169, 172, 169},
    {174, 184, 174}, {190, 226, 190}, {229, 294, 229}, {309, 311, 309}, {314, 314, 313}, {316, 322, 315},
    {324, 350, 322}, {351, 351, 442}, {352, 362, 350}, {363, 363, 314}, {364, 364, 314}, {365, 365, 362},
    {366, 366, 362}, {368, 371, 364}, {373, 373, 369}, {375, 397, 371}, {398, 398, 344}, {399, 423, 395},
    {429, 437, 425}, {446, 446, 349}, {447, 448, 443}, {458, 555, 454}, {580, 585, 65}, {587, 593, 72},
    {595, 599, 80}, {601, 601, 86}, {604, 607, 89}, {610, 612, 95}, {644, 663, 640}, {666, 670, 662},
    {672, 677, 668}, {680, 688, 676}, {691, 691, 687}, {693, 693, 689}, {695, 713, 691}, {715, 717, 711},
    {720, 721, 716}, {744, 773, 740}, {778, 797, 774}, {802, 806, 798}, {807, 807, 781}, {808, 808, 804},
    {809, 809, 777}, {810, 810, 780}, {811, 813, 807}, {814, 814, 787}, {815, 815, 783}, {816, 816, 812},
    {817, 817, 791}, {818, 819, 814}, {826, 843, 822}, {850, 854, 846}, {855, 856, 823}, {857, 857, 826},
    {858, 861, 854}, {862, 862, 830}, {863, 866, 859}, {874, 878, 870}, {879, 879, 823}, {880, 880, 829},
    {881, 881, 802}, {882, 884, 878}, {885, 885, 834}, {886, 886, 857}, {887, 890, 883}, {898, 914, 894},
    {922, 933, 918}, {946, 963, 942}, {970, 977, 966}, {978, 978, 763}, {979, 980, 975}, {981, 981, 759},
    {982, 984, 978}, {985, 985, 767}, {986, 987, 982}, {994, 1009, 990},
};

// Worked out at compile time because the array's size needs it.
constexpr std::size_t kPageCount = [] {
    std::size_t n = 0;
    for (const PageRun& r : kRuns) n += static_cast<std::size_t>(r.last - r.first + 1);
    return n;
}();
// Adding or dropping pages in a run must change this number too, or the build stops. A wrong
// edition page isn't caught here.
static_assert(kPageCount == 717);

// Expands each run into one entry per page. In the run 458 to 555 starting at 454, disc page 460
// gets 454 + 460 - 458, which is 456.
constexpr std::array<EncyclopediaPage, kPageCount> kPages = [] {
    std::array<EncyclopediaPage, kPageCount> pages{};
    std::size_t n = 0;
    for (const PageRun& r : kRuns)
        for (int p = r.first; p <= r.last; ++p) pages[n++] = {p, r.remaster + p - r.first};
    return pages;
}();

}  // namespace

// Compares disc pages only, so the key's other field is ignored. Two comparisons give -1, 0 or 1
// without the overflow a subtraction could have.
int compare_page(const void* key, const void* entry) {
    const int a = static_cast<const EncyclopediaPage*>(key)->page;
    const int b = static_cast<const EncyclopediaPage*>(entry)->page;
    return (a > b) - (a < b);
}

int sov_remaster_page_count(void) { return static_cast<int>(kPages.size()); }

// Returns 0 for a disc page in no run, such as 7. That can't be mistaken for a result, since the
// lowest edition page in the table is 1.
int sov_remaster_page_number(int disc_page) {
    const EncyclopediaPage key{disc_page, 0};
    const void* row = std::bsearch(&key, kPages.data(), kPages.size(), sizeof(EncyclopediaPage), compare_page);
    return row != nullptr ? static_cast<const EncyclopediaPage*>(row)->remaster : 0;
}
