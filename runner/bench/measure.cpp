#include "runner/bench/measure.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "runner/bench/inputs.h"
#include "runner/bench/report.h"
#include "runner/bench/timing.h"

namespace runner::bench {
namespace {

// A method of Integers only builds its result in a block of this size.
constexpr std::size_t kIntegersBlock = 64;

// A part of the run: at one size and mode, either the small inputs' or
// the Integers methods' calls one method at a time, or one group of methods
// (those on text, or on base codes) on every kind, side by side.
struct Job {
  enum class Type { kSmall, kLarge, kIntegers };
  Type type = Type::kSmall;
  std::size_t size = 0;
  Mode mode = Mode::kWarm;
  bool codes = false;
  std::vector<const Method*> methods;
  std::vector<InputKind> kinds;

  std::size_t Rows() const { return methods.size() * (type == Type::kLarge ? kinds.size() : 1); }
};

std::vector<Job> Plan(const Options& o, const std::vector<Method>& methods) {
  std::vector<Job> jobs;
  const auto methodsWhere = [&](auto pred) {
    std::vector<const Method*> out;
    for (const Method& m : methods)
      if (pred(m)) out.push_back(&m);
    return out;
  };
  const auto onStrings = methodsWhere([](const Method& m) { return m.shape != Shape::kIntegers; });
  bool small = false;
  // Large inputs: the methods grouped by the kinds they are timed on (those
  // on text, those on text without a record's layout, those on codes), each
  // group in every mode in turn, so that its inputs are made once.
  for (std::size_t n : o.sizes) {
    for (Mode mode : o.modes) {
      // A small call faults no page in: mode reused would be warm again.
      if (n < kSmallLimit && mode != Mode::kReused && !onStrings.empty())
        jobs.push_back(Job{Job::Type::kSmall, n, mode, false, onStrings, {}});
    }
    small = small || n < kSmallLimit;
    const auto kindsOf = [&](const Method& m) {
      std::vector<InputKind> kinds;
      for (InputKind kind : o.kinds)
        if (TimedOn(*m.profile, kind)) kinds.push_back(kind);
      return kinds;
    };
    // (codes, kinds): the groups on text first, each in its methods' order.
    std::vector<std::pair<bool, std::vector<InputKind>>> groups;
    for (const bool codes : {false, true})
      for (const Method& m : methods) {
        const std::pair<bool, std::vector<InputKind>> group{codes, kindsOf(m)};
        if (m.shape != Shape::kIntegers && m.ReadsCodes() == codes &&
            std::find(groups.begin(), groups.end(), group) == groups.end())
          groups.push_back(group);
      }
    for (const auto& group : groups)
      for (Mode mode : o.modes) {
        const bool codes = group.first;
        const std::vector<InputKind>& kinds = group.second;
        Job job{Job::Type::kLarge, n, mode, codes, {}, kinds};
        job.methods = methodsWhere(
            [&](const Method& m) { return m.shape != Shape::kIntegers && m.ReadsCodes() == codes && kindsOf(m) == kinds; });
        if (n >= kSmallLimit && !job.kinds.empty()) jobs.push_back(std::move(job));
      }
  }
  const auto onIntegers = methodsWhere([](const Method& m) { return m.shape == Shape::kIntegers; });
  if (small && !onIntegers.empty())
    for (Mode mode : o.modes)
      if (mode != Mode::kReused) jobs.push_back(Job{Job::Type::kIntegers, 0, mode, false, onIntegers, {}});
  return jobs;
}

// A block of n bytes, written once, freed with the object.
struct Block {
  explicit Block(std::size_t n) : bytes(static_cast<char*>(std::malloc(n))) {
    if (bytes == nullptr) Fail("out of memory for the " + SizeName(n) + " baselines");
    std::memset(bytes, 0, n);
  }
  ~Block() { std::free(bytes); }
  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;
  char* bytes;
};

class Bench {
 public:
  Bench(const Options& options, Progress& progress) : o_(options), progress_(progress) {}

