"""Checks the benchmark report: reading Google Benchmark's JSON, judging targets and timing starts."""

import os
import pathlib
import stat
import subprocess
import tempfile
import unittest

import benchreport
from benchreport import Case, Figure, Growth, Result, at_most_ms, at_most_us, build_growth_row, build_row, \
    counter_of, ratio_at_most, ratio_in_rounds, time_of


def entry(name, real_time, unit="ms", aggregate=None, error=None, **counters):
    """One entry of Google Benchmark's JSON output, as it writes it for a manually timed case."""
    suffix = "/iterations:10/repeats:3/manual_time"
    item = {
        "name": name + suffix + (f"_{aggregate}" if aggregate else ""),
        "run_name": name + suffix,
        "run_type": "aggregate" if aggregate else "iteration",
        "iterations": 10,
        "real_time": real_time,
        "cpu_time": real_time,
        "time_unit": unit,
        **counters,
    }
    if aggregate:
        item["aggregate_name"] = aggregate
    if error:
        item["error_occurred"] = True
        item["error_message"] = error
    return item


class ReadingResults(unittest.TestCase):
    def test_case_name_drops_what_google_benchmark_appends(self):
        for run_name, expected in [
            ("log_append_small/LogListBox/iterations:100/repeats:3/manual_time", "log_append_small/LogListBox"),
            ("strip_add/QTabBar/iterations:1/manual_time", "strip_add/QTabBar"),
            ("start/plain", "start/plain"),
        ]:
            with self.subTest(run_name=run_name):
                self.assertEqual(benchreport.case_name(run_name), expected)

    def test_takes_the_median_aggregate_not_the_mean(self):
        document = {"benchmarks": [
            entry("a/ours", 9.0, aggregate="mean", size=1000),
            entry("a/ours", 2.0, aggregate="median", size=1000),
            entry("a/ours", 5.0, aggregate="stddev", size=0),
        ]}
        result = benchreport.results_from_json(document)["a/ours"]
        self.assertEqual(result.time_ms, 2.0)
        self.assertEqual(result.counters["size"], 1000)

    def test_converts_time_units_to_milliseconds(self):
        for unit, value, expected in [("ns", 2_000_000, 2.0), ("us", 2_000, 2.0), ("ms", 2, 2.0), ("s", 0.002, 2.0)]:
            with self.subTest(unit=unit):
                result = benchreport.results_from_json({"benchmarks": [entry("a/ours", value, unit)]})
                self.assertAlmostEqual(result["a/ours"].time_ms, expected)

    def test_repeated_runs_without_aggregates_give_their_median(self):
        runs = [entry("a/ours", time, memory_ratio=ratio) for time, ratio in [(3.0, 1.2), (1.0, 1.0), (8.0, 1.1)]]
        result = benchreport.results_from_json({"benchmarks": runs})["a/ours"]
        self.assertEqual(result.time_ms, 3.0)
        self.assertEqual(result.counters["memory_ratio"], 1.1)
        self.assertNotIn("iterations", result.counters)

    def test_an_error_in_any_run_is_the_case_result(self):
        document = {"benchmarks": [
            entry("a/ours", 0.0, error="the measured steps did not paint the widget"),
            entry("a/ours", 1.0, aggregate="median"),
        ]}
        result = benchreport.results_from_json(document)["a/ours"]
        self.assertEqual(result.error, "the measured steps did not paint the widget")

    def test_a_truncated_output_file_is_named_in_the_error(self):
        with tempfile.TemporaryDirectory() as folder:
            pathlib.Path(folder, "perf_log.json").write_text('{"benchmarks": [{"name": "a/ours", ')
            with self.assertRaises(benchreport.UnreadableResults) as raised:
                benchreport.load_results(folder)
        self.assertIn("perf_log.json", str(raised.exception))


