"""The mutation rules of tools/mutation-campaign: C++ source text in, a list
of mutants out, each one small fault a developer could make on one line.

The source is cut into tokens (comments, string and character literals,
numbers, names, punctuators; preprocessor lines are left whole and never
mutated). A rule looks at the tokens and proposes replacements of a span of
the text. Operators are mutated only where they stand as binary operators,
with white space on both sides, as the code's format writes them, so that
the < and > of template arguments and includes are left alone.
"""

import re
from dataclasses import dataclass

PUNCTUATORS = sorted(
    """<<= >>= <=> ... -> ++ -- << >> <= >= == != && || += -= *= /= %= &= |= ^= ::
    ## # { } [ ] ( ) ; : ? , . + - * / % ^ & | ~ ! = < >""".split(),
    key=len, reverse=True)

TOKEN = re.compile(
    r"""(?P<space>\s+)
      | (?P<comment>//[^\n]*|/\*.*?\*/)
      | (?P<string>(?:u8|[uUL])?R"(?P<delim>[^()\\\s]{0,16})\(.*?\)(?P=delim)"
                  |(?:u8|[uUL])?"(?:[^"\\\n]|\\.)*")
      | (?P<char>(?:u8|[uUL])?'(?:[^'\\\n]|\\.)+')
      | (?P<number>\.?\d(?:[\w.']|[eEpP][+-])*)
      | (?P<name>[A-Za-z_]\w*)
      | (?P<punct>""" + "|".join(re.escape(p) for p in PUNCTUATORS) + r""")
      | (?P<other>.)""",
    re.VERBOSE | re.DOTALL)


@dataclass
class Token:
    kind: str
    text: str
    start: int
    end: int
    line: int
    spaced: bool = False  # white space before and after it


@dataclass
class Mutant:
    path: str
    line: int
    rule: str
    start: int
    end: int
    replacement: str
    original: str
    equivalent: object = None  # the entry of the list of equivalent mutants naming it

    def describe(self):
        def short(s):
            s = " ".join(s.split())
            return s if len(s) <= 60 else s[:57] + "..."
        return f"{self.rule}: [{short(self.original)}] -> [{short(self.replacement)}]"

    def apply(self, text):
        return text[:self.start] + self.replacement + text[self.end:]


def tokens(text):
    """The tokens of text, with preprocessor lines skipped whole."""
    out = []
    line = 1
    pos = 0
    at_line_start = True
    n = len(text)
    while pos < n:
        if at_line_start:
            m = re.match(r"[ \t]*#", text[pos:pos + 200])
            if m:
                # A directive, with its continuation lines.
                end = pos
                while True:
                    nl = text.find("\n", end)
                    if nl < 0:
                        end = n
                        break
                    if text[nl - 1] == "\\":
                        end = nl + 1
                        continue
                    end = nl
                    break
                line += text.count("\n", pos, end)
                pos = end
                continue
        m = TOKEN.match(text, pos)
        kind = m.lastgroup if m.lastgroup != "delim" else "string"
        if m.group("string") is not None:
            kind = "string"
        value = m.group(0)
        if kind == "space":
            if "\n" in value:
                at_line_start = True
        elif kind != "comment":
            at_line_start = False
            out.append(Token(kind, value, pos, m.end(), line))
        elif "\n" in value:
            pass
        line += value.count("\n")
        pos = m.end()
    for i, t in enumerate(out):
        before = t.start > 0 and text[t.start - 1].isspace()
        after = t.end < n and text[t.end].isspace()
        t.spaced = before and after
    return out


def matching(toks, i):
    """The index of the bracket that closes toks[i], or None."""
    pairs = {"(": ")", "[": "]", "{": "}"}
    opener, closer = toks[i].text, pairs[toks[i].text]
    depth = 0
    for j in range(i, len(toks)):
        if toks[j].text == opener:
            depth += 1
        elif toks[j].text == closer:
            depth -= 1
            if depth == 0:
                return j
    return None