  void Run(const Job& job) {
    SetMode(job.mode);
    if (job.type == Job::Type::kLarge) RunLarge(job);
    else RunOneByOne(job);
    SetMode(Mode::kWarm);
  }

  std::vector<Row> rows;

 private:
  // One call, untimed, to size the warm block and read the result's length.
  std::size_t Prepare(const Method& m, host::String in) {
    const host::String r = Invoke(m, in);
    if (r == nullptr) Fail(m.name + " returned a null string: no result to time");
    const std::size_t length = static_cast<std::size_t>(r->length);
    Release(r);
    if (CurrentMode() != Mode::kFresh && !GrowWarm(length)) Fail("out of memory for the host's block");
    return length;
  }

  // A method's calls on one input, warmed by Prepare.
  Figure CallFigure(const Method& m, host::String in, std::size_t outBytes) {
    return Figure{MakeBatch([&m, in] { return Invoke(m, in); }, &Release), MaxBatch(outBytes), true};
  }

  // The inputs of a large job: ACGT text for the baselines, and one input of
  // each of the job's kinds; kept for the next job of the same size and group.
  struct Inputs {
    std::size_t size = 0;
    bool codes = false;
    std::vector<InputKind> made;  // the kinds of `kinds`
    std::unique_ptr<Input> source;
    std::vector<std::unique_ptr<Input>> kinds;
  };

  Inputs& InputsOf(const Job& job) {
    if (inputs_.source && inputs_.size == job.size && inputs_.codes == job.codes && inputs_.made == job.kinds)
      return inputs_;
    inputs_ = Inputs{};  // the last ones freed first
    inputs_ = Inputs{job.size, job.codes, job.kinds, std::make_unique<Input>(job.size), {}};
    MakeInput(InputKind::kAcgt, false, o_.seed, *inputs_.source);
    for (InputKind kind : job.kinds) {
      inputs_.kinds.push_back(std::make_unique<Input>(job.size));
      MakeInput(kind, job.codes, o_.seed, *inputs_.kinds.back());
    }
    return inputs_;
  }

  // What every call on n bytes of input costs at least, in order: memcpy of
  // the input into `copy`, the host's copy alone, a new scratch block
  // written once, and the floor: the method's scratch block written once
  // (new, or `reused` in mode reused), the host's copy, then the block's
  // release, in the method's order, so that the allocator treats both alike.
  // A block is written as a copy of the input, which a method reads anyway:
  // the 32-bit runtime's memset under Wine fills at about half the speed of
  // its memcpy, and would make the floor dearer than a whole call.
  static std::vector<Figure> Baselines(const char* src, std::size_t n, char* copy, char* reused) {
    const auto length = static_cast<std::int32_t>(n);
    std::vector<Figure> base;
    base.push_back({MakeBatch([=] { std::memcpy(copy, src, n); Escape(copy); return host::String{}; }, &Release),
                    kMaxBatch});
    base.push_back({MakeBatch([=] { return BuildString(src, length); }, &Release), MaxBatch(n)});
    base.push_back({MakeBatch([=] {
      void* p = std::malloc(n);
      if (p != nullptr) std::memcpy(p, src, n);
      Escape(p);
      std::free(p);
      return host::String{};
    }, &Release), kMaxBatch});
    base.push_back({MakeBatch([=] {
      char* block = reused != nullptr ? reused : static_cast<char*>(std::malloc(n));
      if (block != nullptr) std::memcpy(block, src, n);
      const host::String r = BuildString(block != nullptr ? block : src, length);
      if (block != reused) std::free(block);
      return r;
    }, &Release), MaxBatch(n)});
    return base;
  }