class JudgingTargets(unittest.TestCase):
    def case(self, target):
        return Case("a case, {a/ours} items", time_of("a/ours"), time_of("a/anchor"), "Anchor", target)

    def results(self, ours, anchor):
        return {"a/ours": Result(ours, {"size": 5000}), "a/anchor": Result(anchor, {})}

    def test_verdicts(self):
        for name, target, ours, anchor, expected in [
            ("below an absolute limit", at_most_ms(1), 0.5, 10.0, "met"),
            ("exactly at the limit", at_most_ms(1), 1.0, 10.0, "met"),
            ("over an absolute limit", at_most_ms(1), 1.6, 10.0, "missed: 1.6x the limit"),
            ("ratio within", ratio_at_most(1 / 50), 1.0, 100.0, "met"),
            ("ratio over, however small ours is", ratio_at_most(1 / 50), 0.1, 1.0, "missed: 5x the limit"),
            ("no target", None, 7.0, 1.0, "-"),
        ]:
            with self.subTest(name):
                row = build_row(self.case(target), self.results(ours, anchor), judged=True)
                self.assertEqual(row.result, expected)
                self.assertTrue(row.complete)

    def test_row_shows_size_figures_and_ratio(self):
        row = build_row(self.case(at_most_ms(1)), self.results(0.25, 12.5), judged=True)
        self.assertEqual(row.case, "a case, 5,000 items")
        self.assertEqual((row.ours, row.anchor, row.ratio), ("0.25 ms", "12.5 ms Anchor", "0.02"))

    def test_smoke_rows_show_figures_but_no_verdict(self):
        row = build_row(self.case(at_most_ms(1)), self.results(9.0, 1.0), judged=False)
        self.assertEqual((row.ours, row.result), ("9 ms", "not judged (smoke)"))
        self.assertTrue(row.complete)

    def test_missing_or_failed_figures_leave_the_row_incomplete(self):
        for name, results, reason in [
            ("ours did not run", {"a/anchor": Result(1.0, {})}, "a/ours did not run"),
            ("anchor failed", {"a/ours": Result(1.0, {}), "a/anchor": Result(error="window never exposed")},
             "a/anchor failed: window never exposed"),
        ]:
            with self.subTest(name):
                row = build_row(self.case(at_most_ms(1)), results, judged=True)
                self.assertFalse(row.complete)
                self.assertEqual(row.result, f"not measured: {reason}")

    def test_a_zero_anchor_cannot_meet_a_ratio_target(self):
        row = build_row(self.case(ratio_at_most(1.5)), self.results(1.0, 0.0), judged=True)
        self.assertFalse(row.complete)

    def test_figures_are_written_in_their_units(self):
        for value, unit, expected in [
            (2500.0, "ms", "2.5 s"),
            (0.25, "ms", "0.25 ms"),
            (0.0015, "ms", "1.5 us"),
            (612.7, "B", "613 B"),
            (27.44, "MiB", "27.4 MiB"),
            (0.01042, "MiB", "0.0104 MiB"),
            (-0.5, "MiB", "-0.5 MiB"),
            (1.234, "x", "1.23 x"),
        ]:
            with self.subTest(value=value, unit=unit):
                self.assertEqual(Figure(value, unit).text(), expected)

    def test_a_microsecond_limit_is_judged_on_milliseconds(self):
        case = Case("hit test", time_of("a/ours"), None, "", at_most_us(2))
        for ours_ms, expected in [(0.0019, "met"), (0.0030, "missed: 1.5x the limit")]:
            with self.subTest(ours_ms=ours_ms):
                row = build_row(case, {"a/ours": Result(ours_ms, {})}, judged=True)
                self.assertEqual(row.result, expected)
                self.assertEqual(row.target, "<= 2 us")


def registered_cases(executable):
    """The case names a benchmark executable registers at smoke sizes, without running any."""
    listing = subprocess.run([executable, "--smoke", "--benchmark_list_tests"], capture_output=True, text=True,
                             env={**os.environ, "QT_QPA_PLATFORM": "offscreen"}, timeout=60, check=True)
    return {benchreport.case_name(line.strip()) for line in listing.stdout.splitlines() if line.strip()}


class EveryRowReadsRegisteredCases(unittest.TestCase):
    """A row or growth line that reads a name no benchmark registers would only ever show "did not run"."""

    @classmethod
    def setUpClass(cls):
        folder = os.environ.get("MERVANE_PERF_BIN_DIR")
        if not folder:
            raise unittest.SkipTest("needs MERVANE_PERF_BIN_DIR, the built benchmarks' folder (CTest sets it)")
        cls.registered = set()
        for executable in ("perf_log", "perf_strip", "perf_window"):
            cls.registered |= registered_cases(os.path.join(folder, executable))
        cls.built = pathlib.Path(__file__).parent.joinpath("CMakeLists.txt").read_text()

    def check_registered(self, name):
        if name.startswith("start/"):
            executable = name.removeprefix("start/")
            self.assertIn(f"add_executable({executable} ", self.built, f"{executable} is not built")
        else:
            self.assertTrue(name in self.registered, f"no benchmark registers {name}")

    def test_every_case_row(self):
        for case in benchreport.CASES:
            for name in case.ours.names + (case.anchor.names if case.anchor else ()):
                with self.subTest(case=case.label, name=name):
                    self.check_registered(name)

    def test_every_growth_line(self):
        for growth in benchreport.GROWTHS:
            for tier in growth.tiers:
                with self.subTest(growth=growth.label, tier=tier):
                    self.check_registered(f"{growth.family}/{tier}")


