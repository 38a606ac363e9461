"""The mutation campaign's rules on small pieces of code: what each rule
proposes, and what every rule leaves alone (template brackets, compile-time
checks, attributes, preprocessor lines, comments, strings that are not
tables, the bounds of arrays being declared)."""

import os
import sys
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import mutation_rules  # noqa: E402


def described(code, rules=None):
    return [m.describe() for m in mutation_rules.mutants("x.cpp", code, rules)]


def applied(code, rules=None):
    return [m.apply(code) for m in mutation_rules.mutants("x.cpp", code, rules)]


class Rules(unittest.TestCase):
    def test_each_rule_on_the_code_it_fits(self):
        cases = [
            ("comparison-flipped", "bool f(int a, int b) { return a < b; }", ["return a > b;"]),
            ("bound-off-by-one", "bool f(int a, int b) { return a >= b; }", ["return a > b;"]),
            ("constant-by-one", "int f() { return 0x10 + 'a' + 7u; }",
             ["0x11 +", "0xF +", "'b'", "'`'", "8u", "6u"]),
            ("constant-by-one", "double f() { return 0.05; }", ["0.06", "0.04"]),
            ("shift-changed", "int f(int x) { return x >> 4; }", ["x >> 5", "x >> 3"]),
            ("shift-reversed", "int f(int x) { return x << 4; }", ["x >> 4"]),
            ("logic-swapped", "bool f(bool a, bool b) { return a && b; }", ["a || b"]),
            ("table-swapped", "const int t[] = {1, 2, 2};", ["{2, 1, 2}"]),
            ("table-swapped", 'const char* t = "VVVVAAAA";', ['"AAAAVVVV"']),
            ("condition-inverted", "void f(int n) { if (n > 0) g(); }", ["if (!(n > 0))"]),
            ("check-removed", "void f(int n) { if (n > 0) g(); }", ["if (false && (n > 0))"]),
            ("check-removed", "void f(int a, int b) { if (a < 0 || b < 0) g(); }",
             ["if (false && (a < 0 || b < 0))", "if (false || b < 0)", "if (a < 0 || false)"]),
            ("early-return-removed", "int f(int n) { if (n == 0) return 1; return n; }",
             ["if (false && (n == 0)) return 1;"]),
            ("vector-tail-length", "void f() { StoreFirst(dst, n, v); }", ["StoreFirst(dst, (n) + 1, v)",
                                                                          "StoreFirst(dst, (n) - 1, v)"]),
            ("vector-tail-length", "void f() { Store(dst + n - kWidth, v); }", ["n - (kWidth + 1)", "n - (kWidth - 1)"]),
        ]
        for rule, code, wanted in cases:
            got = applied(code, {rule})
            for piece in wanted:
                self.assertTrue(any(piece in g for g in got), f"{rule}: no mutant with [{piece}] in {got}")

    def test_what_no_rule_touches(self):
        cases = [
            "std::vector<std::array<int, 4>> v;",  # template brackets, no spaces around them
            "static_assert(sizeof(int) == 4);",
            "#if X < 3\n#define Y (1 << 2)\n#endif",
            "// if (a < b) return 1;\n/* x == y */",
            'void f() { g("a < b", "Use --help"); }',  # messages and names, not tables
            "[[gnu::aligned(16)]] int a;",
            "__attribute__((target(\"avx2\"))) void f();",
            "template <int N> struct S;",
            "std::uint8_t table[3][64];",  # the bounds of an array being declared
            "enum class Where : std::uint8_t { kA, kB };",  # names, in any order
            'f(s.find_first_not_of("0123456789"));',  # a set of characters, in any order
        ]
        for code in cases:
            self.assertEqual(described(code), [], code)

    def test_every_mutant_changes_the_text_and_only_its_span(self):
        code = "int f(int n) {\n  if (n < 16 && n != 3) return n << 2;\n  return kT[n];\n}\n"
        for m in mutation_rules.mutants("x.cpp", code):
            out = m.apply(code)
            self.assertNotEqual(out, code, m.describe())
            self.assertEqual(out[:m.start], code[:m.start])
            self.assertEqual(out[m.start + len(m.replacement):], code[m.end:])
            self.assertEqual(m.line, code[:m.start].count("\n") + 1)


if __name__ == "__main__":
    unittest.main()
