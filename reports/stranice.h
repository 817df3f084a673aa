#pragma once
// Page arithmetic of a report: how many pages a number of rows needs and which rows each
// page shows. Plain functions of the definition's numbers, so that the drawing code only
// consumes their result and the rules are tested by tables of cases.

#include <cstddef>
#include <vector>

namespace velmora::reports {

// The numbers of a definition that decide the paging.
struct Stranicenje {
    int detRps = 40;             // det_rps
    int detRpsMax = 0;           // det_rps_max
    bool svakaStrH = false;      // svakastrh "da"
    bool svakaStrF = false;      // svakastrf "da"
    double razmakD = 0.2;        // razmakd
    double dioStrD = 3;          // diostrd
};

// Rows per page: det_rps when the footer prints on every page, otherwise the larger of the two.
int redovaPoStrani(const Stranicenje& s);
// Rows that pages without a header gain, since their rows start at 0.2 inch. The quotient is
// floored as computed in binary floating point (3 and 0.2 give 13, not 14).
int dodatnihRedova(const Stranicenje& s);
// Pages for n rows; 0 or less means there is nothing to print.
int brojStrana(long long n, const Stranicenje& s);

struct RedoviStrane {
    std::size_t od = 0;       // first row (from 0)
    std::size_t broj = 0;     // rows on the page
    bool nastavak = false;    // the page continues a group begun on an earlier page
};

// The rows of page p (from 1) of a report of n rows without group pages; the last page may
// hold fewer rows, or none when it exists only for the footer.
RedoviStrane redoviStrane(int p, long long n, const Stranicenje& s);

// One page per group of equal values (groups of the given sizes, in order); a group longer
// than the larger of det_rps and det_rps_max continues on following pages.
std::vector<RedoviStrane> grupneStrane(const std::vector<long long>& velicineGrupa, const Stranicenje& s);

} // namespace velmora::reports