class RatiosInRounds(unittest.TestCase):
    @staticmethod
    def results(ours, anchor, figure="wall_ms"):
        return {"start/ours": Result(0.0, {"peak_kib": 0.0}, rounds=[{figure: value} for value in ours]),
                "start/anchor": Result(0.0, {"peak_kib": 0.0}, rounds=[{figure: value} for value in anchor])}

    def case(self, figure="wall_ms", target=None):
        return Case("start", time_of("start/ours"), time_of("start/anchor"), "Anchor", target or ratio_at_most(1.1),
                    ratio=ratio_in_rounds("start/ours", "start/anchor", figure))

    def test_the_ratio_is_the_median_of_the_rounds_ratios_not_of_the_medians(self):
        # The rounds' ratios are 1.2, 0.5, 1.0 and 1.25, whose median is 1.1; the ratio of the medians would
        # be 115 / 155.
        results = self.results([120, 100, 110, 250], [100, 200, 110, 200])
        spread = benchreport.ratio_in_rounds("start/ours", "start/anchor", "wall_ms")(results)
        self.assertAlmostEqual(spread.median, (1.0 + 1.2) / 2)
        self.assertAlmostEqual(spread.least, 0.5)
        self.assertAlmostEqual(spread.greatest, 1.25)

    def test_row_shows_the_median_and_the_spread_and_judges_the_median(self):
        for name, ours, anchor, expected in [
            ("within", [100, 104, 99, 130, 101], [100, 100, 100, 100, 100], "met"),
            ("over", [120, 125, 119, 100, 121], [100, 100, 100, 100, 100], "missed: 1.1x the limit"),
        ]:
            with self.subTest(name):
                row = build_row(self.case(), self.results(ours, anchor), judged=True)
                self.assertEqual(row.result, expected)
                self.assertTrue(row.complete)
        row = build_row(self.case(), self.results([100, 104, 99, 130, 101], [100] * 5), judged=True)
        self.assertEqual(row.ratio, "1.01 (rounds 0.99 to 1.3)")

    def test_reads_the_figure_named(self):
        results = self.results([2048, 3072, 2048, 2048, 2048], [1024] * 5, figure="peak_kib")
        case = Case("memory", counter_of("start/ours", "peak_kib"), counter_of("start/anchor", "peak_kib"),
                    "Anchor", ratio_at_most(2.5), ratio=ratio_in_rounds("start/ours", "start/anchor", "peak_kib"))
        self.assertEqual(build_row(case, results, judged=True).ratio, "2 (rounds 2 to 3)")

    def test_rounds_that_do_not_pair_up_leave_the_row_incomplete(self):
        for name, results, reason in [
            ("unequal rounds", self.results([100, 100], [100]), "were not started in the same rounds"),
            ("no rounds", {"start/ours": Result(1.0, {}), "start/anchor": Result(1.0, {})},
             "were not started in the same rounds"),
            ("an anchor's round of zero", self.results([100, 100], [100, 0]), "has a round with no wall_ms"),
        ]:
            with self.subTest(name):
                row = build_row(self.case(), results, judged=True)
                self.assertFalse(row.complete)
                self.assertIn(reason, row.result)