def top_level(toks, begin, end, texts):
    """The indexes in [begin, end) of the tokens among texts that stand
    outside any bracket opened in that range."""
    found = []
    depth = 0
    for k in range(begin, end):
        x = toks[k].text
        if x in ("(", "[", "{"):
            depth += 1
        elif x in (")", "]", "}"):
            depth -= 1
        elif depth == 0 and x in texts:
            found.append(k)
    return found


FLIPPED = {"<": ">", ">": "<", "<=": ">=", ">=": "<=", "==": "!=", "!=": "=="}
OFF_BY_ONE = {"<": "<=", "<=": "<", ">": ">=", ">=": ">"}
LOGIC = {"&&": "||", "||": "&&"}
SHIFTS = {"<<": ">>", ">>": "<<", "<<=": ">>=", ">>=": "<<="}
JUMPS = {"return", "break", "continue", "goto"}
TAIL_CALL = re.compile(r"\w*First$")
CHARACTER_SETS = {"find_first_of", "find_first_not_of", "find_last_of", "find_last_not_of", "strspn", "strcspn",
                  "strpbrk"}
WIDTH = re.compile(r"k\w*Width$")


def integer_value(text):
    m = re.fullmatch(r"(0[xX][0-9a-fA-F']+|[1-9][0-9']*|0)([uUlLzZ]*)", text)
    if not m:
        return None
    digits, suffix = m.group(1).replace("'", ""), m.group(2)
    return int(digits, 0), digits[:2].lower() == "0x", suffix


def changed_float(text, delta):
    """text, a decimal floating literal, with its last digit changed by delta."""
    m = re.fullmatch(r"(\d*\.\d*|\d+)([eE][+-]?\d+)?([fFlL]?)", text)
    if not m or "." not in m.group(1) and not m.group(2):
        return None
    mantissa = m.group(1)
    k = max(i for i, c in enumerate(mantissa) if c.isdigit())
    d = int(mantissa[k]) + delta
    if not 0 <= d <= 9:
        return None
    return mantissa[:k] + str(d) + mantissa[k + 1:] + (m.group(2) or "") + m.group(3)


def constant_mutants(t):
    value = integer_value(t.text)
    if value is not None:
        v, is_hex, suffix = value
        for w in (v + 1, v - 1):
            if w < 0:
                continue
            yield (f"0x{w:X}" if is_hex else str(w)) + suffix
        return
    for delta in (1, -1):
        f = changed_float(t.text, delta)
        if f:
            yield f


def char_mutants(t):
    m = re.fullmatch(r"'([ -~])'", t.text)
    if not m or m.group(1) in "\\'":
        return
    c = ord(m.group(1))
    for w in (c + 1, c - 1):
        if 0x20 <= w <= 0x7E and chr(w) not in "\\'":
            yield f"'{chr(w)}'"


def string_table_mutants(t):
    """A table held in a string (capitals, digits, signs: not a name, which
    has lower case): two neighbouring runs of equal characters swapped, as
    when two rows or families change places."""
    m = re.fullmatch(r'"([A-Z0-9*?=.-]{4,})"', t.text)
    if not m:
        return
    s = m.group(1)
    runs = [r.group(0) for r in re.finditer(r"(.)\1*", s)]
    if len(runs) < 2:
        return
    pos = 0
    for k in range(len(runs) - 1):
        a, b = runs[k], runs[k + 1]
        yield f'"{s[:pos]}{b}{a}{s[pos + len(a) + len(b):]}"'
        pos += len(a)


def list_swaps(toks, i, j):
    """Neighbouring entries of the brace list toks[i]..toks[j] swapped, when
    they are simple values (literals, names, short expressions on one line)."""
    entries = []
    begin = i + 1
    for k in top_level(toks, i + 1, j, {","}) + [j]:
        if begin < k:
            entries.append((begin, k - 1))
        begin = k + 1
    if len(entries) < 2:
        return
    # Only flat lists of values: each entry a few tokens, no nested braces.
    for a, b in entries:
        if b - a > 4 or any(toks[k].text in "{};" for k in range(a, b + 1)):
            return
    for (a0, a1), (b0, b1) in zip(entries, entries[1:]):
        ta = [toks[k].text for k in range(a0, a1 + 1)]
        tb = [toks[k].text for k in range(b0, b1 + 1)]
        if ta != tb:
            yield toks[a0], toks[a1], toks[b0], toks[b1]


