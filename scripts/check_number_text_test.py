#!/usr/bin/env python3
"""Cases of scripts/check-number-text.py: what it refuses and what it lets pass."""
import importlib.util
import pathlib
import unittest

spec = importlib.util.spec_from_file_location(
    "check_number_text", pathlib.Path(__file__).resolve().parent / "check-number-text.py"
)
check = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check)


class Refused(unittest.TestCase):
    CASES = {
        "stod": "double v = std::stod(text);",
        "stof without std": "float f = stof(t);",
        "atof": "double v = atof(s.c_str());",
        "strtod": "double v = std::strtod(p, &end);",
        "fixed format": 'std::snprintf(t, sizeof t, "%.2f", v);',
        "width and long double": 'printf("%12.4Lf", v);',
        "exponent": 'fmt("%e", v);',
        "general in a longer text": 'snprintf(b, n, "iznos %g KM", v);',
    }

    def test_each_offender_is_named_with_its_line(self):
        for name, line in self.CASES.items():
            with self.subTest(name):
                faults = check.faults_in("books/x.cpp", "int a;\n" + line + "\n")
                self.assertEqual(len(faults), 1, faults)
                self.assertTrue(faults[0].startswith("books/x.cpp:2:"), faults)


class Passed(unittest.TestCase):
    CASES = {
        "integer formats": 'snprintf(b, n, "%5d/%2d %s", a, b, c);',
        "from_chars": "std::from_chars(a, b, v);",
        "stoi of checked digits": "int m = std::stoi(t);",
        "pdf end mark": 'out += "%%EOF";',
        "comment": "// std::stod and \"%.2f\" depend on the locale",
        "block comment": "/* printf(\"%f\") */ int a;",
        "name that only ends so": "double v = mystod(x); int atoffset = 1;",
        "server date format": "\"date_format(d.datum,'%d.%m.%Y')\"",
    }

    def test_nothing_is_reported(self):
        for name, line in self.CASES.items():
            with self.subTest(name):
                self.assertEqual(check.faults_in("books/x.cpp", line + "\n"), [])

    def test_the_allowed_formatter_may_hold_formats(self):
        self.assertEqual(check.faults_in("reports/format_vrijednosti.cpp", 'f("%7.2f");\n'), [])


if __name__ == "__main__":
    unittest.main()