  // The baselines of a size, then every method of the group on every kind,
  // sampled in turn.
  void RunLarge(const Job& job) {
    const std::size_t n = job.size;
    Inputs& given = InputsOf(job);
    Input& source = *given.source;
    const std::vector<std::unique_ptr<Input>>& inputs = given.kinds;
    if (job.mode != Mode::kFresh && !GrowWarm(n)) Fail("out of memory for the " + SizeName(n) + " baselines");
    Block copy(n);
    std::unique_ptr<Block> reused = job.mode == Mode::kReused ? std::make_unique<Block>(n) : nullptr;
    std::vector<Figure> base = Baselines(source.bytes(), n, copy.bytes, reused ? reused->bytes : nullptr);

    std::vector<Figure> calls;
    std::vector<Row> out;
    for (const Method* m : job.methods)
      for (std::size_t k = 0; k < job.kinds.size(); ++k) {
        out.push_back(Row{m, KindName(job.kinds[k]), n, job.mode});
        out.back().outBytes = Prepare(*m, inputs[k]->handle());
        calls.push_back(CallFigure(*m, inputs[k]->handle(), out.back().outBytes));
      }
    std::vector<Figure*> all;
    for (Figure& f : base) all.push_back(&f);
    for (Figure& f : calls) all.push_back(&f);
    const std::string what = std::to_string(job.methods.size()) + " methods on " + (job.codes ? "codes" : "text") +
                             " x " + std::to_string(job.kinds.size()) + " kinds";
    RunRounds(all, o_.minTime, [&](int round) { progress_.At(job.size, job.mode, what, round); });
    for (std::size_t i = 0; i < out.size(); ++i) {
      Row& row = out[i];
      row.seconds = calls[i].best;
      row.batch = calls[i].batch;
      row.memcpySeconds = base[0].best;
      row.hostSeconds = base[1].best;
      row.scratchSeconds = base[2].best;
      row.floorSeconds = base[3].best;
      rows.push_back(row);
    }
    progress_.Done(out.size());
  }

  // Small inputs and methods of Integers only: each method beside what is
  // unavoidable in its call, the host's copy of its result and one
  // allocation and release of a block of the input's size, in the order a
  // method makes them.
  void RunOneByOne(const Job& job) {
    const bool integers = job.type == Job::Type::kIntegers;
    const std::size_t n = integers ? kIntegersBlock : job.size;
    Input text(n);
    Input codes(n);
    MakeInput(InputKind::kAcgt, false, o_.seed, text);
    MakeInput(InputKind::kAcgt, true, o_.seed, codes);
    for (const Method* m : job.methods) {
      const host::String in = integers ? nullptr : m->ReadsCodes() ? codes.handle() : text.handle();
      Row row{m, integers ? "ints" : KindName(InputKind::kAcgt), job.size, job.mode};
      row.outBytes = Prepare(*m, in);
      const std::vector<char> result(row.outBytes + 1, 'A');
      const auto length = static_cast<std::int32_t>(row.outBytes);
      Figure call = CallFigure(*m, in, row.outBytes);
      Figure unavoidable{MakeBatch([&] {
        void* p = std::malloc(n);
        Escape(p);
        const host::String r = BuildString(result.data(), length);
        std::free(p);
        return r;
      }, &Release), MaxBatch(row.outBytes)};
      RunRounds({&call, &unavoidable}, o_.minTime, [&](int round) { progress_.At(job.size, job.mode, m->name, round); });
      row.seconds = call.best;
      row.batch = call.batch;
      row.floorSeconds = unavoidable.best;
      rows.push_back(row);
      progress_.Done(1);
    }
  }

  const Options& o_;
  Progress& progress_;
  Inputs inputs_;
};

}  // namespace

std::vector<Row> Measure(const Options& options, const std::vector<Method>& methods, Progress& progress) {
  const std::vector<Job> jobs = Plan(options, methods);
  std::size_t total = 0;
  for (const Job& job : jobs) total += job.Rows();
  progress.Plan(total);
  Bench bench(options, progress);
  for (const Job& job : jobs) bench.Run(job);
  // Shown by size (the Integers methods last), then mode in the order given.
  const auto key = [&](const Row& r) {
    const auto mode = std::find(options.modes.begin(), options.modes.end(), r.mode) - options.modes.begin();
    return std::make_pair(r.size == 0 ? ~std::size_t{0} : r.size, mode);
  };
  std::stable_sort(bench.rows.begin(), bench.rows.end(), [&](const Row& a, const Row& b) { return key(a) < key(b); });
  return std::move(bench.rows);
}

}  // namespace runner::bench