def condition_span(toks, i):
    """For the 'if' or 'while' at toks[i]: the indexes of the parentheses
    around its condition and of the condition's first token, or None where
    the condition is a declaration or the 'if' is 'if constexpr'."""
    k = i + 1
    if k < len(toks) and toks[k].text == "constexpr":
        return None
    if k >= len(toks) or toks[k].text != "(":
        return None
    close = matching(toks, k)
    if close is None or close == k + 1:
        return None
    first = max([k + 1] + [m + 1 for m in top_level(toks, k + 1, close, {";"})])
    # A declaration (if (auto p = f())) holds a plain = at its own level.
    if first >= close or top_level(toks, first, close, {"="}):
        return None
    return k, first, close


# Code the rules leave alone: compile-time checks (a mutant there is the
# check's own fault, not the code's) and what only the compiler reads.
UNTOUCHED = {"static_assert", "__attribute__", "alignas", "asm", "__asm__", "alignof", "sizeof", "template"}


def untouched(toks):
    """The indexes of the tokens within UNTOUCHED constructs and [[...]]."""
    skip = set()
    def angle_end(k):
        """The index of the > that closes the < at k, or None."""
        depth = 0
        for m in range(k, len(toks)):
            depth += toks[m].text == "<"
            depth -= toks[m].text == ">"
            depth -= 2 * (toks[m].text == ">>")
            if depth <= 0:
                return m
            if toks[m].text in {";", "{", "}"}:
                return None
        return None

    for i, t in enumerate(toks):
        if t.text in UNTOUCHED and i + 1 < len(toks) and toks[i + 1].text in "(<":
            j = matching(toks, i + 1) if toks[i + 1].text == "(" else angle_end(i + 1)
            if j is not None:
                skip.update(range(i, j + 1))
        # Template arguments (a name, then < with no space): part of a type.
        if t.text == "<" and not t.spaced and i > 0 and toks[i - 1].kind == "name":
            j = angle_end(i)
            if j is not None:
                skip.update(range(i, j + 1))
        # The bounds of an array being declared (a type, its name, [N]...):
        # a smaller one is refused by the compiler where the array has an
        # initialiser, a larger one only adds room.
        if (t.kind == "name" and i >= 1 and (toks[i - 1].kind == "name" or toks[i - 1].text in {">", "*", "&"})
                and toks[i - 1].text not in {"return", "case", "else", "delete", "throw"}):
            k = i + 1
            while k + 2 < len(toks) and toks[k].text == "[" and toks[k + 2].text == "]":
                skip.add(k + 1)
                k += 3
        if t.text == "[" and i + 1 < len(toks) and toks[i + 1].text == "[":
            for k in range(i + 2, len(toks) - 1):
                if toks[k].text == "]" and toks[k + 1].text == "]":
                    skip.update(range(i, k + 2))
                    break
    return skip


