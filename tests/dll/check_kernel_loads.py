#!/usr/bin/env python3
"""Counts the vector loads per block of the codon kernels' loops in the
32-bit build's kernel objects, and fails when a loop loads one of its input
vectors more than once a block while it loads tables too.

With eight vector registers the compiler may drop an input vector it still
needs and load it again from the source (a permute that overwrites its
operand does this), or keep a value on the stack; either costs loads the
design did not count. The codon-number and codon-name kernels are written
so that each input vector is loaded once a block, or, where every table the
loop reads fits the registers with it, read twice as an instruction's
operand instead of held (a second load of a line just read costs less than
a table spilled); this reads the generated code and holds them to it.

A loop's block is the longest run of instructions without a branch in a
backward jump's range that stores a vector: the body of a loop over whole
blocks. Its input loads are the loads of a vector register from
an address made of a register the loop moves on (added to, or set by lea
from itself); the other loads are its tables, from the stack (spilled
values or tables held there) or elsewhere. Prints one line per loop: object, kernel, loads per
block (input, of which distinct, tables, stack).

usage: check_kernel_loads.py OBJDUMP "SET..." OBJECT...
(the vector sets by name, whose objects are simd/SET.cpp.obj)
"""
import re
import subprocess
import sys

# The kernels held to the rule, by the words their (demangled) names hold:
# the codon kernels (and NameCodons, which they may call) and the letter rules
# that the 16- and 32-byte sets run before their codon names and numbers.
KERNELS = ("CodonNames", "LettersToNames", "NameCodons", "CodonNumbers", "LettersToNumbers", "CharsToNums", "CodesOfRun")

INSN = re.compile(r"^\s*([0-9a-f]+):\s+(\S+)\s*(.*)$")
FUNC = re.compile(r"^[0-9a-f]+ <(.*)>:$")
VECTOR = re.compile(r"%[xyz]mm\d+")
MEMORY = re.compile(r"(?:-?0x[0-9a-f]+)?\((%[a-z]+)?(?:,(%[a-z]+)(?:,\d)?)?\)")
JUMP = re.compile(r"^j\w+$")


def operands(text):
    """The operands of an AT&T instruction, split at the top-level commas."""
    parts, depth, start = [], 0, 0
    for i, ch in enumerate(text):
        if ch == "(":
            depth += 1
        elif ch == ")":
            depth -= 1
        elif ch == "," and depth == 0:
            parts.append(text[start:i].strip())
            start = i + 1
    if text.strip():
        parts.append(text[start:].strip())
    return parts


def functions(objdump, path):
    out = subprocess.run([objdump, "-d", "-C", "--no-show-raw-insn", path], check=True, capture_output=True,
                         text=True).stdout
    name, body = None, []
    for line in out.splitlines():
        m = FUNC.match(line)
        if m:
            if name:
                yield name, body
            name, body = m.group(1), []
            continue
        m = INSN.match(line)
        if m and name:
            body.append((int(m.group(1), 16), m.group(2), m.group(3).split("#")[0].split("<")[0].strip()))
    if name:
        yield name, body


def loops(body):
    """The block bodies of the loops: for each backward jump, the longest run
    of instructions in its range that no branch within the range enters or
    splits (a jump out of the loop, its early exit, does not), that stores
    a vector; each run once. A loop over whole blocks does its work in one
    such run; its own tests and the tails around it are runs of their own."""
    jumps = [(at, int(args, 16)) for at, op, args in body if JUMP.match(op) and re.fullmatch(r"[0-9a-f]+", args)]
    found = {}
    for at, target in jumps:
        if target >= at:
            continue
        inner = [(a, t) for a, t in jumps if target <= a < at and target <= t <= at]
        starts = {t for _, t in inner} | {a + 1 for a, _ in inner}
        runs, run = [], []
        for insn in body:
            if not target <= insn[0] <= at:
                continue
            if run and any(run[-1][0] < s <= insn[0] for s in starts):
                runs.append(run)
                run = []
            run.append(insn)
        runs.append(run)
        inside = [r for r in runs if stores(r)]
        if inside:
            best = max(inside, key=lambda r: sum(1 for _, _, args in r if VECTOR.search(args)))
            found[best[0][0]] = best
    return [found[k] for k in sorted(found)]


def stores(run):
    """The vector stores of a run of instructions."""
    return [i for i in run if VECTOR.search(i[2]) and MEMORY.search(operands(i[2])[-1] if i[2] else "")]


def count(loop):
    """(input loads, distinct input operands, table loads, stack loads, vector stores)."""
    moving = set()
    for _, op, args in loop:
        ops = operands(args)
        if op in ("add", "sub", "inc", "dec") and ops and ops[-1].startswith("%") and ops[-1] != "%esp":
            moving.add(ops[-1])
        if op == "lea" and len(ops) == 2:
            m = MEMORY.search(ops[0])
            if m and ops[1] in (m.group(1), m.group(2)):
                moving.add(ops[1])
    inputs, distinct, tables, stack, stores = 0, set(), 0, 0, 0
    for _, op, args in loop:
        ops = operands(args)
        if not VECTOR.search(args) or len(ops) < 2:
            continue
        memory = [k for k, o in enumerate(ops) if MEMORY.fullmatch(o) or re.fullmatch(r"-?0x[0-9a-f]+", o)]
        if not memory:
            continue
        k = memory[0]
        if k == len(ops) - 1:
            stores += 1
            continue
        m = MEMORY.fullmatch(ops[k])
        regs = {m.group(1), m.group(2)} - {None} if m else set()
        if regs & moving:
            inputs += 1
            distinct.add(ops[k])
        elif regs & {"%esp", "%ebp"}:
            stack += 1
        else:
            tables += 1
    return inputs, len(distinct), tables, stack, stores


def main(argv):
    if len(argv) > 1 and argv[1] in ("-h", "--help"):
        print(__doc__.strip())
        return 0
    if len(argv) < 4:
        print("usage: check_kernel_loads.py OBJDUMP \"SET...\" OBJECT...", file=sys.stderr)
        return 2
    objdump, sets, objects = argv[1], argv[2].split(), argv[3:]
    checked, failed = 0, []
    for path in objects:
        if not any(path.endswith("/simd/%s.cpp.obj" % s) for s in sets):
            continue
        checked += 1
        for name, body in functions(objdump, path):
            name = name.replace("(anonymous namespace)::", "")
            kernel = next((k for k in KERNELS if k + "(" in name or k + "<" in name), None)
            if not kernel:
                continue
            for loop in loops(body):
                inputs, distinct, tables, stack, stores = count(loop)
                if stores == 0 or inputs == 0:
                    continue
                short = re.sub(r"^(bool|void) ", "", name).split("(unsigned")[0]
                where = "%s %s at %x" % (path.rsplit("/", 1)[-1], short, loop[0][0])
                print("%s: input %d (distinct %d), tables %d, stack %d" % (where, inputs, distinct, tables, stack))
                if inputs != distinct and tables + stack > 0:
                    failed.append(where)
    if checked != len(sets):
        print("expected the kernel objects of %s, found %d" % (" ".join(sets), checked), file=sys.stderr)
        return 1
    if failed:
        print("loops that load an input vector more than once a block:", file=sys.stderr)
        for where in failed:
            print("  " + where, file=sys.stderr)
        return 1
    print("each codon kernel loop loads each input vector once a block")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
