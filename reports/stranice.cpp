/*
 * Page counts and row slices both build on redovaPoStrani and dodatnihRedova, so one Stranicenje
 * gives brojStrana and redoviStrane matching pages, while grupneStrane pages by groups instead.
 */
#include "reports/stranice.h"

#include <algorithm>
#include <cmath>

namespace velmora::reports {

int redovaPoStrani(const Stranicenje& s) {
    return s.svakaStrF ? s.detRps : std::max(s.detRpsMax, s.detRps);
}

int dodatnihRedova(const Stranicenje& s) {
    if (s.svakaStrH || s.razmakD == 0) return 0;
    return static_cast<int>(std::floor((s.dioStrD - 0.2) / s.razmakD));
}

int brojStrana(long long n, const Stranicenje& s) {
    const long long a = redovaPoStrani(s);
    const long long e = dodatnihRedova(s);
    const long long r = s.detRps;
    if (n <= 0 || a <= 0) return 0;
    if (e <= 0) {
        long long strana = (n + a - 1) / a;
        const long long ostatak = n % a;
        // An extra rowless page is added when the last page's rows exceed det_rps, or when that
        // page is full while det_rps is below a: a=50, r=40 gives 2 pages for n=45 and 3 for
        // n=100.
        if (r < ostatak || (r < a && ostatak == 0)) ++strana;
        return static_cast<int>(strana);
    }
    // The remainder keeps the sign of n - a, so a report shorter than one page never gains one.
    long long strana = static_cast<long long>(std::ceil(static_cast<double>(n - a) / static_cast<double>(a + e))) + 1;
    if (r + e < (n - a) % (a + e)) ++strana;
    return static_cast<int>(strana);
}

RedoviStrane redoviStrane(int p, long long n, const Stranicenje& s) {
    const long long a = redovaPoStrani(s);
    const long long e = dodatnihRedova(s);
    long long od = 0, broj = a;
    if (e <= 0) {
        od = static_cast<long long>(p - 1) * a;
    } else if (p >= 2) {
        // Page 1 holds a rows and each later page a+e: a=40, e=13 starts page 3 at row 93.
        od = static_cast<long long>(p - 2) * (a + e) + a;
        broj = a + e;
    }
    od = std::clamp(od, 0LL, std::max(n, 0LL));
    broj = std::clamp(broj, 0LL, std::max(n, 0LL) - od);
    return {static_cast<std::size_t>(od), static_cast<std::size_t>(broj), false};
}

std::vector<RedoviStrane> grupneStrane(const std::vector<long long>& velicineGrupa, const Stranicenje& s) {
    const long long b = std::max(s.detRpsMax, s.detRps);
    std::vector<RedoviStrane> strane;
    std::size_t od = 0;
    auto dodaj = [&](long long broj, bool nastavak) {
        strane.push_back({od, static_cast<std::size_t>(broj), nastavak});
        od += static_cast<std::size_t>(broj);
    };
    for (long long c : velicineGrupa) {
        bool podijeljena = false;
        // With b=40 a group of 95 becomes 40, 40 and 15 rows, the last two marked as
        // continuations; b of 0 or less never splits a group.
        while (b > 0 && c > b) {
            dodaj(b, podijeljena);
            podijeljena = true;
            c -= b;
        }
        dodaj(c, podijeljena);
    }
    return strane;
}

} // namespace velmora::reports