def mutants(path, text, rules=None):
    toks = tokens(text)
    skip = untouched(toks)
    out = []

    def add(rule, first, last, replacement):
        if rules is not None and rule not in rules:
            return
        start, end = first.start, last.end
        out.append(Mutant(path, first.line, rule, start, end, replacement, text[start:end]))

    for i, t in enumerate(toks):
        if i in skip:
            continue
        prev = toks[i - 1] if i > 0 else None
        nxt = toks[i + 1] if i + 1 < len(toks) else None
        if t.kind == "punct" and t.spaced:
            if t.text in FLIPPED:
                add("comparison-flipped", t, t, FLIPPED[t.text])
            if t.text in OFF_BY_ONE:
                add("bound-off-by-one", t, t, OFF_BY_ONE[t.text])
            if t.text in LOGIC:
                add("logic-swapped", t, t, LOGIC[t.text])
            if t.text in SHIFTS:
                add("shift-reversed", t, t, SHIFTS[t.text])
        if t.kind == "number":
            after_shift = prev is not None and prev.text in SHIFTS
            for r in constant_mutants(t):
                add("shift-changed" if after_shift else "constant-by-one", t, t, r)
        if t.kind == "char":
            for r in char_mutants(t):
                add("constant-by-one", t, t, r)
        # A string that is a set of characters (the argument of a search for
        # any of them) has no order to swap.
        is_set = prev is not None and prev.text == "(" and i >= 2 and toks[i - 2].text in CHARACTER_SETS
        if t.kind == "string" and not is_set:
            for r in string_table_mutants(t):
                add("table-swapped", t, t, r)
        enum_body = False
        for k in range(i - 1, -1, -1):
            if toks[k].text in {";", "{", "}"}:
                break
            enum_body = enum_body or toks[k].text == "enum"
        if t.text == "{" and not enum_body and prev is not None and (
                prev.text in {"=", "{", ",", "]", "return"} or prev.kind == "name"):
            j = matching(toks, i)
            if j is not None and toks[j].line - t.line <= 40:
                for a0, a1, b0, b1 in list_swaps(toks, i, j):
                    # One mutant: the two entries' texts exchanged.
                    span = text[a0.start:b1.end]
                    first_text = text[a0.start:a1.end]
                    second_text = text[b0.start:b1.end]
                    middle = text[a1.end:b0.start]
                    if rules is None or "table-swapped" in rules:
                        out.append(Mutant(path, a0.line, "table-swapped", a0.start, b1.end,
                                          second_text + middle + first_text, span))
        if t.kind == "name" and t.text in {"if", "while"} and (prev is None or prev.text != "#"):
            span = condition_span(toks, i)
            if span is None:
                continue
            open_, first, close = span
            cond = text[toks[first].start:toks[close - 1].end]
            a, b = toks[first], toks[close - 1]
            add("condition-inverted", a, b, f"!({cond})")
            # One test of a chain of || (or of &&) left out: that operand
            # made false (true).
            ops, parts, begin = set(), [], first
            for m in top_level(toks, first, close, {"||", "&&", "?"}):
                ops.add(toks[m].text)
                parts.append((begin, m - 1))
                begin = m + 1
            parts.append((begin, close - 1))
            if len(ops) == 1 and "?" not in ops:
                value = "false" if "||" in ops else "true"
                for p0, p1 in parts:
                    add("check-removed", toks[p0], toks[p1], value)
            if t.text == "if":
                body = toks[close + 1] if close + 1 < len(toks) else None
                jump = body is not None and (body.text in JUMPS or body.text == "{"
                                             and close + 2 < len(toks) and toks[close + 2].text in JUMPS)
                add("early-return-removed" if jump else "check-removed", a, b, f"false && ({cond})")
        # The length of a vector tail: the count given to a call that loads
        # or stores the first n lanes, or to the kernels for short inputs.
        declared = prev is not None and prev.kind == "name" and prev.text != "return"
        if t.kind == "name" and nxt is not None and nxt.text == "(" and not declared and (
                TAIL_CALL.match(t.text) or prev is not None and prev.text == "." and i >= 3
                and toks[i - 2].text == ")" and toks[i - 4].text == "Shorter"):
            close = matching(toks, i + 1)
            if close is None:
                continue
            commas = top_level(toks, i + 2, close, {","})
            if commas:
                a = commas[0] + 1
                b = (commas[1] if len(commas) > 1 else close) - 1
                if a <= b:
                    count = text[toks[a].start:toks[b].end]
                    for sign in ("+", "-"):
                        add("vector-tail-length", toks[a], toks[b], f"({count}) {sign} 1")
        # The overlapping last vector: n - kWidth moved by one lane.
        if t.kind == "name" and WIDTH.match(t.text) and prev is not None and prev.text == "-" and prev.spaced:
            for sign in ("+", "-"):
                add("vector-tail-length", t, t, f"({t.text} {sign} 1)")
    return out