class GrowthLines(unittest.TestCase):
    def test_exponent_of_cost_between_two_sizes(self):
        for name, small, large, expected in [
            ("constant", (1_000, 2.0), (100_000, 2.0), 0.0),
            ("linear", (1_000, 2.0), (100_000, 200.0), 1.0),
            ("quadratic", (1_000, 2.0), (10_000, 200.0), 2.0),
            ("square root", (100, 1.0), (10_000, 10.0), 0.5),
            ("cheaper when larger", (1_000, 4.0), (4_000, 1.0), -1.0),
        ]:
            with self.subTest(name):
                self.assertAlmostEqual(benchreport.exponent(*small, *large), expected)

    def test_exponent_refuses_sizes_or_costs_that_show_no_growth(self):
        for name, small, large in [
            ("equal sizes", (1_000, 1.0), (1_000, 2.0)),
            ("zero size", (0, 1.0), (1_000, 2.0)),
            ("zero cost", (1_000, 0.0), (10_000, 2.0)),
        ]:
            with self.subTest(name):
                with self.assertRaises(ValueError):
                    benchreport.exponent(*small, *large)

    @staticmethod
    def results(costs, family="a/ours"):
        tiers = ("small", "mid", "large")
        return {f"{family}/{tier}": Result(cost, {"size": size})
                for tier, (size, cost) in zip(tiers, costs)}

    def test_growth_lines(self):
        linear = [(1_000, 1.0), (10_000, 10.0), (100_000, 100.0)]
        # Quadratic from 10k on, which the first step alone would hide: the limit is on k in total.
        bending = [(1_000, 1.0), (10_000, 10.0), (100_000, 1000.0)]
        slightly_over = [(1_000, 1.0), (10_000, 11.0), (100_000, 160.0)]
        for name, costs, limit, expected_steps, expected_total, expected_result in [
            ("linear, within", linear, 1.1, "1.00, 1.00", "1.00", "met"),
            ("turns quadratic", bending, 1.1, "1.00, 2.00", "1.50", "missed: k is 1.500"),
            ("a little over", slightly_over, 1.1, "1.04, 1.16", "1.10", "missed: k is 1.102"),
            ("no limit", bending, None, "1.00, 2.00", "1.50", "-"),
        ]:
            with self.subTest(name):
                row = build_growth_row(Growth("an operation", "a/ours", limit=limit), self.results(costs),
                                       judged=True)
                self.assertEqual((row.sizes, row.steps, row.total, row.result),
                                 ("1,000 -> 10,000 -> 100,000", expected_steps, expected_total, expected_result))
                self.assertTrue(row.complete)

    def test_two_tiers_give_one_step(self):
        results = {"a/ours/small": Result(0.5, {"size": 1_000}), "a/ours/large": Result(0.5, {"size": 100_000})}
        row = build_growth_row(Growth("paint", "a/ours", ("small", "large")), results, judged=True)
        self.assertEqual((row.sizes, row.steps, row.total), ("1,000 -> 100,000", "0.00", "0.00"))

    def test_smoke_growth_is_shown_but_not_judged(self):
        costs = [(40, 1.0), (120, 9.0), (360, 81.0)]
        row = build_growth_row(Growth("an operation", "a/ours", limit=1.1), self.results(costs), judged=False)
        self.assertEqual((row.total, row.result), ("2.00", "not judged (smoke)"))

    def test_missing_or_unusable_figures_leave_the_line_incomplete(self):
        linear = [(1_000, 1.0), (10_000, 10.0), (100_000, 100.0)]
        no_large = self.results(linear)
        del no_large["a/ours/large"]
        failed = self.results(linear)
        failed["a/ours/mid"] = Result(error="the repaint did not paint the strip")
        sizeless = self.results(linear)
        sizeless["a/ours/mid"] = Result(10.0, {})
        zero = self.results([(1_000, 0.0), (10_000, 10.0), (100_000, 100.0)])
        for name, results, reason in [
            ("a tier did not run", no_large, "a/ours/large did not run"),
            ("a tier failed", failed, "a/ours/mid failed: the repaint did not paint the strip"),
            ("a tier has no size", sizeless, "a/ours/mid reports no size"),
            ("a cost of zero", zero, "a cost of zero shows no growth"),
        ]:
            with self.subTest(name):
                row = build_growth_row(Growth("an operation", "a/ours", limit=1.1), results, judged=True)
                self.assertFalse(row.complete)
                self.assertEqual(row.result, f"not measured: {reason}")


class TimingStarts(unittest.TestCase):
    def script(self, folder, name, body):
        path = pathlib.Path(folder, name)
        path.write_text("#!/bin/sh\n" + body + "\n")
        path.chmod(path.stat().st_mode | stat.S_IXUSR)
        return str(path)

    def test_gives_median_wall_time_and_peak_memory_of_each(self):
        with tempfile.TemporaryDirectory() as folder:
            quick = self.script(folder, "perf_quick", "exit 0")
            results = benchreport.time_starts([quick, "/bin/true"], rounds=5)
        self.assertEqual(set(results), {"start/perf_quick", "start/true"})
        for result in results.values():
            self.assertGreater(result.time_ms, 0)
            self.assertGreater(result.counters["peak_kib"], 0)
            self.assertEqual(len(result.rounds), 5)

    def test_rounds_alternate_which_program_starts_first(self):
        with tempfile.TemporaryDirectory() as folder:
            order = pathlib.Path(folder, "order")
            first = self.script(folder, "perf_first", f"echo first >> {order}")
            second = self.script(folder, "perf_second", f"echo second >> {order}")
            third = self.script(folder, "perf_third", f"echo third >> {order}")
            benchreport.time_starts([first, second, third], rounds=4)
            started = order.read_text().split()
        warm_up, rounds = started[:3], started[3:]
        self.assertEqual(warm_up, ["first", "second", "third"])
        self.assertEqual(rounds, ["first", "second", "third", "third", "second", "first"] * 2)

    def test_a_failing_start_is_reported_with_its_message(self):
        with tempfile.TemporaryDirectory() as folder:
            broken = self.script(folder, "perf_broken", "echo 'no window painted' >&2; exit 2")
            with self.assertRaises(benchreport.StartFailed) as raised:
                benchreport.time_starts([broken], rounds=1)
        self.assertIn("status 2", str(raised.exception))
        self.assertIn("no window painted", str(raised.exception))


if __name__ == "__main__":
    unittest.main()
